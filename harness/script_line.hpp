#pragma once
// One line of a scenario: its words, the readers of its arguments, and the two ways a line ends
// badly (a failed expectation, or a line that is malformed).
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace nyla::script {

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and double-quoted texts; "#" outside a text starts a comment.
// False with *error when a quoted text is not closed.
bool tokenize(const std::string& line, std::vector<Token>* out, std::string* error);

// Thrown by a line that cannot go on: Failed exits 1 (the game did not do what was expected),
// Malformed exits 2 (the line itself is wrong).
struct LineError {
  enum Kind { Failed = 1, Malformed = 2 };
  Kind kind;
  std::string message;
};
[[noreturn]] void failed(std::string message);
[[noreturn]] void malformed(std::string message);

// Readers of words, throwing Malformed when a word is not what its place needs.
double number(const Token& t);
long whole(const Token& t, long lo, long hi);
// Coordinates of the pointer and of spawned instances.
double coordinate(const Token& t);

class Line {
 public:
  explicit Line(std::vector<Token> tokens) : t_(std::move(tokens)) {}
  const std::string& command() const { return t_[0].text; }
  std::size_t size() const { return t_.size() - 1; }  // arguments after the command
  const Token& arg(std::size_t i) const { return t_[i + 1]; }
  const std::string& text(std::size_t i) const { return t_[i + 1].text; }
  std::span<const Token> args(std::size_t from = 0) const { return std::span(t_).subspan(from + 1); }

 private:
  std::vector<Token> t_;
};

}  // namespace nyla::script
