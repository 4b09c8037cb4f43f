#pragma once
// The two cut scenes: a chain of pictures that create each other, a typed caption line that
// also starts the scene and its song, and a skip button per room.
#include <string>
#include <string_view>

#include "engine/world/object_def.hpp"

namespace nyla::game {

// One picture of a story: fades in by `fadespd` while `fade` is 0, out by `fadeOutspd`
// while it is 1; -1 is done and waiting. Its alarms carry the timeline.
struct cut_frame : Instance {
  NYLA_OBJECT(cut_frame, Instance)
  Real fade = 0, fadespd = 0.01, fadeOutspd = 0.05, spd = 5;
  Real playing_once = 0;
  void step() override;
  virtual void faded_out() { fade = -1; }
  // Plays the frames once and holds the last; finished() runs then.
  void play_once() {
    image_index = 0;
    image_speed = 1.0 / spd.v;
    playing_once = 1;
  }
  void animation_end() override;
  virtual void finished() {}
  NYLA_FIELDS(fade, fadespd, fadeOutspd, spd, playing_once)
};

// The caption line of a cut scene, at y 416.
struct cut_caption : Instance {
  NYLA_OBJECT(cut_caption, Instance)
  std::string intro;
  Real aa = -1, once = 0, music_volume = 1;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  void room_end() override;
  virtual std::string_view song() const { return {}; }
  virtual int song_delay() const { return 30; }
  virtual void first_frame() {}
  NYLA_FIELDS(intro, aa, once, music_volume)
};

struct objCutText_Crash : cut_caption {
  NYLA_OBJECT(objCutText_Crash, cut_caption)
  std::string_view song() const override { return "mcut_dadera"; }
  void first_frame() override;
};

struct objCutText_Finale : cut_caption {
  NYLA_OBJECT(objCutText_Finale, cut_caption)
  std::string_view song() const override { return "mcut_final"; }
  int song_delay() const override { return 60; }
  void first_frame() override;
};

// Shows caption id for frames on the room's caption line, from its first character.
void start_cut_caption(int id, int frames);
// Hides the caption at once.
void clear_cut_caption();

// Skip buttons at (800, 8): a left press moves on by one stage.
struct cut_skip : Instance {
  NYLA_OBJECT(cut_skip, Instance)
  void create() override;
  void press(Button b) override;
  virtual void skip() {}
};
struct objCutSkip_Crash : cut_skip {
  NYLA_OBJECT(objCutSkip_Crash, cut_skip)
  void skip() override;
};
struct objCutSkip_Finale : cut_skip {
  NYLA_OBJECT(objCutSkip_Finale, cut_skip)
  void skip() override;
};

// --- the crash ---
struct objCut_Crash_1BG : cut_frame {
  NYLA_OBJECT(objCut_Crash_1BG, cut_frame)
  void create() override;
  void alarm(int n) override;
  void faded_out() override;
};
struct objCut_Crash_1SHIP : cut_frame {
  NYLA_OBJECT(objCut_Crash_1SHIP, cut_frame)
  Real mySpd = 3, startx = 0, starty = 0;
  void create() override;
  void step() override;
  // Share of the way to the crash point covered, 0 to 1.
  double covered() const;
  NYLA_FIELDS(mySpd, startx, starty)
};
struct objCut_Crash_1BANG : cut_frame {
  NYLA_OBJECT(objCut_Crash_1BANG, cut_frame)
  void create() override;
  void alarm(int n) override;
};
struct objCut_Crash_2BG : cut_frame {
  NYLA_OBJECT(objCut_Crash_2BG, cut_frame)
  void create() override;
  void alarm(int n) override;
  void faded_out() override;
};
struct objCut_Crash_3Book : cut_frame {
  NYLA_OBJECT(objCut_Crash_3Book, cut_frame)
  void create() override;
  void alarm(int n) override;
};
struct objCut_Crash_3Hand : cut_frame {
  NYLA_OBJECT(objCut_Crash_3Hand, cut_frame)
  Real mySpd = 0.1;
  void create() override;
  void step() override;
  NYLA_FIELDS(mySpd)
};
struct objCut_Crash_4BG : cut_frame {
  NYLA_OBJECT(objCut_Crash_4BG, cut_frame)
  void create() override;
  void alarm(int n) override;
};
struct objCut_Crash_5Nyla : cut_frame {
  NYLA_OBJECT(objCut_Crash_5Nyla, cut_frame)
  void create() override;
  void alarm(int n) override;
  void finished() override;
  void faded_out() override;
};
struct objCut_Crash_5Dadera : cut_frame {
  NYLA_OBJECT(objCut_Crash_5Dadera, cut_frame)
  void create() override;
};

// --- the finale ---
struct objCut_Finale_1Nyla : cut_frame {
  NYLA_OBJECT(objCut_Finale_1Nyla, cut_frame)
  void create() override;
  void alarm(int n) override;
};
struct objCut_Finalel_ZorazBig : cut_frame {
  NYLA_OBJECT(objCut_Finalel_ZorazBig, cut_frame)
  void create() override;
};
struct objCut_Finale_ZorazCage : cut_frame {
  NYLA_OBJECT(objCut_Finale_ZorazCage, cut_frame)
  Real mySpd = 0.1;
  void create() override;
  NYLA_FIELDS(mySpd)
};
struct objCut_Finale_ZorazHand : cut_frame {
  NYLA_OBJECT(objCut_Finale_ZorazHand, cut_frame)
  Real mySpd = 0.1, gogo = 0;
  void create() override;
  void step() override;
  NYLA_FIELDS(mySpd, gogo)
};
struct objCut_Finale_BigNyla : cut_frame {
  NYLA_OBJECT(objCut_Finale_BigNyla, cut_frame)
  void create() override;
  void alarm(int n) override;
  void finished() override;
};
struct objCut_Finale_Blood : cut_frame {
  NYLA_OBJECT(objCut_Finale_Blood, cut_frame)
  void create() override;
};

}  // namespace nyla::game
