/*
 * Runs a row's action in a loop on one alarm: creation arms it, and each tick's return value arms
 * it again. A loop that has stopped, or never began, can be started from outside by object name.
 */
#include "game/scenes/framework/ticker.hpp"

#include "engine/world/world.hpp"
#include "game/core/object_names.hpp"

namespace nyla::game {

NYLA_DEFINE(ticker)

namespace {
constexpr int kTickAlarm = 0;
}

void ticker::create() {
  const TickRow* r = tick_row();
  if (!r) return;
  if (r->on_create) r->on_create(*this);
  // When the row has `first`, its result replaces `every` even if it is 0, which leaves the loop
  // waiting.
  const int first = r->first ? r->first() : r->every;
  if (first > 0) alarm_[kTickAlarm] = first;
}

void ticker::start_ticking(int frames) { alarm_[kTickAlarm] = frames; }

void ticker::alarm(int n) {
  const TickRow* r = tick_row();
  if (n != kTickAlarm || !r || !r->tick) return;
  const ObjectId self = object_index();
  const int next = r->tick(*this);
  // The tick may have destroyed this instance or turned it into another object, whose alarm must
  // not be set from the old row.
  if (removed() || object_index() != self) return;
  if (next > 0) alarm_[kTickAlarm] = next;
}

void start_ticking(const char* object, int frames) {
  const ObjectId obj = object_named(object);
  if (obj == kNoObject) return;
  world().each(obj, [&](Instance& i) {
    if (auto* t = dynamic_cast<ticker*>(&i)) t->start_ticking(frames);
  });
}

}  // namespace nyla::game
