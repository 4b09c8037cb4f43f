// The arcade's moving pieces: the player's ship and its joystick, the marching enemies and
// bosses of each level, the shots of both sides and the explosions.
#include <algorithm>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/sounds.hpp"
#include "game/scenes/ship_upper/arcaderoom.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_kamhunt_player, .sprite = "spr_kamhunt_player", .depth = -1)
NYLA_DEFINE(obj_kamhunt_spak, .sprite = "spr_kamhunt_spak")
NYLA_DEFINE(kam_marcher)
NYLA_DEFINE(kamem_1)
NYLA_DEFINE(kamem_2)
NYLA_DEFINE(kamem_3)
NYLA_DEFINE(obj_kamhunt_playerbullet, .sprite = "spr_kamhunt_playerbullet")
NYLA_DEFINE(obj_kamboss_1bullet, .sprite = "spr_kamboss_1bullet")
NYLA_DEFINE(obj_kamhunt_greenexplo, .sprite = "spr_kamhunt_greenexplo", .depth = -1)

namespace {

constexpr int kShotAlarm = 0, kLevelAlarm = 1, kFlashAlarm = 2;
constexpr int kMarchAlarm = 0, kGunAlarm = 1;
constexpr int kShotEvery = 30;
constexpr double kShipStep = 2, kShotStep = 2;
constexpr double kShotsEnd = 80, kBossShotsEnd = 240;

// A boss's gun: the first shot after a random count of frames, the later ones likewise, from
// a point of the boss's picture.
struct Gun {
  int first_min = 0, first_max = 0, next_min = 0, next_max = 0;
  double dx = 0, dy = 0;
};

struct MarcherRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double moveAmount = 2, moveSpd = 2;
  int first_step = 5;  // frames before the first march step
  double moveTo = 1;
  double hp = 0;
  bool enemy = true;  // steps down at each turn and loses the game at the bottom line; one of four pictures
  Gun gun{};          // bosses only
  bool last_boss = false;  // beaten, it crashes the cabinet
};

constexpr Gun kLevelBossGun{
    .first_min = 34, .first_max = 42, .next_min = 34, .next_max = 67, .dx = 14, .dy = 11};

const MarcherRow kLevel1[] = {
    {.object = "obj_kamhunt_enemy1"},
};
const MarcherRow kLevel2[] = {
    {.object = "obj_kamhunt_enemy2"},
    {.object = "obj_kamboss_1",
     .defaults = {.sprite = "spr_kamboss_1"},
     .first_step = 2,
     .moveTo = -1,
     .hp = 3,
     .enemy = false,
     .gun = kLevelBossGun},
};
const MarcherRow kLevel3[] = {
    {.object = "obj_kamhunt_enemy3", .moveAmount = 1},
    {.object = "obj_kamboss_3",
     .defaults = {.sprite = "spr_kamboss_3"},
     .first_step = 2,
     .hp = 3,
     .enemy = false,
     .gun = {.first_min = 45, .first_max = 45, .next_min = 34, .next_max = 67, .dx = 14, .dy = 11}},
};
const MarcherRow kFinalBoss[] = {
    {.object = "obj_kamfinalboss",
     .defaults = {.sprite = "spr_kamfinalboss"},
     .moveAmount = 4,
     .first_step = 2,
     .moveTo = -1,
     .hp = 10,
     .enemy = false,
     .gun = {.first_min = 60, .first_max = 60, .next_min = 20, .next_max = 50, .dx = 27, .dy = 53},
     .last_boss = true},
};

// What a level puts on the screen when it starts.
struct EnemyLine {
  const char* object = "";
  double y = 0;
  std::vector<double> xs{};
  bool slow = false;
};
struct LevelRow {
  const char* boss = nullptr;
  double boss_x = 0, boss_y = 0;
  std::vector<EnemyLine> lines{};
};
const std::vector<double> kFullLine = {240, 264, 288, 312, 360, 384, 408, 432};
const LevelRow kLevels[] = {
    {.lines = {{.object = "obj_kamhunt_enemy1", .y = 96, .xs = kFullLine}}},
    {.boss = "obj_kamboss_1",
     .boss_x = 336,
     .boss_y = 96,
     .lines = {{.object = "obj_kamhunt_enemy2", .y = 120, .xs = {240, 288, 408, 432}, .slow = true},
               {.object = "obj_kamhunt_enemy2", .y = 144, .xs = kFullLine}}},
    {.boss = "obj_kamboss_3",
     .boss_x = 336,
     .boss_y = 96,
     .lines = {{.object = "obj_kamhunt_enemy3", .y = 120, .xs = {240, 432}, .slow = true},
               {.object = "obj_kamhunt_enemy3", .y = 144, .xs = {240, 264, 288, 384, 408, 432}},
               {.object = "obj_kamhunt_enemy3", .y = 168, .xs = kFullLine}}},
    {.boss = "obj_kamfinalboss", .boss_x = 320, .boss_y = 80},
};

const char* const kEnemyPictures[] = {"spr_kamhunt_enemy1", "spr_kamhunt_enemy2", "spr_kamhunt_enemy3",
                                      "spr_kamhunt_enemy4"};

void start_level(int level) {
  if (level < 1 || level > static_cast<int>(std::size(kLevels))) return;
  const LevelRow& l = kLevels[level - 1];
  if (l.boss) create_named(l.boss, l.boss_x, l.boss_y);
  for (const EnemyLine& line : l.lines)
    for (double x : line.xs)
      if (Instance* e = create_named(line.object, x, line.y); e && line.slow)
        static_cast<kam_marcher*>(e)->slow_down();
}

const MarcherRow& row_of(const kam_marcher& m) {
  static const MarcherRow none{};
  const MarcherRow* r = m.row<MarcherRow>();
  return r ? *r : none;
}

// A shot has struck: a hit it takes, or its death.
void strike(kam_marcher& m) {
  if (m.hp > 0) {
    m.hp -= 1;
    play_sound("snd_kamhit");
    return;
  }
  if (row_of(m).last_boss) {
    g.kamlevel = 5;
    g.kamlives = 0;
  } else {
    const bool yellow = m.sprite_index == world().sprite("spr_kamhunt_enemy3") ||
                        m.sprite_index == world().sprite("spr_kamhunt_enemy4");
    auto& boom = nyla::create<obj_kamhunt_greenexplo>(m.x, m.y);
    if (yellow) boom.sprite_index = world().sprite("spr_kamhunt_gulexplo");
  }
  m.instance_destroy();
  play_sound("snd_kamdead");
}

}  // namespace

NYLA_ROWS(kamem_1, kLevel1)
NYLA_ROWS(kamem_2, kLevel2)
NYLA_ROWS(kamem_3, kLevel3)
NYLA_ROWS(kam_marcher, kFinalBoss)

// --- the ship ----------------------------------------------------------------------------

void obj_kamhunt_player::create() {
  image_speed = 0;
  image_index = 0;
  move = 0;
  amount = 0;
  maxamount = 6;
}

void obj_kamhunt_player::alarm(int n) {
  switch (n) {
    case kShotAlarm:
      // The chain stops between levels; the next level start begins it again.
      if (g.huntOn != 1) return;
      nyla::create<obj_kamhunt_playerbullet>(x, y);
      alarm_[kShotAlarm] = kShotEvery;
      break;
    case kLevelAlarm:
      g.huntOn = 1;
      visible = true;
      x = kShipX;
      y = kShipY;
      alarm_[kShotAlarm] = kShotEvery;
      start_level(g.kamlevel.i());
      destroy_all<obj_kamhunt_getready>();
      break;
    case kFlashAlarm:
      if (amount < maxamount) {
        amount += 1;
        image_index = amount;
        alarm_[kFlashAlarm] = 1;
      } else {
        amount = 0;
        image_index = 0;
      }
      break;
    default: break;
  }
}

void obj_kamhunt_player::start_level_in(int frames) { alarm_[kLevelAlarm] = frames; }

void obj_kamhunt_player::flash() { alarm_[kFlashAlarm] = 1; }

void obj_kamhunt_player::step() {
  if (move == -1 && x > kShipLeft) x -= kShipStep;
  if (move == 1 && x < kShipRight) x += kShipStep;
}

// Two keys of the cabinet: space costs a life, Enter clears the level's group.
void obj_kamhunt_player::key_press(Key k) {
  if (k == Key::Space) g.kamlives -= 1;
  if (k == Key::Enter) {
    destroy_all<kamem_1>();
    destroy_all<kamem_2>();
    destroy_all<kamem_3>();
  }
}

// --- the joystick ------------------------------------------------------------------------------

void obj_kamhunt_spak::create() {
  image_speed = 0;
  image_index = 0;
}

void obj_kamhunt_spak::step() { scrKamMove(*this); }

// Between levels the ship keeps its last steering.
void scrKamMove(obj_kamhunt_spak& stick) {
  if (g.huntOn != 1) return;
  auto steer = [&](int picture, double move) {
    stick.image_index = picture;
    write<obj_kamhunt_player>(&obj_kamhunt_player::move, move);
  };
  if (!world().mouse_check(Button::Left)) {
    steer(0, 0);
    return;
  }
  const double mx = world().mouse_x();
  if (mx < stick.x) steer(1, -1);
  if (mx > stick.x) steer(2, 1);
}

// --- the marchers ----------------------------------------------------------------------------

void kam_marcher::create() {
  const MarcherRow& r = row_of(*this);
  if (r.enemy) sprite_index = world().sprite(kEnemyPictures[irandom_range(0, 3)]);
  image_speed = 0.3;
  moveTo = r.moveTo;
  moveAmount = r.moveAmount;
  moveSpd = r.moveSpd;
  yHeight = 27;
  hp = r.hp;
  alarm_[kMarchAlarm] = r.first_step;
  if (r.gun.first_max > 0) alarm_[kGunAlarm] = irandom_range(r.gun.first_min, r.gun.first_max);
}

bool kam_marcher::is_enemy() const { return row_of(*this).enemy; }

void kam_marcher::slow_down() {
  moveAmount = 0.5;
  moveSpd = 4;
}

// One march step. A turn at the right edge and the first step back left fall in one step; a
// turn at the left edge is the whole step. Each turns by itself, so rows fold one by one.
void kam_marcher::alarm(int n) {
  const MarcherRow& r = row_of(*this);
  if (n == kGunAlarm) {
    nyla::create<obj_kamboss_1bullet>(x + r.gun.dx, y + r.gun.dy);
    alarm_[kGunAlarm] = irandom_range(r.gun.next_min, r.gun.next_max);
    return;
  }
  if (n != kMarchAlarm) return;
  alarm_[kMarchAlarm] = std::max(1, moveSpd.i());
  if (moveTo == 1) {
    if (x < kKamRight - picture_width()) {
      x += moveAmount;
    } else {
      moveTo = -1;
      if (r.enemy) y += yHeight;
    }
  }
  if (moveTo == -1) {
    if (x > kKamLeft) {
      x -= moveAmount;
    } else {
      moveTo = 1;
      if (r.enemy) y += yHeight;
    }
  }
}

// An enemy at the bottom line ends the game.
void kam_marcher::step() {
  if (!is_enemy() || y < kBottomLine) return;
  g.kamlives = 0;
  instance_destroy();
}

// --- the shots ----------------------------------------------------------------------------------

void obj_kamhunt_playerbullet::create() {
  sound_pitch("snd_kamlaser", random().random_range(0.9, 1));
  play_sound("snd_kamlaser");
}

void obj_kamhunt_playerbullet::step() {
  if (g.huntOn == 0) {
    instance_destroy();
    return;
  }
  y -= kShotStep;
  if (y <= kShotsEnd) {
    instance_destroy();
    return;
  }
  if (Instance* hit = world().collision_box(bbox(), kam_marcher::object_id(), this)) {
    strike(static_cast<kam_marcher&>(*hit));
    instance_destroy();
  }
}

void obj_kamboss_1bullet::create() {
  image_speed = 0;
  image_index = irandom_range(0, 1);
  sound_pitch("snd_kamlaserevil", 1.1);
  play_sound("snd_kamlaserevil");
}

void obj_kamboss_1bullet::step() {
  if (g.huntOn == 0) {
    instance_destroy();
    return;
  }
  y += kShotStep;
  if (y >= kBossShotsEnd) {
    instance_destroy();
    return;
  }
  if (Instance* ship = world().collision_box(bbox(), obj_kamhunt_player::object_id(), this)) {
    if (g.kamlives > 0) g.kamlives -= 1;
    static_cast<obj_kamhunt_player*>(ship)->flash();
    play_sound("snd_kamhit");
    instance_destroy();
  }
}

void obj_kamhunt_greenexplo::create() {
  image_index = 0;
  image_speed = 1.0 / 3;
}

void obj_kamhunt_greenexplo::animation_end() { instance_destroy(); }

}  // namespace nyla::game
