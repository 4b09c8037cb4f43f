#pragma once
// Small actions scenes share: stepping a picture by hand, replacing an instance by another
// object at its place, a scene's sound effect, and the cat as a scene sees her.
#include <string_view>

#include "engine/world/object_def.hpp"

namespace nyla::game {

// One firing of a play alarm: steps a frame and re-arms the alarm `spd` frames on; true,
// with nothing changed, once the picture already stands at its end. Figure rows do this
// without an alarm of the scene's own (step_frames).
bool play_forward(Instance& self, int alarm, int spd);
bool play_backward(Instance& self, int alarm, int spd);
int last_frame(const Instance& self);
// Shows its first picture without the runtime's animation (a picture stepped by hand).
void stand_still(Instance& self);

// Destroys `self` and creates `next` at its place; nullptr when no such object exists.
Instance* replace_by(Instance& self, ObjectId next);
Instance* replace_by(Instance& self, std::string_view next);
// Every instance of `from` gives way to a new `next` at its place.
void replace_all(ObjectId from, std::string_view next);
void replace_all(std::string_view from, std::string_view next);

// Removes the girl's figure, whichever she is now (the tracker may still name the one of its
// last step), for a scene's own figure of her to take its place.
void remove_girl();

// A figure among the girl and the cat stands in front of the nearer of them (its depth
// `girl` or `cat`, `both` when both are within 8 pixels of its box) where it stands lower
// than that one, else behind them (`behind`).
struct DepthNear {
  double girl, cat, both, behind;
};
void take_depth_near(Instance& self, DepthNear d);

// Every instance of the object takes the alpha.
void set_alpha(std::string_view object, double alpha);

// The girl's current object gives way to a new `object` at her place (a walk, a figure).
void girl_becomes(std::string_view object);

// A path of the rooms' design (data/paths.tsv) by its name; kNone when there is none.
PathId path_named(std::string_view name);

// Activates or deactivates every instance of the object (a scene's scenery by the mind).
void set_active(std::string_view object, bool on);
// Shows or hides every instance of the object (a lamp, a picture the story switches).
void set_visible(std::string_view object, bool shown);
void set_visible(ObjectId object, bool shown);

// A sound effect of a scene, only while sounds are on; with a pitch first when given.
void play_effect(std::string_view sound, double pitch = 0);
// A scene's looped effect, only while sounds are on, unless it plays already.
void loop_effect(std::string_view sound);

// Creates a line of the cat's chapter talk at (x, y) and writes its number.
void cat_talk_line(double x, double y, int line);
// Asks the cat to face right (0) or left (180) at its next begin step.
void cat_face(double direction);

// What the girl carries out of the forest, for a save that starts past it.
void grant_the_forests_items();

}  // namespace nyla::game
