#pragma once
// The arcade cabinet: a little shooting game on its screen. The board runs the levels and
// the screens between them; the ship, the joystick, the marching enemies, the bosses and the
// shots are the pieces it counts.
#include "engine/world/object_def.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

struct obj_arcadasave : scene_controller {
  NYLA_OBJECT(obj_arcadasave, scene_controller)
  obj_arcadasave() : scene_controller(Rm::arcaderoom) {}
  void step() override;

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
};

// --- the board and its screens --------------------------------------------------------

// The game board: the level tests, the hearts, and the get-ready card's end between levels.
struct obj_kamhunt_bg : Instance {
  NYLA_OBJECT(obj_kamhunt_bg, Instance)
  Real hpOffX = 0, hpOffY = 4;  // where the hearts stand
  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  NYLA_FIELDS(hpOffX, hpOffY)
};

// The title: its start button starts a game.
struct obj_kamhunt_logo : Instance {
  NYLA_OBJECT(obj_kamhunt_logo, Instance)
  void create() override;
};
struct obj_kamhunt_start : Instance {
  NYLA_OBJECT(obj_kamhunt_start, Instance)
  void create() override;
  void alarm(int n) override;
  void press(Button b) override;
};
// The card before a level; it hides the ship until the level starts.
struct obj_kamhunt_getready : Instance {
  NYLA_OBJECT(obj_kamhunt_getready, Instance)
  void create() override;
};
// Level 3 cleared: the title comes back unless the heart is pressed in time.
struct obj_kamhunt_winner : Instance {
  NYLA_OBJECT(obj_kamhunt_winner, Instance)
  void create() override;
  void alarm(int n) override;
};
struct obj_kamhunt_heart : Instance {
  NYLA_OBJECT(obj_kamhunt_heart, Instance)
  Real ready = 0;  // 1 once it takes a press
  void create() override;
  void alarm(int n) override;
  void press(Button b) override;
  NYLA_FIELDS(ready)
};
// The hidden level's card: the final boss comes 40 frames after it.
struct obj_kamhunt_easter : Instance {
  NYLA_OBJECT(obj_kamhunt_easter, Instance)
  void create() override;
  void alarm(int n) override;
};
struct obj_kamhunt_gamever : Instance {
  NYLA_OBJECT(obj_kamhunt_gamever, Instance)
  void create() override;
  void alarm(int n) override;
};
// The final boss beaten: the cabinet crashes, which earns the achievement.
struct obj_kamhunt_bluescreen : Instance {
  NYLA_OBJECT(obj_kamhunt_bluescreen, Instance)
  Real ready = 0;  // 1 once it takes a press
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  NYLA_FIELDS(ready)
};

// The screen's light and interference: pulses of alpha between two bounds.
struct kam_overlay : Instance {
  NYLA_OBJECT(kam_overlay, Instance)
  Real fall = 1;  // 1 while the alpha falls
  void create() override;
  void step() override;
  NYLA_FIELDS(fall)
};

// --- the pieces -------------------------------------------------------------------------

// The player's ship; its alarm 1 starts a level.
struct obj_kamhunt_player : Instance {
  NYLA_OBJECT(obj_kamhunt_player, Instance)
  Real move = 0;                   // -1 left, 0 stand, 1 right: the joystick's
  Real amount = 0, maxamount = 6;  // pictures of the hit flash shown so far
  void create() override;
  void alarm(int n) override;
  void step() override;
  void key_press(Key k) override;
  // The next level starts in `frames`.
  void start_level_in(int frames);
  // A hit: the flash from the next frame on.
  void flash();
  NYLA_FIELDS(move, amount, maxamount)
};

// The joystick under the screen.
struct obj_kamhunt_spak : Instance {
  NYLA_OBJECT(obj_kamhunt_spak, Instance)
  void create() override;
  void step() override;
};
// The joystick's reading: the ship steers toward the held pointer's side.
void scrKamMove(obj_kamhunt_spak& stick);

// An enemy or a boss: marches sideways between the screen's edges, the enemies stepping down
// at each turn; bosses shoot. Each is one row.
struct kam_marcher : Instance {
  NYLA_OBJECT(kam_marcher, Instance)
  Real moveTo = 1;  // 1 right, -1 left
  Real moveAmount = 0, moveSpd = 0;
  Real yHeight = 27;
  Real hp = 0;  // hits still taken without dying
  void create() override;
  void alarm(int n) override;
  void step() override;
  // The slow enemies of the second and third levels.
  void slow_down();
  bool is_enemy() const;
  NYLA_FIELDS(moveTo, moveAmount, moveSpd, yHeight, hp)
};
// The level groups, which the board counts and Enter clears.
struct kamem_1 : kam_marcher {
  NYLA_OBJECT(kamem_1, kam_marcher)
};
struct kamem_2 : kam_marcher {
  NYLA_OBJECT(kamem_2, kam_marcher)
};
struct kamem_3 : kam_marcher {
  NYLA_OBJECT(kamem_3, kam_marcher)
};

struct obj_kamhunt_playerbullet : Instance {
  NYLA_OBJECT(obj_kamhunt_playerbullet, Instance)
  void create() override;
  void step() override;
};
struct obj_kamboss_1bullet : Instance {
  NYLA_OBJECT(obj_kamboss_1bullet, Instance)
  void create() override;
  void step() override;
};
struct obj_kamhunt_greenexplo : Instance {
  NYLA_OBJECT(obj_kamhunt_greenexplo, Instance)
  void create() override;
  void animation_end() override;
};

// The screen's bounds.
inline constexpr double kKamLeft = 234, kKamRight = 470;
inline constexpr double kShipLeft = 256, kShipRight = 448, kShipY = 236, kShipX = 352;
inline constexpr double kBottomLine = 216;

}  // namespace nyla::game
