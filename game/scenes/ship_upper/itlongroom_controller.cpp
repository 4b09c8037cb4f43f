// The long room's controller: the story entries by the ship's progress (Dadera's way out
// through the side door, the dark party table, the red alarm after the party), the wind-up
// toy's one run here, the twins and the table's dressing by the mind, the gift's reminder and
// the small host's first line, and the gift rolled back when the party is left unfinished.
#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/cat_toy.hpp"
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/ship_dadera.hpp"
#include "game/scenes/ship_upper/itlongroom.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_itlongsave)

namespace {

enum LongAlarm { kToy = 1, kPartySetUp = 3, kRedAlert = 4, kSmallHost = 6, kGiftReminder = 8 };
constexpr int kReminderFrames = 180, kSmallHostFrames = 60;
constexpr double kTombsFadeMs = 1000;

const char* const kCog = "snd_cog_bigfirst";

const TalkKit* it3() { return talk_family("It3"); }

const Sequence kToTheTheatre_{.name = kToTheTheatre, .cues = {{.act = [](Instance&) {
                                                       caption_no_refusal();
                                                       exit_to_room(Rm::pupshowroom);
                                                     }}}};

// Coming from the cockpit, Dadera stands by the side door, opens it and walks out through it.
constexpr double kDaderaX = 246, kDaderaY = 336, kDaderaScale = 0.94, kDaderaOutX = 108;
constexpr double kDaderaSpeed = 4.5;
constexpr int kDaderaDepth = -6;
const char* const kDaderaLeaves = "dadera leaves";

void dadera_stands(Instance&) {
  g.hideall = 1;
  Instance* d = create_named("obj_engit_blink", kDaderaX, kDaderaY);
  if (!d) return;
  d->depth = kDaderaDepth;
  d->image_xscale = -kDaderaScale;
  d->image_yscale = kDaderaScale;
}

void dadera_walks_out(Instance&) {
  const ObjectId standing = object_named("obj_engit_blink");
  Instance* d = world().first(standing);
  const double x = d ? d->x.v : kDaderaX, y = d ? d->y.v : kDaderaY;
  world().each(standing, [](Instance& i) { i.instance_destroy(); });
  obj_engit_walk& w = dadera_walk(x, y, kDaderaOutX, y, kDaderaSpeed, DaderaWalkEnd::OpensUpperRooms);
  w.depth = kDaderaDepth;
  w.image_xscale = -kDaderaScale;
  w.image_yscale = kDaderaScale;
}

const Sequence kDaderaLeaves_{.name = kDaderaLeaves,
                              .cues = {{.frame = 1, .act = dadera_stands},
                                       {.frame = 61,
                                        .act =
                                            [](Instance&) {
                                              if (long_door* d = side_door()) d->open_in(2);
                                            }},
                                       {.frame = 91, .act = dadera_walks_out}}};

}  // namespace

obj_itlongsave* long_room() { return the<obj_itlongsave>(); }
bool girl_seated() {
  const obj_itlongsave* c = long_room();
  return c && c->is_nono == 1;
}

const SceneRow& obj_itlongsave::scene() const {
  static const SceneRow row{
      .cat_turn = kFacesRight,
      .loops_stopped_at_end = {kCog, "snd_fireplace", "snd_ch1_cattoy"},
      .sequences = {kToTheTheatre_, kDaderaLeaves_},
  };
  return row;
}

void obj_itlongsave::fields(FieldVisitor& v) {
  scene_controller::fields(v);
  v("is_gugga", is_gugga);
  v("is_nono", is_nono);
}

void obj_itlongsave::machinery_on() const {
  if (g.sound_on == 1 && !audio().is_playing(cog_)) audio().play(cog_, true);
}
void obj_itlongsave::machinery_off() const {
  if (g.sound_on == 1) audio().stop(cog_);
}

void obj_itlongsave::create() {
  cog_ = world().sound(kCog);
  nyla::create<obj_vibrate_ship>(x, y);
  scene_controller::create();
}

void obj_itlongsave::story_entry() {
  alarm_[kToy] = 1;
  if (g.pc == 22) {
    g.insanemode = 0;
    play(kDaderaLeaves);
  }
  if (g.pc == 24) {
    nyla::create<obj_longfade>(0, 0);
    alarm_[kPartySetUp] = 2;
  }
  if (g.pc == 25) alarm_[kRedAlert] = 2;
  is_gugga = 0;
  is_nono = 0;
  machinery_on();
  audio().set_gain(world().sound("m_tombs"), 0, kTombsFadeMs);
}

void obj_itlongsave::alarm(int n) {
  switch (n) {
    case kToy:
      scene_controller::alarm(n);  // the cat faces right
      wind_up_toy();
      return;
    case kPartySetUp: lay_the_dark_party(); return;
    case kRedAlert: red_alert(); return;
    case kSmallHost: small_host_speaks(); return;
    case kGiftReminder: remind_of_the_gift(); return;
    default: scene_controller::alarm(n);
  }
}

// Once a game here: the toy runs along its way across the room.
void obj_itlongsave::wind_up_toy() { wind_up_cat_toy(x, y); }

// Hidden by the fade in from black: the table laid in the dark, the girl and the cat placed.
void obj_itlongsave::lay_the_dark_party() {
  nyla::create<obj_itlong_shadow>(0, 0);
  g.fade_music = 1;
  each<obj_nyla_blink>([](obj_nyla_blink& girl) {
    girl.x = 385;
    girl.y = 264;
  });
  if (midnight_parent* c = cat_controller()) {
    if (c->catinst > 0)
      world().each(c->catinst, [](Instance& cat) {
        cat.x = 356;
        cat.y = 330;
      });
    c->state = "STATIST";
    c->activity = "STATIST_SITDOWN";
    c->alarm_at(kCatPerformAlarm) = 1;
  }
  cat_face(kFacesRight);
  world().each(object_named("obj_itlong_midchair"), [](Instance& chair) { chair.depth = -2; });
  lay_table(true);
  if (long_door* d = front_door()) d->shut();
  g.hasdonut = 19;
  g.openattic = 19;
  if (long_door* d = side_door()) d->shut();
}

void obj_itlongsave::red_alert() {
  lay_table(true);
  nyla::create<obj_red_alert>(-16, -16);
  lights_turn_red();
  destroy_named("obj_itlong_candlefire");
  destroy_named("obj_itlong_candlelajt");
}

void obj_itlongsave::gift_line_done() {
  if (is_gugga != 0) return;
  is_gugga = 1;
  alarm_[kGiftReminder] = kReminderFrames;
  g.hideall = 0;
}

// Said once more only while nothing else holds the screen; never a second time.
void obj_itlongsave::remind_of_the_gift() {
  if (g.hideinv != 1 || g.hideall != 0 || is_gugga >= 2) return;
  const TalkKit* k = it3();
  if (!k || world().exists(k->ids.line[static_cast<int>(Side::Other)])) return;
  is_gugga = 2;
  create_line(*k, other(11), 590, 30);
  replace_all("obj_itbirth_sitblink", "obj_itbirth_sittalk2");
}

void obj_itlongsave::small_host_speaks_later() { alarm_[kSmallHost] = kSmallHostFrames; }

void obj_itlongsave::small_host_speaks() {
  if (const TalkKit* k = it3()) create_line(*k, other(28), 100, 30);
  replace_all("obj_engit_blink", "obj_mrdadera_talk3");
}

void obj_itlongsave::step() {
  if (g.hideinv == 0) {
    // The gift taken out by a roll-back is wrapped again the next time.
    if (g.giffi == -1) {
      g.giffi = 0;
      inv_show_gift(false);
    }
    // A host line still showing when the inventory opens (the gift line said again) goes.
    const TalkKit* k = it3();
    if (k && world().exists(k->ids.line[static_cast<int>(Side::Other)])) {
      write<midnight_parent>(&midnight_parent::pop, 1);
      scrCh4CHAT(1);
    }
  }
  scene_controller::step();
}

void obj_itlongsave::world_mode(bool insane) {
  if (insane) {
    machinery_off();
    lay_table(false);
    if (g.pc != 22 && g.pc != 24) show_twins(true);
    return;
  }
  machinery_on();
  if (g.pc >= 24) lay_table(true);
  show_twins(false);
}

void obj_itlongsave::room_end() {
  // Left in the middle of the party: the gift goes back, so the party can be played again.
  if (g.pc == 24) {
    g.beato = 1;
    if (g.giffi > 1)
      g.giffi = 10;
    else if (g.giffi == 1)
      g.giffi = 0;
  }
  scene_controller::room_end();
}

}  // namespace nyla::game
