#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/services/ini_file.hpp"
#include "engine/world/game_module.hpp"
#include "engine/world/world.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_display.hpp"
#include "platform/headless/headless_images.hpp"
#include "platform/headless/headless_input.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/headless/headless_system.hpp"
#include "platform/system/achievements.hpp"

namespace nyla {

// Draws into two renderers: the recorder (what tests ask about) and a real one. Screenshots and
// measurements come from the real one.
class TeeRenderer final : public Renderer {
 public:
  TeeRenderer(Renderer& recorder, Renderer& real) : a_(recorder), b_(real) {}
  void set_sprites(const SpriteTable* s) override {
    a_.set_sprites(s);
    b_.set_sprites(s);
  }
  void release_sprite(SpriteId s) override {
    a_.release_sprite(s);
    b_.release_sprite(s);
  }
  void room_sprites(std::span<const SpriteId> used) override {
    a_.room_sprites(used);
    b_.room_sprites(used);
  }
  void begin_frame() override {
    a_.begin_frame();
    b_.begin_frame();
  }
  void set_layer(Layer l) override {
    a_.set_layer(l);
    b_.set_layer(l);
  }
  void set_view(double x, double y) override {
    a_.set_view(x, y);
    b_.set_view(x, y);
  }
  void draw_sprite(const SpriteDraw& d) override {
    a_.draw_sprite(d);
    b_.draw_sprite(d);
  }
  void draw_image(ImageId i, double x, double y, double xs, double ys, Colour c, double al) override {
    a_.draw_image(i, x, y, xs, ys, c, al);
    b_.draw_image(i, x, y, xs, ys, c, al);
  }
  void draw_rect(double x1, double y1, double x2, double y2, Colour c, double al, bool o) override {
    a_.draw_rect(x1, y1, x2, y2, c, al, o);
    b_.draw_rect(x1, y1, x2, y2, c, al, o);
  }
  void draw_text(double x, double y, std::string_view t, const TextStyle& s) override {
    a_.draw_text(x, y, t, s);
    b_.draw_text(x, y, t, s);
  }
  double text_width(std::string_view t) override { return b_.text_width(t); }
  double text_height(std::string_view t) override { return b_.text_height(t); }
  void end_frame() override {
    a_.end_frame();
    b_.end_frame();
  }
  bool screenshot(const std::filesystem::path& png) override {
    return a_.screenshot(png) && b_.screenshot(png);
  }
  bool shows_placeholder(SpriteId s) override { return b_.shows_placeholder(s); }
  bool shows_placeholders() override { return b_.shows_placeholders(); }

 private:
  Renderer& a_;
  Renderer& b_;
};

// A whole game on headless services with its own save directory and a fixed seed.
class Harness {
 public:
  struct Options {
    std::uint64_t seed = 1;
    std::filesystem::path save_dir;    // empty: a fresh temporary directory, removed afterwards
    std::shared_ptr<GameModule> game;  // empty: the game itself
    // A real window to draw in instead of the recorder (scenario scripts run for a person to
    // watch, or for screenshots); the recorder still sees every draw for "drawn" conditions.
    Renderer* real_renderer = nullptr;
    Display* real_display = nullptr;
    ImageLoader* real_images = nullptr;
    // Achievements kept in achievements.txt of the save directory, as the game keeps them
    // (a scenario played in the window), instead of in memory.
    bool achievements_on_disk = false;
    // Called after every frame the harness runs, for a test that watches the game.
    std::function<void(Harness&)> after_frame;
  };
  Harness();
  explicit Harness(Options options);
  ~Harness();

  World& world() { return *world_; }
  bool has_world() const { return world_ != nullptr; }
  bool running() const { return world_ && world_->started() && !world_->ended(); }
  GameModule& game() { return *game_; }
  // Counts the worlds made so far: an instance id is only meaningful within one of them.
  int world_serial() const { return world_serial_; }

  // A world with the game installed but no room entered yet, so that globals can be set
  // before the start; the next boot or room starts it.
  void prepare();
  // A new run on the same save directory, from the game's first room.
  void boot();
  // A room change by name or code; before any run, starts one directly in that room.
  bool room(std::string_view name_or_code);
  void seed(std::uint64_t s);

  // Frames.
  void step(int frames = 1);
  // Steps until cond holds (checked before each frame); false when it never did.
  bool until(const std::function<bool()>& cond, int max_frames = 600);

  // Input in room coordinates (through the view) or interface coordinates.
  void move(double x, double y);
  void move_gui(double gx, double gy);
  void press(double x, double y, Button b = Button::Left);    // one frame with the button going down
  void release(double x, double y, Button b = Button::Left);  // one frame with it going up
  void click(double x, double y);                             // press, then release
  void press_gui(double gx, double gy, Button b = Button::Left);
  void release_gui(double gx, double gy, Button b = Button::Left);
  void click_gui(double gx, double gy);
  void hold(int frames);  // frames with the left button down
  void key(Key k);        // one frame down, one up
  // The centre of the first instance's box, in the coordinates it is hit in.
  bool click_object(std::string_view object);
  bool press_object(std::string_view object);

  Instance* find(std::string_view object);
  Instance& spawn(std::string_view object, double x, double y);
  VarRef global(std::string_view name) { return world_ ? world_->global(name) : VarRef{}; }
  VarRef field(std::string_view object, std::string_view name);

  std::filesystem::path save_dir() const { return save_dir_; }
  std::filesystem::path save_path() const;
  IniFile ini() const { return IniFile(save_path()); }
  // Writes keys of the save file (before the next start, or now), a number as a number.
  struct IniWrite {
    std::string_view section, key, value;
  };
  void write_ini(std::span<const IniWrite> writes);
  void write_ini(std::string_view section, std::string_view key, std::string_view value) {
    const IniWrite w{section, key, value};
    write_ini(std::span(&w, 1));
  }

  HeadlessRenderer& renderer() { return renderer_; }
  // A picture of the last frame: real when a real renderer draws, else only recorded.
  bool screenshot(const std::filesystem::path& png) {
    return tee_ ? tee_->screenshot(png) : renderer_.screenshot(png);
  }
  HeadlessAudio& audio() { return audio_; }
  // How many times the kept record of audio calls starts a sound (positioned plays aside).
  int plays(std::string_view sound);
  HeadlessImages& images() { return images_; }
  ScriptedInput& input() { return input_; }
  HeadlessDisplay& display() { return display_; }
  RecordingBrowser& browser() { return browser_; }
  RecordingAchievements& achievements() { return achievements_; }
  // The store the game sets its achievements in: the recorder, or the file of a window run.
  Achievements& achievement_store() {
    return disk_achievements_ ? static_cast<Achievements&>(*disk_achievements_) : achievements_;
  }
  RecordingMessageBox& message_box() { return message_box_; }
  ManualClock& clock() { return clock_; }
  const SpriteTable& sprites() const { return sprites_; }
  const SoundTable& sounds() const { return sounds_; }

 private:
  void new_world();
  void button_frame(Button b, bool down);
  bool at_object(std::string_view object, double* x, double* y, bool* gui);

  Options options_;
  std::shared_ptr<GameModule> game_;
  std::filesystem::path save_dir_;
  bool own_dir_ = false;
  SpriteTable sprites_;
  SoundTable sounds_;
  PathTable paths_;
  std::array<int, 3> parses_{};  // the data files' parses the three tables come from
  HeadlessRenderer renderer_;
  HeadlessAudio audio_;
  HeadlessImages images_;
  ScriptedInput input_;
  HeadlessDisplay display_;
  RecordingBrowser browser_;
  RecordingAchievements achievements_;
  std::unique_ptr<LocalAchievements> disk_achievements_;
  RecordingMessageBox message_box_;
  ManualClock clock_;
  std::unique_ptr<TeeRenderer> tee_;
  std::unique_ptr<World> world_;
  int world_serial_ = 0;
};

// The game's own module.
std::shared_ptr<GameModule> default_game();

}  // namespace nyla
