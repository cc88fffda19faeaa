// Sound building blocks shared by the effects and the music: oscillators,
// noise, envelopes, filters, level measurement and a 16-bit PCM WAV writer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace au {

constexpr double kTau = 6.283185307179586;

// Deterministic white noise.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed = 1) : s(seed * 747796405u + 2891336453u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / float(0x800000) - 1.f;
    }
    float uni() { return (next() + 1) * 0.5f; }
};

// Phase accumulator for band-limited-enough oscillators at game volumes.
struct Osc {
    double ph = 0;
    float step(double hz, double rate) {
        ph += hz / rate;
        ph -= std::floor(ph);
        return float(ph);
    }
};
inline float sine(float ph) { return float(std::sin(kTau * ph)); }
inline float saw(float ph) { return 2 * ph - 1; }
inline float square(float ph, float duty = 0.5f) { return ph < duty ? 1.f : -1.f; }
inline float tri(float ph) { return 4 * std::fabs(ph - 0.5f) - 1; }

// RBJ biquad; coefficients can be changed per sample for sweeps.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    enum Kind { LP, HP, BP };
    void set(Kind k, double hz, double q, double rate) {
        hz = std::clamp(hz, 10.0, rate * 0.45);
        double w = kTau * hz / rate, c = std::cos(w), s = std::sin(w), al = s / (2 * q);
        double n0, n1, n2;
        if (k == LP) n0 = (1 - c) / 2, n1 = 1 - c, n2 = (1 - c) / 2;
        else if (k == HP) n0 = (1 + c) / 2, n1 = -(1 + c), n2 = (1 + c) / 2;
        else n0 = al, n1 = 0, n2 = -al;
        double d0 = 1 + al;
        b0 = float(n0 / d0), b1 = float(n1 / d0), b2 = float(n2 / d0);
        a1 = float(-2 * c / d0), a2 = float((1 - al) / d0);
    }
    float run(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Attack, exponential-ish decay to a sustain level, release after `hold`.
inline float adsr(double t, double a, double d, double s, double hold, double r) {
    if (t < 0) return 0;
    double v;
    if (t < a) v = t / a;
    else if (t < a + d) v = 1 - (1 - s) * (t - a) / d;
    else v = s;
    if (t > hold) {
        double k = 1 - (t - hold) / r;
        if (k <= 0) return 0;
        v *= k;
    }
    return float(v);
}
inline float expDecay(double t, double tau) { return t < 0 ? 0.f : float(std::exp(-t / tau)); }
inline double lerpd(double a, double b, double t) { return a + (b - a) * t; }
// A sweep that moves quickly at first and slowly later, as pitch drops do.
inline double sweep(double from, double to, double t, double dur) {
    double k = std::clamp(t / dur, 0.0, 1.0);
    return from * std::pow(to / from, k);
}
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

inline float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}
// Loudest 50 ms window, in RMS: a fair measure of how loud an effect sounds.
inline float loudness(const std::vector<float>& s, int rate) {
    size_t w = size_t(rate) / 20;
    double best = 0, acc = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        acc += double(s[i]) * s[i];
        if (i >= w) acc -= double(s[i - w]) * s[i - w];
        best = std::max(best, acc);
    }
    return float(std::sqrt(best / w));
}
inline float dB(float v) { return 20 * std::log10(std::max(v, 1e-9f)); }
inline float fromDB(float d) { return std::pow(10.f, d / 20); }

// Short linear ramps at both ends so no effect starts or stops with a click.
inline void edgeFades(std::vector<float>& s, int rate, int channels, double inMs, double outMs) {
    size_t frames = s.size() / channels;
    size_t ni = size_t(rate * inMs / 1000), no = size_t(rate * outMs / 1000);
    for (size_t f = 0; f < frames; ++f) {
        float k = 1;
        if (f < ni) k = float(f) / ni;
        if (f + no > frames) k = std::min(k, float(frames - f) / no);
        for (int c = 0; c < channels; ++c) s[f * channels + c] *= k;
    }
}

inline void put16(std::FILE* f, uint16_t v) {
    unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
inline void put32(std::FILE* f, uint32_t v) {
    put16(f, uint16_t(v));
    put16(f, uint16_t(v >> 16));
}

// Interleaved samples in -1..1 to a canonical 44-byte-header PCM WAV file.
inline void writeWav(const std::string& path, const std::vector<float>& s, int rate, int channels) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    uint32_t bytes = uint32_t(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, uint16_t(channels));
    put32(f, uint32_t(rate));
    put32(f, uint32_t(rate * channels * 2));
    put16(f, uint16_t(channels * 2));
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, bytes);
    for (float v : s) {
        long q = std::lround(std::clamp(v, -1.f, 1.f) * 32767);
        put16(f, uint16_t(int16_t(q)));
    }
    std::fclose(f);
}

}  // namespace au
