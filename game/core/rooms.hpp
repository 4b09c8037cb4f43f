#pragma once
#include <string_view>
#include <vector>

#include "engine/world/room.hpp"
#include "game/core/room_codes.hpp"

namespace nyla {
class World;
}

namespace nyla::game {

// Every room of the game, in code order: the shell's rooms from this table, the playable
// rooms from their own files (room_content.hpp) on the placements they all share.
std::vector<RoomDef> make_rooms(const World& w);

struct RoomContent;
// A playable room from its content: the placements every playable room shares, then the
// room's own, its blockers and its view. `index` is its place in the room list.
RoomDef playable_room(const World& w, const RoomContent& content, int index, std::string_view name);

// The controller object's name of a playable room ("" for other codes).
std::string_view controller_name(int code);

// Where Continue leads for a stored room code: that room when the code is a playable one,
// else the boot room, which runs the start-up again.
Rm continue_room(double code);

}  // namespace nyla::game
