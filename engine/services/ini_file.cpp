#include "engine/services/ini_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"

namespace nyla {

namespace fs = std::filesystem;

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7F;
}

// What one line can hold: UTF-8 without line breaks or other control characters (tabs pass).
bool line_text(std::string_view s) {
  return std::none_of(s.begin(), s.end(), is_control) && utf8::valid(s);
}

// A name must read back as itself, so it may not start or end with blanks that trimming drops.
bool name_text(std::string_view s) { return !s.empty() && trim(s) == s && line_text(s); }

bool valid_section(std::string_view s) { return name_text(s) && s.find(']') == s.npos; }

// A key may not look like a section header or a comment when it starts a line.
bool valid_key(std::string_view s) {
  return name_text(s) && s.find('=') == s.npos && s.front() != '[' && s.front() != ';' &&
         s.front() != '#';
}

std::string errno_text(int e) { return std::error_code(e, std::generic_category()).message(); }

// The first name of the form "<file>.broken-N" that nothing uses yet.
std::optional<fs::path> unused_aside_name(const fs::path& file) {
  for (int n = 1; n <= 9999; ++n) {
    fs::path candidate = file;
    candidate += ".broken-" + std::to_string(n);
    std::error_code ec;
    if (fs::symlink_status(candidate, ec).type() == fs::file_type::not_found) return candidate;
  }
  return std::nullopt;
}

// Linear search: a section holds a few hundred keys at most and order must be kept.
template <class List, class Member>
auto find_named(List& list, Member name, std::string_view wanted) {
  const auto it = std::find_if(list.begin(), list.end(), [&](auto& x) { return x.*name == wanted; });
  return it == list.end() ? nullptr : &*it;
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool IniFile::open(fs::path path) {
  path_ = std::move(path);
  sections_.clear();
  set_aside_.reset();
  dirty_ = false;

  std::error_code ec;
  const fs::file_status st = fs::status(path_, ec);
  if (st.type() == fs::file_type::not_found) return true;
  if (st.type() != fs::file_type::regular) {
    log_error("settings file " + path_.string() + " is not a readable file; starting from defaults");
    return false;
  }

  std::string reason;
  std::ifstream in(path_, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in || in.bad()) {
    reason = "could not be read";
  } else {
    std::string error;
    if (parse(text, &error)) return true;
    reason = "is not an ini file (" + error + ")";
  }
  in.close();

  // Set aside, never overwritten, so whatever it held can still be looked at.
  std::string where;
  if (auto aside = unused_aside_name(path_)) {
    fs::rename(path_, *aside, ec);
    if (!ec) {
      set_aside_ = *aside;
      where = "kept as " + aside->string();
    } else {
      where = "could not be moved aside: " + ec.message();
    }
  } else {
    where = "could not be moved aside: no free name";
  }
  log_warning("settings file " + path_.string() + " " + reason + "; " + where +
              "; starting from defaults");
  return false;
}

bool IniFile::parse(std::string_view text, std::string* error) {
  sections_.clear();
  dirty_ = false;
  auto fail = [&](std::size_t line, std::string_view what) {
    sections_.clear();
    if (error) *error = "line " + std::to_string(line) + ": " + std::string(what);
    return false;
  };

  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors' byte-order mark
  std::string current;
  bool in_section = false;
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (line.find('\0') != line.npos) return fail(number, "NUL byte");
    if (std::any_of(line.begin(), line.end(), is_control)) return fail(number, "control character");
    if (!utf8::valid(line)) return fail(number, "invalid UTF-8");

    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 2) return fail(number, "section header without ']'");
      const std::string_view name = trim(line.substr(1, line.size() - 2));
      if (name.empty()) return fail(number, "section without a name");
      if (!valid_section(name)) return fail(number, "']' inside a section name");
      current = name;
      in_section = true;
      section(current);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == line.npos) return fail(number, "neither a section, a key nor a comment");
    const std::string_view key = trim(line.substr(0, eq));
    if (!valid_key(key)) return fail(number, "key without a name");
    if (!in_section) return fail(number, "key before any section");
    std::string_view value = trim(line.substr(eq + 1));
    if (value.starts_with('"')) {
      if (value.size() < 2 || !value.ends_with('"')) return fail(number, "value without its closing quote");
      value = value.substr(1, value.size() - 2);
    }
    put(current, key, value);
  }
  return true;
}

std::string IniFile::serialize() const {
  std::string out;
  for (const Section& s : sections_) {
    if (!out.empty()) out += '\n';
    out += '[' + s.name + "]\n";
    for (const Entry& e : s.entries) out += e.key + "=\"" + e.value + "\"\n";
  }
  return out;
}

const IniFile::Section* IniFile::find_section(std::string_view name) const {
  return find_named(sections_, &Section::name, name);
}

const IniFile::Entry* IniFile::find(std::string_view section, std::string_view key) const {
  const Section* s = find_section(section);
  return s ? find_named(s->entries, &Entry::key, key) : nullptr;
}

IniFile::Section& IniFile::section(std::string_view name) {
  if (Section* s = find_named(sections_, &Section::name, name)) return *s;
  return sections_.emplace_back(Section{std::string(name), {}});
}

void IniFile::put(std::string_view section_name, std::string_view key, std::string_view value) {
  Section& s = section(section_name);
  if (Entry* e = find_named(s.entries, &Entry::key, key))
    e->value = value;
  else
    s.entries.push_back(Entry{std::string(key), std::string(value)});
}

double IniFile::read_real(std::string_view section, std::string_view key, double def) const {
  const Entry* e = find(section, key);
  if (!e) return def;
  const std::string_view text = trim(e->value);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
    return def;
  return value;
}

std::string IniFile::read_string(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  const Entry* e = find(section, key);
  return std::string(e ? std::string_view(e->value) : def);
}

bool IniFile::write_real(std::string_view section, std::string_view key, double value) {
  return write_string(section, key, format_real(value));
}

bool IniFile::write_string(std::string_view section, std::string_view key, std::string_view value) {
  // Refused rather than written, since the file would no longer read back.
  if (!valid_section(section) || !valid_key(key) || !line_text(value)) {
    log_error("settings: cannot store [" + std::string(section) + "] " + std::string(key) +
              " (a name or the value does not fit on one ini line)");
    return false;
  }
  put(section, key, value);
  dirty_ = true;
  return true;
}

bool IniFile::section_exists(std::string_view section) const { return find_section(section) != nullptr; }

bool IniFile::key_exists(std::string_view section, std::string_view key) const {
  return find(section, key) != nullptr;
}

void IniFile::delete_section(std::string_view section) {
  const auto n = std::erase_if(sections_, [&](const Section& s) { return s.name == section; });
  if (n) dirty_ = true;
}

void IniFile::delete_key(std::string_view section, std::string_view key) {
  if (Section* s = find_named(sections_, &Section::name, section))
    if (std::erase_if(s->entries, [&](const Entry& e) { return e.key == key; })) dirty_ = true;
}

bool IniFile::save() const {
  auto failed = [&](std::string_view step, int e) {
    log_error("settings file " + path_.string() + " not saved: " + std::string(step) + ": " +
              errno_text(e) + "; the file on disk is unchanged");
    return false;
  };
  if (path_.empty()) return failed("no file name", EINVAL);

  const fs::path dir = path_.parent_path();
  std::error_code ec;
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) return failed("creating " + dir.string(), ec.value());

  fs::path tmp = path_;
  tmp += ".tmp";
  // A leftover of an interrupted save (or a link there) goes; O_EXCL then makes sure the
  // file written is ours alone, so a failure removes only what this call made.
  ::unlink(tmp.c_str());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return failed("creating " + tmp.string(), errno);

  auto undo = [&](std::string_view step, int e, bool still_open) {
    if (still_open) ::close(fd);
    ::unlink(tmp.c_str());
    return failed(step, e);
  };
  if (!write_all(fd, serialize())) return undo("writing " + tmp.string(), errno, true);
  if (::fsync(fd) != 0) return undo("flushing " + tmp.string(), errno, true);
  if (::close(fd) != 0) return undo("closing " + tmp.string(), errno, false);
  if (::rename(tmp.c_str(), path_.c_str()) != 0) return undo("replacing the file", errno, false);

  // The rename itself reaches the disk with the folder; not every system lets a folder sync.
  const fs::path folder = dir.empty() ? fs::path(".") : dir;
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  dirty_ = false;
  return true;
}

std::string format_real(double value) {
  if (!std::isfinite(value)) {
    log_warning("settings: a value that is not a finite number is written as 0");
    return "0";
  }
  char buf[64];
  std::to_chars_result r;
  if (std::fabs(value) >= 1e15)  // past exact whole-number digits: shortest exact form
    r = std::to_chars(buf, buf + sizeof buf, value);
  else if (value == std::trunc(value))
    r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
  else
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
  std::string out(buf, r.ptr);
  if (out.find('.') != out.npos && out.find('e') == out.npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  if (out == "-0") out = "0";
  return out;
}

}  // namespace nyla
