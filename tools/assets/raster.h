// A tiny software painter: signed-distance shapes, bevel lighting, glows and
// noise on a float canvas, written out as PNG through LodePNG. Everything is
// deterministic so the same run gives the same bytes.
#pragma once

#include <lodepng.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace px {

constexpr float kPi = 3.14159265358979f;

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float len(V2 a) { return std::sqrt(dot(a, a)); }
inline V2 rot(V2 p, float ang) {
    float c = std::cos(ang), s = std::sin(ang);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline float smooth(float e0, float e1, float v) {
    float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Straight-alpha colour, components 0..1.
struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};
inline Col rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
inline Col lerp(Col p, Col q, float t) {
    return {mix(p.r, q.r, t), mix(p.g, q.g, t), mix(p.b, q.b, t), mix(p.a, q.a, t)};
}
inline Col scale(Col c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Col withA(Col c, float a) { return {c.r, c.g, c.b, a}; }

// Three-stop ramp, t in 0..1.
inline Col ramp3(Col a, Col b, Col c, float t) {
    t = clamp01(t);
    return t < 0.5f ? lerp(a, b, t * 2) : lerp(b, c, t * 2 - 1);
}

// ---- hashing and noise -----------------------------------------------------

inline uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= uint32_t(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(y) * 0xC2B2AE3Du;
    h *= 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x165667B1u;
    h ^= h >> 13;
    return h;
}
inline float hashf(int x, int y, uint32_t seed) { return (hash3(x, y, seed) & 0xFFFFFF) / float(0x1000000); }

inline float vnoise(float x, float y, uint32_t seed) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - ix, fy = y - iy;
    float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    float a = hashf(ix, iy, seed), b = hashf(ix + 1, iy, seed);
    float c = hashf(ix, iy + 1, seed), d = hashf(ix + 1, iy + 1, seed);
    return mix(mix(a, b, ux), mix(c, d, ux), uy);
}
inline float fbm(float x, float y, uint32_t seed, int oct = 4) {
    float s = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < oct; ++i) {
        s += amp * vnoise(x, y, seed + i * 101);
        norm += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.3f;
        amp *= 0.5f;
    }
    return s / norm;
}

// Small deterministic generator for layouts (sparks, lightning paths).
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 1) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float f() { return (next() & 0xFFFFFF) / float(0x1000000); }
    float range(float a, float b) { return a + (b - a) * f(); }
};

// ---- signed distances (negative inside), pixel units ------------------------

inline float sdCircle(V2 p, V2 c, float r) { return len(p - c) - r; }
inline float sdEllipse(V2 p, V2 c, float rx, float ry) {
    V2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    return (len(q) - 1) * std::min(rx, ry);
}
inline float sdBox(V2 p, V2 c, V2 half, float round = 0) {
    V2 q{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
    V2 m{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return len(m) + std::min(std::max(q.x, q.y), 0.f) - round;
}
inline float sdSeg(V2 p, V2 a, V2 b, float r) {
    V2 pa = p - a, ba = b - a;
    float h = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f));
    return len(pa - ba * h) - r;
}
inline float sdPoly(V2 p, const std::vector<V2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        V2 e = v[j] - v[i], w = p - v[i];
        V2 b = w - e * clamp01(dot(w, e) / dot(e, e));
        d = std::min(d, dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
inline float opU(float a, float b) { return std::min(a, b); }
inline float opI(float a, float b) { return std::max(a, b); }
inline float opS(float a, float b) { return std::max(a, -b); }
inline float opSmoothU(float a, float b, float k) {
    float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return mix(b, a, h) - k * h * (1 - h);
}

using Sdf = std::function<float(V2)>;

// ---- canvas ----------------------------------------------------------------

struct Canvas {
    int w, h;
    std::vector<Col> p;  // premultiplied
    Canvas(int w_, int h_) : w(w_), h(h_), p(size_t(w_) * h_, Col{0, 0, 0, 0}) {}
    Col& at(int x, int y) { return p[size_t(y) * w + x]; }
    const Col& at(int x, int y) const { return p[size_t(y) * w + x]; }

    // Source-over with straight colour c and extra coverage.
    void over(int x, int y, Col c, float cov = 1) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        float a = clamp01(c.a * cov);
        if (a <= 0) return;
        Col& d = at(x, y);
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }
    // Light added on top; it also raises opacity so glows show on transparency.
    void add(int x, int y, Col c, float k) {
        if (x < 0 || y < 0 || x >= w || y >= h || k <= 0) return;
        Col& d = at(x, y);
        d.r += c.r * k;
        d.g += c.g * k;
        d.b += c.b * k;
        d.a = std::min(1.f, d.a + k * std::max({c.r, c.g, c.b}));
    }
    // Scale everything drawn so far (fades).
    void fade(float k) {
        for (auto& c : p) c = {c.r * k, c.g * k, c.b * k, c.a * k};
    }
};

// Fills the shape with a colour chosen per pixel; coverage from the distance.
template <class Paint>
void fill(Canvas& cv, const Sdf& sdf, Paint paint, float blur = 1) {
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x) {
            V2 q{x + 0.5f, y + 0.5f};
            float d = sdf(q);
            float cov = clamp01(0.5f - d / blur);
            if (cov <= 0) continue;
            cv.over(x, y, paint(q, d), cov);
        }
}
inline void fillSolid(Canvas& cv, const Sdf& sdf, Col c) {
    fill(cv, sdf, [&](V2, float) { return c; });
}

// Bevelled surface lit from the upper left: the look shared by every hull.
struct Mat {
    Col base;
    float bevel = 2.5f;  // width of the rounded rim in pixels
    float gloss = 0.6f;  // strength of the specular highlight
    float grain = 0;     // noise in the albedo, 0..1
    uint32_t seed = 1;
};

inline Col litColour(const Mat& m, V2 q, float d, V2 grad, float lightTilt = 0) {
    float rim = clamp01(-d / m.bevel);
    float slope = 1 - rim;  // steep near the edge, flat inside
    V2 gn = grad * (1 / std::max(len(grad), 1e-4f));
    // Surface normal: outward tilt near the rim, up in the middle.
    float nx = gn.x * slope * 1.4f, ny = gn.y * slope * 1.4f, nz = 1;
    float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= nl, ny /= nl, nz /= nl;
    V2 l2 = rot(V2{-0.55f, -0.65f}, lightTilt);
    float lx = l2.x, ly = l2.y, lz = 0.52f;
    float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= ll, ly /= ll, lz /= ll;
    float diff = std::max(0.f, nx * lx + ny * ly + nz * lz);
    // Half vector with the viewer straight on.
    float hx = lx, hy = ly, hz = lz + 1;
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float spec = std::pow(std::max(0.f, (nx * hx + ny * hy + nz * hz) / hl), 24.f) * m.gloss;
    float g = 1;
    if (m.grain > 0) g = 1 - m.grain * 0.5f + m.grain * fbm(q.x * 0.35f, q.y * 0.35f, m.seed, 3);
    float k = (0.32f + 0.85f * diff) * g;
    return {std::min(1.5f, m.base.r * k + spec), std::min(1.5f, m.base.g * k + spec),
            std::min(1.5f, m.base.b * k + spec), m.base.a};
}

inline V2 gradOf(const Sdf& sdf, V2 q) {
    const float e = 0.5f;
    return {sdf({q.x + e, q.y}) - sdf({q.x - e, q.y}), sdf({q.x, q.y + e}) - sdf({q.x, q.y - e})};
}

inline void fillLit(Canvas& cv, const Sdf& sdf, const Mat& m, float lightTilt = 0) {
    fill(cv, sdf, [&](V2 q, float d) { return litColour(m, q, d, gradOf(sdf, q), lightTilt); });
}

// Dark seam just inside a shape's outline: panel lines.
inline void outline(Canvas& cv, const Sdf& sdf, Col c, float width = 1) {
    fill(cv, [&](V2 q) { return std::fabs(sdf(q) + width * 0.5f) - width * 0.5f; },
         [&](V2, float) { return c; });
}

// Radial glow added as light: bright core, soft falloff.
inline void glow(Canvas& cv, V2 c, float r, Col col, float k = 1, float sharp = 2) {
    int x0 = std::max(0, int(c.x - r - 1)), x1 = std::min(cv.w - 1, int(c.x + r + 1));
    int y0 = std::max(0, int(c.y - r - 1)), y1 = std::min(cv.h - 1, int(c.y + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = len(V2{x + 0.5f, y + 0.5f} - c) / r;
            if (d >= 1) continue;
            cv.add(x, y, col, k * std::pow(1 - d, sharp));
        }
}
// Elliptic glow, for engine flames and beams.
inline void glowE(Canvas& cv, V2 c, float rx, float ry, Col col, float k = 1, float sharp = 2) {
    int x0 = std::max(0, int(c.x - rx - 1)), x1 = std::min(cv.w - 1, int(c.x + rx + 1));
    int y0 = std::max(0, int(c.y - ry - 1)), y1 = std::min(cv.h - 1, int(c.y + ry + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - c.x) / rx, dy = (y + 0.5f - c.y) / ry;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1) continue;
            cv.add(x, y, col, k * std::pow(1 - d, sharp));
        }
}

// ---- output ----------------------------------------------------------------

enum class Key {
    Alpha,  // real alpha channel
    Black,  // opaque, pure black background stands for transparency
    White,  // opaque, pure white background stands for transparency
};

inline uint8_t to8(float v) { return uint8_t(std::lround(clamp01(v) * 255)); }

inline std::vector<unsigned char> pixels(const Canvas& cv, Key key) {
    std::vector<unsigned char> out(size_t(cv.w) * cv.h * 4);
    // Rim colour under half-covered pixels of white-keyed pictures: a dark
    // outline reads well on space, a white fringe would not.
    const Col rim = rgb(14, 16, 28);
    for (int i = 0; i < cv.w * cv.h; ++i) {
        Col c = cv.p[i];
        float a = clamp01(c.a);
        unsigned char* o = &out[size_t(i) * 4];
        if (key == Key::Alpha) {
            if (a < 1.f / 512) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            o[0] = to8(c.r / a), o[1] = to8(c.g / a), o[2] = to8(c.b / a), o[3] = to8(a);
        } else if (key == Key::Black) {
            o[0] = to8(c.r), o[1] = to8(c.g), o[2] = to8(c.b), o[3] = 255;
            // A surface pixel must never read as the transparent colour.
            if (a > 0.5f && o[0] == 0 && o[1] == 0 && o[2] == 0) o[0] = o[1] = o[2] = 1;
        } else {
            if (a < 0.08f) {
                o[0] = o[1] = o[2] = 255;
            } else {
                float k = 1 - a;
                o[0] = to8(c.r + rim.r * k), o[1] = to8(c.g + rim.g * k), o[2] = to8(c.b + rim.b * k);
                if (o[0] == 255 && o[1] == 255 && o[2] == 255) o[2] = 254;
            }
            o[3] = 255;
        }
    }
    return out;
}

inline void save(const Canvas& cv, const std::string& path, Key key = Key::Alpha) {
    auto px = pixels(cv, key);
    lodepng::State st;
    st.info_raw.colortype = LCT_RGBA;
    st.info_raw.bitdepth = 8;
    st.info_png.color.colortype = LCT_RGBA;
    st.info_png.color.bitdepth = 8;
    st.encoder.auto_convert = 1;  // smaller files where a picture needs no alpha
    std::vector<unsigned char> png;
    unsigned err = lodepng::encode(png, px, cv.w, cv.h, st);
    if (err || lodepng::save_file(png, path)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), lodepng_error_text(err));
        std::exit(1);
    }
}

}  // namespace px
