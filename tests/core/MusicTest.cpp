// The sound-effect table, the music tracks and MusicControl's pairs.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "audio/Audio.h"

using namespace coretest;

namespace {

// Runs the sound loaders and MusicControl against the headless back end, which logs sound calls
// and identifies opened sounds by handle. The pair test compares that log, with handles turned
// into track letters, to the exact list wanted, so an extra, missing or reordered call fails. The
// log is cleared after loading, because loading the music writes to it as well. The other tests
// follow the Insert action and the loaders through handles, frame counts and volumes.
struct Call {
  std::string op;
  char track;  // 'I' intro, 'B' boss, 'L' level
  bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.op << "(" << c.track << ")"; }

struct PairCase {
  std::string track, action;
  std::vector<Call> want;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.track << " " << c.action; }

class MusicPairs : public testing::TestWithParam<PairCase> {};

TEST_P(MusicPairs, EachPairDoesExactlyItsSoundCalls) {
  const PairCase& c = GetParam();
  GameFolder folder;
  folder.WriteSounds();
  folder.WriteWav("Music\\Level.wav");
  std::vector<Call> calls;
  RunProgramBody([&] {
    LoadMusic();
    LevelMusic = OpenSound("Music\\Level.wav");
    // Zero means that a track failed to open. The letters below are told apart by handle, so the
    // three handles have to be valid first.
    ASSERT_NE(IntroMusic, 0);
    ASSERT_NE(BossMusic, 0);
    ASSERT_NE(LevelMusic, 0);
    headless::ClearSoundCalls();
    MusicControl(c.track, c.action);
    for (const headless::SoundCall& s : headless::SoundCalls()) {
      // A handle that belongs to none of the three tracks becomes '?', which matches no wanted
      // list.
      const char t = s.handle == IntroMusic ? 'I' : s.handle == BossMusic ? 'B' : s.handle == LevelMusic ? 'L' : '?';
      calls.push_back({s.op, t});
    }
  });
  EXPECT_EQ(calls, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, MusicPairs,
    testing::Values(PairCase{"Intro", "Loop", {{"LoopSound", 'I'}}}, PairCase{"Intro", "Stop", {{"StopSound", 'I'}}},
                    PairCase{"Level", "Play", {{"PlaySound", 'L'}}}, PairCase{"Level", "Stop", {{"StopSound", 'L'}}},
                    PairCase{"Boss", "Swap", {{"PauseSound", 'L'}, {"PlaySound", 'B'}}},
                    PairCase{"Level", "Swap", {{"StopSound", 'B'}, {"PlaySound", 'L'}}},
                    // Any track but "Boss" swaps back to the level track.
                    PairCase{"Intro", "Swap", {{"StopSound", 'B'}, {"PlaySound", 'L'}}},
                    PairCase{"Boss", "Stop", {{"StopSound", 'B'}}},
                    // Pairs the tests do not name do nothing; case and length count.
                    PairCase{"Boss", "Play", {}}, PairCase{"Intro", "Play", {}}, PairCase{"intro", "Loop", {}},
                    PairCase{"Level ", "Play", {}}, PairCase{"Level", "play", {}}, PairCase{"", "", {}}),
    [](const testing::TestParamInfo<PairCase>& info) {
      // GoogleTest wants unique names made of letters, digits and underscores. Blanks become
      // underscores, and the index keeps even the empty pair distinct: case 13 is named "13__".
      std::string name = std::to_string(info.index) + "_";
      for (char c : info.param.track + "_" + info.param.action) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(MusicControl, InsertFreesTheTrackItReplacesAndOpensTheNewOneAtHalfVolume) {
  GameFolder folder;
  folder.WriteWav("Music\\One.wav", 300);
  folder.WriteWav("Music\\Two.wav", 500);
  RunProgramBody([] {
    MusicControl("Music\\One.wav", "Insert");
    const SoundHandle one = LevelMusic;
    ASSERT_NE(one, 0);
    // The expected count is scaled from 22050 Hz to 44100 Hz, so 300 frames become 600.
    EXPECT_EQ(headless::SoundFrames(one), 300u * 44100 / 22050);
    MusicControl("Level", "Stop");
    // Clearing here leaves only the calls of the next Insert in the log, which the count of two
    // relies on.
    headless::ClearSoundCalls();
    MusicControl("Music\\Two.wav", "Insert");
    const SoundHandle two = LevelMusic;
    ASSERT_NE(two, 0);
    // The replaced track is freed first, then the new one is set to half volume.
    ASSERT_EQ(headless::SoundCalls().size(), 2u);
    EXPECT_EQ(headless::SoundCalls()[0].op, "CloseSound");
    EXPECT_EQ(headless::SoundCalls()[0].handle, one);
    EXPECT_EQ(headless::SoundCalls()[1].op, "SetSoundVolume");
    EXPECT_EQ(headless::SoundCalls()[1].handle, two);
    EXPECT_DOUBLE_EQ(headless::SoundCalls()[1].value, 0.5);
    EXPECT_EQ(headless::SoundFrames(two), 500u * 44100 / 22050);
    // The same name again is opened anew, in the place the freed track left.
    MusicControl("Music\\One.wav", "Insert");
    EXPECT_EQ(headless::SoundFrames(LevelMusic), 300u * 44100 / 22050);
    EXPECT_DOUBLE_EQ(headless::SoundVolume(LevelMusic), 0.5);
    EXPECT_EQ(headless::SoundFrames(two), 300u * 44100 / 22050) << "the old handle was reused";
    // A missing file leaves the stage silent.
    MusicControl("Music\\None.wav", "Insert");
    EXPECT_EQ(LevelMusic, 0);
  });
}

TEST(LoadSounds, FillsNineteenEffectsAndLeavesZeroForAMissingFile) {
  GameFolder folder;
  folder.WriteSounds();
  // Teleport is effect 11, the one index that must stay 0 while the effects after it keep their
  // own numbers.
  std::filesystem::remove(folder.Path() + "/Sounds/Teleport.wav");
  RunProgramBody([] {
    LoadSounds();
    LoadMusic();
  });
  EXPECT_EQ(SoundFx(0), 0);
  for (int i = 1; i <= 19; ++i) {
    SCOPED_TRACE(i);
    if (i == 11) {
      EXPECT_EQ(SoundFx(i), 0);
    } else {
      EXPECT_NE(SoundFx(i), 0);
      // Comparing with each lower index shows that no two loaded effects share a handle.
      for (int j = 1; j < i; ++j) EXPECT_NE(SoundFx(i), SoundFx(j));
    }
  }
  EXPECT_NE(IntroMusic, 0);
  EXPECT_NE(BossMusic, 0);
  ASSERT_FALSE(headless::SoundCalls().empty());
  // LoadMusic ran after LoadSounds, and its last logged call sets the boss track to half volume.
  EXPECT_EQ(headless::SoundCalls().back().op, "SetSoundVolume");
  EXPECT_EQ(headless::SoundCalls().back().handle, BossMusic);
  EXPECT_DOUBLE_EQ(headless::SoundCalls().back().value, 0.5);
}

}  // namespace
