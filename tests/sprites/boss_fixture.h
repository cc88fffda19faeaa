// boss_fixture.h -- the kind fixture with the bosses' pictures, the beams'
// pictures and the three music tracks added, for the boss, boss-laser and
// special-laser tests.
#pragma once

#include "kind_fixture.h"

namespace kindtest {

// Families after the kind fixture's own.
enum BossFamily { Boss1Pic = FamilyCount, Boss2Pics, Boss3Pics, Laser2Pics, Laser3Pics, LightningPics };

// Music handles that the log names.
constexpr int LevelTrack = 301, BossTrack = 302, IntroTrack = 303;

// A picture whose left half and right half have different colours, so that a
// pixel tells whether it was drawn mirrored.
inline Color LeftHalfColour(int family, int index) { return RgbColor(10 * family, 10 * index, 55); }
template <int Hi>
void MakeTwoHalfPictures(BoundedArray<ImageHandle, 0, Hi>& table, int family, int count) {
  for (int i = 1; i <= count; ++i) {
    table(i) = NewImage(4, 4, 32);
    SetDestImage(table(i));
    DrawLine(0, 0, 1, 3, LeftHalfColour(family, i), LineKind::FilledBox);
    DrawLine(2, 0, 3, 3, PictureColour(family, i), LineKind::FilledBox);
  }
}

// The music calls since the last take of sounds, as "op handle"; the log is
// cleared, effects and all.
inline std::vector<std::string> TakeMusic() {
  std::vector<std::string> calls;
  for (const headless::SoundCall& c : headless::SoundCalls())
    if (c.handle >= LevelTrack && c.handle <= IntroTrack) calls.push_back(c.op + " " + std::to_string(c.handle));
  headless::ClearSoundCalls();
  return calls;
}
inline const std::vector<std::string> kToBoss = {"PauseSound 301", "PlaySound 302"};
inline const std::vector<std::string> kToLevel = {"StopSound 302", "PlaySound 301"};

// A sprite table entry of any kind, put straight into a slot.
inline void Occupy(int slot, std::string_view kind, float x = 640, float y = 360, int16_t health = 1) {
  SpriteRecord& s = Sprite(slot);
  s = SpriteRecord{};
  s.Kind = kind;
  s.Active = 1;
  s.PosX = x;
  s.PosY = y;
  s.Health = health;
}

// A boss as the stage tick makes it.
inline void SpawnBoss(std::string_view kind, float slot) {
  float fromRight = kind == "Boss3" ? 175 : 100;
  SpawnSprite(W - fromRight, H / 2, 0, 7, kind, kind == "Boss3" ? 150 : 100, 0, 0, 1, 0, slot, 0, 100);
}

class BossTest : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    for (SpriteRecord& s : Sprite) s = SpriteRecord{};
    Game.SpawnLock = 0;
    SpecialActive = 0;
    Boss1Image = MakePicture(Boss1Pic, 4, 4);
    MakePictures(Boss2Images, Boss2Pics, 3);
    MakePictures(Boss3Images, Boss3Pics, 4);
    MakePictures(Laser2Images, Laser2Pics, 17);
    MakeTwoHalfPictures(Laser3Images, Laser3Pics, 7);
    MakeTwoHalfPictures(LightningImages, LightningPics, 8);
    LevelMusic = LevelTrack;
    BossMusic = BossTrack;
    IntroMusic = IntroTrack;
    ClearLayers();
  }
};

// One whole frame, with the ship out of the way unless a test moves it.
inline void Frame() { UpdateSprites(); }

}  // namespace kindtest
