/*
 * Keeps one path grid at a time and turns walk requests into paths across it. The grid must be
 * built, and its blockers marked, before a walk can take them into account. A caller keeps the id
 * of its walk's path and passes it back to be replaced or released.
 */
#include "game/characters/room_grid.hpp"

#include <memory>

#include "engine/motion/path.hpp"
#include "engine/world/world.hpp"

namespace nyla::game {

namespace {
std::unique_ptr<PathGrid>& the_grid() {
  static std::unique_ptr<PathGrid> g;
  return g;
}
}  // namespace

PathGrid* grid() { return the_grid().get(); }

PathGrid& grid_create(int room_width, int room_height) {
  the_grid() = std::make_unique<PathGrid>(0, 0, room_width / kGridCell, room_height / kGridCell, kGridCell);
  return *the_grid();
}

void grid_destroy() { the_grid().reset(); }

void grid_add_instance(PathGrid& grid, const Instance& inst) {
  const Box b = inst.bbox();
  if (!b.empty()) grid.add_rectangle(b.left, b.top, b.right, b.bottom);
}

bool grid_walk(Instance& who, PathId& owned, double gx, double gy, double speed) {
  PathGrid* g = grid();
  if (!g) return false;
  World& w = world();
  const PathId made = w.path_add();
  Path* p = w.path(made);
  if (!g->find_path(who.x.v, who.y.v, gx, gy, true, *p)) {
    w.path_delete(made);
    return false;
  }
  // The walker moves to the new path before the old one is deleted, so it never follows a deleted
  // path.
  who.path_start(made, speed, PathEnd::Stop, true);
  release_path(owned);
  owned = made;
  return true;
}

void release_path(PathId& owned) {
  if (owned != kNone && has_world()) world().path_delete(owned);
  // Clearing the id makes a second release harmless.
  owned = kNone;
}

}  // namespace nyla::game
