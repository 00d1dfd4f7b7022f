#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>

namespace Visuals {
class MeshBuilder;
}

// The game's shapes, each added to a builder in its own space: +y up, +z forward, standing on
// y = 0 unless said otherwise. Sizes match the views they dress (see the sub-level scene builder).
namespace Visuals::LowPolyShapes {

// How a tree kind is drawn (the kind's look in content/trees.json).
struct TreeStyle {
    std::string Shape = "pine";  // one of TreeShapes()
    Engine::Color Bark;
    Engine::Color Wood;  // cut faces
    float TrunkRadius = 0.2f;
    float LogRadius = 0.18f;
};

// A standing tree of the style's shape, `height` tall (its crown's top at `height`).
void Tree(MeshBuilder& b, const TreeStyle& style, float height);
// The shapes Tree() draws; a look may name no other.
bool IsTreeShape(const std::string& shape);
// Those shapes for a message: "pine, birch, oak, cedar".
std::string TreeShapes();
// A stump of the style, its foot raised by `lift`.
void Stump(MeshBuilder& b, const TreeStyle& style, float lift);
// A cut log of the style, lying along x, centred on the origin.
void Log(MeshBuilder& b, const TreeStyle& style);

// The storage's deck with posts, roof and the feed table its processed log slides along.
void Storage(MeshBuilder& b);
// `logs` logs (0 = the bare bed) stacked in a pyramid, lying along z.
void Pile(MeshBuilder& b, int logs);
// The sawmill's slab, back wall and plank stack.
void Sawmill(MeshBuilder& b);
// The machinery the sawmill adds with the company's growth: 0 saw bench, 1 conveyor, 2 drum.
void Machinery(MeshBuilder& b, int index);

// A small wind turbine by the sawmill, in three parts that turn apart: the mast (its top at
// y = 6), the head that turns about y on top of it, and the rotor that turns about its own z.
void TurbineMast(MeshBuilder& b);
void TurbineHead(MeshBuilder& b);
void TurbineRotor(MeshBuilder& b);

// The truck without its wheels; its bed top sits at y = 0.92.
void TruckBody(MeshBuilder& b);
// A wheel turning about x, centred on the origin.
void Wheel(MeshBuilder& b);
// Logs [first, end) of the truck's eight load places, in the space of a load object at
// (0, 1, -0.5) on the truck.
void TruckLoad(MeshBuilder& b, int first, int end);

struct WorkerColors {
    Engine::Color Skin;
    Engine::Color Shirt;
    Engine::Color Hat;
    Engine::Color Rarity;  // the hat band and the ring at the feet
};

// A worker is built from parts that turn about their pivots: the body about the hip, each leg
// about its hip joint, each arm about its shoulder. The axe is part of the right arm (+x),
// hanging in line with it, so a swing of the arm swings the blade.
enum class WorkerPart { Body, LeftLeg, RightLeg, AxeArm, FreeArm, RarityRing };
inline constexpr int WorkerPartCount = 6;
// "Body", "LeftLeg", ...: names for the part's objects and meshes.
const char* WorkerPartName(WorkerPart part);
// The arms ride on the body (they follow its lean); the other parts hang from the root.
inline constexpr bool WorkerPartRidesOnBody(WorkerPart part) {
    return part == WorkerPart::AxeArm || part == WorkerPart::FreeArm;
}
// The pivot of `part` in the worker's space when it stands at rest.
Engine::Vector3 WorkerPartPivot(WorkerPart part);
// The middle of the axe's blade in the axe arm's space.
inline constexpr Engine::Vector3 WorkerAxeBlade{0.03f, -0.93f, -0.07f};
// One part in its own space: the pivot at the origin, the part as it hangs at rest. Together
// at their pivots the parts make a worker about 1.8 tall standing on y = 0.
void WorkerPartShape(MeshBuilder& b, WorkerPart part, const WorkerColors& colors);

// The grass between two corners of the ground plane (y = 0), in cells of about two units.
void Ground(MeshBuilder& b, const Engine::Vector2& min, const Engine::Vector2& max);
// A small two-sided square facing +z, for particles.
void ParticleQuad(MeshBuilder& b);
// A small gem shape marking an effect.
void EffectMarker(MeshBuilder& b);

}  // namespace Visuals::LowPolyShapes
