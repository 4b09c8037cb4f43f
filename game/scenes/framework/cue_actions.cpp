/*
 * Builds the actions and waits of a cue list as closures that do their work only when the list
 * reaches them. Actions look up objects, talk families and sequences at that moment, and waits
 * read the world afresh on each call, so a list can be built before what it names exists.
 */
#include "game/scenes/framework/cue_actions.hpp"

#include "game/core/object_names.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

// The name is copied into the closure because a string_view may not outlive this call.
CueAction spawn_at(std::string_view object, double x, double y) {
  return [name = std::string(object), x, y](Instance&) { create_named(name, x, y); };
}

CueAction remove_all(std::string_view object) {
  return [name = std::string(object)](Instance&) { destroy_named(name); };
}

CueAction remove_self() {
  return [](Instance& self) { self.instance_destroy(); };
}

CueAction become(std::string_view object) {
  return [name = std::string(object)](Instance& self) {
    if (const ObjectId obj = object_named(name); obj != kNoObject) world().change(self, obj);
  };
}

CueAction each_of(std::string_view object, void (*f)(Instance&)) {
  return [name = std::string(object), f](Instance&) {
    if (const ObjectId obj = object_named(name); obj != kNoObject) world().each(obj, f);
  };
}

CueAction go_to(Rm room) {
  return [room](Instance&) { room_goto(room); };
}

// The family is kept as a bare pointer, so it must outlive the cue list, as a string literal does.
CueAction say_line(const char* family, TalkLine line, double x, double y) {
  return [=](Instance&) {
    if (const TalkKit* k = talk_family(family)) create_line(*k, line, x, y);
  };
}

CueAction play(const char* sequence) {
  return [sequence](Instance&) { play_sequence(sequence); };
}

namespace {
// A figure is asked for done, not its frame: a stepped one has image_speed 0 throughout and would
// look finished on reaching its last frame, a step before its end. A done of 2 means the end is
// still being held and does not count.
bool rests_on_end(const Instance& i) {
  if (const auto* f = dynamic_cast<const figure*>(&i)) return f->done == 1;
  return i.image_speed == 0 && i.image_index >= i.image_number() - 1;
}
}  // namespace

CueWait anim_end(std::string_view object) {
  return [name = std::string(object)](Instance&) {
    const Instance* i = world().first(object_named(name));
    return !i || rests_on_end(*i);
  };
}

// Differs from anim_end() only when no instance exists: that wait is then over, this one goes on.
CueWait at_end(std::string_view object) {
  return [name = std::string(object)](Instance&) {
    const Instance* i = world().first(object_named(name));
    return i && rests_on_end(*i);
  };
}

CueWait path_end(std::string_view object) {
  return [name = std::string(object)](Instance&) {
    const Instance* i = world().first(object_named(name));
    return !i || i->path_index == kNone;
  };
}

CueWait line_end(const char* family, Side side) {
  return [=](Instance&) {
    const TalkKit* k = talk_family(family);
    return !k || !world().exists(k->ids.line[static_cast<int>(side)]);
  };
}

CueWait global_is(Real Globals::*global, double value) {
  return [=](Instance&) { return g.*global == value; };
}

}  // namespace nyla::game
