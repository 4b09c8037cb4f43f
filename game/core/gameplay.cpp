#include "game/core/gameplay.hpp"

#include <algorithm>
#include <array>

#include "engine/world/api.hpp"
#include "game/characters/depth_scale.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/room_grid.hpp"
#include "game/characters/waypoints.hpp"
#include "game/core/audio_controllers.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"
#include "game/core/save.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_gameplay)

namespace {

constexpr int kMusicAlarm = 1, kEffectsAlarm = 2, kReloadAlarm = 11;
constexpr int kReloadDelay = 5;

template <class T> void activate_blood(bool on) {
  if (on)
    activate_all<T>();
  else
    deactivate_all<T>();
}
void show_blood(bool on) {
  activate_blood<obj_blood>(on);
  activate_blood<obj_in_floorblood>(on);
  activate_blood<obj_floorblood2>(on);
  activate_blood<obj_floorblood3>(on);
  activate_blood<obj_floorblood5>(on);
}

bool in_main_menu() { return current_room() == Rm::mainmenu; }

}  // namespace

DepthChoice depth_choice(int room_code) {
  const RoomContent* c = room_content(static_cast<double>(room_code));
  return c ? c->depth : DepthChoice{};
}

void scrCrashScript(int chapter) {
  g.chapter = chapter;
  g.hideinv = 1;
  g.hideall = 0;
  g.focus = 0;
  g.movable = 1;
  g.stoppedmoving = 1;
}

void obj_gameplay::create() {
  if (!exists<obj_menubut>()) nyla::create<obj_menubut>(x, y);
  const SoundId menu_music = world().sound("music_mainmenu");
  if (audio().is_playing(menu_music)) {
    audio().stop(menu_music);
    audio().stop(world().sound("snd_mainmenucreak"));
  }
  random().reseed();
  g.item4 = 0;
  g.messagetime = 0;
  g.dialog = 0;
  g.buttonpressed = 1;
  g.focus = 0;
  g.clicked = 0;
  g.hideall = 0;
  g.waypoint = 0;
  g.hideinv = 1;
  g.stoppedmoving = 0;
  scrLoad();
  g.nowork = irandom_range(0, 14);
  nyla::create<obj_nylamouse>(world().mouse_x(), world().mouse_y());
  value = 1;
  start = 0;
  chugga = -1;
  alarm_[kEffectsAlarm] = 1;
  alarm_[kMusicAlarm] = 1;
  alarm_[kReloadAlarm] = kReloadDelay;
  if (!exists<obj_nylablock>()) nyla::create<obj_nylablock>(x, y);
  if (!exists<obj_grain>()) nyla::create<obj_grain>(0, 0);
  g.fade_music = 0;
  music_volume = g.musicvol;
  g.song_queue = g.current_song;
}

void obj_gameplay::alarm(int n) {
  if (n == kMusicAlarm && g.chapter == 4) {
    nyla::create<music_ch4>(0, 0);
    if (g.insanemode == 1 && !exists<ch1_redrum>()) nyla::create<ch1_redrum>(0, 0);
    nyla::create<ch4_sfx>(0, 0);
    if (is_outdoor(current_room()) && !exists<obj_ch2_SFX>()) nyla::create<obj_ch2_SFX>(0, 0);
  }
  if (n == kEffectsAlarm) {
    if (g.insanemode == 1) nyla::create<obj_vibrate>(0, 0);
    if (!in_main_menu()) g.conspiracy = 1;
    if (!exists<obj_menubut>()) nyla::create<obj_menubut>(x, y);
  }
  // The room controller's save falls in this same frame's alarms but after this one (it is
  // placed later): it goes first, so the load finds its entry writes and `nowork` stored.
  // A room that saves nothing on entry has nothing new to read back: a second load would
  // only undo what changed since, such as the pills in hand while a pill works.
  if (n == kReloadAlarm) {
    bool saved = true;
    each<room_controller>([&saved](room_controller& c) {
      c.save_if_due();
      saved = saved && c.saves_on_entry();
    });
    if (saved) scrLoad();
  }
}

void obj_gameplay::step() {
  if (g.chapter == 4) {
    if (g.insanemode == 1) {
      show_blood(true);
      chugga = -1;
    } else if (g.insanemode == 0 && chugga == -1) {
      show_blood(false);
      chugga = 0;
    }
  }
  if (g.focus == 1 && !exists<obj_darkfade>()) nyla::create<obj_darkfade>(0, 0);

  // Whether a press may walk the girl.
  if (g.hideinv == 0 || g.dialog > 0 || g.hideall > 0 || g.focus > 0) {
    g.movable = 0;
    g.stoppedmoving = 1;
  }
  if (g.hideinv == 1 && g.dialog == 0 && g.hideall == 0 && g.focus == 0) g.movable = 1;

  if (g.chapter == 4) {
    const DepthChoice d = depth_choice(static_cast<int>(g.lastroom));
    scrSize(d.girl_mode);
    if (d.cat_mode == 0)
      write<midnight_parent>(&midnight_parent::size, kFixedCatScale);
    else
      scrSizeMidnight(d.cat_mode);
  }
  if (g.current_song > -1 || g.song_queue > -1) scrMusicQueue();
}

// Placed first, this runs before the room controller's end-of-room save, so a pill taken
// just before leaving is never saved half-taken.
void obj_gameplay::room_end() {
  if (g.insanemode == -1) g.insanemode = 0;
  grid_destroy();
}

void obj_gameplay::key_press(Key k) {
  if (k != Key::Backspace || exists<obj_returnmenu>()) return;
  nyla::create<obj_returnmenu>(world().view_x + 427, world().view_y + 240);
}

}  // namespace nyla::game
