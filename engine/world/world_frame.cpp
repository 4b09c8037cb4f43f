#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/motion/path.hpp"
#include "engine/world/world.hpp"

namespace nyla {

// For an instance whose alarms were touched since they last all ran out.
void World::run_alarms(Instance& inst) {
  Instance::Alarms& alarms = inst.alarm_;
  std::array<int, 12>& counts = alarms.counts_;
  if (alarms.written_) {
    alarms.written_ = false;
    alarms.running_ = 0;
    for (unsigned n = 0; n < counts.size(); ++n) alarms.running_ |= (counts[n] > 0 ? 1u : 0u) << n;
  }
  // Count the running down first, then fire the due ones in number order; an alarm a handler
  // sets this frame (even a higher-numbered one) fires only after its full count.
  std::uint32_t due = 0;
  for (std::uint32_t bits = alarms.running_; bits; bits &= bits - 1) {
    const int n = std::countr_zero(bits);
    if (--counts[n] == 0) {
      counts[n] = -1;
      due |= 1u << n;
    }
  }
  alarms.running_ &= static_cast<std::uint16_t>(~due);
  // Most instances with alarms have none running: then none is looked at again until one is set.
  if (!alarms.running_) alarms.touched_ = false;
  for (std::uint32_t bits = due; bits; bits &= bits - 1) {
    const int n = std::countr_zero(bits);
    if (counts[n] != -1 || inst.state_ != Instance::State::Active) continue;  // re-set or gone meanwhile
    inst.alarm(n);
  }
}

// The plain zeros are tested first: most instances stand still, and a field that is exactly 0
// is 0 within the tolerance too. A path step takes the lean step inline.
void World::move(Instance& inst) {
  if (inst.friction.v != 0 && inst.friction != 0 && inst.speed_ != 0) {
    double s = inst.speed_.v;
    s = s > 0 ? std::max(0.0, s - inst.friction.v) : std::min(0.0, s + inst.friction.v);
    inst.set_speed(s);
  }
  if (inst.path_index != kNone) {
    const Path* p = path(inst.path_index);
    if (!p) return inst.path_end_now();
    inst.path_positionprevious = inst.path_position;
    if (PathPlace at; lean_step(*p, inst.path_follower(), at)) [[likely]]
      inst.path_place(at);
    else
      inst.path_step(*p);
    return;
  }
  if ((inst.hspeed_.v != 0 || inst.vspeed_.v != 0) && (inst.hspeed_ != 0 || inst.vspeed_ != 0)) {
    inst.x += inst.hspeed_.v;
    inst.y += inst.vspeed_.v;
  }
}

// Inline in the pass: most who animate have a picture of one frame, and wrap every frame.
[[gnu::always_inline]] inline void World::animate(Instance& inst) {
  if (inst.image_speed == 0) return;
  const SpriteInfo* s = assets_.sprites ? assets_.sprites->get(inst.sprite_index) : nullptr;
  if (!s) return;
  const double frames = s->frames;
  inst.image_index += inst.image_speed.v;
  const double i = inst.image_index.v;
  if (i < frames && i >= 0) return;
  // One turn past the end is the usual wrap; the difference is then exact, as fmod's is.
  if (i >= frames && i < 2 * frames)
    inst.image_index = i - frames;
  else if (!wrap_far(inst, frames))
    return;
  if (inst.info_->events & EV_ANIMATION_END) inst.animation_end();
}

bool World::wrap_far(Instance& inst, double frames) {
  const double i = inst.image_index.v;
  if (i >= frames) {
    inst.image_index = std::fmod(i, frames);
  } else if (i < 0) {
    inst.image_index = std::fmod(i, frames) + frames;
    if (inst.image_index.v >= frames) inst.image_index = 0;
  } else {
    return false;  // not a number
  }
  return true;
}

void World::update_view() {
  const RoomDef& def = room_def();
  if (def.view.follow == kNoObject) return;
  Instance* t = first(def.view.follow);
  if (!t) return;
  double vx = view_x.v, vy = view_y.v;
  if (t->x.v - vx < def.view.hborder) vx = t->x.v - def.view.hborder;
  if (vx + kGuiWidth - t->x.v < def.view.hborder) vx = t->x.v - kGuiWidth + def.view.hborder;
  if (t->y.v - vy < def.view.vborder) vy = t->y.v - def.view.vborder;
  if (vy + kGuiHeight - t->y.v < def.view.vborder) vy = t->y.v - kGuiHeight + def.view.vborder;
  view_x = std::clamp(vx, 0.0, std::max(0.0, double(def.width - kGuiWidth)));
  view_y = std::clamp(vy, 0.0, std::max(0.0, double(def.height - kGuiHeight)));
}

void World::draw_backgrounds(bool foreground) {
  Renderer* r = services_.renderer;
  for (BackgroundLayer& b : backgrounds_) {
    if (b.foreground != foreground || !b.visible || b.sprite == kNone) continue;
    const SpriteInfo* s = assets_.sprites ? assets_.sprites->get(b.sprite) : nullptr;
    if (!s) continue;
    SpriteDraw d;
    d.sprite = b.sprite;
    d.alpha = b.alpha;
    double w = s->width, h = s->height;
    double x0 = b.x, y0 = b.y;
    if (b.htiled) x0 = std::fmod(b.x, w) - (std::fmod(b.x, w) > 0 ? w : 0);
    if (b.vtiled) y0 = std::fmod(b.y, h) - (std::fmod(b.y, h) > 0 ? h : 0);
    double x1 = b.htiled ? room_width() : x0 + 1, y1 = b.vtiled ? room_height() : y0 + 1;
    for (double yy = y0; yy < y1; yy += h)
      for (double xx = x0; xx < x1; xx += w) {
        d.x = xx + s->xorig;
        d.y = yy + s->yorig;
        r->draw_sprite(d);
      }
  }
}

void World::draw() {
  Renderer* r = services_.renderer;
  if (!r) {
    draw_born_.clear();
    draw_dirty_ = true;
    return;
  }
  auto later = [](const Instance* a, const Instance* b) {
    // Higher depth is drawn first (further back); equal depths keep creation order.
    return a->depth != b->depth ? a->depth > b->depth : a->serial_ < b->serial_;
  };
  bool moved = draw_dirty_, depths_moved = draw_dirty_;
  if (draw_dirty_) {
    draw_list_.clear();
    for (Instance* i : passes_)
      if (!i->removed()) draw_list_.push_back(i);
    std::sort(draw_list_.begin(), draw_list_.end(), later);  // creation order breaks ties: one order
    draw_dirty_ = false;
  } else {
    // Depths rarely change between frames: when none did, the order stands; else an
    // insertion sort is linear. The removed left the list at compaction.
    for (std::size_t i = 0; i < draw_list_.size() && !depths_moved; ++i)
      depths_moved = draw_list_[i]->depth != sorted_depths_[i];
    for (std::size_t i = 1; i < draw_list_.size() && depths_moved; ++i)
      for (std::size_t j = i; j > 0 && later(draw_list_[j], draw_list_[j - 1]); --j) {
        std::swap(draw_list_[j], draw_list_[j - 1]);
        moved = true;
      }
    // The new ones go straight to their places in the ordered list.
    for (Instance* i : draw_born_) {
      if (i->removed() || i->passive_) continue;
      draw_list_.insert(std::upper_bound(draw_list_.begin(), draw_list_.end(), i, later), i);
      moved = depths_moved = true;
    }
  }
  draw_born_.clear();
  if (depths_moved) {
    sorted_depths_.clear();
    for (const Instance* i : draw_list_) sorted_depths_.push_back(i->depth);
  }
  if (moved) {
    gui_list_.clear();
    for (Instance* i : draw_list_)
      if (i->info_->events & EV_DRAW_GUI) gui_list_.push_back(i);
  }
  r->begin_frame();
  r->set_view(view_x.v, view_y.v);
  r->set_layer(Layer::Room);
  draw_backgrounds(false);
  if (painters_.backdrop) painters_.backdrop();
  // Draw code may create, change or remove instances: the lists change only at the next
  // frame's sort, and what is removed stays in memory until the frame ends.
  // In locals, so that the test per instance stays in registers.
  const bool paints = static_cast<bool>(painters_.over);
  const bool paints_all = paints && painters_.over_objects.empty();
  const std::uint8_t* const marks = painters_.over_objects.data();
  const std::size_t marked = paints ? painters_.over_objects.size() : 0;
  auto painted_over = [=](const Instance& i) {
    const auto obj = static_cast<std::size_t>(i.object_index());
    return paints_all || (obj < marked && marks[obj] != 0);
  };
  // Runs of instances that draw themselves go to the renderer as one batch, handed over
  // before anything else draws, so the order stands.
  self_draws_.clear();
  auto hand_over = [&] {
    if (!self_draws_.empty()) r->take_sprites(self_draws_);
  };
  for (Instance* i : draw_list_) {
    if (!i->active() || !i->visible) continue;
    if (i->info_->events & EV_DRAW) {
      hand_over();
      i->draw();
    } else if (i->sprite_index != kNone) {
      self_draws_.push_back(i->self_draw());
    }
    if (painted_over(*i)) {
      hand_over();
      painters_.over(*i);
    }
  }
  hand_over();
  draw_backgrounds(true);
  if (painters_.front) painters_.front();
  r->set_layer(Layer::Gui);
  for (Instance* i : gui_list_)
    if (i->active() && i->visible) i->draw_gui();
  // The interface layer is stretched with the frame, so the picture follows the pointer
  // through the window's scaling.
  if (cursor_ != kNone) r->draw_sprite({.sprite = cursor_, .x = gui_mouse_x(), .y = gui_mouse_y()});
  r->end_frame();
}

void World::set_cursor(SpriteId sprite) {
  cursor_ = sprite;
  if (services_.display) services_.display->show_pointer(sprite == kNone);
}

// A few removed instances are looked for where they stand; many (a room's end) in one sweep.
void World::compact() {
  constexpr std::size_t kFewRemoved = 8;
  if (!removed_.empty()) {
    if (removed_.size() <= kFewRemoved)
      for (const Instance* r : removed_) drop_removed(r);
    else
      sweep_removed();
    removed_.clear();
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](const auto& i) { return i->removed(); }),
                 order_.end());
  }
  graveyard_.clear();
}

void World::drop_removed(const Instance* r) {
  for (std::uint32_t ev = r->info_->events; ev; ev &= ev - 1)
    drop_by_creation(handlers_[std::countr_zero(ev)], r);
  drop_by_creation(movers_, r);
  drop_by_creation(passes_, r);
  std::erase(draw_born_, r);
  std::erase(gui_list_, r);
  // The draw list and its depths stay side by side.
  if (auto at = std::find(draw_list_.begin(), draw_list_.end(), r); at != draw_list_.end()) {
    const auto i = static_cast<std::size_t>(at - draw_list_.begin());
    draw_list_.erase(at);
    if (i < sorted_depths_.size())
      sorted_depths_.erase(sorted_depths_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void World::sweep_removed() {
  auto removed = [](const Instance* i) { return i->removed(); };
  std::uint32_t events = 0;  // the lists they are in
  for (const Instance* r : removed_) events |= r->info_->events;
  for (std::uint32_t ev = events; ev; ev &= ev - 1) std::erase_if(handlers_[std::countr_zero(ev)], removed);
  std::erase_if(movers_, removed);
  std::erase_if(passes_, removed);
  std::erase_if(draw_born_, removed);
  std::erase_if(gui_list_, removed);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < draw_list_.size(); ++i) {
    if (draw_list_[i]->removed()) continue;
    draw_list_[kept] = draw_list_[i];
    if (i < sorted_depths_.size()) sorted_depths_[kept] = sorted_depths_[i];
    ++kept;
  }
  draw_list_.resize(kept);
  sorted_depths_.resize(std::min(sorted_depths_.size(), kept));
}

void World::frame(const InputFrame& input) {
  if (ended_ || !started()) return;
  set_world(this);
  input_ = input;
  ++frames_;
  in_frame_ = true;

  for (Instance* i : passes_) {
    i->xprevious = i->x;
    i->yprevious = i->y;
  }
  phase(EV_BEGIN_STEP, [](Instance& i) { i.begin_step(); });
  phase(EV_ALARM, [this](Instance& i) {
    if (i.alarm_.touched_) run_alarms(i);
  });

  for (int k = 0; k < kKeyCount; ++k)
    if (input_.key_pressed[k]) phase(EV_KEY_PRESS, [k](Instance& i) { i.key_press(static_cast<Key>(k)); });
  for (int k = 0; k < kKeyCount; ++k)
    if (input_.key_down[k]) phase(EV_KEY_HELD, [k](Instance& i) { i.key_held(static_cast<Key>(k)); });
  for (int k = 0; k < kKeyCount; ++k)
    if (input_.key_released[k])
      phase(EV_KEY_RELEASE, [k](Instance& i) { i.key_release(static_cast<Key>(k)); });

  // A press reaches every instance under the pointer, whatever its depth, visibility or alpha.
  auto over = [this](const Instance& i) {
    return i.gui ? i.bbox().contains(gui_mouse_x(), gui_mouse_y()) : i.bbox().contains(mouse_x(), mouse_y());
  };
  for (int b = 0; b < kButtonCount; ++b) {
    auto btn = static_cast<Button>(b);
    if (!input_.pressed[b]) continue;
    phase(EV_PRESS, [&](Instance& i) {
      if (over(i)) i.press(btn);
    });
    phase(EV_GLOBAL_PRESS, [&](Instance& i) { i.global_press(btn); });
  }
  for (int b = 0; b < kButtonCount; ++b) {
    auto btn = static_cast<Button>(b);
    if (!input_.released[b]) continue;
    phase(EV_RELEASE, [&](Instance& i) {
      if (over(i)) i.release(btn);
    });
    phase(EV_GLOBAL_RELEASE, [&](Instance& i) { i.global_release(btn); });
  }
  for (int b = 0; b < kButtonCount; ++b) {
    auto btn = static_cast<Button>(b);
    if (!input_.down[b]) continue;
    phase(EV_HELD, [&](Instance& i) {
      if (over(i)) i.held(btn);
    });
    phase(EV_GLOBAL_HELD, [&](Instance& i) { i.global_held(btn); });
  }

  phase(EV_STEP, [](Instance& i) { i.step(); });
  // Only what may move; what stands again leaves the list.
  visit(movers_, mover_inserts_, [this](Instance& i) {
    if (i.path_index != kNone || i.hspeed_.v != 0 || i.vspeed_.v != 0 || i.friction.v != 0) move(i);
  });
  std::erase_if(movers_, [](Instance* i) {
    if (!i->removed() && i->may_move()) return false;
    i->mover_ = false;
    return true;
  });
  const double rw = room_width(), rh = room_height();
  phase(EV_OUTSIDE_ROOM, [rw, rh](Instance& i) {
    Box b = i.bbox();
    bool outside = b.empty() ? (i.x < 0 || i.y < 0 || i.x > rw || i.y > rh)
                             : (b.right < 0 || b.bottom < 0 || b.left > rw || b.top > rh);
    if (outside) i.outside_room();
  });
  phase(EV_END_STEP, [](Instance& i) { i.end_step(); });
  phase(0, [this](Instance& i) {
    if (i.sprite_index != kNone && i.image_speed.v != 0) animate(i);
  });

  for (BackgroundLayer& b : backgrounds_) {
    b.x += b.hspeed;
    b.y += b.vspeed;
  }
  update_view();
  if (services_.audio) services_.audio->update(1.0 / room_speed);
  draw();

  if (end_asked_) {
    phase(EV_GAME_END, [](Instance& i) { i.game_end(); });
    remove_all();
    ended_ = true;
  } else if (pending_room_ >= 0) {
    do_room_change();
  }
  compact();
  in_frame_ = false;
}

// --- paths -----------------------------------------------------------------------

PathId World::path_add() {
  paths_.push_back(std::make_unique<Path>());
  return static_cast<PathId>(paths_.size() - 1);
}

// A negative id, as unsigned, is beyond the end too.
Path* World::path(PathId id) {
  return static_cast<std::size_t>(id) < paths_.size() ? paths_[id].get() : nullptr;
}

void World::path_delete(PathId id) {
  if (id >= 0 && static_cast<std::size_t>(id) < paths_.size() &&
      (!assets_.paths || static_cast<std::size_t>(id) >= assets_.paths->size()))
    paths_[id].reset();
}

void World::path_started(Instance& inst) {
  Path* p = path(inst.path_index);
  if (!p || p->points().empty()) {
    inst.path_end_now();
    return;
  }
  inst.path_xoffset_ = inst.x.v;
  inst.path_yoffset_ = inst.y.v;
  may_move(inst);
}

}  // namespace nyla
