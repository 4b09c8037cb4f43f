#include "game/core/save.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "engine/core/log.hpp"
#include "engine/world/world.hpp"
#include "game/core/room_codes.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

namespace {

std::filesystem::path g_save_dir;
std::function<int(int, const IniFile&)> g_slot_item;

// What was said about this save folder, so that a fault that every save meets is said once.
struct FolderState {
  std::set<std::string> said;
  FolderLock lock;
  // The file as this frame read or wrote it.
  std::shared_ptr<const IniFile> file;
  const World* world = nullptr;
  std::uint64_t frame = 0;
};
std::unique_ptr<FolderState> g_folder = std::make_unique<FolderState>();

void say_once(const std::string& message, LogLevel level = LogLevel::Error) {
  if (!message.empty() && g_folder->said.insert(message).second) log(level, message);
}

// A second game on the same folder would write over the first one's progress, save by save.
bool folder_is_ours() {
  if (g_folder->lock.acquire(g_save_dir)) return true;
  say_once("another game is running with the save folder " + g_save_dir.string() +
           "; this one does not save its progress until that one is closed");
  return false;
}

// The logo room runs before the inventory could have loaded its slots.
bool slots_writable() { return !has_world() || !world().started() || current_room() != Rm::inloadroom; }

}  // namespace

void set_save_dir(const std::filesystem::path& dir) {
  g_save_dir = dir;
  g_folder = std::make_unique<FolderState>();
}
std::filesystem::path save_path() { return g_save_dir / kSaveFile; }

void set_inventory_slots(std::function<int(int, const IniFile&)> slot_item) {
  g_slot_item = std::move(slot_item);
}

bool usable(double v, const SaveValues& values) {
  if (!std::isfinite(v) || v < values.lo - Real::epsilon || v > values.hi + Real::epsilon) return false;
  const double steps = v / values.step;
  if (!real_eq(steps, std::round(steps))) return false;
  return values.only.empty() || std::ranges::any_of(values.only, [v](double o) { return real_eq(v, o); });
}

const SaveKey* save_key(std::string_view section, std::string_view key) {
  for (const SaveKey& k : save_keys())
    if (k.section == section && k.key == key) return &k;
  return nullptr;
}

namespace {

double read_value(const IniFile& ini, const SaveKey& k) {
  const double v = ini.read_real(k.section, k.key, k.def);
  return usable(v, k.values) ? v : k.def;
}

}  // namespace

double read_number(const IniFile& ini, std::string_view section, std::string_view key, double def) {
  const double v = ini.read_real(section, key, def);
  const SaveKey* k = save_key(section, key);
  return usable(v, k ? k->values : SaveValues{}) ? v : def;
}

void scrSave() {
  edit_save_file([](IniFile& ini) {
    const bool slots = slots_writable();
    for (const SaveKey& k : save_keys()) {
      if (!k.saved) continue;
      if (k.slot >= 0) {
        if (slots) ini.write_real(k.section, k.key, g_slot_item ? g_slot_item(k.slot, ini) : 0);
      } else if (k.text) {
        ini.write_string(k.section, k.key, g.*k.text);
      } else {
        ini.write_real(k.section, k.key, (g.*k.number).v);
      }
    }
  });
}

void scrLoad() {
  const auto file = save_file();
  const IniFile& ini = *file;
  for (const SaveKey& k : save_keys()) {
    if (!k.loaded) continue;
    if (k.text)
      g.*k.text = ini.read_string(k.section, k.key, k.def_text);
    else
      g.*k.number = read_value(ini, k);
  }
  g.language = known_language(g.language);
}

// Between frames anything may have changed the file (a test, a script's "ini" line).
bool this_frame() {
  return has_world() && world().in_frame() && g_folder->world == &world() &&
         g_folder->frame == world().frame_count();
}

void remember(std::shared_ptr<const IniFile> file) {
  if (!has_world() || !world().in_frame()) return;
  g_folder->file = std::move(file);
  g_folder->world = &world();
  g_folder->frame = world().frame_count();
}

std::shared_ptr<const IniFile> save_file() {
  if (this_frame() && g_folder->file) return g_folder->file;
  auto ini = std::make_shared<IniFile>();
  std::string message;
  ini->open(save_path(), &message);
  // A file set aside is news each time; one that stays unreadable is said once.
  say_once(message, ini->state() == IniFile::State::SetAside ? LogLevel::Warning : LogLevel::Error);
  remember(ini);
  return ini;
}

IniFile open_save_file() { return *save_file(); }

void edit_save_file(const std::function<void(IniFile&)>& change) {
  auto ini = std::make_shared<IniFile>(*save_file());
  change(*ini);
  // Nothing changed and nothing to create: the file on disk already says it.
  if (!ini->dirty() && ini->state() == IniFile::State::Read) return;
  if (!folder_is_ours()) return;
  std::string error;
  if (!ini->save(&error)) {
    say_once(error);
    return;
  }
  // What the file now holds, read back the way a fresh reading would find it.
  if (ini->state() != IniFile::State::Read) ini->open(save_path());
  remember(ini);
}

double read_setting(std::string_view section, std::string_view key, double def) {
  return read_number(*save_file(), section, key, def);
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
  return read_number(ini, "SET", "music_vol", 1);
}

std::string known_language(std::string_view code) {
  return std::string(lang_from_code(code) ? code : lang_code(Lang::ENG));
}

std::string read_language(const IniFile& ini) {
  return known_language(ini.read_string("Vey", "language", "ENG"));
}

}  // namespace nyla::game
