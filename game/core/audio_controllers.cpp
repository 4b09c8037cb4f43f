/*
 * Chooses the songs and runs the ambience through objects that work mostly from their alarms:
 * short first waits start loops, and longer random ones play single noises and set themselves
 * again. The song depends on `superbeat`, the room's music row and `pc`. The controllers share
 * `insanemode`: while it is set, songs fade and the ship's sounds are stopped in chapter 4, and
 * when it is back at 0 the insane ambience ends itself and wakes the ship's controller. An alarm
 * that returns before setting itself again stays off for that object.
 */
#include "game/core/audio_controllers.hpp"

#include <algorithm>
#include <initializer_list>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"

namespace nyla::game {

NYLA_DEFINE(music_ch4)
NYLA_DEFINE(ch4_sfx)
NYLA_DEFINE(obj_ch2_SFX)
NYLA_DEFINE(ch1_redrum)
NYLA_DEFINE(horror_sfx)
NYLA_DEFINE(obj_ch2twins_sfx)
NYLA_DEFINE(cutscenes_music)

namespace {

constexpr Rm kInnerShip[] = {Rm::cockpitroom, Rm::enginerum,   Rm::caleforoom, Rm::chemroom,
                             Rm::itlongroom,  Rm::gardhissrom, Rm::arcaderoom, Rm::pitviewroom};
constexpr Rm kMachineRooms[] = {Rm::cockpitroom, Rm::enginerum, Rm::itlongroom, Rm::gardhissrom,
                                Rm::pitviewroom};
constexpr Rm kWhisperRooms[] = {Rm::outsideship, Rm::enginerum, Rm::upshiprum};

constexpr double kInstant = 1;  // ms: a gain change at once
constexpr double kLeaveShipFade = 1000;
constexpr double kInsaneFade = 2000;

// By `superbeat` and the room's music row (its file says which).
const SongRow kSongs[] = {
    {11, Music::forest, SongAction::Keep, "m_lost"},
    {11, Music::outside_ship, SongAction::LeaveShip, nullptr},
    {12, Music::forest, SongAction::Keep, "m_forest"},
    {12, Music::outside_ship, SongAction::LeaveShip, nullptr},
    {13, Music::machine_room, SongAction::Keep, "m_tombs", true},
    {13, Music::upper_ship, SongAction::FadeTombs, nullptr},
    {15, Music::cemetery, SongAction::Keep, "m_tombs"},
    {16, Music::cemetery, SongAction::Keep, "m_forest"},
    {17, Music::cemetery, SongAction::Keep, "m_doom"},
};

template <std::size_t N> bool in(const Rm (&rooms)[N], Rm r) {
  return std::ranges::find(rooms, r) != std::end(rooms);
}
bool sound_on() { return g.sound_on == 1; }

SoundId snd(std::string_view name) { return world().sound(name); }
std::vector<SoundId> sounds(std::initializer_list<std::string_view> names) {
  std::vector<SoundId> ids;
  for (std::string_view n : names) ids.push_back(snd(n));
  return ids;
}
bool playing(std::string_view name) { return audio().is_playing(snd(name)); }
void stop(std::string_view name) { audio().stop(snd(name)); }
void stop(std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) stop(n);
}
void play_once(std::string_view name) { audio().play(snd(name), false); }
void loop_unless_playing(std::string_view name) {
  if (!playing(name)) audio().play(snd(name), true);
}
// Only lowers the gain and calls no stop, so a faded song goes on silently and `keep_song` can
// bring it back by gain alone.
void fade_out(std::string_view name, double ms) { audio().set_gain(snd(name), 0, ms); }
void set_pitch(std::string_view name, double lo, double hi) {
  audio().set_pitch(snd(name), random().random_range(lo, hi));
}
bool any_playing(std::initializer_list<std::string_view> names) {
  return std::ranges::any_of(names, [](std::string_view n) { return playing(n); });
}
// Both ends of the range can be drawn, hence the - 1: three names give an index from 0 to 2. The
// list must not be empty.
std::string_view one_of(std::initializer_list<std::string_view> names) {
  return *(names.begin() + irandom_range(0, static_cast<int>(names.size()) - 1));
}

// A song goes on where it is; only its gain follows the setting again.
void keep_song(std::string_view name) {
  const SoundId s = snd(name);
  // Set even when the song already plays, since leaving the ship or insane mode may have left it
  // at 0.
  audio().set_gain(s, g.musicvol, kInstant);
  if (!audio().is_playing(s)) audio().play(s, true);
}

// A whisper close by, to one side or the other of the listener.
void whisper(std::initializer_list<std::string_view> names) {
  // Each candidate gets a new pitch before the draw, so the one picked is sure to have a fresh
  // one.
  for (std::string_view n : names) set_pitch(n, 0.8, 1.05);
  const std::string_view pick = one_of(names);
  const double x = irandom_range(0, 1) == 0 ? random().random_range(0, 16) : random().random_range(-16, 0);
  const double y = irandom_range(0, 1) == 0 ? random().random_range(-16, 16) : random().random_range(6, 16);
  audio().play_at(snd(pick), x, y, Falloff{1, 1, 1}, false);
}

}  // namespace

std::span<const SongRow> song_table() { return kSongs; }

const SongRow* song_row(int superbeat, Rm room, int pc) {
  const RoomContent* c = room_content(room);
  // A room without content or without music matches no row, whatever the selector.
  const Music music = c ? c->music : Music::none;
  for (const SongRow& r : kSongs) {
    if (r.superbeat != superbeat || music == Music::none || r.music != music) continue;
    // The row matched but its time is over, so the search ends here: with `superbeat` 13 and the
    // machine room music, `pc` 24 gives m_tombs and `pc` 25 gives no row.
    if (r.before_birthday && pc >= 25) return nullptr;
    return &r;
  }
  return nullptr;
}

// --- music_ch4 -------------------------------------------------------------------------

void music_ch4::create() {
  alarm_[0] = 2;
  faded_while_insane_ = sounds({"m_lost", "m_forest", "m_tombs"});
}

void music_ch4::alarm(int n) {
  // The song is chosen once, two steps after creation, and not at all if insane mode is on at that
  // moment; nothing here sets this alarm again.
  if (n != 0 || g.insanemode != 0) return;
  const SongRow* r = song_row(static_cast<int>(g.superbeat), current_room(), static_cast<int>(g.pc));
  if (!r) return;
  switch (r->action) {
    case SongAction::Keep: keep_song(r->song); break;
    case SongAction::LeaveShip:
      fade_out("m_lost", kLeaveShipFade);
      fade_out("m_forest", kLeaveShipFade);
      stop("m_dadera");
      break;
    case SongAction::FadeTombs: fade_out("m_tombs", kLeaveShipFade); break;
  }
}

// The doom song is meant to be heard through the madness.
void music_ch4::step() {
  // The fade is asked for again in every step of these two modes, so a listed song started
  // meanwhile is faded too.
  if (g.insanemode != -1 && g.insanemode != 1) return;
  for (SoundId s : faded_while_insane_) audio().set_gain(s, 0, kInsaneFade);
}

// --- ch4_sfx ---------------------------------------------------------------------------

void ch4_sfx::create() {
  alarm_[0] = 5;
  alarm_[1] = irandom_range(30, 120);
}

void ch4_sfx::alarm(int n) {
  // With the sound off neither timer is set again, so turning it on later brings nothing from this
  // object until something else sets an alarm.
  if (!sound_on()) return;
  const Rm here = current_room();
  if (n == 0) {
    if (in(kInnerShip, here)) {
      // Coming in from the deck, its loop has to be stopped by name, since loops outlive the room
      // that started them.
      if (playing("snd_shipoutside")) stop("snd_shipoutside");
      loop_unless_playing("snd_shipamb");
      if (here == Rm::enginerum) loop_unless_playing("snd_itengine");
    } else if (here == Rm::upshiprum || here == Rm::lockroom) {
      if (here == Rm::upshiprum) {
        loop_unless_playing("snd_strongoutwind");
        loop_unless_playing("snd_flagwave");
      }
      stop("snd_shipamb");
      loop_unless_playing("snd_shipoutside");
    }
  }
  if (n == 1 && in(kMachineRooms, here)) {
    // The noises take turns: a new one starts only when none of the three plays. In insane mode
    // the turn is skipped but the timer goes on, so the noises return once `insanemode` is 0.
    if (g.insanemode == 0 && !any_playing({"snd_itamb_buttons", "snd_itamb_mechanism", "snd_radar"})) {
      set_pitch("snd_itamb_buttons", 0.8, 1);
      set_pitch("snd_itamb_mechanism", 0.8, 1);
      play_once(one_of({"snd_itamb_buttons", "snd_itamb_mechanism", "snd_radar"}));
    }
    alarm_[1] = irandom_range(120, 300);
  }
}

// --- obj_ch2_SFX -----------------------------------------------------------------------

void obj_ch2_SFX::create() {
  alarm_[1] = 2;
  alarm_[2] = irandom_range(90, 300);
}

void obj_ch2_SFX::alarm(int n) {
  if (!sound_on()) return;
  // Insects need an outdoor room, but the gusts below play wherever this object is.
  if (n == 1 && is_outdoor(current_room())) loop_unless_playing("snd_ch2amb_insects");
  if (n == 2) {
    if (!any_playing({"snd_ch2amb_wind1", "snd_ch2amb_wind2"}))
      play_once(one_of({"snd_ch2amb_wind1", "snd_ch2amb_wind2"}));
    alarm_[2] = irandom_range(90, 300);
  }
}

// --- ch1_redrum ------------------------------------------------------------------------

void ch1_redrum::create() {
  ends_with_it_ = sounds({"snd_cogshop", "snd_clownlaugh", "snd_thefly", "snd_whis1", "snd_whis2",
                          "snd_whis3", "snd_whis4", "snd_whis5", "snd_whis6", "snd_bgredrum1", "snd_redsw1",
                          "snd_redsw2", "snd_c3redbg"});
  ship_ = sounds({"snd_shipoutside", "snd_itengine", "snd_strongoutwind", "snd_shipamb", "snd_flagwave"});
  // Done before the sound test, so the vent falls silent even with the sound off. In that case no
  // alarm is set here and only the step has work to do.
  stop("snd_vent");
  if (!sound_on()) return;
  loop_unless_playing("snd_bgredrum1");
  alarm_[0] = irandom_range(30, 120);
  alarm_[1] = irandom_range(2, 30);
  alarm_[2] = irandom_range(90, 300);
  if (g.chapter == 4) alarm_[4] = 1;
}

void ch1_redrum::alarm(int n) {
  switch (n) {
    case 0:  // the fly; if it still buzzes it is not asked again
      if (playing("snd_thefly")) return;
      set_pitch("snd_thefly", 0.8, 1);
      play_once("snd_thefly");
      alarm_[0] = irandom_range(120, 200);
      return;
    case 1:
      // Unlike the fly, this timer is set again even when one of the two still plays, so these
      // noises keep coming while the object lives.
      if (!any_playing({"snd_redsw1", "snd_redsw2"})) {
        set_pitch("snd_redsw1", 0.8, 1.1);
        play_once(one_of({"snd_redsw1", "snd_redsw2"}));
      }
      alarm_[1] = irandom_range(120, 180);
      return;
    case 2:
      // Leaving before the timer is set ends the whispers for this object, so a single firing in
      // an unlisted room or with the sound off is final.
      if (!sound_on() || !in(kWhisperRooms, current_room())) return;
      alarm_[2] = irandom_range(120, 300);
      whisper({"snd_whis1", "snd_whis2", "snd_whis3", "snd_whis4", "snd_whis5", "snd_whis6", "snd_c3wisp1",
               "snd_c3wisp2"});
      return;
    case 4:
      if (!playing("snd_c3redbg")) {
        set_pitch("snd_c3redbg", 0.9, 1.2);
        play_once("snd_c3redbg");
      }
      alarm_[4] = irandom_range(230, 450);
      return;
    default: return;
  }
}

void ch1_redrum::step() {
  if (g.insanemode == 0) {
    for (SoundId s : ends_with_it_) audio().stop(s);
    // This alarm fires on a later frame, so the ship's loops start again after the stop below has
    // run one last time in chapter 4.
    each<ch4_sfx>([](ch4_sfx& s) { s.alarm_[0] = 1; });
    instance_destroy();
  }
  // The ship falls silent while the girl is insane; its own controller brings it back.
  if (g.chapter == 4)
    for (SoundId s : ship_) audio().stop(s);
}

// --- horror_sfx ------------------------------------------------------------------------

void horror_sfx::create() {
  // With the sound off no alarm is set, which is why the first two need no sound test of their
  // own.
  if (!sound_on()) return;
  audio().play(snd("snd_bgredrum1"), true);
  alarm_[0] = 2;
  alarm_[1] = 30;
  alarm_[2] = irandom_range(30, 90);
}

// These one-shots may overlap: none waits for the last to end.
void horror_sfx::alarm(int n) {
  if (n == 0) {
    set_pitch("snd_c3redbg", 0.9, 1.2);
    play_once("snd_c3redbg");
    alarm_[0] = irandom_range(90, 150);
  }
  if (n == 1) {
    set_pitch("snd_c3redswush", 0.9, 1.2);
    play_once("snd_c3redswush");
    alarm_[1] = irandom_range(110, 250);
  }
  // Once this fires in `portroom` or with the sound off, no new wait is set and the whispers are
  // over for this object.
  if (n == 2 && sound_on() && current_room() != Rm::portroom) {
    alarm_[2] = irandom_range(120, 300);
    whisper({"snd_whis1", "snd_whis2", "snd_whis5", "snd_whis6", "snd_c3wisp1", "snd_c3wisp2"});
  }
}

// The background loop would otherwise play on after this object is gone.
void horror_sfx::cleanup() { stop({"snd_c3redbg", "snd_bgredrum1"}); }

// --- obj_ch2twins_sfx ------------------------------------------------------------------

void obj_ch2twins_sfx::create() {
  alarm_[1] = irandom_range(300, 1200);
  alarm_[2] = 2;
}

void obj_ch2twins_sfx::alarm(int n) {
  if (!sound_on()) return;
  if (n == 2) loop_unless_playing("snd_twinwind1");
  if (n == 1) {
    if (!any_playing({"snd_ch2_creak1", "snd_ch2_creak2"})) {
      // Both creaks are tuned before one is drawn; of the six pitches only 1.5 is above normal.
      for (std::string_view c : {"snd_ch2_creak1", "snd_ch2_creak2"})
        audio().set_pitch(snd(c), choose({0.8, 0.85, 0.9, 0.95, 1.0, 1.5}));
      play_once(one_of({"snd_ch2_creak1", "snd_ch2_creak2"}));
    }
    alarm_[1] = irandom_range(300, 1200);
  }
}

// --- cutscenes_music -------------------------------------------------------------------

void cutscenes_music::create() {
  g.musicvol = read_setting("SET", "music_vol", 1);
  music_volume = g.musicvol;
  g.current_song = -1;
  g.song_queue = -1;
  g.fade_music = 1;
  scrMusicQueue();
}

void cutscenes_music::room_end() {
  g.current_song = -1;
  g.song_queue = -1;
  // The stored copies are cleared too, so no queued song is carried over in the settings.
  write_setting("SET", "cursong", -1);
  write_setting("SET", "songline", -1);
}

// --- the music queue -------------------------------------------------------------------

// This chapter's songs are chosen by `music_ch4` and the cut scenes, never queued; values
// left in the queue (a save of another chapter) name no song here, so the queue drops them
// and the gameplay controller stops calling.
void scrMusicQueue() {
  g.current_song = -1;
  g.song_queue = -1;
}

}  // namespace nyla::game
