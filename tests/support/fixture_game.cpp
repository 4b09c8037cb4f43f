// A tiny world for the runtime's own scenarios: a button that counts presses, a counter
// that counts frames and alarms, a trophy that sets an achievement, and two rooms to move
// between. Scenarios name it with
// `game fixture`; only test programs link it.
#include "engine/world/object_def.hpp"
#include "engine/world/world.hpp"
#include "harness/harness.hpp"
#include "harness/script_runner.hpp"

namespace nyla {

namespace {

struct fx_counter : Instance {
  NYLA_OBJECT(fx_counter, Instance)
  Real steps = 0, alarms = 0, room_starts = 0;
  void create() override { alarm_[0] = 10; }
  void step() override { ++steps; }
  void alarm(int n) override {
    ++alarms;
    alarm_[0] = 10;
  }
  void room_start() override { ++room_starts; }
  NYLA_FIELDS(steps, alarms, room_starts)
};
NYLA_DEFINE(fx_counter)

struct fx_button : Instance {
  NYLA_OBJECT(fx_button, Instance)
  Real presses = 0, target = 1, right_releases = 0;
  void press(Button b) override {
    if (b != Button::Left) return;
    ++presses;
    if (presses >= 3) world().room_goto(static_cast<int>(target.v));
  }
  void global_release(Button b) override {
    if (b == Button::Right) ++right_releases;
  }
  void draw_gui() override {
    world().services().renderer->draw_text(10, 10, "presses " + std::to_string(presses.i()), TextStyle{});
  }
  NYLA_FIELDS(presses, target, right_releases)
};
NYLA_DEFINE(fx_button, .sprite = "spr_fx_box")

// Sets its achievement when pressed, as a scene of the game does.
struct fx_trophy : Instance {
  NYLA_OBJECT(fx_trophy, Instance)
  void press(Button b) override {
    if (b == Button::Left) world().services().achievements->set("ACH_FIXTURE");
  }
};
NYLA_DEFINE(fx_trophy, .sprite = "spr_fx_box")

class FixtureGame final : public GameModule {
 public:
  void install(World& w, const std::filesystem::path&) override {
    w.register_global("score", VarRef{&score_});
    w.register_global("name", VarRef{&name_});
    RoomDef a;
    a.code = 0;
    a.name = "fx_room";
    a.instances.push_back({fx_counter::object_id(), 0, 0});
    a.instances.push_back({fx_button::object_id(), 100, 100});
    a.instances.push_back({fx_trophy::object_id(), 300, 100});
    RoomDef b;
    b.code = 1;
    b.name = "fx_other";
    b.instances.push_back({fx_counter::object_id(), 0, 0});
    w.set_rooms({a, b});
  }
  int first_room() const override { return 0; }
  std::string save_file() const override { return "fixture.ini"; }
  void add_assets(SpriteTable& sprites, SoundTable& sounds, PathTable&) override {
    sprites.add(SpriteInfo{"spr_fx_box", 2, 32, 32, 16, 16, 0, 0, 31, 31});
    sounds.add(SoundInfo{"snd_fx", SoundKind::Effect, 0.5});
  }

 private:
  Real score_ = 0;
  std::string name_;
};

[[maybe_unused]] const bool registered = [] {
  register_script_game("fixture",
                       []() -> std::shared_ptr<GameModule> { return std::make_shared<FixtureGame>(); });
  return true;
}();

}  // namespace

}  // namespace nyla
