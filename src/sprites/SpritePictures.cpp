// SpritePictures.cpp -- the nineteen picture families of the sprites, loaded
// once at start-up. Loads are not tested: a missing file leaves -1, which
// raises the invalid-handle error at its first use.
#include <initializer_list>
#include <string>

#include "sprites/Sprite.h"

// One variable per picture family; element 0 (and LightningImages 9 and 10)
// is never loaded and stays 0.
BoundedArray<ImageHandle, 0, 3> AsteroidImages;    // "Aste1", three tumbling pictures
BoundedArray<ImageHandle, 0, 4> BallImages;        // "Ball1"
ImageHandle Boss1Image;                            // "Boss1"
BoundedArray<ImageHandle, 0, 3> Boss2Images;       // 1 body, 2 upper part, 3 lower part
BoundedArray<ImageHandle, 0, 4> Boss3Images;       // 1 body, 2 top, 3 bottom, 4 front part
ImageHandle LaserImage;                            // the player's shot
BoundedArray<ImageHandle, 0, 4> Health1Images;     // "Heal1"
BoundedArray<ImageHandle, 0, 4> Health5Images;     // "Heal5"
BoundedArray<ImageHandle, 0, 4> SpeedImages;       // "Speed"
BoundedArray<ImageHandle, 0, 4> SLaserImages;      // "SLasp"
BoundedArray<ImageHandle, 0, 17> Laser2Images;     // the special laser's phases
BoundedArray<ImageHandle, 0, 7> Laser3Images;      // the boss laser's beam
ImageHandle Laser4Image;                           // "Lase4", the enemy bolt
BoundedArray<ImageHandle, 0, 10> LightningImages;  // the boss laser's lightning, 1 to 8
BoundedArray<ImageHandle, 0, 8> EnemyShipImages;   // "ShipN" draws element N; black is transparent
BoundedArray<ImageHandle, 0, 14> Explosion1Images; // "Expl1"
BoundedArray<ImageHandle, 0, 6> Explosion2Images;  // "Expl2"
BoundedArray<ImageHandle, 0, 10> TeleportImages;   // "Ship6" fading out and in
BoundedArray<ImageHandle, 0, 3> PlayerShipImages;  // 1 level, 2 climbing, 3 diving; white is transparent

namespace {

// Elements 1 to count from stem + "a" + ".png", stem + "b" + ".png", ...
template <int Hi>
void LoadLettered(BoundedArray<ImageHandle, 0, Hi>& family, int count, std::string_view stem) {
  for (int element = 1; element <= count; ++element) {
    std::string file(stem);
    file += static_cast<char>('a' + element - 1);
    file += ".png";
    family(element) = LoadImage(file);
  }
}

// Elements 1, 2, ... from the files in the order given.
template <int Hi>
void LoadListed(BoundedArray<ImageHandle, 0, Hi>& family, std::initializer_list<std::string_view> files) {
  int element = 1;
  for (std::string_view file : files) family(element++) = LoadImage(file);
}

}  // namespace

void LoadSpriteImages() {
  LoadLettered(AsteroidImages, 3, "Images\\Asteroid1");
  LoadLettered(BallImages, 4, "Images\\Ball1");
  Boss1Image = LoadImage("Images\\Boss1.png");
  LoadListed(Boss2Images, {"Images\\Boss2.png", "Images\\Boss2a.png", "Images\\Boss2b.png"});
  LoadListed(Boss3Images, {"Images\\Boss3m.png", "Images\\Boss3t.png", "Images\\Boss3b.png", "Images\\Boss3f.png"});
  LaserImage = LoadImage("Images\\Laser.png");
  LoadLettered(Health1Images, 4, "Images\\Health1");
  LoadLettered(Health5Images, 4, "Images\\Health5");
  LoadLettered(SpeedImages, 4, "Images\\Speed");
  LoadLettered(SLaserImages, 4, "Images\\SLaser");
  LoadListed(Laser2Images, {"Images\\Laser2a.png", "Images\\Laser2ae.png", "Images\\Laser2b.png",
                            "Images\\Laser2be.png", "Images\\Laser2c.png", "Images\\Laser2ce.png",
                            "Images\\Laser2d.png", "Images\\Laser2de.png", "Images\\Laser2e.png",
                            "Images\\Laser2ee.png", "Images\\Laser2f.png", "Images\\Laser2fe.png",
                            "Images\\Laser2g.png", "Images\\Laser2ge.png", "Images\\Laser2h.png",
                            "Images\\Laser2i.png", "Images\\Laser2j.png"});
  // The beam's letters run backwards.
  LoadListed(Laser3Images, {"Images\\Laser3g.png", "Images\\Laser3f.png", "Images\\Laser3e.png",
                            "Images\\Laser3d.png", "Images\\Laser3c.png", "Images\\Laser3b.png",
                            "Images\\Laser3a.png"});
  Laser4Image = LoadImage("Images\\Laser4.png");
  LoadLettered(LightningImages, 8, "Images\\Lightning1");
  // Enemy kind N draws element N, from the file numbered N + 1 ("Ship1" is the player's).
  for (int element = 1; element <= 8; ++element)
    EnemyShipImages(element) = LoadImage("Images\\Ship" + std::to_string(element + 1) + ".png");

  // A missing ship picture stops start-up here with the invalid-handle error.
  for (int element = 1; element <= 8; ++element) SetClearColor(RgbColor(0, 0, 0), EnemyShipImages(element));

  LoadLettered(Explosion1Images, 14, "Images\\Explosion1");
  LoadLettered(Explosion2Images, 6, "Images\\Explosion2");
  LoadLettered(TeleportImages, 10, "Images\\Teleport1");
  LoadListed(PlayerShipImages, {"Images\\Ship1.png", "Images\\Ship1u.png", "Images\\Ship1d.png"});

  for (int element = 1; element <= 3; ++element) SetClearColor(RgbColor(255, 255, 255), PlayerShipImages(element));
}
