#pragma once
// The upper deck: the open top of the flying ship. Its controller sways the sky, forces the
// world insane while the girl's ghost parents live, places the guest by its progress and
// decides whether the sprinkler's water strikes it; the lift rides to the machine room, the
// hatch leads down to the long room. The room's rows are in upshiprum.cpp, the behaviour of
// its pieces in the files named after them.
#include "engine/world/cues.hpp"
#include "engine/world/object_def.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

struct obj_upshiproomsave : scene_controller {
  NYLA_OBJECT(obj_upshiproomsave, scene_controller)
  obj_upshiproomsave() : scene_controller(Rm::upshiprum) {}
  Real up = 0;        // the sway: 1 rising, -1 falling, 0 easing back to rest
  Real el_enter = 0;  // 1 once the ride up from the machine room has been staged
  Real poppa = 0;     // 1 while the valve holds the hit check back
  Real mokoto = 1;    // 1 while the running water may strike the guest

  // The valve holds the hit check back for a few frames.
  void hold_hits();

  void create() override;
  void alarm(int n) override;
  void step() override;
  void fields(FieldVisitor& v) override;

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
  void world_mode(bool insane) override;

 private:
  void sway();
  void ride_up_from_the_machine_room();
  void hit_check();
  void parents_and_oil();
};
obj_upshiproomsave* deck();

// Every deck hot spot but the valve and the lever takes no press while a close-up is open.
bool deck_press_free();
// The ghost parents are shown (living or dead), or the guest stands in the middle.
bool parents_shown();
bool no_parents_shown();
bool door_and_gear_press_free();

// The lift between the deck and the machine room (`obj_upship_hiss`): it rides down when the
// girl reaches it and carries her up when she comes from below.
struct deck_lift : scene_spot {
  NYLA_OBJECT(deck_lift, scene_spot)
  Real y_y = 352;   // the stand point's y (its x is `xx`)
  Real yyy = 376;   // its low end, below the deck
  Real moving = 0;  // 0 still, 1 going down, -1 coming up
  Real espd = 1;    // pixels a frame
  void create() override;
  void step() override;
  void answer() override;
  NYLA_FIELDS(y_y, yyy, moving, espd)
};
inline constexpr double kLiftRest = 344;  // the lift's y level with the deck

// The hatch down to the long room (`obj_upship_doorclose`); it opens when the lock room
// has unlocked it.
struct deck_door : scene_spot {
  NYLA_OBJECT(deck_door, scene_spot)
  CuePlayer cues;
  void create() override;
  void alarm(int n) override;
  void answer() override;
};

// The valve that turns the sprinkler (`obj_upship_valve`).
struct deck_valve : scene_spot {
  NYLA_OBJECT(deck_valve, scene_spot)
  Real amount = 0;  // notches turned in this turn
  Real maxamount = 4;
  Real onesound = 0;  // the turn's sound has played
  void alarm(int n) override;
  void answer() override;
  NYLA_FIELDS(amount, maxamount, onesound)
};

// The lever that starts the water (`obj_upship_spak`).
struct deck_lever : scene_spot {
  NYLA_OBJECT(deck_lever, scene_spot)
  Real movin = 0;  // 1 while it swings out
  void alarm(int n) override;
  void step() override;
  void answer() override;
  NYLA_FIELDS(movin)
};

// The sprinkler (`obj_upship_sprinkler`): its picture shows the direction; the bucket.
struct deck_sprinkler : scene_spot {
  NYLA_OBJECT(deck_sprinkler, scene_spot)
  void step() override;
  void accepted(const AcceptedItem& a) override;
};

// The bucket used on the sprinkler or its jet: full, it is refused; empty, it stays there.
// True when it was full.
bool bucket_refused_full();
void leave_bucket_at(double x, double y);

// The living and the dead parents (`obj_uparents_loop`, `obj_uparents_deadloop`).
struct deck_parents : scene_spot {
  NYLA_OBJECT(deck_parents, scene_spot)
  void create() override;
  void answer() override;
};
// The parents' death, from the girl's arrival: a sequence of the deck's controller.
extern const Sequence kParentsDie;

// The sprinkler's direction, 20 to 23 (`paperpick`); the jet and its puddle by it.
struct Spray {
  int direction;
  double jet_x, jet_y, jet_xscale, jet_yscale, jet_angle;
  bool depth_follows_girl;
  int jet_depth;
  double pool_x, pool_y, pool_xscale, pool_yscale;
};
const Spray* spray();

}  // namespace nyla::game
