#include "game/core/save.hpp"

#include <fstream>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/world/world.hpp"
#include "game/core/room_codes.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

namespace {

std::filesystem::path g_save_dir;
std::function<int(int)> g_slot_item;

// The logo room runs before the inventory could have loaded its slots.
bool slots_writable() {
  return !has_world() || !world().started() || current_room() != Rm::inloadroom;
}

// A file that could not be read was moved aside by the store; one that could not even be
// moved aside must not be replaced by what little we know.
bool open_for_writing(IniFile& ini) {
  if (ini.open(save_path()) || ini.set_aside()) return true;
  log_error("settings file " + save_path().string() +
            " is unreadable and could not be kept aside; progress is not saved");
  return false;
}

}  // namespace

void set_save_dir(const std::filesystem::path& dir) { g_save_dir = dir; }
std::filesystem::path save_path() { return g_save_dir / kSaveFile; }

void set_inventory_slots(std::function<int(int)> slot_item) { g_slot_item = std::move(slot_item); }

void scrSave() {
  edit_save_file([](IniFile& ini) {
    const bool slots = slots_writable();
    for (const SaveKey& k : save_keys()) {
      if (!k.saved) continue;
      if (k.slot >= 0) {
        if (slots) ini.write_real(k.section, k.key, g_slot_item ? g_slot_item(k.slot) : 0);
      } else if (k.text) {
        ini.write_string(k.section, k.key, g.*k.text);
      } else {
        ini.write_real(k.section, k.key, (g.*k.number).v);
      }
    }
  });
}

void scrLoad() {
  const IniFile ini = open_save_file();
  for (const SaveKey& k : save_keys()) {
    if (!k.loaded) continue;
    if (k.text)
      g.*k.text = ini.read_string(k.section, k.key, k.def_text);
    else
      g.*k.number = ini.read_real(k.section, k.key, k.def);
  }
  g.language = known_language(g.language);
}

IniFile open_save_file() { return IniFile(save_path()); }

void edit_save_file(const std::function<void(IniFile&)>& change) {
  IniFile ini;
  if (!open_for_writing(ini)) return;
  change(ini);
  ini.save();
}

double read_setting(std::string_view section, std::string_view key, double def) {
  return open_save_file().read_real(section, key, def);
}

std::string read_setting_text(std::string_view section, std::string_view key, std::string_view def) {
  return open_save_file().read_string(section, key, def);
}

void write_setting(std::string_view section, std::string_view key, double value) {
  edit_save_file([&](IniFile& ini) { ini.write_real(section, key, value); });
}

void write_setting_text(std::string_view section, std::string_view key, std::string_view value) {
  edit_save_file([&](IniFile& ini) { ini.write_string(section, key, value); });
}

double old_settings_music_vol() {
  // Read without the store's setting aside: this file belongs to the first chapters.
  const std::filesystem::path path = g_save_dir / kOldSettingsFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 1;
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  IniFile ini;
  std::string error;
  if (!ini.parse(content, &error)) {
    log_warning("settings file " + path.string() + " is not an ini file (" + error + "); music volume 1");
    return 1;
  }
  return ini.read_real("SET", "music_vol", 1);
}

std::string known_language(std::string_view code) {
  return std::string(lang_from_code(code) ? code : lang_code(Lang::ENG));
}

}  // namespace nyla::game
