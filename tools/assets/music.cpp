// Composes and renders the game's music as 44.1 kHz stereo WAV files, which
// make-assets.sh then encodes. Usage: music <work-folder>
//
// Each song is a key, a mode, a tempo, two chord progressions and a drum and
// bass style; the sections (intro, verse, chorus, break, bridge, outro) are
// laid out to the song's length, and the melody is written from a seeded
// two-bar motif that recurs, so every tune has a hook that comes back.
#include <functional>
#include <map>

#include "audio.h"

using namespace au;

namespace {

constexpr int kRate = 44100;

// ---- the score ----------------------------------------------------------------

enum Inst { Lead, Bell, Bass, Pad, Arp, Kick, Snare, Hat, OpenHat, Crash, Tom };

// One event of the score. Times are in beats from the start of the song, and voice() turns them
// into samples, so the score itself does not depend on the tempo.
struct Note {
    double beat, len;  // in beats
    double pitch;      // MIDI number (drums ignore it, toms use it)
    float vel;
    Inst inst;
};

// The entries of kSongs fill these fields by position, so a field added or moved here shifts the
// values in that table. The last two have defaults and may be left out there.
struct Song {
    std::string file;
    double bpm;
    int root;                  // MIDI number of the tonic
    // Must hold seven entries, since degreeToMidi() counts seven degrees to the octave and indexes
    // this list with 0 to 6.
    std::vector<int> mode;     // semitones of the seven degrees
    // The progressions must not be empty: the writers take the bar number modulo their size, so a
    // four-bar progression plays twice in an eight-bar section.
    std::vector<int> progA;    // chord roots as scale degrees, one per bar
    std::vector<int> progB;
    std::vector<int> progC;    // bridge
    std::string drums;         // "four", "break", "drive", "half", "soft"
    std::string bass;          // "eighths", "synco", "pulse", "long"
    double seconds;            // wanted length
    uint32_t seed;
    bool leadBell = false;     // the softer lead for the title
    bool wrap = false;         // fold the tail into the start: a seamless loop
};

const std::vector<int> kAeolian = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kHarmonic = {0, 2, 3, 5, 7, 8, 11};
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};

struct Rand {
    uint32_t s;
    // A xorshift generator that reaches zero stays there. The multiply and xor spread small
    // neighbouring seeds apart and turn seed 0 into a non-zero state.
    explicit Rand(uint32_t seed) : s(seed * 2654435761u ^ 0x5bd1e995u) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // n must be above zero, as it is the divisor.
    int pick(int n) { return int(next() % uint32_t(n)); }
    // Compares the low 16 bits with p scaled to 65536: for 0.12 the limit is 7864.32, so the
    // values 0 to 7864 succeed. Each call uses up one draw, whatever the answer.
    bool chance(double p) { return (next() & 0xFFFF) < p * 65536; }
};

// Scale index (degrees counted across octaves) to a MIDI number.
int degreeToMidi(const Song& s, int idx) {
    // Division that rounds down, where C++ rounds toward zero. Index -1 gives octave -1 and degree
    // 6, the seventh just below the tonic; index -7 gives octave -1 and degree 0. The degree
    // therefore stays within 0 to 6.
    int oct = idx >= 0 ? idx / 7 : -((-idx + 6) / 7);
    int d = idx - oct * 7;
    return s.root + 12 * oct + s.mode[d];
}

struct Section {
    char kind;  // I intro, A verse, B chorus, K break, C bridge, O outro
    int bars;
    int pass;   // how many times this kind has come before
};

// Intro, then verse-chorus pairs with a break and a bridge, then the outro,
// as many bars as the wanted length holds.
std::vector<Section> layout(const Song& s) {
    // Four beats to a bar. At 132 bpm a bar lasts 1.818 s, so a wanted 182 s becomes 100 bars.
    double barSec = 4 * 60.0 / s.bpm;
    int total = int(std::lround(s.seconds / barSec));
    const char cycle[] = {'A', 'B', 'A', 'K', 'B', 'C', 'A', 'B'};
    std::vector<Section> out{{'I', 4, 0}};
    std::map<char, int> seen;
    // Counted before the loop so that the outro still fits once the middle is full. With 100 bars,
    // eleven sections of 8 bring the count to 96; a twelfth would make 104, so the song ends up 96
    // bars long, a little under the wanted length.
    int used = 4 + 4;  // intro and outro
    for (int i = 0;; ++i) {
        char k = cycle[i % 8];
        int bars = 8;
        if (used + bars > total) break;
        // The count is read before it is raised, so the first verse gets pass 0 and the second
        // pass 1.
        out.push_back({k, bars, seen[k]++});
        used += bars;
    }
    out.push_back({'O', 4, 0});
    return out;
}

// A two-bar motif: onsets and lengths in sixteenths, and each note's height in
// scale steps above or below the motif's first note.
struct Motif {
    std::vector<int> on, len, off;
};

// Walks through 32 sixteenths, filling them with rhythm cells while the height takes a random
// walk. The result depends on the generator's state and on the number of draws made before, so one
// more draw anywhere changes each motif that follows.
Motif makeMotif(Rand& r, bool busy) {
    // Rhythm cells of one beat, mixed so the motif has long and short notes.
    static const std::vector<std::vector<int>> cells = {
        {4}, {2, 2}, {3, 1}, {1, 1, 2}, {2, 1, 1}, {6}, {1, 3}, {8}};
    Motif m;
    int pos = 0;
    while (pos < 32) {
        // A busy motif cannot draw the last cell, the note of 8 sixteenths held for two beats. The
        // cell of 6 lasts a beat and a half, which pushes what follows off the beat.
        const auto& c = cells[r.pick(busy ? 7 : 8)];
        for (int l : c) {
            if (pos >= 32) break;
            // Cuts a note at the end of the motif: at position 30 a length of 4 becomes 2, so the
            // walk ends on 32 exactly and no note runs into the next unit.
            int ln = std::min(l, 32 - pos);
            // A rest now and then keeps the line breathing.
            if (pos > 0 && r.chance(0.12)) {
                // The test on the position keeps a rest from falling on the very start, so a motif
                // has at least one note and its first onset is 0.
                pos += ln;
                continue;
            }
            static const int steps[] = {-2, -1, -1, 1, 1, 2, -3, 3, -1, 1, 2, -2};
            int off = m.off.empty() ? 0 : m.off.back() + steps[r.pick(12)];
            // Reflect at the edges so the line turns back instead of sticking.
            if (off > 5) off = 10 - off;
            // Both folds together keep heights within -4 to 5: from 5 a step of 3 gives 8, which
            // folds to 2, and from -4 a step of -3 gives -7, which folds to -1.
            if (off < -4) off = -8 - off;
            // No step is zero, so a repeated height can only come from a fold: from 4, a step of 2
            // gives 6, which folds back to 4. Short notes then move to 3 or 5, while notes of a
            // beat or more may repeat.
            if (!m.off.empty() && off == m.off.back() && ln < 4) off += r.chance(0.5) ? 1 : -1;
            m.on.push_back(pos);
            m.len.push_back(ln);
            m.off.push_back(off);
            pos += ln;
        }
    }
    return m;
}

struct Score {
    std::vector<Note> notes;
    double beats = 0;
};

void add(Score& sc, double beat, double len, double pitch, float vel, Inst inst) {
    sc.notes.push_back({beat, len, pitch, vel, inst});
}

// Only chorus and bridge have chords of their own; the other kinds of section share the verse
// progression.
const std::vector<int>& progFor(const Song& s, char kind) {
    if (kind == 'B') return s.progB;
    if (kind == 'C') return s.progC;
    return s.progA;
}

// Chord tones (scale indexes) of the triad on degree d.
std::vector<int> triad(int d) { return {d, d + 2, d + 4}; }

// Works in scale indexes, not semitones, and tries the triad in seven octaves from low to high.
// The strict comparison keeps the first of two equally near tones, so a tie goes to the lower:
// target 1 over chord 0 gives 0, not 2.
int nearestChordTone(int target, int chordDeg) {
    int best = target, bestDist = 99;
    for (int o = -3; o <= 3; ++o)
        for (int t : triad(chordDeg)) {
            int c = t + 7 * o;
            if (std::abs(c - target) < bestDist) best = c, bestDist = std::abs(c - target);
        }
    return best;
}

void writeMelody(const Song& s, Score& sc, double start, const std::vector<int>& prog, const Motif& m1,
                 const Motif& m2, int bars, Inst inst, float vel) {
    // Phrase plan in two-bar units: hook, hook a step higher, answer, hook
    // again closing on the tonic. Heights are scale indexes; 11 is the fifth
    // above the tonic's upper octave.
    static const int base[4] = {11, 12, 10, 11};
    // An eight-bar section has four units, played as m1, m1, m2, m1.
    for (int unit = 0; unit < bars / 2; ++unit) {
        const Motif& m = (unit % 4 == 2) ? m2 : m1;
        bool cadence = unit % 4 == 3;
        for (size_t i = 0; i < m.on.size(); ++i) {
            int pos = unit * 32 + m.on[i];
            int bar = pos / 16;
            // The chord is looked up by the bar the note starts in, so the same motif meets other
            // chords, and so other snapped pitches, each time it returns.
            int chord = prog[bar % prog.size()];
            int target = base[unit % 4] + m.off[i];
            bool strong = m.on[i] % 4 == 0;
            // Notes on a beat are pulled to the chord, and those between keep their motif height
            // as passing tones. With base 11 and height 1 the target is 12; over chord 0 the
            // nearby tones are 11 and 14, so it becomes 11.
            if (strong) target = nearestChordTone(target, chord);
            bool last = cadence && i + 1 == m.on.size();
            // Lands on any tone of the tonic triad, whatever chord the bar has: 13 goes to 14, the
            // tonic, while 12 goes to 11, the fifth.
            if (last) target = nearestChordTone(target, 0);
            target = std::clamp(target, 5, 19);
            double len = m.len[i] / 4.0;
            if (last) len = (32 - m.on[i]) / 4.0;  // hold the cadence to the phrase's end
            // Sounding 92% of the written length leaves a small gap, so that repeated pitches are
            // heard as separate notes.
            add(sc, start + pos / 4.0, len * 0.92, degreeToMidi(s, target),
                vel * (strong ? 1.f : 0.85f), inst);
        }
    }
}

// Intensity opens the layers one by one: 1 gives kick and closed hat, 2 adds the snare, 3 the open
// hat. With a fill, the last beat of the last bar drops the pattern for a snare roll that grows
// from 0.55 to 0.85, over toms at pitches 45 and 41.
void writeDrums(const Song& s, Score& sc, double start, int bars, int intensity, bool fill) {
    // Patterns in sixteenths: kick, snare, closed hat, open hat.
    struct P {
        const char *k, *sn, *h, *o;
    };
    // Each string needs 16 characters, because the loop below reads positions 0 to 15 without
    // looking for the end.
    static const std::map<std::string, P> pats = {
        {"four", {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "..x...x...x...x."}},
        {"break", {"x.....x...x.....", "....x.......x..x", "x.x.x.x.x.x.x.x.", "..............x."}},
        {"drive", {"x...x...x...x.x.", "....x.......x...", "xxxxxxxxxxxxxxxx", "..x.......x....."}},
        {"half", {"x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", "......x........."}},
        {"soft", {"x.......x.......", "........x.......", "..x...x...x...x.", "................"}},
    };
    // A drum style that is not in the table throws std::out_of_range here, whereas an unknown bass
    // style simply falls through to the pulse.
    const P& p = pats.at(s.drums);
    for (int b = 0; b < bars; ++b) {
        double bb = start + b * 4;
        bool lastBar = b == bars - 1;
        for (int i = 0; i < 16; ++i) {
            double t = bb + i / 4.0;
            bool filling = fill && lastBar && i >= 12;
            if (filling) {
                add(sc, t, 0.25, 0, 0.55f + 0.1f * (i - 12), Snare);
                if (i % 2 == 0) add(sc, t, 0.25, 45 - (i - 12) * 2, 0.7f, Tom);
                continue;
            }
            if (p.k[i] == 'x' && intensity >= 1) add(sc, t, 0.5, 0, 1.0f, Kick);
            if (p.sn[i] == 'x' && intensity >= 2) add(sc, t, 0.5, 0, 0.9f, Snare);
            if (p.h[i] == 'x' && intensity >= 1) add(sc, t, 0.1, 0, i % 4 == 0 ? 0.7f : 0.45f, Hat);
            if (p.o[i] == 'x' && intensity >= 3) add(sc, t, 0.4, 0, 0.5f, OpenHat);
        }
    }
}

void writeBass(const Song& s, Score& sc, double start, const std::vector<int>& prog, int bars, bool sparse) {
    for (int b = 0; b < bars; ++b) {
        int chord = prog[b % prog.size()];
        double root = degreeToMidi(s, chord) - 24;
        // Keeps the bass from sinking below MIDI 33, which is 55 Hz. A tonic of 52 drops to 28 and
        // is lifted to 40; one of 57 lands on 33 and stays. One octave is enough for the songs
        // below, whose lowest tonic, 47, gives 23 and then 35.
        if (root < 33) root += 12;
        double bb = start + b * 4;
        // A sparse section overrides the song's own style with one held note per bar.
        if (sparse || s.bass == "long") {
            add(sc, bb, 3.9, root, 0.9f, Bass);
            continue;
        }
        if (s.bass == "eighths") {
            for (int i = 0; i < 8; ++i) add(sc, bb + i * 0.5, 0.42, root + (i % 4 == 3 ? 12 : 0), i % 2 ? 0.75f : 0.95f, Bass);
        } else if (s.bass == "synco") {
            const int on[] = {0, 3, 6, 8, 11, 14};
            // Each length reaches to the next onset and the last to the end of the bar (14 + 2 =
            // 16), so the two lists must change together. The note at sixteenth 11 is raised 7
            // semitones, a fifth.
            const int ln[] = {3, 3, 2, 3, 3, 2};
            for (int i = 0; i < 6; ++i)
                add(sc, bb + on[i] / 4.0, ln[i] / 4.0 * 0.9, root + (i == 4 ? 7 : 0), 0.9f, Bass);
        } else {  // pulse: driving sixteenths with accents
            for (int i = 0; i < 16; ++i)
                add(sc, bb + i / 4.0, 0.2, root + (i == 14 ? 12 : 0), i % 4 == 0 ? 1.0f : 0.6f, Bass);
        }
    }
}

void writePad(const Song& s, Score& sc, double start, const std::vector<int>& prog, int bars, float vel) {
    for (int b = 0; b < bars; ++b) {
        int chord = prog[b % prog.size()];
        for (int t : triad(chord)) add(sc, start + b * 4, 3.95, degreeToMidi(s, t), vel, Pad);
    }
}

void writeArp(const Song& s, Score& sc, double start, const std::vector<int>& prog, int bars, float vel) {
    static const int order[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int b = 0; b < bars; ++b) {
        int chord = prog[b % prog.size()];
        auto tones = triad(chord);
        // Adds the root an octave up as the fourth tone, which index 3 in the order table needs; a
        // plain triad has only three.
        tones.push_back(chord + 7);
        for (int i = 0; i < 16; ++i)
            add(sc, start + b * 4 + i / 4.0, 0.22, degreeToMidi(s, tones[order[i % 8]]) + 12, vel, Arp);
    }
}

// Lays the sections end to end and lets the writers add their notes at the running beat. Notes are
// not sorted by time, which does no harm because voice() mixes each one in at its own place.
Score compose(const Song& s) {
    Rand r(s.seed);
    // Declarators in one declaration are initialised from left to right, so the draws come in a
    // fixed order and a seed gives the same motifs each time. Swapping or inserting a motif here
    // changes the later ones too.
    Motif verse1 = makeMotif(r, false), verse2 = makeMotif(r, false);
    Motif chorus1 = makeMotif(r, true), chorus2 = makeMotif(r, true);
    Motif bridge1 = makeMotif(r, false);
    Score sc;
    double beat = 0;
    Inst lead = s.leadBell ? Bell : Lead;
    for (const Section& sec : layout(s)) {
        const auto& prog = progFor(s, sec.kind);
        int bars = sec.bars;
        switch (sec.kind) {
        case 'I':
            writePad(s, sc, beat, s.progA, bars, 0.7f);
            writeArp(s, sc, beat, s.progA, bars, 0.35f);
            // Beat 8 is the third of the intro's four bars, so the drums enter halfway and their
            // fill leads into the first verse.
            if (s.drums != "soft") writeDrums(s, sc, beat + 8, 2, 1, true);
            add(sc, beat, 1, 0, 0.6f, Crash);
            break;
        case 'A':
            writePad(s, sc, beat, prog, bars, 0.5f);
            writeBass(s, sc, beat, prog, bars, false);
            // The first verse plays at intensity 2; later ones add the open hat, and an arpeggio
            // below.
            writeDrums(s, sc, beat, bars, 2 + std::min(sec.pass, 1), true);
            writeMelody(s, sc, beat, prog, verse1, verse2, bars, lead, 0.8f);
            if (sec.pass > 0) writeArp(s, sc, beat, prog, bars, 0.25f);
            add(sc, beat, 1, 0, 0.7f, Crash);
            break;
        case 'B':
            writePad(s, sc, beat, prog, bars, 0.6f);
            writeBass(s, sc, beat, prog, bars, false);
            writeDrums(s, sc, beat, bars, 3, true);
            writeMelody(s, sc, beat, prog, chorus1, chorus2, bars, lead, 0.9f);
            writeArp(s, sc, beat, prog, bars, 0.3f);
            add(sc, beat, 1, 0, 0.9f, Crash);
            break;
        case 'K':  // break: the groove thins out, the arp carries the chords
            writePad(s, sc, beat, prog, bars, 0.7f);
            writeArp(s, sc, beat, prog, bars, 0.4f);
            writeBass(s, sc, beat, prog, bars, true);
            // Four bars of silence from the drums, then four of kick and hat that end in a fill.
            writeDrums(s, sc, beat + 16, 4, 1, true);
            break;
        case 'C':
            writePad(s, sc, beat, prog, bars, 0.6f);
            writeBass(s, sc, beat, prog, bars, false);
            writeDrums(s, sc, beat, bars, 2, true);
            // The bridge has its own hook but borrows the verse's answer, which ties it to the
            // rest of the tune.
            writeMelody(s, sc, beat, prog, bridge1, verse2, bars, lead, 0.75f);
            add(sc, beat, 1, 0, 0.7f, Crash);
            break;
        case 'O':  // the tonic chord rings out within the last bars
            add(sc, beat, 1, 0, 0.8f, Crash);
            add(sc, beat, 1, 0, 1.0f, Kick);
            // The section lasts 16 beats and its longest note 10, which leaves room for the pad's
            // release before the song is cut at its last beat.
            for (int t : triad(0)) add(sc, beat, 10, degreeToMidi(s, t), 0.8f, Pad);
            add(sc, beat, 6, degreeToMidi(s, 0) - 24 + (degreeToMidi(s, 0) - 24 < 33 ? 12 : 0), 0.9f, Bass);
            add(sc, beat, 4, degreeToMidi(s, 7), 0.7f, lead);
            break;
        }
        beat += bars * 4;
    }
    // The sum of the section lengths, not the end of the last note; render() takes the song's
    // length from it.
    sc.beats = beat;
    return sc;
}

// ---- instruments ------------------------------------------------------------------

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(size_t n) : l(n), r(n) {}
};

// Renders one note into the buffer at `at` samples; `send` collects what goes
// to the reverb.
void voice(const Note& n, double spb, Stereo& dry, Stereo& wet, uint32_t seed) {
    double dur = n.len * spb;
    double hz = midiHz(n.pitch);
    size_t at = size_t(n.beat * spb * kRate);
    double tail = 0.3;
    float pan = 0.5f, gain = 1, send = 0.2f;
    // The instrument as a function of the seconds since the note began. It keeps references to the
    // oscillators, filters and times of this call, so it must not outlive it, and it must be
    // called once per sample in order, since each call moves their state on.
    std::function<float(double)> f;
    Osc o1, o2, o3, lfo;
    Biquad lp, hp;
    Noise nz(seed);
    switch (n.inst) {
    case Lead:
        tail = 0.25, pan = 0.45f, gain = 0.16f, send = 0.3f;
        f = [&](double t) {
            // The vibrato waits 0.2 s and then grows to its full 0.4% over a third of a second, so
            // short notes stay steady.
            double vib = 1 + 0.004 * sine(lfo.step(5.5, kRate)) * std::min(1.0, std::max(0.0, t - 0.2) * 3);
            float x = saw(o1.step(hz * vib * 1.004, kRate)) + saw(o2.step(hz * vib * 0.996, kRate)) +
                      0.5f * square(o3.step(hz * vib * 0.5, kRate));
            // The cutoff is reset for each sample, falling from 4400 Hz toward 900 Hz, which gives
            // the note its bright start.
            lp.set(Biquad::LP, 900 + 3500 * expDecay(t, 0.18), 1.1, kRate);
            return lp.run(x) * adsr(t, 0.006, 0.25, 0.7, dur, tail);
        };
        break;
    case Bell:
        tail = 1.2, pan = 0.45f, gain = 0.3f, send = 0.45f;
        f = [&](double t) {
            float m = sine(o2.step(hz * 2, kRate)) * 1.8f * expDecay(t, 0.35);
            // Phase modulation: the second oscillator, an octave up, shifts the phase by at most
            // 0.288 of a cycle. Adding 4 whole cycles leaves the tone alone but keeps the sum
            // positive, as fmod returns a negative remainder for a negative input.
            float x = sine(float(std::fmod(o1.step(hz, kRate) + m * 0.16 + 4, 1.0)));
            return x * adsr(t, 0.004, 0.6, 0.4, dur, tail);
        };
        break;
    case Bass:
        tail = 0.08, pan = 0.5f, gain = 0.32f, send = 0.03f;
        f = [&](double t) {
            float x = 0.7f * saw(o1.step(hz, kRate)) + 0.6f * sine(o2.step(hz * 0.5, kRate) * 1) ;
            lp.set(Biquad::LP, 300 + 1400 * expDecay(t, 0.09), 1.2, kRate);
            return lp.run(x) * adsr(t, 0.004, 0.15, 0.75, dur, tail);
        };
        break;
    case Pad: {
        tail = 1.2, gain = 0.045f, send = 0.6f;
        // Spreads the notes of a chord between 0.3 and 0.7. As 7 and 12 share no factor, each of
        // the twelve pitch classes gets its own place: pitch 60 sits at 0.3, pitch 64 at about
        // 0.445.
        pan = 0.3f + 0.4f * float((int(n.pitch) * 7) % 12) / 11.f;
        lp.set(Biquad::LP, 1700, 0.7, kRate);
        f = [&](double t) {
            float x = saw(o1.step(hz * 1.006, kRate)) + saw(o2.step(hz * 0.994, kRate)) + saw(o3.step(hz * 2.003, kRate)) * 0.4f;
            return lp.run(x) * adsr(t, 0.5, 0.5, 0.8, dur, tail);
        };
        break;
    }
    case Arp:
        tail = 0.12, gain = 0.1f, send = 0.35f;
        // Follows the sixteenth within the beat, so the arpeggio steps through 0.2, 0.4, 0.6 and
        // 0.8 from left to right.
        pan = 0.2f + 0.6f * float(int(n.beat * 4) % 4) / 3.f;
        f = [&](double t) {
            lp.set(Biquad::LP, 1200 + 4000 * expDecay(t, 0.05), 0.9, kRate);
            return lp.run(square(o1.step(hz, kRate), 0.3f)) * adsr(t, 0.003, 0.1, 0.3, dur, tail);
        };
        break;
    case Kick:
        // The drums replace the note's length with a fixed one and shape themselves by decay
        // alone, so for them dur and tail only set how many samples are rendered.
        dur = 0.35, tail = 0.01, gain = 0.55f, send = 0.02f;
        f = [&](double t) {
            float body = sine(o1.step(sweep(160, 46, t, 0.12), kRate)) * expDecay(t, 0.16);
            float click = nz.next() * expDecay(t, 0.004) * 0.3f;
            return body + click;
        };
        break;
    case Snare:
        dur = 0.25, tail = 0.01, gain = 0.26f, send = 0.2f, pan = 0.55f;
        hp.set(Biquad::HP, 1500, 0.7, kRate);
        f = [&](double t) {
            float tone = sine(o1.step(sweep(240, 170, t, 0.05), kRate)) * expDecay(t, 0.05);
            return 0.6f * tone + hp.run(nz.next()) * expDecay(t, 0.07);
        };
        break;
    case Hat:
    case OpenHat:
        dur = n.inst == Hat ? 0.06 : 0.3, tail = 0.01, gain = 0.1f, send = 0.1f, pan = 0.62f;
        hp.set(Biquad::HP, 7000, 0.7, kRate);
        // The flag is captured by value under its own name, since it exists only in the capture;
        // the rest is by reference.
        f = [&, open = n.inst == OpenHat](double t) { return hp.run(nz.next()) * expDecay(t, open ? 0.09 : 0.018); };
        break;
    case Crash:
        dur = 1.6, tail = 0.01, gain = 0.1f, send = 0.3f, pan = 0.4f;
        hp.set(Biquad::HP, 4500, 0.6, kRate);
        f = [&](double t) { return hp.run(nz.next()) * expDecay(t, 0.5); };
        break;
    case Tom:
        dur = 0.3, tail = 0.01, gain = 0.35f, send = 0.15f, pan = 0.35f;
        f = [&](double t) { return sine(o1.step(sweep(hz * 1.6, hz, t, 0.08), kRate)) * expDecay(t, 0.12); };
        break;
    }
    size_t len = size_t((dur + tail) * kRate);
    // Equal-power panning: the squares of the two factors add up to 1, so a note keeps its
    // loudness wherever it sits. A pan of 0.5 gives 0.707 on each side.
    float gl = gain * n.vel * std::sqrt(1 - pan), gr = gain * n.vel * std::sqrt(pan);
    // The second test cuts off notes that would run past the buffer. It checks only dry.l, so all
    // four channels must have the same length.
    for (size_t i = 0; i < len && at + i < dry.l.size(); ++i) {
        float x = f(double(i) / kRate);
        dry.l[at + i] += x * gl;
        dry.r[at + i] += x * gr;
        wet.l[at + i] += x * gl * send;
        wet.r[at + i] += x * gr * send;
    }
}

// A small Schroeder reverb: parallel combs into series all-passes.
void reverb(Stereo& wet, Stereo& out) {
    // The spread lengthens each delay line by some samples. The right channel gets 23, so its
    // echoes differ from the left's and the reverb sounds wide.
    auto run = [](const std::vector<float>& in, std::vector<float>& o, int spread) {
        const int combs[4] = {1557, 1617, 1491, 1422};
        const int aps[2] = {225, 556};
        std::vector<float> acc(in.size());
        for (int c = 0; c < 4; ++c) {
            std::vector<float> buf(size_t(combs[c] + spread));
            size_t idx = 0;
            float lpState = 0;
            for (size_t i = 0; i < in.size(); ++i) {
                float y = buf[idx];
                // A low-pass inside the feedback loop, so high tones die away sooner than low
                // ones. The 0.8 below must stay under 1, or the echoes would grow instead of
                // fading.
                lpState = y * 0.7f + lpState * 0.3f;
                buf[idx] = in[i] + lpState * 0.8f;
                idx = (idx + 1) % buf.size();
                acc[i] += y;
            }
        }
        for (int a = 0; a < 2; ++a) {
            std::vector<float> buf(size_t(aps[a] + spread));
            size_t idx = 0;
            for (size_t i = 0; i < acc.size(); ++i) {
                float b = buf[idx];
                float y = -acc[i] + b;
                buf[idx] = acc[i] + b * 0.5f;
                idx = (idx + 1) % buf.size();
                acc[i] = y;
            }
        }
        // Adds to the output instead of replacing it, which lets render() pass the dry mix as the
        // target. The factor averages the four combs.
        for (size_t i = 0; i < in.size(); ++i) o[i] += acc[i] * 0.25f;
    };
    run(wet.l, out.l, 0);
    run(wet.r, out.r, 23);
}

void render(const Song& s, const std::string& dir) {
    Score sc = compose(s);
    double spb = 60.0 / s.bpm;
    double seconds = sc.beats * spb;
    size_t frames = size_t(seconds * kRate);
    size_t pad = size_t(3 * kRate);  // room for tails
    Stereo dry(frames + pad), wet(frames + pad);
    uint32_t seed = s.seed;
    // Each note gets its own noise seed, so repeated drum hits are not exact copies, yet a song
    // renders the same on each run.
    for (const Note& n : sc.notes) voice(n, spb, dry, wet, ++seed);
    reverb(wet, dry);
    if (s.wrap) {
        // Whatever rings past the end sounds again at the start, so the loop
        // point is seamless.
        for (size_t i = frames; i < frames + pad; ++i) {
            dry.l[i - frames] += dry.l[i];
            dry.r[i - frames] += dry.r[i];
        }
    }
    // Cuts off the room for tails. This has to follow the fold above, which still reads those
    // samples, and precede the peak measurement, so that the level is taken from what is written.
    dry.l.resize(frames);
    dry.r.resize(frames);
    float p = std::max(peak(dry.l), peak(dry.r));
    // One gain for both channels keeps the stereo balance and puts the higher peak at -1 dB, about
    // 0.89. The lower bound avoids a division by zero for a silent song.
    float g = fromDB(-1.0f) / std::max(p, 1e-6f);
    std::vector<float> inter(frames * 2);
    for (size_t i = 0; i < frames; ++i) inter[2 * i] = dry.l[i] * g, inter[2 * i + 1] = dry.r[i] * g;
    // A loop gets only 2 ms at its end, to keep the dip at the seam short; other songs fade over
    // 40 ms, as their tails were cut.
    edgeFades(inter, kRate, 2, 2, s.wrap ? 2 : 40);
    writeWav(dir + "/" + s.file + ".wav", inter, kRate, 2);
    int sections = int(layout(s).size());
    std::printf("%-8s %3.0f bpm  %d sections  %d:%02d\n", s.file.c_str(), s.bpm, sections, int(seconds) / 60,
                int(seconds) % 60);
}

const std::vector<Song> kSongs = {
    {"Intro", 96, 57, kDorian, {0, 5, 3, 4}, {3, 4, 0, 0}, {5, 3, 4, 4}, "soft", "long", 80, 1, true, true},
    {"Boss", 160, 52, kHarmonic, {0, 5, 3, 4}, {0, 3, 4, 4}, {5, 1, 4, 4}, "drive", "pulse", 150, 2},
    {"Stage1", 132, 57, kAeolian, {0, 5, 2, 6}, {3, 0, 4, 4}, {5, 6, 0, 0}, "four", "eighths", 182, 11},
    {"Stage2", 138, 50, kDorian, {0, 3, 0, 6}, {2, 3, 4, 4}, {5, 6, 3, 4}, "break", "synco", 182, 12},
    {"Stage3", 144, 52, kAeolian, {0, 6, 5, 6}, {5, 3, 0, 4}, {2, 6, 5, 4}, "drive", "pulse", 182, 13},
    {"Stage4", 128, 48, kHarmonic, {0, 5, 3, 4}, {5, 3, 0, 4}, {1, 4, 0, 4}, "half", "synco", 182, 14},
    {"Stage5", 150, 54, kPhrygian, {0, 1, 0, 6}, {5, 6, 0, 0}, {3, 1, 6, 4}, "drive", "eighths", 182, 15},
    {"Stage6", 156, 47, kAeolian, {0, 5, 3, 6}, {5, 6, 0, 4}, {3, 4, 5, 6}, "break", "pulse", 182, 16},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: music <work-folder>\n");
        return 2;
    }
    // Songs render one after another, and writeWav() ends the program with status 1 if a file
    // cannot be opened, so the songs after it are not made.
    for (const Song& s : kSongs) render(s, argv[1]);
    return 0;
}
