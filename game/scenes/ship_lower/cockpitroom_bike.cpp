// The bicycle Dadera pedals: its parts turn while he rides, its pedal follows his feet, and
// while the girl stands behind it the bicycle and its rider are drawn over her.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/ship_lower/cockpitroom.hpp"

namespace nyla::game {

NYLA_DEFINE(bike_part)
NYLA_DEFINE(obj_bike_body, .sprite = "spr_bike_body", .depth = 7)

namespace {

constexpr int kBodyFront = -5;
constexpr double kRaise = 17;

std::vector<ObjectId> ids_of(std::initializer_list<const char*> names) {
  std::vector<ObjectId> ids;
  for (const char* n : names) ids.push_back(object_named(n));
  return ids;
}

// The actors whose frames the pedal shows, the last existing one winning.
const std::vector<ObjectId>& pedalling_kinds() {
  static const std::vector<ObjectId> ids =
      ids_of({"obj_itpit_cyklar", "obj_itpit_cykelturn", "obj_itpit_cykelprat", "obj_itpit_cykeltalkblink",
              "obj_itpit_sidebike"});
  return ids;
}

const Instance* chain() {
  static const ObjectId id = object_named("obj_bike_chain");
  return world().first(id);
}

}  // namespace

bool girl_behind_bike() { return read<player_parent>(&player_parent::yv) < kBehindBike; }

void seat_beside_bike(Instance& actor) { actor.depth = girl_behind_bike() ? kActorFront : kDaderaDepth; }

void seat_on_bike(Instance& actor) {
  actor.x = 0;
  actor.y = 0;
  seat_beside_bike(actor);
}

void bike_part::create() {
  mydp = depth;
  if (row<BikePartRow>()->raised) y -= kRaise;
  image_speed = 0;
}

void bike_part::step() {
  if (!row<BikePartRow>()->follows_chain) return;
  const Instance* c = chain();
  image_speed = c ? c->image_speed.v : 0.0;
}

void obj_bike_body::create() {
  mydp = depth;
  image_speed = 0;
  mritpit = object_named("obj_itpit_cyklar");
}

void obj_bike_body::step() {
  World& w = world();
  const bool behind = girl_behind_bike();
  if (mritpit > 0) w.each(mritpit, [&](Instance& a) { a.depth = behind ? kActorFront : kDaderaDepth; });
  depth = behind ? kBodyFront : mydp.i();
  each<bike_part>([&](bike_part& p) {
    const int front = p.row<BikePartRow>()->front_depth;
    if (front != 0) p.depth = behind ? front : p.mydp.i();
  });
  // The controller follows his actors; the body keeps the last one it saw.
  if (const scene_controller* c = scene_room(); c && c->actor > 0) mritpit = c->actor;
  // The pedal never runs by itself: it shows the rider's frame, or keeps the one it has.
  const Instance* rider = nullptr;
  for (ObjectId a : pedalling_kinds())
    if (Instance* i = w.first(a)) rider = i;
  static const ObjectId pedal = object_named("obj_bike_pedal");
  w.each(pedal, [&](Instance& p) {
    p.image_speed = 0;
    if (rider) p.image_index = rider->image_index;
  });
}

}  // namespace nyla::game
