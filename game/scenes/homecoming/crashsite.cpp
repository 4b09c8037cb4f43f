// The crash site, where the way home begins: the girl and her cat lie beside the wreck, a
// fawn leaps out of the bushes and away, the two wake and talk, and the road leads on.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"
#include "game/scenes/framework/story_entry.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// --- hot spots ------------------------------------------------------------------------

const HotspotDef kSpots[] = {
    {.object = "obj_crash_cykel",
     .defaults = {.sprite = "spr_crash_cykel", .visible = false},
     .x = 190,
     .y = 296,
     .id = 2,
     .xx = 375,
     .yy = 352,
     .eye_x = 250,
     .eye_y = 326,
     .facing = kFacesLeft,
     .states = {{.label = 28,
                 .thoughts = {256, 257, 258},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::wonder, &P::sad, &P::sad}}}},
    {.object = "obj_crashclick_gotown",
     .defaults = {.sprite = "spr_crashclick_gotown", .visible = false},
     .x = 150,
     .y = 150,
     .id = 1,
     .xx = 330,
     .yy = 276,
     .eye_x = 215,
     .eye_y = 188,
     .facing = kFacesLeft,
     .states = {{.label = 110, .refusal_pose = &P::pickup, .sequence = "way out"}}},
};

// The girl walks off toward the road, fading before the view is dark.
const WalkRow kWalkOff[] = {
    {.object = "obj_crashnyla_gotown",
     .path = {{250, 222}},
     .path_speed = 3.5,
     .image_speed = 0.6,
     .steps = true,
     .becomes = nullptr,
     .fade = 0.1},
};

}  // namespace

NYLA_ROWS(scene_spot, kSpots)
NYLA_ROWS(scene_walk, kWalkOff)

// --- the intro's figures ---------------------------------------------------------------

// The girl lying by the wreck. She breathes until the fawn has gone, then stirs and speaks;
// the talk sends her on to her last picture and, later, to her feet.
struct obj_crashnyla_passout : Instance {
  NYLA_OBJECT(obj_crashnyla_passout, Instance)
  Real spd = 3;     // frames a picture
  Real talkin = 0;  // 1 once the fawn has gone: she stirs
  Real rising = 1;  // her breath: 1 in (pictures up to 7), 0 out (down to 1)
  void create() override;
  void alarm(int n) override;
  void step() override;
  // The fawn has gone: she stirs, then speaks.
  void stir();
  // The talk's first press: on from picture 7 to the last.
  void play_on();
  // The cat's first line: she gets up.
  void get_up();
  NYLA_FIELDS(spd, talkin, rising)
};
NYLA_DEFINE(obj_crashnyla_passout, .sprite = "spr_crashnyla_passout", .depth = -1)

// The cat lying beside her, mirrored; the talk's second press wakes her.
struct obj_crasmid_passout : Instance {
  NYLA_OBJECT(obj_crasmid_passout, Instance)
  Real spd = 3;
  void create() override;
  void alarm(int n) override;
  void wake() { alarm_[0] = spd.i(); }
  NYLA_FIELDS(spd)
};
NYLA_DEFINE(obj_crasmid_passout, .sprite = "spr_crasmid_passout", .depth = -1)

// The fawn, in two stages: it steps its pictures one every `spd` frames in beats with rests
// between them, and after its last beat the stage's end comes.
struct FawnBeat {
  int to = -1;                   // the picture the beat steps up to; -1: the last
  const char* sprite = nullptr;  // a picture of its own instead, shown for one step
  int rest = 4;                  // frames still after the beat
  const char* sound = nullptr;   // played as the beat's last picture shows
  bool footstep = false;         // a step on earth as it shows
};
struct FawnRow {
  const char* object = "";
  ObjectDefaults defaults{};
  int first = 4;  // frames before the first picture steps
  std::vector<FawnBeat> beats{};
  void (*on_end)(Instance& self) = nullptr;
};
struct crash_fawn : Instance {
  NYLA_OBJECT(crash_fawn, Instance)
  Real spd = 4;
  Real beat = 0;  // the beat under way
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(spd, beat)
};
NYLA_DEFINE(crash_fawn)

// The wreck's light: after a while it pulses, sinking and rising for a few frames at a time.
struct obj_crash_lights : Instance {
  NYLA_OBJECT(obj_crash_lights, Instance)
  Real fadeup = 0, fadedown = 0;  // 1 while rising or sinking
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(fadeup, fadedown)
};
NYLA_DEFINE(obj_crash_lights, .sprite = "spr_crash_lights", .depth = 4)

// --- the controller --------------------------------------------------------------------

struct obj_crashroomsave : scene_controller {
  NYLA_OBJECT(obj_crashroomsave, scene_controller)
  obj_crashroomsave() : scene_controller(Rm::crashsite) {}
  Real dont_walk = 0;  // 1 keeps the cat parked where she lies or stands
  void step() override;
  NYLA_FIELDS(dont_walk)

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
};
NYLA_DEFINE(obj_crashroomsave)

namespace {

constexpr double kLyingScale = 0.91;
constexpr double kGirlLyingX = 420, kGirlLyingY = 320, kCatLyingX = 484, kCatLyingY = 305;
constexpr int kBreathAlarm = 0, kStirAlarm = 1, kPlayOnAlarm = 4, kGetUpAlarm = 5;
constexpr int kBreathStart = 30, kBreathTop = 7, kBreathBottom = 1, kRestMin = 10, kRestMax = 30;
constexpr int kPlayOnFrom = 7, kStirDelay = 3;
constexpr double kCatPointX = 330, kCatPointY = 288;

const TalkKit& crash_talk() {
  static const TalkKit& k = *talk_family("Crash");
  return k;
}

// One picture on towards the last, re-armed `spd` on; true once it stands there.
bool forward(Instance& self, int alarm, int spd) {
  if (self.image_index >= std::max(0, self.image_number() - 1)) return true;
  self.image_index = self.image_index + 1;
  self.alarm_[alarm] = spd;
  return false;
}

void park_cat(bool parked) {
  each<obj_crashroomsave>([&](obj_crashroomsave& c) { c.dont_walk = parked ? 1 : 0; });
}
template <class T> void each_figure(void (T::*f)()) {
  each<T>([&](T& t) { (t.*f)(); });
}
void cat_asks(Real midnight_parent::*request) { write<midnight_parent>(request, 1); }

// --- the fawn ---------------------------------------------------------------------------

void fawn_leaves(Instance& self) {
  self.instance_destroy();
  each_figure(&obj_crashnyla_passout::stir);
}

// Out of the bushes, still a while, then the leap away.
const FawnRow kFawn[] = {
    {.object = "obj_bambi_1",
     .defaults = {.sprite = "spr_bambi_1"},
     .first = 120,
     .beats = {{.to = 13, .rest = 20}, {.to = 25, .rest = 10}, {.to = 26, .sound = "snd_bushmovement"}},
     .on_end = [](Instance& self) { replace_by(self, "obj_bambi_2"); }},
    {.object = "obj_bambi_2",
     .defaults = {.sprite = "spr_bambi_2"},
     .beats = {{.to = 3, .rest = 15},
               {},
               {.sprite = "spr_bambi_jump1"},
               {.sprite = "spr_bambi_jump2"},
               {.sprite = "spr_bambi_jump3", .footstep = true},
               {.sprite = "spr_bambi_jump4"},
               {.sprite = "spr_bambi_jump5"},
               {.sprite = "spr_bambi_jump6", .footstep = true},
               {.sprite = "spr_bambi_jump7"}},
     .on_end = fawn_leaves},
};

// --- the wake-up talk ---------------------------------------------------------------------

// The cat's first line: she walks over to the girl, who gets up.
void cat_walks_over() {
  park_cat(false);
  g.catstoppedmoving = -1;
  nyla::create<obj_catpoint>(kCatPointX, kCatPointY);
  each_figure(&obj_crashnyla_passout::get_up);
}

void wake_up_talk_done() {
  park_cat(false);
  each<midnight_parent>([](midnight_parent& c) {
    c.state = "UP";
    c.activity = "LOOKUP";
    c.perform_next_frame();
  });
  g.rem_5 = 30;
}

// Her lines stand where the rows put them; the cat's stand over the cat wherever made.
const TalkRow kWakeUpTalk[] = {
    {.line = girl(1),
     .next = girl(2),
     .x = 480,
     .y = 150,
     .effect = [] { each_figure(&obj_crashnyla_passout::play_on); }},
    {.line = girl(2), .effect = [] { each_figure(&obj_crasmid_passout::wake); }},
    {.line = girl(3),
     .next = other(1),
     .x = 360,
     .y = 105,
     .effect = [] { cat_asks(&midnight_parent::lookup); }},
    {.line = other(1), .effect = cat_walks_over},
    {.line = girl(4),
     .next = other(2),
     .x = 360,
     .y = 105,
     .effect = [] { cat_asks(&midnight_parent::meow); }},
    {.line = other(2),
     .next = girl(5),
     .x = 380,
     .y = 105,
     .pose = &P::sad,
     .effect = [] { cat_face(kFacesRight); }},
    {.line = girl(5),
     .next = other(3),
     .x = 360,
     .y = 105,
     .effect = [] { cat_asks(&midnight_parent::meow); }},
    {.line = other(3), .next = girl(6), .x = 410, .y = 105, .pose = &P::sad},
    {.line = girl(6),
     .next = other(4),
     .x = 360,
     .y = 105,
     .effect = [] { cat_asks(&midnight_parent::meow); }},
    {.line = other(4), .next = girl(7), .x = 410, .y = 105, .pose = &P::shun},
    {.line = girl(7), .next = girl(8), .x = 360, .y = 105, .pose = &P::sad},
    {.line = girl(8), .next = end_talk(), .effect = wake_up_talk_done},
};

// --- the controller ---------------------------------------------------------------------

// A save that never went through the forest gets what the girl carries from it.
void fresh_start_grants() {
  if (g.secondplay >= 1) return;
  g.secondplay = 1;
  grant_the_forests_items();
}

// The two lie where they fell, the fawn comes, and the way home starts from nothing.
void start_intro() {
  if (g.rem_5 >= 30) return;
  // Whatever figure she is now: the tracker names the one of its last step, and at the
  // room's start the walker has just become the idle girl.
  destroy_all<nyla_girl>();
  const int cat = read<midnight_parent>(&midnight_parent::catinst, int(kNoObject));
  if (cat > 0) world().each(cat, [](Instance& i) { i.instance_destroy(); });
  nyla::create<obj_crashnyla_passout>(0, 0);
  nyla::create<obj_crasmid_passout>(0, 0);
  create_named("obj_bambi_1", 0, 0);
  g.hideall = 1;
  for (Real* v : {&g.venty, &g.st_1, &g.st_2, &g.st_3, &g.st_4, &g.rem_1, &g.rem_2, &g.rem_3, &g.rem_4,
                  &g.rem_5, &g.ritual})
    *v = 0;
  park_cat(true);
  // The ship's carrot, key and wrench leave her.
  g.morot = g.dwaiki = g.skiften = 3;
}

void walk_off() {
  g.hideall = 1;
  replace_all(obj_nyla_blink::object_id(), "obj_crashnyla_gotown");
  replace_all(obj_player::object_id(), "obj_crashnyla_gotown");
  nyla::create<obj_roomfader>(0, 0).rm = 12;
  write<obj_text4>(&obj_text4::textdraw, 0);
  g.clicked = 0;
  write<player_parent>(&player_parent::direction, kFacesLeft);
}

const SceneRow kCrashSite{
    .sequences = {{.name = "entry",
                   .cues = {{.frame = 1, .act = [](Instance&) { fresh_start_grants(); }},
                            {.frame = 2, .act = [](Instance&) { start_intro(); }}}},
                  {.name = "way out", .cues = {{.act = [](Instance&) { walk_off(); }}}}},
};

}  // namespace

NYLA_ROWS(crash_fawn, kFawn)
NYLA_TALK_ROWS("Crash", kWakeUpTalk)

const SceneRow& obj_crashroomsave::scene() const { return kCrashSite; }

void obj_crashroomsave::story_entry() {
  dont_walk = 0;
  if (g.rem_5 < 30) fade_in_for_story();
  play("entry");
}

void obj_crashroomsave::step() {
  scene_controller::step();
  if (dont_walk == 1) g.catstoppedmoving = -2;
  g.beato = 4;
  g.midPart = 3;
}

// --- the figures' own ways ----------------------------------------------------------------

void crash_fawn::create() {
  image_speed = 0;
  image_index = 0;
  alarm_[0] = row<FawnRow>()->first;
}

void crash_fawn::alarm(int) {
  const FawnRow& r = *row<FawnRow>();
  if (beat.i() >= static_cast<int>(r.beats.size())) {
    if (r.on_end) r.on_end(*this);
    return;
  }
  const FawnBeat& b = r.beats[beat.i()];
  if (b.sprite) {
    sprite_index = world().sprite(b.sprite);
    image_index = 0;
  } else {
    const int last = std::max(0, image_number() - 1);
    const int to = b.to < 0 ? last : std::min(b.to, last);
    if (image_index < to) image_index = image_index + 1;
    if (image_index < to) {
      alarm_[0] = spd.i();
      return;
    }
  }
  if (b.sound) play_effect(b.sound);
  if (b.footstep && !audio().is_playing(world().sound("snd_nyla_dirtstep")))
    play_effect("snd_nyla_dirtstep", choose({1.0, 0.85, 0.9, 0.95, 0.89}));
  beat = beat + 1;
  alarm_[0] = b.rest;
}

void obj_crashnyla_passout::create() {
  x = kGirlLyingX;
  y = kGirlLyingY;
  image_xscale = image_yscale = kLyingScale;
  image_speed = 0;
  image_index = 0;
  alarm_[kBreathAlarm] = kBreathStart;
}

void obj_crashnyla_passout::step() { write<obj_gameplay>(&obj_gameplay::value, kLyingScale); }

void obj_crashnyla_passout::stir() {
  talkin = 1;
  alarm_[kStirAlarm] = kStirDelay;
}

void obj_crashnyla_passout::play_on() {
  image_index = kPlayOnFrom;
  alarm_[kPlayOnAlarm] = spd.i();
}

void obj_crashnyla_passout::get_up() {
  sprite_index = world().sprite("spr_nyla_getup");
  image_index = 0;
  alarm_[kGetUpAlarm] = 1;
}

void obj_crashnyla_passout::alarm(int n) {
  switch (n) {
    case kBreathAlarm: {
      if (talkin != 0) return;
      const int frame = image_index.i();
      if (rising == 1 ? frame < kBreathTop : frame > kBreathBottom) {
        image_index = frame + (rising == 1 ? 1 : -1);
        alarm_[kBreathAlarm] = spd.i();
      } else {
        rising = rising == 1 ? 0 : 1;
        alarm_[kBreathAlarm] = irandom_range(kRestMin, kRestMax);
      }
      return;
    }
    case kStirAlarm:
      if (forward(*this, kStirAlarm, spd.i())) create_line(crash_talk(), girl(1), 480, 150);
      return;
    case kPlayOnAlarm: forward(*this, kPlayOnAlarm, spd.i()); return;
    case kGetUpAlarm: {
      if (!forward(*this, kGetUpAlarm, spd.i())) return;
      park_cat(true);
      auto& idle = nyla::create<obj_nyla_blink>(x, y);
      idle.set_direction(kFacesLeft);
      idle.image_xscale = idle.image_yscale = kLyingScale;
      instance_destroy();
      create_line(crash_talk(), girl(4), 310, 105);
      write<player_parent>(&player_parent::talknormal, 1);
      write<player_parent>(&player_parent::direction, kFacesLeft);
      return;
    }
    default: return;
  }
}

void obj_crasmid_passout::create() {
  x = kCatLyingX;
  y = kCatLyingY;
  const double size = read<midnight_parent>(&midnight_parent::size, Real(1)).v;
  image_xscale = -size;
  image_yscale = size;
  image_speed = 0;
  image_index = 0;
}

void obj_crasmid_passout::alarm(int) {
  if (!forward(*this, 0, spd.i())) return;
  create_line(crash_talk(), girl(3), 360, 105);
  write<player_parent>(&player_parent::talknormal, 1);
  each_figure(&obj_crashnyla_passout::play_on);
  g.catstoppedmoving = -2;
  write<midnight_parent>(&midnight_parent::choosedirr, 1);
  auto& cat = nyla::create<obj_midnight>(x, y);
  cat.image_xscale = image_xscale;
  cat.image_yscale = image_yscale;
  instance_destroy();
}

namespace {
constexpr int kPulseStart = 30;
constexpr double kPulse = 0.01, kPulseLow = 0.8;
}  // namespace

void obj_crash_lights::create() {
  image_alpha = 1;
  alarm_[0] = kPulseStart;
}

// Each phase ends in the other; the first sinks from full light.
void obj_crash_lights::alarm(int) {
  const bool sink = fadedown == 0;
  fadedown = sink ? 1 : 0;
  fadeup = sink ? 0 : 1;
  alarm_[0] = choose({10, 15, 20});
}

void obj_crash_lights::step() {
  if (fadeup == 1) image_alpha = std::min(1.0, image_alpha.v + kPulse);
  if (fadedown == 1) image_alpha = std::max(kPulseLow, image_alpha.v - kPulse);
}

NYLA_ROOM({
    .code = Rm::crashsite,
    .controller = &obj_crashroomsave::object_id,
    .placed = in_order({{{"obj_crash_lights", 590, 236}}, placed_rows(kSpots)}),
    .blockers = floor_band(17, 24),  // y 272..383
    .arrows = {Rm::hazerum, Rm::none},
    .outdoor = true,
    .depth = {1, 3},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
