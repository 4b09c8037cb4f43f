/*
 * Builds a small talk room and two test families on which the dialogue tests can run talk code
 * frame by frame. Work queued by a test runs inside the room's step through a hook object, while
 * watcher objects note the player's poses and the latch. The families' callbacks write to one
 * shared log, which a new TalkRoom clears together with the hook before it enters the room. The
 * families register when the program starts, so their kits are there before a test asks for them.
 */
#include "tests/dialogue/talk_fixture.hpp"

#include "game/characters/player_parent.hpp"
#include "game/core/game.hpp"
#include "game/core/room_codes.hpp"
#include "game/texts/dialogue/dialogue_tables.hpp"
#include "tests/game/edited_game.hpp"

namespace nyla::game::test {

NYLA_DEFINE(fx_talkhook)
NYLA_DEFINE(fx_talkspy)
NYLA_DEFINE(fx_latchwatch)
NYLA_DEFINE(fx_figure, .sprite = "spr_menu_stub_button")
NYLA_DEFINE(fx_figure_talk, .sprite = "spr_menu_stub_button")

std::function<void()>& fx_talkhook::next() {
  // One slot shared by the whole program, not one per hook. A later TalkRoom would inherit
  // unfinished work if its constructor did not empty it.
  static std::function<void()> f;
  return f;
}

void fx_talkhook::step() {
  if (!next()) return;
  // The slot is emptied before the call, so work that queues more work keeps it for the next step.
  // Clearing afterwards would wipe it. The explicit null is needed because a moved-from
  // std::function has no specified content.
  auto f = std::move(next());
  next() = nullptr;
  f();
}

void fx_talkspy::step() {
  player_parent* p = the<player_parent>();
  if (!p) return;
  const std::pair<const char*, Real player_parent::*> flags[] = {{"wonder", &player_parent::wonder},
                                                                 {"sad", &player_parent::sad},
                                                                 {"talknormal", &player_parent::talknormal},
                                                                 {"unsure", &player_parent::unsure},
                                                                 {"gugga", &player_parent::gugga},
                                                                 {"smile", &player_parent::smile},
                                                                 {"shun", &player_parent::shun}};
  // Adds a name on each step in which a flag is 1, so a pose held for three frames is listed three
  // times. Flags set together follow the table's order.
  for (const auto& [name, flag] : flags)
    if (p->*flag == 1) poses.emplace_back(name);
}

// Samples the same latch at two moments, in the press event and in the step, so a test can tell
// which of them saw it set.
void fx_latchwatch::global_press(Button) { at_press.push_back(read<midnight_parent>(&midnight_parent::pop)); }
void fx_latchwatch::step() { at_step.push_back(read<midnight_parent>(&midnight_parent::pop)); }

FxLog& fx_log() {
  static FxLog log;
  return log;
}

namespace {

using P = player_parent;

void count_effect() { ++fx_log().effects; }
void count_pick() { ++fx_log().picks; }
bool late_story() { return g.rem_5 >= 30; }

// The main path is girl 1, other 1, 4 and 2, then a choice. A leads to girl 2, other 3 and a
// second choice, whose A ends on girl 4. Girl 4 has two rows: one needs rem_5 of at least 30 and
// counts an effect, the other has no condition.
const TalkRow kFxTalk[] = {
    {.line = girl(1), .next = other(1), .x = 300, .y = 30, .pose = &P::wonder, .figure = "fx_figure_talk"},
    {.line = other(1), .next = other(4), .x = 300, .y = 30},
    {.line = other(4), .next = other(2), .x = 300, .y = 30},
    {.line = other(2), .moves = Moves::Choice, .next = answers(1)},
    {.line = girl(2), .moves = Moves::Step, .next = other(3), .x = 300, .y = 40, .figure = "fx_figure_talk"},
    {.line = other(3), .moves = Moves::Choice, .next = more_answers(2)},
    {.line = girl(4), .next = end_talk(), .when = late_story, .effect = count_effect},
    {.line = girl(4), .next = end_talk_at_cat()},
    {.line = girl(5), .moves = Moves::Holds},
    {.line = other(6), .next = girl(6), .x = -64, .y = 80, .x_from_girl = true},
};

const AnswerPick kFxPicks[] = {
    {.set = 1, .choice = Choice::A, .line = 2, .pose = &P::sad, .x = 200, .y = 100, .effect = count_pick},
    {.set = 1, .choice = Choice::B, .line = 5, .x = 200, .y = 100},
    {.set = 2, .choice = Choice::A, .line = 4, .pose = &P::unsure, .x = 200, .y = 100},
    {.set = 2, .choice = Choice::B, .line = 5, .x = 200, .y = 100},
};

// The name is logged before the swap, so tests can check which figures were asked for, and in what
// order, without looking at the room.
void fx_swap(const char* figure) {
  fx_log().figures.emplace_back(figure);
  swap_actor(fx_figure::object_id(), figure);
}

// The texts come from the game's own Ziri tables, while the objects are the fixture's. The sides
// differ in piece set and right limit, 770 against 750, so a mix-up between them shows in a
// bubble's position.
const TalkFamily kFx{
    .name = "fx",
    .group = 9,
    .other = {.line_object = "fx_speak",
              .builder = "fx_chat",
              .script = "scrFx",
              .texts = "scrDia_Ziri",
              .pieces = PieceSet::Other,
              .right_limit = 770,
              .tails = {{.choice = 1, .x = 336}, {.choice = 2, .at = TailAt::Cat}},
              .bubbles = {{.from = 1, .to = 11}}},
    .girl = {.line_object = "fx_nylaspeak",
             .builder = "fx_nylachat",
             .script = "scrNylaFx",
             .texts = "scrDia_Ziri_Nyla",
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}},
             .bubbles = {{.from = 1, .to = 15}},
             .window_down = {4}},
    .marker = "fx_close",
    .choice_a = "fx_A",
    .choice_b = "fx_B",
    .answers_a = "scrA_Ziri",
    .answers_b = "scrB_Ziri",
    .picks = kFxPicks,
    .rows = kFxTalk,
    .swap_figure = fx_swap,
};

const TalkRow kFx5Talk[] = {{.line = girl(1), .next = end_talk()}};

// A family with one girl line and an empty other side. Its Ch5 reset and separate group let tests
// check that clearing one family leaves the other alone.
const TalkFamily kFx5{
    .name = "fx5",
    .reset = Reset::Ch5,
    .group = 1,
    .other = {},
    .girl = {.line_object = "fx5_nylaspeak",
             .builder = "fx5_nylachat",
             .texts = "scrDia_Ziri_Nyla",
             .pieces = PieceSet::Girl,
             .tails = {{.choice = 1, .at = TailAt::Girl}},
             .bubbles = {{.from = 1, .to = 1}}},
    .marker = "fx5_close",
    .rows = kFx5Talk,
};

// Registered during static initialisation. The families are defined above in the same file, so
// they are complete by the time these lines read them.
const TalkKit& kFxKit = register_talk_family(kFx);
const TalkKit& kFx5Kit = register_talk_family(kFx5);

// The talk room: every answer window part and the fixture's watchers, over the port clearing.
void add_talk_room(const World&, std::vector<RoomDef>& rooms) {
  RoomDef r;
  // Taken before the room is added, so the code equals the index it will get: with 40 rooms in the
  // list, the new one is code 40 at index 40.
  r.code = static_cast<int>(rooms.size());
  r.name = "fx_talk";
  r.backgrounds = rooms[code(Rm::portroom)].backgrounds;
  for (const char* name :
       {"fx_talkhook", "fx_talkspy", "room_controller", "player_parent", "midnight_parent", "obj_text4",
        "obj_dialogwin", "obj_mininylaface", "obj_diaA", "obj_diaB", "obj_ziriA", "obj_ziriB", "obj_crashA",
        "obj_crashB", "obj_zozudHA", "obj_zozudHB", "fx_A", "fx_B", "fx_figure"})
    r.instances.emplace_back(ObjectRegistry::get().find(name), 100, 300);
  rooms.push_back(std::move(r));
}

}  // namespace

const TalkKit& ziri() { return *talk_family("Ziri"); }
const TalkKit& crash() { return *talk_family("Crash"); }
const TalkKit& zozudh() { return *talk_family("ZozudH"); }
const TalkKit& fx() { return kFxKit; }
const TalkKit& fx5() { return kFx5Kit; }

Harness::Options talk_options() { return edited(add_talk_room); }

// The log and the hook are cleared before the room starts, so nothing from an earlier test runs in
// it. The language is set after entry, and one step then passes before the test begins.
TalkRoom::TalkRoom(const std::string& language) : h(talk_options()) {
  fx_log() = {};
  fx_talkhook::next() = nullptr;
  h.room("fx_talk");
  g.language = language;
  h.step(1);
}

// The function runs within this one step, so a lambda may capture the caller's locals by
// reference.
void TalkRoom::in_frame(const std::function<void()>& f) {
  fx_talkhook::next() = f;
  h.step(1);
}

talk_line* TalkRoom::line(const TalkKit& k, Side s) {
  // A missing line stays null through the cast, so tests can use the result to ask whether a side
  // is speaking.
  return static_cast<talk_line*>(world().first(k.ids.line[static_cast<int>(s)]));
}

std::vector<Instance*> TalkRoom::all(std::string_view object) {
  return world().all_of(ObjectRegistry::get().find(object));
}

std::vector<DrawCall> TalkRoom::texts() const {
  std::vector<DrawCall> out;
  // Reads only the last drawn frame and keeps the room layer's texts, so a change made since the
  // last step is not seen yet.
  for (const DrawCall& d : const_cast<Harness&>(h).renderer().last_frame())
    if (d.kind == DrawCall::Kind::Text && d.layer == Layer::Room) out.push_back(d);
  return out;
}

bool TalkRoom::drawn(std::string_view text) const {
  // The whole text must match; a longer drawn text that merely contains it does not count.
  for (const DrawCall& d : texts())
    if (d.text == text) return true;
  return false;
}

std::string table_text(std::string_view stem, std::string_view language, int n) {
  std::string s;
  dialogue_lookup(stem, language, n, s);
  return s;
}

}  // namespace nyla::game::test
