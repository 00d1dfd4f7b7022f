/*
 * Builds the game's scenery, vehicles and workers from boxes, prisms, spheres and rings whose
 * proportions are written in as numbers, appending coloured triangles to the caller's MeshBuilder.
 * No mutable state is kept here and the builder is never cleared, so several shapes can share one
 * builder, each landing in whatever transform the caller has set. Tree kinds go through the Shapes
 * table, which Tree, Log, IsTreeShape and TreeShapes all read through its names. Shapes that move,
 * such as the turbine, truck wheels and worker, come as separate parts drawn around their own
 * pivots, so many offsets here must agree with those of a sibling part.
 */
#include "game/visuals/LowPolyShapes.h"

#include "game/visuals/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Visuals::LowPolyShapes {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Piled and loaded logs take these fixed colours, while Log() and Stump() take theirs from the
// TreeStyle.
const Color LogBark = Rgb(0x7A5433);
const Color LogWood = Rgb(0xD8B584);

// Puts the builder under `local` for the shapes added by `add`, then back.
template <typename F>
void Under(MeshBuilder& b, const glm::mat4& local, F&& add) {
    // Copied by value because Transform() returns a reference to the live matrix, which the next
    // line overwrites.
    const glm::mat4 previous = b.Transform();
    // With `previous` on the left, `local` applies first and the caller's placement second, so the
    // added shapes stay relative to the shape being built.
    b.SetTransform(previous * local);
    add();
    b.SetTransform(previous);
}

glm::mat4 RotateY(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), Vector3(0, 1, 0)); }

// Mixes the cell's coordinates into a repeatable hash, so a rebuilt ground gets the same pattern.
// The casts to unsigned make negative coordinates and overflowing products wrap in a defined way.
uint32_t CellHash(int x, int z) {
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(z) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}
// Keeps the low 16 bits and scales them to 0..1, both ends included. A different `salt` gives the
// same cell another value.
float CellNoise(int x, int z, int salt) { return float(CellHash(x * 3 + salt, z * 7 - salt) & 0xffff) / 65535.0f; }

void Pine(MeshBuilder& b, const TreeStyle& s, float h) {
    const float w = h / 6.0f;
    b.AddCylinder({0, 0, 0}, {0, 0.35f * h, 0}, s.TrunkRadius, s.TrunkRadius * 0.7f, 6, s.Bark);
    const std::array<Color, 3> greens{Rgb(0x2F6B3A), Rgb(0x367843), Rgb(0x3E864B)};
    for (int i = 0; i < 3; ++i) {
        // Each cone starts below the tip of the one beneath, so the crown has no gaps: the spans
        // are 0.2 to 0.62, 0.4 to 0.81 and 0.6 to 1.0 of the height. The trunk ends at 0.35,
        // inside the lowest cone.
        const float base = h * (0.2f + 0.2f * float(i)), top = h * (0.62f + 0.19f * float(i));
        b.AddCylinder({0, base, 0}, {0, top, 0}, (1.45f - 0.3f * float(i)) * w, 0.0f, 7, greens[size_t(i)],
                      Shade(greens[size_t(i)], 0.75f));
    }
}

void Cedar(MeshBuilder& b, const TreeStyle& s, float h) {
    const float w = h / 8.0f;
    b.AddCylinder({0, 0, 0}, {0, 0.3f * h, 0}, s.TrunkRadius, s.TrunkRadius * 0.7f, 7, s.Bark);
    const std::array<Color, 2> greens{Rgb(0x2C5D4F), Rgb(0x36705D)};
    constexpr int Tiers = 5;
    for (int i = 0; i < Tiers; ++i) {
        const float base = h * (0.16f + 0.15f * float(i));
        // The last tier starts at 0.76 of the height, so the usual 0.3 would carry its tip to
        // 1.06; it is cut off at `h` to keep the tree as tall as asked.
        const float top = i == Tiers - 1 ? h : base + 0.3f * h;
        const Color& green = greens[size_t(i % 2)];
        b.AddCylinder({0, base, 0}, {0, top, 0}, (1.75f - 0.28f * float(i)) * w, 0.0f, 8, green, Shade(green, 0.75f));
    }
}

void Birch(MeshBuilder& b, const TreeStyle& s, float h) {
    const float trunkTop = 0.78f * h;
    const float r0 = s.TrunkRadius, r1 = s.TrunkRadius * 0.7f;
    b.AddCylinder({0, 0, 0}, {0, trunkTop, 0}, r0, r1, 6, s.Bark);
    // The dark marks of the bark.
    for (int i = 0; i < 6; ++i) {
        const float y = h * (0.08f + 0.11f * float(i));
        // The trunk narrows upwards, so each mark is set at the radius the trunk has at its own
        // height; a fixed radius would leave the upper marks floating beside it.
        const float r = Engine::Lerp(r0, r1, y / trunkTop);
        // Steps of 121 degrees, not 120, keep the marks from lining up in three columns: the
        // fourth is turned by 363 degrees, 3 past the first.
        Under(b, RotateY(float(i) * 121.0f), [&] { b.AddBox({r, y, 0}, {0.04f, 0.05f, 0.12f}, Rgb(0x3A3A36)); });
    }
    b.AddSphere({0, 0.66f * h, 0}, {0.24f * h, 0.27f * h, 0.24f * h}, 1, Rgb(0x7FB550), 0.1f);
    b.AddSphere({0.12f * h, 0.82f * h, 0.06f * h}, {0.16f * h, 0.16f * h, 0.16f * h}, 1, Rgb(0x8FC45E), 0.08f);
}

void Oak(MeshBuilder& b, const TreeStyle& s, float h) {
    b.AddCylinder({0, 0, 0}, {0, 0.55f * h, 0}, s.TrunkRadius, s.TrunkRadius * 0.75f, 7, s.Bark);
    // The two boughs start inside the trunk and end inside the side crowns. Their radii are
    // absolute, so unlike the offsets they do not grow with `h`.
    b.AddCylinder({0, 0.4f * h, 0}, {0.22f * h, 0.58f * h, 0.05f * h}, 0.12f, 0.06f, 5, s.Bark);
    b.AddCylinder({0, 0.42f * h, 0}, {-0.2f * h, 0.6f * h, -0.08f * h}, 0.12f, 0.06f, 5, s.Bark);
    b.AddSphere({0, 0.68f * h, 0}, {0.34f * h, 0.22f * h, 0.32f * h}, 1, Rgb(0x4E7D32), 0.08f);
    b.AddSphere({0.26f * h, 0.6f * h, 0.08f * h}, {0.2f * h, 0.16f * h, 0.2f * h}, 1, Rgb(0x5A8A3A), 0.08f);
    b.AddSphere({-0.24f * h, 0.62f * h, -0.1f * h}, {0.19f * h, 0.15f * h, 0.19f * h}, 1, Rgb(0x56853A), 0.08f);
    b.AddSphere({0.04f * h, 0.82f * h, 0.02f * h}, {0.2f * h, 0.16f * h, 0.2f * h}, 1, Rgb(0x477330), 0.06f);
}

void LyingLog(MeshBuilder& b, const Vector3& from, const Vector3& to, float radius, const Color& bark) {
    b.AddCylinder(from, to, radius, radius, 7, bark, LogWood);
}

}  // namespace

namespace {
// A birch's log keeps the dark marks of its bark.
void BirchLogMarks(MeshBuilder& b, const TreeStyle& s) {
    // The boxes are centred just under the log's radius and stick out of the bark: with a radius
    // of 0.18 the centre is at 0.1764 and the top at 0.1914.
    for (int i = 0; i < 3; ++i)
        b.AddBox({-0.45f + 0.4f * float(i), s.LogRadius * 0.98f, 0}, {0.12f, 0.03f, 0.05f}, Rgb(0x3A3A36));
}

// Each shape's builders, by the name a look gives: the tree, and what its log adds (may be null).
struct ShapeBuilder {
    const char* Name;
    void (*Build)(MeshBuilder&, const TreeStyle&, float);
    void (*LogMarks)(MeshBuilder&, const TreeStyle&);
};
// A new kind needs just a row here to be accepted, listed and drawn. The order of the rows is the
// order in which TreeShapes() names them.
constexpr ShapeBuilder Shapes[] = {
    {"pine", Pine, nullptr}, {"birch", Birch, BirchLogMarks}, {"oak", Oak, nullptr}, {"cedar", Cedar, nullptr}};

// Exact, case-sensitive match. The pointer leads into the static table, so it stays valid; null
// means the name is unknown, and callers must check for it.
const ShapeBuilder* ShapeOf(const std::string& shape) {
    for (const ShapeBuilder& s : Shapes)
        if (shape == s.Name) return &s;
    return nullptr;
}
}  // namespace

bool IsTreeShape(const std::string& shape) { return ShapeOf(shape) != nullptr; }

std::string TreeShapes() {
    std::string out;
    for (const ShapeBuilder& s : Shapes) out += (out.empty() ? "" : ", ") + std::string(s.Name);
    return out;
}

void Tree(MeshBuilder& b, const TreeStyle& style, float height) {
    // An unknown shape name is not an error here: it falls through to a pine, with the style's own
    // bark and trunk radius.
    if (const ShapeBuilder* shape = ShapeOf(style.Shape)) return shape->Build(b, style, height);
    Pine(b, style, height);
}

void Stump(MeshBuilder& b, const TreeStyle& s, float lift) {
    const float r = s.TrunkRadius * 1.25f, top = lift + 0.35f;
    b.AddCylinder({0, lift, 0}, {0, top, 0}, r * 1.1f, r, 7, s.Bark, s.Wood);
    // Raised by 0.002 so that the growth ring does not flicker against the cut face it lies on.
    b.AddRing({0, top + 0.002f, 0}, r * 0.4f, r * 0.55f, 7, Shade(s.Wood, 0.85f));
    // Chips of the chopping.
    b.AddBox({r + 0.15f, lift + 0.02f, 0.1f}, {0.1f, 0.03f, 0.06f}, s.Wood);
    b.AddBox({-0.05f, lift + 0.02f, r + 0.18f}, {0.07f, 0.03f, 0.1f}, s.Wood);
}

void Log(MeshBuilder& b, const TreeStyle& s) {
    b.AddCylinder({-0.7f, 0, 0}, {0.7f, 0, 0}, s.LogRadius, s.LogRadius, 7, s.Bark, s.Wood);
    // A short branch stub; it starts at 0.8 of the radius, inside the log, so no gap shows at its
    // foot.
    b.AddCylinder({0.2f, s.LogRadius * 0.8f, 0}, {0.28f, s.LogRadius + 0.1f, 0.04f}, 0.04f, 0.03f, 5, s.Bark, s.Wood);
    // An unknown shape gives null and most known ones have no marks, so both pointers are tested
    // before the call.
    if (const ShapeBuilder* shape = ShapeOf(s.Shape); shape && shape->LogMarks) shape->LogMarks(b, s);
}

void Storage(MeshBuilder& b) {
    const Color deck = Rgb(0x8B6B47), post = Rgb(0x6E5035), roof = Rgb(0x9C3D2E), metal = Rgb(0x7D7D78);
    b.AddBox({0, 0.12f, 0}, {3.0f, 0.24f, 2.0f}, deck);
    for (int i = 0; i < 4; ++i) b.AddBox({0, 0.245f, -0.75f + 0.5f * float(i)}, {3.0f, 0.01f, 0.03f}, Shade(deck, 0.8f));
    for (float x : {-1.35f, 1.35f})
        for (float z : {-0.85f, 0.85f}) b.AddBox({x, 1.27f, z}, {0.14f, 2.06f, 0.14f}, post);
    // A gable roof along x.
    const float slope = glm::degrees(std::atan2(0.5f, 1.15f));
    // Each panel is turned about its own centre, halfway down its slope. The sign of `side` tilts
    // both outer edges downwards; with the same angle for both, the roof would be one zigzag
    // instead of a gable.
    for (float side : {-1.0f, 1.0f}) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), Vector3(0, 2.5f, side * 0.575f));
        m = glm::rotate(m, glm::radians(side * slope), Vector3(1, 0, 0));
        Under(b, m, [&] { b.AddBox({0, 0, 0}, {3.4f, 0.1f, 1.3f}, roof); });
    }
    // Covers the seam where the two roof panels meet.
    b.AddBox({0, 2.78f, 0}, {3.45f, 0.08f, 0.12f}, Shade(roof, 0.7f));
    // The feed table the processed log slides along, with its saw.
    b.AddBox({0, 0.33f, 0}, {2.8f, 0.18f, 0.5f}, metal);
    for (float z : {-0.28f, 0.28f}) b.AddBox({0, 0.45f, z}, {2.8f, 0.06f, 0.04f}, Shade(metal, 0.6f));
    // A thin disc centred above the feed table, whose top is at 0.42; it reaches from 0.25 to
    // 0.85, so its lower part is sunk in the table.
    b.AddCylinder({0.9f, 0.55f, -0.03f}, {0.9f, 0.55f, 0.03f}, 0.3f, 0.3f, 12, Rgb(0xB8BEC2));
    // Side fences.
    for (float x : {-1.45f, 1.45f})
        for (float y : {0.6f, 0.95f}) b.AddBox({x, y, 0}, {0.06f, 0.08f, 1.7f}, post);
}

void Pile(MeshBuilder& b, int logs) {
    const Color sleeper = Rgb(0x5E4630);
    for (float z : {-0.4f, 0.4f}) b.AddBox({0, 0.04f, z}, {1.9f, 0.08f, 0.14f}, sleeper);
    constexpr float Radius = 0.18f, Spacing = 2 * Radius + 0.02f;
    constexpr std::array<int, 3> RowCapacity{5, 4, 3};
    // Twelve is the sum of RowCapacity (5 + 4 + 3); change the two together.
    logs = std::clamp(logs, 0, 12);
    int placed = 0;
    for (size_t row = 0; row < RowCapacity.size() && placed < logs; ++row) {
        // Rows fill from the bottom and the last one may be short. With 7 logs the first row takes
        // 5 and the second min(4, 2) = 2.
        const int inRow = std::min(RowCapacity[row], logs - placed);
        // The first row rests on the sleepers, whose top is at 0.08. The factor 0.866 is the
        // height of an equilateral triangle of side 1, so a full row settles into the gaps of the
        // row below.
        const float y = 0.08f + Radius + float(row) * Spacing * 0.866f;
        for (int slot = 0; slot < inRow; ++slot) {
            // Centres the row on x = 0 whatever its count: two logs lie at -0.19 and 0.19, five
            // run from -0.76 to 0.76.
            const float x = (float(slot) - float(inRow - 1) * 0.5f) * Spacing;
            LyingLog(b, {x, y, -0.6f}, {x, y, 0.6f}, Radius, (placed + slot) % 2 ? Shade(LogBark, 0.88f) : LogBark);
        }
        placed += inRow;
    }
}

void Sawmill(MeshBuilder& b) {
    const Color slab = Rgb(0x9A9A94), wall = Rgb(0x8B5E3C), post = Rgb(0x6E5035), plank = Rgb(0xD2B48C);
    // The slab's top is at 0.15. Machinery() repeats that height as its `Floor`, so a thicker slab
    // has to be changed in both places.
    b.AddBox({0, 0.075f, 0}, {6.0f, 0.15f, 2.4f}, slab);
    b.AddBox({0, 0.8f, -1.12f}, {6.0f, 1.3f, 0.15f}, wall);
    b.AddBox({0, 1.5f, -1.12f}, {6.1f, 0.12f, 0.2f}, Shade(wall, 0.7f));
    for (float x : {-2.9f, 2.9f})
        for (float z : {-1.1f, 1.1f}) b.AddBox({x, 1.35f, z}, {0.18f, 2.4f, 0.18f}, post);
    b.AddBox({0, 2.6f, 1.1f}, {6.0f, 0.16f, 0.16f}, post);
    b.AddBox({0, 2.6f, -1.1f}, {6.0f, 0.16f, 0.16f}, post);
    b.AddBox({0, 2.25f, -1.02f}, {1.6f, 0.5f, 0.05f}, Rgb(0xC9A66B));
    // Sawn planks waiting at the front.
    for (int i = 0; i < 4; ++i)
        b.AddBox({2.1f, 0.19f + 0.08f * float(i), 0.7f}, {1.3f, 0.07f, 0.32f}, i % 2 ? Shade(plank, 0.9f) : plank);
}

void TurbineMast(MeshBuilder& b) {
    b.AddBox({0, 0.1f, 0}, {1.0f, 0.2f, 1.0f}, Rgb(0x9A9A94));
    b.AddCylinder({0, 0.2f, 0}, {0, 6.0f, 0}, 0.22f, 0.12f, 8, Rgb(0xE8E8E2));
}

// Drawn with its underside at y = 0, so it sits on the mast when placed at the mast's top. The
// nose points along +z.
void TurbineHead(MeshBuilder& b) {
    b.AddBox({0, 0.2f, -0.15f}, {0.4f, 0.4f, 1.0f}, Rgb(0xD8D8D2));
    b.AddCylinder({0, 0.2f, 0.35f}, {0, 0.2f, 0.6f}, 0.14f, 0.0f, 6, Rgb(0xB03A2E));
}

void TurbineRotor(MeshBuilder& b) {
    const Color blade = Rgb(0xF2F2EE);
    b.AddSphere({0, 0, 0}, {0.16f, 0.16f, 0.16f}, 1, Rgb(0xB03A2E));
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 2.0943951f;  // a third of a turn
        // Angles run from straight up towards +x: the first tip is at (0, 2.2), the second at
        // about (1.91, -1.1). All blades lie across z, the axis the rotor spins on.
        const Engine::Vector3 tip(std::sin(a) * 2.2f, std::cos(a) * 2.2f, 0);
        b.AddCylinder({0, 0, 0.02f}, tip, 0.14f, 0.05f, 4, blade);
    }
}

void Machinery(MeshBuilder& b, int index) {
    constexpr float Floor = 0.15f;  // the sawmill's slab
    // Each machine stands on the slab at the local origin, leaving its place along the sawmill to
    // the caller. An index outside 0..2 adds nothing.
    switch (index) {
        case 0: {
            b.AddBox({0, Floor + 0.35f, 0}, {1.1f, 0.7f, 0.6f}, Rgb(0x56705A));
            b.AddCylinder({0, Floor + 0.9f, -0.03f}, {0, Floor + 0.9f, 0.03f}, 0.32f, 0.32f, 12, Rgb(0xC0C6CA));
            b.AddBox({0.35f, Floor + 0.15f, 0.38f}, {0.3f, 0.3f, 0.16f}, Rgb(0x3C4A3F));
            break;
        }
        case 1: {
            const Color frame = Rgb(0x3D3D3D), guard = Rgb(0xE3B341);
            b.AddBox({0, Floor + 0.62f, 0}, {1.6f, 0.12f, 0.55f}, frame);
            for (float x : {-0.7f, 0.7f})
                for (float z : {-0.22f, 0.22f}) b.AddBox({x, Floor + 0.28f, z}, {0.08f, 0.56f, 0.08f}, frame);
            for (int i = 0; i < 5; ++i) {
                const float x = -0.6f + 0.3f * float(i);
                // The rollers' centres are 0.04 above the frame's top, less than their radius of
                // 0.06, so they look set into it and still stand proud of it.
                b.AddCylinder({x, Floor + 0.72f, -0.25f}, {x, Floor + 0.72f, 0.25f}, 0.06f, 0.06f, 6, Rgb(0x2F2F2F),
                              Rgb(0x9A9A9A));
            }
            for (float z : {-0.3f, 0.3f}) b.AddBox({0, Floor + 0.74f, z}, {1.6f, 0.12f, 0.04f}, guard);
            break;
        }
        case 2: {
            for (float x : {-0.45f, 0.45f}) b.AddBox({x, Floor + 0.35f, 0}, {0.2f, 0.7f, 0.8f}, Rgb(0x4A4F55));
            b.AddCylinder({-0.6f, Floor + 0.95f, 0}, {0.6f, Floor + 0.95f, 0}, 0.45f, 0.45f, 10, Rgb(0xD9A531), Rgb(0x5A4A2A));
            b.AddBox({0, Floor + 1.45f, 0}, {0.5f, 0.2f, 0.5f}, Rgb(0x4A4F55));
            break;
        }
        default: break;
    }
}

void TruckBody(MeshBuilder& b) {
    const Color paint = Rgb(0xC0392B), dark = Rgb(0x333333), glass = Rgb(0x4F6D7A), steel = Rgb(0x4A4A4A);
    b.AddBox({0, 0.62f, -0.1f}, {1.5f, 0.25f, 4.4f}, dark);
    b.AddBox({0, 1.35f, 1.4f}, {1.8f, 1.2f, 1.4f}, paint);
    b.AddBox({0, 1.05f, 2.3f}, {1.7f, 0.6f, 0.5f}, Shade(paint, 0.88f));
    // The cab's front is at z = 2.1; the pane spans 2.095 to 2.135, so it is rooted in the cab and
    // its face stands clear of the paint. The side panes do the same at x = 0.9.
    b.AddBox({0, 1.6f, 2.115f}, {1.5f, 0.5f, 0.04f}, glass);
    for (float x : {-0.915f, 0.915f}) b.AddBox({x, 1.6f, 1.4f}, {0.04f, 0.45f, 0.8f}, glass);
    b.AddBox({0, 1.0f, 2.565f}, {1.2f, 0.35f, 0.04f}, Rgb(0x777777));
    for (float x : {-0.6f, 0.6f}) b.AddBox({x, 1.18f, 2.565f}, {0.25f, 0.14f, 0.04f}, Rgb(0xFFF3B0));
    b.AddBox({0, 0.68f, 2.6f}, {1.8f, 0.15f, 0.15f}, Rgb(0x555555));
    b.AddCylinder({0.95f, 1.2f, 0.75f}, {0.95f, 2.2f, 0.75f}, 0.05f, 0.05f, 6, Rgb(0x888888));
    // The bed with its stakes and head board.
    b.AddBox({0, 0.86f, -0.75f}, {1.8f, 0.12f, 2.7f}, Rgb(0x6E5035));
    for (float x : {-0.86f, 0.86f})
        for (float z : {-1.9f, -0.75f, 0.4f}) b.AddBox({x, 1.37f, z}, {0.08f, 0.9f, 0.08f}, steel);
    b.AddBox({0, 1.32f, 0.62f}, {1.8f, 0.8f, 0.08f}, steel);
}

void Wheel(MeshBuilder& b) {
    // Twelve sides put a corner straight down, so the tyre touches the ground.
    b.AddCylinder({-0.15f, 0, 0}, {0.15f, 0, 0}, 0.4f, 0.4f, 12, Rgb(0x222222), Rgb(0x2B2B2B));
    // The hub is 0.01 longer than the tyre at each end; with equal lengths their end faces would
    // share a plane and flicker.
    b.AddCylinder({-0.16f, 0, 0}, {0.16f, 0, 0}, 0.18f, 0.18f, 8, Rgb(0xB0B0B0));
}

void TruckLoad(MeshBuilder& b, int first, int end) {
    constexpr float Radius = 0.2f;
    // The bed's top at 0.92 is -0.08 in the load object's space, so the lowest logs' centres are
    // one radius above that, at 0.12. The upper rows follow at about 0.48 and 0.85.
    constexpr float Row0 = -0.08f + Radius, Row1 = Row0 + 0.42f * 0.866f, Row2 = Row1 + 0.42f * 0.866f;
    // Ordered bottom row first and from the middle outwards, so a load filled from index 0 has no
    // log without support beneath it.
    static constexpr std::array<Vector2, 8> Places{{{-0.21f, Row0}, {0.21f, Row0}, {-0.63f, Row0}, {0.63f, Row0},
                                                    {0.0f, Row1}, {-0.42f, Row1}, {0.42f, Row1}, {-0.21f, Row2}}};
    // The range is cut to the eight places, and an empty or reversed one adds nothing. Position
    // and shade depend on `i` alone, so [0, 3) and [3, 8) together give the same load as [0, 8).
    for (int i = std::max(first, 0); i < std::min(end, int(Places.size())); ++i) {
        const Vector2 p = Places[size_t(i)];
        LyingLog(b, {p.x, p.y, -1.45f}, {p.x, p.y, 0.95f}, Radius, i % 2 ? Shade(LogBark, 0.88f) : LogBark);
    }
}

const char* WorkerPartName(WorkerPart part) {
    switch (part) {
        case WorkerPart::Body: return "Body";
        case WorkerPart::LeftLeg: return "LeftLeg";
        case WorkerPart::RightLeg: return "RightLeg";
        case WorkerPart::AxeArm: return "AxeArm";
        case WorkerPart::FreeArm: return "FreeArm";
        case WorkerPart::RarityRing: return "RarityRing";
    }
    // Reached just for a value outside the enum. The switch has no default, which lets compilers
    // warn when a new part lacks a name.
    return "Part";
}

Vector3 WorkerPartPivot(WorkerPart part) {
    switch (part) {
        case WorkerPart::Body: return {0, 0.84f, 0};
        case WorkerPart::LeftLeg: return {-0.12f, 0.84f, 0};
        case WorkerPart::RightLeg: return {0.12f, 0.84f, 0};
        // Measured from the worker's root, although the arms ride on the body. Relative to the
        // body's pivot this shoulder is at (0.31, 0.52, 0).
        case WorkerPart::AxeArm: return {0.31f, 1.36f, 0};
        case WorkerPart::FreeArm: return {-0.31f, 1.36f, 0};
        case WorkerPart::RarityRing: break;
    }
    return {0, 0, 0};
}

void WorkerPartShape(MeshBuilder& b, WorkerPart part, const WorkerColors& c) {
    switch (part) {
        case WorkerPart::Body: {
            // From the belt at the hip up to the hat.
            b.AddBox({0, 0.02f, 0}, {0.5f, 0.08f, 0.3f}, Rgb(0x2B1D14));
            b.AddBox({0, 0.27f, 0}, {0.5f, 0.58f, 0.28f}, c.Shirt);
            b.AddBox({0, 0.59f, 0}, {0.14f, 0.08f, 0.14f}, c.Skin);
            b.AddSphere({0, 0.76f, 0}, {0.16f, 0.17f, 0.16f}, 1, c.Skin);
            for (float x : {-0.06f, 0.06f}) b.AddBox({x, 0.79f, 0.155f}, {0.04f, 0.04f, 0.02f}, Rgb(0x222222));
            b.AddCylinder({0, 0.86f, 0}, {0, 0.89f, 0}, 0.26f, 0.26f, 10, c.Hat);
            b.AddCylinder({0, 0.89f, 0}, {0, 1.02f, 0}, 0.16f, 0.14f, 10, c.Hat, Shade(c.Hat, 0.9f));
            // The band is slightly wider than the hat's crown (0.166 against 0.16), otherwise it
            // would be hidden inside it.
            b.AddCylinder({0, 0.89f, 0}, {0, 0.93f, 0}, 0.166f, 0.163f, 10, c.Rarity);
            break;
        }
        case WorkerPart::LeftLeg:
        case WorkerPart::RightLeg: {
            b.AddBox({0, -0.35f, 0}, {0.18f, 0.7f, 0.22f}, Rgb(0x34495E));
            // The boot's sole is at -0.84, which matches the hip pivot's height of 0.84 and puts
            // the feet on the ground. Changing the leg's length means changing the pivots too.
            b.AddBox({0, -0.77f, 0.03f}, {0.2f, 0.14f, 0.3f}, Rgb(0x3B2A1E));
            break;
        }
        case WorkerPart::AxeArm:
        case WorkerPart::FreeArm: {
            // Mirrors the hand's offset for the left arm. The axe below uses a plain 0.03 for x,
            // since it is drawn for the right arm alone.
            const float side = part == WorkerPart::AxeArm ? 1.0f : -1.0f;
            const Vector3 hand(side * 0.03f, -0.38f, 0.06f);
            b.AddCylinder({0, 0, 0}, hand, 0.075f, 0.065f, 6, c.Shirt);
            b.AddSphere(hand, Vector3(0.065f), 0, c.Skin);
            if (part == WorkerPart::FreeArm) break;
            // Gripped at the end of the handle; the edge faces back, so it leads when the arm
            // comes down from over the shoulder.
            b.AddCylinder({0.03f, -0.3f, 0.06f}, {0.03f, -1.0f, 0.0f}, 0.028f, 0.028f, 6, Rgb(0x9C7A4E));
            b.AddBox({0.03f, -0.93f, 0.0f}, {0.05f, 0.16f, 0.12f}, Rgb(0x9EA7AD));
            // The edge follows WorkerAxeBlade, but the head and handle above have their own
            // numbers; move them along when that constant changes.
            b.AddBox(WorkerAxeBlade + Vector3(0, 0, -0.02f), {0.055f, 0.22f, 0.03f}, Rgb(0xD5DADD));
            break;
        }
        case WorkerPart::RarityRing: b.AddRing({0, 0.02f, 0}, 0.38f, 0.48f, 16, c.Rarity); break;
    }
}

void Ground(MeshBuilder& b, const Vector2& min, const Vector2& max) {
    // Keeps each side at 0.01 or more, so equal or swapped corners still give a thin strip growing
    // from `min` instead of faces without area or turned over.
    const Vector2 size = glm::max(max - min, Vector2(0.01f));
    // A side of 7 gives lround(3.5) = 4 cells of 1.75. Beyond 96 cells they grow instead, which
    // limits the ground to 96 * 96 * 2 = 18432 triangles.
    const int nx = std::clamp(int(std::lround(size.x / 2.0f)), 1, 96);
    const int nz = std::clamp(int(std::lround(size.y / 2.0f)), 1, 96);
    const Color grass = Rgb(0x6FA04A);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            // Both edges come from the same formula, so one cell's x1 equals the next cell's x0
            // exactly and no cracks open between them.
            const float x0 = min.x + size.x * float(i) / float(nx), x1 = min.x + size.x * float(i + 1) / float(nx);
            const float z0 = min.y + size.y * float(j) / float(nz), z1 = min.y + size.y * float(j + 1) / float(nz);
            // Brightness varies from 0.9 to 1.08 per cell; the cell's second triangle is darkened
            // by up to 6 percent more, which makes the diagonal show.
            const Color c = Shade(grass, 0.9f + 0.18f * CellNoise(i, j, 1));
            // Counter-clockwise seen from above.
            b.AddTriangle({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, c);
            b.AddTriangle({x0, 0, z0}, {x1, 0, z1}, {x1, 0, z0}, Shade(c, 0.94f + 0.06f * CellNoise(i, j, 2)));
        }
}

void ParticleQuad(MeshBuilder& b) {
    constexpr float H = 0.125f;
    const Color white{1, 1, 1, 1};
    b.AddQuad({-H, -H, 0}, {H, -H, 0}, {H, H, 0}, {-H, H, 0}, white);
    // The same corners in reverse order, so this face looks towards -z and the square is visible
    // from behind when back faces are culled.
    b.AddQuad({-H, -H, 0}, {-H, H, 0}, {H, H, 0}, {H, -H, 0}, white);
}

void EffectMarker(MeshBuilder& b) {
    // With 0 subdivisions the sphere stays a bare icosahedron, stretched upwards into a gem that
    // hovers 0.05 above the ground.
    b.AddSphere({0, 0.35f, 0}, {0.18f, 0.3f, 0.18f}, 0, Rgb(0xFFD54A));
    b.AddRing({0, 0.02f, 0}, 0.3f, 0.4f, 12, Rgb(0xFFE98A));
}

}  // namespace Visuals::LowPolyShapes
