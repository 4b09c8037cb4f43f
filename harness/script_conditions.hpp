#pragma once
#include <functional>
#include <span>
#include <string>

#include "harness/script_line.hpp"

namespace nyla {
class Harness;
}

namespace nyla::script {

struct Seen {
  bool holds = false;
  std::string saw;  // what was there, for the failure message
};
using Check = std::function<Seen()>;

// Reads a condition (see README: conditions) once; the check it returns looks at the game each
// time it is called. A condition of no known form is malformed.
Check parse_condition(std::span<const Token> words, Harness& h);

}  // namespace nyla::script
