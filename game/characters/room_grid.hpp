#pragma once
// The path grid of the current room (the game's `grid`): 16-pixel cells over the whole
// room, made by the grid builder at room start and destroyed at room end.
#include "engine/motion/grid.hpp"
#include "engine/world/instance.hpp"

namespace nyla::game {

inline constexpr int kGridCell = 16;

PathGrid* grid();  // nullptr while no grid exists
PathGrid& grid_create(int room_width, int room_height);
void grid_destroy();
// Blocks every cell that the instance's collision box overlaps.
void grid_add_instance(PathGrid& grid, const Instance& inst);

// Plans a grid path from where `who` stands to (gx, gy), diagonal steps allowed, and starts
// it at `speed`, stopping at its end; the new path replaces the one in `owned`. False when
// there is no grid or no path: then nothing changes and a walk under way goes on.
bool grid_walk(Instance& who, PathId& owned, double gx, double gy, double speed);
void release_path(PathId& owned);

}  // namespace nyla::game
