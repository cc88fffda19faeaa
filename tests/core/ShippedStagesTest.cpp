// ShippedStagesTest.cpp -- each shipped stage played from start-up to its end
// on the headless back end: a pilot script steers by mouse events toward the
// nearest enemy, holds the fire button, fires the special laser at bosses and
// tops the shield up between frames so that no hit destroys the ship; the
// stage's script, its enemies and its boss decide whether it can be finished.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Main.h"
#include "core/Records.h"
#include "platform/headless.h"
#include "sanitized.h"
#include "sprites/Sprite.h"

namespace {

namespace fs = std::filesystem;

fs::path ShippedFolder() { return fs::temp_directory_path() / ("dusk_shipped_" + std::to_string(::getpid())); }

// The shipped data, with a configuration that starts on the given stage.
fs::path FolderStartingOn(int stage) {
  fs::path dir = ShippedFolder();
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* sub : {"Images", "Sounds", "Music", "Stages"})
    fs::create_directory_symlink(fs::path(GAME_DIR) / sub, dir / sub);
  std::ofstream(dir / "Duskvoyager.inf") << "\"1.0.0\",1280,720,32,0," << stage << ",0,0\n";
  return dir;
}

bool IsTarget(const SpriteRecord& s) {
  return s.Active == 1 && (s.Kind.StartsWith("Ship") || s.Kind.StartsWith("Boss") || s.Kind.StartsWith("Bos") ||
                           s.Kind == "Aste1");
}

bool BossOnField() {
  for (int slot : {BossSlot, BossPartSlotA, BossPartSlotB})
    if (Sprite(slot).Active == 1 && Sprite(slot).Kind.StartsWith("Bos")) return true;
  return false;
}

// The height the ship should fly at: its shots leave about 12 pixels below
// its top edge, so that row meets the nearest target's centre.
float AimY() {
  float bestX = 1e9f, y = Player1.PosY;
  for (int slot = 21; slot <= 190; ++slot) {
    const SpriteRecord& s = Sprite(slot);
    if (IsTarget(s) && s.PosX > Player1.PosX + 64 && s.PosX < bestX) {
      bestX = s.PosX;
      y = s.PosY - 12;
    }
  }
  return y;
}

struct Outcome {
  int16_t stageReached = 0;
  bool thanked = false;  // the end screen after "gameover"
  int beams = 0;
};

Outcome Play(int stage) {
  headless::SetWorkingFolder(FolderStartingOn(stage).string());
  Outcome out;
  int frame = 0;
  headless::SetInputScript([&](double) {
    if (++frame % 3 != 0) return;  // about one steering burst per game frame
    if (Game.TitleMode == 1) {
      headless::HoldKey(kKeyEnter);
      return;
    }
    headless::ReleaseKey(kKeyEnter);
    if (Player1.Exploded == 0 && Player1.Health < 5) Player1.Health = 5;
    if (Player1.Stage > out.stageReached) out.stageReached = Player1.Stage;
    if (Player1.GameFinished == 1) out.thanked = true;
    if (Player1.Stage > stage || out.thanked) {
      headless::SetTimeLimit(0);
      return;
    }
    const bool beam = BossOnField() && Player1.Special > 0;
    if (beam) {
      Player1.Special = 5;
      ++out.beams;
    } else if (BossOnField()) {
      Player1.Special = 1;  // pick-ups are scarce against a boss: one charge in hand
    }
    const int x = 120;
    const int y = static_cast<int>(AimY());
    for (int i = 0; i < 24; ++i) headless::QueueMouseEvent(x, y, true, beam && i == 0);
  });
  headless::SetTimeLimit(8 * 60 * 1000.0);
  headless::Run(MainProgram);
  return out;
}

class ShippedStage : public testing::TestWithParam<int> {
 protected:
  void TearDown() override { fs::remove_all(ShippedFolder()); }
};

TEST_P(ShippedStage, PlaysThroughToItsEnd) {
  if (kSanitizedBuild)
    GTEST_SKIP() << "minutes of play are too slow under the sanitizers; the engine's paths are covered elsewhere";
  const int stage = GetParam();
  const Outcome out = Play(stage);
  EXPECT_EQ(LastErrorNumber(), 0) << "a run-time error on stage " << stage;
  if (stage < 6) {
    EXPECT_EQ(out.stageReached, stage + 1) << "stage " << stage << " did not reach its end";
  } else {
    EXPECT_TRUE(out.thanked) << "the last stage did not end the game with thanks";
  }
  // The boss stages need their boss destroyed to go on.
  if (stage % 2 == 0) {
    EXPECT_GT(out.beams, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedStage, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
