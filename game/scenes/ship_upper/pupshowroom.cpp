// The puppet theatre: the room, its keyhole and start button, the key, and the stage light
// and flicker that follow a show. The show itself is pupshowroom_show.cpp.
#include "game/scenes/ship_upper/pupshowroom.hpp"

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/sounds.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_pupshow_bg)
NYLA_DEFINE(pupshow_button)
NYLA_DEFINE(obj_pshow_key, .sprite = "spr_pshow_key", .depth = -2)
NYLA_DEFINE(obj_pupshow_bgon, .sprite = "spr_pupshow_bgon", .depth = 30)
NYLA_DEFINE(obj_pupshow_flimmer, .sprite = "spr_pupshow_flimmer", .depth = 29)

namespace {

constexpr int kKeyAlarm = 0;
constexpr int kMusicAlarm = 0, kFlickerAlarm = 0;
constexpr int kMusicAfterLight = 90;
constexpr double kLightStep = 0.1;
constexpr double kStageX = 117, kStageY = 128;  // where the lit stage lies
constexpr const char* kShowMusic = "m_puppetshow";
constexpr const char* kBlackoutMusic = "m_buildup";
constexpr const char* kMachinery = "snd_cog_big";
constexpr const char* kStageSound = "snd_startpuppet";

bool sound_on() { return g.sound_on == 1; }
bool interface_free() { return g.hideinv == 1 && g.hideall == 0 && g.focus == 0; }

void insert_key(hotspot&) {
  play_effect("snd_unlock1");
  g.dwaiki = 3;
  nyla::create<obj_pshow_key>(kKeyX, kKeyY);
}

const HotspotDef kKeyhole[] = {
    {.object = "obj_pupshow_keyhole",
     .defaults = {.sprite = "spr_pupshow_keyhole"},
     .x = 574,
     .y = 330,
     .id = 221,
     .kind = HotspotKind::Immediate,
     .active = [] { return g.dwaiki < 3 && interface_free(); },
     .states = {{.label = 117, .thoughts = {358}}},
     .accepts = {{.item = kTwinKey, .thought = 360, .effect = insert_key}}},
};
// The label shows only while the interface is free; a press is answered by pupshow_button.
const HotspotDef kButton[] = {
    {.object = "obj_pupshow_button",
     .defaults = {.sprite = "spr_pupshow_button"},
     .x = 650,
     .y = 340,
     .id = 222,
     .kind = HotspotKind::Immediate,
     .active = interface_free,
     .states = {{.label = 12, .thoughts = {359}}}},
};

}  // namespace

NYLA_ROWS(scene_spot, kKeyhole)
NYLA_ROWS(pupshow_button, kButton)

// --- the controller ----------------------------------------------------------------------

const SceneRow kTheatre{.loops_stopped_at_end = {kShowMusic, kMachinery}};

const SceneRow& obj_pupshow_bg::scene() const { return kTheatre; }

void obj_pupshow_bg::create() {
  scene_controller::create();
  g.showOn = 0;
  // The blackout's music may still be on from the long room.
  if (sound_playing(kBlackoutMusic)) sound_gain(kBlackoutMusic, 0, 1000);
  alarm_[kKeyAlarm] = 2;
}

void obj_pupshow_bg::alarm(int n) {
  if (n == kKeyAlarm) {
    if (g.dwaiki >= 3) nyla::create<obj_pshow_key>(kKeyX, kKeyY);
    return;
  }
  scene_controller::alarm(n);
}

// A show switches the world back to sane, and runs its music and, after the stage's first
// sound, its machinery.
void obj_pupshow_bg::step() {
  scene_controller::step();
  if (g.showOn == 0) {
    stop_sound(kMachinery);
    return;
  }
  if (g.showOn != 1 || !sound_on()) return;
  if (g.insanemode == 1) {
    g.insanemode = 0;
    stop_sound("snd_bgredrum1");
  }
  if (!sound_playing(kShowMusic)) {
    sound_gain(kShowMusic, g.musicvol, 0);
    play_sound(kShowMusic, true);
  }
  if (!sound_playing(kStageSound))
    loop_sound(kMachinery);
  else
    stop_sound(kMachinery);
}

void obj_pupshow_bg::room_end() {
  scene_controller::room_end();
  if (sound_playing(kBlackoutMusic)) sound_gain(kBlackoutMusic, g.musicvol, 0);
}

// --- the button --------------------------------------------------------------------------

// Locked, it answers whatever the interface does; unlocked, it starts a show only with the
// interface free and no show on, not even its last fade.
void pupshow_button::user_event(int n) {
  if (n != 0 || exists_named("obj_returnmenu")) return;
  if (g.dwaiki < 3) {
    if (g.use4 > 0)
      caption_refusal();
    else
      say_next_thought();
    return;
  }
  if (g.showOn != 0) return;
  if (g.use4 > 0) {
    caption_refusal();
    return;
  }
  if (!interface_free() || g.pupshow != 0) return;
  create_named("puppetshow_1", x, y);
  g.showOn = 1;
}

void obj_pshow_key::create() {
  x = kKeyX;
  y = kKeyY;
}

// --- the light ---------------------------------------------------------------------------

void obj_pupshow_bgon::create() { image_alpha = 0; }

void obj_pupshow_bgon::alarm(int n) {
  if (n == kMusicAlarm && !sound_playing(kShowMusic)) play_sound(kShowMusic, true);
}

void obj_pupshow_bgon::step() {
  if (g.showOn == 0) {
    if (once == 0) {
      image_alpha = 0;
      return;
    }
    // A show has just ended.
    image_alpha -= kLightStep;
    if (image_alpha > 0) return;
    image_alpha = 0;
    once = 0;
    play_effect(kStageSound);
    stop_sound(kShowMusic);
    return;
  }
  if (image_alpha >= 1) return;
  if (once == 0) {
    alarm_[kMusicAlarm] = kMusicAfterLight;
    once = 1;
    play_effect(kStageSound);
  }
  image_alpha = std::min(1.0, image_alpha.v + kLightStep);
}

void obj_pupshow_flimmer::create() {
  image_alpha = 0;
  alarm_[kFlickerAlarm] = irandom_range(3, 6);
}

void obj_pupshow_flimmer::alarm(int n) {
  if (n != kFlickerAlarm) return;
  if (g.showOn == 1) image_alpha = random().random_range(0.7, 0.8);
  alarm_[kFlickerAlarm] = irandom_range(3, 6);
}

void obj_pupshow_flimmer::step() {
  if (g.showOn == 0) {
    once = 0;
    image_alpha = 0;
  } else if (once == 0) {
    once = 1;
    image_alpha = 1;
  }
}

// --- the room ----------------------------------------------------------------------------

NYLA_ROOM({
    .code = Rm::pupshowroom,
    .controller = &obj_pupshow_bg::object_id,
    .placed =
        [] {
          std::vector<Placed> p = placed_rows(kKeyhole, kButton);
          p.insert(p.end(), {{"obj_puppettext", 422, 96},
                             {"obj_pupshow_bgon", kStageX, kStageY},
                             {"obj_pupshow_flimmer", kStageX, kStageY}});
          return p;
        }(),
    .blockers = closed_floor(),  // the puppet stage
    .arrows = {Rm::itlongroom, Rm::none},
    .girl = {.x = 780, .y = 440},  // watching from the right of the stage
})

}  // namespace nyla::game
