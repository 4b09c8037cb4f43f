#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nyla {

// A table of localised texts keyed by whole numbers.
//
// File form (UTF-8, one entry a line):
//   # a comment
//   42 The text, kept exactly as it stands after the first blank
//   43
// "43" alone (or "43 ") is an entry holding the empty text. In the text, "\n", "\r",
// "\\" and "\uXXXX" (four hex digits) stand for a line feed, a carriage return, a
// backslash and that code point; nothing else is special.
class TextTable {
 public:
  // nullopt with *error naming the file and line on malformed input.
  static std::optional<TextTable> parse(std::string_view content, std::string_view file_name,
                                        std::string* error);
  static std::optional<TextTable> load(const std::filesystem::path& path, std::string* error);

  // nullptr when id is not a key.
  const std::string* find(long id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= present_.size() || !present_[id]) return nullptr;
    return &texts_[id];
  }
  // The entry, or the empty text for any other number.
  const std::string& get(long id) const {
    const std::string* t = find(id);
    return t ? *t : empty_;
  }
  bool has(long id) const { return find(id) != nullptr; }
  std::vector<int> ids() const;
  std::size_t size() const { return count_; }

 private:
  std::vector<std::string> texts_;
  std::vector<bool> present_;
  std::size_t count_ = 0;
  static inline const std::string empty_{};
};

}  // namespace nyla
