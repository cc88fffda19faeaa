// platform_fixture.h -- a headless platform at program start, with a fresh
// working folder for files, for the platform tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::ResetPlatform();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder_ = std::filesystem::temp_directory_path() / ("dusk-platform-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    headless::SetWorkingFolder(folder_.string());
  }
  void TearDown() override {
    headless::ResetPlatform();
    std::filesystem::remove_all(folder_);
  }

  // Writes a file of exactly these bytes under the working folder.
  void WriteFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::path path = folder_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::filesystem::path folder_;
};

// Answers every Yes/No box with Yes (the program goes on).
inline void AnswerYes() {
  headless::SetMessageBoxAnswer([](const std::string&, const std::string&) { return true; });
}
