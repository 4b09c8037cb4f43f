#pragma once
// The net trap clearing: its controller, the trap that springs on the girl and her cat, the
// trapped girl and the knife that frees her, and Dadera's first appearance and leave.
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_closeup.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/ticker.hpp"

namespace nyla::game {

struct obj_traproomsave : scene_controller {
  NYLA_OBJECT(obj_traproomsave, scene_controller)
  obj_traproomsave() : scene_controller(Rm::traproom) {}
  Real trapped = 0;         // 1 while the girl hangs in the net
  Real clicked = 0;         // the trapped girl's next line: 0 line 8, 1 line 9; 4 once the knife is used
  Real xx = 402, yy = 296;  // the trap point, where the cat waits
  Real hormones = 0;        // 1 while a waiting action of the cat runs

  void alarm(int n) override;
  void step() override;
  void room_end() override;
  NYLA_FIELDS(trapped, clicked, xx, yy, hormones)
  // The trapped girl says her next line to the cat; the line after it is due 2 frames on.
  void trap_line(int line);

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
  void arrows() override;
};

inline constexpr double kTrapPointX = 402, kTrapPointY = 296;

// The scene holds the cat: she makes no choices of her own.
void hold_cat();

// --- the trap -------------------------------------------------------------------------------

// The leaves over the net; gone once Dadera has left.
struct obj_traprom_lov : Instance {
  NYLA_OBJECT(obj_traprom_lov, Instance)
  void create() override;
};
// The net: a press that is not on the cat is a press on the pill.
struct obj_traprom_net : Instance {
  NYLA_OBJECT(obj_traprom_net, Instance)
  void step() override;
  void press(Button b) override;
};
// A leaf flying off the net.
struct obj_traplov_parts : Instance {
  NYLA_OBJECT(obj_traplov_parts, Instance)
  Real fade = 0;
  PathId mypath = kNone;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void cleanup() override;
  NYLA_FIELDS(fade)
};
// The trapped girl, idle: a figure (blinking now and then) that answers presses at once.
struct obj_nylatrap_blink : figure {
  NYLA_OBJECT(obj_nylatrap_blink, figure)
  const FigureRow* figure_row() const override;
  void step() override;
  void press(Button b) override;
  void user_event(int n) override;
};
// The fall, close up, after the knife: a press after 60 frames frees the girl.
struct obj_bignylatrapfall : scene_closeup {
  NYLA_OBJECT(obj_bignylatrapfall, scene_closeup)
  void create() override;

 protected:
  void pressed() override;
};
// Getting up after the fall; the scene holds the interface while she does.
struct obj_trapnyla_getup : figure {
  NYLA_OBJECT(obj_trapnyla_getup, figure)
  const FigureRow* figure_row() const override;
  void step() override;
};
struct obj_lucis_traplight : Instance {
  NYLA_OBJECT(obj_lucis_traplight, Instance)
};

// --- Dadera ---------------------------------------------------------------------------------

// His going, in four stages, one frame every 4 frames (his figures are rows).
struct dadera_leave : ticker {
  NYLA_OBJECT(dadera_leave, ticker)
  Real stage = 0;
  NYLA_FIELDS(stage)
};
// His walk out of the clearing to the left.
struct obj_mrdadera_walkback : Instance {
  NYLA_OBJECT(obj_mrdadera_walkback, Instance)
  PathId mypath = kNone;
  void create() override;
  void step() override;
  void cleanup() override;
};

}  // namespace nyla::game
