/*
 * Lets the player edit the settings held in g and writes them to the save file when the room ends.
 * obj_windowed's create fills g from the file and the real window; switches, size arrows and
 * language buttons then change g directly, and the controls read it back to show their state. The
 * volume is the exception: the arrows and the bar nudge obj_options_drawmusic's own music_volume,
 * which returns to g only at the end. Storing is done by obj_optionsback's room_end, so that
 * instance must be in the room.
 */
#include "game/core/options.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/world/api.hpp"
#include "game/core/display_mode.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/core/save.hpp"
#include "game/interface/interface_util.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

namespace {

// No art yet: every control writes its label over its placeholder in the current language.
// Columns: "ENG" (the Chinese set), "GER", "ESP", "RUS".
enum Word { FullScreen, VSync, Shader, Sound, Music, Size, Credits, Back, Off, On, kWordCount };
// Rows follow the order of Word, and the switches' label() values are Word entries, so a new word
// needs its row at the same place.
constexpr std::array<std::array<std::string_view, 4>, kWordCount> kWords{{
    {"全屏", "Vollbild", "Pantalla completa", "Полный экран"},
    {"垂直同步", "V-Sync", "Sincronía vertical", "Верт. синхр."},
    {"着色器", "Shader", "Sombreado", "Шейдеры"},
    {"声音", "Ton", "Sonido", "Звук"},
    {"音乐", "Musik", "Música", "Музыка"},
    {"分辨率", "Auflösung", "Resolución", "Разрешение"},
    {"制作人员", "Mitwirkende", "Créditos", "Титры"},
    {"返回", "Zurück", "Volver", "Назад"},
    {"关", "Aus", "No", "Выкл"},
    {"开", "An", "Sí", "Вкл"},
}};

std::string_view word(int w) { return kWords[w][language_column()]; }

// y is the middle of the text: 20 pixels high at scale 1, it is drawn from y - 10.
void write_at(double x, double y, std::string_view text, double scale = 1) {
  TextStyle s;
  s.align = Align::Center;
  s.scale = scale;
  renderer().draw_text(x, y - renderer().text_height(text) * scale / 2, text, s);
}

bool mouse_over(const Instance& i) { return i.bbox().contains(world().mouse_x(), world().mouse_y()); }

// Callers check the result for null, so the other controls work without a volume bar in the room.
obj_options_drawmusic* volume_model() { return the<obj_options_drawmusic>(); }

SoundId menu_music() { return world().sound("music_mainmenu"); }

}  // namespace

NYLA_DEFINE(obj_options_drawmusic, .sprite = "spr_options_drawmusic")
NYLA_DEFINE(options_switch, .sprite = "spr_options_switch")
NYLA_DEFINE(obj_windowed, .sprite = "spr_options_windowed")
NYLA_DEFINE(obj_vsyncbutton, .sprite = "spr_options_switch")
NYLA_DEFINE(obj_shaderbutton, .sprite = "spr_options_switch")
NYLA_DEFINE(obj_options_soundButton, .sprite = "spr_options_switch")
NYLA_DEFINE(obj_op_fulscren, .sprite = "spr_op_fulscren")
NYLA_DEFINE(options_arrow, .sprite = "spr_options_arrow")
NYLA_DEFINE(obj_menu_leftbutton, .sprite = "spr_options_arrow")
NYLA_DEFINE(obj_menu_rajtbutton, .sprite = "spr_options_arrow")
NYLA_DEFINE(obj_volumpressa, .sprite = "spr_options_drawmusic")
NYLA_DEFINE(obj_resbut_left, .sprite = "spr_options_arrow")
NYLA_DEFINE(obj_resbut_rajt, .sprite = "spr_options_arrow")
NYLA_DEFINE(options_language, .sprite = "spr_options_lang")
NYLA_DEFINE(obj_Langop_eng, .sprite = "spr_options_lang")
NYLA_DEFINE(obj_langop_ger, .sprite = "spr_options_lang")
NYLA_DEFINE(obj_langop_esp, .sprite = "spr_options_lang")
NYLA_DEFINE(obj_langop_rus, .sprite = "spr_options_lang")
NYLA_DEFINE(obj_opcredits, .sprite = "spr_menu_button")
NYLA_DEFINE(obj_optionsback, .sprite = "spr_menu_button")

// --- the volume ---------------------------------------------------------------------------

double volume_knob_x(double volume) {
  // Repeated steps of 0.05 gather rounding errors, so the volume is first rounded to whole
  // percent. 0.5 gives 250 + 1.4 x 50 = 320 and 0.05 gives 257; 0.33 is no multiple of 5 and falls
  // back to 256. Full volume has its own place at 386, short of the 390 the formula would give.
  const long v = std::lround(volume * 100);
  if (v <= 0 || v > 100 || v % 5 != 0) return 256;
  if (v == 100) return 386;
  return 250 + 1.4 * static_cast<double>(v);
}

// The edited copy starts from g.musicvol as it is at this moment; later changes to the global do
// not reach it.
void obj_options_drawmusic::create() { music_volume = g.musicvol; }

void obj_options_drawmusic::step() {
  // The menu music follows the volume while it is being edited.
  if (audio().is_playing(menu_music())) audio().set_gain(menu_music(), music_volume, 0);
  xx = volume_knob_x(music_volume);
  // Runs every frame, so a mode changed by a size arrow shows in the size text before the button
  // is released.
  apply_display_mode();
}

// Going from 0 to 1 takes 20 steps. The limits are tested before the step, so at either end a
// further nudge does nothing.
void obj_options_drawmusic::nudge(int dir) {
  if (dir < 0 && music_volume > 0) music_volume -= 0.05;
  if (dir > 0 && music_volume < 1) music_volume += 0.05;
}

void obj_options_drawmusic::draw() {
  draw_self();
  SpriteDraw knob;
  knob.sprite = world().sprite("spr_options_volcircle");
  // xx comes from step, so the knob shows the volume as of the last step.
  knob.x = xx;
  knob.y = 133;
  knob.xscale = knob.yscale = 0.8;
  renderer().draw_sprite(knob);
  write_at(x - 190, y, word(Music));
}

// --- the switches -------------------------------------------------------------------------

void options_switch::create() {
  image_speed = 0;
  image_index = 2 * language_frame() + state();
}

// Picked anew each frame so that a toggle or a change of language shows without the switch being
// told. With language frame 1 and the switch on, the frame is 2 x 1 + 1 = 3.
void options_switch::step() { image_index = 2 * language_frame() + state(); }

void options_switch::draw() {
  draw_self();
  const std::string_view onoff = word(state() == 1 ? On : Off);
  // A negative label writes only the state; the full-screen switch uses that, its caption being a
  // separate object. The joined string is a temporary that lives until write_at returns, so the
  // view of it must not be kept.
  write_at(x, y, label() < 0 ? onoff : std::string(word(label())) + ": " + std::string(onoff), image_xscale);
}

// Listens to releases anywhere, so a button pressed and then left with the mouse still shrinks
// back.
void options_switch::global_release(Button b) {
  if (b == Button::Left && grows()) image_xscale = image_yscale = 1;
}

// The screen's entry reads: the switch takes the window as it really is.
void obj_windowed::create() {
  // The base picks its frame before g.language is read below; step corrects it.
  options_switch::create();
  const Display* d = world().services().display;
  g.fullscreen = d && d->fullscreen() ? 1 : 0;
  g.hdmode = read_setting("Vey", "hdmode", 1);
  g.allow_shader = read_setting("SHADERS", "SHADER", 1);
  g.vsync = read_setting("Vey", "vsync", 0);
  g.musicvol = read_setting("SET", "music_vol", 1);
  g.language = read_language();
  g.xres = read_setting("Vey", "xres", 854);
  g.yres = read_setting("Vey", "yres", 480);
}

// Asks the display itself, not g.fullscreen, so the switch stays right if the window changes by
// other means. Without a display it reads as off.
int obj_windowed::state() const {
  const Display* d = world().services().display;
  return d && d->fullscreen() ? 1 : 0;
}

void obj_windowed::press(Button b) {
  if (b != Button::Left) return;
  grow();
  if (Display* d = world().services().display) {
    d->set_fullscreen(!d->fullscreen());
    // Read back instead of assumed, so g holds what the display really did.
    g.fullscreen = d->fullscreen() ? 1 : 0;
  }
}

// Leaves as the back button does; room_end does the storing in both cases.
void obj_windowed::key_press(Key k) {
  if (k == Key::Backspace) room_goto(Rm::mainmenu);
}

int obj_vsyncbutton::state() const { return g.vsync == 1 ? 1 : 0; }
int obj_vsyncbutton::label() const { return VSync; }

void obj_vsyncbutton::press(Button b) {
  if (b != Button::Left) return;
  grow();
  g.vsync = g.vsync == 1 ? 0 : 1;
  // Takes effect at once where there is a display; without one only the setting changes.
  if (Display* d = world().services().display) d->reset(g.vsync == 1);
}

int obj_shaderbutton::state() const { return g.allow_shader == 1 ? 1 : 0; }
int obj_shaderbutton::label() const { return Shader; }

void obj_shaderbutton::press(Button b) {
  if (b != Button::Left) return;
  grow();
  g.allow_shader = g.allow_shader == 1 ? 0 : 1;
}

int obj_options_soundButton::state() const { return g.sound_on == 1 ? 1 : 0; }
int obj_options_soundButton::label() const { return Sound; }

// The menu music plays on either way.
void obj_options_soundButton::release(Button b) {
  if (b == Button::Left) g.sound_on = g.sound_on == 1 ? 0 : 1;
}

void obj_op_fulscren::create() {
  image_speed = 0;
  image_index = language_frame();
}

void obj_op_fulscren::step() { image_index = language_frame(); }

void obj_op_fulscren::draw() {
  draw_self();
  write_at(x, y, word(FullScreen));
}

// --- the arrows ---------------------------------------------------------------------------

void options_arrow::create() {
  image_speed = 0;
  rest();
}

// The mirrored arrows need a negative x scale, so every change of size must go through mirror() or
// a right arrow would flip to the left.
void options_arrow::rest() {
  image_xscale = mirror();
  image_yscale = 1;
}

// Each call sets the alarm to 5 again, so an arrow held down stays large until five frames after
// the last call.
void options_arrow::grow() {
  image_xscale = 1.08 * mirror();
  image_yscale = 1.08;
  alarm_[0] = 5;
}

void options_arrow::step() {
  if (!mouse_over(*this)) rest();
}

void options_arrow::alarm(int) { rest(); }

void obj_menu_leftbutton::held(Button b) {
  if (b != Button::Left) return;
  grow();
  if (obj_options_drawmusic* m = volume_model()) m->nudge(-1);
}

void obj_menu_rajtbutton::held(Button b) {
  if (b != Button::Left) return;
  grow();
  if (obj_options_drawmusic* m = volume_model()) m->nudge(1);
}

// Within 15 pixels of the knob the bar does nothing.
void obj_volumpressa::held(Button b) {
  obj_options_drawmusic* m = volume_model();
  if (b != Button::Left || !m) return;
  const double mx = world().mouse_x();
  // With the knob at 320, a mouse at 300 lowers the volume, one at 340 raises it and one at 310
  // does nothing. One nudge moves the knob about 7 pixels, less than the dead zone of 15, so it
  // settles near the mouse instead of jumping back and forth.
  if (mx < m->xx - 15) m->nudge(-1);
  if (mx > m->xx + 15) m->nudge(1);
}

namespace {
// Modes run from 1 to 6 and do not wrap: a step up from 6 stays at 6.
void step_mode(int dir) { g.hdmode = std::clamp(g.hdmode.v + dir, 1.0, 6.0); }
void apply_size() {
  apply_display_mode();
  size_window();
}
}  // namespace

// The press only picks the mode; size_window waits for the release.
void obj_resbut_left::press(Button b) {
  if (b != Button::Left) return;
  grow();
  step_mode(-1);
}

void obj_resbut_left::release(Button b) {
  if (b == Button::Left) apply_size();
}

// The size between the two arrows.
void obj_resbut_left::draw() {
  draw_self();
  const std::string size = std::to_string(g.xres.i()) + " x " + std::to_string(g.yres.i());
  // The left arrow writes the text for the pair, 96 pixels to its right with the caption 26 above,
  // so moving the arrow moves the text too.
  write_at(x + 96, y - 26, word(Size));
  write_at(x + 96, y, size);
}

void obj_resbut_rajt::press(Button b) {
  if (b != Button::Left) return;
  grow();
  step_mode(1);
}

void obj_resbut_rajt::release(Button b) {
  if (b == Button::Left) apply_size();
}

// --- languages, credits, back ---------------------------------------------------------------

void options_language::create() {
  image_speed = 0;
  // row() serves as frame, as index into kLangCodes and as index into kLangNames, so all three
  // must keep one order.
  image_index = row();
  selected = g.language == kLangCodes[row()] ? 1 : 0;
}

void options_language::step() {
  // Compared each frame: pressing one language only changes g.language, and the others drop their
  // ring here by themselves.
  selected = g.language == kLangCodes[row()] ? 1 : 0;
  image_xscale = image_yscale = mouse_over(*this) ? 1.03 : 1.0;
}

void draw_language_ring(const Instance& button) {
  SpriteDraw d;
  d.sprite = world().sprite("spr_options_langselect");
  d.x = button.x;
  d.y = button.y;
  d.xscale = button.image_xscale;
  d.yscale = button.image_yscale;
  renderer().draw_sprite(d);
}

void options_language::draw() {
  draw_self();
  if (selected == 1) draw_language_ring(*this);
  // The name comes from kLangNames by row, so it does not change with the current language.
  write_at(x, y, kLangNames[row()], image_xscale);
}

void options_language::press(Button b) {
  if (b == Button::Left) g.language = std::string(kLangCodes[row()]);
}

namespace {
void still_frame(Instance& i) {
  i.image_speed = 0;
  i.image_index = language_frame();
}
}  // namespace

void obj_opcredits::create() { still_frame(*this); }

void obj_opcredits::step() {
  // Keeps the edited volume at hand for release, which plays the credits music with it; g.musicvol
  // is not brought up to date until the room ends.
  if (const obj_options_drawmusic* m = volume_model()) musicvol = m->music_volume;
  image_xscale = image_yscale = mouse_over(*this) ? 1.01 : 1.0;
}

void obj_opcredits::draw() {
  draw_self();
  write_at(x, y, word(Credits), image_xscale);
}

void obj_opcredits::release(Button b) {
  if (b != Button::Left) return;
  room_goto(Rm::endcreds);
  // Both menu sounds loop and would otherwise run on under the credits music.
  audio().stop(menu_music());
  audio().stop(world().sound("snd_mainmenucreak"));
  const SoundId credits = world().sound("m_elevator");
  audio().set_gain(credits, musicvol, 0);
  audio().play(credits, true);
}

void obj_optionsback::create() { still_frame(*this); }

void obj_optionsback::draw() {
  draw_self();
  write_at(x, y, word(Back));
}

void obj_optionsback::press(Button b) {
  // The menu music is left playing, which tells obj_newgame's create that the player comes from
  // here.
  if (b == Button::Left) room_goto(Rm::mainmenu);
}

// However the screen is left, everything is stored.
void obj_optionsback::room_end() {
  // Must come before the write below, which takes the volume from g.
  if (const obj_options_drawmusic* m = volume_model()) g.musicvol = m->music_volume;
  edit_save_file([](IniFile& ini) {
    ini.write_real("Vey", "music_vol", g.musicvol);
    ini.write_real("Vey", "soundOn", g.sound_on);
    ini.write_string("Vey", "language", g.language);
    // Stored from g, but obj_windowed's create takes the window's state from the display and does
    // not read this key.
    ini.write_real("Vey", "Scroin", g.fullscreen);
    ini.write_real("SHADERS", "SHADER", g.allow_shader);
    ini.write_real("Vey", "vsync", g.vsync);
    ini.write_real("Vey", "hdmode", g.hdmode);
    ini.write_real("Vey", "xres", g.xres);
    ini.write_real("Vey", "yres", g.yres);
  });
}

}  // namespace nyla::game
