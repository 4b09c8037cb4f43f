/*
 * Keeps one slot of content for each room code, filled by add_room() as the NYLA_ROOM statics
 * initialise and read afterwards by code. The slots own the contents, so a pointer from
 * room_content() holds until the same room is added again.
 */
#include "game/core/room_content.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "game/characters/room_grid.hpp"

namespace nyla::game {

namespace {

constexpr int kCols = kGuiWidth / kGridCell, kRows = kGuiHeight / kGridCell;

// Being local to the function, the array is built on first use, so a room's file can register
// during static initialisation whatever order the files come in.
std::array<std::unique_ptr<RoomContent>, code(Rm::count)>& contents() {
  static std::array<std::unique_ptr<RoomContent>, code(Rm::count)> rooms;
  return rooms;
}

}  // namespace

std::vector<Placed> in_order(std::initializer_list<std::vector<Placed>> pieces) {
  std::vector<Placed> out;
  for (const std::vector<Placed>& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// floor_band(18, 24) blocks rows 0 to 17 above and row 24 downwards, and closes the six rows
// between with 6 columns on the left and 5 from column 48 on the right.
std::vector<BlockerRect> floor_band(int top, int bottom) {
  using enum BlockKind;
  return {{High, 0, 0, kCols, top},
          {Low, 0, bottom, kCols, kRows - bottom},
          {Left, 0, top, 6, bottom - top},
          {Right, 48, top, 5, bottom - top}};
}

std::vector<BlockerRect> closed_floor() { return {{BlockKind::Low, 0, 0, kCols, kRows}}; }

bool add_room(RoomContent content) {
  if (!is_playable(content.code)) {
    log_error("room content for a room that is not playable: " + std::to_string(code(content.code)));
    return false;
  }
  auto& slot = contents()[code(content.code)];
  // A duplicate is logged but still accepted: the later content replaces the earlier.
  if (slot) log_error("room " + std::string(room_name(content.code)) + " has its content twice");
  slot = std::make_unique<RoomContent>(std::move(content));
  return true;
}

const RoomContent* room_content(Rm r) {
  // The range is checked before indexing. Codes in range that are not playable find an empty slot,
  // since add_room() refuses them.
  if (r <= Rm::none || r >= Rm::count) return nullptr;
  return contents()[code(r)].get();
}

bool is_outdoor(Rm r) {
  const RoomContent* c = room_content(r);
  return c && c->outdoor;
}

const RoomContent* room_content(double c) { return room_content(room_of(c)); }

std::vector<const RoomContent*> room_contents() {
  std::vector<const RoomContent*> out;
  for (const auto& c : contents())
    if (c) out.push_back(c.get());
  return out;
}

}  // namespace nyla::game
