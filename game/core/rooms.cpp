/*
 * Builds the definitions of all rooms into one vector indexed by room code. Playable rooms combine
 * a shared list of placements with the content their own files registered, and the remaining
 * rooms, such as menus and cut scenes, come from a fixed table here. Both kinds pass through
 * make_room(), which turns object names into ids and adds the background. The contents must
 * therefore be registered before make_rooms() runs. The small lookups between codes, names and
 * rooms also live here, and they answer with an empty name or a fallback room for a code they
 * cannot use.
 */
#include "game/core/rooms.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/world/world.hpp"
#include "game/core/boot.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk_family.hpp"
#include "game/interface/hud.hpp"

namespace nyla::game {

namespace {

// Made from the same list as the enum, so a room's code is also the index of its name. The
// assertion below checks that the two have the same length.
constexpr std::string_view kRoomNames[] = {
#define NYLA_RM_NAME(name) #name,
    NYLA_ROOM_LIST(NYLA_RM_NAME)
#undef NYLA_RM_NAME
};
static_assert(std::size(kRoomNames) == code(Rm::count));

// Placement order is behaviour: the gameplay controller first, then the room's controller
// (the girl reads the room code it sets), the girl's tracker, the girl, the cat controller
// and the interface. An arrow is placed only where it leads somewhere.
std::vector<Placed> playable_placements(const RoomContent& room) {
  std::vector<Placed> placed = {{"obj_gameplay", 0, 0}};
  // Placed keeps just the character pointer, so the name has to stay alive in the registry until
  // make_room() has looked it up.
  if (room.controller) placed.push_back({ObjectRegistry::get().info(room.controller()).name.c_str(), 0, 0});
  // The tracker and the girl share one starting position.
  placed.insert(placed.end(), {{"player_parent", room.girl.x, room.girl.y},
                               {"obj_player", room.girl.x, room.girl.y},
                               {"midnight_parent", 0, 0},
                               {"inv", 0, 0},
                               {"obj_text4", 164, 438},
                               {"obj_hudpurse", kPurseX, kPurseY},
                               {"obj_pillbottle", kBottleX, kBottleY}});
  if (room.arrows.left != Rm::none) placed.push_back({"obj_eye_left", kLeftArrowX, kArrowY});
  if (room.arrows.right != Rm::none) placed.push_back({"obj_eye_right", kRightArrowX, kArrowY});
  // Coming after the shared placements, the room's own objects can count on the controller, the
  // girl and the interface having been placed before them.
  placed.insert(placed.end(), room.placed.begin(), room.placed.end());
  // A room that holds a talk holds its answer window, then each family's choices.
  if (!room.talks.empty())
    placed.insert(
        placed.end(),
        {{"obj_dialogwin", 0, 0}, {"obj_mininylaface", 0, 0}, {"obj_diaA", 0, 0}, {"obj_diaB", 0, 0}});
  for (const char* name : room.talks) {
    const TalkKit* k = talk_family(name);
    // An unknown family costs the room that family's choices and a line in the log; the other
    // families are still placed.
    if (!k) {
      log_error("a room holds the talk " + std::string(name) + ", which no family has");
      continue;
    }
    for (const char* choice : {k->def->choice_a, k->def->choice_b})
      if (*choice) placed.push_back({choice, 0, 0});
  }
  return placed;
}

// A room outside the playable range: its placements and, where creation is not null, a function
// for the room to run when it is created.
struct ShellRoom {
  Rm code;
  std::vector<Placed> placed;
  void (*creation)() = nullptr;
};

// The credits object is made by the room's creation function instead of being listed as a
// placement.
void endcreds_creation() { world().create(object_named("obj_drawcreditsy"), 0, 0); }

// The table is built once, on the first call. The order of its rows is free because make_rooms()
// stores each by its code, but the order of objects within a row is kept.
const std::vector<ShellRoom>& shell_rooms() {
  static const std::vector<ShellRoom> rooms = {
      {Rm::ini_room, {}, ini_room_creation},
      {Rm::inloadroom, {{"obj_duskhollow", 427, 240}}},
      {Rm::spraukrum,
       {{"obj_sprauk_eng", 127, 240},
        {"obj_sprauk_ger", 327, 240},
        {"obj_sprauk_esp", 527, 240},
        {"obj_sprauk_rus", 727, 240}}},
      // The new-game button comes first: its create event loads the settings the others read.
      {Rm::mainmenu,
       {{"obj_newgame", 427, 200},
        {"obj_menuItem_lajt", 0, 0},
        {"obj_menuItem_shadow", 0, 0},
        {"menupart_creater", 0, 0},
        {"obj_continue", 427, 255},
        {"obj_options", 427, 310},
        {"obj_chapters", 427, 365},
        {"obj_quit", 427, 420}}},
      // The volume model comes before the full-screen switch's reads, so it starts from the
      // volume the menu loaded, the one this screen stores.
      {Rm::options,
       {{"obj_options_drawmusic", 321, 133},
        {"obj_windowed", 720, 70},
        {"obj_op_fulscren", 580, 70},
        {"obj_vsyncbutton", 650, 130},
        {"obj_shaderbutton", 650, 190},
        {"obj_options_soundButton", 650, 250},
        {"obj_menu_leftbutton", 225, 133},
        {"obj_menu_rajtbutton", 417, 133},
        {"obj_volumpressa", 321, 133},
        {"obj_resbut_left", 225, 230},
        {"obj_resbut_rajt", 417, 230},
        {"obj_Langop_eng", 127, 340},
        {"obj_langop_ger", 327, 340},
        {"obj_langop_esp", 527, 340},
        {"obj_langop_rus", 727, 340},
        {"obj_opcredits", 300, 440},
        {"obj_optionsback", 554, 440}}},
      {Rm::roomch4p1, {{"obj_chapternames_ch4p1", 427, 240}}},
      {Rm::roomch4p2, {{"obj_chapternames_ch4p2", 427, 240}}},
      {Rm::Cut_Crash, {{"objCutText_Crash", 390, 416}, {"objCutSkip_Crash", 800, 8}}},
      {Rm::Cut_Finale, {{"objCutText_Finale", 390, 416}, {"objCutSkip_Finale", 800, 8}}},
      {Rm::nextor, {{"objFace", 307, 300}, {"objTwit", 547, 300}, {"objGetNxtch", 427, 400}}},
      {Rm::endcreds, {}, endcreds_creation},
  };
  return rooms;
}

// The background's sprite name follows from the room's name, so portroom uses bg_portroom. It goes
// in first and is therefore layer 0.
RoomDef make_room(const World& w, int index, std::string_view name, const std::vector<Placed>& placed) {
  RoomDef r;
  r.code = index;
  r.name = std::string(name);
  BackgroundLayer bg;
  bg.sprite = w.sprite("bg_" + r.name);
  r.backgrounds.push_back(bg);
  for (const Placed& p : placed) {
    // Instances keep the order of the list, on which the comments about placement order rely.
    r.instances.emplace_back(object_named(p.object), p.x, p.y, p.creation);
  }
  return r;
}

}  // namespace

RoomDef playable_room(const World& w, const RoomContent& content, int index, std::string_view name) {
  RoomDef r = make_room(w, index, name, playable_placements(content));
  r.width = content.width;
  r.height = content.height;
  r.view = content.view;
  // The extra layers follow the background, so the first of them has index 1. Code that changes a
  // layer's speed by index depends on this order.
  for (const RoomLayer& l : content.layers) {
    BackgroundLayer bg;
    bg.sprite = w.sprite(l.sprite);
    bg.htiled = l.htiled;
    bg.vtiled = l.vtiled;
    bg.hspeed = l.hspeed;
    bg.vspeed = l.vspeed;
    r.backgrounds.push_back(bg);
  }
  place_blockers(r, content.blockers);
  return r;
}

std::string_view room_name(Rm r) {
  // Rm::none and Rm::count are refused before the table is indexed. The names are literals, so the
  // returned view stays valid for the whole run.
  if (r <= Rm::none || r >= Rm::count) return {};
  return kRoomNames[code(r)];
}

Rm room_of(double c) {
  // The test is written as a negation so that NaN fails it too. It also comes before the cast,
  // because converting a double that does not fit an int is undefined. Thus 12 gives itlongroom,
  // while 12.5, -1 and 37 give Rm::none.
  if (!(c >= 0 && c < code(Rm::count)) || std::round(c) != c) return Rm::none;
  return static_cast<Rm>(static_cast<int>(c));
}

std::vector<RoomDef> make_rooms(const World& w) {
  // One slot for each code. The playable loop fills 6 to 31 and the shell table the other eleven,
  // so a new room has to come in through one of the two.
  std::vector<RoomDef> rooms(code(Rm::count));
  for (int c = kFirstPlayable; c <= kLastPlayable; ++c) {
    const Rm rm = static_cast<Rm>(c);
    if (const RoomContent* content = room_content(rm)) {
      rooms[c] = playable_room(w, *content, c, room_name(rm));
    } else {
      log_error("room " + std::string(room_name(rm)) + " has no content");
      // The room still gets its code, name and background, so its slot is not left as a default
      // definition.
      rooms[c] = make_room(w, c, room_name(rm), {});
    }
  }
  for (const ShellRoom& s : shell_rooms()) {
    // This replaces the whole slot, so the creation function has to be set afterwards.
    rooms[code(s.code)] = make_room(w, code(s.code), room_name(s.code), s.placed);
    if (s.creation) rooms[code(s.code)].creation = s.creation;
  }
  return rooms;
}

// The name is empty for a code that is not a room, for a room without content and for one without
// a controller.
std::string_view controller_name(int c) {
  const RoomContent* content = room_content(static_cast<double>(c));
  if (!content || !content->controller) return {};
  return ObjectRegistry::get().info(content->controller()).name;
}

// Chooses where a saved code resumes: 14 gives upshiprum, while 3, the main menu, and a broken
// value such as 14.5 both lead to ini_room.
Rm continue_room(double c) {
  const Rm r = room_of(c);
  return is_playable(r) ? r : Rm::ini_room;
}

}  // namespace nyla::game
