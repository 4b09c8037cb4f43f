#pragma once
// A conversation family as data: the names of its seven objects, its text tables, its
// clearing group, where its lines stand and how their bubbles are laid out, and its line
// graph as rows. One kit runs every family; a family registers its objects under its own
// names with NYLA_TALK_FAMILY(kZiri) and differs from the others only by its data and
// its hooks.
//
//   const TalkRow kTrapTalk[] = {
//       {.line = other(1), .next = other(2), .x = 160, .y = 30, .pose = &P::shun},
//       {.line = other(12), .moves = Moves::Choice, .next = answers(4)},
//       {.line = girl(2), .moves = Moves::Step, .next = other(44), .x = 160, .y = 30},
//       {.line = girl(26), .next = end_talk(), .effect = trap_talk_done},
//   };
//
// A scene opens a talk with start_talk(kit, girl(1), x, y) from one of its events (or a hot
// spot's row names it); the continue marker runs the rows, the line objects run the steps
// and questions, the choices the picks; end_talk() arms the room controller's alarm 11
// (end_talk_at_cat(): the cat's). A line shows the continue marker unless a row of it moves
// on by itself (a step, a question, a hold). Rows may also sit in the room files whose scenes
// use them: NYLA_TALK_ROWS("It2", kCockpitTalk) adds them to the family.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/characters/player_parent.hpp"

namespace nyla::game {

struct talk_line;
using PoseRequest = Real player_parent::*;

enum class Side { Other, Girl };  // the other speaker (number in `speak`), the girl (`nyladialog`)

// A line of a side, or what a row brings: the next line, an answer set, the end.
struct TalkLine {
  enum Kind { None, Other, Girl, Answers, MoreAnswers, End, EndAtCat };
  Kind kind = None;
  int n = 0;
  friend bool operator==(TalkLine, TalkLine) = default;
};
constexpr TalkLine other(int n) { return {TalkLine::Other, n}; }
constexpr TalkLine girl(int n) { return {TalkLine::Girl, n}; }
// Offers set n and raises the answer window.
constexpr TalkLine answers(int set) { return {TalkLine::Answers, set}; }
// Offers set n into the window that is still up from the last question.
constexpr TalkLine more_answers(int set) { return {TalkLine::MoreAnswers, set}; }
// Gives control back: the family's room controller (or the cat controller) in 2 frames.
constexpr TalkLine end_talk() { return {TalkLine::End, 0}; }
constexpr TalkLine end_talk_at_cat() { return {TalkLine::EndAtCat, 0}; }

enum class Moves {
  Press,   // the line shows the continue marker; a press runs the row
  Step,    // at countdown 5 the line brings `next` by itself, without clearing
  Choice,  // at countdown 5 the line offers `next` (answers(n) or more_answers(n))
  Holds,   // no marker and no action: the line stays until something clears it
};

// One line of the graph: the line, how it moves on, what comes next, the pose, what the
// other speaker's figure becomes and the effect on the story.
struct TalkRow {
  TalkLine line;
  Moves moves = Moves::Press;
  TalkLine next{};
  double x = 0, y = 0;           // where `next` is created (kept by families that place lines themselves)
  PoseRequest pose = nullptr;    // raised on player_parent
  const char* figure = nullptr;  // handed to the family's figure swap
  bool (*when)() = nullptr;      // a row of a story branch fires only while this holds
  void (*effect)() = nullptr;    // story writes, saves and hand-overs, last
  bool x_from_girl = false;      // `x` counts from the girl's whole-pixel x
};

enum class PieceSet { Other, Girl };  // obj_speak*8 or obj_speak*
enum class TailAt { Fixed, Girl, Cat };

struct Tail {
  int choice = 1;
  TailAt at = TailAt::Fixed;
  double x = 0;  // for TailAt::Fixed
};

// The builder's rows: lines from..to build their bubble with this tail choice.
struct BubbleLines {
  int from = 1, to = 1;
  int tail = 1;
};

// What a side's (or the answers') text tables hold: keys 1..keys in each set (ENG, GER, ESP,
// RUS), those left empty in every set and the longest entry per set, in characters. Its line
// looks numbers 1..numbers up (0: up to its largest key) and finds the empty text past them.
struct TalkTexts {
  std::array<int, 4> keys{};
  int numbers = 0;
  std::vector<int> empty{};
  std::array<int, 4> longest{};
};
constexpr std::array<int, 4> in_every_set(int n) { return {n, n, n, n}; }

// One side of a family: its line object, bubble builder, bubble script and texts.
struct TalkSide {
  const char* line_object = "";  // "obj_ziri_speak"
  const char* builder = "";      // "obj_ziri_chat"
  const char* script = "";       // "scrZiri": the bubble script the builder calls
  const char* texts = "";        // "scrDia_Ziri": the text table stem
  TalkTexts table{};             // what the tables of `texts` hold
  // The other side's bubble pieces and limit unless a row says otherwise.
  PieceSet pieces = PieceSet::Other;
  double right_limit = 770;
  bool limit_from_view = false;  // the limit counts from the view's left edge
  std::vector<Tail> tails{};
  std::vector<BubbleLines> bubbles{};
  std::vector<int> window_down{};  // lines that keep the answer window down while they exist
  // The first thing on creation (a figure swap), then where the line stands (none: where it
  // was created).
  void (*created)(talk_line&) = nullptr;
  void (*place)(talk_line&) = nullptr;
  // While its line is gone, the builder clears its side's bubble whenever the window sinks.
  bool clears_when_window_sinks = false;
};

enum class Choice { A, B };

// An answer: at set `set` a press on choice A or B creates the girl's line `line` at (x, y).
struct AnswerPick {
  int set = 0;
  Choice choice = Choice::A;
  int line = 0;
  PoseRequest pose = nullptr;
  double x = 0, y = 0;
  void (*effect)() = nullptr;
};

enum class Reset {
  Ch4,  // scrCh4CHAT(group)
  Ch5,  // scrCh5CHAT(group)
  Own,  // the marker marks the family's own lines and builders
};

struct TalkFamily {
  const char* name = "";
  Reset reset = Reset::Ch4;
  int group = 0;
  TalkSide other, girl;
  const char* marker = "";  // "obj_luciclose"
  // The answer choices and their text stems; "" where the family asks nothing.
  const char* choice_a = "";
  const char* choice_b = "";
  const char* answers_a = "";
  const char* answers_b = "";
  TalkTexts answer_table{};  // what the tables of both answer stems hold
  std::span<const AnswerPick> picks{};
  std::span<const TalkRow> rows{};
  bool release_at_cat = false;  // end_talk() arms the cat controller's alarm 11
  void (*swap_figure)(const char* figure) = nullptr;
  bool (*choices_disarmed)() = nullptr;  // the choices hide and forget their set while true
  bool pick_lowers_window = false;
  bool marker_goes_unmatched = false;  // a press that fires no row still takes the marker
};

// The objects of a family as the runtime knows them.
struct TalkObjects {
  ObjectId line[2] = {kNoObject, kNoObject};  // by Side
  ObjectId builder[2] = {kNoObject, kNoObject};
  ObjectId marker = kNoObject, choice_a = kNoObject, choice_b = kNoObject;
};

struct TalkKit {
  const TalkFamily* def = nullptr;
  TalkObjects ids{};
  const TalkSide& side(Side s) const { return s == Side::Other ? def->other : def->girl; }
};

// What an object of a family carries as its row.
struct TalkPart {
  const TalkKit* kit = nullptr;
  Side side = Side::Other;
  Choice choice = Choice::A;
};

// Registers the family's objects; the family must outlive the program (a static).
const TalkKit& register_talk_family(const TalkFamily& f);
// The registered families, in registration order.
const std::vector<const TalkKit*>& talk_families();
// A family by name ("Ziri"), or nullptr.
const TalkKit* talk_family(std::string_view name);

// Adds rows to a family, from the room file whose scene uses them; the rows must outlive
// the program (a static table).
bool add_talk_rows(const char* family, std::span<const TalkRow> rows);
// Every row of a family: its own, then those the rooms added, in their order.
const std::vector<TalkRow>& rows_of(const TalkFamily& f);
// The row of a line, or nullptr.
const TalkRow* row_of(const TalkFamily& f, TalkLine line);
// A line shows the continue marker unless one of its rows moves on by itself.
bool shows_marker(const TalkFamily& f, Side side, int line);
bool keeps_window_down(const TalkSide& s, int line);

}  // namespace nyla::game

#define NYLA_TALK_ROWS(FAMILY, ROWS)                                            \
  [[maybe_unused]] static const bool NYLA_ROWS_CAT(nyla_talk_rows_, __LINE__) = \
      ::nyla::game::add_talk_rows(FAMILY, ROWS);

#define NYLA_TALK_FAMILY(F)                                                                  \
  [[maybe_unused]] static const ::nyla::game::TalkKit& NYLA_ROWS_CAT(nyla_talk_, __LINE__) = \
      ::nyla::game::register_talk_family(F);
