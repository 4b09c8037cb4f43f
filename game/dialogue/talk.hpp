#pragma once
// The conversation kit's calls: starting a talk, creating a line, the row runner that the
// continue markers call, the answer offer and the group resets.
#include "game/dialogue/talk_family.hpp"
#include "game/dialogue/talk_objects.hpp"

namespace nyla::game {

// Creates a line of the family at (x, y) and writes its number, in the same event, to every
// instance of that line object (an old one waiting for its removal takes it too).
talk_line& create_line(const TalkKit& k, TalkLine line, double x, double y);
// Opens a conversation from a scene: hides the interface, ends a refusal remark on the
// caption line, forgets the pending hot-spot press, then creates the first line.
talk_line& start_talk(const TalkKit& k, TalkLine first, double x, double y);

// The number of a side's line shown now (its first instance), or 0 when none exists.
int line_number(const TalkKit& k, Side s);

// The row a press on a ready marker fires now: the other speaker's rows first, then the
// girl's, only for lines that exist and only while the click latch is free; nullptr if none.
const TalkRow* firing_row(const TalkKit& k);
// Fires a row: closes the latch, clears the family's group, then does what the row says.
void fire_row(const TalkKit& k, const TalkRow& r);
// What a row does after the latch and the clearing (also a line's own step at countdown 5).
void act(const TalkKit& k, const TalkRow& r);

// The answer offer: raise (or keep) the window, unlock the choices, both markers ready,
// the set on both choices of the family.
void offer_answers(const TalkKit& k, int set, bool raise);
// A pick on one of the family's choices.
void pick_answer(const TalkKit& k, const AnswerPick& p);

// Group resets: mark the lines and bubble builders of every family of the group for
// removal; the group's continue marker goes with them.
void scrCh4CHAT(int group);
void scrCh5CHAT(int group);
// The clearing a family's rows and picks make.
void clear_family_group(const TalkKit& k);

// Replaces every instance of `current` by a new instance of `next` at its place; 0 and -1
// name no object, so nothing happens then.
void swap_actor(ObjectId current, const char* next);

}  // namespace nyla::game
