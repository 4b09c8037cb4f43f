#include "game/interface/placeholder_labels.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/texts/captions/caption_families.hpp"

namespace nyla::game {

namespace {

constexpr Colour kOutline{255, 236, 170};
constexpr double kPad = 4;

Lang language() { return static_cast<Lang>(language_column()); }

std::string hover_label(const hotspot& h) {
  const int id = h.enabled() ? h.current().label : 0;
  if (id <= 0) return {};
  std::string text;
  caption_lookup(CaptionFamily::HoverLabels, language(), id, text);
  return text == kHoverLabelDefault ? std::string() : text;
}

// Shown as a picture of its own, not by the room's background.
bool drawn_itself(const Instance& i) { return i.visible && i.image_alpha > 0 && i.sprite_index != kNone; }

// The item each close-up shows, by the close-up's object.
const std::vector<int>& closeup_items() {
  static const std::vector<int> items = [] {
    std::vector<int> by_object;
    for (const ItemRule& r : item_rules()) {
      if (r.closeup.empty()) continue;
      const ObjectId o = object_named(r.closeup);
      if (o <= 0) continue;
      if (static_cast<std::size_t>(o) >= by_object.size()) by_object.resize(o + 1);
      if (!by_object[o]) by_object[o] = r.id;
    }
    return by_object;
  }();
  return items;
}

int closeup_item(ObjectId obj) {
  const std::vector<int>& items = closeup_items();
  return obj > 0 && static_cast<std::size_t>(obj) < items.size() ? items[obj] : 0;
}

// Han and kana may break between any two characters; other scripts only at spaces.
bool breaks_anywhere(char32_t c) { return c >= 0x2E80; }

struct Word {
  std::string text;
  bool after_space = false;
};

// The words of a text: split at spaces, and around each character that breaks anywhere.
std::vector<Word> words_of(std::string_view text) {
  std::vector<Word> words(1);
  for (char32_t c : utf8::decode(text)) {
    if (c == U' ') {
      words.push_back({.text = {}, .after_space = true});
      continue;
    }
    if (breaks_anywhere(c) && !words.back().text.empty()) words.emplace_back();
    utf8::append(words.back().text, c);
    if (breaks_anywhere(c)) words.emplace_back();
  }
  std::erase_if(words, [](const Word& w) { return w.text.empty(); });
  return words;
}

// Greedy lines of whole words no wider than `width`; a word wider than that stands alone.
std::vector<std::string> wrap(std::string_view text, double width) {
  std::vector<std::string> lines;
  Renderer& r = renderer();
  for (const Word& w : words_of(text)) {
    const std::string joined = lines.empty() ? w.text : lines.back() + (w.after_space ? " " : "") + w.text;
    if (!lines.empty() && r.text_width(joined) <= width)
      lines.back() = joined;
    else
      lines.push_back(w.text);
  }
  return lines;
}

// Whether a hot spot's picture is stand-in art: its own, or the room's background's.
bool on_placeholder(const Instance& i) {
  if (drawn_itself(i)) return renderer().shows_placeholder(i.sprite_index);
  const std::vector<BackgroundLayer>& layers = world().backgrounds();
  return !layers.empty() && renderer().shows_placeholder(layers.front().sprite);
}

template <class F> void each_labelled_spot(F&& f) {
  if (!renderer().shows_placeholders()) return;
  world().each(hotspot::object_id(), [&](Instance& i) {
    if (!on_placeholder(i)) return;
    if (std::string text = hover_label(static_cast<const hotspot&>(i)); !text.empty()) f(i, text);
  });
}

}  // namespace

std::string item_name(int item) {
  std::string name;
  caption_lookup(CaptionFamily::ItemNames, language(), item, name);
  return name;
}

void draw_label(const Box& box, std::string_view text) {
  Renderer& r = renderer();
  const std::vector<std::string> lines = wrap(text, box.right - box.left + 1 - 2 * kPad);
  if (lines.empty()) return;
  const double line_h = r.text_height(lines.front());
  double widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, r.text_width(l));
  const double cx = (box.left + box.right + 1) / 2, cy = (box.top + box.bottom + 1) / 2;
  const double top = cy - line_h * static_cast<double>(lines.size()) / 2;
  r.draw_rect(cx - widest / 2 - kPad, top - 1, cx + widest / 2 + kPad - 1,
              top + line_h * static_cast<double>(lines.size()), c_black, 0.7, false);
  for (std::size_t i = 0; i < lines.size(); ++i)
    r.draw_text(cx, top + line_h * static_cast<double>(i), lines[i], {.align = Align::Center});
}

void draw_press_hint(const Instance& i) {
  if (i.sprite_index == kNone || !renderer().shows_placeholder(i.sprite_index)) return;
  constexpr double kPeriod = 30;  // frames of one pulse
  const double pulse =
      1.5 + 0.3 * std::sin(static_cast<double>(world().frame_count()) * 2 * std::numbers::pi / kPeriod);
  const Box b = i.bbox();
  renderer().draw_sprite({.sprite = world().sprite("spr_speakclose"),
                          .x = (b.left + b.right) / 2,
                          .y = b.top - 14,
                          .xscale = pulse,
                          .yscale = pulse});
}

void paint_backdrop() {
  each_labelled_spot([](Instance& i, const std::string&) {
    if (drawn_itself(i)) return;
    const Box b = i.bbox();
    Renderer& r = renderer();
    r.draw_rect(b.left, b.top, b.right, b.bottom, c_white, 0.12, false);
    r.draw_rect(b.left, b.top, b.right, b.bottom, kOutline, 0.9, true);
    r.draw_rect(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1, c_black, 0.5, true);
  });
}

void paint_over(Instance& i) {
  const int item = closeup_item(i.object_index());
  if (item && drawn_itself(i) && renderer().shows_placeholder(i.sprite_index))
    draw_label(i.bbox(), item_name(item));
}

std::vector<std::uint8_t> painted_over_objects() {
  std::vector<std::uint8_t> marked;
  for (const int item : closeup_items()) marked.push_back(item != 0);
  return marked;
}

// The labels come over the figures and the insane mode's tints while the hot spots take
// presses: not during a conversation, nor under a close-up, the inventory or the return dialog.
void paint_front() {
  if (g.hideall != 0 || g.focus != 0 || g.hideinv != 1 || exists_named("obj_returnmenu")) return;
  each_labelled_spot([](Instance& i, const std::string& text) { draw_label(i.bbox(), text); });
}

}  // namespace nyla::game
