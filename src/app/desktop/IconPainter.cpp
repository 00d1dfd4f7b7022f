/*
 * Computes a square icon pixel by pixel, with no stored picture. The painter takes a 4 x 4 grid of
 * points in each pixel and asks one sampling function for the picture's colour at each. That
 * function works in unit-square coordinates, so proportions hold at every size, and it paints in
 * layers, later shapes overwriting earlier ones. Points outside the tile give no colour and only
 * lower the pixel's alpha.
 */
#include "app/desktop/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace App::Desktop {
namespace {

struct Rgb {
    float R, G, B;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t}; }

constexpr Rgb Hex(uint32_t hex) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f};
}

constexpr Rgb SkyTop = Hex(0x7cc4e4), SkyLow = Hex(0xd4eef2), Meadow = Hex(0x6aa83e), MeadowLow = Hex(0x4a8a2c);
constexpr Rgb Needles = Hex(0x24613a), NeedlesLit = Hex(0x3a8a4c), Trunk = Hex(0x6b4226);
constexpr Rgb Bark = Hex(0x74441f), Wood = Hex(0xecc882), Ring = Hex(0xc08d4c), Outline = Hex(0x3b2412);

// Inside means the three edge cross products do not mix signs, so either winding works and a point
// on an edge counts as inside.
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
    float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// The icon at a point of the unit square (y down): the colour, or nothing outside the tile.
bool Sample(float x, float y, Rgb& out) {
    // The rounded tile.
    constexpr float Margin = 0.03f, Corner = 0.2f;
    // Distance past the straight part of each side, 0.27 from the centre. At (0.9, 0.9) both are
    // 0.13 and 0.0338 is within 0.04, so inside; at (0.95, 0.95) both are 0.18 and the corner cuts
    // it off.
    float qx = std::max(std::abs(x - 0.5f) - (0.5f - Margin - Corner), 0.0f);
    float qy = std::max(std::abs(y - 0.5f) - (0.5f - Margin - Corner), 0.0f);
    if (qx * qx + qy * qy > Corner * Corner) return false;

    constexpr float Horizon = 0.7f;
    out = y < Horizon ? Mix(SkyTop, SkyLow, y / Horizon) : Mix(Meadow, MeadowLow, (y - Horizon) / (1 - Horizon));

    // The pine: a trunk under three tiers of needles, lit from the left.
    constexpr float TreeX = 0.38f;
    if (x > TreeX - 0.045f && x < TreeX + 0.045f && y > 0.6f && y < 0.82f) out = Trunk;
    struct Tier {
        float Top, Bottom, HalfWidth;
    } tiers[] = {{0.1f, 0.36f, 0.16f}, {0.22f, 0.5f, 0.22f}, {0.34f, 0.66f, 0.28f}};
    for (const Tier& t : tiers)
        if (InTriangle(x, y, TreeX, t.Top, TreeX - t.HalfWidth, t.Bottom, TreeX + t.HalfWidth, t.Bottom))
            out = x < TreeX ? NeedlesLit : Needles;

    // The log's cut end: bark, wood with its growth rings, the heart.
    constexpr float LogX = 0.68f, LogY = 0.71f, LogRadius = 0.2f;
    // Distance as a fraction of the radius: 0 at the heart, 1 at the rim. Drawn last, so the log
    // covers the tree where they meet.
    float d = std::hypot(x - LogX, y - LogY) / LogRadius;
    if (d <= 1.0f) {
        if (d > 0.93f) out = Outline;
        else if (d > 0.8f) out = Bark;
        else {
            out = Wood;
            for (float ring : {0.62f, 0.42f, 0.22f})
                if (std::abs(d - ring) < 0.04f) out = Ring;
            if (d < 0.07f) out = Ring;
        }
    }
    return true;
}

}  // namespace

std::vector<uint8_t> IconPainter::Paint(int size) {
    // Checked before the size_t casts, where a negative size would become a huge allocation.
    if (size < 1 || size > MaxSize) return {};
    std::vector<uint8_t> pixels(size_t(size) * size_t(size) * 4);
    // Each pixel averages a grid of samples, so the edges are smooth at every size.
    constexpr int Grid = 4;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < Grid; ++sy) {
                for (int sx = 0; sx < Grid; ++sx) {
                    float x = (float(px) + (float(sx) + 0.5f) / Grid) / float(size);
                    float y = (float(py) + (float(sy) + 0.5f) / Grid) / float(size);
                    Rgb c;
                    if (!Sample(x, y, c)) continue;
                    r += c.R, g += c.G, b += c.B, covered += 1;
                }
            }
            uint8_t* p = &pixels[(size_t(py) * size_t(size) + size_t(px)) * 4];
            // Dividing by the covered samples, not all 16, keeps edge colours undarkened: 4
            // covered give the full colour with alpha 64. Uncovered pixels keep the vector's
            // zeros.
            if (covered > 0) {
                p[0] = uint8_t(std::lround(r / covered * 255));
                p[1] = uint8_t(std::lround(g / covered * 255));
                p[2] = uint8_t(std::lround(b / covered * 255));
            }
            p[3] = uint8_t(std::lround(covered / (Grid * Grid) * 255));
        }
    }
    return pixels;
}

}  // namespace App::Desktop
