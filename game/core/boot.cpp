/*
 * Turns the stored settings into a running game: the first room's code sets up the window and the
 * pointer and moves on, and the logo object reads the language, mutes the music and picks the next
 * room. Both read the display values and apply them. A start in a later room uses one function
 * that does both reads but sets no pointer and changes no room.
 */
#include "game/core/boot.hpp"

#include <string_view>

#include "engine/world/api.hpp"
#include "game/core/display_mode.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/core/save.hpp"

namespace nyla::game {

namespace {

// Every music track; the objects that play one later set its gain themselves.
constexpr std::string_view kMusicTracks[] = {
    "music_endcredits", "music_mainmenu", "mcut_final", "mcut_dadera",  "m_driving",
    "m_walkabout",      "m_mawuka",       "m_elevator", "m_lemor",      "m_sista",
    "snd_kmenu",        "snd_kbatle",     "m_asylum",   "m_kult",       "m_office",
    "m_tombs",          "m_tense",        "m_lost",     "m_puppetshow", "m_forest",
    "m_bridgehard",     "m_doom",         "m_buildup",  "m_phil",       "mcut_intro",
};

void read_display(const IniFile& ini) {
  g.hdmode = read_number(ini, "Vey", "hdmode", 1);
  g.xres = read_number(ini, "Vey", "xres", 854);
  g.yres = read_number(ini, "Vey", "yres", 480);
}

void read_boot_settings(const IniFile& ini) {
  read_display(ini);
  g.vsync = read_number(ini, "Vey", "vsync", 0);
  apply_display_mode();
  size_window();
  // The display is reset only when vsync is wanted, and only if there is one, since a run may have
  // no display service.
  if (g.vsync != 0)
    if (Display* d = world().services().display) d->reset(true);
}

void read_logo_settings(const IniFile& ini) {
  g.sprauk = read_number(ini, "Vey", "sprauk", 0);
  g.language = read_language(ini);
  // Read but not applied: only the options screen switches full screen.
  g.fullscreen = read_number(ini, "Vey", "Scroin", 1);
  read_display(ini);
  apply_display_mode();
}

}  // namespace

void use_game_cursor() { world().set_cursor(world().sprite("spr_cursor")); }

// Every run gets the game's pointer, not only the first one through the language pick.
void ini_room_creation() {
  read_boot_settings(open_save_file());
  use_game_cursor();
  room_goto(Rm::inloadroom);
}

void prepare_direct_start() {
  const IniFile ini = open_save_file();
  read_boot_settings(ini);
  read_logo_settings(ini);
}

void obj_duskhollow::create() {
  read_logo_settings(open_save_file());
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0;
  for (std::string_view track : kMusicTracks) audio().set_gain(world().sound(track), 0, 0);
  // The window is sized again after 5 steps, well before the room changes at 30.
  alarm_[1] = 5;
  alarm_[0] = 30;
}

void obj_duskhollow::alarm(int n) {
  if (n == 1) size_window();
  // `sprauk` reads as 0 when nothing is stored, so a first run goes to `spraukrum`.
  if (n == 0) room_goto(g.sprauk > 0 ? Rm::mainmenu : Rm::spraukrum);
}

NYLA_DEFINE(obj_duskhollow, .sprite = "spr_duskhollow")

}  // namespace nyla::game
