#pragma once
// The boiler room: a close view of the ship's boiler, every part answering where it is pressed.
// Water in the pump tank, the pipe mended (which puts the hose in place), the valve open, the gas
// key and lever on and the stove lit: while all five hold the green lamp burns and `head` is 20.
// What the room's files share.
#include "engine/world/object_def.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

struct obj_caleroomsave : scene_controller {
  NYLA_OBJECT(obj_caleroomsave, scene_controller)
  obj_caleroomsave() : scene_controller(Rm::caleforoom) {}
  void create() override;

 protected:
  const SceneRow& scene() const override;
};

// The boiler's state: what the parts have set in this visit. Placed before every part that
// writes into it on its creation.
struct cale_parent : Instance {
  NYLA_OBJECT(cale_parent, Instance)
  Real turn_key = 0;      // 1 while the gas key stands on
  Real turn_side = 0;     // 1 once the lever has reached the top, 0 as soon as it starts down
  Real water_filled = 0;  // 1 once the tank holds water
  Real water_on = 0;      // 0 valve closed; 1 open, water running out; 2 open, feeding the boiler
  Real fire_on = 0;       // 1 while the stove burns
  void step() override;
  NYLA_FIELDS(turn_key, turn_side, water_filled, water_on, fire_on)

 private:
  void fire_out();
  void drip_rule();
};
// The room's state holder; nullptr outside the room.
cale_parent* boiler();

// The gas key: four pictures, picture 0 on.
struct cale_key : scene_spot {
  NYLA_OBJECT(cale_key, scene_spot)
  Real ready = 1;  // 0 for a few frames after a turn
  void create() override;
  void alarm(int n) override;
  void answer() override;
  NYLA_FIELDS(ready)
};

// The gas lever: pictures from the bottom (0) to the top (last).
struct cale_lever : scene_spot {
  NYLA_OBJECT(cale_lever, scene_spot)
  Real turn_side = 0;  // where it is heading: 1 up, 0 down
  Real moving = 0;     // 1 while it steps
  void create() override;
  void alarm(int n) override;
  void answer() override;
  NYLA_FIELDS(turn_side, moving)
};

// The water valve, open or closed.
struct cale_valve : scene_spot {
  NYLA_OBJECT(cale_valve, scene_spot)
  void create() override;
  void answer() override;
  bool open() const;
};

// The stove's flame: the target of the matches, hidden while the stove is out.
struct cale_stove : scene_spot {
  NYLA_OBJECT(cale_stove, scene_spot)
  Real fading = 0;  // 1 while it fades in after lighting
  void create() override;
  void alarm(int n) override;
  void accepted(const AcceptedItem& a) override;
  bool takes_press() const override;
  NYLA_FIELDS(fading)
  // The matches took: it fades in from the next frame.
  void light();
};

// The lid of the pump tank: closed on every entry, opened and closed by presses at rest.
struct cale_lid : scene_spot {
  NYLA_OBJECT(cale_lid, scene_spot)
  Real picture = 1;  // which of its four pictures shows: 1 closed .. 4 open
  Real moving = 0;   // 1 opening, -1 closing, 0 at rest
  void create() override;
  void alarm(int n) override;
  void answer() override;
  NYLA_FIELDS(picture, moving)
  bool shows_open() const { return moving == 0 && picture == 4; }
};

// The water in the tank.
struct obj_cale_filledpump : Instance {
  NYLA_OBJECT(obj_cale_filledpump, Instance)
  void create() override;
  bool shown() const { return visible && image_alpha > 0.95; }
};

// The spots that are there only until the tape has mended the pipe.
struct cale_untaped : scene_spot {
  NYLA_OBJECT(cale_untaped, scene_spot)
  void create() override;
};

// The hose the mending puts in place: attached or detached.
struct cale_hose : scene_spot {
  NYLA_OBJECT(cale_hose, scene_spot)
  Real fixed = 1;  // 1 attached, 0 detached
  void create() override;
  void alarm(int n) override;
  void answer() override;
  NYLA_FIELDS(fixed)
  void show(bool attached);
};
cale_hose* hose();

// Water dripping out: pictures stepped by hand, resting at picture 0.
struct obj_cale_drop : Instance {
  NYLA_OBJECT(obj_cale_drop, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;
  bool resting() const { return image_index == 0 && alarm_[kStepAlarm] <= 0; }
  // Starts a round: picture 1 now, the next step 3 frames on.
  void restart();
  static constexpr int kStepAlarm = 0;
};
// Restarts every drip, shown or left as it is.
void restart_drips(bool shown);

// The bucket filled at the detached hose, in close-up; a press from 60 frames on closes it.
struct obj_cale_wacket : Instance {
  NYLA_OBJECT(obj_cale_wacket, Instance)
  Real age = 0;  // frames since it opened
  void create() override;
  void step() override;
  void global_press(Button b) override;
  NYLA_FIELDS(age)
};

}  // namespace nyla::game
