/*
 * Walks Dadera along a straight path and carries out what its end brings. dadera_walk() creates
 * him, starts the path and stores the chosen end as a number in `el_movo`; step() turns it back
 * into a DaderaWalkEnd and waits for the path position that end needs. Each end except None
 * finishes by destroying him.
 */
#include "game/scenes/framework/ship_dadera.hpp"

#include "engine/world/api.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_engit_walk, .sprite = "spr_engit_walk")

namespace {
constexpr double kArrived = 0.99, kHalfWay = 0.5, kFade = 0.1;
// His first engine-room line stands here.
constexpr double kEngineLineX = 100, kEngineLineY = 80;
}  // namespace

obj_engit_walk& dadera_walk(double x, double y, double to_x, double to_y, double speed, DaderaWalkEnd end) {
  auto& w = nyla::create<obj_engit_walk>(x, y);
  start_open_path(w, w.mypath, {{x, y}, {to_x, to_y}}, speed);
  w.el_movo = static_cast<double>(end);
  return w;
}

void dadera_metal_steps(const Instance& walker) {
  static const SoundId steps = world().sound("snd_daderametalwalk");
  // A step sound must finish before the next starts, so calling this every frame does not stack
  // them.
  if (walker.image_speed == 0 || g.sound_on != 1 || audio().is_playing(steps)) return;
  audio().set_pitch(steps, random().random_range(0.7, 0.89));
  audio().play(steps, false);
}

void obj_engit_walk::create() { image_speed = 0.5; }

void obj_engit_walk::step() {
  dadera_metal_steps(*this);
  const auto end = static_cast<DaderaWalkEnd>(el_movo.i());
  switch (end) {
    case DaderaWalkEnd::TalksInEngineRoom:
      // The position runs from 0 to 1; a threshold just below 1 avoids depending on an exact end
      // value.
      if (path_position < kArrived) return;
      if (const TalkKit* k = talk_family("It2")) create_line(*k, other(22), kEngineLineX, kEngineLineY);
      create_named("obj_engit_talk1", x, y);
      instance_destroy();
      return;
    case DaderaWalkEnd::LeavesEngineRoom:
      if (path_position < kArrived) return;
      // Written before scrSave() so that the save holds the new progress.
      g.pc = 21;
      scrSave();
      give_back_scene();
      instance_destroy();
      return;
    case DaderaWalkEnd::FadesOut:
    case DaderaWalkEnd::OpensUpperRooms:
      // From full alpha the fade takes about ten steps, and he keeps walking meanwhile.
      if (path_position <= kHalfWay) return;
      image_alpha -= kFade;
      if (image_alpha > 0) return;
      // Reached only once he has faded out, just before the destroy, so these writes happen once.
      if (end == DaderaWalkEnd::OpensUpperRooms) {
        g.openattic = 20;
        g.pc = 23;
        g.hideall = 0;
      }
      instance_destroy();
      return;
    // He stays where the path leaves him; removing him is up to other code.
    case DaderaWalkEnd::None: return;
  }
}

void obj_engit_walk::cleanup() { release_path(mypath); }

}  // namespace nyla::game
