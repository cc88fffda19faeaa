// GameFolder.h -- a small working folder made by a test (configuration, stage
// scripts, tiny pictures and sounds), and running code on the headless back end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/headless.h"

namespace coretest {

class GameFolder {
 public:
  // A fresh folder under the temp directory, made the headless working folder.
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  // Writes a file; name uses backslashes as the game does ("Stages\1.txt").
  void Write(const std::string& name, const std::string& content) const;
  // "Duskvoyager.inf" with the eight fields on one line.
  void WriteConfig(const std::string& version, int width, int height, int designerMode, int stage,
                   int extraH = 0, int extraW = 0) const;
  // Every sprite picture the game loads, each a tiny opaque square.
  void WritePictures() const;
  // The nineteen effects, the intro and boss tracks (short WAV files; the
  // platform picks the decoder by content) and any level tracks named.
  void WriteSounds() const;
  // A short WAV file.
  void WriteWav(const std::string& name, int frames = 400) const;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Runs body as the program on the headless back end; the reason it ended
// (Run's answer when the body returns normally is whatever the runner gives).
ProgramEnd::Reason RunProgramBody(std::function<void()> body);

// The game's layers and records for a screen of w x h without the start-up
// steps: records set, InitGame run (with a fixed seed).
void PrepareScreen(int width, int height);

// Whether any pixel of the text cell (row, column), counted from 1, is opaque
// and not black: a glyph stands there.
bool CellHasGlyph(int32_t image, int row, int column);

}  // namespace coretest
