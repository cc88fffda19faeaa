// Tests of the sprite pictures: which file lands in which element, the
// transparent colours of the ship pictures, and where a missing file stops
// the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "sprites/SpriteDraw.h"
#include "sprites/sprite_world.h"

namespace {

using namespace sprite_world;

class SpritePicturesTest : public ::testing::Test {
 protected:
  // Every test calls this first, since the set of missing files differs from test to test. It
  // stops short of LoadSpriteImages so that a test can wrap that call in EXPECT_THROW. Names in
  // `missing` carry their ".png" ending.
  void Load(const std::set<std::string>& missing) {
    headless::ResetPlatform();
    folder_ = MakePictureFolder(missing);
    headless::SetWorkingFolder(folder_);
    InstallErrorHandler();
    SpriteLayer = NewImage(64, 64, 32);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

// Fixture pictures are one pixel high, so x alone addresses a pixel. Without pixel data the result
// is a marker that equals no expected colour, so the check fails instead of reading through null.
uint32_t PixelOf(ImageHandle picture, int x) {
  int w = 0, h = 0;
  const uint32_t* p = headless::Pixels(picture, &w, &h);
  return p ? p[x] : 0xDEADBEEF;
}

// Both other outcomes are above -2: an element whose file was missing holds -1, and one the load
// never reached still holds 0.
bool Loaded(ImageHandle h) { return h <= -2; }

TEST_F(SpritePicturesTest, EveryFileLandsInItsElement) {
  Load({});
  LoadSpriteImages();
  std::vector<PictureFile> files = PictureFiles();
  ASSERT_EQ(files.size(), 106u);
  std::set<ImageHandle> handles;
  for (size_t n = 0; n < files.size(); ++n) {
    SCOPED_TRACE(files[n].name);
    ImageHandle h = *files[n].element;
    ASSERT_TRUE(Loaded(h));
    // Widths are unique: file 0 is 5 pixels wide and file 105 is 110, so two swapped files show up
    // here.
    EXPECT_EQ(ImageWidth(h), FixtureWidth(static_cast<int>(n)));
    handles.insert(h);
  }
  EXPECT_EQ(handles.size(), 106u);
  // Families are filled from index 1, so element 0 stays untouched. Lightning has eight files,
  // which leaves 9 and 10 empty as well.
  for (ImageHandle unused : {AsteroidImages(0), BallImages(0), Boss2Images(0), Boss3Images(0), Health1Images(0),
                             Health5Images(0), SpeedImages(0), SLaserImages(0), Laser2Images(0), Laser3Images(0),
                             LightningImages(0), LightningImages(9), LightningImages(10), EnemyShipImages(0),
                             Explosion1Images(0), Explosion2Images(0), TeleportImages(0), PlayerShipImages(0)})
    EXPECT_EQ(unused, 0);
}

TEST_F(SpritePicturesTest, OnlyPureBlackOfEnemyShipsAndPureWhiteOfThePlayersShipTurnTransparent) {
  Load({});
  LoadSpriteImages();
  // Transparency clears only the alpha byte and keeps the colour: 0xFFFFFFFF becomes 0x00FFFFFF.
  constexpr uint32_t Clear = 0x00000000, ClearWhite = 0x00FFFFFF;
  struct Case {
    const char* family;
    ImageHandle picture;
    uint32_t black, nearBlack, white, nearWhite;
  };
  // The near colours differ from the pure ones by a single step in one channel, so any tolerance
  // in the match would fail. The asteroid and teleport rows check that other families stay opaque.
  const Case cases[] = {
      {"enemy ship 1", EnemyShipImages(1), Clear, NearBlack, White, NearWhite},
      {"enemy ship 8", EnemyShipImages(8), Clear, NearBlack, White, NearWhite},
      {"player level", PlayerShipImages(1), Black, NearBlack, ClearWhite, NearWhite},
      {"player diving", PlayerShipImages(3), Black, NearBlack, ClearWhite, NearWhite},
      {"asteroid", AsteroidImages(1), Black, NearBlack, White, NearWhite},
      {"teleport", TeleportImages(10), Black, NearBlack, White, NearWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_EQ(PixelOf(c.picture, 0), c.black);
    EXPECT_EQ(PixelOf(c.picture, 1), c.nearBlack);
    EXPECT_EQ(PixelOf(c.picture, 2), c.white);
    EXPECT_EQ(PixelOf(c.picture, 3), c.nearWhite);
    EXPECT_EQ(PixelOf(c.picture, 4), Grey);
  }
}

void ExpectInvalidHandleFromThisFile() {
  EXPECT_EQ(LastErrorNumber(), 258);
  EXPECT_NE(ErrorIncludeFile().find("SpritePictures.cpp"), std::string::npos) << ErrorIncludeFile();
}

// Enemy files start at Ship2, so Ship5.png belongs to element 4.
TEST_F(SpritePicturesTest, AMissingEnemyShipStopsTheLoadAtItsTransparentColour) {
  Load({"Ship5.png"});
  EXPECT_THROW(LoadSpriteImages(), ErrorUnwind);
  ExpectInvalidHandleFromThisFile();
  EXPECT_EQ(EnemyShipImages(4), -1);
  EXPECT_EQ(PixelOf(EnemyShipImages(3), 0), 0x00000000u);  // done before the failing element
  // Opaque black, not the marker, shows that element 5 was already loaded when the colour pass
  // stopped at element 4.
  EXPECT_EQ(PixelOf(EnemyShipImages(5), 0), Black);        // never reached
  EXPECT_TRUE(Loaded(LightningImages(8)));
  // Explosions, teleport and player pictures come after the enemy ships in load order, so they are
  // still 0.
  EXPECT_EQ(Explosion1Images(1), 0);
  EXPECT_EQ(TeleportImages(1), 0);
  EXPECT_EQ(PlayerShipImages(1), 0);
}

TEST_F(SpritePicturesTest, AMissingPlayerShipStopsTheLoadAfterEveryOtherPicture) {
  Load({"Ship1u.png"});
  EXPECT_THROW(LoadSpriteImages(), ErrorUnwind);
  ExpectInvalidHandleFromThisFile();
  EXPECT_EQ(PlayerShipImages(2), -1);
  EXPECT_EQ(PixelOf(PlayerShipImages(1), 2), 0x00FFFFFFu);
  EXPECT_TRUE(Loaded(PlayerShipImages(3)));
  EXPECT_EQ(PixelOf(PlayerShipImages(3), 2), White);
  for (const PictureFile& f : PictureFiles()) {
    if (f.name != "Ship1u.png") {
      EXPECT_TRUE(Loaded(*f.element)) << f.name;
    }
  }
}

// No transparent colour is set on boss pictures, so nothing touches the bad handle during loading.
// The -1 stays in the element until a draw uses it.
TEST_F(SpritePicturesTest, AnyOtherMissingPictureFailsAtItsFirstDraw) {
  Load({"Boss3f.png"});
  LoadSpriteImages();
  EXPECT_EQ(Boss3Images(4), -1);
  EXPECT_TRUE(Loaded(PlayerShipImages(3)));
  SpriteRecord front{};
  front.PosX = 30;
  front.PosY = 30;
  front.Size = 10;
  EXPECT_THROW(DrawInSquare(front, Boss3Images(4)), ErrorUnwind);
  EXPECT_EQ(LastErrorNumber(), 258);
}

}  // namespace
