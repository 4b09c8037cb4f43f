#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nyla {

// Reads fd to its end, one byte past `bound` at most, so that a file that grew past the bound
// after its size was taken still shows it; `size` is that size, what is allocated first.
// False (errno set) when a read fails.
bool read_bounded(int fd, std::size_t size, std::size_t bound, std::string* text);

// The settings and progress store: sections of keys with UTF-8 values.
//
// - A missing file reads as empty (every read gives its default).
// - A line that is neither a section, a key nor a comment is read past and kept where it
//   stood when the file is written again. Only a file that is not text at all (a NUL byte,
//   invalid UTF-8), or one beyond the bounds below, is kept aside under a new name (never
//   overwritten) and reads as empty; one clear message is logged.
// - A file that exists but cannot be opened (no read permission) is left where it is and
//   reads as empty; saving over it is refused, since what it holds was never read.
// - Unknown sections and keys are kept, in their order, when the file is written again.
//   Comment lines (";" or "#" first) are read past and not written back.
// - Section and key names are case-sensitive, as the game's own files spell them exactly;
//   a repeated section continues the first one, a repeated key replaces the earlier value.
// - Values are written in double quotes (key="GER"); read quoted or bare. Only the outer
//   quotes are taken off, so a value may itself hold quotes. A value runs to the end of its
//   line: there are no trailing comments. A value read bare that its quotes would take past the
//   line bound is written bare, so that every line saved reads back.
// - save() is atomic: a temporary file is written and flushed, then renamed over the file,
//   so a crash or a failed write never leaves a half file and loses nothing already saved.
//   A link is written through to the file it names; a read-only file or something that is
//   not a file (a folder, a FIFO) is never replaced.
// - The file is read whole at every open(), but text that is byte for byte the text last read or
//   saved (by any store of this process: the game's saves and their checks share one file) is
//   not parsed again: what it read as is kept. One thread uses the stores.
class IniFile {
 public:
  // What is loaded as settings at most; a larger file or line is set aside unread.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  static constexpr std::size_t kMaxLineBytes = 4096;

  enum class State {
    Read,        // parsed (or nothing opened yet)
    Missing,     // no file there
    SetAside,    // not text, or too large: moved to set_aside()
    Kept,        // would have been set aside, but could not be moved: left in place
    Unreadable,  // an intact file that could not be opened: left in place
    NotAFile,    // a folder, FIFO or device where the file should be
  };

  IniFile() = default;
  explicit IniFile(std::filesystem::path path) { open(std::move(path)); }

  // Reads the file at path. False when something was there that could not be read; what
  // happened to it goes to *message when given, else to the log.
  bool open(std::filesystem::path path, std::string* message = nullptr);
  const std::filesystem::path& path() const { return path_; }
  State state() const { return state_; }
  // Where a broken file was put, when open() set one aside.
  const std::optional<std::filesystem::path>& set_aside() const { return set_aside_; }

  // Parses text into this store, replacing what it held; false (and *error "line N: what")
  // when it is not text or beyond the bounds, and the store is then empty.
  bool parse(std::string_view text, std::string* error);
  std::string serialize() const;

  // A missing key, and for read_real a value that is not a finite number, give def.
  double read_real(std::string_view section, std::string_view key, double def) const;
  std::string read_string(std::string_view section, std::string_view key, std::string_view def) const;
  // False (logged, nothing changed) for what a line cannot hold: an empty name, a line
  // break or other control character, invalid UTF-8, "]" in a section name, "=" in a key or
  // a byte-order mark opening one, a line longer than kMaxLineBytes.
  bool write_real(std::string_view section, std::string_view key, double value);
  bool write_string(std::string_view section, std::string_view key, std::string_view value);
  bool section_exists(std::string_view section) const;
  bool key_exists(std::string_view section, std::string_view key) const;
  void delete_section(std::string_view section);
  void delete_key(std::string_view section, std::string_view key);

  // Writes the file atomically, creating missing parent folders; false when it could not
  // or must not be written, and the file on disk is then as it was. The reason goes to
  // *error when given, else to the log.
  bool save(std::string* error = nullptr) const;
  // Whether a write changed anything since the last open, parse or save.
  bool dirty() const { return dirty_; }

 private:
  // Where each name stands among the entries or sections, found by its hash without an
  // allocation per name, so that a store copies as flat arrays: open addressing over a table
  // of a power of two slots, at most two thirds full.
  class NameIndex {
   public:
    static constexpr std::size_t npos = std::string_view::npos;
    void clear() {
      slots_.clear();
      size_ = 0;
    }
    // name_at(place) gives the name standing at a place.
    template <class NameAt> std::size_t find(std::string_view name, const NameAt& name_at) const;
    // Where name stands, and whether it was added just now at `place`.
    template <class NameAt>
    std::pair<std::size_t, bool> emplace(std::string_view name, std::size_t place, const NameAt& name_at);

   private:
    struct Slot {
      std::uint32_t hash = 0, place = kEmpty;
    };
    static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
    void grow();
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
  };
  // A stray line keeps its text in key and is written back as it stood.
  struct Entry {
    std::string key, value;
    bool stray = false;
    // What the value reads as by read_real, worked out at the first reading: the game reads
    // the same file's numbers at every room.
    enum class Reads : std::uint8_t { Unread, Number, Default };
    mutable Reads reads = Reads::Unread;
    mutable double number = 0;
    void set(std::string_view v) {
      value = v;
      reads = Reads::Unread;
    }
  };
  // The section without a name holds the stray lines before the first section.
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    NameIndex keys;
    void reindex();
    auto key_name() const {
      return [this](std::size_t i) -> std::string_view { return entries[i].key; };
    }
  };
  // The sections and where each stands. Copies of a store, and the text last read or saved,
  // share one until a write changes something: then the writer takes a copy of its own.
  struct Sections {
    std::vector<Section> sections;
    NameIndex index;
  };
  static const std::shared_ptr<Sections>& no_sections();
  const Sections& data() const { return *data_; }
  Sections& own();
  // The text last read or saved and what it read as (see open()).
  struct LastText;
  static LastText& last_text();
  void keep_as_last(std::string text) const;
  auto section_name() const {
    return [this](std::size_t i) -> std::string_view { return data_->sections[i].name; };
  }
  const Section* find_section(std::string_view name) const;
  const Entry* find(std::string_view section, std::string_view key) const;
  Section& section(std::string_view name);
  std::size_t section_index(std::string_view name);
  void put(std::string_view section, std::string_view key, std::string_view value);
  void reindex();
  bool refuse_save(std::string* error) const;

  std::filesystem::path path_;
  State state_ = State::Read;
  std::optional<std::filesystem::path> set_aside_;
  std::shared_ptr<Sections> data_ = no_sections();
  // Where the last lookup ended. Readers and writers mostly take a section's keys in the order
  // the file holds them, so the entry after the last one found is tried before any hashing.
  mutable std::size_t last_section_ = 0, next_entry_ = 0;
  mutable bool dirty_ = false;
};

// How numbers are written: whole numbers as whole numbers ("8", "-10"), others with up to
// six decimals and no trailing zeros ("0.75"). NaN and infinities are written as "0" (logged);
// magnitudes from 1e15 up in the shortest form that reads back as the same number.
std::string format_real(double value);

// Held by the one game that writes a save folder: a second game on the same folder does
// not get it while the first runs. Released when destroyed or when the process ends.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { release(); }
  // False only while another process holds it. True once held, and true without holding
  // where the folder cannot be locked at all (it cannot be opened, the file system has no
  // locks), so that such a folder still saves.
  bool acquire(const std::filesystem::path& folder);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace nyla
