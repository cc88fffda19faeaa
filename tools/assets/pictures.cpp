// Paints every sprite picture of the game into <out>/Images.
// Usage: pictures <game-folder>
//
// One light (upper left), one bevel shader and one palette for everything, so
// ships, bosses, shots and pick-ups belong to the same world. Sizes follow the
// squares the pictures are drawn into: ships and pick-ups 41 x 41, shots
// 11 x 11, bosses 201 x 201 and 301 x 301, the player's ship its own 64 x 19.
#include <map>

#include "raster.h"

using namespace px;

namespace {

// main sets this from its one argument before the first painter runs; out reads it for the path of
// each picture, so nothing may be saved earlier.
std::string gDir;

// ---- palette ----------------------------------------------------------------
const Col kSilver = rgb(200, 212, 230);
const Col kSteel = rgb(96, 104, 132);
const Col kDarkSteel = rgb(52, 56, 80);
const Col kTeal = rgb(34, 196, 206);
const Col kCyan = rgb(90, 225, 255);
const Col kCrimson = rgb(178, 38, 72);
const Col kPlum = rgb(98, 52, 122);
const Col kViolet = rgb(132, 70, 200);
const Col kIndigo = rgb(72, 66, 190);
const Col kAmber = rgb(255, 172, 56);
const Col kOrange = rgb(255, 118, 40);
const Col kMagenta = rgb(255, 64, 170);
const Col kGold = rgb(214, 160, 60);
const Col kBronze = rgb(170, 108, 66);
const Col kJade = rgb(40, 150, 128);
const Col kGreen = rgb(80, 232, 120);
const Col kYellow = rgb(255, 214, 70);
const Col kWhite = rgb(255, 250, 240);
// The one palette entry that gives a fourth value, its opacity: seams and outlines darken the hull
// beneath instead of covering it.
const Col kSeam = rgb(20, 18, 34, 0.55f);

// The name carries its own extension. The key defaults to Alpha; the player's ship passes White
// and the enemy ships pass Black, so a new painter has to choose deliberately.
void out(const Canvas& cv, const std::string& name, Key key = Key::Alpha) {
    save(cv, gDir + "/Images/" + name, key);
}

// Callers override the defaults from the left, so changing only the grain still means spelling out
// bevel and gloss. Hulls that leave the seed alone share seed 7; large boss parts pass their own
// so that their grain differs.
Mat hull(Col c, float bevel = 2.2f, float gloss = 0.55f, float grain = 0.25f, uint32_t seed = 7) {
    return Mat{c, bevel, gloss, grain, seed};
}

// A transform from picture pixels to the designer's coordinates (rotation about
// a centre, and a scale so a design can be drawn at several sizes).
struct Xf {
    // The centre is given in picture pixels, not in designer units. That matters as soon as the
    // scale is not 1.
    V2 c{0, 0};
    float ang = 0, s = 1;
    // Runs from pixel to design, so it undoes the turn with -ang and then divides by the scale.
    // With no turn it reduces to q / s: at s = 2 the pixel (20, 10) reads the design at (10, 5).
    // The scale therefore works from the picture's origin, not from c.
    V2 operator()(V2 q) const { return rot(q - c, -ang) * (1 / s) + c * (1 / s); }
};

Sdf poly(std::vector<V2> v, Xf t = {}) {
    // The distance comes back in designer units, and multiplying by the scale turns it into pixels
    // again, so bevels and outlines keep their width at any scale. The points are captured by
    // value because the returned shape outlives this call.
    return [v, t](V2 q) { return sdPoly(t(q), v) * t.s; };
}
Sdf ellipse(V2 c, float rx, float ry, Xf t = {}) {
    return [=](V2 q) { return sdEllipse(t(q), c, rx, ry) * t.s; };
}
Sdf circle(V2 c, float r, Xf t = {}) {
    return [=](V2 q) { return sdCircle(t(q), c, r) * t.s; };
}
Sdf box(V2 c, V2 half, float round, Xf t = {}) {
    return [=](V2 q) { return sdBox(t(q), c, half, round) * t.s; };
}
Sdf seg(V2 a, V2 b, float r, Xf t = {}) {
    return [=](V2 q) { return sdSeg(t(q), a, b, r) * t.s; };
}
// Distances are negative inside a shape, so the smaller value wins: a point inside either shape is
// inside the union.
Sdf uni(Sdf a, Sdf b) {
    return [=](V2 q) { return std::min(a(q), b(q)); };
}
// Negating b swaps its inside and outside. A point 2 deep in a and 5 deep in b gives max(-2, 5) =
// 5, which is outside, so b is cut out of a.
Sdf sub(Sdf a, Sdf b) {
    return [=](V2 q) { return std::max(a(q), -b(q)); };
}
// The larger distance wins, so a point counts as inside only where both shapes contain it. The
// painters use this to clip stripes, seams and bands to a hull.
Sdf inter(Sdf a, Sdf b) {
    return [=](V2 q) { return std::max(a(q), b(q)); };
}
// Mirrors in designer coordinates, before the transform is applied, so cy is a designer row too.
// With cy = 20.5 a corner at y = 4 gets its twin at 2 * 20.5 - 4 = 37.
Sdf mirrorY(const std::vector<V2>& v, float cy, Xf t = {}) {
    std::vector<V2> m;
    for (auto p : v) m.push_back({p.x, 2 * cy - p.y});
    return uni(poly(v, t), poly(m, t));
}
// Exact inverse of Xf's call operator: scale first, then turn about c. Glows take pixel positions
// while shapes take the transform itself, so lamps and flames of a tilted ship must pass through
// here to stay on the hull. Change both functions together.
V2 xfPoint(V2 p, Xf t) {  // designer point to picture pixel
    return rot(p * t.s - t.c, t.ang) + t.c;
}

// Glass canopy: dark-to-bright gradient with a sharp reflection.
void canopy(Canvas& cv, Sdf s, Col tint, V2 hi, float hiR) {
    fill(cv, s, [&](V2 q, float d) {
        // d is negative inside, so t is 0 at the rim and reaches 1 three pixels in; at d = -1.5
        // the glass is halfway between its dark and its full tint.
        float t = clamp01(-d / 3.f);
        Col c = lerp(scale(tint, 0.35f), tint, t);
        // The reflection is measured from hi, a pixel position. Squaring h keeps it sharp: halfway
        // out to hiR, h is 0.5 and the white share just 0.25 * 0.9 = 0.225.
        float h = clamp01(1 - len(q - hi) / hiR);
        return lerp(c, kWhite, h * h * 0.9f);
    });
    outline(cv, s, kSeam, 0.8f);
}

// A lamp is a coloured halo of 2.6 times the radius with a white centre on top; k scales both
// strengths together, so a lamp can be dimmed without changing its size.
void light(Canvas& cv, V2 c, float r, Col col, float k = 1.2f) {
    glow(cv, c, r * 2.6f, col, 0.5f * k, 2.2f);
    glow(cv, c, r, kWhite, 0.9f * k, 1.5f);
}

// ---- the player's ship --------------------------------------------------------

// Level, climbing and diving pictures; `tilt` turns the whole ship (radians,
// negative lifts the nose). The cannon runs under the hull along row 14, where
// the shot's picture puts its beam.
void playerShip(const std::string& name, float tilt, float flame) {
    Canvas cv(64, 19);
    // The pivot lies on the middle of the 19 rows. At a tilt of 0.075 the nose, about 30 pixels
    // from the pivot, moves by some 2.2 pixels, which still fits the low picture.
    Xf t{{33, 9.5f}, tilt, 1};
    // Engine flame first, so the hull covers its root.
    for (int i = 0; i < 3; ++i) {
        // Each of the three puffs sits 1.2 further back than the last and is 1.5 longer, which
        // tapers the flame. The flame factor stretches only the 5.5 part: 1.25 gives 6.9 for the
        // first puff, 0.8 gives 4.4.
        V2 c = xfPoint({4.f - i * 1.2f, 8.5f}, t);
        glowE(cv, c, 5.5f * flame + 1.5f * i, 2.6f, i == 0 ? kCyan : kTeal, 0.55f, 1.6f);
    }
    glowE(cv, xfPoint({5, 8.5f}, t), 3.2f, 1.6f, kWhite, 0.9f, 1.4f);

    Sdf fin = poly({{9, 5.5f}, {15, 1.0f}, {23, 1.0f}, {27, 5.5f}}, t);
    Sdf wing = poly({{11, 11}, {33, 11}, {25, 17.6f}, {13, 17.6f}}, t);
    // At zero tilt the barrel's axis at 14.6 falls inside row 14. Moving it would separate the
    // barrel from the row the shot is drawn on.
    Sdf gun = seg({24, 14.6f}, {56, 14.6f}, 1.35f, t);
    Sdf body = poly({{5, 5.2f}, {20, 3.4f}, {40, 3.8f}, {53, 6.0f}, {62.6f, 9.0f}, {53, 11.6f}, {40, 13.0f},
                     {20, 13.4f}, {5, 12.2f}},
                    t);
    Sdf nozzle = box({5.5f, 8.7f}, {2.6f, 3.2f}, 1, t);

    // Painted from back to front: the body comes after fin, wing, gun and nozzle and hides the
    // edges where they join it. Another order would show those roots on top of the hull.
    fillLit(cv, fin, hull(kSteel, 1.6f));
    outline(cv, fin, kSeam, 0.8f);
    fillLit(cv, wing, hull(kSteel, 1.6f));
    outline(cv, wing, kSeam, 0.8f);
    fillLit(cv, gun, hull(kDarkSteel, 1.3f, 0.8f, 0));
    fillLit(cv, nozzle, hull(kDarkSteel, 1.2f));
    fillLit(cv, body, hull(kSilver, 2.4f, 0.7f, 0.15f));
    outline(cv, body, kSeam, 0.8f);
    // Teal stripe along the flank and a dark intake.
    fill(cv, inter(body, seg({14, 10.2f}, {50, 10.2f}, 0.9f, t)), [](V2, float) { return withA(kTeal, 0.95f); });
    // Intersecting with the body stops the mark at the hull's edge, whatever the tilt.
    fill(cv, inter(body, seg({22, 7.3f}, {30, 7.3f}, 0.7f, t)), [](V2, float) { return withA(kDarkSteel, 0.9f); });
    canopy(cv, ellipse({44, 5.8f}, 7.5f, 2.6f, t), kCyan, xfPoint({41.5f, 4.6f}, t), 3.2f);
    glow(cv, xfPoint({57.5f, 14.6f}, t), 2.6f, kCyan, 0.7f);
    glow(cv, xfPoint({17, 2.4f}, t), 1.8f, kAmber, 0.6f);
    out(cv, name, Key::White);
}

// ---- enemy ships (facing left, drawn into 41 x 41) ---------------------------

void engine(Canvas& cv, V2 c, float r, Col col) {
    // The ships face left, so the exhaust is shifted to the right of the nozzle point while the
    // white centre stays on it. Painters call this before the hull, which then covers the near
    // half.
    glowE(cv, c + V2{2.5f, 0}, r * 2.2f, r * 1.2f, col, 0.6f, 1.6f);
    glow(cv, c, r, kWhite, 0.8f, 1.4f);
}

void ship1(Canvas& cv) {  // dart: the basic fighter
    engine(cv, {35, 20.5f}, 3, kMagenta);
    // 20.5 is the middle of the 41 rows, so one wing is enough. Details written out by hand follow
    // the same rule: a lamp at 5.5 has its partner at 41 - 5.5 = 35.5.
    Sdf wings = mirrorY({{17, 18}, {29, 4}, {35, 5}, {31, 18}}, 20.5f);
    Sdf body = poly({{3, 20.5f}, {15, 15.5f}, {32, 15}, {36, 20.5f}, {32, 26}, {15, 25.5f}});
    fillLit(cv, wings, hull(kPlum, 1.8f));
    outline(cv, wings, kSeam);
    fillLit(cv, body, hull(kCrimson, 2.4f, 0.7f));
    outline(cv, body, kSeam);
    canopy(cv, ellipse({13, 20.5f}, 4.5f, 2.2f), kAmber, {11.5f, 19.3f}, 2.5f);
    light(cv, {31, 5.5f}, 1.2f, kAmber);
    light(cv, {31, 35.5f}, 1.2f, kAmber);
}

void ship2(Canvas& cv) {  // gunship: one long cannon
    engine(cv, {36, 14}, 2.6f, kOrange);
    engine(cv, {36, 27}, 2.6f, kOrange);
    Sdf pods = uni(ellipse({28, 11}, 9, 4.5f), ellipse({28, 30}, 9, 4.5f));
    Sdf body = box({24, 20.5f}, {11, 7.5f}, 3.5f);
    // The barrel spans x from 1 to 17 and the thicker muzzle from 1 to 6. The body starts at 13
    // and is painted afterwards, so it hides the barrel's root.
    Sdf cannon = uni(box({9, 20.5f}, {8, 2.0f}, 1), box({3.5f, 20.5f}, {2.5f, 3.0f}, 1));
    fillLit(cv, pods, hull(kPlum, 2.5f));
    outline(cv, pods, kSeam);
    fillLit(cv, cannon, hull(kSteel, 1.4f, 0.9f, 0));
    fillLit(cv, body, hull(kBronze, 2.6f, 0.6f));
    outline(cv, body, kSeam);
    fill(cv, box({24, 20.5f}, {6, 1.0f}, 0.5f), [](V2, float) { return withA(kDarkSteel, 0.9f); });
    canopy(cv, ellipse({21, 17}, 4, 2), kAmber, {19.5f, 16}, 2.2f);
    light(cv, {2, 20.5f}, 1.4f, kOrange);
}

void ship3(Canvas& cv) {  // ram: all spike and engine, no guns
    glowE(cv, {39, 20.5f}, 9, 5, kOrange, 0.7f, 1.3f);
    engine(cv, {36, 20.5f}, 3.6f, kYellow);
    Sdf body = poly({{1, 20.5f}, {27, 9}, {37, 13}, {37, 28}, {27, 32}});
    Sdf fins = mirrorY({{24, 10}, {33, 2}, {38, 3}, {35, 12}}, 20.5f);
    fillLit(cv, fins, hull(kDarkSteel, 1.6f));
    outline(cv, fins, kSeam);
    fillLit(cv, body, hull(kCrimson, 3.0f, 0.8f));
    outline(cv, body, kSeam);
    // Hazard chevrons on the spike.
    for (int i = 0; i < 3; ++i) {
        float x = 12 + i * 6;
        // Each chevron is a pair of strokes opening to the right from x = 12, 18 and 24. The first
        // one ends at (17, 13), just above the hull's edge there at about 13.4, so the
        // intersection is needed to trim it.
        Sdf chev = inter(body, uni(seg({x, 20.5f}, {x + 5, 13}, 1.1f), seg({x, 20.5f}, {x + 5, 28}, 1.1f)));
        fill(cv, chev, [](V2, float) { return withA(kYellow, 0.9f); });
    }
    light(cv, {5, 20.5f}, 1.3f, kWhite, 0.8f);
}

void ship4(Canvas& cv) {  // bouncer: gun arms above and below
    engine(cv, {33, 20.5f}, 3, kMagenta);
    // The lower arm is the upper one with each y replaced by 41 - y, written out by hand; a change
    // to one has to be repeated in the other.
    Sdf arms = uni(poly({{14, 5}, {22, 3}, {28, 18}, {20, 18}}), poly({{14, 36}, {22, 38}, {28, 23}, {20, 23}}));
    Sdf guns = uni(box({10, 5}, {6, 2}, 1), box({10, 36}, {6, 2}, 1));
    Sdf core = circle({22, 20.5f}, 9);
    fillLit(cv, guns, hull(kSteel, 1.3f, 0.9f, 0));
    fillLit(cv, arms, hull(kPlum, 2));
    outline(cv, arms, kSeam);
    fillLit(cv, core, hull(kViolet, 3.2f, 0.8f));
    outline(cv, core, kSeam);
    fillLit(cv, circle({20, 20.5f}, 4.2f), hull(kDarkSteel, 1.5f));
    light(cv, {19.5f, 20.5f}, 2.4f, kMagenta);
    light(cv, {4.5f, 5}, 1.1f, kMagenta);
    light(cv, {4.5f, 36}, 1.1f, kMagenta);
}

void ship5(Canvas& cv) {  // twin: a crescent with a gun at each tip
    engine(cv, {35, 20.5f}, 3, kAmber);
    // The second circle reaches x = 26 on the centre line and bites away the front of the first,
    // leaving a crescent that opens to the left.
    Sdf crescent = sub(circle({26, 20.5f}, 17), circle({12, 20.5f}, 14));
    // The big circle runs to x = 43, past the picture. The box trims the crescent to x 2 to 38 and
    // y 1.5 to 39.5, which leaves room for the outline.
    crescent = inter(crescent, box({20, 20.5f}, {18, 19}, 0));
    Sdf body = ellipse({24, 20.5f}, 10, 6);
    Sdf guns = uni(box({12, 6}, {6, 1.8f}, 1), box({12, 35}, {6, 1.8f}, 1));
    fillLit(cv, guns, hull(kSteel, 1.2f, 0.9f, 0));
    fillLit(cv, crescent, hull(kJade, 2.4f, 0.6f));
    outline(cv, crescent, kSeam);
    fillLit(cv, body, hull(kBronze, 2.6f, 0.7f));
    outline(cv, body, kSeam);
    canopy(cv, ellipse({20, 20.5f}, 4.5f, 2.6f), kAmber, {18.5f, 19.2f}, 2.5f);
    light(cv, {6, 6}, 1.1f, kAmber);
    light(cv, {6, 35}, 1.1f, kAmber);
}

// teleport paints this ship as well and dissolves the result, so a change here also changes the
// ten teleport pictures.
void ship6(Canvas& cv) {  // phantom: the saucer that teleports
    glow(cv, {20.5f, 20.5f}, 19, kViolet, 0.35f, 2);
    Sdf ring = sub(ellipse({20.5f, 20.5f}, 18, 11), ellipse({20.5f, 20.5f}, 11, 6));
    Sdf dome = ellipse({20.5f, 20.5f}, 8, 8);
    fillLit(cv, ring, hull(kIndigo, 2.6f, 0.8f));
    outline(cv, ring, kSeam);
    for (int i = 0; i < 6; ++i) {
        float a = i * kPi / 3 + 0.3f;
        // The lamps sit on an ellipse midway between the ring's two edges: (18 + 11) / 2 = 14.5
        // across and (11 + 6) / 2 = 8.5 down. If the ring changes, these two numbers have to
        // follow.
        light(cv, {20.5f + 14.5f * std::cos(a), 20.5f + 8.5f * std::sin(a)}, 1.0f, kCyan, 0.9f);
    }
    canopy(cv, dome, kViolet, {18, 17.5f}, 4);
    light(cv, {20.5f, 20.5f}, 3.2f, kMagenta, 0.9f);
}

void ship7(Canvas& cv) {  // lancer: two bolt lances, bounces
    engine(cv, {36, 20.5f}, 3, kMagenta);
    Sdf lances = uni(seg({3, 9}, {30, 9}, 2), seg({3, 32}, {30, 32}, 2));
    Sdf struts = mirrorY({{18, 10}, {24, 10}, {30, 18}, {22, 18}}, 20.5f);
    Sdf body = poly({{6, 20.5f}, {18, 16}, {36, 17}, {38, 20.5f}, {36, 24}, {18, 25}});
    fillLit(cv, lances, hull(kSteel, 1.6f, 0.9f, 0));
    fillLit(cv, struts, hull(kPlum, 1.6f));
    fillLit(cv, body, hull(kMagenta, 2.4f, 0.8f, 0.15f));
    outline(cv, body, kSeam);
    outline(cv, lances, kSeam);
    canopy(cv, ellipse({16, 20.5f}, 4.5f, 2.1f), kCyan, {14.5f, 19.5f}, 2.4f);
    light(cv, {3, 9}, 1.6f, kMagenta);
    light(cv, {3, 32}, 1.6f, kMagenta);
}

void ship8(Canvas& cv) {  // warden: heavy armour, a pair of bolts
    engine(cv, {37, 13}, 2.4f, kOrange);
    engine(cv, {37, 28}, 2.4f, kOrange);
    Sdf plates = mirrorY({{8, 14}, {16, 3}, {32, 3}, {38, 10}, {34, 17}}, 20.5f);
    Sdf body = poly({{2, 20.5f}, {9, 10}, {30, 9}, {37, 20.5f}, {30, 32}, {9, 31}});
    fillLit(cv, plates, hull(kDarkSteel, 2.0f, 0.6f, 0.4f));
    outline(cv, plates, kSeam);
    fillLit(cv, body, hull(kSteel, 3.0f, 0.7f, 0.35f));
    outline(cv, body, kSeam);
    // A seam along the centre line, clipped to the hull. The dark eye socket is painted next and
    // covers its front part.
    fill(cv, inter(body, box({20, 20.5f}, {20, 0.8f}, 0)), [](V2, float) { return kSeam; });
    fillLit(cv, ellipse({11, 20.5f}, 5, 4), hull(kDarkSteel, 1.5f));
    light(cv, {10.5f, 20.5f}, 2.5f, rgb(255, 40, 40));
    light(cv, {9, 9}, 1.0f, kAmber);
    light(cv, {9, 32}, 1.0f, kAmber);
}

using Painter = void (*)(Canvas&);
// The order decides the file names: entry k is saved as Ship(k + 2).png, since Ship1 is the
// player's. Reordering the table would swap pictures in the game, and the loop's count of 8 has to
// match its length.
const Painter kEnemy[8] = {ship1, ship2, ship3, ship4, ship5, ship6, ship7, ship8};

void enemyShips() {
    for (int k = 0; k < 8; ++k) {
        Canvas cv(41, 41);
        kEnemy[k](cv);
        // For example ship6, at k = 5, becomes Ship7.png.
        out(cv, "Ship" + std::to_string(k + 2) + ".png", Key::Black);
    }
}


// ---- bosses -------------------------------------------------------------------

// Panel seams and rivets inside a hull, so large surfaces are not flat.
void plating(Canvas& cv, const Sdf& region, uint32_t seed, int lines, float s) {
    // A fixed seed makes the seams come out the same on each run. Callers give each part a
    // different seed so that no two parts repeat a pattern.
    Rng r(seed);
    for (int i = 0; i < lines; ++i) {
        // Start points are spread over the whole canvas in unscaled units, not over the region.
        // Those that miss the hull paint nothing, so `lines` is an upper limit on the seams that
        // show.
        V2 a{r.range(0, cv.w / s), r.range(0, cv.h / s)};
        bool horiz = r.f() < 0.6f;
        float l = r.range(10, 40);
        // About six in ten seams are horizontal, 10 to 40 long; the vertical ones are shortened to
        // 6 to 24, which suits hulls that are wider than high.
        V2 b = horiz ? a + V2{l, 0} : a + V2{0, l * 0.6f};
        Sdf line = inter(region, seg(a * s, b * s, 0.6f * std::max(1.f, s * 0.8f)));
        // Adding 3 to the distance shrinks the region by three pixels, so seams end before they
        // touch the outline.
        Sdf inner = [region](V2 q) { return region(q) + 3; };
        fill(cv, inter(line, inner), [](V2, float) { return kSeam; });
    }
    for (int i = 0; i < lines / 2; ++i) {
        V2 a{r.range(0, cv.w / s), r.range(0, cv.h / s)};
        // A rivet needs its centre at least 4 pixels inside the hull. The test comes after both
        // random draws, so a skipped rivet does not shift the positions of the later ones.
        if (region(a * s) > -4) continue;
        fillLit(cv, circle(a * s, 1.2f * s), hull(kSteel, 1, 0.9f, 0));
    }
}

void core(Canvas& cv, V2 c, float r, Col col) {
    glow(cv, c, r * 2.4f, col, 0.55f, 2);
    fill(cv, circle(c, r), [&](V2 q, float) {
        // t runs from 0 at the centre to 1 at the rim, taking the colour from white through the
        // full tint to half its brightness.
        float t = clamp01(len(q - c) / r);
        return ramp3(kWhite, col, scale(col, 0.5f), t);
    });
    outline(cv, circle(c, r), kSeam, 1.2f);
    // The gleam is shifted up and to the left, in line with the light on the hulls.
    glow(cv, c + V2{-r * 0.35f, -r * 0.35f}, r * 0.5f, kWhite, 0.8f, 1.5f);
}

void turret(Canvas& cv, V2 muzzle, float s, Col lamp) {
    // A squat dome with a barrel reaching left to the muzzle point.
    V2 base = muzzle + V2{16 * s, 0};
    fillLit(cv, box((muzzle + base) * 0.5f, {8 * s, 2.6f * s}, 1.5f * s), hull(kDarkSteel, 1.5f * s, 0.9f, 0));
    fillLit(cv, circle(base, 8 * s), hull(kSteel, 3 * s, 0.7f, 0.2f));
    outline(cv, circle(base, 8 * s), kSeam, s);
    light(cv, base, 2.4f * s, lamp);
    light(cv, muzzle, 1.8f * s, lamp, 0.8f);
}

void boss1() {
    Canvas cv(201, 201);
    for (float y : {70.f, 100.f, 130.f}) engine(cv, {194, y}, 7, kOrange);
    // 100.5 is the middle of the 201 rows. Lamps placed by hand on this boss mirror as 201 - y,
    // for instance 50 and 151.
    Sdf blades = mirrorY({{70, 56}, {118, 6}, {166, 10}, {152, 56}}, 100.5f);
    Sdf mandibles = mirrorY({{4, 80}, {44, 60}, {64, 74}, {30, 90}}, 100.5f);
    Sdf body = poly({{16, 100.5f}, {62, 56}, {150, 42}, {196, 68}, {196, 133}, {150, 159}, {62, 145}});
    fillLit(cv, blades, hull(kPlum, 4, 0.6f, 0.3f, 3));
    outline(cv, blades, kSeam, 1.3f);
    // Must follow the blades' fill and come before the body's, so that the body covers the seams
    // that run under it.
    plating(cv, blades, 11, 30, 1);
    fillLit(cv, mandibles, hull(kBronze, 4, 0.7f, 0.3f));
    outline(cv, mandibles, kSeam, 1.3f);
    fillLit(cv, body, hull(kCrimson, 6, 0.6f, 0.35f, 5));
    outline(cv, body, kSeam, 1.5f);
    plating(cv, body, 12, 40, 1);
    Sdf ridge = poly({{70, 96}, {170, 80}, {186, 100.5f}, {170, 121}, {70, 105}});
    fillLit(cv, ridge, hull(kDarkSteel, 3, 0.7f, 0.2f));
    outline(cv, ridge, kSeam);
    core(cv, {100.5f, 100.5f}, 17, kOrange);
    canopy(cv, ellipse({52, 100.5f}, 11, 6), kAmber, {48, 97}, 5);
    for (float x : {120.f, 140.f, 160.f}) {
        light(cv, {x, 50}, 1.6f, kAmber);
        light(cv, {x, 151}, 1.6f, kAmber);
    }
    light(cv, {120, 12}, 2.2f, kMagenta);
    light(cv, {120, 189}, 2.2f, kMagenta);
    out(cv, "Boss1.png");
}

// The second boss: a spine with the laser lens in front, shielded above and
// below by two armour pods that are pictures of their own.
void boss2() {
    {
        // Body and pods are painted at their final places in squares of equal size, so the
        // pictures line up when laid on top of each other.
        Canvas cv(201, 201);
        for (float y : {84.f, 117.f}) engine(cv, {195, y}, 7, kMagenta);
        Sdf body = poly({{14, 100.5f}, {48, 66}, {168, 60}, {198, 80}, {198, 121}, {168, 141}, {48, 135}});
        fillLit(cv, body, hull(kPlum, 6, 0.6f, 0.35f, 9));
        outline(cv, body, kSeam, 1.5f);
        plating(cv, body, 21, 30, 1);
        // Painted over the front of the plated body. Both cores follow it, because the small one
        // sits in this prow.
        Sdf prow = poly({{2, 100.5f}, {30, 86}, {60, 88}, {60, 113}, {30, 115}});
        fillLit(cv, prow, hull(kSteel, 3.5f, 0.8f, 0.2f));
        outline(cv, prow, kSeam);
        core(cv, {112, 100.5f}, 20, kMagenta);
        core(cv, {16, 100.5f}, 7, kMagenta);
        for (float x : {70.f, 150.f}) {
            light(cv, {x, 72}, 1.8f, kCyan);
            light(cv, {x, 129}, 1.8f, kCyan);
        }
        out(cv, "Boss2.png");
    }
    for (int part = 0; part < 2; ++part) {
        Canvas cv(201, 201);
        // Designed as the upper pod; the lower one is its mirror image, so the
        // light still falls from the upper left on both.
        auto f = [part](std::vector<V2> v) {
            // f receives its own copy of the points, so flipping them in place leaves the design
            // untouched. A corner at y = 8 moves to 201 - 8 = 193 for the lower pod.
            if (part == 1)
                for (auto& p : v) p.y = 201 - p.y;
            return poly(v);
        };
        // Values that do not go through f are mirrored by hand: 201 - 50.5 = 150.5, and likewise
        // 36 and 165 for the lamp below.
        V2 gun{100.5f, part == 0 ? 50.5f : 150.5f};
        Sdf pod = f({{26, 92}, {52, 40}, {112, 8}, {182, 16}, {198, 52}, {190, 90}, {120, 84}, {60, 96}});
        Sdf fin = f({{130, 14}, {160, 0}, {186, 2}, {176, 18}});
        fillLit(cv, fin, hull(kDarkSteel, 3, 0.6f, 0.3f));
        // Adding the part number to the seed gives the two pods different grain, and the plating
        // below does the same, so they do not look like plain copies.
        fillLit(cv, pod, hull(kBronze, 6, 0.6f, 0.35f, 13 + part));
        outline(cv, pod, kSeam, 1.5f);
        plating(cv, pod, 31 + part, 30, 1);
        // The box covers x 40 to 200 and seven rows to either side of the gun; the pod's outline
        // cuts it to shape, so the band follows the armour.
        Sdf band = inter(pod, box({120, gun.y}, {80, 7}, 0));
        fillLit(cv, band, hull(kDarkSteel, 2.5f, 0.6f, 0.2f));
        turret(cv, gun, 1.1f, kOrange);
        light(cv, {170, part == 0 ? 36.f : 165.f}, 2, kAmber);
        out(cv, part == 0 ? "Boss2a.png" : "Boss2b.png");
    }
}

// The third boss in four pictures drawn into one 301 x 301 square: the body,
// its top and bottom wings and the prow that later breaks away and fights on.
void boss3() {
    {
        // The parts share one coordinate system with its centre at 150.5. Moving a shape in one of
        // these pictures moves it against the other three.
        Canvas cv(301, 301);
        for (float y : {110.f, 150.5f, 191.f}) engine(cv, {292, y}, 9, kOrange);
        Sdf body = poly({{62, 150.5f}, {110, 94}, {240, 82}, {298, 110}, {298, 191}, {240, 219}, {110, 207}});
        fillLit(cv, body, hull(kPlum, 8, 0.6f, 0.35f, 17));
        outline(cv, body, kSeam, 1.8f);
        plating(cv, body, 41, 50, 1);
        Sdf spine = poly({{120, 140}, {270, 128}, {290, 150.5f}, {270, 173}, {120, 161}});
        fillLit(cv, spine, hull(kDarkSteel, 4, 0.7f, 0.2f));
        outline(cv, spine, kSeam);
        // The socket of the prow, and in it the core that fires the beam.
        fillLit(cv, circle({150.5f, 150.5f}, 34), hull(kDarkSteel, 6, 0.5f, 0.2f));
        outline(cv, circle({150.5f, 150.5f}, 34), kSeam, 1.5f);
        core(cv, {150.5f, 150.5f}, 24, kOrange);
        for (float x : {200.f, 230.f, 260.f}) {
            light(cv, {x, 96}, 2, kAmber);
            light(cv, {x, 205}, 2, kAmber);
        }
        out(cv, "Boss3m.png");
    }
    for (int part = 0; part < 2; ++part) {
        Canvas cv(301, 301);
        auto f = [part](std::vector<V2> v) {
            // Same flip as for the pods, here in a square of 301: the gun at 75.5 pairs with 225.5
            // and the lamps at 16 with 285.
            if (part == 1)
                for (auto& p : v) p.y = 301 - p.y;
            return poly(v);
        };
        V2 gun{150.5f, part == 0 ? 75.5f : 225.5f};
        Sdf wing = f({{70, 100}, {120, 40}, {210, 6}, {290, 12}, {296, 60}, {262, 96}, {200, 102}, {140, 120}});
        Sdf tower = f({{170, 30}, {200, 4}, {244, 2}, {250, 40}, {230, 60}, {182, 60}});
        Sdf spike = f({{20, 92}, {120, 58}, {128, 80}, {70, 102}});
        // Spike, wing, then tower: each covers the root of the part before it. The wing's plating
        // comes before the tower, which would otherwise get seams running across it.
        fillLit(cv, spike, hull(kSteel, 4, 0.8f, 0.25f));
        outline(cv, spike, kSeam, 1.4f);
        fillLit(cv, wing, hull(kBronze, 8, 0.6f, 0.35f, 23 + part));
        outline(cv, wing, kSeam, 1.8f);
        plating(cv, wing, 51 + part, 45, 1);
        fillLit(cv, tower, hull(kCrimson, 5, 0.7f, 0.3f));
        outline(cv, tower, kSeam, 1.5f);
        turret(cv, gun, 1.5f, kOrange);
        for (float x : {215.f, 235.f}) light(cv, {x, part == 0 ? 16.f : 285.f}, 2, kMagenta);
        out(cv, part == 0 ? "Boss3t.png" : "Boss3b.png");
    }
    {
        // The prow: centred a little left of the square's centre, where its
        // hit box lies once it flies on its own.
        Canvas cv(301, 301);
        // The first corner lies on the mirror axis, so the two halves of the jaw meet in a single
        // tip at x = 44.
        Sdf jaw = mirrorY({{44, 150.5f}, {86, 108}, {150, 104}, {140, 126}, {96, 136}}, 150.5f);
        Sdf body = poly({{58, 150.5f}, {98, 118}, {176, 116}, {190, 150.5f}, {176, 185}, {98, 183}});
        fillLit(cv, jaw, hull(kBronze, 4, 0.7f, 0.3f));
        outline(cv, jaw, kSeam, 1.4f);
        fillLit(cv, body, hull(kCrimson, 6, 0.7f, 0.3f, 29));
        outline(cv, body, kSeam, 1.6f);
        plating(cv, body, 61, 20, 1);
        for (float y : {128.f, 173.f}) {
            fillLit(cv, seg({40, y}, {110, y}, 3.5f), hull(kSteel, 2, 0.9f, 0));
            light(cv, {40, y}, 2.2f, kMagenta);
        }
        core(cv, {120, 150.5f}, 11, kMagenta);
        canopy(cv, ellipse({160, 150.5f}, 12, 7), kAmber, {156, 147}, 6);
        out(cv, "Boss3f.png");
    }
}


// ---- shots ----------------------------------------------------------------------

// The player's shot: a cyan bolt whose tip is column 40 and whose core covers
// rows 11 and 12, where the game scans for hits and draws the trace.
void playerLaser() {
    Canvas cv(44, 24);
    glowE(cv, {30, 12}, 16, 5.5f, kTeal, 0.6f, 1.5f);
    // The stroke ends at 39.4 with a round cap of 1.5, which puts the tip at 40.9, inside column
    // 40. Its height of 10.5 to 13.5 covers rows 11 and 12 completely. Length, radius and row have
    // to be changed together.
    fill(cv, seg({14, 12}, {39.4f, 12}, 1.5f), [](V2 q, float d) {
        float t = clamp01((q.x - 14) / 25.4f);
        // White on the axis and cyan at the edge, with opacity rising from 0.25 at the tail to 1
        // at the tip; halfway along it is 0.625.
        return withA(lerp(kCyan, kWhite, clamp01(-d / 1.5f)), 0.25f + 0.75f * t);
    });
    glow(cv, {38.5f, 12}, 4, kWhite, 0.8f, 1.5f);
    out(cv, "Laser.png");
}

void enemyBolt() {
    Canvas cv(11, 11);
    const Col hot = rgb(255, 80, 60);
    glowE(cv, {5.5f, 5.5f}, 6, 3.5f, hot, 0.7f, 1.4f);
    fill(cv, seg({1.5f, 5.5f}, {9.5f, 5.5f}, 1.3f), [&](V2 q, float d) {
        float t = clamp01((q.x - 1.5f) / 8);
        // The left end is white and the colour deepens to the right. Position supplies up to 0.7
        // of the tint; the distance from the axis, where d is -1.3, supplies the other 0.3.
        return lerp(kWhite, hot, t * 0.7f + clamp01(d + 1.3f) * 0.3f);
    });
    out(cv, "Laser4.png");
}

// Enemy ball: an orange plasma orb whose bright spot turns a quarter per frame.
void balls() {
    const char* names[4] = {"Ball1a.png", "Ball1b.png", "Ball1c.png", "Ball1d.png"};
    for (int f = 0; f < 4; ++f) {
        Canvas cv(11, 11);
        V2 c{5.5f, 5.5f};
        glow(cv, c, 5.8f, kMagenta, 0.8f, 1.2f);
        fill(cv, circle(c, 3.6f), [&](V2 q, float) {
            return ramp3(kWhite, kAmber, kOrange, len(q - c) / 3.6f);
        });
        // A quarter turn per frame, so a fifth frame would equal the first and the four pictures
        // loop without a jump. At 2.6 from the centre the bright spot stays within the orb's
        // radius of 3.6.
        float a = f * kPi / 2 + 0.4f;
        glow(cv, c + V2{std::cos(a), std::sin(a)} * 2.6f, 2.2f, kWhite, 0.9f, 1.3f);
        out(cv, names[f]);
    }
}

// ---- pick-ups ---------------------------------------------------------------------

// Glyph strokes on a 10 x 14 cell, origin at the glyph's centre.
using Strokes = std::vector<std::pair<V2, V2>>;
// y grows downwards, so the top of a glyph has negative values. text looks characters up with
// at(), which throws for one that has no entry; add the strokes here before using a new symbol.
const std::map<char, Strokes> kGlyph = {
    {'+', {{{-4, 0}, {4, 0}}, {{0, -4}, {0, 4}}}},
    {'1', {{{0, -6}, {0, 6}}, {{0, -6}, {-3, -3.5f}}, {{-3, 6}, {3, 6}}}},
    {'5', {{{3.5f, -6}, {-3, -6}}, {{-3, -6}, {-3, -0.8f}}, {{-3, -0.8f}, {1.5f, -0.8f}},
           {{1.5f, -0.8f}, {3.5f, 1.2f}}, {{3.5f, 1.2f}, {3.5f, 3.8f}}, {{3.5f, 3.8f}, {1.5f, 6}},
           {{1.5f, 6}, {-3.5f, 6}}}},
    {'>', {{{-3, -5}, {2.5f, 0}}, {{2.5f, 0}, {-3, 5}}}},
    {'z', {{{2, -7}, {-3, 0.5f}}, {{-3, 0.5f}, {3, -0.5f}}, {{3, -0.5f}, {-2, 7}}}},
};

Sdf text(const std::string& s, V2 centre, float size, float weight) {
    std::vector<Sdf> parts;
    float step = 8.5f * size;
    // Centres the row of glyphs on the given point. For two characters at size 0.95 the step is
    // 8.075, so they stand about 4.04 to the left and right of the centre.
    float x0 = centre.x - step * (s.size() - 1) * 0.5f;
    for (size_t i = 0; i < s.size(); ++i)
        for (auto& st : kGlyph.at(s[i])) {
            V2 o{x0 + step * i, centre.y};
            parts.push_back(seg(o + st.first * size, o + st.second * size, weight));
        }
    // One loop over the strokes replaces a chain of nested uni calls. The large start value counts
    // as far outside, so a text without strokes would paint nothing.
    return [parts](V2 q) {
        float d = 1e9f;
        for (auto& p : parts) d = std::min(d, p(q));
        return d;
    };
}

// A glass orb with a coloured rim and a symbol; the four frames pulse the glow
// and sweep a reflection around the rim.
void pickup(const std::string& stem, Col col, const std::string& glyph, float glyphSize, bool doubleRim) {
    const char letters[4] = {'a', 'b', 'c', 'd'};
    for (int f = 0; f < 4; ++f) {
        Canvas cv(41, 41);
        V2 c{20.5f, 20.5f};
        // The cosine takes the values 1, 0, -1, 0, so the pulse runs 1, 0.75, 0.5, 0.75 and loops
        // smoothly.
        float pulse = 0.75f + 0.25f * std::cos(f * kPi / 2);
        glow(cv, c, 20.5f, col, 0.45f * pulse, 1.8f);
        fill(cv, circle(c, 16), [&](V2 q, float) {
            // Using t squared keeps most of the glass dark and brightens it towards the rim, so
            // the symbol stands out.
            float t = len(q - c) / 16;
            return withA(lerp(scale(col, 0.18f), scale(col, 0.55f), t * t), 0.9f);
        });
        // The absolute distance to a circle, less a thickness, makes a ring: here from radius 12.8
        // to 17.2, which hides the edge of the glass at 16.
        Sdf rim = [c](V2 q) { return std::fabs(sdCircle(q, c, 15)) - 2.2f; };
        fillLit(cv, rim, hull(col, 1.6f, 0.9f, 0));
        if (doubleRim) {
            // A thinner ring from 10.4 to 12, just inside the main rim, which sets +5 apart from
            // +1 in the same colour.
            Sdf inner = [c](V2 q) { return std::fabs(sdCircle(q, c, 11.2f)) - 0.8f; };
            fillSolid(cv, inner, withA(col, 0.8f));
        }
        Sdf sym = text(glyph, c, glyphSize, 1.9f);
        glowE(cv, c, 12, 9, col, 0.4f * pulse, 1.5f);
        // The 1.9 has to match the stroke weight passed to text above: d is -1.9 on a stroke's
        // axis, where the colour is pure white, and one pixel out the tint reaches its full 0.6.
        fill(cv, sym, [&](V2, float d) { return lerp(kWhite, col, clamp01(d + 1.9f) * 0.6f); });
        // Starts at the upper left, where the light comes from, and moves on a quarter turn per
        // frame.
        float a = -2.2f + f * kPi / 2;
        glow(cv, c + V2{std::cos(a), std::sin(a)} * 13, 4.5f, kWhite, 0.75f, 1.6f);
        out(cv, stem + letters[f] + ".png");
    }
}

void pickups() {
    pickup("Health1", kGreen, "+1", 0.95f, false);
    pickup("Health5", kGreen, "+5", 0.95f, true);
    pickup("Speed", kYellow, ">>", 1.0f, false);
    pickup("SLaser", kCyan, "z", 1.0f, false);
}

// ---- asteroids ------------------------------------------------------------------

// One lumpy rock turned a third of a turn per picture; the light stays put,
// so the tumble reads as a rotation.
void asteroids() {
    const char* names[3] = {"Asteroid1a.png", "Asteroid1b.png", "Asteroid1c.png"};
    for (int f = 0; f < 3; ++f) {
        Canvas cv(41, 41);
        V2 c{20.5f, 20.5f};
        float turn = f * 2 * kPi / 3;
        // Turns a pixel back into the rock's own frame, so outline and texture are defined once
        // and serve all three pictures.
        auto local = [=](V2 q) { return rot(q - c, -turn); };
        Sdf rock = [=](V2 q) {
            V2 p = local(q);
            // The radius depends on the angle alone. The sines use whole multiples of it and the
            // noise is sampled along a circle, so the outline closes without a step where atan2
            // jumps from pi to -pi.
            float a = std::atan2(p.y, p.x);
            float r = 15.8f + 1.4f * std::sin(2 * a + 0.7f) + 1.2f * std::sin(3 * a + 2.1f) +
                      0.9f * std::sin(5 * a + 4.0f) + 0.6f * std::sin(11 * a + 1.0f) -
                      1.2f * fbm(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, 61, 3);
            // A radial difference rather than a true distance, close enough for a nearly round
            // shape. The sines can add at most 4.1 to the base of 15.8.
            return len(p) - r;
        };
        Mat m = hull(rgb(132, 112, 104), 4.5f, 0.25f, 0.9f, 77);
        fill(cv, rock, [&](V2 q, float d) {
            V2 p = local(q) + c;  // the texture turns with the rock
            Mat mm = m;
            // The grain is looked up at the turned point p, but the slope is taken at the picture
            // point q. Using p for both would make the light turn with the rock.
            Col base = litColour(mm, p, d, gradOf(rock, q));
            float n = fbm(p.x * 0.3f, p.y * 0.3f, 91, 4);
            return lerp(base, scale(base, 0.6f), smooth(0.55f, 0.75f, n));
        });
        const V2 craters[4] = {{-5, -4}, {6, 3}, {-2, 8}, {7, -7}};
        const float radii[4] = {3.6f, 2.8f, 2.2f, 1.8f};
        for (int i = 0; i < 4; ++i) {
            // The opposite turn to local(), so each crater stays at its place on the rock from
            // picture to picture.
            V2 cc = rot(craters[i], turn) + c;
            Sdf cr = circle(cc, radii[i]);
            // A crater is lit from the opposite side: its far wall catches the light.
            fill(cv, inter(cr, rock), [&](V2 q, float d) {
                // The last argument swings the light round by half a turn, which makes the bevel
                // read as a hollow instead of a bump.
                return litColour(hull(rgb(104, 88, 84), 1.6f, 0.1f, 0), q, d, gradOf(cr, q), kPi);
            });
        }
        outline(cv, rock, kSeam, 1);
        out(cv, names[f]);
    }
}

// ---- explosions -----------------------------------------------------------------

Col fireColour(float heat) {
    const Col smoke = rgb(70, 46, 58), red = rgb(210, 50, 30);
    // Four equal spans, each starting with the colour the previous one ended on, so there is no
    // visible step. A heat of 0.375 is halfway from red to orange. fireball clamps the value to 0
    // to 1 before calling.
    if (heat < 0.25f) return lerp(smoke, red, heat / 0.25f);
    if (heat < 0.5f) return lerp(red, kOrange, (heat - 0.25f) / 0.25f);
    if (heat < 0.75f) return lerp(kOrange, kYellow, (heat - 0.5f) / 0.25f);
    return lerp(kYellow, kWhite, (heat - 0.75f) / 0.25f);
}

// A billowing fireball at time t (0 to 1): grows, cools from white to smoke
// and thins out; a shock ring leads it in the first half.
void fireball(Canvas& cv, float t, uint32_t seed, float ring) {
    float half = cv.w * 0.5f;
    V2 c{half, half};
    // R is a share of the half width. The square root makes the blast open fast and then slow
    // down: 0.3 at t = 0, already 0.6 at t = 0.25 and 0.9 at the end.
    float R = 0.3f + 0.6f * std::sqrt(t);
    float fadeOut = 1 - smooth(0.45f, 1.0f, t);
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x) {
            V2 q{x + 0.5f, y + 0.5f};
            float r = len(q - c) / half;
            // The noise gets coarser as t grows, from about 8.3 cells across to 3.1, so the
            // billows swell along with the ball.
            float zoom = 5.0f / (0.6f + t);
            float n = fbm(q.x / cv.w * zoom + t * 1.5f, q.y / cv.w * zoom - t, seed, 5);
            // Positive inside the fire. The noise shifts the border by up to 0.225 for n between 0
            // and 1, which gives the ragged rim.
            float edge = R - r + (n - 0.5f) * 0.45f;
            float a = smooth(0, 0.12f, edge) * fadeOut;
            if (a > 0) {
                // Deep points are hotter, and the whole scale sinks with time to a tenth by t = 1;
                // that moves the colour from white down to smoke.
                float heat = clamp01(edge * 2.4f + 0.15f) * (1 - 0.9f * t) + 0.1f * (1 - t);
                // Smoke dims as it thins; holes open in it late on.
                float holes = smooth(0.3f, 0.7f, t) * smooth(0.45f, 0.65f, n);
                Col col = fireColour(clamp01(heat));
                cv.over(x, y, withA(col, a * (1 - holes)));
            }
            // Kept outside the test for fire because the ring runs ahead of the ball, over pixels
            // that hold none. A ring strength of 0 switches it off, and it fades to nothing by t =
            // 0.6.
            if (ring > 0 && t < 0.6f) {
                float rr = R * 1.15f + 0.05f;
                float band = 1 - std::fabs(r - rr) / 0.05f;
                if (band > 0) cv.add(x, y, kAmber, band * ring * (1 - t / 0.6f) * 0.8f);
            }
        }
}

void sparks(Canvas& cv, float t, uint32_t seed, int count) {
    float half = cv.w * 0.5f;
    // The series passes the same seed for each picture, and a spark takes two draws whatever t is.
    // That keeps its direction and speed from picture to picture, so it appears to fly outwards.
    Rng r(seed);
    for (int i = 0; i < count; ++i) {
        float a = r.range(0, 2 * kPi), sp = r.range(0.5f, 1.0f);
        // At t = 1 the fastest spark starts at the picture's edge, while its opacity has dropped
        // to 0 by then.
        float d0 = half * (0.15f + 0.85f * t * sp), d1 = d0 + half * 0.12f;
        V2 dir{std::cos(a), std::sin(a)};
        V2 c{half, half};
        float k = 1 - t;
        Sdf streak = seg(c + dir * d0, c + dir * d1, 0.5f + half * 0.012f);
        fill(cv, streak, [&](V2, float) { return withA(lerp(kYellow, kWhite, k), k); });
    }
}

void explosions() {
    for (int k = 0; k < 14; ++k) {
        Canvas cv(64, 64);
        // Dividing by 13 makes the 14 pictures run from exactly 0 to 1. At 1 the fade is complete,
        // so the series ends on an empty picture.
        float t = k / 13.f;
        fireball(cv, t, 303, 0.8f);
        // Sparks run at double speed and are gone by the halfway point, before the ball turns to
        // smoke.
        if (t < 0.5f) sparks(cv, t * 2, 17, 12);
        if (k == 0) glow(cv, {32, 32}, 14, kWhite, 1.0f, 1.2f);
        out(cv, std::string("Explosion1") + char('a' + k) + ".png");
    }
    for (int k = 0; k < 6; ++k) {
        Canvas cv(160, 160);
        float t = k / 5.f;
        fireball(cv, t * 0.9f, 404, 1.0f);
        // A second, offset cloud so the big blast is not a perfect disc.
        Canvas extra(160, 160);
        // A tenth ahead in time, with its own seed and no ring, so that the blast shows a single
        // shock wave.
        fireball(extra, std::min(1.f, t * 0.9f + 0.1f), 505, 0);
        for (int i = 0; i < 160 * 160; ++i) {
            int x = i % 160, y = i / 160;
            // Reading 18 to the right and 12 up shows the second cloud 18 to the left and 12
            // lower. Only the right and top limits can be passed, so those are the two that are
            // tested.
            int sx = x + 18, sy = y - 12;
            if (sx >= 160 || sy < 0) continue;
            Col c = extra.p[size_t(sy) * 160 + sx];
            // Stored colours are divided by their opacity before being blended again, since over
            // would otherwise weaken them twice. The test on the opacity also keeps the division
            // away from zero.
            if (c.a > 0) cv.over(x, y, {c.r / c.a, c.g / c.a, c.b / c.a, c.a * 0.8f});
        }
        sparks(cv, std::min(1.f, t * 1.2f), 29, 24);
        if (k == 0) glow(cv, {80, 80}, 40, kWhite, 0.9f, 1.3f);
        out(cv, std::string("Explosion2") + char('a' + k) + ".png");
    }
}

// ---- teleport -------------------------------------------------------------------

// The phantom dissolving into a column of light: picture 1 is nearly whole,
// picture 10 only a flicker.
void teleport() {
    // The ship is painted once and each picture is built from this copy, so the stages differ in
    // the effect alone.
    Canvas shipCv(41, 41);
    ship6(shipCv);
    for (int k = 0; k < 10; ++k) {
        float t = (k + 1) / 10.f;
        Canvas cv(41, 41);
        for (int y = 0; y < 41; ++y) {
            // Rows slide apart as the picture breaks up.
            int shift = int(std::lround((hashf(y, k, 3) - 0.5f) * 8 * t * t));
            for (int x = 0; x < 41; ++x) {
                // Looks up the source pixel for each target pixel, so a shifted row has no gaps;
                // columns that fall outside the ship's picture stay empty.
                int sx = x - shift;
                if (sx < 0 || sx >= 41) continue;
                Col c = shipCv.at(sx, y);
                if (c.a <= 0) continue;
                // The hash depends on the ship's own pixel and not on k. As the threshold rises
                // with t, a pixel that has vanished stays gone in later pictures; the row shift
                // does use k and jumps anew each time.
                float keep = hashf(sx, y, 11) > t * 0.95f ? 1.f : 0.f;
                float a = c.a * keep * (1 - t * 0.55f);
                Col s{c.r / c.a, c.g / c.a, c.b / c.a, a};
                cv.over(x, y, lerp(s, kCyan, t * 0.6f));
            }
        }
        glowE(cv, {20.5f, 20.5f}, 8 + 12 * t, 20, kCyan, 0.25f + 0.35f * t, 1.6f);
        glowE(cv, {20.5f, 20.5f}, 2 + 3 * t, 20, kWhite, 0.5f * t, 1.2f);
        out(cv, std::string("Teleport1") + char('a' + k) + ".png");
    }
}

// ---- beams ----------------------------------------------------------------------

// A horizontal beam band: `thick` is the core's half height as a share of the
// picture's half height, `bright` its intensity. The left end is the emitter's.
void beam(Canvas& cv, float thick, float bright, Col col, Col glowCol, uint32_t seed, float wobble) {
    float cy = cv.h * 0.5f, half = cv.h * 0.5f;
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x) {
            float u = x / float(cv.w);
            // The core's half height in pixels. The noise varies with x alone, so the upper and
            // lower edges swell together. A thickness of 0.42 in 161 rows gives about 34 pixels
            // before the wobble.
            float w = thick * half * (1 + wobble * (fbm(x * 0.05f, 0.3f, seed, 3) - 0.5f));
            float d = std::fabs(y + 0.5f - cy);
            // Fades in over the first 4 percent of the width, about 20 of 512 columns, so the beam
            // has no hard left edge under the emitter.
            float start = smooth(0, 0.04f, u);
            // Softens the edge over 1.2 pixels: a pixel exactly at w gets half opacity.
            float coreA = clamp01((w - d) / 1.2f + 0.5f);
            float glowA = std::pow(clamp01(1 - d / (w + half * 0.55f)), 2.2f);
            float streak = 0.85f + 0.3f * fbm(x * 0.12f, y * 0.6f, seed + 7, 2);
            if (glowA > 0) cv.add(x, y, glowCol, glowA * bright * start * 0.8f);
            if (coreA > 0) {
                // The lower limit of 0.5 keeps the division sound when the core is very thin.
                float inner = clamp01(1 - d / std::max(w, 0.5f));
                cv.over(x, y, withA(lerp(col, kWhite, inner * inner), coreA * bright * start * streak));
            }
        }
}

// The special laser: emitters (161 x 161) and beams (512 x 161).
void specialLaser() {
    struct E {
        const char* name;
        // The radius is a share of 80 pixels, about half the picture, and a ring of 0 leaves the
        // ring out.
        float radius, bright, ring;
    };
    // Charge 17, 16, 15; first beam 13; blast 11; then dimming to 1.
    const E emit[] = {{"Laser2j.png", 0.16f, 0.6f, 0.0f},  {"Laser2i.png", 0.26f, 0.75f, 0.0f},
                      {"Laser2h.png", 0.36f, 0.9f, 0.2f},  {"Laser2g.png", 0.5f, 1.0f, 0.6f},
                      {"Laser2f.png", 0.62f, 1.0f, 1.0f},  {"Laser2e.png", 0.56f, 0.95f, 0.8f},
                      {"Laser2d.png", 0.5f, 0.85f, 0.6f},  {"Laser2c.png", 0.44f, 0.75f, 0.45f},
                      {"Laser2b.png", 0.36f, 0.6f, 0.3f},  {"Laser2a.png", 0.28f, 0.45f, 0.15f}};
    // Counts the pictures so that each gets its own seed for the rays. The table's order therefore
    // matters for their look, although the names are explicit.
    int n = 0;
    for (const E& e : emit) {
        Canvas cv(161, 161);
        V2 c{80.5f, 80.5f};
        float R = e.radius * 80;
        glow(cv, c, R * 2.2f, kTeal, 0.5f * e.bright, 2.2f);
        glow(cv, c, R * 1.2f, kCyan, 0.8f * e.bright, 1.6f);
        glow(cv, c, R * 0.6f, kWhite, 1.0f * e.bright, 1.2f);
        if (e.ring > 0) {
            // A ring 3 pixels wide at 1.3 times the radius. For the largest entry, 0.62, R is 49.6
            // and the ring lies at about 64.5, still inside the picture.
            Sdf ring = [c, R](V2 q) { return std::fabs(sdCircle(q, c, R * 1.3f)) - 1.5f; };
            fill(cv, ring, [&](V2, float) { return withA(kCyan, e.ring * 0.8f); });
        }
        // Rays, a few per picture, turning from picture to picture.
        Rng r(100 + n++);
        for (int i = 0; i < 8; ++i) {
            float a = r.range(0, 2 * kPi), l = R * r.range(1.2f, 2.0f);
            V2 dir{std::cos(a), std::sin(a)};
            // Rays start within the glow at 0.4 R and fade to nothing at their length l, so
            // neither end shows a cut.
            fill(cv, seg(c + dir * (R * 0.4f), c + dir * l, 1.0f),
                 [&](V2 q, float) { return withA(kWhite, e.bright * (1 - len(q - c) / l) * 0.8f); });
        }
        out(cv, e.name);
    }
    struct B {
        const char* name;
        float thick, bright;
    };
    // Each name is an emitter's name with an e added; the charging pictures j, i and h have no
    // beam. From f down to a the brightness equals the emitter's, so change both tables together.
    const B beams[] = {{"Laser2ge.png", 0.18f, 0.8f}, {"Laser2fe.png", 0.42f, 1.0f}, {"Laser2ee.png", 0.36f, 0.95f},
                       {"Laser2de.png", 0.28f, 0.85f}, {"Laser2ce.png", 0.2f, 0.75f}, {"Laser2be.png", 0.13f, 0.6f},
                       {"Laser2ae.png", 0.07f, 0.45f}};
    n = 0;
    for (const B& b : beams) {
        Canvas cv(512, 161);
        beam(cv, b.thick, b.bright, kCyan, kTeal, 200 + n++, 0.25f);
        out(cv, b.name);
    }
}

// The boss laser's charge (g, faint) to full beam (a), 512 x 41, emitter at the
// left: the game draws it mirrored, from the boss towards the left edge.
void bossLaser() {
    const Col red = rgb(255, 50, 90);
    for (int k = 0; k < 7; ++k) {
        float t = (k + 1) / 7.f;  // Laser3g is k = 0
        Canvas cv(512, 41);
        // Thickness grows with the square of t while the wobble drops from about 0.44 to 0.1: a
        // thin, restless charge becomes a broad, steady beam. At t = 1 the core's half height is
        // 0.4 * 20.5 = 8.2 pixels.
        beam(cv, 0.06f + 0.34f * t * t, 0.35f + 0.65f * t, red, kMagenta, 300 + k, 0.4f * (1 - t) + 0.1f);
        out(cv, std::string("Laser3") + char('g' - k) + ".png");
    }
}

// Jagged arcs running along the boss laser, 512 x 101.
void lightning() {
    const Col arc = rgb(220, 170, 255);
    for (int k = 0; k < 8; ++k) {
        Canvas cv(512, 101);
        Rng r(400 + k);
        for (int bolt = 0; bolt < 3; ++bolt) {
            // Midpoint displacement between the ends of the beam.
            std::vector<V2> pts{{0, 50.5f + r.range(-8, 8)}, {512, 50.5f + r.range(-30, 30)}};
            float amp = 40;
            // Each pass doubles the number of segments, so seven passes turn one line into 128
            // pieces of 4 pixels each.
            for (int level = 0; level < 7; ++level) {
                std::vector<V2> next;
                for (size_t i = 0; i + 1 < pts.size(); ++i) {
                    next.push_back(pts[i]);
                    V2 m = (pts[i] + pts[i + 1]) * 0.5f;
                    // The limits keep the arc within the 101 rows with some space for its glow.
                    m.y = std::clamp(m.y + r.range(-amp, amp), 4.f, 97.f);
                    next.push_back(m);
                }
                // The loop adds the left end of each segment and its midpoint, so the last point
                // has to be appended or the arc would shrink with every pass.
                next.push_back(pts.back());
                pts = next;
                // Smaller jolts on shorter pieces, 40, 22, 12.1 and so on, give a coarse path with
                // fine jags.
                amp *= 0.55f;
            }
            float wdt = bolt == 0 ? 1.3f : 0.8f;
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                V2 a = pts[i], b = pts[i + 1];
                // The glow ends 6 pixels from the segment, so columns further away are skipped,
                // and the clamps keep the range inside the picture.
                int x0 = std::max(0, int(std::min(a.x, b.x)) - 6), x1 = std::min(511, int(std::max(a.x, b.x)) + 6);
                for (int y = 0; y < 101; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        float d = sdSeg({x + 0.5f, y + 0.5f}, a, b, 0);
                        // The white core is laid over what is there with a soft edge of one pixel;
                        // the halo around it is added, so crossing arcs brighten each other.
                        if (d < wdt + 0.5f) cv.over(x, y, lerp(kWhite, arc, clamp01(d / (wdt + 0.5f))), clamp01(wdt + 0.5f - d));
                        else if (d < 6) cv.add(x, y, kViolet, 0.35f * (1 - d / 6));
                    }
            }
        }
        out(cv, std::string("Lightning1") + char('a' + k) + ".png");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pictures <game-folder>\n");
        return 2;
    }
    // Has to come before the painters. Among themselves they can run in any order, as each makes
    // its own canvases and seeds its own random numbers.
    gDir = argv[1];
    playerShip("Ship1.png", 0, 1.0f);
    // The tilt is about 4.3 degrees either way. Climbing gets a longer flame and diving a shorter
    // one, so the engine seems to answer the controls.
    playerShip("Ship1u.png", -0.075f, 1.25f);
    playerShip("Ship1d.png", 0.075f, 0.8f);
    enemyShips();
    boss1();
    boss2();
    boss3();
    playerLaser();
    enemyBolt();
    balls();
    pickups();
    asteroids();
    explosions();
    teleport();
    specialLaser();
    bossLaser();
    lightning();
    return 0;
}
