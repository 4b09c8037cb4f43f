#pragma once
#include <string_view>
#include <vector>

#include "engine/world/room.hpp"

namespace nyla {
class World;
}

namespace nyla::game {

// Every room of the game; a room's code is its index, so the playable rooms' codes (0 and
// 6 to 31) find their rooms and the rooms without a code take the other numbers.
std::vector<RoomDef> make_rooms(const World& w);

// The playable rooms, by code.
inline constexpr int kFirstPlayable = 6, kLastPlayable = 31;
bool is_playable_code(int code);
// The controller object's name of a playable room ("" for other codes).
std::string_view controller_name(int code);

// Where Continue leads for a stored room code: that room when the code is a playable one,
// else the boot room, which runs the start-up again.
int continue_room(double code);

}  // namespace nyla::game
