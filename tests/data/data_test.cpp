// Checks the shipped game folder: every file the game loads is there and in a
// form the game can use. Pictures are decoded with LodePNG, WAV headers and
// stage scripts are read here, so the test does not depend on the engine.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads the shipped pictures, sounds, tracks, stage scripts and configuration straight from the
// folder fixed at build time and checks them against what the game needs. readFile feeds the field
// reader, the WAV parser and the MP3 and Ogg checks, while pictures go through decode. Two small
// tests prove the field reader and the WAV parser on made-up input, since the content checks are
// worth no more than those readers. Tables such as allPictures, kSounds and kStages say what must
// exist, so a new asset or stage has to be entered there too.
const std::string kGame = GAME_DIR;

// A file that cannot be opened gives an empty vector, not an error; callers notice it through
// their size and content checks.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- fields, read the way the game's file reader reads them -------------------

// Fields are separated by commas or line ends (CR, LF or CR LF). Leading blanks
// and tabs are skipped; a quoted field runs to its closing quote and keeps its
// blanks; an unquoted one loses its trailing blanks and tabs.
std::vector<std::string> readFields(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0, n = text.size();
    auto isSep = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
    // Each round takes one field and the separator behind it. A separator at the very end of the
    // text starts no further field, so two lines that both end in CR LF give two fields, not
    // three.
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::string f;
        if (i < n && text[i] == '"') {
            // Commas and line ends inside the quotes belong to the field. Without a closing quote
            // the field runs to the end of the text: close becomes n, i becomes n + 1, and the
            // loops stop.
            size_t close = text.find('"', i + 1);
            if (close == std::string::npos) close = n;
            f = text.substr(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && !isSep(text[i])) ++i;  // the rest up to the separator is dropped
        } else {
            while (i < n && !isSep(text[i])) f += text[i++];
            while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.pop_back();
        }
        out.push_back(f);
        // CR LF counts as one separator; taken singly, the LF would add an empty field after each
        // line.
        if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') i += 2;
        else if (i < n) ++i;
    }
    return out;
}

std::vector<std::string> readFieldsOf(const std::string& path) {
    auto bytes = readFile(path);
    return readFields(std::string(bytes.begin(), bytes.end()));
}

TEST(FieldReader, FollowsTheGameRules) {
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    // The fourth case keeps its ten blanks because of the quotes, which is how a script reaches
    // lane 11. The fifth drops the word after the closing quote but keeps the comma inside.
    const Case cases[] = {
        {"a,b\nc", {"a", "b", "c"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"  \twait  \n", {"wait"}},
        {"\"          2\"\n", {"          2"}},
        {"\"a,b\" tail,c", {"a,b", "c"}},
        {"x\rY", {"x", "Y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(readFields(c.text), c.fields) << c.text;
}

// ---- pictures ---------------------------------------------------------------------

enum class Shape { Any, Square, Player };

// Square pictures must have equal sides and Player ones must be 64 x 19; Any asks only that the
// picture decodes with a width above zero.
struct Picture {
    std::string file;
    Shape shape;
};

std::vector<Picture> allPictures() {
    std::vector<Picture> p;
    auto range = [&](const std::string& stem, char from, char to, const std::string& tail, Shape s) {
        for (char c = from; c <= to; ++c) p.push_back({stem + c + tail, s});
    };
    range("Asteroid1", 'a', 'c', ".png", Shape::Square);
    range("Ball1", 'a', 'd', ".png", Shape::Square);
    p.push_back({"Boss1.png", Shape::Square});
    for (const char* f : {"Boss2.png", "Boss2a.png", "Boss2b.png"}) p.push_back({f, Shape::Square});
    for (const char* f : {"Boss3m.png", "Boss3t.png", "Boss3b.png", "Boss3f.png"}) p.push_back({f, Shape::Square});
    p.push_back({"Laser.png", Shape::Any});
    range("Health1", 'a', 'd', ".png", Shape::Square);
    range("Health5", 'a', 'd', ".png", Shape::Square);
    range("Speed", 'a', 'd', ".png", Shape::Square);
    range("SLaser", 'a', 'd', ".png", Shape::Square);
    // The special laser: emitters (drawn into squares) and beams, in pairs.
    for (char c = 'a'; c <= 'g'; ++c) {
        p.push_back({std::string("Laser2") + c + ".png", Shape::Square});
        p.push_back({std::string("Laser2") + c + "e.png", Shape::Any});
    }
    range("Laser2", 'h', 'j', ".png", Shape::Square);
    range("Laser3", 'a', 'g', ".png", Shape::Any);
    p.push_back({"Laser4.png", Shape::Square});
    range("Lightning1", 'a', 'h', ".png", Shape::Any);
    range("Ship", '2', '9', ".png", Shape::Square);
    range("Explosion1", 'a', 'n', ".png", Shape::Square);
    range("Explosion2", 'a', 'f', ".png", Shape::Square);
    range("Teleport1", 'a', 'j', ".png", Shape::Square);
    for (const char* f : {"Ship1.png", "Ship1u.png", "Ship1d.png"}) p.push_back({f, Shape::Player});
    return p;
}

// Pixels lie row by row, four bytes each: with w = 64, pixel (2, 1) starts at byte (64 + 2) * 4 =
// 264. The x and y given to at() must be below w and h.
struct Rgba {
    std::vector<unsigned char> px;
    unsigned w = 0, h = 0;
    const unsigned char* at(unsigned x, unsigned y) const { return &px[(size_t(y) * w + x) * 4]; }
};

std::optional<Rgba> decode(const std::string& file) {
    Rgba img;
    // LodePNG returns 0 on success. This call converts to 8-bit RGBA whatever colour type the file
    // has, so callers can rely on four bytes per pixel.
    if (lodepng::decode(img.px, img.w, img.h, kGame + "/Images/" + file)) return std::nullopt;
    return img;
}

TEST(Pictures, TheGameLoadsExactly106) {
    auto list = allPictures();
    std::set<std::string> names;
    for (auto& p : list) names.insert(p.file);
    EXPECT_EQ(list.size(), 106u);
    // The set drops repeats, so a name listed twice shows here even when the total is right.
    EXPECT_EQ(names.size(), 106u);
}

TEST(Pictures, EachDecodesWithTheShapeItIsDrawnInto) {
    for (const auto& p : allPictures()) {
        SCOPED_TRACE(p.file);
        auto img = decode(p.file);
        ASSERT_TRUE(img) << "does not decode";
        EXPECT_GT(img->w, 0u);
        if (p.shape == Shape::Square) {
            EXPECT_EQ(img->w, img->h) << "scaled into a square, so it must be one";
        }
        if (p.shape == Shape::Player) {
            EXPECT_EQ(img->w, 64u);
            EXPECT_EQ(img->h, 19u);
        }
    }
}

bool isRgb(const unsigned char* c, int r, int g, int b) { return c[0] == r && c[1] == g && c[2] == b; }

// The ships' transparency is a key colour, not the alpha channel: the player's
// ship on pure white, the enemies on pure black, and no surface pixel in the
// key colour.
TEST(Pictures, ShipsStandOnTheirKeyColour) {
    struct Case {
        std::string file;
        int key;
    };
    std::vector<Case> cases{{"Ship1.png", 255}, {"Ship1u.png", 255}, {"Ship1d.png", 255}};
    for (char c = '2'; c <= '9'; ++c) cases.push_back({std::string("Ship") + c + ".png", 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto img = decode(c.file);
        ASSERT_TRUE(img);
        // Each pixel lands in one of the two counts: exactly the key colour is background,
        // anything else is ship, even a pixel one step off the key.
        size_t keyed = 0, shown = 0;
        for (unsigned y = 0; y < img->h; ++y)
            for (unsigned x = 0; x < img->w; ++x) {
                const unsigned char* px = img->at(x, y);
                EXPECT_EQ(px[3], 255) << "keyed pictures are opaque, at " << x << "," << y;
                (isRgb(px, c.key, c.key, c.key) ? keyed : shown)++;
            }
        for (auto corner : {std::pair{0u, 0u}, {img->w - 1, 0u}, {0u, img->h - 1}, {img->w - 1, img->h - 1}})
            EXPECT_TRUE(isRgb(img->at(corner.first, corner.second), c.key, c.key, c.key)) << "corner not keyed";
        EXPECT_GT(keyed, 0u);
        // The division is in whole numbers: a 64 x 19 ship needs more than 1216 / 6 = 202 visible
        // pixels.
        EXPECT_GT(shown, img->w * img->h / 6) << "too little ship";
    }
}

// The game scans for hits from 40 pixels right of the shot's corner along row
// 11: the visible bolt must end there, or shots would hit before or after
// they seem to touch.
TEST(Pictures, PlayerShotHasItsNoseAtTheScanPoint) {
    auto img = decode("Laser.png");
    ASSERT_TRUE(img);
    // The probes below read up to column 40 and row 12, so the picture must be at least 41 x 13
    // before they run.
    ASSERT_GE(img->w, 41u);
    ASSERT_GE(img->h, 13u);
    auto bright = [&](unsigned x, unsigned y) {
        const unsigned char* c = img->at(x, y);
        // Bright means more than half opaque with a channel average above 150, so a dim glow
        // around the bolt does not count.
        return c[3] > 128 && c[0] + c[1] + c[2] > 3 * 150;
    };
    EXPECT_TRUE(bright(40, 11) || bright(39, 11));
    EXPECT_TRUE(bright(30, 11) && bright(30, 12)) << "the beam runs along rows 11 and 12";
    // Column 41 is left unchecked, which gives the nose one pixel of soft edge.
    for (unsigned x = 42; x < img->w; ++x)
        for (unsigned y = 0; y < img->h; ++y) EXPECT_FALSE(bright(x, y)) << "bright past the nose at " << x;
}

// ---- sounds -------------------------------------------------------------------------

const char* kSounds[] = {"SmallExplosion", "BigExplosion", "Laser",  "Ball1",    "ShipHit", "PlayerDeath", "Charge",
                         "Blast",          "Laser3Charge", "Laser3", "Teleport", "Laser4",  "Boss3sep",    "Heal1",
                         "Heal5",          "Speed",        "SLaser", "Start",    "Gameover"};

// Lowest byte first. The top byte is widened to uint32_t because shifting it as an int could reach
// the sign bit. The caller must have made sure that four bytes are there.
uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<unsigned char>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The samples come from the data chunk alone. 8-bit values are shifted to centre on zero, so the
// peak and edge checks treat both depths alike.
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int> samples;  // interleaved, as signed values of `bits`
};

// Walks the RIFF chunks with every length checked against the file's size.
std::optional<Wav> parseWav(const std::vector<unsigned char>& b, std::string& why) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        why = "not RIFF/WAVE";
        return std::nullopt;
    }
    Wav w;
    bool haveFmt = false;
    size_t at = 12;
    // A chunk starts with 8 bytes of id and length. The condition also guarantees that body is at
    // most b.size(), so the subtraction in the length check cannot wrap.
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        uint32_t len = le32(b, at + 4);
        size_t body = at + 8;
        if (len > b.size() - body) {
            why = "chunk " + id + " runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // A format tag of 1 is plain PCM. The 16 bytes asked for cover the fields read below,
            // the last being the bit depth at offset 14.
            if (len < 16 || le16(b, body) != 1) {
                why = "fmt is not plain PCM";
                return std::nullopt;
            }
            w.channels = le16(b, body + 2);
            w.rate = int(le32(b, body + 4));
            w.bits = le16(b, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) {
                why = "data before fmt";
                return std::nullopt;
            }
            // Bytes per sample. Fewer than 8 bits give 0, and the loop then adds nothing instead
            // of standing still. An incomplete sample at the end is dropped.
            int step = w.bits / 8;
            for (size_t i = body; step > 0 && i + step <= body + len; i += step)
                w.samples.push_back(step == 2 ? int(int16_t(le16(b, i))) : int(b[i]) - 128);
            return w;
        }
        // Chunks are padded to an even length and the pad byte is not counted in len: a chunk of 5
        // bytes moves on by 6.
        at = body + len + (len & 1);
    }
    why = "no data chunk";
    return std::nullopt;
}

TEST(WavReader, RejectsBrokenFiles) {
    auto header = [](uint32_t fmtLen, uint32_t dataLen, bool dataFirst) {
        std::vector<unsigned char> b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
        };
        auto fmt = [&] {
            b.insert(b.end(), {'f', 'm', 't', ' '});
            put32(fmtLen);
            const unsigned char body[16] = {1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0};
            b.insert(b.end(), body, body + std::min<uint32_t>(fmtLen, 16));
        };
        auto data = [&] {
            b.insert(b.end(), {'d', 'a', 't', 'a'});
            put32(dataLen);
            // Four bytes follow whatever length was declared, so a declared 400 runs past the end.
            b.insert(b.end(), 4, 0);
        };
        if (dataFirst) data(), fmt();
        else fmt(), data();
        return b;
    };
    std::string why;
    EXPECT_TRUE(parseWav(header(16, 4, false), why)) << why;
    EXPECT_FALSE(parseWav(header(16, 400, false), why)) << "data past the end";
    EXPECT_FALSE(parseWav(header(14, 4, false), why)) << "short fmt";
    EXPECT_FALSE(parseWav(header(16, 4, true), why)) << "data before fmt";
}

TEST(Sounds, EachIsPlayablePcmWithoutClicksOrClipping) {
    for (const char* name : kSounds) {
        std::string file = kGame + "/Sounds/" + name + ".wav";
        SCOPED_TRACE(file);
        std::string why;
        auto w = parseWav(readFile(file), why);
        ASSERT_TRUE(w) << why;
        EXPECT_TRUE(w->bits == 8 || w->bits == 16);
        EXPECT_TRUE(w->channels == 1 || w->channels == 2);
        EXPECT_TRUE(w->rate == 22050 || w->rate == 44100);
        // A twentieth of a second is 1102 values at 22050 Hz. The check also ensures that front()
        // and back() have something to return.
        ASSERT_GT(w->samples.size(), size_t(w->rate / 20)) << "shorter than 50 ms";
        int full = w->bits == 16 ? 32767 : 127;
        int peak = 0;
        for (int s : w->samples) peak = std::max(peak, std::abs(s));
        // A 16-bit peak must lie from 1639 to 29490, an 8-bit one from 7 to 114.
        EXPECT_LT(peak, full * 0.9) << "at or near clipping";
        EXPECT_GT(peak, full * 0.05) << "nearly silent";
        // Ends that start or stop away from zero click.
        EXPECT_LT(std::abs(w->samples.front()), full / 100);
        // full / 100 is a whole-number division: 327 for 16 bits but 1 for 8 bits, where the first
        // and last samples must therefore be exactly zero.
        EXPECT_LT(std::abs(w->samples.back()), full / 100);
    }
}

// ---- music ------------------------------------------------------------------------

bool looksLikeMp3(const std::vector<unsigned char>& b) {
    // An MP3 may open with an ID3 tag; without one it starts at a frame, whose first eleven bits
    // are all set.
    if (b.size() >= 3 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') return true;
    return b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
}
bool looksLikeOgg(const std::vector<unsigned char>& b) {
    return b.size() >= 4 && std::string(b.begin(), b.begin() + 4) == "OggS";
}

TEST(Music, TitleAndBossTracksAreMp3) {
    for (const char* f : {"Intro.mp3", "Boss.mp3"}) {
        auto b = readFile(kGame + "/Music/" + f);
        EXPECT_GT(b.size(), 100000u) << f;
        EXPECT_TRUE(looksLikeMp3(b)) << f;
    }
}

// ---- stage scripts and configuration -----------------------------------------------

bool isSpawnCode(char c) { return (c >= '1' && c <= '9') || c == '!' || c == '@' || c == '#'; }
bool isKeyword(const std::string& f) { return f == "wait" || f == "end" || f == "gameover"; }
std::string lower(std::string s) {
    // tolower takes only unsigned char values or EOF, so a char that may be negative has to be
    // cast first.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// boss is the one boss code allowed in the stage, and last is the keyword its script has to close
// with.
struct StageCase {
    int number;
    char boss;  // 0 for none
    const char* last;
};
const StageCase kStages[] = {{1, 0, "end"}, {2, '!', "end"}, {3, 0, "end"},
                             {4, '@', "end"}, {5, 0, "end"}, {6, '#', "gameover"}};

void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.number; }

class StageScript : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageScript, IsAPlayableStage) {
    const StageCase& c = GetParam();
    auto f = readFieldsOf(kGame + "/Stages/" + std::to_string(c.number) + ".txt");
    // A missing script reads as no fields at all and has to stop here, before f[0], f[1] and
    // f.back() are used.
    ASSERT_GE(f.size(), 4u);

    // Field 1 names the level track, relative to the music folder.
    auto track = readFile(kGame + "/Music/" + f[0]);
    EXPECT_TRUE(looksLikeOgg(track) || looksLikeMp3(track)) << "no playable track " << f[0];

    // Field 2 is skipped after a lost ship, so it must not hold a wave.
    EXPECT_TRUE(std::none_of(f[1].begin(), f[1].end(), isSpawnCode)) << "field 2: " << f[1];

    EXPECT_EQ(f.back(), c.last);
    // 0 can stand for "none yet" because the loop starts at 1. The loop leaves out the track name
    // and the closing keyword, which have their own checks.
    size_t bossAt = 0;
    for (size_t i = 1; i + 1 < f.size(); ++i) {
        const std::string& s = f[i];
        SCOPED_TRACE("field " + std::to_string(i + 1) + ": " + s);
        EXPECT_FALSE(s.empty());
        EXPECT_LE(s.size(), 11u) << "longer fields are cut";
        EXPECT_NE(s, "end");
        EXPECT_NE(s, "gameover");
        // A keyword with capitals is read as lanes and silently does nothing.
        if (!isKeyword(s)) {
            EXPECT_FALSE(isKeyword(lower(s)));
        }
        for (char b : {'!', '@', '#'})
            if (s.find(b) != std::string::npos) {
                EXPECT_EQ(b, c.boss) << "boss in the wrong stage";
                EXPECT_EQ(bossAt, 0u) << "a second boss";
                bossAt = i;
            }
    }
    if (c.boss) {
        // Stops the test before f[bossAt - 1] is read, which with 0 would index out of range.
        ASSERT_NE(bossAt, 0u) << "boss missing";
        // The boss comes onto a clear field and the stage ends once it is gone.
        EXPECT_EQ(f[bossAt - 1], "wait");
        // The script must close with the boss, a wait and the last keyword: in a script of 120
        // fields the boss sits at index 117, and 117 + 3 = 120.
        EXPECT_EQ(bossAt + 3, f.size()) << "the boss should be the stage's last wave";
        EXPECT_EQ(f[bossAt + 1], "wait");
    }
    // A stage takes two to four minutes at one field per second.
    EXPECT_GE(f.size(), 100u);
    EXPECT_LE(f.size(), 240u);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageScript, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.number); });

TEST(StageScripts, BringInEveryKindOfEnemy) {
    std::set<char> seen;
    for (const auto& c : kStages)
        for (const auto& s : readFieldsOf(kGame + "/Stages/" + std::to_string(c.number) + ".txt"))
            if (!isKeyword(s))
                for (char ch : s.substr(0, 11))
                    if (isSpawnCode(ch)) seen.insert(ch);
    // All twelve codes have to turn up. Characters past the eleventh of a field are cut off above,
    // because they spawn nothing in the game.
    for (char code : std::string("123456789!@#")) EXPECT_TRUE(seen.count(code)) << "code " << code << " never used";
}

TEST(Configuration, HoldsTheEightStartValues) {
    auto f = readFieldsOf(kGame + "/Duskvoyager.inf");
    ASSERT_EQ(f.size(), 8u);
    EXPECT_FALSE(f[0].empty());
    EXPECT_LE(f[0].size(), 5u) << "the version is cut to five characters";
    // The version is checked by length alone; the other seven values are compared as text, so "01"
    // would not pass for "1".
    const std::vector<std::string> numbers(f.begin() + 1, f.end());
    const std::vector<std::string> want{"1280", "720", "32", "0", "1", "0", "0"};
    EXPECT_EQ(numbers, want) << "screen, colour depth, designer mode off, stage 1, pointer extras";
}

}  // namespace
