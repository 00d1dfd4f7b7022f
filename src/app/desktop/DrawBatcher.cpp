/*
 * Turns one camera pass's draws into sorted runs that can each go out as one instanced draw. Begin
 * empties the buffers, Add records an entry and a matrix per draw, and Finish sorts the entries
 * and copies the matrices into batch order. Batches and instances stay empty until Finish has run.
 */
#include "app/desktop/DrawBatcher.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>

namespace App::Desktop {

DrawBatcher::DrawBatcher() {
    _entries.reserve(1024);
    _matrices.reserve(1024);
    _instances.reserve(1024);
    _batches.reserve(64);
}

DrawQueue DrawBatcher::QueueOf(const Engine::Material& material) {
    // Alpha is tested first, so an Unlit or Ground material with alpha 0.5 still lands in the
    // blended queue.
    if (material.Color.A < 0.999f) return DrawQueue::Transparent;
    if (material.ShaderName == "Unlit") return DrawQueue::Unlit;
    if (material.ShaderName == "Ground") return DrawQueue::Ground;
    return DrawQueue::Opaque;
}

void DrawBatcher::Begin() {
    _entries.clear();
    _matrices.clear();
    _instances.clear();
    _batches.clear();
}

void DrawBatcher::Add(const Engine::DrawCall& draw) {
    if (!draw.Mesh || !draw.Material) return;
    glm::mat4 model = draw.LocalToWorld;
    if (!draw.Mesh->HasGeometry()) {
        model = glm::translate(model, draw.Mesh->BoundsCenter);
        model = glm::scale(model, draw.Mesh->BoundsSize);
    }
    _entries.push_back({draw.Mesh, draw.Material, QueueOf(*draw.Material), uint32_t(_matrices.size())});
    _matrices.push_back(model);
}

void DrawBatcher::Finish() {
    // Pointers order the groups; the index keeps submission order inside a group, so a frame
    // draws the same way every time.
    std::less<const void*> before;
    std::sort(_entries.begin(), _entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.Queue != b.Queue) return a.Queue < b.Queue;
        if (a.Material != b.Material) return before(a.Material, b.Material);
        if (a.Mesh != b.Mesh) return before(a.Mesh, b.Mesh);
        return a.Index < b.Index;
    });
    for (const Entry& e : _entries) {
        // Sorting has put equal pairs side by side, so comparing with the last batch is enough: A
        // A B gives First 0, Count 2 and then First 2, Count 1.
        if (_batches.empty() || _batches.back().Mesh != e.Mesh || _batches.back().Material != e.Material)
            _batches.push_back({e.Mesh, e.Material, e.Queue, uint32_t(_instances.size()), 0});
        _instances.push_back(_matrices[e.Index]);
        ++_batches.back().Count;
    }
}

}  // namespace App::Desktop
