// sprite_world.h -- fixtures of the sprite tests: a folder of tiny picture
// files made with lodepng, and the layer images a frame draws on.
#pragma once

#include <lodepng.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Records.h"
#include "platform/headless.h"
#include "sprites/Sprite.h"

namespace sprite_world {

// One picture file and the element that must hold it, in load order.
struct PictureFile {
  std::string name;  // under "Images/"
  ImageHandle* element;
};

inline std::vector<PictureFile> PictureFiles() {
  std::vector<PictureFile> files;
  auto lettered = [&](const std::string& stem, auto& family, int count) {
    for (int i = 1; i <= count; ++i) files.push_back({stem + static_cast<char>('a' + i - 1) + ".png", &family(i)});
  };
  auto listed = [&](std::vector<std::string> names, auto& family) {
    int i = 1;
    for (const std::string& n : names) files.push_back({n + ".png", &family(i++)});
  };
  lettered("Asteroid1", AsteroidImages, 3);
  lettered("Ball1", BallImages, 4);
  files.push_back({"Boss1.png", &Boss1Image});
  listed({"Boss2", "Boss2a", "Boss2b"}, Boss2Images);
  listed({"Boss3m", "Boss3t", "Boss3b", "Boss3f"}, Boss3Images);
  files.push_back({"Laser.png", &LaserImage});
  lettered("Health1", Health1Images, 4);
  lettered("Health5", Health5Images, 4);
  lettered("Speed", SpeedImages, 4);
  lettered("SLaser", SLaserImages, 4);
  listed({"Laser2a", "Laser2ae", "Laser2b", "Laser2be", "Laser2c", "Laser2ce", "Laser2d", "Laser2de", "Laser2e",
          "Laser2ee", "Laser2f", "Laser2fe", "Laser2g", "Laser2ge", "Laser2h", "Laser2i", "Laser2j"},
         Laser2Images);
  listed({"Laser3g", "Laser3f", "Laser3e", "Laser3d", "Laser3c", "Laser3b", "Laser3a"}, Laser3Images);
  files.push_back({"Laser4.png", &Laser4Image});
  lettered("Lightning1", LightningImages, 8);
  listed({"Ship2", "Ship3", "Ship4", "Ship5", "Ship6", "Ship7", "Ship8", "Ship9"}, EnemyShipImages);
  lettered("Explosion1", Explosion1Images, 14);
  lettered("Explosion2", Explosion2Images, 6);
  lettered("Teleport1", TeleportImages, 10);
  listed({"Ship1", "Ship1u", "Ship1d"}, PlayerShipImages);
  return files;
}

// The first pixels of every fixture picture; the rest is mid grey.
constexpr uint32_t Black = 0xFF000000, NearBlack = 0xFF010000, White = 0xFFFFFFFF, NearWhite = 0xFFFFFFFE,
                   Grey = 0xFF808080;
constexpr int PatternPixels = 4;
// Picture n of the load order (from 0) is PatternPixels + 1 + n wide and one
// pixel high, so its width tells which file an element holds.
inline int FixtureWidth(int n) { return PatternPixels + 1 + n; }

inline void WritePicture(const std::filesystem::path& path, int width) {
  std::vector<unsigned char> rgba;
  for (int x = 0; x < width; ++x) {
    uint32_t c = x == 0 ? Black : x == 1 ? NearBlack : x == 2 ? White : x == 3 ? NearWhite : Grey;
    rgba.insert(rgba.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                             static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 24)});
  }
  std::vector<unsigned char> png;
  lodepng::encode(png, rgba, width, 1);
  lodepng::save_file(png, path.string());
}

// A fresh working folder with every picture but the missing ones.
inline std::string MakePictureFolder(const std::set<std::string>& missing = {}) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sprites-XXXXXX").string();
  std::string folder = mkdtemp(pattern.data());
  std::filesystem::create_directory(std::filesystem::path(folder) / "Images");
  std::vector<PictureFile> files = PictureFiles();
  for (size_t n = 0; n < files.size(); ++n) {
    if (missing.count(files[n].name) == 0)
      WritePicture(std::filesystem::path(folder) / "Images" / files[n].name, FixtureWidth(static_cast<int>(n)));
  }
  return folder;
}

// A w x h world: the three layers a frame uses, the table's size, every
// picture loaded, a live ship at rest in the middle of the screen. Returns the
// picture folder, for the test to remove.
inline std::string MakeWorld(int w, int h) {
  headless::ResetPlatform();
  std::string folder = MakePictureFolder();
  headless::SetWorkingFolder(folder);
  MaxSprites = 200;
  Game.ScreenWidth = static_cast<int16_t>(w);
  Game.ScreenHeight = static_cast<int16_t>(h);
  ScreenImage = NewImage(w, h, 32);
  SpriteLayer = NewImage(w, h, 32);
  CollisionLayer = NewImage(w, h, 32);
  InstallErrorHandler();
  LoadSpriteImages();
  Player1.PosX = 100;
  Player1.PosY = 100;
  Player1.Health = 5;
  Player1.Frame = 1;
  Player1.ShipSpeed = 0.8f;
  return folder;
}

inline uint32_t PixelAt(ImageHandle image, float x, float y) {
  int w = 0, h = 0;
  const uint32_t* p = headless::Pixels(image, &w, &h);
  return p[static_cast<int>(y) * w + static_cast<int>(x)];
}

}  // namespace sprite_world
