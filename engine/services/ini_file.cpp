#include "engine/services/ini_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/file_replace.hpp"
#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"

namespace nyla {

namespace fs = std::filesystem;

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_edge(char c) { return is_blank(c) || c == '\r'; }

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
bool line_text(std::string_view s) { return std::none_of(s.begin(), s.end(), is_control) && utf8::valid(s); }

// A name must read back as itself, so it may not start or end with blanks that trimming drops.
bool name_text(std::string_view s) { return !s.empty() && trim(s) == s && line_text(s); }

// Its header line, "[" name "]", has to fit the line bound as well.
bool valid_section(std::string_view s) {
  return s.size() + 2 <= IniFile::kMaxLineBytes && name_text(s) && s.find(']') == s.npos;
}

// key="value" on one line within the bound.
bool fits_quoted(std::string_view key, std::string_view value) {
  return key.size() + value.size() + 3 <= IniFile::kMaxLineBytes;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A key may not look like a section header or a comment when it starts a line, nor open with a
// byte-order mark, which reading drops there.
bool valid_key(std::string_view s) {
  return name_text(s) && s.find('=') == s.npos && s.front() != '[' && s.front() != ';' && s.front() != '#' &&
         !s.starts_with(kBom);
}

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

// A line as it is classified and kept: without blanks or carriage returns at either end.
// A byte-order mark opening a line (an editor's, or files pasted together) goes too, so that
// a line kept as it stood reads back the same wherever it lands.
std::string_view line_core(std::string_view s) {
  for (bool more = true; more;) {
    const std::size_t before = s.size();
    while (!s.empty() && is_edge(s.front())) s.remove_prefix(1);
    while (s.starts_with(kBom)) s.remove_prefix(kBom.size());
    more = s.size() != before;
  }
  while (!s.empty() && is_edge(s.back())) s.remove_suffix(1);
  return s;
}

// format_real's text, in buf.
constexpr std::size_t kRealChars = 64;
std::string_view format_real(double value, char (&buf)[kRealChars]) {
  if (!std::isfinite(value)) {
    log_warning("settings: a value that is not a finite number is written as 0");
    return "0";
  }
  const bool huge = std::fabs(value) >= 1e15;
  auto text = [&](std::to_chars_result r) {
    return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
  };
  // Most values are whole: they need nothing trimmed.
  if (!huge && value == std::trunc(value))
    return text(std::to_chars(buf, buf + kRealChars, static_cast<long long>(value)));
  // Past exact whole-number digits: the shortest exact form.
  std::string_view out =
      text(huge ? std::to_chars(buf, buf + kRealChars, value)
                : std::to_chars(buf, buf + kRealChars, value, std::chars_format::fixed, 6));
  if (out.find('.') != out.npos && out.find('e') == out.npos) {
    while (out.back() == '0') out.remove_suffix(1);
    if (out.back() == '.') out.remove_suffix(1);
  }
  return out == "-0" ? "0" : out;
}

// Follows links to the file they name, so that a save reaches it; a loop gives a link.
fs::path through_links(fs::path p) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

}  // namespace

bool read_bounded(int fd, std::size_t size, std::size_t bound, std::string* text) {
  text->resize(std::min(size, bound) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == text->size()) {
      if (got > bound) break;
      text->resize(std::min(2 * got, bound + 1));  // it grew since its size was read
    }
    const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text->resize(got);
  return true;
}

// Kept out of line: the lookups that call it try the place they found last first, and mostly
// find the name there.
template <class NameAt>
[[gnu::noinline]] std::size_t IniFile::NameIndex::find(std::string_view name, const NameAt& name_at) const {
  if (slots_.empty()) return npos;
  const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.place == kEmpty) return npos;
    if (s.hash == hash && name_at(s.place) == name) return s.place;
  }
}

template <class NameAt> std::pair<std::size_t, bool> IniFile::NameIndex::emplace(std::string_view name,
                                                                                 std::size_t place,
                                                                                 const NameAt& name_at) {
  if (3 * (size_ + 1) > 2 * slots_.size()) grow();
  const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (s.place == kEmpty) {
      s = Slot{.hash = hash, .place = static_cast<std::uint32_t>(place)};
      ++size_;
      return {place, true};
    }
    if (s.hash == hash && name_at(s.place) == name) return {s.place, false};
  }
}

void IniFile::NameIndex::grow() {
  std::vector<Slot> old =
      std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(8, 2 * slots_.size())));
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.place == kEmpty) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].place != kEmpty) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void IniFile::Section::reindex() {
  keys.clear();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!entries[i].stray) keys.emplace(entries[i].key, i, key_name());
}

void IniFile::reindex() {
  Sections& d = own();
  d.index.clear();
  for (std::size_t i = 0; i < d.sections.size(); ++i) d.index.emplace(d.sections[i].name, i, section_name());
}

const std::shared_ptr<IniFile::Sections>& IniFile::no_sections() {
  static const auto* const none =
      new std::shared_ptr<Sections>(std::make_shared<Sections>());  // never destroyed
  return *none;
}

IniFile::Sections& IniFile::own() {
  if (data_.use_count() != 1) data_ = std::make_shared<Sections>(*data_);
  return *data_;
}

// At first the empty text, which reads as nothing.
struct IniFile::LastText {
  std::string text;
  std::shared_ptr<Sections> sections = no_sections();
};

IniFile::LastText& IniFile::last_text() {
  static LastText* const last = new LastText;  // never destroyed: a store may still be read at exit
  return *last;
}

void IniFile::keep_as_last(std::string text) const {
  LastText& last = last_text();
  last.text = std::move(text);
  last.sections = data_;
}

bool IniFile::open(fs::path path, std::string* message) {
  auto tell = [&](LogLevel level, const std::string& m) {
    if (message)
      *message = m;
    else
      log(level, m);
  };
  path_ = std::move(path);
  data_ = no_sections();
  set_aside_.reset();
  dirty_ = false;
  state_ = State::Read;

  std::error_code ec;
  const fs::file_status st = fs::status(path_, ec);
  if (st.type() == fs::file_type::not_found) {
    state_ = State::Missing;
    return true;
  }
  // Never opened: a FIFO would block and a device may never end.
  if (st.type() != fs::file_type::regular) {
    state_ = State::NotAFile;
    tell(LogLevel::Error, "settings file " + path_.string() + " is not a file; starting from defaults");
    return false;
  }

  std::string reason;
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Intact as far as anyone knows: left where it is, and not written over.
    state_ = State::Unreadable;
    tell(LogLevel::Error, "settings file " + path_.string() + " could not be opened (" + errno_text(errno) +
                              "); starting from defaults, and progress is not saved until it can be read");
    return false;
  }
  struct stat info {};
  std::string text;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "is not a file";
  } else if (static_cast<std::size_t>(info.st_size) > kMaxFileBytes) {
    reason = "is larger than " + std::to_string(kMaxFileBytes / (1u << 20)) + " MB";
  } else if (!read_bounded(fd, static_cast<std::size_t>(info.st_size), kMaxFileBytes, &text)) {
    reason = "could not be read (" + errno_text(errno) + ")";
  }
  ::close(fd);
  if (reason.empty()) {
    if (const LastText& last = last_text(); last.text == text) {
      data_ = last.sections;
      return true;
    }
    std::string error;
    if (parse(text, &error)) {
      keep_as_last(std::move(text));
      return true;
    }
    reason = "is not a settings file (" + error + ")";
  }

  // Set aside, never overwritten, so whatever it held can still be looked at.
  std::string where;
  state_ = State::Kept;
  if (auto aside = unused_aside_name(path_)) {
    fs::rename(path_, *aside, ec);
    if (!ec) {
      set_aside_ = *aside;
      state_ = State::SetAside;
      where = "kept as " + aside->string();
    } else {
      where = "could not be moved aside: " + ec.message();
    }
  } else {
    where = "could not be moved aside: no free name";
  }
  tell(LogLevel::Warning,
       "settings file " + path_.string() + " " + reason + "; " + where + "; starting from defaults");
  return false;
}

bool IniFile::parse(std::string_view text, std::string* error) {
  data_ = std::make_shared<Sections>();
  std::vector<Section>& sections = data_->sections;  // this store's alone while it is read
  dirty_ = false;
  auto fail = [&](std::size_t line, std::string_view what) {
    data_ = no_sections();
    if (error) *error = "line " + std::to_string(line) + ": " + std::string(what);
    return false;
  };
  if (text.size() > kMaxFileBytes) return fail(1, "larger than " + std::to_string(kMaxFileBytes) + " bytes");

  std::string current;                 // "" until the first section: stray lines there stay first
  std::size_t at = std::string::npos;  // the current section's place; made at its first line
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == text.npos ? text.size() : end + 1);

    // Not text at all: the whole file is refused.
    if (line.find('\0') != line.npos) return fail(number, "NUL byte");
    if (!utf8::valid(line)) return fail(number, "invalid UTF-8");
    line = line_core(line);
    if (line.size() > kMaxLineBytes)
      return fail(number, "a line longer than " + std::to_string(kMaxLineBytes) + " bytes");

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    auto stray = [&] {
      if (at == std::string::npos) at = section_index(current);
      sections[at].entries.push_back(Entry{.key = std::string(line), .value = {}, .stray = true});
    };
    if (std::any_of(line.begin(), line.end(), is_control)) {
      stray();
      continue;
    }
    if (line.front() == '[') {
      const std::string_view name = trim(line.substr(1, line.size() - 1 - line.ends_with(']')));
      if (line.size() < 2 || !line.ends_with(']') || !valid_section(name)) {
        stray();
        continue;
      }
      current = name;
      at = section_index(current);
      // Most of a file is one section's keys: room for all the lines left spares the growing.
      if (sections[at].entries.empty()) {
        const auto left = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        sections[at].entries.reserve(left);
      }
      continue;
    }
    const std::size_t eq = line.find('=');
    const std::string_view key = trim(line.substr(0, eq == line.npos ? 0 : eq));
    std::string_view value = eq == line.npos ? std::string_view() : trim(line.substr(eq + 1));
    const bool quoted = value.starts_with('"');
    // The line is text without controls, and it starts neither a section nor a comment: a key
    // cut from it before its first '=' and trimmed is valid once it is not empty.
    if (eq == line.npos || key.empty() || current.empty() ||
        (quoted && (value.size() < 2 || !value.ends_with('"')))) {
      stray();
      continue;
    }
    if (quoted) value = value.substr(1, value.size() - 2);
    Section& s = sections[at];
    if (const auto [place, fresh] = s.keys.emplace(key, s.entries.size(), s.key_name()); fresh)
      s.entries.push_back(Entry{std::string(key), std::string(value)});
    else
      s.entries[place].set(value);  // a repeated key replaces the earlier value
  }
  dirty_ = false;
  return true;
}

std::string IniFile::serialize() const {
  std::size_t size = 0;
  for (const Section& s : data().sections) {
    size += s.name.size() + 4;
    for (const Entry& e : s.entries) size += e.key.size() + e.value.size() + 4;
  }
  // Written in place into room for the most it can take: a save writes every key each time.
  std::string out(size, '\0');
  char* const start = out.data();
  char* at = start;
  auto put = [&at](std::string_view piece) { at = std::copy(piece.begin(), piece.end(), at); };
  for (const Section& s : data().sections) {
    if (at != start) put("\n");
    if (!s.name.empty()) put("["), put(s.name), put("]\n");
    for (const Entry& e : s.entries) {
      if (e.stray)
        put(e.key), put("\n");
      else if (fits_quoted(e.key, e.value))
        put(e.key), put("=\""), put(e.value), put("\"\n");
      else  // read bare, and only bare does it fit: it reads back the same
        put(e.key), put("="), put(e.value), put("\n");
    }
  }
  out.resize(static_cast<std::size_t>(at - start));
  return out;
}

const IniFile::Section* IniFile::find_section(std::string_view name) const {
  const std::vector<Section>& sections = data().sections;
  if (last_section_ < sections.size() && sections[last_section_].name == name)
    return &sections[last_section_];
  const std::size_t at = data().index.find(name, section_name());
  if (at == NameIndex::npos) return nullptr;
  last_section_ = at;
  return &sections[at];
}

const IniFile::Entry* IniFile::find(std::string_view section, std::string_view key) const {
  const Section* s = find_section(section);
  if (!s) return nullptr;
  // Keys are unique among a section's entries that are not stray lines.
  std::size_t at = next_entry_;
  if (at >= s->entries.size() || s->entries[at].stray || s->entries[at].key != key)
    at = s->keys.find(key, s->key_name());
  if (at == NameIndex::npos) return nullptr;
  next_entry_ = at + 1;
  return &s->entries[at];
}

IniFile::Section& IniFile::section(std::string_view name) {
  const std::size_t at = section_index(name);
  return data_->sections[at];
}

std::size_t IniFile::section_index(std::string_view name) {
  Sections& d = own();
  const auto [at, fresh] = d.index.emplace(name, d.sections.size(), section_name());
  if (fresh) d.sections.push_back(Section{.name = std::string(name), .entries = {}, .keys = {}});
  return at;
}

void IniFile::put(std::string_view section_name, std::string_view key, std::string_view value) {
  Section& s = section(section_name);
  if (const auto [at, fresh] = s.keys.emplace(key, s.entries.size(), s.key_name()); !fresh) {
    Entry& e = s.entries[at];
    if (e.value == value) return;
    e.set(value);
  } else {
    s.entries.push_back(Entry{std::string(key), std::string(value)});
  }
  dirty_ = true;
}

double IniFile::read_real(std::string_view section, std::string_view key, double def) const {
  const Entry* e = find(section, key);
  if (!e) return def;
  if (e->reads == Entry::Reads::Unread) {
    const std::string_view text = trim(e->value);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool number =
        !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(value);
    e->reads = number ? Entry::Reads::Number : Entry::Reads::Default;
    e->number = value;
  }
  return e->reads == Entry::Reads::Number ? e->number : def;
}

std::string IniFile::read_string(std::string_view section, std::string_view key, std::string_view def) const {
  const Entry* e = find(section, key);
  return std::string(e ? std::string_view(e->value) : def);
}

bool IniFile::write_real(std::string_view section, std::string_view key, double value) {
  char buf[kRealChars];
  return write_string(section, key, format_real(value, buf));
}

bool IniFile::write_string(std::string_view section, std::string_view key, std::string_view value) {
  // A key the store holds already had its names checked, when it was read or first written.
  const Entry* e = find(section, key);
  const bool fits = fits_quoted(key, value);
  // What a key holds already was line text when it was read or written: a save writing most
  // keys as they stand checks nothing again.
  if (e && fits && e->value == value) return true;
  // Refused rather than written, since the file would no longer read back.
  if ((!e && (!valid_section(section) || !valid_key(key))) || !line_text(value) || !fits) {
    log_error("settings: cannot store [" + std::string(section) + "] " + std::string(key) +
              " (a name or the value does not fit on one ini line)");
    return false;
  }
  if (!e) {
    put(section, key, value);
  } else {
    const std::size_t at = static_cast<std::size_t>(e - find_section(section)->entries.data());
    this->section(section).entries[at].set(value);  // the same place in this store's own copy
    dirty_ = true;
  }
  return true;
}

bool IniFile::section_exists(std::string_view section) const {
  return !section.empty() && find_section(section) != nullptr;
}

bool IniFile::key_exists(std::string_view section, std::string_view key) const {
  return find(section, key) != nullptr;
}

void IniFile::delete_section(std::string_view section) {
  if (!section_exists(section)) return;
  std::erase_if(own().sections, [&](const Section& s) { return s.name == section; });
  reindex();
  dirty_ = true;
}

void IniFile::delete_key(std::string_view section, std::string_view key) {
  if (!find(section, key)) return;
  Section& s = this->section(section);
  std::erase_if(s.entries, [&](const Entry& e) { return !e.stray && e.key == key; });
  s.reindex();
  dirty_ = true;
}

// What was there and never read is not replaced by what little we know.
bool IniFile::refuse_save(std::string* error) const {
  std::string why;
  if (state_ == State::Unreadable) why = "it could not be read, so it is not written over";
  if (state_ == State::Kept) why = "it could not be read and could not be kept aside";
  if (why.empty()) return false;
  const std::string m = "settings file " + path_.string() + " not saved: " + why;
  if (error)
    *error = m;
  else
    log_error(m);
  return true;
}

bool IniFile::save(std::string* error) const {
  auto failed = [&](std::string_view step, std::string_view what) {
    const std::string m = "settings file " + path_.string() + " not saved: " + std::string(step) + ": " +
                          std::string(what) + "; the file on disk is unchanged";
    if (error)
      *error = m;
    else
      log_error(m);
    return false;
  };
  if (path_.empty()) return failed("no file name", errno_text(EINVAL));
  if (refuse_save(error)) return false;

  const fs::path target = through_links(path_);
  struct stat info {};
  const bool exists = ::lstat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return failed(target.string(), "not a file");
  if (exists && (!(info.st_mode & S_IWUSR) || ::access(target.c_str(), W_OK) != 0))
    return failed(target.string(), "the file is read-only");

  std::string text = serialize();
  // A file read within the bound can pass it once its bare values are quoted, or grow past it by
  // writes: it would be set aside at the next reading.
  if (text.size() > kMaxFileBytes)
    return failed(target.string(),
                  "larger than " + std::to_string(kMaxFileBytes) + " bytes, which would not read back");
  if (auto f = replace_file(target, text, exists ? std::optional<unsigned>(info.st_mode) : std::nullopt))
    return failed(f->step, f->what);
  dirty_ = false;
  keep_as_last(std::move(text));  // every line of it reads back as it stands
  return true;
}

bool FolderLock::acquire(const fs::path& folder) {
  if (fd_ >= 0) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // nothing to share: the save itself says what is wrong
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken;  // a file system without locks cannot tell: saving goes on
  }
  fd_ = fd;
  return true;
}

void FolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

std::string format_real(double value) {
  char buf[kRealChars];
  return std::string(format_real(value, buf));
}

}  // namespace nyla
