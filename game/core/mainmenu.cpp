/*
 * Runs the main menu, from loading the settings to leaving for a game, the options or the store.
 * obj_newgame's create is the set-up: it fills the globals from the save file, starts the music
 * and sets g.menuclicka to 1. That flag is the gate shared by the buttons, which react only while
 * it is 1. open_dialog sets it to 0 when the notice or the question appears, and the No button
 * puts it back. Both dialogs lead to start_new_game, which clears the progress and changes room.
 */
#include "game/core/mainmenu.hpp"

#include <array>
#include <string>

#include "engine/world/api.hpp"
#include "game/characters/waypoints.hpp"
#include "game/core/globals.hpp"
#include "game/core/rooms.hpp"
#include "game/core/save.hpp"
#include "game/interface/interface_util.hpp"

namespace nyla::game {

namespace {

// No button art yet: each label is written over its placeholder, in the current language.
// Columns: "ENG" (the Chinese set), "GER", "ESP", "RUS".
enum Word { NewGame, Continue, Options, Chapters, Quit, Notice, Question, Ok, No, kWordCount };
// Rows follow the order of Word. The label() numbers 0 to 4 of the buttons index the same rows, so
// the first five must stay in place.
constexpr std::array<std::array<std::string_view, 4>, kWordCount> kWords{{
    {"新游戏", "Neues Spiel", "Nueva partida", "Новая игра"},
    {"继续", "Fortsetzen", "Continuar", "Продолжить"},
    {"设置", "Optionen", "Opciones", "Настройки"},
    {"章节", "Kapitel", "Capítulos", "Главы"},
    {"退出", "Beenden", "Salir", "Выход"},
    {"游戏会自动保存进度。", "Das Spiel speichert von selbst.", "El juego se guarda solo.",
     "Игра сохраняется сама."},
    {"开始新游戏？进度将被覆盖。", "Neues Spiel? Der Fortschritt geht verloren.",
     "¿Nueva partida? Se perderá el progreso.", "Новая игра? Прогресс будет потерян."},
    {"确定", "OK", "Aceptar", "ОК"},
    {"取消", "Nein", "No", "Нет"},
}};

std::string_view word(int w) { return kWords[w][language_column()]; }

// draw_text takes the top of the text, so half its scaled height is taken off: a 20 pixel text on
// a button at y 100 with scale 1 starts at 90, or at 70 with dy -20. The label takes the
// instance's scale and alpha, so it grows and vanishes with it.
void write_over(const Instance& i, double dy, std::string_view text) {
  TextStyle s;
  s.align = Align::Center;
  s.scale = i.image_xscale;
  s.alpha = i.image_alpha;
  renderer().draw_text(i.x, i.y + dy - renderer().text_height(text) * i.image_yscale / 2, text, s);
}

bool mouse_over(const Instance& i) { return i.bbox().contains(world().mouse_x(), world().mouse_y()); }

constexpr double kHoverScale = 1.03;
constexpr double kMenuEpsilon = 0.000001;

}  // namespace

bool chapters_opens_store(OsKind os) { return os == OsKind::Android || os == OsKind::Windows; }

void start_new_game() {
  audio().stop_all();
  edit_save_file([](IniFile& ini) {
    // The sections go before the room change. obj_newgame's room_end then writes insanemode into
    // "save" again, so that key is there after a new game.
    if (ini.section_exists("save")) ini.delete_section("save");
    if (ini.section_exists("dat")) ini.delete_section("dat");
  });
  room_goto(Rm::roomch4p1);
}

// Lower depths lie in front: decoration at 80 to 100, the dim layer at -10 over the buttons, the
// dialogs at -20 and their buttons at -30. A new dialog part needs a depth below -10 or it is
// dimmed too.
NYLA_DEFINE(menu_button, .sprite = "spr_menu_button")
NYLA_DEFINE(menu_waiting_button, .sprite = "spr_menu_button")
NYLA_DEFINE(obj_newgame, .sprite = "spr_menu_button")
NYLA_DEFINE(obj_continue, .sprite = "spr_menu_button")
NYLA_DEFINE(obj_options, .sprite = "spr_menu_button")
NYLA_DEFINE(obj_chapters, .sprite = "spr_menu_button")
NYLA_DEFINE(obj_quit, .sprite = "spr_menu_button")
NYLA_DEFINE(obj_backergrund, .sprite = "spr_blacknull", .depth = -10)
NYLA_DEFINE(obj_kvesti_autosave, .sprite = "spr_kvesti", .depth = -20)
NYLA_DEFINE(obj_kvesti_newgame, .sprite = "spr_kvesti", .depth = -20)
NYLA_DEFINE(obj_kvesti_newOK, .sprite = "spr_kvesti_button", .depth = -30)
NYLA_DEFINE(obj_kvesti_newNO, .sprite = "spr_kvesti_button", .depth = -30)
NYLA_DEFINE(obj_menuItem_lajt, .sprite = "spr_menuItem_lajt", .depth = 100)
NYLA_DEFINE(obj_menuItem_shadow, .sprite = "spr_menuItem_shadow", .depth = 90)
NYLA_DEFINE(menupart_creater)
NYLA_DEFINE(obj_menuparts, .sprite = "spr_menuparts", .depth = 80)
NYLA_DEFINE(obj_beta, .depth = -5)

// --- the buttons --------------------------------------------------------------------------

void menu_button::create() {
  // The frames are languages, not an animation, so the image must stand still.
  image_speed = 0;
  image_index = language_frame();
}

// While the notice or the question is open the scale stays as it was.
void menu_button::step() {
  if (g.menuclicka == 1) image_xscale = image_yscale = mouse_over(*this) ? kHoverScale : 1.0;
}

void menu_button::draw() {
  draw_self();
  write_over(*this, 0, word(label()));
}

void menu_waiting_button::create() {
  menu_button::create();
  canclick = 0;
  alarm_[0] = 30;
}

void menu_waiting_button::alarm(int n) {
  if (n == 0) canclick = 1;
}

// Both gates must be open: the button's own 30 frame wait and the menu's shared flag.
bool menu_waiting_button::ready() const { return canclick == 1 && g.menuclicka == 1; }

// Derived buttons supply only act(); the checks stay here.
void menu_waiting_button::release(Button b) {
  if (b == Button::Left && ready()) act();
}

// The menu's set-up lives here and runs on every visit.
void obj_newgame::create() {
  menu_button::create();
  canclicka = 0;
  alarm_[0] = 30;
  scrLoad();
  g.gp = read_setting("SET", "odakissa", -1);
  g.conspiracy = read_setting("SET", "conspiracy", 0);
  g.language = read_language();
  g.allow_shader = read_setting("SHADERS", "SHADER", 1);
  // menu_button::create picked a frame before g.language was read, and step never picks one again,
  // so it is chosen anew here.
  image_index = language_frame();
  nyla::create<obj_nylamouse>(world().mouse_x(), world().mouse_y());
  // Needed on every visit: a game started from the notice or the question leaves the flag at 0.
  g.menuclicka = 1;

  // Back from the options screen the music runs on; from anywhere else everything stops first.
  Audio& a = audio();
  const SoundId music = world().sound("music_mainmenu");
  const SoundId creak = world().sound("snd_mainmenucreak");
  // The menu music still playing is the sign of a return from the options. The test must come
  // before the music is started below.
  if (!a.is_playing(music)) a.stop_all();
  // sound_on decides only about the creak; the music plays either way.
  if (g.sound_on == 1) {
    a.set_gain(creak, g.musicvol, 0);
    // Still looping when the options screen hands back: a second voice would double it.
    if (!a.is_playing(creak)) a.play(creak, true);
  }
  a.set_gain(music, g.musicvol, 0);
  if (!a.is_playing(music)) a.play(music, true);

  // This is a static member, so the value outlives the menu until something else sets it.
  Real::epsilon = kMenuEpsilon;
  alarm_[1] = 1;
}

void obj_newgame::alarm(int n) {
  if (n == 0) canclicka = 1;
  if (n == 1) g.current_song = g.song_queue = -1;
}

// Takes a release only after its own 30 frames, with the menu's flag at 1 and neither dialog
// present, so two dialogs cannot be stacked from here.
void obj_newgame::release(Button b) {
  if (b != Button::Left || canclicka != 1 || g.menuclicka != 1) return;
  if (exists<obj_kvesti_autosave>() || exists<obj_kvesti_newgame>()) return;
  // A stored conspiracy of 0 gets the plain notice; any other value gets the question, which can
  // be declined.
  if (g.conspiracy == 0)
    nyla::create<obj_kvesti_autosave>(x, y);
  else
    nyla::create<obj_kvesti_newgame>(x, y);
}

// Every way out of the menu lands in sane mode.
void obj_newgame::room_end() {
  // The global and the stored value are cleared together, so a later load cannot bring the old
  // mode back.
  g.insanemode = 0;
  write_setting("save", "insanemode", 0);
}

void obj_continue::act() {
  audio().stop_all();
  room_goto(continue_room(read_setting("save", "lastroom", 0)));
}

// No stop_all here, unlike Continue: obj_newgame's create relies on the music running through the
// options screen.
void obj_options::act() { room_goto(Rm::options); }

// User event 1 is a second way in, held to the same checks as a mouse release.
void obj_options::user_event(int n) {
  if (n == 1 && ready()) act();
}

void obj_chapters::act() {
  // Either service may be absent; then the button does nothing.
  const Services& s = world().services();
  if (s.display && s.browser && chapters_opens_store(s.display->os()))
    s.browser->open_url(kNextChapterStoreUrl);
}

// Acts on the press and without the 30 frame wait, but still not under a dialog.
void obj_quit::press(Button b) {
  if (b == Button::Left && g.menuclicka == 1) world().game_end();
}

// --- the notice, the question and the dim layer ----------------------------------------

void obj_backergrund::create() {
  image_alpha = 0;
  image_xscale = image_yscale = 42;
}

// awaygo is raised by the cleanup of obj_kvesti_newgame and turns the fade around; until then the
// layer darkens.
void obj_backergrund::step() {
  if (awaygo == 0) {
    fade_in(*this, 0.1, 0.4);
  } else {
    fade_out(*this, 0.1);
  }
}

namespace {
// Shared opening of both dialogs: closes the menu's gate, then lays the dim layer from 32 pixels
// above and left of the view's corner so that the edges are covered.
void open_dialog(Instance& self) {
  g.menuclicka = 0;
  nyla::create<obj_backergrund>(world().view_x - 32, world().view_y - 32);
  self.image_speed = 0;
  self.image_index = language_frame();
}
}  // namespace

void obj_kvesti_autosave::create() {
  // The notice is born inside the release that pressed New game. The 10 frames keep that same
  // click from starting the game at once.
  open_dialog(*this);
  alarm_[0] = 10;
}

void obj_kvesti_autosave::alarm(int n) {
  if (n == 0) ready = 1;
}

void obj_kvesti_autosave::release(Button b) {
  if (b == Button::Left && ready == 1) start_new_game();
}

void obj_kvesti_autosave::draw() {
  draw_self();
  write_over(*this, -20, word(Notice));
}

// The two answers stand at fixed room positions, while the question itself appears where the New
// game button is.
void obj_kvesti_newgame::create() {
  nyla::create<obj_kvesti_newNO>(245, 255);
  nyla::create<obj_kvesti_newOK>(528, 255);
  open_dialog(*this);
}

// Tied to the question's end rather than to the No button, so the dim layer goes however the
// question is removed.
void obj_kvesti_newgame::cleanup() { write<obj_backergrund>(&obj_backergrund::awaygo, 1); }

void obj_kvesti_newgame::draw() {
  draw_self();
  write_over(*this, -20, word(Question));
}

void obj_kvesti_newOK::release(Button b) {
  if (b == Button::Left) start_new_game();
}

void obj_kvesti_newOK::draw() {
  draw_self();
  write_over(*this, 0, word(Ok));
}

// Alpha 0 marks an answer already given, so a second release in the two frames of waiting cannot
// set the alarm again. The button hides instead of destroying itself because it still has to carry
// that alarm.
void obj_kvesti_newNO::release(Button b) {
  if (b != Button::Left || image_alpha == 0) return;
  destroy_all<obj_kvesti_newgame>();
  destroy_all<obj_kvesti_newOK>();
  image_alpha = 0;
  alarm_[0] = 2;
}

// Two frames on, so the release that closed the question reaches no menu button.
void obj_kvesti_newNO::alarm(int) {
  g.menuclicka = 1;
  instance_destroy();
}

void obj_kvesti_newNO::draw() {
  draw_self();
  write_over(*this, 0, word(No));
}

// --- decoration -------------------------------------------------------------------------

void obj_menuItem_lajt::create() { image_alpha = 0.45; }

// Alpha swings between 0.45 and 0.7. With 0.006 to 0.01 added per frame, one way takes roughly 25
// to 42 frames, and the fresh random step keeps the pulse uneven. The turn comes after the step,
// so a limit may be passed by less than 0.01.
void obj_menuItem_lajt::step() {
  const double d = random().random_range(0.006, 0.01);
  if (rising == 1) {
    image_alpha += d;
    if (image_alpha >= 0.7) rising = 0;
  } else {
    image_alpha -= d;
    if (image_alpha <= 0.45) rising = 1;
  }
}

void obj_menuItem_shadow::create() { image_alpha = 0.75; }

namespace {
void spawn_particle() {
  nyla::create<obj_menuparts>(random().random_range(96, 459), random().random_range(32, 160));
}
}  // namespace

// Three particles at once keep the menu from starting empty; after that the alarm adds one at a
// time.
void menupart_creater::create() {
  random().reseed();
  for (int i = 0; i < 3; ++i) spawn_particle();
  alarm_[0] = 60;
}

void menupart_creater::alarm(int) {
  spawn_particle();
  // The alarm sets itself again, which keeps the stream going for as long as this instance lives.
  alarm_[0] = choose({60, 90});
}

// Both speeds are positive, so particles drift right and down: 0.3 to 0.6 pixels a frame over 120
// to 180 frames is 36 to 108 pixels each way before fading starts.
void obj_menuparts::create() {
  image_speed = 0;
  image_index = irandom_range(0, 1);
  image_alpha = 0;
  alarm_[0] = irandom_range(120, 180);
  hs = random().random_range(0.3, 0.6);
  vs = random().random_range(0.3, 0.6);
  spin = choose({-0.05, 0.05});
}

void obj_menuparts::alarm(int) { fading = 1; }

void obj_menuparts::step() {
  if (fading == 0) {
    fade_in(*this, 0.05);
  } else {
    // From full alpha the fade takes about 50 frames. The particle removes itself at the end, and
    // the return skips moving an instance that is already gone.
    image_alpha -= 0.02;
    if (image_alpha <= 0) {
      instance_destroy();
      return;
    }
  }
  x += hs;
  y += vs;
  image_angle += spin;
}

void obj_beta::draw() {
  TextStyle s;
  s.align = Align::Center;
  renderer().draw_text(world().room_width() / 2.0, 8, "Test build: not for release", s);
}

// Without a message box service the key does nothing. The codes are only listed here, not acted
// on.
void obj_beta::key_press(Key k) {
  if (k != Key::Space || !world().services().message_box) return;
  world().services().message_box->show_async(
      "Jump codes: 1 port clearing, 2 ship, 3 upper deck, 4 homecoming. Languages: E, G, S, R.");
}

}  // namespace nyla::game
