#pragma once
// The puppet theatre: the twin key opens its keyhole, and its button plays the show: seven
// scenes of puppets that rise onto the stage, sway and sink away under 39 verses typed on a
// board above it, with music, a machinery sound and a flickering light.
#include <string>

#include "engine/world/object_def.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

// The theatre keeps no entry save: it only records its room, and saves when it is left.
struct obj_pupshow_bg : scene_controller {
  NYLA_OBJECT(obj_pupshow_bg, scene_controller)
  obj_pupshow_bg() : scene_controller(Rm::pupshowroom, Entry::RecordOnly) {}
  void create() override;
  void alarm(int n) override;
  void step() override;
  void room_end() override;

 protected:
  const SceneRow& scene() const override;
};

// The start button, which answers by the keyhole and the show.
struct pupshow_button : scene_spot {
  NYLA_OBJECT(pupshow_button, scene_spot)
  void user_event(int n) override;
};

// The key in the keyhole.
struct obj_pshow_key : Instance {
  NYLA_OBJECT(obj_pshow_key, Instance)
  void create() override;
};

// The stage light: fades in with a show and out after it.
struct obj_pupshow_bgon : Instance {
  NYLA_OBJECT(obj_pupshow_bgon, Instance)
  Real once = 0;  // 1 from a show's first frame until the light is out again
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(once)
};
struct obj_pupshow_flimmer : Instance {
  NYLA_OBJECT(obj_pupshow_flimmer, Instance)
  Real once = 0;
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(once)
};

// --- the show ----------------------------------------------------------------------------

// The board the verses are typed on; its fade-out ends the show.
struct obj_pupshow_textgrund : Instance {
  NYLA_OBJECT(obj_pupshow_textgrund, Instance)
  Real fade = 0;  // 0 fading in, 1 shown, 2 fading out
  void create() override;
  void alarm(int n) override;
  void step() override;
  // The second scene's first verse in `frames`.
  void scene_two_in(int frames);
  NYLA_FIELDS(fade)
};

// The verse player: types the verse `pupshow` and, when its time is over, moves the show on
// by the scene table.
struct obj_puppettext : Instance {
  NYLA_OBJECT(obj_puppettext, Instance)
  std::string texty;
  Real stringpos = -1, messagetime = 120;
  Real drawIt = 0;
  Real once = 0;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  // A verse starts: typed from nothing, shown for `frames`.
  void start_verse(int verse, int frames = 120);
  // The show moves on in `frames`, by the scene table.
  void move_on_in(int frames);
  NYLA_FIELDS(texty, stringpos, messagetime, drawIt, once)
};

// The scene directors puppetshow_1 to puppetshow_6 and puppetshow_8, one row each: they
// bring on their scene's first puppets and hand over to the next when told.
struct puppet_director : Instance {
  NYLA_OBJECT(puppet_director, Instance)
  void create() override;
  void alarm(int n) override;
  // The scene is over: the next director comes (or the board fades) in `frames`.
  void advance(int frames);
};

// A puppet, one row each: rises on its entry path, sways while it stands, sinks away when
// told, and goes once the next scene has begun and it is down.
struct puppet : Instance {
  NYLA_OBJECT(puppet, Instance)
  Real spd = 12;
  Real kura = 1;  // 1 until it has arrived and stands
  void create() override;
  void alarm(int n) override;
  void step() override;
  // Walks a path from where it stands, at `speed`, and stands again at its end.
  void walk(const char* path, double speed);
  void retreat(int frames);
  NYLA_FIELDS(spd, kura)
};

inline constexpr double kKeyX = 586, kKeyY = 348;
inline constexpr int kLastVerse = 39;

}  // namespace nyla::game
