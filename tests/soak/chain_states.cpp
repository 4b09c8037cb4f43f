/*
 * Turns the chain's list into save states, all in the form of `ini` lines. Starting states are
 * copied from the script text without playing anything; only the last stretch is run, in a
 * temporary save folder, and its save file is written back as the same kind of lines. The first
 * failure drops the states gathered so far.
 */
#include "tests/soak/chain_states.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "engine/services/ini_file.hpp"
#include "game/core/save.hpp"
#include "harness/script_runner.hpp"

namespace nyla {

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(NYLA_SOURCE_DIR) / "tests/scripts";

// A file that cannot be opened gives an empty string and no error, so callers have to notice that
// themselves.
std::string read_text(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Only lines with `ini ` at the very start count; an indented one is passed over.
std::vector<std::string> ini_lines(const std::string& script) {
  std::vector<std::string> lines;
  std::istringstream in(script);
  for (std::string l; std::getline(in, l);)
    if (l.starts_with("ini ")) lines.push_back(l);
  return lines;
}

// Sections "save" and "dat" of a save file, every key the game knows, as ini lines.
std::optional<SaveState> end_state(const std::string& stretch, std::string* error) {
  const fs::path dir = fs::temp_directory_path() / ("nyla-chain-" + std::to_string(std::random_device{}()));
  ScriptOptions o;
  o.save_dir = dir;
  std::ostringstream out, err;
  const int code = run_script(kScripts / (stretch + ".nyla"), o, out, err);
  SaveState s{stretch + " end", {}};
  // Absent keys are left out, not written with an empty value. The block also ends the IniFile's
  // life before its folder is removed.
  if (code == 0) {
    const IniFile f(dir / game::kSaveFile);
    for (const game::SaveKey& k : game::save_keys())
      if ((k.section == "save" || k.section == "dat") && f.key_exists(k.section, k.key))
        s.lines.push_back("ini " + std::string(k.section) + " " + std::string(k.key) + " " +
                          f.read_string(k.section, k.key, ""));
  }
  // Removed before the result is checked, so a failed run leaves no folder either; with the error
  // code, a failed removal does not throw.
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (code != 0) {
    *error = stretch + " does not play through: " + err.str();
    return std::nullopt;
  }
  return s;
}

}  // namespace

// One stretch a line, `#` comments, as the chain script reads its list; a `...` line (the
// stretches still to be written) names none.
std::vector<std::string> chain_stretches() {
  std::istringstream in(read_text(kScripts / "chapter_chain.list"));
  std::vector<std::string> names;
  for (std::string l; std::getline(in, l);) {
    // Without a `#`, find gives npos and substr keeps the whole line. Only the first word is
    // taken.
    std::istringstream words(l.substr(0, l.find('#')));
    if (std::string name; words >> name && name != "...") names.push_back(name);
  }
  return names;
}

std::vector<SaveState> chain_states(std::string* error) {
  const std::vector<std::string> stretches = chain_stretches();
  if (stretches.empty()) {
    *error = "tests/scripts/chapter_chain.list names no stretch";
    return {};
  }
  std::vector<SaveState> states;
  for (const std::string& s : stretches) {
    const fs::path file = kScripts / (s + ".nyla");
    // Checked here because read_text would turn a missing script into a state without lines.
    if (!fs::exists(file)) {
      *error = "no stretch " + file.string();
      return {};
    }
    states.push_back({s + " start", ini_lines(read_text(file))});
  }
  // Three stretches thus give four states.
  std::optional<SaveState> last = end_state(stretches.back(), error);
  if (!last) return {};
  states.push_back(*last);
  return states;
}

}  // namespace nyla
