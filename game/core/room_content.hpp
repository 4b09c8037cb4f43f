#pragma once
// What a playable room holds of its own, written in the room's file in its scene folder and
// merged into the room table at start:
//   NYLA_ROOM({
//       .code = Rm::portroom,
//       .controller = &obj_portroomsave::object_id,
//       .blockers = floor_band(18, 24),
//       .arrows = {Rm::mooseroom, Rm::edgeroom},
//       .talks = {"Ziri"},
//       .cat = {.start = CatPlace{490, 360}, .entries = {{.from = Rm::edgeroom, .x = 372, .y = 330}}},
//   })
// The placements every playable room shares (controllers, the girl, the interface) come
// from the room table; `placed` holds the room's own, in their order, after those; the
// answer window and the choices of the families in `talks` come last.
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "engine/world/room.hpp"
#include "game/characters/blockers.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

struct Placed {
  const char* object = "";
  double x = 0, y = 0;
  std::function<void(Instance&)> creation = {};  // after the instance's create event
};

// The placements of tables' rows, table after table in row order: each row names its
// object and where the room places it (hot-spot, figure and timeline rows).
template <class R, std::size_t N, class... More>
std::vector<Placed> placed_rows(const R (&rows)[N], const More&... more) {
  std::vector<Placed> out;
  for (const R& r : rows) out.push_back({r.object, r.x, r.y});
  if constexpr (sizeof...(More) > 0)
    for (Placed& p : placed_rows(more...)) out.push_back(std::move(p));
  return out;
}

// The room's placements as pieces in their order: lists and row tables' placements.
std::vector<Placed> in_order(std::initializer_list<std::vector<Placed>> pieces);

inline constexpr int kFacesRight = 0, kFacesLeft = 180;
enum class PlankRule { Any, Below32, From32 };
// Where the girl stands on entry when she comes from `from` (chapter 4 only).
struct EntryPoint {
  Rm from;
  int x, y;
  int facing;
  PlankRule plank = PlankRule::Any;
};

// Where the room's arrows lead; Rm::none: no arrow on that side.
struct Arrows {
  Rm left = Rm::none, right = Rm::none;
};

enum class Steps { dirt, metal, hard };
// The room's line in the song chooser's table.
enum class Music { none, forest, outside_ship, machine_room, upper_ship, cemetery };

// Which depth table scales the girl and which the cat.
struct DepthChoice {
  int girl_mode = 1, cat_mode = 2;
};

// Where the cat is in the room: where the standing cat starts, where she stands on entry
// from a neighbouring room, and the floor she wanders over on her own.
struct CatPlace {
  int x, y;
};
struct CatEntry {
  Rm from = Rm::none;
  int x = 0, y = 0;
  int facing = kFacesLeft;
};
// The range an idle cat's walk target is drawn from, before the push out of the blockers.
struct CatWander {
  double x1, x2, y1, y2;
};
inline constexpr CatWander kCatFloor{100, 750, 280, 370};
struct CatRoom {
  std::optional<CatPlace> start{};  // none: the room has no cat of its own
  std::vector<CatEntry> entries{};
  CatWander wander = kCatFloor;
};

// Where the girl and her tracker are placed: she stays there unless an entry point takes her
// from the room she came by; a close view keeps her out of sight.
struct GirlPlace {
  double x = 427, y = 360;
};

// A picture layer over the room's own background: a sky or a sea that scrolls past (the room
// or its controller may change the speeds later through the world's background layers).
struct RoomLayer {
  const char* sprite = "";
  bool htiled = false, vtiled = false;
  double hspeed = 0, vspeed = 0;  // pixels a frame
};

struct RoomContent {
  Rm code = Rm::none;
  ObjectId (*controller)() = nullptr;  // the room controller's object
  int width = kGuiWidth, height = kGuiHeight;
  ViewDef view{};
  std::vector<Placed> placed{};
  std::vector<BlockerRect> blockers{};
  std::vector<EntryPoint> entries{};
  Arrows arrows{};
  Steps steps = Steps::dirt;
  Music music = Music::none;
  bool outdoor = false;  // the forest's insects and gusts of wind
  DepthChoice depth{};
  // The conversation families held here, by name ("Ziri"): the answer window, its face, its
  // markers and each family's two choices are placed from them.
  std::vector<const char*> talks{};
  CatRoom cat{};
  GirlPlace girl{};
  // Layers drawn over the room's background, in order; the room's background is layer 0.
  std::vector<RoomLayer> layers{};
};

// The walkable floor as the band of grid rows [top, bottom): the wall above it, the
// foreground below it and the room's sides are blocked.
std::vector<BlockerRect> floor_band(int top, int bottom);
// A close view where nobody walks: blocked whole.
std::vector<BlockerRect> closed_floor();

bool add_room(RoomContent content);
// The content of a playable room, or nullptr for any other code.
const RoomContent* room_content(Rm r);
const RoomContent* room_content(double code);
bool is_outdoor(Rm r);
// Every room's content, in code order.
std::vector<const RoomContent*> room_contents();

}  // namespace nyla::game

#define NYLA_ROOM(...) \
  [[maybe_unused]] static const bool nyla_room_registered = ::nyla::game::add_room(__VA_ARGS__);
