// The public sound calls on the headless back end: loading by content, the
// handle rules, play, loop, pause, resume, stop and volume on the virtual
// clock, and the call log.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/sound_decode.h"
#include "platform/platform_fixture.h"
#include "platform/wav_builder.h"

namespace {

using headless::SoundState;

std::string AsText(const wav::Bytes& b) { return std::string(b.begin(), b.end()); }

std::string FixtureText(const std::string& name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SoundTest : public PlatformTest {
 protected:
  // A mono 44.1 kHz sound of exactly 100 ms (no resampling on this device).
  SoundHandle OpenTenthSecond() {
    WriteFile("Sounds/Beep.wav", AsText(wav::Pcm(1, 16, 44100, wav::Tone(4410, 1, 440, 44100))));
    return OpenSound("Sounds\\Beep.wav");
  }
  // Waits ms of virtual time.
  static void Wait(double ms) { Delay(ms / 1000); }
  static SoundState State(SoundHandle h) { return headless::SoundStateOf(h); }
};

TEST_F(SoundTest, OpensByContentWhateverTheName) {
  struct Case {
    const char* name;
    std::string bytes;
    int channels;
    size_t minFrames;  // at the device's 44.1 kHz
    size_t maxFrames;
  };
  const Case cases[] = {
      {"Sounds\\Mono8.wav", AsText(wav::Pcm(1, 8, 22050, wav::Tone(2205, 1, 440, 22050))), 1, 4410, 4410},
      {"Sounds\\Stereo.wav", AsText(wav::Pcm(2, 16, 44100, wav::Tone(441, 2, 440, 44100))), 2, 441, 441},
      {"Music\\Fake.mp3", AsText(wav::Pcm(1, 16, 48000, wav::Tone(4800, 1, 440, 48000))), 1, 4410, 4410},
      {"Music\\Tone.wav", FixtureText("tone_mono_22050.mp3"), 1, 22050, 22050 + 2 * 2 * 1152},
      {"Music\\Tone.mp3", FixtureText("tone_stereo_44100.mp3"), 2, 11025, 11025 + 2 * 1152},
      {"Music\\Tone.ogg", FixtureText("tone_stereo_44100.ogg"), 2, 11025, 11025},
      {"Music\\Tone", FixtureText("tone_mono_22050.ogg"), 1, 22050, 22050},
  };
  SoundHandle expected = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string host = c.name;
    std::replace(host.begin(), host.end(), '\\', '/');
    WriteFile(host, c.bytes);
    SoundHandle h = OpenSound(c.name);
    EXPECT_EQ(h, expected++);
    EXPECT_EQ(headless::SoundChannels(h), c.channels);
    EXPECT_GE(headless::SoundFrames(h), c.minFrames);
    EXPECT_LE(headless::SoundFrames(h), c.maxFrames);
    EXPECT_EQ(State(h), SoundState::Stopped);
  }
}

TEST_F(SoundTest, FailuresGiveZeroWithoutAnErrorAndUseNoNumber) {
  std::string wav = AsText(wav::Pcm(1, 16, 44100, {1, 2, 3, 4}));
  WriteFile("Sounds/Empty.wav", "");
  WriteFile("Sounds/Cut.wav", wav.substr(0, 40));  // inside the data chunk's header
  WriteFile("Sounds/Text.wav", "RIFF is not enough\r\n");
  WriteFile("Sounds/Cut.ogg", FixtureText("tone_mono_22050.ogg").substr(0, 200));
  std::filesystem::create_directories(folder_ / "Sounds" / "Folder.wav");
  // A well-formed header on a file beyond the size cap (sparse, so cheap).
  WriteFile("Sounds/Huge.wav", wav);
  std::filesystem::resize_file(folder_ / "Sounds" / "Huge.wav", kMaxSoundFileBytes + 1);
  for (const char* name : {"Sounds\\Missing.wav", "Sounds\\Empty.wav", "Sounds\\Cut.wav", "Sounds\\Text.wav",
                           "Sounds\\Cut.ogg", "Sounds\\Folder.wav", "Sounds\\Huge.wav", "", "Sounds\\..\\..\\Beep.wav"}) {
    EXPECT_EQ(OpenSound(name), 0) << name;
  }
  EXPECT_EQ(LastErrorNumber(), 0);
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_EQ(OpenTenthSecond(), 1);
}

TEST_F(SoundTest, PlayRunsOnceForTheSoundsLength) {
  SoundHandle h = OpenTenthSecond();
  PlaySound(h);
  EXPECT_EQ(State(h), SoundState::Playing);
  Wait(80);
  EXPECT_EQ(State(h), SoundState::Playing);
  Wait(30);
  EXPECT_EQ(State(h), SoundState::Stopped);
}

TEST_F(SoundTest, PlayAgainWhilePlayingStartsOver) {
  SoundHandle h = OpenTenthSecond();
  PlaySound(h);
  Wait(60);
  PlaySound(h);
  Wait(80);  // 140 ms after the first start, 80 ms after the second
  EXPECT_EQ(State(h), SoundState::Playing);
  Wait(30);
  EXPECT_EQ(State(h), SoundState::Stopped);
}

TEST_F(SoundTest, PauseHoldsThePlaceAndPlayResumesFromIt) {
  SoundHandle h = OpenTenthSecond();
  PlaySound(h);
  Wait(60);
  PauseSound(h);
  EXPECT_EQ(State(h), SoundState::Paused);
  Wait(1000);
  EXPECT_EQ(State(h), SoundState::Paused);
  PlaySound(h);
  EXPECT_EQ(State(h), SoundState::Playing);
  Wait(25);  // 85 ms played
  EXPECT_EQ(State(h), SoundState::Playing);
  Wait(25);  // 110 ms: over, though a fresh start would still sound
  EXPECT_EQ(State(h), SoundState::Stopped);
}

TEST_F(SoundTest, PauseOnlyWhilePlaying) {
  SoundHandle h = OpenTenthSecond();
  PauseSound(h);  // never played
  EXPECT_EQ(State(h), SoundState::Stopped);
  PlaySound(h);
  Wait(150);
  PauseSound(h);  // already over
  EXPECT_EQ(State(h), SoundState::Stopped);
  // So a later play starts from the beginning and runs the whole length.
  PlaySound(h);
  Wait(80);
  EXPECT_EQ(State(h), SoundState::Playing);
}

TEST_F(SoundTest, StopEndsAndForgetsThePlace) {
  SoundHandle h = OpenTenthSecond();
  PlaySound(h);
  Wait(60);
  PauseSound(h);
  StopSound(h);
  EXPECT_EQ(State(h), SoundState::Stopped);
  PlaySound(h);  // not a resume: the whole length again
  Wait(80);
  EXPECT_EQ(State(h), SoundState::Playing);
  StopSound(h);
  EXPECT_EQ(State(h), SoundState::Stopped);
}

TEST_F(SoundTest, LoopPlaysUntilStoppedAndResumesLooping) {
  SoundHandle h = OpenTenthSecond();
  LoopSound(h);
  Wait(1050);
  EXPECT_EQ(State(h), SoundState::Playing);
  PauseSound(h);
  EXPECT_EQ(State(h), SoundState::Paused);
  PlaySound(h);
  Wait(500);
  EXPECT_EQ(State(h), SoundState::Playing);
  StopSound(h);
  EXPECT_EQ(State(h), SoundState::Stopped);
  // A plain play after a loop plays once.
  PlaySound(h);
  Wait(150);
  EXPECT_EQ(State(h), SoundState::Stopped);
}

TEST_F(SoundTest, VolumeIsClampedToZeroToOne) {
  SoundHandle h = OpenTenthSecond();
  EXPECT_EQ(headless::SoundVolume(h), 1.0f);
  const std::pair<double, float> cases[] = {{0.5, 0.5f}, {2, 1}, {-1, 0}, {0, 0}, {1, 1}, {std::nan(""), 0}};
  for (auto [given, kept] : cases) {
    SetSoundVolume(h, given);
    EXPECT_EQ(headless::SoundVolume(h), kept) << given;
  }
}

TEST_F(SoundTest, HandleZeroAndUnknownHandlesDoNothing) {
  SoundHandle h = OpenTenthSecond();
  PlaySound(h);
  SetSoundVolume(h, 0.25);
  for (SoundHandle other : {0, 2, -1, 1000}) {
    PlaySound(other);
    LoopSound(other);
    PauseSound(other);
    SetSoundVolume(other, 0);
    StopSound(other);
    EXPECT_EQ(headless::SoundFrames(other), 0u);
    EXPECT_EQ(State(other), SoundState::Stopped);
  }
  EXPECT_EQ(State(h), SoundState::Playing);
  EXPECT_EQ(headless::SoundVolume(h), 0.25f);
  EXPECT_EQ(LastErrorNumber(), 0);
}

TEST_F(SoundTest, CloseFreesTheSoundAndItsHandleIsTakenByTheNextOpen) {
  SoundHandle first = OpenTenthSecond();
  SoundHandle second = OpenTenthSecond();
  PlaySound(first);
  CloseSound(first);
  // A closed handle names nothing: every call on it does nothing.
  EXPECT_EQ(headless::SoundFrames(first), 0u);
  EXPECT_EQ(State(first), SoundState::Stopped);
  PlaySound(first);
  EXPECT_EQ(State(first), SoundState::Stopped);
  CloseSound(first);
  CloseSound(0);
  EXPECT_EQ(headless::SoundFrames(second), 4410u);
  // The next sound takes the freed place, so opening and closing one track
  // per stage holds no more than one.
  for (int stage = 0; stage < 50; ++stage) {
    SoundHandle track = OpenTenthSecond();
    EXPECT_EQ(track, first);
    CloseSound(track);
  }
  EXPECT_EQ(OpenTenthSecond(), first);
  EXPECT_EQ(OpenTenthSecond(), second + 1);
}

TEST_F(SoundTest, EveryCallIsLoggedWithItsTime) {
  SoundHandle h = OpenTenthSecond();
  PlaySound(h);
  Wait(50);
  PauseSound(h);
  SetSoundVolume(h, 0.5);
  LoopSound(0);
  Wait(20);
  StopSound(h);
  const auto& log = headless::SoundCalls();
  ASSERT_EQ(log.size(), 5u);
  const headless::SoundCall expected[] = {
      {"PlaySound", 1, 0, 0}, {"PauseSound", 1, 0, 50}, {"SetSoundVolume", 1, 0.5, 50},
      {"LoopSound", 0, 0, 50}, {"StopSound", 1, 0, 70}};
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].op, expected[i].op) << i;
    EXPECT_EQ(log[i].handle, expected[i].handle) << i;
    EXPECT_EQ(log[i].value, expected[i].value) << i;
    EXPECT_NEAR(log[i].atMs, expected[i].atMs, 9) << i;
  }
  headless::ClearSoundCalls();
  EXPECT_TRUE(headless::SoundCalls().empty());
}

TEST_F(SoundTest, NothingHappensWhileAnErrorIsPending) {
  AnswerYes();
  SoundHandle h = OpenTenthSecond();
  WriteFile("Sounds/Other.wav", AsText(wav::Pcm(1, 16, 44100, {1, 2})));
  headless::ClearSoundCalls();
  // The first call after the error dispatches it (the Yes box) and does nothing else.
  RaiseError(5);
  PlaySound(h);
  EXPECT_EQ(State(h), SoundState::Stopped);
  RaiseError(5);
  EXPECT_EQ(OpenSound("Sounds\\Other.wav"), 0);
  RaiseError(5);
  SetSoundVolume(h, 0.5);
  EXPECT_EQ(headless::SoundVolume(h), 1.0f);
  EXPECT_TRUE(headless::SoundCalls().empty());
  EXPECT_EQ(headless::MessageBoxes().size(), 3u);
  // The error gone, the calls work again.
  PlaySound(h);
  EXPECT_EQ(State(h), SoundState::Playing);
  EXPECT_EQ(OpenSound("Sounds\\Other.wav"), 2);
}

}  // namespace
