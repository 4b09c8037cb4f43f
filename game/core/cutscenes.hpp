#pragma once
// The two cut scenes, as rows: each picture is a frame row with its place, its fades and its
// cue lists; the caption line starts the scene and its song; the skip button's row lists
// the stages. Only the pictures that move on their own way are classes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/cues.hpp"
#include "engine/world/object_def.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

// One picture of a story. Times in its lists count from its creation, from the end of its
// once-play, and from the end of its fade-out.
struct CutFrameRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;
  double alpha = 0;  // on creation
  double fadespd = 0.01;
  bool loops = false;       // its frames loop, one every `spd` frames
  bool plays_once = false;  // plays its frames once from creation and holds the last
  double drift = 0;         // pixels a frame to the right
  std::vector<Cue> timeline{};
  std::vector<Cue> when_played{};
  std::vector<Cue> when_faded{};  // none: it waits, done
};

// Fades in by `fadespd` while `fade` is 0, out by `fadeOutspd` while it is 1; -1 is done.
struct cut_frame : Instance {
  NYLA_OBJECT(cut_frame, Instance)
  Real fade = 0, fadespd = 0.01, fadeOutspd = 0.05, spd = 5;
  Real playing_once = 0;
  CuePlayer cues;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void animation_end() override;
  // Plays the frames once and holds the last; the row's `when_played` follows.
  void play_once();
  virtual const CutFrameRow* frame_row() const { return row<CutFrameRow>(); }
  NYLA_FIELDS(fade, fadespd, fadeOutspd, spd, playing_once)
};

// The caption line of a cut scene, at y 416; its timeline starts the scene and the song.
struct CutCaptionRow {
  const char* object = "";
  const char* song = "";
  std::vector<Cue> timeline{};
};
struct cut_caption : Instance {
  NYLA_OBJECT(cut_caption, Instance)
  std::string intro;
  Real aa = -1, once = 0, music_volume = 1;
  CuePlayer cues;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  void room_end() override;
  NYLA_FIELDS(intro, aa, once, music_volume)
};

// Shows caption id for frames on the room's caption line, from its first character.
void start_cut_caption(int id, int frames);
// Hides the caption at once.
void clear_cut_caption();

// Skip buttons at (800, 8): a left press moves on by one stage, the first whose picture
// exists: it removes that stage's pictures and creates the next one's, or leaves the room.
struct SkipStage {
  const char* found;
  std::vector<const char*> removes;
  std::vector<const char*> creates;
  Rm leads_to = Rm::none;
};
struct CutSkipRow {
  const char* object = "";
  ObjectDefaults defaults{};
  std::vector<SkipStage> stages;
};
struct cut_skip : Instance {
  NYLA_OBJECT(cut_skip, Instance)
  void create() override;
  void press(Button b) override;
};

// The cue words of the cut scenes.
CueAction start_caption(int id, int frames);
CueAction fade_out_picture(std::string_view object);
CueAction fade_out_self();
CueAction play_frames_once();
CueAction play_song();

// The falling ship: flies to the crash point and bursts there.
struct objCut_Crash_1SHIP : cut_frame {
  NYLA_OBJECT(objCut_Crash_1SHIP, cut_frame)
  Real mySpd = 3, startx = 0, starty = 0;
  void create() override;
  void step() override;
  const CutFrameRow* frame_row() const override;
  // Share of the way to the crash point covered, 0 to 1.
  double covered() const;
  NYLA_FIELDS(mySpd, startx, starty)
};

// The Zoraz's hand: once started it slides left and pulls the girl along with it.
struct objCut_Finale_ZorazHand : cut_frame {
  NYLA_OBJECT(objCut_Finale_ZorazHand, cut_frame)
  Real mySpd = 0.1, gogo = 0;
  void step() override;
  const CutFrameRow* frame_row() const override;
  NYLA_FIELDS(mySpd, gogo)
};

}  // namespace nyla::game
