/*
 * Builds a game with two extra rooms in which the tests can press hot spots under known
 * conditions. The rows define the spots, add_interface_rooms places them, and interface_game hands
 * that function to an edited game which the harness then runs. InterfaceRoom enters the first
 * room, sets the interface free and reads back what a press caused, from the last drawn frame and
 * from a spy object that notes the girl's poses in each step. The hooked spot takes its answers
 * from one settings object shared by the whole process.
 */
#include "tests/game/hotspot_fixture.hpp"

#include "game/characters/player_parent.hpp"
#include "game/core/room_content.hpp"
#include "game/texts/captions/caption_families.hpp"
#include "tests/game/edited_game.hpp"

namespace nyla::game::test {

NYLA_DEFINE(fx_posespy)

HookSettings& hook_settings() {
  // Made at the first call and kept until the process ends, so settings changed by one test are
  // still there for the next unless it sets them again.
  static HookSettings s;
  return s;
}

// A flag that stays 1 for several frames is noted once per frame. The repeats do no harm, since
// asked() only looks whether a name occurs. Without a girl nothing is noted.
void fx_posespy::step() {
  player_parent* p = the<player_parent>();
  if (!p) return;
  const std::pair<const char*, Real player_parent::*> poses[] = {{"wonder", &player_parent::wonder},
                                                                 {"pickup", &player_parent::pickup},
                                                                 {"sad", &player_parent::sad},
                                                                 {"stand", &player_parent::stand},
                                                                 {"smile", &player_parent::smile}};
  for (const auto& [name, flag] : poses)
    if (p->*flag == 1) asked.emplace_back(name);
}

namespace {

// One spot to walk to and one that answers at once. Each has a different thought for a plain press
// and for its accepted item, such as 42 and 43 with item 85, so a test can tell which path was
// taken.
const HotspotDef kFixtureSpots[] = {
    {.object = "fx_walkspot",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .x = kSpotX,
     .y = kSpotY,
     .id = 5,
     .kind = HotspotKind::Walk,
     .xx = kStandX,
     .yy = kStandY,
     .eye_x = 300,
     .eye_y = 150,
     .facing = 180,
     .states = {HotspotState{.label = 5,
                             .thoughts = {42},
                             .pose = &player_parent::wonder,
                             .refusal_pose = &player_parent::pickup}},
     .accepts = {AcceptedItem{.item = 85, .thought = 43}}},
    {.object = "fx_nowspot",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .x = kNowX,
     .y = kNowY,
     .kind = HotspotKind::Immediate,
     .states = {HotspotState{.label = 93,
                             .thoughts = {226, 227},
                             .pose = &player_parent::sad,
                             .refusal_pose = &player_parent::pickup}},
     .accepts = {AcceptedItem{.item = 86, .thought = 13}}},
};
NYLA_ROWS(hotspot, kFixtureSpots)

// A hot spot whose hooks the test sets.
struct fx_hooked : hotspot {
  NYLA_OBJECT(fx_hooked, hotspot)
  bool shows_label() const override { return hook_settings().label; }
  // The hooks read the settings at each call, so a test can change the answer while the spot is
  // already in the room.
  bool arrival_waits() const override { return hook_settings().waits; }
  std::pair<double, double> eye_point() const override {
    return {hook_settings().eye_x, hook_settings().eye_y};
  }
  double facing() const override { return hook_settings().facing; }
};
const HotspotDef kHooked[] = {
    {.object = "fx_hookspot",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .x = kHookX,
     .y = kHookY,
     .id = 6,
     .xx = kStandX,
     .yy = kStandY,
     .states = {HotspotState{.label = 7, .thoughts = {42}}}},
};
NYLA_DEFINE(fx_hooked)
NYLA_ROWS(fx_hooked, kHooked)

// The interface room with the fixture's two spots, and the port clearing to walk in.
void add_interface_rooms(const World&, std::vector<RoomDef>& rooms) {
  RoomDef r;
  // The code is the index the room is about to get, so it must be taken before the push_back; the
  // second room takes its own after the first is in.
  r.code = static_cast<int>(rooms.size());
  r.name = "fx_interface";
  r.backgrounds = rooms[code(Rm::portroom)].backgrounds;
  auto place = [&](std::string_view name, double x, double y) {
    r.instances.emplace_back(ObjectRegistry::get().find(name), x, y);
  };
  place("fx_posespy", 0, 0);
  place("player_parent", 427, 360);
  place("inv", 0, 0);
  place("obj_text4", 164, 438);
  for (const Placed& p : placed_rows(kFixtureSpots, kHooked)) place(p.object, p.x, p.y);
  rooms.push_back(std::move(r));

  // The port clearing as it is laid out, girl and all, without its controller's scenes.
  RoomDef walk = rooms[code(Rm::portroom)];
  // walk is a copy, so the changes below leave the real port clearing as it is.
  walk.code = static_cast<int>(rooms.size());
  walk.name = "fx_walk";
  std::erase_if(walk.instances, [](const Placement& p) {
    return ObjectRegistry::get().is_a(p.object, ObjectRegistry::get().find("room_controller"));
  });
  walk.instances.emplace_back(ObjectRegistry::get().find("fx_walkspot"), kSpotX, kSpotY);
  rooms.push_back(std::move(walk));
}

}  // namespace

std::shared_ptr<GameModule> interface_game() { return std::make_shared<EditedGame>(add_interface_rooms); }

Harness::Options interface_options() {
  Harness::Options o;
  o.game = interface_game();
  return o;
}

InterfaceRoom::InterfaceRoom(const std::string& language) : h(interface_options()) {
  h.room("fx_interface");
  g.language = language;
  g.hideinv = 1;
  g.messagetime = 0;
  // Starts from a known number, so that a test can count remarks from 0.
  g.nowork = 0;
  h.move(10, 470);
  h.step();
}

bool InterfaceRoom::asked(std::string_view pose) {
  fx_posespy& spy = *the<fx_posespy>();
  bool found = false;
  for (const std::string& a : spy.asked) found = found || a == pose;
  // Asking empties the whole list, other poses included: a second question about the same press
  // finds nothing.
  spy.asked.clear();
  return found;
}

void InterfaceRoom::girl_at(double x, double y, bool stopped) {
  // Both pairs get the same point, so code reading either one finds her there.
  write<player_parent>(&player_parent::xx, x);
  write<player_parent>(&player_parent::yy, y);
  write<player_parent>(&player_parent::xv, x);
  write<player_parent>(&player_parent::yv, y);
  g.stoppedmoving = stopped ? 1 : 0;
}

std::vector<DrawCall> InterfaceRoom::gui_texts() const {
  std::vector<DrawCall> out;
  // The cast only serves to reach the renderer from a const method; the frame is read and the
  // matching calls are copied out.
  for (const DrawCall& c : const_cast<Harness&>(h).renderer().last_frame())
    if (c.kind == DrawCall::Kind::Text && c.layer == Layer::Gui) out.push_back(c);
  return out;
}

std::vector<DrawCall> InterfaceRoom::sprites_drawn(std::string_view sprite) {
  std::vector<DrawCall> out;
  const SpriteId id = h.world().sprite(sprite);
  for (const DrawCall& c : h.renderer().last_frame())
    if (c.kind == DrawCall::Kind::Sprite && c.sprite == id) out.push_back(c);
  return out;
}

std::string InterfaceRoom::caption() const {
  const std::vector<DrawCall> t = gui_texts();
  // The first interface text in drawing order; an empty string means none was drawn.
  return t.empty() ? std::string() : t.front().text;
}

std::string table_text(CaptionFamily f, Lang l, long id) {
  std::string s;
  caption_lookup(f, l, id, s);
  return s;
}

}  // namespace nyla::game::test
