#pragma once
// Depth scaling: the girl and the cat are drawn smaller the further up the floor they
// stand. Each table mode is a list of tests on the whole-pixel y; every test that holds
// writes its value, so the last one decides, and when none holds the scale keeps its value.

namespace nyla::game {

enum class Scaled { Girl, Cat };

// The scale that mode `mode` gives at y, starting from `current`; `current` when no test holds
// or the mode has no table.
double depth_scale(Scaled who, int mode, double y, double current);

// The girl's scale into `value` of obj_gameplay, from `yv` of the tracker.
void scrSize(int mode);
// The cat's scale into `size` of midnight_parent, from its own `yv`.
void scrSizeMidnight(int mode);

}  // namespace nyla::game
