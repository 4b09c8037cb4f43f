#pragma once
// The chapter's two title cards and the end screen with its links and closing music.
#include <string_view>

#include "engine/world/object_def.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

// The maker's pages, opened by the end screen. Fixed settings of the build; the store page
// of the next chapter is the one the main menu opens (kNextChapterStoreUrl).
inline constexpr std::string_view kSocialPageUrl = "https://social.example.com/nylagame";
inline constexpr std::string_view kMicroblogPageUrl = "https://microblog.example.com/nylagame";

// The two lines of a card in the language of a picture frame ("ENG" 0, "GER" 1, "RUS" 2,
// "ESP" 3); card 0 or 1.
struct CardWords {
  std::string_view heading, part;
};
CardWords card_words(int card, int frame);

// A title card: invisible and silent at first, it fades in, holds, fades out and, 30 frames
// after it is gone, leads to the chapter's next room. It takes no input.
struct chapter_card : Instance {
  NYLA_OBJECT(chapter_card, Instance)
  Real fade = 0;  // 0 fading in, 1 fading out, -1 done; anything else holds still
  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  virtual int card() const { return 0; }
  virtual double fade_in_rate() const { return 0.1; }
  virtual int fade_out_frame() const { return 190; }
  virtual Rm next_room() const { return Rm::none; }
  NYLA_FIELDS(fade)
};

// The first half's card raises the chapter reached to 4 and stores it at once.
struct obj_chapternames_ch4p1 : chapter_card {
  NYLA_OBJECT(obj_chapternames_ch4p1, chapter_card)
  void create() override;
  int card() const override { return 0; }
  double fade_in_rate() const override { return 0.05; }
  int fade_out_frame() const override { return 230; }
  Rm next_room() const override { return Rm::portroom; }
};

struct obj_chapternames_ch4p2 : chapter_card {
  NYLA_OBJECT(obj_chapternames_ch4p2, chapter_card)
  int card() const override { return 1; }
  Rm next_room() const override { return Rm::crashsite; }
};

// End-screen buttons: a release over one opens its page.
struct end_link : Instance {
  NYLA_OBJECT(end_link, Instance)
  void release(Button b) override;
  void draw() override;
  virtual void open() const {}
  virtual std::string_view label() const { return {}; }
};

// The social-network link also plays the closing music and leads back to the menu.
struct objFace : end_link {
  NYLA_OBJECT(objFace, end_link)
  void create() override;
  void key_press(Key k) override;
  void open() const override;
  std::string_view label() const override;
};

struct objTwit : end_link {
  NYLA_OBJECT(objTwit, end_link)
  void open() const override;
  std::string_view label() const override;
};

// The next chapter's store page, only where it was sold.
struct objGetNxtch : end_link {
  NYLA_OBJECT(objGetNxtch, end_link)
  void create() override;
  void open() const override;
  std::string_view label() const override;
};

}  // namespace nyla::game
