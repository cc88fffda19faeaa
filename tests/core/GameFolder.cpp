// GameFolder.cpp -- the test's own working folder and the headless runner.
#include "GameFolder.h"

#include <lodepng.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "core/Main.h"
#include "core/Records.h"

namespace coretest {

namespace fs = std::filesystem;

namespace {

// Turns a game path into a host path: with root "/tmp/x", "Stages\1.txt" becomes
// "/tmp/x/Stages/1.txt". The name is taken by value because it is changed in place.
std::string HostName(const std::string& root, std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return root + "/" + name;
}

std::vector<std::string> PictureNames() {
  std::vector<std::string> names;
  // Adds one name per animation frame, with a letter from 'a' on as suffix: count 3 gives
  // Asteroid1a, Asteroid1b and Asteroid1c. A count above 26 would run past 'z'.
  auto lettered = [&](const std::string& stem, int count) {
    for (int i = 0; i < count; ++i) names.push_back("Images\\" + stem + static_cast<char>('a' + i) + ".png");
  };
  lettered("Asteroid1", 3);
  lettered("Ball1", 4);
  lettered("Health1", 4);
  lettered("Health5", 4);
  lettered("Speed", 4);
  lettered("SLaser", 4);
  lettered("Laser3", 7);
  lettered("Lightning1", 8);
  lettered("Explosion1", 14);
  lettered("Explosion2", 6);
  lettered("Teleport1", 10);
  for (const char* n : {"Boss1", "Boss2", "Boss2a", "Boss2b", "Boss3m", "Boss3t", "Boss3b", "Boss3f", "Laser",
                        "Laser4", "Ship1", "Ship1u", "Ship1d", "Laser2a", "Laser2ae", "Laser2b", "Laser2be",
                        "Laser2c", "Laser2ce", "Laser2d", "Laser2de", "Laser2e", "Laser2ee", "Laser2f", "Laser2fe",
                        "Laser2g", "Laser2ge", "Laser2h", "Laser2i", "Laser2j"})
    names.push_back(std::string("Images\\") + n + ".png");
  for (int i = 2; i <= 9; ++i) names.push_back("Images\\Ship" + std::to_string(i) + ".png");
  return names;
}

// Carries a body with captures to Trampoline, which as a plain function can hold none. It is set
// only while RunProgramBody is running.
std::function<void()>* currentBody = nullptr;

void Trampoline() { (*currentBody)(); }

}  // namespace

GameFolder::GameFolder() {
  std::string templ = (fs::temp_directory_path() / "dusk-core-XXXXXX").string();
  // mkdtemp overwrites the six X in the buffer it is given, so templ must be writable and holds
  // the real folder name only after this call.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
  // The reset comes before the folder is set, so that the new folder is set on the fresh platform.
  headless::ResetPlatform();
  headless::SetWorkingFolder(path_);
}

GameFolder::~GameFolder() {
  std::error_code ec;
  // The overload with an error code reports a failed removal in ec instead of throwing out of the
  // destructor.
  fs::remove_all(path_, ec);
}

void GameFolder::Write(const std::string& name, const std::string& content) const {
  const std::string host = HostName(path_, name);
  // ofstream creates no folders, so "Stages", "Images" and the like have to exist before the file
  // is opened.
  fs::create_directories(fs::path(host).parent_path());
  std::ofstream(host, std::ios::binary) << content;
}

void GameFolder::WriteConfig(const std::string& version, int width, int height, int designerMode, int stage,
                             int extraH, int extraW) const {
  // The fourth field is fixed at 32, the same value PrepareScreen puts in ScreenMode.
  // WriteConfig("e", 160, 192, 1, 2) writes "e,160,192,32,1,2,0,0" and a line end; the extra
  // height stands before the extra width.
  Write("Duskvoyager.inf", version + "," + std::to_string(width) + "," + std::to_string(height) + ",32," +
                               std::to_string(designerMode) + "," + std::to_string(stage) + "," +
                               std::to_string(extraH) + "," + std::to_string(extraW) + "\r\n");
}

void GameFolder::WritePictures() const {
  const unsigned side = 8;
  std::vector<unsigned char> rgba(side * side * 4, 200);
  for (const std::string& name : PictureNames()) {
    const std::string host = HostName(path_, name);
    fs::create_directories(fs::path(host).parent_path());
    if (lodepng::encode(host, rgba, side, side) != 0) throw std::runtime_error("png encode failed");
  }
}

void GameFolder::WriteWav(const std::string& name, int frames) const {
  // Appends the low bytes of v, least significant first, as RIFF requires: 836 in four bytes
  // becomes 44 03 00 00.
  auto le = [](std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const uint32_t rate = 22050, dataBytes = static_cast<uint32_t>(frames) * 2;
  std::string w = "RIFF";
  // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus the
  // samples. The default 400 frames make 800 data bytes and a size of 836.
  le(w, 36 + dataBytes, 4);
  w += "WAVEfmt ";
  le(w, 16, 4);
  le(w, 1, 2);  // PCM
  le(w, 1, 2);  // mono
  le(w, rate, 4);
  le(w, rate * 2, 4);
  le(w, 2, 2);
  le(w, 16, 2);
  w += "data";
  le(w, dataBytes, 4);
  // A sawtooth that climbs from 0 to 49 * 400 = 19600 and starts again every 50 frames, so it
  // stays within a signed 16-bit sample.
  for (int i = 0; i < frames; ++i) le(w, static_cast<uint16_t>((i % 50) * 400), 2);
  Write(name, w);
}

void GameFolder::WriteSounds() const {
  for (const char* n : {"SmallExplosion", "BigExplosion", "Laser", "Ball1", "ShipHit", "PlayerDeath", "Charge",
                        "Blast", "Laser3Charge", "Laser3", "Teleport", "Laser4", "Boss3sep", "Heal1", "Heal5",
                        "Speed", "SLaser", "Start", "Gameover"})
    WriteWav(std::string("Sounds\\") + n + ".wav");
  WriteWav("Music\\Intro.mp3");
  WriteWav("Music\\Boss.mp3");
}

ProgramEnd::Reason RunProgramBody(std::function<void()> body) {
  // The pointer refers to this call's own parameter, so it is valid only until the return. Calls
  // must not be nested: the inner one would leave currentBody null for the outer.
  currentBody = &body;
  ProgramEnd::Reason reason = headless::Run(Trampoline);
  currentBody = nullptr;
  return reason;
}

void PrepareScreen(int width, int height) {
  // The records have to be filled before InitGame at the end, which sets up the game for this
  // screen.
  Game.ScreenWidth = static_cast<int16_t>(width);
  Game.ScreenHeight = static_cast<int16_t>(height);
  Game.ScreenMode = 32;
  MaxSprites = 200;
  // A fresh platform has no timers: the game allocates its four anew.
  SpawnTimer = RespawnTimer = FireTimer = TitleTimer = 0;
  // Seeding comes before InitGame so that random numbers drawn there are the same in each run.
  SeedRandom(1);
  InitGame();
}

// A cell is 8 pixels wide and 16 high: row 2, column 3 covers y 16 to 31 and x 16 to 23. The loops
// stop at the image's edge, so a cell wholly outside gives false, as does an image without pixels.
bool CellHasGlyph(int32_t image, int row, int column) {
  int w = 0, h = 0;
  const uint32_t* px = headless::Pixels(image, &w, &h);
  if (!px) return false;
  for (int y = (row - 1) * 16; y < row * 16 && y < h; ++y)
    for (int x = (column - 1) * 8; x < column * 8 && x < w; ++x) {
      // The top byte is alpha, the lower 24 bits are the colour.
      const uint32_t p = px[y * w + x];
      if ((p >> 24) != 0 && (p & 0xFFFFFF) != 0) return true;
    }
  return false;
}

}  // namespace coretest
