#include "game/scenes/framework/cat_toy.hpp"

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_ch4cattoy, .sprite = "spr_ch4cattoy", .depth = -4)

namespace {

constexpr const char* kTune = "snd_ch1_cattoy";
constexpr double kFadesAfter = 0.9, kFade = 0.1, kRunSpeed = 4, kLegs = 0.8;
constexpr double kTuneFadeMs = 2000;

// Where the toy runs, tested in order: the first run a room sees raises `computar` to a value
// the second row of that room does not test, so one entry winds up one toy at most.
struct ToyRun {
  Rm room;
  double computar, becomes;
  bool mirrored;
  const char* path;
};
constexpr ToyRun kRuns[] = {
    {Rm::enginerum, 0, 1, false, "itcat_path1"},
    {Rm::enginerum, 2, 3, false, "itcat_path1"},
    {Rm::itlongroom, 0, 2, true, "itcat_path2"},
    {Rm::itlongroom, 1, 3, true, "itcat_path2"},
};

SoundId tune() { return world().sound(kTune); }

}  // namespace

void obj_ch4cattoy::create() {
  image_speed = kLegs;
  if (g.sound_on != 1) return;
  audio().set_gain(tune(), 1, 1);
  audio().play(tune(), true);
}

// Near the end of its way it fades and goes; the tune fades with it and runs on silently.
void obj_ch4cattoy::step() {
  if (path_position <= kFadesAfter) return;
  image_alpha -= kFade;
  if (image_alpha > 0) return;
  if (g.sound_on == 1) audio().set_gain(tune(), 0, kTuneFadeMs);
  instance_destroy();
}

void wind_up_cat_toy(double x, double y) {
  for (const ToyRun& r : kRuns) {
    if (room() != code(r.room) || g.computar != r.computar) continue;
    g.computar = r.becomes;
    auto& toy = nyla::create<obj_ch4cattoy>(x, y);
    if (r.mirrored) toy.image_xscale = -1;
    const PathTable* paths = world().assets().paths;
    const PathId path = paths ? paths->id(r.path) : kNone;
    if (path != kNone) toy.path_start(path, kRunSpeed, PathEnd::Stop, true);
  }
}

}  // namespace nyla::game
