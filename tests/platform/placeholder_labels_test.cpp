// The game in the real renderer on placeholder art, as a person sees it: every hot spot of the
// forest's rooms shows its hover label inside its box in the language of the game, and the
// dialogs are opaque with text that reads.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/placeholder.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/interface/hotspot.hpp"
#include "game/texts/captions/caption_families.hpp"
#include "harness/harness.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace nyla {
using game::g;
namespace {

namespace fs = std::filesystem;

Pixels read_png(const fs::path& png) {
  Pixels p;
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!s) return p;
  p = Pixels(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&p.rgba[static_cast<std::size_t>(y) * s->w * 4],
                static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return p;
}

double luminance(Rgba c) {
  auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(Rgba a, Rgba b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgba rgba(Colour c) { return {c.r, c.g, c.b, 255}; }

class InTheWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    dir = fs::path(::testing::TempDir()) /
          ("nyla_window_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    std::string error;
    platform = SdlPlatform::create({.assets_dir = dir / "assets"}, &error);
    ASSERT_TRUE(platform) << error;
    ASSERT_TRUE(platform->renderer().text().has_font()) << "install fonts-wqy-microhei";
  }

  std::unique_ptr<Harness> game() {
    Harness::Options o;
    o.real_renderer = &platform->renderer();
    o.real_display = &platform->display();
    o.real_images = &platform->images();
    return std::make_unique<Harness>(o);
  }

  Pixels shot(Harness& h, const std::string& name) {
    const fs::path png = dir / (name + ".png");
    EXPECT_TRUE(h.screenshot(png));
    return read_png(png);
  }

  std::unique_ptr<SdlPlatform> platform;
  fs::path dir;
};

struct RoomCase {
  const char* room;
  std::vector<std::pair<const char*, const char*>> ini;
};

// Each hot spot whose label shows: a line of its text drawn centred inside its box, and on the
// screen there the light letters on their dark plate.
TEST_F(InTheWindow, EveryHotSpotOfTheForestShowsItsLabelInsideItsBoxInTwoLanguages) {
  const RoomCase rooms[] = {
      {"portroom", {{"secondplay", "10"}}},
      {"mooseroom", {{"secondplay", "10"}}},
      {"outsideship", {{"secondplay", "14"}, {"larm", "21"}, {"prevroom", "7"}}},
  };
  for (const RoomCase& rc : rooms)
    for (const char* lang : {"RUS", "ENG"}) {
      SCOPED_TRACE(std::string(rc.room) + " " + lang);
      auto h = game();
      for (const auto& [key, value] : rc.ini) h->write_ini("save", key, value);
      h->write_ini("dat", "IBuffZ", "1");
      h->write_ini("Vey", "language", lang);
      ASSERT_TRUE(h->room(rc.room));
      ASSERT_TRUE(h->until([] { return g.hideall == 0 && g.focus == 0; }, 900));
      h->step(2);
      const Pixels p = shot(*h, std::string(rc.room) + "_" + lang);
      ASSERT_EQ(p.width, kGuiWidth);
      const std::vector<DrawCall>& calls = h->renderer().last_frame();
      int labelled = 0;
      world().each(game::hotspot::object_id(), [&](Instance& i) {
        const auto& spot = static_cast<const game::hotspot&>(i);
        if (!spot.enabled() || spot.current().label <= 0) return;
        std::string text;
        game::caption_lookup(game::CaptionFamily::HoverLabels, *game::lang_from_code(lang),
                             spot.current().label, text);
        const std::string name = ObjectRegistry::get().info(i.object_index()).name;
        const Box b = i.bbox();
        const auto line = std::find_if(calls.begin(), calls.end(), [&](const DrawCall& c) {
          return c.kind == DrawCall::Kind::Text && c.layer == Layer::Room && !c.text.empty() &&
                 text.find(c.text) != std::string::npos && c.x >= b.left && c.x <= b.right && c.y >= b.top &&
                 c.y <= b.bottom;
        });
        ASSERT_NE(line, calls.end()) << name << ": \"" << text << "\" is not drawn inside its box";
        ++labelled;
        // On the screen: the text's own box holds light letters and the dark plate behind them.
        const double w = platform->renderer().text_width(line->text);
        const double th = platform->renderer().text_height(line->text);
        int light = 0, dark = 0, all = 0;
        for (int y = static_cast<int>(line->y - h->world().view_y); y < line->y - h->world().view_y + th; ++y)
          for (int x = static_cast<int>(line->x - w / 2 - h->world().view_x);
               x < line->x + w / 2 - h->world().view_x; ++x) {
            const Rgba c = p.at(x, y);
            ++all;
            light += std::min({c.r, c.g, c.b}) > 200;
            dark += std::max({c.r, c.g, c.b}) < 90;
          }
        EXPECT_GT(light, 8 * static_cast<int>(text.size() > 0)) << name << ": no letters to see";
        EXPECT_GT(dark, all / 3) << name << ": the plate is covered";
      });
      EXPECT_GE(labelled, 3);
    }
}

// The answer window, the new-game question and the return dialog: opaque, so the same pixel
// of the panel shows whatever lies behind it, and their words at 4.5 : 1 or better on them.
TEST_F(InTheWindow, DialogsAreOpaqueAndTheirWordsRead) {
  struct Case {
    const char* panel;  // the dialog's object
    Colour ink;         // the colour its words are drawn in
    std::function<bool(Harness&)> open;
  };
  auto opened_by = [](const char* room, const char* button, const char* panel) {
    return [=](Harness& h) {
      if (!h.room(room)) return false;
      h.step(40);
      return h.click_object(button) &&
             h.until([&] { return h.find(panel) && h.find(panel)->image_alpha >= 1; }, 60);
    };
  };
  // Ziri's first question raises the answer window.
  auto ziri_asks = [](Harness& h) {
    h.write_ini("save", "haspills", "1");
    h.write_ini("save", "secondplay", "11");
    if (!h.room("portroom")) return false;
    h.step(10);
    g.insanemode = 1;
    h.step(20);
    if (!h.click_object("obj_portghost_click") ||
        !h.until([&] { return h.field("obj_luciclose", "click").number() == 1; }, 400))
      return false;
    h.click(60, 60);
    return h.until([&] { return h.find("obj_dialogwin") && h.find("obj_dialogwin")->y == 390; }, 200);
  };
  const Case cases[] = {
      {"obj_kvesti_newgame", c_white, opened_by("mainmenu", "obj_newgame", "obj_kvesti_newgame")},
      {"obj_returnmenu", c_white, opened_by("portroom", "obj_menubut", "obj_returnmenu")},
      {"obj_dialogwin", c_dialogue, ziri_asks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    auto h = game();
    h->write_ini("Vey", "sprauk", "1");
    h->write_ini("SET", "conspiracy", "1");
    h->write_ini("save", "secondplay", "10");
    h->write_ini("Vey", "language", "RUS");
    ASSERT_TRUE(c.open(*h));
    const Instance& panel = *h->find(c.panel);
    const SpriteInfo& art = *h->sprites().get(panel.sprite_index);
    const Pixels want = placeholder_sprite(art, static_cast<int>(panel.image_index.v));
    const Pixels p = shot(*h, c.panel);
    // A pixel of the panel away from its words and buttons.
    const int px = static_cast<int>(panel.x - art.xorig + 6), py = static_cast<int>(panel.y - art.yorig + 6);
    const Rgba seen = p.at(px, py);
    EXPECT_EQ(seen, want.at(6, 6));
    EXPECT_GE(contrast(seen, rgba(c.ink)), 4.5);
    // Nothing of the room is written over it: no hot spot's label comes after it.
    const std::vector<DrawCall>& calls = h->renderer().last_frame();
    const auto drawn = std::find_if(calls.begin(), calls.end(), [&](const DrawCall& d) {
      return d.kind == DrawCall::Kind::Sprite && d.sprite == panel.sprite_index;
    });
    ASSERT_NE(drawn, calls.end());
    world().each(game::hotspot::object_id(), [&](Instance& i) {
      const int label = static_cast<const game::hotspot&>(i).current().label;
      if (label <= 0) return;
      std::string text;
      game::caption_lookup(game::CaptionFamily::HoverLabels, game::Lang::RUS, label, text);
      for (auto d = drawn; d != calls.end(); ++d)
        EXPECT_FALSE(d->kind == DrawCall::Kind::Text && d->text == text) << text << " over the dialog";
    });
  }
}

}  // namespace
}  // namespace nyla
