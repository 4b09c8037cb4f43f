#pragma once
// The rooms by name. A room's code is its place in this list: the save file keeps the code
// of the playable room the girl is in, so those codes (6 to 31) never move, and the rooms
// entered by name only fill the numbers around them.
#include <string_view>

#include "engine/core/real.hpp"
#include "engine/world/api.hpp"

#define NYLA_ROOM_LIST(X) \
  X(ini_room)             \
  X(inloadroom)           \
  X(spraukrum)            \
  X(mainmenu)             \
  X(options)              \
  X(roomch4p1)            \
  X(nylahomeroom)         \
  X(traproom)             \
  X(outsideship)          \
  X(mooseroom)            \
  X(portroom)             \
  X(edgeroom)             \
  X(itlongroom)           \
  X(lockroom)             \
  X(upshiprum)            \
  X(cockpitroom)          \
  X(arcaderoom)           \
  X(gardhissrom)          \
  X(caleforoom)           \
  X(pitviewroom)          \
  X(enginerum)            \
  X(chemroom)             \
  X(pupshowroom)          \
  X(crashsite)            \
  X(insidecar)            \
  X(hazerum)              \
  X(nylahomeout)          \
  X(outsidesem)           \
  X(insidesem)            \
  X(toolrummet)           \
  X(biggrave)             \
  X(incarbig)             \
  X(roomch4p2)            \
  X(Cut_Crash)            \
  X(Cut_Finale)           \
  X(nextor)               \
  X(endcreds)

namespace nyla::game {

// clang-format off
enum class Rm : int {
  none = -1,  // no room: an arrow that leads nowhere
#define NYLA_RM_CODE(name) name,
  NYLA_ROOM_LIST(NYLA_RM_CODE)
#undef NYLA_RM_CODE
  count
};
// clang-format on

constexpr int code(Rm r) { return static_cast<int>(r); }
constexpr bool is_playable(Rm r) { return r >= Rm::nylahomeroom && r <= Rm::incarbig; }
inline constexpr int kFirstPlayable = code(Rm::nylahomeroom), kLastPlayable = code(Rm::incarbig);
constexpr bool is_playable_code(int c) { return c >= kFirstPlayable && c <= kLastPlayable; }

// The room's name in the room list, "" for none.
std::string_view room_name(Rm r);
// The room with this code, or Rm::none.
Rm room_of(double code);

// A room code kept in a game number (`lastroom`, `prevroom`) against a room.
inline bool operator==(Real a, Rm b) { return a == code(b); }

using nyla::room_goto;
inline void room_goto(Rm r) { nyla::room_goto(code(r)); }
inline Rm current_room() { return static_cast<Rm>(nyla::room()); }

}  // namespace nyla::game
