// The chemistry puzzle's state: the controller with its seven conditions, and the five flasks,
// each a relay that holds what was poured last and a liquid that shows it and keeps its
// condition and story globals.
#include <string_view>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_lower/chemroom.hpp"

namespace nyla::game {

NYLA_DEFINE(wata_warent)
NYLA_DEFINE(flask_relay)
NYLA_DEFINE(flask_liquid)
NYLA_DEFINE(afm_liquid)

namespace {

struct Colour {
  std::string_view word;
  double value;
  int picture;
};
constexpr Colour kColours[] = {
    {"BLUE", 20, 0}, {"GREEN", 21, 1}, {"ORANGE", 22, 2}, {"YELLOW", 23, 3}, {"NONE", 24, 4},
};
constexpr const Colour& kNoColour = kColours[4];

const Colour& colour_named(std::string_view word) {
  for (const Colour& c : kColours)
    if (c.word == word) return c;
  return kNoColour;
}
// Any value but the five reads "NONE".
std::string_view colour_word(double value) {
  for (const Colour& c : kColours)
    if (Real(value) == c.value) return c.word;
  return kNoColour.word;
}

// The liquid shows the colour and the flask's colour global holds it.
void show_colour(Instance& liquid, std::string_view word, Real Globals::*global) {
  const Colour& c = colour_named(word);
  liquid.image_index = c.picture;
  g.*global = c.value;
}

// What the controller shows and hides, found once.
struct Parts {
  ObjectId stages[3], red, green, flame, glow, shine, berries[3];
  ObjectId blue_tube, pink_tube, green_tube, joined_tubes, multi_tube;
};
const Parts& parts() {
  static const Parts p{
      .stages = {object_named("obj_chemdone_right"), object_named("obj_chemdone_left"),
                 object_named("obj_chemdone_water")},
      .red = object_named("obj_chem_testred"),
      .green = object_named("obj_chem_testgreen"),
      .flame = object_named("obj_chem_fire"),
      .glow = object_named("obj_chem_firelight"),
      .shine = object_named("obj_chem_fireshine"),
      .berries = {object_named("obj_fberry_1"), object_named("obj_fberry_2"), object_named("obj_fberry_3")},
      .blue_tube = object_named("obj_tubes_blueNOFIX"),
      .pink_tube = object_named("obj_tubes_pinkNOFIX"),
      .green_tube = object_named("obj_tubes_aquaNOFIX"),
      .joined_tubes = object_named("obj_tubes_aquaFIX"),
      .multi_tube = object_named("obj_tubes_2waygreen"),
  };
  return p;
}

void show_alpha(ObjectId obj, bool shown) { set_alpha_all(obj, shown ? 1 : 0); }

}  // namespace

wata_warent* chem() { return the<wata_warent>(); }

void show_berries() {
  for (ObjectId b : parts().berries) set_visible(b, true);
}

void show_burner_fire() {
  for (ObjectId o : {parts().flame, parts().glow, parts().shine}) set_visible(o, true);
}

// --- the controller --------------------------------------------------------------------------

void wata_warent::create() {
  wata.fill(0);
  fire = g.gongito == 20 ? 1 : 0;
  berries = g.fberry >= 3 ? 1 : 0;
  watafix = g.pillskap2 >= 20 ? -2 : 0;
  tube_blue = tube_green = tube_aqua = 0;
}

void wata_warent::fields(FieldVisitor& v) {
  Instance::fields(v);
  for (std::size_t i = 0; i < wata.size(); ++i) v("wata" + std::to_string(i), wata[i]);
  v("fire", fire);
  v("berries", berries);
  v("watafix", watafix);
  v("tube_blue", tube_blue);
  v("tube_green", tube_green);
  v("tube_aqua", tube_aqua);
}

void wata_warent::follow_tubes() {
  tube_green = g.tentub >= 3 ? 1 : 0;
  tube_blue = g.bluetub >= 3 ? 1 : 0;
  const bool pink = g.pinktub >= 3, green = g.greentub >= 3;
  if (pink && green)
    tube_aqua = 2;
  else if (pink)
    tube_aqua = 3;
  else if (green)
    tube_aqua = 1;
}

void wata_warent::show_tubes() {
  const Parts& p = parts();
  show_alpha(p.blue_tube, tube_blue == 1);
  show_alpha(p.green_tube, tube_aqua == 1);
  show_alpha(p.joined_tubes, tube_aqua == 2);
  show_alpha(p.pink_tube, tube_aqua == 3);
  show_alpha(p.multi_tube, tube_green == 1);
}

bool wata_warent::solved() const {
  for (const Real& w : wata)
    if (w != 1) return false;
  return fire == 1 && watafix == 0 && tube_green == 1 && tube_blue == 1 && tube_aqua == 2;
}

void wata_warent::step() {
  const Parts& p = parts();
  follow_tubes();
  const bool open = watafix == 0;
  if (open)
    for (ObjectId s : p.stages) set_visible(s, false);
  set_visible(p.red, open);
  set_visible(p.green, !open);
  if (fire == 0)
    for (ObjectId o : {p.flame, p.glow, p.shine}) set_visible(o, false);
  if (berries == 0)
    for (ObjectId b : p.berries) set_visible(b, false);
  show_tubes();
  if (g.pillskap2 >= 20 || !solved()) return;
  set_visible(p.red, false);
  set_visible(p.green, true);
  g.hideall = 1;
  watafix = 1;
  g.pillskap2 = 20;
  caption_thought(84);
  world().each(p.stages[0], [](Instance& s) {
    s.visible = true;
    static_cast<success_stage&>(s).start_in(10);
  });
}

// --- the flasks -------------------------------------------------------------------------------

void flask_relay::create() {
  const FlaskRow* f = row<FlaskRow>();
  if (!f) return;
  my_wata = std::string(colour_word(g.*(f->colour)));
  my_tajp = "NONE";
  if (f->tag && g.*(f->tag) == 20) {
    my_tajp = f->wanted;
    if (wata_warent* c = chem()) c->wata[static_cast<std::size_t>(f->entry)] = 1;
  }
}

void flask_relay::take(const std::string& colour, const std::string& tag) {
  const FlaskRow* f = row<FlaskRow>();
  my_wata = colour;
  my_tajp = f && f->tag ? tag : "NONE";
}

namespace {
// The relay hands its words to its liquid every frame (the liquid, stepping after it, takes
// them). They mostly stand: a copy is made only of one that differs.
void take_word(std::string& mine, const std::string& relays) {
  if (mine != relays) mine = relays;
}
void read_relay(ObjectId relay, std::string& wata, std::string& tajp) {
  if (const auto* r = static_cast<const flask_relay*>(world().first(relay))) {
    take_word(wata, r->my_wata);
    take_word(tajp, r->my_tajp);
  }
}
}  // namespace

void flask_liquid::create() {
  image_speed = 0;
  image_index = kNoColour.picture;
  if (const FlaskRow* f = row<FlaskRow>()) relay_ = object_named(f->relay);
  read_relay(relay_, my_wata, my_tajp);
}

void flask_liquid::step() {
  const FlaskRow* f = row<FlaskRow>();
  wata_warent* c = chem();
  if (!f || !c) return;
  read_relay(relay_, my_wata, my_tajp);
  show_colour(*this, my_wata, f->colour);
  Real& entry = c->wata[static_cast<std::size_t>(f->entry)];
  if (my_tajp == f->wanted) {
    g.*(f->tag) = 20;
    entry = 1;
  } else if (g.*(f->tag) == 20 && entry == 1) {
    entry = 0;
    g.*(f->tag) = 19;
  }
}

void flask_liquid::start_bubbles() {
  if (const FlaskRow* f = row<FlaskRow>()) nyla::game::start_bubbles(*this, f->bubbles);
}

void flask_liquid::alarm(int n) {
  if (const FlaskRow* f = row<FlaskRow>()) bubble_alarm(*this, n, f->bubbles);
}

// --- the AFM flask ----------------------------------------------------------------------------

void afm_liquid::create() {
  scene_spot::create();
  image_speed = 0;
  image_index = kNoColour.picture;
  relay_ = object_named(afm_flask().relay);
  read_relay(relay_, my_wata, my_tajp);
  if (g.fberry >= 3) {
    if (wata_warent* c = chem()) c->berries = 1;
    show_berries();
  }
}

void afm_liquid::fields(FieldVisitor& v) {
  scene_spot::fields(v);
  v("my_wata", my_wata);
  v("my_tajp", my_tajp);
}

// The berries keep their own colour: the liquid shows none while they are in.
void afm_liquid::step() {
  scene_spot::step();
  wata_warent* c = chem();
  if (!c) return;
  read_relay(relay_, my_wata, my_tajp);
  if (c->berries == 0) {
    show_colour(*this, my_wata, afm_flask().colour);
  } else {
    image_index = kNoColour.picture;
  }
  c->wata[kBerriesEntry] = c->berries;
}

void afm_liquid::start_bubbles() { nyla::game::start_bubbles(*this, afm_flask().bubbles); }

void afm_liquid::alarm(int n) {
  if (!bubble_alarm(*this, n, afm_flask().bubbles)) scene_spot::alarm(n);
}

}  // namespace nyla::game
