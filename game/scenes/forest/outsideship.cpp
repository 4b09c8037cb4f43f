// Outside the ship: its controller with the girl's first arrival, the insane-mode scenery and
// the ship's sounds, the strand of Ziri's hair and the whispers of insane mode.
#include "game/scenes/forest/outsideship.hpp"

#include "engine/world/api.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/effects.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/hud.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/forest/outsideship_parts.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_outsideshipsave)
NYLA_DEFINE(obj_outsideship_nylawalk, .sprite = "spr_nyla_walk")
NYLA_DEFINE(obj_outship_bg, .visible = false)
NYLA_DEFINE(obj_lucis_smallball, .sprite = "spr_lucis_smallball", .depth = 2)

namespace outside {

void walk_path(Instance& who, PathId& owned, std::initializer_list<Point2> points, double spd) {
  release_path(owned);
  World& w = world();
  owned = w.path_add();
  Path* p = w.path(owned);
  p->set_closed(false);
  p->add_point(who.x, who.y, 100);
  for (const Point2& pt : points) p->add_point(pt.x, pt.y, pt.speed);
  who.path_start(owned, spd, PathEnd::Stop, true);
}

void replace_all(ObjectId from, std::string_view next) {
  if (from <= 0) return;
  world().each(from, [&](Instance& i) { replace_by(i, next); });
}
void replace_all(std::string_view from, std::string_view next) { replace_all(object_named(from), next); }

}  // namespace outside

using namespace outside;

namespace {

constexpr int kArrivalAlarm = 2, kGhostAlarm = 3;
constexpr double kBlinkX = 424, kBlinkY = 404, kRepairX = 214, kRepairY = 370;

// The girl walks in 60 frames after the interface has gone.
const Cue kArrival[] = {
    {2,
     [](Instance&) {
       g.hideall = 1;
       g.beato = 1;
     }},
    {62,
     [](Instance&) {
       if (const player_parent* p = the<player_parent>()) replace_all(p->nyla, "obj_outsideship_nylawalk");
     }},
};

// Shake and whistle, the smoke a while later, then the ship lifts off.
const Cue kDeparture[] = {
    {0,
     [](Instance& self) {
       nyla::create<obj_twinbrate>(self.x, self.y).shake = 1;
       play_effect("snd_trainvissle");
     }},
    {60, [](Instance&) { create_named("obj_c4ship_smoke", 0, 0); }},
    {140, [](Instance&) { create_named("obj_shipgoodbye", 0, 0); }},
};

}  // namespace

const ForestRoom& obj_outsideshipsave::forest() const {
  static const ForestRoom room{
      .insane_only = {"obj_lucis_smallball", "obj_lucis_skeep", "obj_outship_kamalas", "obj_c4ship_kam1",
                      "obj_c4ship_kam2", "obj_c4ship_tunga", "obj_c4ship_nyla", NYLA_RED_LAYERS},
      .sane_only = {"ship_parent", kCurrentActor, "obj_itshipout_vent", "obj_itshipout_door",
                    "obj_itshipout_eyebas"},
      .dust = DustAt::BeforeLoad,
      .ghost_alarm = kGhostAlarm,
      .actors = {"obj_oshipward_blink", "obj_oshipward_talk1", "obj_oshipward_talk2", "obj_oshipward_talk3",
                 "obj_oshipward_fixship", "obj_oshipward_hitship"},
      .loops_stopped_at_end = {std::begin(kShipLoops), std::end(kShipLoops)},
  };
  return room;
}

void obj_outsideshipsave::story_entry() {
  g.haspills = 1;  // here the girl has her pills
  // The cat's talks move on from here; written with the entry, so the entry save keeps it.
  if (g.midtalky < 5) g.midtalky = 5;
  if (g.secondplay == 13) {
    nyla::create<obj_longerfadein>(0, 0);
    create_named("obj_oshipward_blink", kBlinkX, kBlinkY);
    scene.start(*this, kArrival, kArrivalAlarm);
  }
  if (g.secondplay > 13 && g.secondplay < 15) create_named("obj_oshipward_fixship", kRepairX, kRepairY);
  clicked = 0;
  actor = object_named("obj_oshipward_blink");
  if (g.sound_on == 1)
    for (const char* loop : kShipLoops) audio().play(world().sound(loop), true);
}

void obj_outsideshipsave::fields(FieldVisitor& v) {
  forest_controller::fields(v);
  v("dadera", actor);
  v("clicked", clicked);
}

void obj_outsideshipsave::alarm(int n) {
  if (scene.alarm(*this, n)) return;
  switch (n) {
    case kFirstLineAlarm:
      if (const TalkKit* k = talk_family("It1")) create_line(*k, other(13), 300, 24);
      replace_all("obj_oshipward_blink", "obj_oshipward_talk1");
      return;
    case kDaderaInAlarm: replace_all("obj_oshipward_blink", "obj_daderashipwalk2"); return;
    case kDepartureAlarm: scene.start(*this, kDeparture, kArrivalAlarm); return;
    default: forest_controller::alarm(n);
  }
}

// The ship's sounds stop while the ship is gone and come back with it.
void obj_outsideshipsave::world_mode(bool insane) {
  if (g.sound_on != 1) return;
  for (const char* loop : kShipLoops) {
    const SoundId s = world().sound(loop);
    const bool playing = audio().is_playing(s);
    if (insane && playing) audio().stop(s);
    if (!insane && !playing) audio().play(s, true);
  }
}

// --- the girl's walk-in ------------------------------------------------------------------

void obj_outsideship_nylawalk::create() {
  x = 690;
  y = 370;
  image_index = 0;
  image_speed = 0.6;
  g.stoppedmoving = 1;
  walk_path(*this, mypath, {{562, 385}}, 3.5);
  image_xscale = image_yscale = depth_value(1);
}

void obj_outsideship_nylawalk::path_end() {
  image_alpha = 0;
  instance_destroy();
  const double value = depth_value(1);
  auto& girl = nyla::create<obj_nyla_blink>(x, y);
  girl.image_xscale = girl.image_yscale = value;
  girl.set_direction(0);
  each<obj_outsideshipsave>([](obj_outsideshipsave& c) { c.alarm_[kFirstLineAlarm] = 60; });
  write<player_parent>(&player_parent::direction, 180);
}

void obj_outsideship_nylawalk::room_end() { release_path(mypath); }
void obj_outsideship_nylawalk::cleanup() { release_path(mypath); }

// --- the strand of Ziri's hair -------------------------------------------------------------

namespace {
using P = player_parent;
const CycleSpotRow kSkeep[] = {
    {.object = "obj_lucis_skeep",
     .defaults = {.sprite = "spr_lucis_skeep", .depth = 2},
     .spot = {.kind = HotspotKind::Immediate, .states = {{.label = 93, .thoughts = {226, 227}}}},
     .poses = {&P::shun, &P::sad}},
};
}  // namespace
NYLA_ROWS(cycle_spot, kSkeep)

// --- the whispers ------------------------------------------------------------------------

namespace {
constexpr const char* kWhispers[] = {"snd_whis1", "snd_whis2", "snd_whis3",   "snd_whis4",
                                     "snd_whis5", "snd_whis6", "snd_c3wisp1", "snd_c3wisp2"};
constexpr int kWhisperAlarm = 4;

void stop_whispers() {
  for (const char* w : kWhispers) audio().stop(world().sound(w));
}
}  // namespace

void obj_outship_bg::step() {
  if (g.insanemode == 0 && once == 1) {
    once = 0;
    stop_whispers();
  }
  if (g.insanemode == 1 && once == 0) {
    once = 1;
    alarm_[kWhisperAlarm] = irandom_range(10, 50);
  }
}

void obj_outship_bg::alarm(int n) {
  if (n != kWhisperAlarm || g.sound_on != 1) return;
  if (g.insanemode != 1) {
    stop_whispers();
    return;
  }
  alarm_[kWhisperAlarm] = irandom_range(90, 250);
  for (const char* w : kWhispers) audio().set_pitch(world().sound(w), random().random_range(0.8, 1.05));
  const SoundId s = world().sound(kWhispers[irandom_range(0, 7)]);
  const double wx = choose({random().random_range(0, 16), random().random_range(-16, 0)});
  const double wy = choose({random().random_range(-16, 16), random().random_range(6, 16)});
  audio().play_at(s, wx, wy, {.reference = 1, .maximum = 1, .factor = 1}, false);
}

// --- the room ----------------------------------------------------------------------------

namespace {
std::vector<Placed> outside_placements() {
  std::vector<Placed> p = {{"obj_outship_bg", 0, 0},
                           {"obj_redsky", 0, 0},
                           {"obj_ch2red_ground", 0, 280},
                           {"obj_ch2red_veins", 0, 0}};
  for (const Placed& s : ship_placements()) p.push_back(s);
  p.push_back({kSkeep[0].object, 600, 150});
  p.push_back({"obj_lucis_smallball", 640, 200});
  for (const Placed& s : creature_placements()) p.push_back(s);
  p.push_back({"obj_ch2red_veinlight", 0, 0});
  // Dadera's questions: the answer window with its face, markers and his family's choices.
  for (const char* o : {"obj_dialogwin", "obj_mininylaface", "obj_diaA", "obj_diaB", "obj_it1A", "obj_it1B"})
    p.push_back({o, 0, 0});
  return p;
}
}  // namespace

NYLA_ROOM({
    .code = Rm::outsideship,
    .controller = &obj_outsideshipsave::object_id,
    .placed = outside_placements(),
    .blockers = floor_band(21, 26),  // y 336..415
    .entries = {{Rm::traproom, 690, 370, kFacesLeft}},
    .arrows = {Rm::none, Rm::traproom},
    .music = Music::outside_ship,
    .outdoor = true,
})

}  // namespace nyla::game
