#include "game/core/rooms.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/world/world.hpp"
#include "game/characters/blockers.hpp"
#include "game/core/boot.hpp"
#include "game/interface/hud.hpp"

namespace nyla::game {

namespace {

struct PlayableRoom {
  int code;
  std::string_view name, controller;
};
constexpr PlayableRoom kPlayable[] = {
    {6, "nylahomeroom", "obj_nylahomeroomsave"}, {7, "traproom", "obj_traproomsave"},
    {8, "outsideship", "obj_outsideshipsave"},   {9, "mooseroom", "obj_mooseroomsave"},
    {10, "portroom", "obj_portroomsave"},        {11, "edgeroom", "obj_edgeroomsave"},
    {12, "itlongroom", "obj_itlongsave"},        {13, "lockroom", "obj_lockysave"},
    {14, "upshiprum", "obj_upshiproomsave"},     {15, "cockpitroom", "obj_cockpitsave"},
    {16, "arcaderoom", "obj_arcadasave"},        {17, "gardhissrom", "obj_hissromsave"},
    {18, "caleforoom", "obj_caleroomsave"},      {19, "pitviewroom", "obj_pitviewsave"},
    {20, "enginerum", "obj_enginesave"},         {21, "chemroom", "obj_chemroomsave"},
    {22, "pupshowroom", "obj_pupshow_bg"},       {23, "crashsite", "obj_crashroomsave"},
    {24, "insidecar", "obj_carscenesave"},       {25, "hazerum", "obj_hazerumsave"},
    {26, "nylahomeout", "obj_nylahomeoutsave"},  {27, "outsidesem", "obj_outsidesemsave"},
    {28, "insidesem", "obj_insidesemsave"},      {29, "toolrummet", "obj_toolrumsave"},
    {30, "biggrave", "obj_biggravesave"},        {31, "incarbig", "obj_incarbarsave"},
};

struct Placed {
  std::string_view object;
  double x, y;
};

// Placement order is behaviour: the gameplay controller first, then the room's controller
// (the girl reads the room code it sets), the girl's tracker, the girl, the cat controller
// and the interface. An arrow is placed only where it leads somewhere.
std::vector<Placed> playable_placements(const PlayableRoom& room) {
  std::vector<Placed> placed = {{"obj_gameplay", 0, 0},    {room.controller, 0, 0},   {"player_parent", 427, 360},
                                {"obj_player", 427, 360},  {"midnight_parent", 0, 0}, {"inv", 0, 0},
                                {"obj_text4", 164, 438},   {"obj_hudpurse", kPurseX, kPurseY},
                                {"obj_pillbottle", kBottleX, kBottleY}};
  if (arrow_target(ArrowSide::Left, room.code)) placed.push_back({"obj_eye_left", kLeftArrowX, kArrowY});
  if (arrow_target(ArrowSide::Right, room.code)) placed.push_back({"obj_eye_right", kRightArrowX, kArrowY});
  return placed;
}

struct ShellRoom {
  int index;
  std::string_view name;
  std::vector<Placed> placed;
  void (*creation)();
};

void endcreds_creation() {
  world().create(ObjectRegistry::get().find("obj_drawcreditsy"), 0, 0);
}

// The rooms without a code of their own take the numbers the playable codes leave free.
std::vector<ShellRoom> shell_rooms() {
  return {
      {0, "ini_room", {}, ini_room_creation},
      {1, "inloadroom", {{"obj_duskhollow", 427, 240}}, nullptr},
      {2, "spraukrum",
       {{"obj_sprauk_eng", 127, 240}, {"obj_sprauk_ger", 327, 240}, {"obj_sprauk_esp", 527, 240},
        {"obj_sprauk_rus", 727, 240}},
       nullptr},
      // The new-game button comes first: its create event loads the settings the others read.
      {3, "mainmenu",
       {{"obj_newgame", 427, 200}, {"obj_menuItem_lajt", 0, 0}, {"obj_menuItem_shadow", 0, 0},
        {"menupart_creater", 0, 0}, {"obj_continue", 427, 255}, {"obj_options", 427, 310},
        {"obj_chapters", 427, 365}, {"obj_quit", 427, 420}},
       nullptr},
      // The volume model comes before the full-screen switch's reads, so it starts from the
      // volume the menu loaded, the one this screen stores.
      {4, "options",
       {{"obj_options_drawmusic", 321, 133}, {"obj_windowed", 720, 70}, {"obj_op_fulscren", 580, 70},
        {"obj_vsyncbutton", 650, 130}, {"obj_shaderbutton", 650, 190},
        {"obj_options_soundButton", 650, 250}, {"obj_menu_leftbutton", 225, 133},
        {"obj_menu_rajtbutton", 417, 133}, {"obj_volumpressa", 321, 133},
        {"obj_resbut_left", 225, 230}, {"obj_resbut_rajt", 417, 230}, {"obj_Langop_eng", 127, 340},
        {"obj_langop_ger", 327, 340}, {"obj_langop_esp", 527, 340}, {"obj_langop_rus", 727, 340},
        {"obj_opcredits", 300, 440}, {"obj_optionsback", 554, 440}},
       nullptr},
      {5, "roomch4p1", {{"obj_chapternames_ch4p1", 427, 240}}, nullptr},
      {32, "roomch4p2", {{"obj_chapternames_ch4p2", 427, 240}}, nullptr},
      {33, "Cut_Crash", {{"objCutText_Crash", 390, 416}, {"objCutSkip_Crash", 800, 8}}, nullptr},
      {34, "Cut_Finale", {{"objCutText_Finale", 390, 416}, {"objCutSkip_Finale", 800, 8}}, nullptr},
      {35, "nextor", {{"objFace", 307, 300}, {"objTwit", 547, 300}, {"objGetNxtch", 427, 400}}, nullptr},
      {36, "endcreds", {}, endcreds_creation},
  };
}

RoomDef make_room(const World& w, int index, std::string_view name, const std::vector<Placed>& placed) {
  RoomDef r;
  r.code = index;
  r.name = std::string(name);
  BackgroundLayer bg;
  bg.sprite = w.sprite("bg_" + r.name);
  r.backgrounds.push_back(bg);
  for (const Placed& p : placed) {
    const ObjectId obj = ObjectRegistry::get().find(p.object);
    if (obj == kNoObject) log_error("room " + r.name + ": no object " + std::string(p.object) + " to place");
    r.instances.emplace_back(obj, p.x, p.y);
  }
  return r;
}

}  // namespace

std::vector<RoomDef> make_rooms(const World& w) {
  const std::vector<ShellRoom> shell = shell_rooms();
  std::vector<RoomDef> rooms(std::size(kPlayable) + shell.size());
  for (const PlayableRoom& p : kPlayable)
    place_blockers(rooms[p.code] = make_room(w, p.code, p.name, playable_placements(p)));
  for (const ShellRoom& s : shell) {
    rooms[s.index] = make_room(w, s.index, s.name, s.placed);
    if (s.creation) rooms[s.index].creation = s.creation;
  }
  return rooms;
}

bool is_playable_code(int code) { return code >= kFirstPlayable && code <= kLastPlayable; }

std::string_view controller_name(int code) {
  for (const PlayableRoom& p : kPlayable)
    if (p.code == code) return p.controller;
  return {};
}

int continue_room(double code) {
  if (!(code >= kFirstPlayable && code <= kLastPlayable) || std::round(code) != code) return 0;
  return static_cast<int>(code);
}

}  // namespace nyla::game
