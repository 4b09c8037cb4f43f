#pragma once
// The chemistry room: a close view of a chemistry bench, every part answering where it is
// pressed. The fire berries go into the flask marked AFM, a tagged liquid is poured into each of
// the other four flasks, the switches are set, the burner is lit and the four tubes fitted: then
// `pillskap2` is 20 and the success plays. What the room's files share.
#include <array>
#include <string>
#include <string_view>

#include "engine/world/object_def.hpp"
#include "game/core/globals.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

struct obj_chemroomsave : scene_controller {
  NYLA_OBJECT(obj_chemroomsave, scene_controller)
  obj_chemroomsave() : scene_controller(Rm::chemroom) {}
  void create() override;

 protected:
  const SceneRow& scene() const override;
};

// The puzzle: seven conditions and what the burner, the berries and the tubes have made of it.
// Placed before every part that writes into it on its creation.
struct wata_warent : Instance {
  NYLA_OBJECT(wata_warent, Instance)
  std::array<Real, 7> wata{};  // the conditions, 1 while each holds
  Real fire = 0;               // 1 while the burner burns
  Real berries = 0;            // 1 while the fire berries are in the AFM flask
  Real watafix = 0;            // 0 not solved; 1 solved in this visit; -2 solved before it
  Real tube_blue = 0, tube_green = 0;
  Real tube_aqua = 0;  // 0 none of the two, 3 the pink alone, 1 the green alone, 2 both
  void create() override;
  void step() override;
  void fields(FieldVisitor& v) override;

 private:
  void follow_tubes();
  void show_tubes();
  bool solved() const;
};
// The room's puzzle controller; nullptr outside the room.
wata_warent* chem();

// The condition entries the switches keep and the one the berries keep.
inline constexpr int kBerriesEntry = 0, kBlueSwitchEntry = 5, kRedSwitchEntry = 6;

// Bubbles a liquid (or the flame) sends up once the burner boils it.
struct BubbleSource {
  int after = 0;  // frames from the boiling's start to the first; 0: none
  int every = 40;
  double x1 = 0, x2 = 0, y = 0;  // a random x in [x1, x2] at y
  bool fire = false;             // fire bubbles, which die young
};

// A flask: its relay, which holds what was poured last, and its liquid, which shows it, writes
// the flask's story globals and keeps its condition.
struct FlaskRow {
  const char* relay = "";
  const char* liquid = "";
  Real Globals::*colour = nullptr;
  Real Globals::*tag = nullptr;  // none: the AFM flask, whose tag is always "NONE"
  std::string_view wanted = "NONE";
  int entry = 0;
  double x = 0, y = 0;  // relay and liquid
  BubbleSource bubbles{};
  ObjectDefaults relay_looks{}, liquid_looks{};  // the AFM liquid's looks are its hot spot's
};

// The AFM flask's row (its liquid is a hot spot, with a row of its own).
const FlaskRow& afm_flask();

struct flask_relay : Instance {
  NYLA_OBJECT(flask_relay, Instance)
  std::string my_wata = "NONE", my_tajp = "NONE";
  void create() override;
  NYLA_FIELDS(my_wata, my_tajp)
  // A pour reaches it: the bottle's colour and tag (the AFM flask keeps no tag).
  void take(const std::string& colour, const std::string& tag);
};

// A source starts bubbling once the burner boils (the flame asks it to); each firing of its
// alarm sends one bubble up and arms the next. False for any other alarm.
void start_bubbles(Instance& source, const BubbleSource& s);
bool bubble_alarm(Instance& source, int n, const BubbleSource& s);

// The liquid of a tagged flask.
struct flask_liquid : Instance {
  NYLA_OBJECT(flask_liquid, Instance)
  std::string my_wata = "NONE", my_tajp = "NONE";
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(my_wata, my_tajp)
  void start_bubbles();

 private:
  ObjectId relay_ = kNoObject;
};

// The AFM flask's liquid (`obj_afm_water`), which is also where the fire berries go.
struct afm_liquid : scene_spot {
  NYLA_OBJECT(afm_liquid, scene_spot)
  std::string my_wata = "NONE", my_tajp = "NONE";
  void create() override;
  void alarm(int n) override;
  void step() override;
  void fields(FieldVisitor& v) override;
  void start_bubbles();

 private:
  ObjectId relay_ = kNoObject;
};

// Water poured into a flask, unless it is already heard.
void chem_pour_sound();
// Shows the three fire berries.
void show_berries();
// Shows the burner's flame, glow and shine.
void show_burner_fire();

// --- what the player drags, fits, takes and flips -------------------------------------------

// A bottle or a dropper: dragged over a flask and let go, it pours into the nearest one.
struct PourerRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;                // its home
  const char* mycol = "NONE";         // its colour word
  const char* mystuff = "NONE";       // its tag word
  double spout_dx = 0, spout_dy = 0;  // from its position
  double reach = 8;
  const char* full = nullptr;  // a dropper's pictures; none: a bottle
  const char* empty = nullptr;
};

// Not a hot spot of the usual kind: it answers a press by being carried off.
struct chem_pourer : item_parent4 {
  NYLA_OBJECT(chem_pourer, item_parent4)
  Real clicked = 0;  // 0 at rest, 1 carried, -1 pouring
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  void global_release(Button b) override;
  NYLA_FIELDS(clicked)

 private:
  const PourerRow& pourer() const { return *row<PourerRow>(); }
  void pour();
};

// A tube slot: it remembers which tube was offered, for the fit.
struct tube_slot : scene_spot {
  NYLA_OBJECT(tube_slot, scene_spot)
  Real offered = 0;
  void user_event(int n) override;
  NYLA_FIELDS(offered)
};

// A tube lying on the table: taken, it shows itself at the centre, then flies to the purse. Its
// `clicked` is 1 once it is taken.
struct table_tube : scene_spot {
  NYLA_OBJECT(table_tube, scene_spot)
  Real move = 0;  // 0 shown, 1 waiting, 2 flying away
  void create() override;
  void alarm(int n) override;
  void step() override;
  bool takes_press() const override;
  void answer() override;
  NYLA_FIELDS(move)

 private:
  InstanceId dim_ = kNoInstance;
};

// The blue and the red switch: flipped when drawn mirrored.
struct chem_switch : scene_spot {
  NYLA_OBJECT(chem_switch, scene_spot)
  void create() override;
  void step() override;
  void answer() override;
  bool flipped() const { return image_xscale < 0; }
};

// The burner, lit with the matches.
struct chem_burner : scene_spot {
  NYLA_OBJECT(chem_burner, scene_spot)
  void create() override;
};

// The recipe list, ticked with the green crayon.
struct recipe_list : scene_spot {
  NYLA_OBJECT(recipe_list, scene_spot)
  void step() override;
};

// --- the success and what burns and bubbles ----------------------------------------------

// A stage of the success: its pictures stepped by hand, then the next stage.
struct success_stage : scene_spot {
  NYLA_OBJECT(success_stage, scene_spot)
  Real onni = 0;  // 1 once its stage has begun
  Real spd = 10;
  void create() override;
  void alarm(int n) override;
  void step() override;
  bool takes_press() const override;
  NYLA_FIELDS(onni, spd)
  // Steps from `frames` from now.
  void start_in(int frames) { alarm_[kStepAlarm] = frames; }
  static constexpr int kStepAlarm = 5, kNextAlarm = 6;

 private:
  int stage() const;
};

// The spot that answers on the finished bench.
struct finished_bench : scene_spot {
  NYLA_OBJECT(finished_bench, scene_spot)
  void answer() override;
};

// A fire berry floating in the AFM flask.
struct BerryRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;
  double scale = 1;
  double angle = 0;
  double drift_y = 0;  // it rises to here, then starts again
  double turn = 0;     // degrees every 2 frames
};

struct fire_berry : Instance {
  NYLA_OBJECT(fire_berry, Instance)
  void create() override;
  void alarm(int n) override;
  void cleanup() override;

 private:
  PathId path_ = kNone;
};

// The burner's flame: once fully shown the boiling starts, with the bubbles.
struct obj_chem_fire : Instance {
  NYLA_OBJECT(obj_chem_fire, Instance)
  Real wabbles = 0;  // 1 once the boiling has started
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(wabbles)
};

// A bubble rising along its own curve; a fire bubble also dies young.
struct obj_chem_bubble : Instance {
  NYLA_OBJECT(obj_chem_bubble, Instance)
  Real fading = 0;  // 1 once it fades out
  void create() override;
  void alarm(int n) override;
  void step() override;
  void cleanup() override;
  NYLA_FIELDS(fading)

 private:
  PathId path_ = kNone;
};
struct obj_chem_firebubble : obj_chem_bubble {
  NYLA_OBJECT(obj_chem_firebubble, obj_chem_bubble)
  void create() override;
};

}  // namespace nyla::game
