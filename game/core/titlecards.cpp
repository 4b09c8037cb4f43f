// A stand-in title card: the chapter's part for a moment, then its first room.
#include <string_view>

#include "engine/world/object_def.hpp"
#include "engine/world/api.hpp"

namespace nyla::game {

namespace {

struct Card {
  std::string_view room, title, next;
};
constexpr Card kCards[] = {
    {"roomch4p1", "Chapter 4", "portroom"},
    {"roomch4p2", "Chapter 4 - The way home", "crashsite"},
};
constexpr int kCardFrames = 90;

const Card* card_of_room() {
  for (const Card& c : kCards)
    if (world().room_def().name == c.room) return &c;
  return nullptr;
}

}  // namespace

struct obj_titlecard_stub : Instance {
  NYLA_OBJECT(obj_titlecard_stub, Instance)
  void create() override { alarm_[0] = kCardFrames; }
  void alarm(int) override {
    if (const Card* c = card_of_room()) world().room_goto(c->next);
  }
  void draw_gui() override {
    const Card* c = card_of_room();
    if (!c) return;
    TextStyle style;
    style.align = Align::Center;
    style.scale = 2;
    renderer().draw_text(427, 220, c->title, style);
  }
};
NYLA_DEFINE(obj_titlecard_stub)

}  // namespace nyla::game
