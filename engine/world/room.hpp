#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/services/renderer.hpp"
#include "engine/world/instance.hpp"

namespace nyla {

// One instance placed in a room, created in placement order when the room starts.
struct Placement {
  Placement() = default;
  Placement(ObjectId obj, double px, double py, std::function<void(Instance&)> code = {})
      : object(obj), x(px), y(py), creation(std::move(code)) {}
  ObjectId object = kNoObject;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  std::function<void(Instance&)> creation;  // runs after the instance's create event
};

struct BackgroundLayer {
  SpriteId sprite = kNone;
  double x = 0, y = 0;
  bool htiled = false, vtiled = false;
  double hspeed = 0, vspeed = 0;  // scrolling, pixels a frame
  bool foreground = false;
  bool visible = true;
  double alpha = 1;
};

struct ViewDef {
  double x = 0, y = 0;
  // In rooms wider than the view, the view follows this object keeping it inside the borders.
  ObjectId follow = kNoObject;
  double hborder = 0, vborder = 0;
};

struct RoomDef {
  int code = -1;  // equals the room's index in the table
  std::string name;
  int width = kGuiWidth, height = kGuiHeight;
  ViewDef view;
  Colour colour = c_black;
  std::vector<BackgroundLayer> backgrounds;
  std::vector<Placement> instances;
  std::function<void()> creation;  // after the placed instances are created
};

}  // namespace nyla
