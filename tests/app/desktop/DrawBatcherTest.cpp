#include "app/desktop/DrawBatcher.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using App::Desktop::DrawBatcher;
using App::Desktop::DrawQueue;

namespace {

Engine::DrawCall At(const Engine::Mesh& mesh, const Engine::Material& material, float x) {
    return {&mesh, &material, glm::translate(glm::mat4(1), glm::vec3(x, 0, 0)), 0};
}

struct Shapes {
    Engine::Mesh tree, log;
    Engine::Material standard, ground, unlit, glass;
    Shapes() {
        // Both meshes need a triangle: without geometry they would be batched as boxes of their
        // bounds.
        for (auto* m : {&tree, &log})
            m->SetGeometry({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}, {0, 1, 2});
        ground.ShaderName = "Ground";
        unlit.ShaderName = "Unlit";
        // An alpha below 1 is what puts this material in the transparent queue.
        glass.Color.A = 0.5f;
    }
};

}  // namespace

TEST(DrawBatcher, EqualMeshAndMaterialShareOneBatchInQueueOrderKeepingSubmissionOrder) {
    Shapes s;
    DrawBatcher b;
    b.Begin();
    b.Add(At(s.tree, s.glass, 9));
    b.Add(At(s.tree, s.standard, 1));
    b.Add(At(s.log, s.unlit, 7));
    b.Add(At(s.tree, s.standard, 2));
    b.Add(At(s.log, s.ground, 8));
    b.Add(At(s.log, s.standard, 5));
    b.Add(At(s.tree, s.standard, 3));
    b.Finish();

    const auto& batches = b.Batches();
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(b.Instances().size(), 7u);
    std::vector<DrawQueue> queues;
    for (auto& batch : batches) queues.push_back(batch.Queue);
    EXPECT_EQ(queues, (std::vector<DrawQueue>{DrawQueue::Opaque, DrawQueue::Opaque, DrawQueue::Ground, DrawQueue::Unlit,
                                              DrawQueue::Transparent}));
    for (auto& batch : batches) {
        if (batch.Mesh != &s.tree || batch.Material != &s.standard) continue;
        ASSERT_EQ(batch.Count, 3u);
        // Column 3 of a glm matrix is the translation, so the instances must read x = 1, 2, 3, the
        // order they were added in.
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(b.Instances()[batch.First + i][3].x, float(i + 1));
    }
    // Every instance lies inside exactly one batch.
    uint32_t next = 0;
    for (auto& batch : batches) {
        EXPECT_EQ(batch.First, next);
        next += batch.Count;
    }
    EXPECT_EQ(next, 7u);
}

TEST(DrawBatcher, AMeshWithoutGeometryStandsInAsABoxOfItsBounds) {
    Engine::Mesh placeholder({0, 1, 0}, {2, 2, 4});
    Engine::Material m;
    DrawBatcher b;
    b.Begin();
    b.Add(At(placeholder, m, 10));
    b.Add({nullptr, &m, glm::mat4(1), 0});  // nothing to draw
    b.Finish();
    ASSERT_EQ(b.Batches().size(), 1u);
    const glm::mat4& model = b.Instances()[0];
    // The unit box's corners land on the bounds, moved with the object.
    EXPECT_EQ(glm::vec3(model * glm::vec4(0.5f, 0.5f, 0.5f, 1)), glm::vec3(11, 2, 2));
    // Half the size (1, 1, 2) taken from the moved centre (10, 1, 0) gives (9, 0, -2).
    EXPECT_EQ(glm::vec3(model * glm::vec4(-0.5f, -0.5f, -0.5f, 1)), glm::vec3(9, 0, -2));
}

TEST(DrawBatcher, ASteadyFrameAllocatesNothing) {
    Shapes s;
    DrawBatcher b;
    auto frame = [&] {
        b.Begin();
        for (int i = 0; i < 1500; ++i) b.Add(At(i % 3 ? s.tree : s.log, i % 5 ? s.standard : s.ground, float(i)));
        b.Finish();
    };
    // This unguarded frame lets the batcher grow its storage before allocations are counted.
    frame();
    Engine::Testing::AllocationGuard guard;
    frame();
    EXPECT_EQ(guard.Count(), 0u);
    // 3 and 5 share no factor, so all four pairs of mesh and material occur.
    EXPECT_EQ(b.Batches().size(), 4u);
}
