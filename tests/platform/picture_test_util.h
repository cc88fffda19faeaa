// Helpers for the picture decoding tests: decoding a byte vector, and the
// fuzz target's seed pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/picture.h"

inline bool Decodes(const std::vector<uint8_t>& bytes, Image& out) {
  return DecodePicture(bytes.data(), bytes.size(), out);
}

inline std::vector<uint8_t> FuzzSeed(const char* name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / ".." / "fuzz" / "seeds" / "picture_load" / name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}
