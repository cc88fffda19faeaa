// Writes the configuration file and the six stage scripts into <game-folder>.
// Usage: stages <game-folder>
//
// A script is one field per line, read one per second. Character i of a field
// is lane i, lane 1 at the bottom; "." fills lanes that stay empty, because
// leading blanks would be skipped. The codes: 1 asteroid, 2-9 the eight enemy
// ships, ! @ # the three bosses.
//
// The second field of every stage is a lone "." because it is skipped when a
// lost ship restarts the stage. Each boss is preceded by "wait" so it arrives on
// a clear field, and followed by "wait" so the stage ends only once it is gone.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Stage {
    std::string music;
    std::vector<std::string> fields;
    uint32_t rng;

    explicit Stage(std::string m, uint32_t seed) : music(std::move(m)), rng(seed) {
        field(".");  // the harmless opening field
    }
    int rand(int n) {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return int(rng % uint32_t(n));
    }
    void field(std::string f) { fields.push_back(std::move(f)); }

    // One field with `code` in the given lanes (1 to 11).
    void at(char code, std::initializer_list<int> lanes) { mix({{code, lanes}}); }
    void mix(std::initializer_list<std::pair<char, std::initializer_list<int>>> parts) {
        std::string f(11, '.');
        for (auto& p : parts)
            for (int l : p.second) f[size_t(l - 1)] = p.first;
        while (f.size() > 1 && f.back() == '.') f.pop_back();
        field(f);
    }
    void rest(int seconds) {
        for (int i = 0; i < seconds; ++i) field(".");
    }
    void wait() { field("wait"); }

    // A V pointing at the player: the tip first, then the arms spreading.
    void vee(char code, int tip, int depth, int gap = 1) {
        for (int d = 0; d < depth; ++d) {
            std::string f(11, '.');
            for (int l : {tip - d, tip + d})
                if (l >= 1 && l <= 11) f[size_t(l - 1)] = code;
            trimAndAdd(f);
            rest(gap - 1);
        }
    }
    // One ship per second down (or up) a diagonal.
    void sweep(char code, int from, int to, int gap = 1) {
        int step = from < to ? 1 : -1;
        for (int l = from;; l += step) {
            at(code, {l});
            rest(gap - 1);
            if (l == to) break;
        }
    }
    // A wall of ships in every other lane, with a gap for the player.
    void wall(char code, int gapLane) {
        std::string f(11, '.');
        for (int l = 1; l <= 11; l += 2)
            if (std::abs(l - gapLane) > 1) f[size_t(l - 1)] = code;
        trimAndAdd(f);
    }
    // Asteroids in random lanes: `perField` rocks in each of `seconds` fields.
    void rocks(int seconds, int perField, int everyOther = 1) {
        for (int s = 0; s < seconds; ++s) {
            std::string f(11, '.');
            if (s % everyOther == 0)
                for (int k = 0; k < perField; ++k) f[size_t(rand(11))] = '1';
            trimAndAdd(f);
        }
    }
    // Random single ships of the given kinds, one every `gap` seconds.
    void scatter(const std::string& codes, int count, int gap) {
        for (int i = 0; i < count; ++i) {
            std::string f(11, '.');
            f[size_t(1 + rand(9))] = codes[size_t(rand(int(codes.size())))];
            trimAndAdd(f);
            rest(gap - 1);
        }
    }
    void trimAndAdd(std::string f) {
        while (f.size() > 1 && f.back() == '.') f.pop_back();
        field(f);
    }
};

// How long a sprite of each code takes to cross the screen if nobody shoots it,
// in seconds: a 1280-pixel screen at 30 frames per second.
double crossing(char c) {
    if (c == '1' || c == '2' || c == '3') return 1280.0 / 3 / 30;
    if (c == '4') return 1280.0 / 30 / 30;
    if (c >= '5' && c <= '9') return 1280.0 / 5 / 30;
    return 0;
}

// Rough play time: one second per field, each "wait" lasting until what was
// spawned since the last one is gone, and a fixed time for each boss fight.
// `share` is the part of the screen a sprite crosses before it is gone: 1 when
// nothing is shot down, small for a player who shoots everything on arrival.
double estimate(const Stage& s, double bossSeconds, double share) {
    double t = 0, clear = 0;
    for (size_t i = 1; i < s.fields.size(); ++i) {
        const std::string& f = s.fields[i];
        t += 1;
        if (f == "wait") {
            t = std::max(t, clear + 1);
            continue;
        }
        for (char c : f) {
            if (c == '!' || c == '@' || c == '#') clear = t + bossSeconds;
            clear = std::max(clear, t + crossing(c) * share);
        }
    }
    return t;
}

Stage stage1() {
    Stage s("Stage1.ogg", 101);
    s.rest(3);
    s.rocks(7, 1, 2);
    s.at('2', {6});
    s.rest(3);
    s.at('2', {4, 8});
    s.rest(3);
    s.at('2', {3, 9});
    s.rest(2);
    s.rocks(4, 1, 2);
    s.vee('2', 6, 3);
    s.rest(4);
    s.sweep('2', 9, 3, 2);
    s.rest(3);
    s.rocks(8, 1);
    s.wait();
    s.at('3', {6});
    s.rest(4);
    s.at('3', {3, 9});
    s.rest(3);
    s.mix({{'2', {5, 7}}, {'3', {2, 10}}});
    s.rest(4);
    s.vee('2', 4, 3);
    s.rest(2);
    s.vee('2', 8, 3);
    s.rest(3);
    s.scatter("223", 5, 2);
    s.rocks(9, 2, 2);
    s.wait();
    s.wall('2', 6);
    s.rest(4);
    s.mix({{'3', {6}}, {'2', {3, 9}}});
    s.rest(3);
    s.sweep('3', 2, 10, 2);
    s.rest(2);
    s.rocks(6, 2);
    s.mix({{'2', {2, 4, 8, 10}}, {'3', {6}}});
    s.rest(4);
    s.vee('3', 6, 4);
    s.rest(4);
    s.scatter("2231", 7, 1);
    s.rest(3);
    s.wait();
    s.field("end");
    return s;
}

Stage stage2() {
    Stage s("Stage2.ogg", 202);
    s.rest(3);
    s.mix({{'2', {4, 8}}});
    s.rest(2);
    s.at('4', {6});
    s.rest(4);
    s.at('4', {3});
    s.rest(2);
    s.at('4', {9});
    s.rest(3);
    s.rocks(6, 1);
    s.vee('2', 6, 4);
    s.rest(2);
    s.mix({{'3', {3, 9}}, {'4', {6}}});
    s.rest(4);
    s.sweep('4', 10, 2, 1);
    s.rest(3);
    s.scatter("2334", 7, 2);
    s.wait();
    s.rocks(9, 2);
    s.mix({{'2', {2, 10}}, {'3', {6}}});
    s.rest(3);
    s.wall('2', 4);
    s.rest(3);
    s.at('4', {5, 7});
    s.rest(2);
    s.wall('2', 8);
    s.rest(3);
    s.at('4', {4, 8});
    s.rest(3);
    s.vee('3', 6, 3, 2);
    s.rest(2);
    s.scatter("234", 8, 1);
    s.rest(3);
    s.wait();
    s.mix({{'4', {2, 6, 10}}});
    s.rest(2);
    s.mix({{'4', {4, 8}}, {'3', {6}}});
    s.rest(3);
    s.rocks(7, 2);
    s.sweep('3', 2, 10, 1);
    s.rest(4);
    s.scatter("2344", 7, 2);
    s.wait();
    s.field("!");
    s.wait();
    s.field("end");
    return s;
}

Stage stage3() {
    Stage s("Stage3.ogg", 303);
    s.rest(3);
    s.at('5', {6});
    s.rest(5);
    s.at('6', {6});
    s.rest(5);
    s.mix({{'5', {3}}, {'6', {9}}});
    s.rest(4);
    s.rocks(7, 2);
    s.vee('2', 6, 4);
    s.rest(2);
    s.mix({{'5', {2, 10}}, {'4', {6}}});
    s.rest(4);
    s.scatter("3456", 7, 2);
    s.wait();
    s.mix({{'6', {4, 8}}});
    s.rest(3);
    s.sweep('5', 10, 2, 2);
    s.rest(2);
    s.wall('3', 6);
    s.rest(3);
    s.mix({{'4', {3, 9}}, {'6', {6}}});
    s.rest(3);
    s.rocks(8, 2);
    s.vee('6', 6, 3, 2);
    s.rest(3);
    s.scatter("23456", 9, 1);
    s.rest(3);
    s.wait();
    s.mix({{'5', {2, 6, 10}}});
    s.rest(3);
    s.mix({{'6', {4, 8}}, {'4', {6}}});
    s.rest(3);
    s.wall('2', 3);
    s.rest(2);
    s.wall('3', 9);
    s.rest(3);
    s.rocks(6, 3);
    s.mix({{'5', {3, 9}}, {'6', {6}}});
    s.rest(3);
    s.scatter("3456", 8, 1);
    s.rest(3);
    s.wait();
    s.field("end");
    return s;
}

Stage stage4() {
    Stage s("Stage4.ogg", 404);
    s.rest(3);
    s.at('7', {6});
    s.rest(5);
    s.at('8', {6});
    s.rest(5);
    s.mix({{'7', {3}}, {'8', {9}}});
    s.rest(4);
    s.scatter("2345", 5, 2);
    s.mix({{'8', {2, 10}}});
    s.rest(3);
    s.vee('7', 6, 3, 2);
    s.rest(2);
    s.rocks(7, 2);
    s.wait();
    s.mix({{'6', {3, 9}}, {'7', {6}}});
    s.rest(3);
    s.sweep('8', 2, 10, 2);
    s.rest(2);
    s.mix({{'4', {4, 8}}, {'5', {6}}});
    s.rest(3);
    s.wall('3', 6);
    s.rest(3);
    s.scatter("45678", 9, 1);
    s.rest(3);
    s.wait();
    s.rocks(6, 3);
    s.mix({{'7', {2, 10}}, {'8', {6}}});
    s.rest(3);
    s.mix({{'6', {4, 8}}, {'4', {6}}});
    s.rest(3);
    s.vee('8', 6, 4, 2);
    s.rest(2);
    s.scatter("345678", 8, 1);
    s.rest(4);
    s.wait();
    s.field("@");
    s.wait();
    s.field("end");
    return s;
}

Stage stage5() {
    Stage s("Stage5.ogg", 505);
    s.rest(3);
    s.at('9', {6});
    s.rest(5);
    s.mix({{'9', {3, 9}}});
    s.rest(4);
    s.rocks(6, 2);
    s.mix({{'8', {2, 10}}, {'9', {6}}});
    s.rest(4);
    s.vee('6', 6, 4);
    s.rest(2);
    s.scatter("56789", 8, 2);
    s.wait();
    s.wall('5', 4);
    s.rest(2);
    s.mix({{'7', {6}}, {'9', {2, 10}}});
    s.rest(3);
    s.sweep('4', 10, 2, 1);
    s.rest(2);
    s.mix({{'9', {4, 8}}, {'3', {6}}});
    s.rest(3);
    s.rocks(7, 3);
    s.scatter("456789", 9, 1);
    s.rest(3);
    s.wait();
    s.mix({{'9', {3, 6, 9}}});
    s.rest(3);
    s.vee('8', 6, 4, 2);
    s.rest(2);
    s.wall('6', 8);
    s.rest(2);
    s.mix({{'7', {3, 9}}, {'4', {6}}});
    s.rest(3);
    s.rocks(6, 3);
    s.mix({{'9', {2, 10}}, {'5', {4, 8}}});
    s.rest(3);
    s.scatter("3456789", 11, 1);
    s.rest(3);
    s.wait();
    s.field("end");
    return s;
}

Stage stage6() {
    Stage s("Stage6.ogg", 606);
    s.rest(3);
    s.rocks(4, 3);
    s.mix({{'2', {2, 4, 8, 10}}, {'3', {6}}});
    s.rest(3);
    s.mix({{'4', {3, 9}}, {'5', {6}}});
    s.rest(3);
    s.vee('6', 6, 4);
    s.rest(2);
    s.scatter("23456", 8, 1);
    s.wait();
    s.mix({{'7', {4, 8}}, {'8', {6}}});
    s.rest(3);
    s.mix({{'9', {2, 10}}, {'7', {6}}});
    s.rest(3);
    s.wall('8', 6);
    s.rest(3);
    s.sweep('4', 2, 10, 1);
    s.rest(2);
    s.scatter("6789", 9, 1);
    s.rest(3);
    s.wait();
    s.rocks(7, 3);
    s.mix({{'9', {3, 6, 9}}, {'5', {1, 11}}});
    s.rest(3);
    s.vee('8', 6, 4, 2);
    s.rest(2);
    s.mix({{'6', {2, 10}}, {'7', {4, 8}}, {'4', {6}}});
    s.rest(3);
    s.wall('9', 4);
    s.rest(3);
    s.scatter("123456789", 12, 1);
    s.rest(4);
    s.wait();
    s.field("#");
    s.wait();
    s.field("gameover");
    return s;
}

void write(const std::string& path, const std::vector<std::string>& lines) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    for (const auto& l : lines) std::fprintf(f, "%s\n", l.c_str());
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stages <game-folder>\n");
        return 2;
    }
    std::string dir = argv[1];
    // Version, screen width and height, colour depth, designer mode, starting
    // stage, extra height and width of the pointer's rectangle.
    write(dir + "/Duskvoyager.inf", {"1.0.0", "1280", "720", "32", "0", "1", "0", "0"});
    Stage stages[6] = {stage1(), stage2(), stage3(), stage4(), stage5(), stage6()};
    const double bossFight[6] = {0, 45, 0, 60, 0, 90};
    for (int i = 0; i < 6; ++i) {
        std::vector<std::string> lines{stages[i].music};
        lines.insert(lines.end(), stages[i].fields.begin(), stages[i].fields.end());
        write(dir + "/Stages/" + std::to_string(i + 1) + ".txt", lines);
        double fast = estimate(stages[i], bossFight[i] * 0.6, 0.25), slow = estimate(stages[i], bossFight[i], 1);
        std::printf("stage %d: %3zu fields, %d:%02d to %d:%02d\n", i + 1, stages[i].fields.size(), int(fast) / 60,
                    int(fast) % 60, int(slow) / 60, int(slow) % 60);
    }
    return 0;
}
