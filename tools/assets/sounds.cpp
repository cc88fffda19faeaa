// Synthesises the game's nineteen sound effects into <out>/Sounds as 16-bit
// mono WAV files. Usage: sounds <game-folder>
//
// Each effect is levelled by its loudest 50 ms so that frequent sounds (the
// shots) sit below the rare ones (explosions, pick-ups), and no peak goes
// above -1.5 dBFS.
#include <functional>

#include "audio.h"

using namespace au;

namespace {

constexpr int kRate = 44100;
using Wave = std::vector<float>;

// Calls f once per sample in rising order, so the oscillators, filters and noise that callers
// capture by reference advance in step with time. The length is cut to whole samples: 0.75 s gives
// 33075.
Wave render(double seconds, const std::function<float(double, size_t)>& f) {
    Wave w(size_t(seconds * kRate));
    for (size_t i = 0; i < w.size(); ++i) w[i] = f(double(i) / kRate, i);
    return w;
}

// A filtered noise burst whose cutoff falls: the body of every explosion.
Wave boom(double dur, double cutFrom, double cutTo, double tau, uint32_t seed, double thumpHz, float thump) {
    Noise n(seed);
    Biquad lp, lp2;
    Osc o;
    return render(dur, [&](double t, size_t) {
        // The cutoff has 70% of the duration to fall, 0.525 s for smallExplosion. Because it
        // moves, both filters are set again for every sample.
        double cut = sweep(cutFrom, cutTo, t, dur * 0.7);
        lp.set(Biquad::LP, cut, 0.8, kRate);
        lp2.set(Biquad::LP, cut * 1.5, 0.7, kRate);
        float x = lp2.run(lp.run(n.next())) * expDecay(t, tau);
        // The thump drops to 35% of its starting pitch over 0.25 s, from 130 to 45.5 Hz in
        // smallExplosion.
        float th = sine(o.step(sweep(thumpHz, thumpHz * 0.35, t, 0.25), kRate)) * expDecay(t, 0.12) * thump;
        return x + th;
    });
}

// Sparse pops of debris, filtered so each is a soft tick and not a click.
void crackle(Wave& a, uint32_t seed, double tau, float amount) {
    Noise n(seed);
    Biquad bp;
    bp.set(Biquad::BP, 2200, 1.2, kRate);
    for (size_t i = 0; i < a.size(); ++i) {
        double t = double(i) / kRate;
        // A second random value is drawn only when a pop occurs, so changing the threshold alters
        // the whole later sequence, not just the number of pops.
        float imp = n.uni() > 0.9975f ? n.next() * 4 : 0.f;
        // The filter runs on the silent samples too; that lets each pop ring out after its
        // single-sample impulse.
        a[i] += bp.run(imp) * amount * expDecay(t, tau);
    }
}

Wave smallExplosion() {
    Wave a = boom(0.75, 4200, 250, 0.16, 11, 130, 0.8f);
    crackle(a, 12, 0.25, 0.6f);
    return a;
}

Wave bigExplosion() {
    Wave a = boom(2.4, 3000, 90, 0.55, 21, 80, 1.0f);
    // Must have the same duration as the first layer, because the loop below indexes b by the size
    // of a.
    Wave b = boom(2.4, 6000, 400, 0.18, 22, 200, 0.3f);
    for (size_t i = 0; i < a.size(); ++i) a[i] += 0.5f * b[i];
    crackle(a, 23, 0.7, 0.5f);
    return a;
}

// A pitch-swept tone with a fast decay: every laser shot of the game.
Wave zap(double dur, double fFrom, double fTo, double tau, float duty, double cutoff, uint32_t seed) {
    Osc o, o2;
    Biquad lp;
    Noise n(seed);
    lp.set(Biquad::LP, cutoff, 0.9, kRate);
    return render(dur, [&](double t, size_t) {
        double f = sweep(fFrom, fTo, t, dur * 0.8);
        // The saw runs 0.5% sharp of the square, so the two drift against each other: 9.5 Hz apart
        // at 1900 Hz.
        float x = 0.6f * square(o.step(f, kRate), duty) + 0.4f * saw(o2.step(f * 1.005, kRate));
        x += 0.08f * n.next();
        return lp.run(x) * expDecay(t, tau);
    });
}

Wave laser() { return zap(0.16, 1900, 520, 0.045, 0.3f, 5000, 31); }
Wave laser4() { return zap(0.2, 2600, 800, 0.05, 0.2f, 7000, 32); }

Wave ball() {
    Osc o, m;
    return render(0.22, [&](double t, size_t) {
        double f = sweep(760, 230, t, 0.18);
        float fm = sine(m.step(f * 2, kRate)) * 0.6f;
        // Adding 1 keeps the phase positive when the modulation pulls it below zero, since fmod
        // keeps the sign of its argument: -0.06 becomes 0.94.
        return sine(float(std::fmod(o.step(f, kRate) + fm * 0.1f + 1, 1.0))) * expDecay(t, 0.06);
    });
}

Wave shipHit() {
    const double partials[4] = {420, 613, 1130, 1710};
    Osc o[4];
    Noise n(51);
    Biquad hp;
    hp.set(Biquad::HP, 1200, 0.7, kRate);
    return render(0.4, [&](double t, size_t) {
        float x = 0;
        // Higher partials die sooner, with time constants of 0.09, 0.06, 0.045 and 0.036 s, and
        // their frequencies are not whole multiples of the first, which gives a metallic ring.
        for (int k = 0; k < 4; ++k) x += sine(o[k].step(partials[k], kRate)) * expDecay(t, 0.09 / (1 + 0.5 * k));
        return 0.5f * x + hp.run(n.next()) * expDecay(t, 0.03);
    });
}

Wave playerDeath() {
    Wave a = boom(1.8, 5000, 120, 0.45, 61, 90, 0.9f);
    Osc o;
    Biquad lp;
    // Mixes a falling saw into the finished boom, so the boom sets the length and t is worked out
    // here as render does it.
    for (size_t i = 0; i < a.size(); ++i) {
        double t = double(i) / kRate;
        lp.set(Biquad::LP, sweep(3000, 300, t, 1.2), 1.2, kRate);
        a[i] += 0.5f * lp.run(saw(o.step(sweep(620, 55, t, 1.2), kRate))) * expDecay(t, 0.5);
    }
    return a;
}

// Rising whine with a tremolo that speeds up: the special laser gathering.
Wave charge() {
    Osc o, o2, trem;
    return render(0.42, [&](double t, size_t) {
        double f = sweep(220, 1700, t, 0.4);
        float x = 0.6f * sine(o.step(f, kRate)) + 0.3f * tri(o2.step(f * 1.5, kRate));
        // The tremolo rate climbs from 8 Hz to 24.8 Hz at 0.42 s.
        float tr = 0.7f + 0.3f * sine(trem.step(8 + 40 * t, kRate));
        // The gain grows linearly from 0.35 to 1. The 0.42 repeats the duration given to render,
        // so change both together.
        return x * tr * float(0.35 + 0.65 * t / 0.42);
    });
}

Wave blast() {
    Noise n(81);
    Biquad bp;
    Osc o, o2;
    return render(0.9, [&](double t, size_t) {
        bp.set(Biquad::BP, sweep(3500, 400, t, 0.7), 0.9, kRate);
        float whoosh = bp.run(n.next()) * 2.2f * expDecay(t, 0.25);
        float low = saw(o.step(sweep(180, 45, t, 0.6), kRate)) * 0.5f * expDecay(t, 0.3);
        float zing = sine(o2.step(sweep(2400, 600, t, 0.3), kRate)) * 0.4f * expDecay(t, 0.08);
        return whoosh + low + zing;
    });
}

// The boss laser gathering: a low buzz rising with the filter opening.
Wave laser3Charge() {
    Osc o, o2, vib;
    Biquad lp;
    return render(0.75, [&](double t, size_t) {
        // A 7 Hz vibrato moves the rising pitch by up to 2% either way.
        double f = sweep(70, 330, t, 0.72) * (1 + 0.02 * sine(vib.step(7, kRate)));
        lp.set(Biquad::LP, sweep(300, 4000, t, 0.72), 2.0, kRate);
        float x = saw(o.step(f, kRate)) + 0.7f * saw(o2.step(f * 1.01, kRate));
        return lp.run(x) * 0.5f * float(0.3 + 0.7 * t / 0.75);
    });
}

Wave laser3() {
    Osc o, o2;
    Noise n(101);
    Biquad lp;
    lp.set(Biquad::LP, 2500, 1.5, kRate);
    return render(0.7, [&](double t, size_t) {
        // The square starts an octave below the saw, 165 against 330 Hz, and ends at 60 against 90
        // Hz, so the interval narrows during the fall.
        float x = saw(o.step(sweep(330, 90, t, 0.5), kRate)) + 0.6f * square(o2.step(sweep(165, 60, t, 0.5), kRate));
        return lp.run(x + 0.4f * n.next()) * 0.5f * expDecay(t, 0.2);
    });
}

Wave teleport() {
    Osc o, m;
    return render(0.38, [&](double t, size_t) {
        // The pitch arches from 500 Hz towards 1400 Hz at mid-length and back, with a wobble of up
        // to 120 Hz on top; it cannot drop below 380 Hz.
        double f = 500 + 900 * std::sin(t / 0.38 * 3.14159) + 120 * std::sin(t * 70);
        float fm = sine(m.step(f * 3.01, kRate));
        float x = sine(float(std::fmod(o.step(f, kRate) + 0.15 * fm + 2, 1.0)));
        // Half a sine period as the envelope: silent at both ends and loudest in the middle. It
        // relies on the same 0.38 s as render.
        return x * float(std::sin(3.14159 * t / 0.38));
    });
}

Wave boss3sep() {
    Wave a = boom(0.9, 7000, 300, 0.2, 111, 60, 1.0f);
    const double partials[3] = {180, 271, 397};
    Osc o[3];
    for (size_t i = 0; i < a.size(); ++i) {
        double t = double(i) / kRate;
        for (int k = 0; k < 3; ++k) a[i] += 0.35f * sine(o[k].step(partials[k], kRate)) * expDecay(t, 0.25);
    }
    return a;
}

// A bell-like note: sine with a few inharmonic partials.
float bell(Osc* o, double hz, double t, double tau) {
    // Uses o[0] to o[2], so the caller must pass three oscillators and keep them for this note
    // alone.
    return (sine(o[0].step(hz, kRate)) + 0.4f * sine(o[1].step(hz * 2.01, kRate)) +
            0.2f * sine(o[2].step(hz * 3.02, kRate))) *
           expDecay(t, tau);
}

// Notes (MIDI numbers) one after the other, each a bell with its own decay.
Wave chime(const std::vector<double>& notes, double gap, double tau, double tail) {
    // The last note starts one gap before gap * count, so it sounds for gap + tail. Two notes with
    // gap 0.07 and tail 0.25 last 0.39 s in all.
    double dur = gap * notes.size() + tail;
    // Each note has its own three oscillators because earlier notes still ring when later ones
    // enter.
    std::vector<std::vector<Osc>> osc(notes.size(), std::vector<Osc>(3));
    return render(dur, [&](double t, size_t) {
        float x = 0;
        for (size_t k = 0; k < notes.size(); ++k) {
            double tk = t - gap * k;
            if (tk < 0) continue;
            // A 3 ms linear attack avoids the click of a bell starting at full level.
            x += bell(osc[k].data(), midiHz(notes[k]), tk, tau) * float(std::min(1.0, tk / 0.003));
        }
        return x * 0.5f;
    });
}

Wave speed() {
    Noise n(121);
    Biquad bp;
    Osc o;
    return render(0.45, [&](double t, size_t) {
        bp.set(Biquad::BP, sweep(400, 5000, t, 0.35), 2.5, kRate);
        float whoosh = bp.run(n.next()) * 1.5f;
        float tone = tri(o.step(sweep(300, 1500, t, 0.35), kRate)) * 0.5f;
        return (whoosh + tone) * float(std::sin(3.14159 * std::min(1.0, t / 0.45)));
    });
}

Wave slaser() {
    const double notes[5] = {72, 76, 79, 84, 88};
    Osc o;
    Biquad lp;
    lp.set(Biquad::LP, 4000, 0.8, kRate);
    return render(0.55, [&](double t, size_t) {
        // The cap holds the last note from 0.28 s to the end and keeps the index inside notes; t =
        // 0.15 gives k = 2.
        int k = std::min(4, int(t / 0.07));
        double tk = t - 0.07 * k;
        float x = square(o.step(midiHz(notes[k]), kRate), 0.25f) * 0.5f;
        // The first four notes play at full level and only the last one decays, timed from its own
        // start.
        return lp.run(x) * float(k < 4 ? 1.0 : expDecay(tk, 0.12));
    });
}

Wave start() {
    const double chord[4] = {57, 64, 69, 76};
    Osc o[4][2];
    Biquad lp;
    Noise n(141);
    Biquad hp;
    hp.set(Biquad::HP, 3000, 0.7, kRate);
    return render(1.2, [&](double t, size_t) {
        // The filter opens within the first 0.25 s, so the chord brightens as it enters.
        lp.set(Biquad::LP, sweep(600, 6000, t, 0.25), 1.0, kRate);
        float x = 0;
        for (int k = 0; k < 4; ++k)
            x += saw(o[k][0].step(midiHz(chord[k]), kRate)) + saw(o[k][1].step(midiHz(chord[k]) * 1.006, kRate));
        float rise = hp.run(n.next()) * float(std::min(1.0, t / 0.3)) * expDecay(t, 0.3);
        return (lp.run(x) * 0.15f + rise * 0.4f) * expDecay(t, 0.45);
    });
}

Wave gameover() {
    // A slow falling minor arpeggio.
    return chime({69, 65, 62, 57, 50}, 0.32, 0.9, 1.4);
}

// make is a plain function pointer, so a row can hold a named function or a lambda without
// captures, as the Heal rows do.
struct Effect {
    const char* file;
    Wave (*make)();
    float level;  // loudest-window RMS in dBFS
};

const Effect kEffects[] = {
    {"SmallExplosion.wav", smallExplosion, -15},
    {"BigExplosion.wav", bigExplosion, -11},
    {"Laser.wav", laser, -21},
    {"Ball1.wav", ball, -22},
    {"ShipHit.wav", shipHit, -15},
    {"PlayerDeath.wav", playerDeath, -12},
    {"Charge.wav", charge, -17},
    {"Blast.wav", blast, -12},
    {"Laser3Charge.wav", laser3Charge, -16},
    {"Laser3.wav", laser3, -14},
    {"Teleport.wav", teleport, -19},
    {"Laser4.wav", laser4, -21},
    {"Boss3sep.wav", boss3sep, -14},
    {"Heal1.wav", [] { return chime({88, 95}, 0.07, 0.18, 0.25); }, -17},
    {"Heal5.wav", [] { return chime({84, 88, 91, 96}, 0.07, 0.2, 0.35); }, -16},
    {"Speed.wav", speed, -17},
    {"SLaser.wav", slaser, -18},
    {"Start.wav", start, -14},
    {"Gameover.wav", gameover, -15},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sounds <game-folder>\n");
        return 2;
    }
    const float ceiling = fromDB(-1.5f);
    for (const Effect& e : kEffects) {
        Wave w = e.make();
        Biquad dc;  // pulse waves carry an offset; keep the speaker centred
        dc.set(Biquad::HP, 25, 0.7, kRate);
        // Runs before anything is measured, so an offset cannot count towards loudness or peak.
        for (float& v : w) v = dc.run(v);
        // The floor of 1e-6 prevents a division by zero if an effect comes out silent.
        float g = fromDB(e.level) / std::max(loudness(w, kRate), 1e-6f);
        // The peak limit wins over the loudness target, so a spiky effect may end up quieter than
        // its level in the table.
        g = std::min(g, ceiling / std::max(peak(w), 1e-6f));
        for (float& v : w) v *= g;
        edgeFades(w, kRate, 1, 2, 15);
        writeWav(std::string(argv[1]) + "/Sounds/" + e.file, w, kRate, 1);
        // Measured again after gain and fades, so the printed figures describe the samples handed
        // to writeWav and can differ from the table.
        std::printf("%-20s %5.2f s  loud %6.1f dB  peak %6.1f dB\n", e.file, double(w.size()) / kRate,
                    dB(loudness(w, kRate)), dB(peak(w)));
    }
    return 0;
}
