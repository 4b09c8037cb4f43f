#pragma once
// A test room for conversations: the cat controller with its latch, the girl's tracker, a
// room controller, the answer window with its face and markers, and the choices of the Ziri,
// Crash, ZozudH and fixture families. The fixture family "fx" has a row of every kind.
#include <functional>
#include <string>
#include <vector>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/globals.hpp"
#include "game/dialogue/talk.hpp"
#include "harness/harness.hpp"

namespace nyla::game::test {

// Runs a test's action inside the frame's step (as a scene's event would); placed first.
struct fx_talkhook : Instance {
  NYLA_OBJECT(fx_talkhook, Instance)
  static std::function<void()>& next();
  void step() override;
};

// Placed first: notes the poses asked for before the tracker carries them out, and the
// latch as the frame's presses and steps see it.
struct fx_talkspy : Instance {
  NYLA_OBJECT(fx_talkspy, Instance)
  std::vector<std::string> poses;
  void step() override;
};

// Created after a marker: sees the latch as the press that the marker handled left it.
struct fx_latchwatch : Instance {
  NYLA_OBJECT(fx_latchwatch, Instance)
  std::vector<double> at_press, at_step;
  void global_press(Button b) override;
  void step() override;
};

// Figures the fixture family swaps in.
struct fx_figure : Instance {
  NYLA_OBJECT(fx_figure, Instance)
};
struct fx_figure_talk : Instance {
  NYLA_OBJECT(fx_figure_talk, Instance)
};

// What the fixture family's effects and swaps did.
struct FxLog {
  int effects = 0, picks = 0;
  std::vector<std::string> figures;
};
FxLog& fx_log();

const TalkKit& ziri();
const TalkKit& crash();
const TalkKit& zozudh();
const TalkKit& fx();
const TalkKit& fx5();

Harness::Options talk_options();

struct TalkRoom {
  explicit TalkRoom(const std::string& language = "GER");
  Harness h;
  // Runs f in the next frame's step and steps that frame.
  void in_frame(const std::function<void()>& f);
  midnight_parent& cat() { return *the<midnight_parent>(); }
  talk_line* line(const TalkKit& k, Side s);
  // The pieces of a set standing now, and texts drawn in the last frame on the room layer.
  std::vector<Instance*> all(std::string_view object);
  std::vector<DrawCall> texts() const;
  bool drawn(std::string_view text) const;
  fx_talkspy& spy() { return *the<fx_talkspy>(); }
};

// The text a family's table holds in a language set.
std::string table_text(std::string_view stem, std::string_view language, int n);

}  // namespace nyla::game::test
