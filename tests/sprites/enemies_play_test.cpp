// enemies_play_test.cpp -- a stage of enemy ships played from start-up on the
// headless back end by a script that steers the ship into the enemies' lane
// and holds the fire button: ships are hit and explode, their pick-ups are
// collected, and enemy balls lower the shield.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "core/Main.h"
#include "core/Records.h"
#include "platform/headless.h"
#include "sprites/Sprite.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A 4 x 4 picture of one opaque colour.
void WritePicture(const fs::path& path, unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> rgba;
  for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
  std::vector<unsigned char> png;
  ASSERT_EQ(lodepng::encode(png, rgba, 4, 4), 0u);
  WriteFile(path, std::string(png.begin(), png.end()));
}

// A short mono 16-bit PCM WAV at 22050 Hz.
void WriteSound(const fs::path& path) {
  const uint32_t samples = 441, rate = 22050, dataBytes = samples * 2;
  std::string w;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) w.push_back(static_cast<char>(v >> (8 * i))); };
  w += "RIFF";
  u32(36 + dataBytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(dataBytes);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 20) * 500));
  WriteFile(path, w);
}

std::vector<std::string> Lettered(const std::string& stem, int count, const std::string& suffix = "") {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(stem + static_cast<char>('a' + i) + suffix);
  return names;
}

// Every picture and sound the game loads, the configuration and one stage.
void MakeDataFolder(const fs::path& dir, const std::string& stage) {
  std::vector<std::string> pictures = {"Boss1", "Boss2", "Boss2a", "Boss2b", "Boss3m", "Boss3t", "Boss3b", "Boss3f",
                                       "Laser", "Laser4", "Ship1", "Ship1u", "Ship1d", "Laser2h", "Laser2i",
                                       "Laser2j"};
  for (const auto& family : {Lettered("Asteroid1", 3), Lettered("Ball1", 4), Lettered("Health1", 4),
                             Lettered("Health5", 4), Lettered("Speed", 4), Lettered("SLaser", 4),
                             Lettered("Laser2", 7), Lettered("Laser2", 7, "e"), Lettered("Laser3", 7),
                             Lettered("Lightning1", 8), Lettered("Explosion1", 14), Lettered("Explosion2", 6),
                             Lettered("Teleport1", 10)})
    pictures.insert(pictures.end(), family.begin(), family.end());
  for (int n = 2; n <= 9; ++n) pictures.push_back("Ship" + std::to_string(n));
  ASSERT_EQ(pictures.size(), 106u);
  unsigned char shade = 30;
  for (const std::string& name : pictures) WritePicture(dir / "Images" / (name + ".png"), shade++, 120, 60);
  for (const char* name : {"SmallExplosion", "BigExplosion", "Laser", "Ball1", "ShipHit", "PlayerDeath", "Charge",
                           "Blast", "Laser3Charge", "Laser3", "Teleport", "Laser4", "Boss3sep", "Heal1", "Heal5",
                           "Speed", "SLaser", "Start", "Gameover"})
    WriteSound(dir / "Sounds" / (std::string(name) + ".wav"));
  WriteFile(dir / "Duskvoyager.inf", "\"e2e\",1280,720,32,0,1,0,0\r\n");
  WriteFile(dir / "Stages" / "1.txt", stage);
}

int Plays(int effect) {
  int n = 0;
  for (const headless::SoundCall& c : headless::SoundCalls())
    if (c.op == "PlaySound" && c.handle != 0 && c.handle == SoundFx(effect)) ++n;
  return n;
}

// What the script sees of the game while it plays.
struct Watch {
  double lastEventMs = -1000;
  bool playing = false;
  int16_t lowestHealth = 5;
  int kindsSeen[9] = {};  // by the kind's digit
  int pickUpsSeen = 0;
  bool struck = false;  // a ball has lowered the shield
} gWatch;

// The enemies fly in lane 5, centre y 395. At PosY 381 the ship's laser row
// (PosY + 14) crosses their squares and a straight ball along the lane meets
// its box (PosY - 2 to PosY + 17). At PosY 250 it is out of their way.
constexpr int kInLane = 381;
constexpr int kAside = 250;

// A ship whose straight ball can reach the player always lies on the player's
// laser row, and the stream of shots destroys it as it enters. So until a ball
// has struck, the ship waits aside and moves into the lane only when a ball
// flying along it is halfway there.
int TargetY(const Watch& w) {
  if (w.struck) return kInLane;
  for (int slot = 21; slot <= 190; ++slot) {
    const SpriteRecord& s = Sprite(slot);
    if (s.Active == 1 && s.Kind == "Ball1" && s.SpeedY == 0 && s.PosY == 395 && s.PosX < 700) return kInLane;
  }
  return kAside;
}

void PlayScript(double nowMs) {
  Watch& w = gWatch;
  // Enter, held a tenth of a second every second while the title screen runs.
  if (Game.TitleMode == 1 && static_cast<int>(nowMs) % 1000 < 100) {
    headless::HoldKey(kKeyEnter);
  } else {
    headless::ReleaseKey(kKeyEnter);
  }
  if (!w.playing && Game.TitleMode == 0 && Player1.Lives == 3 && Sprite(21).Active == 1) w.playing = true;
  if (!w.playing) return;
  if (Player1.Health > 0 && Player1.Health < w.lowestHealth) w.lowestHealth = Player1.Health;
  if (Plays(5) > 0) w.struck = true;
  // About a frame's worth of pointer events, each a ShipSpeed step, fire held.
  if (nowMs - w.lastEventMs >= 33) {
    for (int i = 0; i < 20; ++i) headless::QueueMouseEvent(25, TargetY(w), true, false);
    w.lastEventMs = nowMs;
  }
  for (int slot = 21; slot <= 190; ++slot) {
    const SpriteRecord& s = Sprite(slot);
    if (s.Active != 1) continue;
    if (s.Kind.StartsWith("Ship")) w.kindsSeen[s.Kind.bytes[4] - '0'] = 1;
    if (s.Kind == "Heal1" || s.Kind == "Heal5" || s.Kind == "Speed" || s.Kind == "SLasp") w.pickUpsSeen = 1;
  }
}

TEST(EnemiesPlay, ShipsAreShotDownDropPickUpsAndBallsLowerTheShield) {
  fs::path dir = fs::temp_directory_path() / ("dusk_e2e_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // One enemy a second in lane 5 (the fifth character): a "Ship2" first, whose
  // straight balls fly along the lane, then "Ship1", "Ship6" and "Ship3". The
  // run ends before the script does.
  std::string stage = "Level1.mp3\r\nxxxx3\r\n";
  for (int round = 0; round < 6; ++round)
    for (char e : std::string("2742727427")) stage += std::string("xxxx") + e + "\r\n";
  MakeDataFolder(dir, stage);

  headless::ResetPlatform();
  headless::SetWorkingFolder(dir.string());
  headless::SetInputScript(PlayScript);
  headless::SetTimeLimit(55000);
  ProgramEnd::Reason reason = headless::Run(MainProgram);
  EXPECT_EQ(reason, ProgramEnd::Reason::TimeLimit);

  EXPECT_TRUE(gWatch.playing);
  EXPECT_TRUE(gWatch.kindsSeen[1] && gWatch.kindsSeen[2] && gWatch.kindsSeen[3] && gWatch.kindsSeen[6]);
  EXPECT_GT(Plays(3), 100) << "the laser fired";
  EXPECT_GE(Plays(1), 20) << "ships exploded";
  EXPECT_TRUE(gWatch.pickUpsSeen) << "a destroyed ship dropped a pick-up";
  EXPECT_GE(Plays(14) + Plays(15) + Plays(16) + Plays(17), 1) << "the ship collected one";
  EXPECT_GE(Plays(4), 1) << "enemies fired balls";
  EXPECT_GE(Plays(5), 1) << "a ball struck the ship";
  EXPECT_LT(gWatch.lowestHealth, 5) << "and lowered its shield";
  fs::remove_all(dir);
}

}  // namespace
