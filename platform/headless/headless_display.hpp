#pragma once
#include "engine/services/system.hpp"

namespace nyla {

// A window that is never shown: keeps the size, full-screen and vsync state it is given.
class HeadlessDisplay final : public Display {
 public:
  void set_window_size(int w, int h) override {
    width_ = w;
    height_ = h;
  }
  int window_width() const override { return width_; }
  int window_height() const override { return height_; }
  void set_fullscreen(bool on) override { fullscreen_ = on; }
  bool fullscreen() const override { return fullscreen_; }
  void reset(bool vsync) override {
    vsync_ = vsync;
    ++resets;
  }
  bool vsync() const override { return vsync_; }
  void show_pointer(bool on) override { pointer_ = on; }
  bool pointer_shown() const override { return pointer_; }
  OsKind os() const override { return OsKind::Linux; }
  int resets = 0;

 private:
  int width_ = 854, height_ = 480;
  bool fullscreen_ = false, vsync_ = false, pointer_ = true;
};

}  // namespace nyla
