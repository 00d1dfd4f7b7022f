#pragma once
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace App::Desktop {

// Which kind of pass a material belongs to; opaque lit work first, blended work last.
enum class DrawQueue : uint8_t { Opaque = 0, Ground = 1, Unlit = 2, Transparent = 3 };

struct DrawBatch {
    const Engine::Mesh* Mesh = nullptr;
    const Engine::Material* Material = nullptr;
    DrawQueue Queue = DrawQueue::Opaque;
    uint32_t First = 0;  // into Instances()
    uint32_t Count = 0;
};

// Collects one camera pass's draw calls and groups equal (mesh, material) pairs into
// instanced batches, in queue order. A mesh without geometry stands in as a box of its
// bounds: its instance matrix carries the bounds' centre and size. Reuses its buffers, so a
// steady frame allocates nothing.
class DrawBatcher {
public:
    DrawBatcher();

    void Begin();
    void Add(const Engine::DrawCall& draw);
    void Finish();

    const std::vector<DrawBatch>& Batches() const { return _batches; }
    // Model matrices of every instance, batch after batch.
    const std::vector<glm::mat4>& Instances() const { return _instances; }
    size_t DrawCount() const { return _entries.size(); }

    static DrawQueue QueueOf(const Engine::Material& material);

private:
    struct Entry {
        const Engine::Mesh* Mesh;
        const Engine::Material* Material;
        DrawQueue Queue;
        uint32_t Index;  // into _matrices
    };

    std::vector<Entry> _entries;
    std::vector<glm::mat4> _matrices;
    std::vector<glm::mat4> _instances;
    std::vector<DrawBatch> _batches;
};

}  // namespace App::Desktop
