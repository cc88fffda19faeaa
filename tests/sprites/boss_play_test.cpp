// boss_play_test.cpp -- each boss fought from start-up on the headless back
// end with the shipped pictures and sounds: a script steers the ship by mouse
// events, holds the fire button and fires the special laser; the boss comes
// in with its music, falls through its phases, and the stage goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "audio/Audio.h"
#include "core/Main.h"
#include "core/Records.h"
#include "platform/headless.h"
#include "sprites/Sprite.h"

namespace {

namespace fs = std::filesystem;

// The shipped pictures and effects, a short effect standing in for each music
// track (the decoder goes by content), and a stage script of our own.
fs::path MakeFolder(const std::string& stage) {
  fs::path dir = fs::temp_directory_path() / ("dusk_boss_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Stages");
  fs::create_directories(dir / "Music");
  fs::create_directory_symlink(fs::path(GAME_DIR) / "Images", dir / "Images");
  fs::create_directory_symlink(fs::path(GAME_DIR) / "Sounds", dir / "Sounds");
  for (const char* track : {"Intro.mp3", "Boss.mp3", "Level.wav"})
    fs::copy_file(fs::path(GAME_DIR) / "Sounds" / "Start.wav", dir / "Music" / track);
  std::ofstream(dir / "Duskvoyager.inf") << "\"boss\",1280,720,32,0,1,0,0\r\n";
  std::ofstream(dir / "Stages" / "1.txt") << stage;
  return dir;
}

// What the script saw of the fight.
struct Watch {
  bool bossSeen = false;
  bool bossMusic = false;   // the boss track played after the boss came
  int beams = 0;            // special lasers fired
  bool exposed = false;     // the second boss lost its shield
  int phases = 0;           // highest phase of the third boss
  bool bigExplosion = false;  // "Expl2" in slot 99 with its sound
  bool bossGone = false;
  bool levelMusicBack = false;
  bool introLoops = false;
  bool scriptWentOn = false;  // the field after the boss was read
  int laserHits = 0;          // sparks of the player's laser on the boss
  int16_t lives = 3;
};

int Plays(int32_t handle, const char* op = "PlaySound") {
  int n = 0;
  for (const headless::SoundCall& c : headless::SoundCalls())
    if (c.op == op && handle != 0 && c.handle == handle) ++n;
  return n;
}

// A shot heading for the ship that would meet its box near row y.
bool Threatened(float y) {
  for (int slot = 21; slot <= 190; ++slot) {
    const SpriteRecord& s = Sprite(slot);
    if (s.Active != 1 || !(s.Kind == "Ball1" || s.Kind == "Lase4") || s.SpeedX >= 0) continue;
    float frames = (s.PosX - Player1.PosX) / -s.SpeedX;
    if (frames < -4 || frames > 45) continue;
    float atY = s.PosY + s.SpeedY * frames;
    if (atY > y - 12 && atY < y + 28) return true;
  }
  return false;
}

// The boss laser fires at its anchor's height: keep 40 pixels away from it,
// on the ship's side, while it charges its last pictures and fires.
bool LaserCharged() {
  const SpriteRecord& l = Sprite(BossLaserSlot);
  return l.Active == 1 && l.Kind == "Lase3" && l.Frame >= 5 && l.Frame <= 14;
}
bool LaserNear(float y) { return LaserCharged() && std::fabs(y - Sprite(BossSlot).PosY) < 40; }

// The nearest height to want that no shot or laser threatens. Away from a
// charged laser the ship keeps to its side of the boss, 80 pixels off.
float SafeY(float want) {
  float bossY = Sprite(BossSlot).PosY;
  bool shipAbove = Player1.PosY <= bossY;
  if (LaserCharged() && (LaserNear(want) || LaserNear(Player1.PosY) || (want < bossY) != shipAbove)) {
    bool above = shipAbove ? bossY - 80 >= 10 : bossY + 80 > 690;
    want = above ? bossY - 80 : bossY + 80;
  }
  for (int d = 0; d <= 700; d += 10) {
    for (float y : {want - static_cast<float>(d), want + static_cast<float>(d)}) {
      if (y < 10 || y > 690) continue;
      if (!Threatened(y) && !LaserNear(y)) return y;
    }
  }
  return want;
}

// The ship's move for one pass: a height to steer to, and whether to fire the
// special laser after the steering events.
struct Move {
  float y;
  bool fire;
};
using Strategy = std::function<Move(Watch&)>;

// A bouncing target: fire while it climbs just below the ship's height, so
// that ten updates later, at the sweep, its centre is in the band.
bool BounceInBand(const SpriteRecord& target) {
  float d = target.PosY - Player1.PosY;
  return target.Direction == 1 && d >= 5 && d <= 45;
}

bool Free() { return Player1.ControlLock == 0 && SpecialActive == 0; }

struct Fight {
  Watch watch;
  Strategy strategy;
  bool shieldTopUps = false;  // refill a shield that shots have lowered
  int lastPass = -1;
  size_t soundsSeen = 0;
};
Fight* gFight = nullptr;

void Script(double now) {
  Fight& f = *gFight;
  Watch& w = f.watch;
  if (Game.TitleMode == 1 && static_cast<int>(now) % 1000 < 100) {
    headless::HoldKey(kKeyEnter);
  } else {
    headless::ReleaseKey(kKeyEnter);
  }
  if (Game.TitleMode == 1) return;
  for (int slot : {BossSlot, BossPartSlotB}) {
    const SpriteRecord& s = Sprite(slot);
    if (!w.bossSeen && s.Active == 1 && s.Kind.StartsWith("Boss")) {
      w.bossSeen = true;
      Player1.Special = 5;  // the charges a player would have collected
      headless::ClearSoundCalls();
    }
  }
  if (!w.bossSeen) return;
  if (Player1.Lives < w.lives) w.lives = Player1.Lives;
  if (f.shieldTopUps && Player1.Health >= 1 && Player1.Health < 5) Player1.Health = 5;
  if (Plays(BossMusic) > 0) w.bossMusic = true;
  bool bossAlive = false;
  for (int slot : {BossSlot, BossPartSlotB})
    if (Sprite(slot).Active == 1 && Sprite(slot).Kind.StartsWith("Boss")) bossAlive = true;
  if (Sprite(BossSlot).Kind == "Boss2" && Sprite(BossSlot).Frame == 2) w.exposed = true;
  if (Sprite(BossSlot).Kind == "Boss3" && Sprite(BossSlot).Frame > w.phases) w.phases = Sprite(BossSlot).Frame;
  if (Sprite(BossExplosionSlot).Active == 1 && Sprite(BossExplosionSlot).Kind == "Expl2" && Plays(SoundFx(2)) > 0)
    w.bigExplosion = true;
  if (!bossAlive && !w.bossGone) {
    w.bossGone = true;
    w.laserHits = Plays(SoundFx(1));
  }
  if (w.bossGone) {
    // The log holds the sounds since the boss came: the level track plays
    // again only at a death's swap.
    if (Plays(LevelMusic) > 0) w.levelMusicBack = true;
    if (Plays(IntroMusic, "LoopSound") > 0) w.introLoops = true;
    if (Player1.SpawnData == "1          ") w.scriptWentOn = true;
  }
  int pass = static_cast<int>(now / (1000.0 / 30));
  if (pass == f.lastPass) return;
  f.lastPass = pass;
  Move m = w.bossGone ? Move{SafeY(360), false} : f.strategy(w);
  int steps = static_cast<int>(std::fabs(m.y - Player1.PosY) / Player1.ShipSpeed) + 2;
  for (int i = 0; i < std::min(steps, 25); ++i) headless::QueueMouseEvent(25, static_cast<int>(m.y), true, false);
  if (m.fire) {
    for (int i = 25; i < steps; ++i) headless::QueueMouseEvent(25, static_cast<int>(m.y), true, false);
    headless::QueueMouseEvent(25, static_cast<int>(m.y), true, true);
    ++w.beams;
  }
}

// Plays stage 1 (a boss, then an asteroid once the field is clear) until the
// time limit.
Watch PlayBoss(char code, Strategy strategy, double limitMs, bool shieldTopUps = false) {
  fs::path dir = MakeFolder(std::string("Level.wav\r\n.\r\n") + code + "\r\nwait\r\n1\r\nwait\r\nend\r\n");
  Fight fight;
  fight.strategy = std::move(strategy);
  fight.shieldTopUps = shieldTopUps;
  gFight = &fight;
  headless::ResetPlatform();
  headless::SetWorkingFolder(dir.string());
  headless::SetInputScript(Script);
  headless::SetTimeLimit(limitMs);
  EXPECT_EQ(headless::Run(MainProgram), ProgramEnd::Reason::TimeLimit);
  gFight = nullptr;
  fs::remove_all(dir);
  return fight.watch;
}

void ExpectFoughtThrough(const Watch& w) {
  EXPECT_TRUE(w.bossSeen);
  EXPECT_TRUE(w.bossMusic);
  EXPECT_GE(w.beams, 1);
  EXPECT_GE(w.laserHits, 1);
  EXPECT_TRUE(w.bossGone);
  EXPECT_TRUE(w.scriptWentOn) << "the stage script went on";
  EXPECT_EQ(w.lives, 3) << "the ship was never lost";
}

// The ship tracks the boss's height, its laser row on the boss, and fires the
// special laser as the boss climbs through the band.
TEST(BossPlay, TheFirstBossFallsToLaserAndSpecialLaser) {
  Watch w = PlayBoss('!', [](Watch&) {
    const SpriteRecord& boss = Sprite(BossPartSlotB);
    return Move{SafeY(boss.PosY - 10), Free() && BounceInBand(boss)};
  }, 60000);
  ExpectFoughtThrough(w);
  EXPECT_TRUE(w.bigExplosion);
  EXPECT_TRUE(w.levelMusicBack);
}

// While shielded it bounces like the first; the first sweep takes both parts.
// Exposed, it follows the ship and fires its laser at once: the ship jumps
// 128 pixels off the boss's height and fires, so that the boss, closing in at
// 7 pixels a frame, is in the sweep's band but never in its own laser's.
TEST(BossPlay, TheSecondBossLosesItsPartsThenFallsWhileItsLaserMisses) {
  Watch w = PlayBoss('@', [](Watch&) {
    const SpriteRecord& boss = Sprite(BossSlot);
    if (boss.Frame != 2) return Move{SafeY(boss.PosY - 10), Free() && BounceInBand(boss)};
    if (!Free()) return Move{Player1.PosY, false};
    float y = boss.PosY - 128 >= 10 ? boss.PosY - 128 : boss.PosY + 128;
    return Move{y, true};
  }, 60000);
  ExpectFoughtThrough(w);
  EXPECT_TRUE(w.exposed);
  EXPECT_GE(w.beams, 2) << "one for the parts, one for the exposed boss";
  EXPECT_TRUE(w.bigExplosion);
  EXPECT_TRUE(w.levelMusicBack);
}

// Whether a beam fired now runs out before the next boss laser can fire: one
// has just stopped firing, and slot 94 stays busy long enough that the next
// cannot fire before the ship is free and away again.
bool BeamSafeFromLasers() {
  const SpriteRecord& l = Sprite(BossLaserSlot);
  return l.Active == 1 && l.Kind == "Lase3" && (l.Frame == 15 || l.Frame == 26 || l.Frame == 27);
}

bool CentreInBand(const SpriteRecord& s) {
  float d = s.PosY - Player1.PosY;
  return d > -55 && d < 65;
}

// One sweep takes both shielding parts. The front part falls to the laser
// (the ship's laser row on its small box), and the last phase to laser and
// sweeps, each beam fired only just after a boss laser has stopped firing.
// The body keeps to the ship's height and fires at it for long, so the script
// tops the shield up as the pick-ups a player collects would; the boss laser
// and rams still destroy the ship outright.
TEST(BossPlay, TheThirdBossGoesThroughItsFivePhases) {
  Watch w = PlayBoss('#', [](Watch&) {
    const SpriteRecord& body = Sprite(BossSlot);
    const SpriteRecord& front = Sprite(BossPartSlotB);
    switch (body.Frame) {
      case 1:
        return Move{SafeY(Player1.PosY), Free() && CentreInBand(body)};
      case 4:
        if (front.Active == 1 && front.Kind == "Bos3f") return Move{SafeY(front.PosY - 11), false};
        return Move{SafeY(Player1.PosY), false};
      case 5:
        return Move{SafeY(Player1.PosY), Free() && BeamSafeFromLasers() && CentreInBand(body)};
      default:
        return Move{SafeY(Player1.PosY), false};
    }
  }, 100000, true);
  ExpectFoughtThrough(w);
  EXPECT_EQ(w.phases, 5);
  EXPECT_TRUE(w.introLoops);
  EXPECT_FALSE(w.levelMusicBack) << "the level track stays paused";
}

}  // namespace
