#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/renderer.hpp"

namespace nyla {

enum class OsKind { Windows, MacOs, Linux, Android, Ios };

// The window and display.
class Display {
 public:
  virtual ~Display() = default;
  virtual void set_window_size(int width, int height) = 0;
  virtual int window_width() const = 0;
  virtual int window_height() const = 0;
  virtual void set_fullscreen(bool on) = 0;
  virtual bool fullscreen() const = 0;
  virtual void reset(bool vsync) = 0;
  virtual bool vsync() const = 0;
  // The system's mouse pointer over the window.
  virtual void show_pointer(bool on) = 0;
  virtual bool pointer_shown() const = 0;
  virtual OsKind os() const = 0;
};

struct ImageInfo {
  int width = 0, height = 0;
  double xorig = 0, yorig = 0;
};

// Pictures loaded by file name from the assets directory at run time. A missing or
// broken file gives a placeholder page (and one logged warning), never a failure.
class ImageLoader {
 public:
  virtual ~ImageLoader() = default;
  virtual ImageId load(std::string_view file, double xorig, double yorig) = 0;
  virtual void release(ImageId image) = 0;
  virtual bool loaded(ImageId image) const = 0;
  virtual ImageInfo info(ImageId image) const = 0;
  // Whether someone sees the generated page in the picture's place (a missing or broken file).
  virtual bool placeholder(ImageId image) const { return false; }
};

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open_url(std::string_view url) = 0;
};

// In place of a store service: answers whether it is up, whether an achievement is set, sets one.
class Achievements {
 public:
  virtual ~Achievements() = default;
  virtual bool available() const = 0;
  virtual bool is_set(std::string_view name) const = 0;
  virtual void set(std::string_view name) = 0;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Shows the text without stopping the game.
  virtual void show_async(std::string_view text) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double seconds() const = 0;
};

}  // namespace nyla
