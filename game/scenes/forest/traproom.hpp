#pragma once
// The net trap clearing: its controller, the trap that springs on the girl and her cat, the
// trapped girl and the knife that frees her, and Dadera's first appearance and leave.
#include "game/scenes/framework/scene_controller.hpp"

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
  void fields(FieldVisitor& v) override;

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
  void arrows() override;
};

// The controller's alarms the scene arms.
inline constexpr int kTrapLineTurnAlarm = 3, kDaderaComesAlarm = 4, kFirstTrapLineAlarm = 10;
inline constexpr double kTrapPointX = 402, kTrapPointY = 296;

// The scene holds the cat: she makes no choices of her own.
void hold_cat();
// The trapped girl says her next line to the cat.
void trap_line(int line);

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
// The net snapping shut over the girl and the cat.
struct obj_nylatrap_trapped : Instance {
  NYLA_OBJECT(obj_nylatrap_trapped, Instance)
  void create() override;
  void alarm(int n) override;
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
// The trapped girl, idle: an immediate hot spot.
struct obj_nylatrap_blink : Instance {
  NYLA_OBJECT(obj_nylatrap_blink, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  void user_event(int n) override;
};
// The trapped girl saying one line.
struct obj_nylatrap_talk : Instance {
  NYLA_OBJECT(obj_nylatrap_talk, Instance)
  Real back = 0;
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(back)
};
// The fall, close up, after the knife: a press after 60 frames frees the girl.
struct obj_bignylatrapfall : Instance {
  NYLA_OBJECT(obj_bignylatrapfall, Instance)
  Real click = 0;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void global_press(Button b) override;
  void user_event(int n) override;
  NYLA_FIELDS(click)
};
struct obj_trapnyla_getup : Instance {
  NYLA_OBJECT(obj_trapnyla_getup, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;
};
struct obj_trapnight_hurt : Instance {
  NYLA_OBJECT(obj_trapnight_hurt, Instance)
  void create() override;
  void alarm(int n) override;
};
struct obj_lucis_traplight : Instance {
  NYLA_OBJECT(obj_lucis_traplight, Instance)
};

// --- Dadera ---------------------------------------------------------------------------------

// Dadera's figures play one frame every 3 frames by their alarm 0, from 3 frames after their
// creation; `wait` holds a pause between plays.
struct dadera_figure : Instance {
  NYLA_OBJECT(dadera_figure, Instance)
  Real back = 0;  // 1 while it plays back toward frame 0
  void create() override;
  NYLA_FIELDS(back)
};
struct obj_mrdadera_first : dadera_figure {
  NYLA_OBJECT(obj_mrdadera_first, dadera_figure)
  void create() override;
  void alarm(int n) override;
};
struct obj_mrdadera_watch : dadera_figure {
  NYLA_OBJECT(obj_mrdadera_watch, dadera_figure)
  void alarm(int n) override;
};
struct obj_mrdadera_sneakblink : dadera_figure {
  NYLA_OBJECT(obj_mrdadera_sneakblink, dadera_figure)
  void alarm(int n) override;
};
struct obj_mrdadera_sneaktalk1 : dadera_figure {
  NYLA_OBJECT(obj_mrdadera_sneaktalk1, dadera_figure)
  void alarm(int n) override;
};
// Shows its animation until the talk replaces it.
struct obj_mrdadera_sneaktalk2 : dadera_figure {
  NYLA_OBJECT(obj_mrdadera_sneaktalk2, dadera_figure)
  void alarm(int n) override;
};
// A picture, until the talk replaces it.
struct obj_mrdadera_hatoff : Instance {
  NYLA_OBJECT(obj_mrdadera_hatoff, Instance)
  void create() override;
};
// His going, in four stages, one frame every 4 frames.
struct obj_mrdadera_leave : Instance {
  NYLA_OBJECT(obj_mrdadera_leave, Instance)
  Real stage = 0;
  void create() override;
  void alarm(int n) override;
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
