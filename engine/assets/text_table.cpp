/*
 * Turns the text of a table into strings indexed directly by id. TextTable::load reads the file
 * and hands it to parse, which first checks the whole content as UTF-8, then walks it line by
 * line, decoding each text with unescape. The first error ends the parse without a table. present_
 * tells an entry with an empty text from an id that was never given.
 */
#include "engine/assets/text_table.hpp"

#include "engine/assets/table_file.hpp"
#include "engine/core/utf8.hpp"

namespace nyla {

namespace {

// Tables hold at most a few hundred keys; a bound keeps a typo from allocating gigabytes.
constexpr long kMaxId = 100000;

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On false, *what holds the reason and *out may keep the part decoded so far.
bool unescape(std::string_view in, std::string* out, std::string* what) {
  out->clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      *out += in[i];
      continue;
    }
    if (i + 1 >= in.size()) {
      *what = "a lone backslash ends the text";
      return false;
    }
    char e = in[++i];
    if (e == 'n') {
      *out += '\n';
    } else if (e == 'r') {
      *out += '\r';
    } else if (e == '\\') {
      *out += '\\';
    } else if (e == 'u') {
      char32_t cp = 0;
      for (int k = 0; k < 4; ++k) {
        int h = i + 1 < in.size() ? hex(in[i + 1]) : -1;
        if (h < 0) {
          *what = "\\u needs four hex digits";
          return false;
        }
        // Each digit shifts the earlier ones up by four bits: "0041" takes cp through 0, 0, 4 and
        // 65, the code point of 'A'.
        cp = cp * 16 + static_cast<char32_t>(h);
        ++i;
      }
      utf8::append(*out, cp);
    } else {
      *what = std::string("unknown escape \\") + e;
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<TextTable> TextTable::parse(std::string_view content, std::string_view file_name,
                                          std::string* error) {
  TextTable t;
  int line = 0;
  std::size_t pos = 0;
  // line is captured by reference, so the message names the line reached when fail is called.
  auto fail = [&](std::string_view what) {
    if (error) *error = table_error(file_name, line, what);
    return std::nullopt;
  };
  if (!utf8::valid(content)) {
    line = 1;
    // Looks for the line to name in the error. A newline byte never occurs inside a multi-byte
    // UTF-8 sequence, so each line can be checked alone.
    for (std::size_t i = 0, start = 0; i <= content.size(); ++i) {
      if (i == content.size() || content[i] == '\n') {
        if (!utf8::valid(content.substr(start, i - start))) break;
        ++line;
        start = i + 1;
      }
    }
    return fail("not valid UTF-8");
  }
  while (pos < content.size()) {
    std::size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) end = content.size();
    std::string_view text = content.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.empty() || text[0] == '#') continue;
    std::size_t sp = text.find(' ');
    std::string_view id_part = text.substr(0, sp);
    long id = 0;
    if (!parse_int(id_part, &id)) return fail("an entry starts with its id, a whole number");
    if (id < 0 || id > kMaxId) return fail("id out of range");
    std::string value, what;
    // Without a blank, value stays empty and the entry still counts. Only one blank is dropped, so
    // a second one belongs to the text.
    if (sp != std::string_view::npos && !unescape(text.substr(sp + 1), &value, &what)) return fail(what);
    // Both vectors grow together, so one id indexes either. Id 5 in an empty table makes six
    // slots, with 0 to 4 marked absent.
    if (static_cast<std::size_t>(id) >= t.present_.size()) {
      t.present_.resize(id + 1, false);
      t.texts_.resize(id + 1);
    }
    if (t.present_[id]) return fail("id " + std::to_string(id) + " appears twice");
    t.present_[id] = true;
    t.texts_[id] = std::move(value);
    ++t.count_;
  }
  return t;
}

std::optional<TextTable> TextTable::load(const std::filesystem::path& path, std::string* error) {
  auto content = read_file(path, error);
  if (!content) return std::nullopt;
  return parse(*content, path.string(), error);
}

std::vector<int> TextTable::ids() const {
  std::vector<int> out;
  // Going by index gives the ids in rising order, whatever their order in the file.
  for (std::size_t i = 0; i < present_.size(); ++i)
    if (present_[i]) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace nyla
