#include "platform/headless/headless_renderer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/utf8.hpp"

namespace nyla {
namespace {

// A typed text records the prefix of its first characters, whatever was typed before: further
// along the same line, the same again, back, another line, and past the end.
TEST(HeadlessRenderer, ATypedTextIsItsFirstCharacters) {
  const std::string line = "Nyla Vey……“Größe” ¿Qué? Найла 妮拉";
  const std::string other = "Nyla Vey, the other line";
  const struct {
    const std::string* text;
    long chars;
  } draws[] = {{&line, 0},  {&line, 1},   {&line, 1},   {&line, 9},  {&line, 10},  {&line, 30},
               {&line, 12}, {&other, 12}, {&other, 13}, {&line, 13}, {&line, 999}, {&line, 3}};
  HeadlessRenderer r;
  for (const auto& d : draws) {
    r.begin_frame();
    r.draw_text(0, 0, *d.text, TextStyle{.chars = d.chars});
    r.end_frame();
    ASSERT_EQ(r.last_frame().size(), 1u);
    EXPECT_EQ(r.last_frame()[0].text, utf8::prefix(*d.text, static_cast<std::size_t>(d.chars)))
        << d.chars << " of " << *d.text;
  }
}

// Sprites drawn in batches count as drawn, an id past the table as well: a room that uses none
// of them releases exactly those.
TEST(HeadlessRenderer, EverySpriteOfABatchIsReleasedWhenARoomNoLongerUsesIt) {
  SpriteTable sprites;
  for (const char* name : {"spr_a", "spr_b", "spr_c"})
    sprites.add(SpriteInfo{.name = name, .frames = 1, .width = 1, .height = 1});
  HeadlessRenderer r;
  r.set_sprites(&sprites);
  std::vector<SpriteDraw> batch = {{.sprite = 2}, {.sprite = kNone}, {.sprite = 5}, {.sprite = 2}};
  r.begin_frame();
  r.draw_sprites(std::span<const SpriteDraw>(batch));
  r.take_sprites(batch);
  r.end_frame();
  r.room_sprites({});
  EXPECT_EQ(r.released, (std::vector<SpriteId>{2, 5}));
}

}  // namespace
}  // namespace nyla
