#pragma once
// The engine room, between the cockpit, the boiler room and the chemistry room: Dadera comes to
// thank the girl here once both puzzles are solved; in insane mode two tubes hang here, her blue
// double breathes by the engine, and after the party a creature sits in the engine until the
// full bucket drives it out. What the room's files share; the rows are in enginerum.cpp.
#include "engine/world/object_def.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

// The room's controller: Dadera's visit, the first visit's marks, the red alert and the
// creature at the party's end, the pictures switched with the mind, the cat toy's first run.
struct obj_enginesave : scene_controller {
  NYLA_OBJECT(obj_enginesave, scene_controller)
  obj_enginesave() : scene_controller(Rm::enginerum) {}
  Real das_oil = 0;  // 1 once the creature has oozed its oil in the engine

  void create() override;
  void alarm(int n) override;
  void fields(FieldVisitor& v) override;

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
  void world_mode(bool insane) override;
};
obj_enginesave* engine_room();

// --- hot spots ------------------------------------------------------------------------------

// Every hot spot of the room: its label shows while no scene holds the screen.
struct engine_spot : scene_spot {
  NYLA_OBJECT(engine_spot, scene_spot)
  bool shows_label() const override;
};

// A tube that hangs here in insane mode: the girl takes it, and the inventory opens for it.
struct tube_pickup : engine_spot {
  NYLA_OBJECT(tube_pickup, engine_spot)
  Real taking = 0;  // 1 from her arrival until the tube is hers
  void create() override;
  bool shows_label() const override;
  double facing() const override;
  void answer() override;
  void alarm(int n) override;
  NYLA_FIELDS(taking)
};

// The doors to the chemistry room and the boiler room: the arrival leads out.
struct engine_door : engine_spot {
  NYLA_OBJECT(engine_door, engine_spot)
  void answer() override;
};

// The recipe on the wall and the boiler's sheet: the arrival opens their close-up.
struct closeup_spot : engine_spot {
  NYLA_OBJECT(closeup_spot, engine_spot)
  void answer() override;
};

// The vent's fan turns all the time.
struct eroom_vent : engine_spot {
  NYLA_OBJECT(eroom_vent, engine_spot)
  void step() override;
};

// The compass: two pieces, each with its own eye.
struct eroom_compass : engine_spot {
  NYLA_OBJECT(eroom_compass, engine_spot)
  std::pair<double, double> eye_point() const override;
};

// The blue double: its upper body and lower body are one hot spot that chants in turn.
struct vision_spot : engine_spot {
  NYLA_OBJECT(vision_spot, engine_spot)
  void create() override;
  void answer() override;
};

// The double's eyes, open for a moment now and then.
struct obj_bluenyla_eyelock : Instance {
  NYLA_OBJECT(obj_bluenyla_eyelock, Instance)
  Real spd = 4;
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(spd)
};

// The creature sitting in the engine (`obj_kamen_standloop`): a hot spot that the full bucket
// drenches; the empty one only makes the girl wonder.
struct engine_creature : engine_spot {
  NYLA_OBJECT(engine_creature, engine_spot)
  void create() override;
  void alarm(int n) override;
  void accepted(const AcceptedItem& a) override;
};
// The drenching's close view, then the hurt: a sequence of the room's controller.
extern const Sequence kCreatureHurt;

// An oil drop the creature leaves behind: it fades in once it drips.
struct kam_oil_drop : Instance {
  NYLA_OBJECT(kam_oil_drop, Instance)
  void create() override;
  void alarm(int n) override;
  // It drips `frames` frames from now.
  void drip(int frames) { alarm_[0] = frames; }
};

// --- pictures with behaviour of their own ----------------------------------------------------

// The lever on the engine slides up and down at a speed of its own.
struct eroom_lever : Instance {
  NYLA_OBJECT(eroom_lever, Instance)
  void create() override;
  void step() override;
};

// The engine's light breathes between half and full.
struct eroom_pulse : Instance {
  NYLA_OBJECT(eroom_pulse, Instance)
  Real down = 1;  // 1 dimming, 0 brightening
  void step() override;
  NYLA_FIELDS(down)
};

// The lamp dips now and then for a moment.
struct eroom_lamp : Instance {
  NYLA_OBJECT(eroom_lamp, Instance)
  void create() override;
  void alarm(int n) override;
};

// The orange light changes between its two pictures.
struct eroom_orange : Instance {
  NYLA_OBJECT(eroom_orange, Instance)
  void create() override;
  void alarm(int n) override;
};

// A picture that tells at entry how the boiler and the chemistry stand: shown or transparent,
// or gone for good.
struct StatusRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;
  double speed = 0;           // its animation
  bool (*shown)() = nullptr;  // transparent unless it holds at entry
  bool (*gone)() = nullptr;   // removed at entry when it holds
  const char* lit = nullptr;  // its picture while `shown` holds, when it changes picture instead
};
struct eroom_status : Instance {
  NYLA_OBJECT(eroom_status, Instance)
  void create() override;
};

}  // namespace nyla::game
