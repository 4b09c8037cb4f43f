/*
 * Cuts a script line into words and turns single words into checked numbers, throwing LineError
 * when a word does not fit. Each Token remembers whether it was quoted, and the number readers
 * refuse quoted ones, so "5" in quotes stays text.
 */
#include "harness/script_line.hpp"

#include <cmath>

#include "engine/assets/table_file.hpp"

namespace nyla::script {

bool tokenize(const std::string& line, std::vector<Token>* out, std::string* error) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Only a # where a word would begin starts a comment: a#b is one word.
    if (i >= line.size() || line[i] == '#') break;
    if (line[i] == '"') {
      std::size_t j = line.find('"', i + 1);
      if (j == std::string::npos) {
        *error = "a quoted text is not closed";
        return false;
      }
      // The text may be empty; there are no escapes, so it cannot hold a double quote.
      out->push_back({line.substr(i + 1, j - i - 1), true});
      i = j + 1;
    } else {
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
      out->push_back({line.substr(i, j - i), false});
      i = j;
    }
  }
  return true;
}

void failed(std::string message) { throw LineError{LineError::Failed, std::move(message)}; }
void malformed(std::string message) { throw LineError{LineError::Malformed, std::move(message)}; }

double number(const Token& t) {
  double v = 0;
  // NaN has to stop here: coordinate compares with >, which is false for NaN and would let it
  // through.
  if (t.quoted || !parse_double(t.text, &v) || !std::isfinite(v))
    malformed("\"" + t.text + "\" is not a number");
  return v;
}

long whole(const Token& t, long lo, long hi) {
  long v = 0;
  if (t.quoted || !parse_int(t.text, &v) || v < lo || v > hi)
    malformed("\"" + t.text + "\" is not a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi));
  return v;
}

double coordinate(const Token& t) {
  constexpr double kFar = 1e6;  // far outside any room, still exact as a whole number of pixels
  double v = number(t);
  if (std::fabs(v) > kFar) malformed("\"" + t.text + "\" is too far for a coordinate");
  return v;
}

}  // namespace nyla::script
