#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/real.hpp"
#include "engine/services/ini_file.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

// The settings and progress file, "savedata4.ini" in the save directory.
inline constexpr std::string_view kSaveFile = "savedata4.ini";
// The first chapters' settings file: only its music volume is ever read.
inline constexpr std::string_view kOldSettingsFile = "savedata1.ini";

void set_save_dir(const std::filesystem::path& dir);
std::filesystem::path save_path();

// The numbers of the file the game can use for a key: the multiples of `step` from lo to hi,
// and of those only the listed ones where there is a list. Any other number reads as the
// key's default. By default a whole number within the range of an int.
struct SaveValues {
  double lo = -kWholeLimit, hi = kWholeLimit;
  double step = 1;
  std::span<const double> only{};
  static constexpr double kWholeLimit = 2147483647;
};
bool usable(double v, const SaveValues& values);

// One key of the file and the global it moves. A slot key takes its value from the
// inventory instead of a global.
struct SaveKey {
  std::string_view section{}, key{};
  Real Globals::*number = nullptr;
  std::string Globals::*text = nullptr;
  int slot = -1;
  double def = 0;
  std::string_view def_text{};
  bool loaded = true;  // by scrLoad
  bool saved = true;   // by scrSave
  SaveValues values{};
};
std::span<const SaveKey> save_keys();
// The row of a key of the file; nullptr for a key the game does not know.
const SaveKey* save_key(std::string_view section, std::string_view key);

// Writes every saved key from its global (slots only outside the logo room), keeping
// whatever else the file holds.
void scrSave();
// Sets every loaded global from its key or its default; lastroom keeps its value.
void scrLoad();

// The inventory's slots as scrSave writes them: item id by slot 0..14, given the file as it
// stands. Until one is registered every slot writes 0.
void set_inventory_slots(std::function<int(int, const IniFile&)> slot_item);

// The file as it stands (a broken file is set aside). Within a frame it is read once: the
// many readers of a room change share that reading, and the frame's saves update it.
std::shared_ptr<const IniFile> save_file();
IniFile open_save_file();
// Changes the file and writes it back. A file that could not be read, a read-only file and
// anything that is not a file are left alone, never overwritten; each such refusal, and the
// folder being used by another running game, is said once per save folder.
void edit_save_file(const std::function<void(IniFile&)>& change);

// A number of the file as the game can use it (the key's SaveValues; a key the game does not
// know takes whole numbers); anything else gives def.
double read_number(const IniFile& ini, std::string_view section, std::string_view key, double def);

double read_setting(std::string_view section, std::string_view key, double def);
void write_setting(std::string_view section, std::string_view key, double value);
void write_setting_text(std::string_view section, std::string_view key, std::string_view value);

// "music_vol" of "SET" in the first chapters' file, 1 when it or the file is missing.
double old_settings_music_vol();

// One of the four language codes; anything else reads as "ENG".
std::string known_language(std::string_view code);
// "language" of "Vey" through that check: every reader of the key takes it from here.
std::string read_language(const IniFile& ini = open_save_file());

}  // namespace nyla::game
