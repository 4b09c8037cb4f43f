#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "harness/script_line.hpp"

namespace nyla {
class Harness;
}

namespace nyla::script {

// What a look at the game found. What was there, for a failure message, is spelt out only on
// asking: a label of the check's own words and the value seen, so that a look checked every
// frame builds no message. The label belongs to the check: ask while the check lives.
struct Seen {
  bool holds = false;
  std::string_view label;
  std::string value;
  std::string saw() const { return std::string(label) + value; }
};
using Check = std::function<Seen()>;

// Reads a condition (see README: conditions) once; the check it returns looks at the game each
// time it is called. A condition of no known form is malformed.
Check parse_condition(std::span<const Token> words, Harness& h);

}  // namespace nyla::script
