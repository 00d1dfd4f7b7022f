/*
 * Measures what it costs to hand a scene's renderers to a backend, without a window or GL. Forest
 * builds the scene once; Submit installs a backend, draws one frame so buffers reach their size,
 * then times whole Render calls and counts their heap allocations. The same template runs with a
 * null backend and with one that groups the draws, so the difference between the two results shows
 * the price of the grouping.
 */
#include "app/desktop/DrawBatcher.h"
#include "engine/Runtime.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Counts what the desktop renderer would send to GL: the render system's walk over the
// renderers plus the batching by (mesh, material); one instanced draw per batch.
class BatchCountingBackend final : public Engine::RenderBackend {
public:
    // With the reset here, DrawCalls sums over the cameras of one frame, and after the loop it
    // holds the last frame's count.
    void BeginFrame(int, int) override { DrawCalls = 0; }
    void BeginCamera(const Engine::CameraPass&) override { _batcher.Begin(); }
    void Draw(const Engine::DrawCall& draw) override { _batcher.Add(draw); }
    // The batches are counted after Finish has closed the list. DrawCalls adds up while Submitted
    // is overwritten, so Submitted holds the last camera's draws; Forest has one camera.
    void EndCamera() override {
        _batcher.Finish();
        DrawCalls += _batcher.Batches().size();
        Submitted = _batcher.DrawCount();
    }
    void EndFrame() override {}

    size_t DrawCalls = 0, Submitted = 0;

private:
    App::Desktop::DrawBatcher _batcher;
};

// 1,000 trees of four kinds (trunk and crown renderers each) and 100 workers of five looks
// (body and axe), on a sub-level's ground, seen by one camera.
struct Forest {
    Engine::Runtime rt;
    std::vector<Engine::Mesh*> meshes;

    Forest() {
        auto& assets = rt.Assets();
        // One triangle is enough, as nothing here is rasterised. What matters is that each call
        // makes a separate mesh, since batches are split by mesh.
        auto mesh = [&](const std::string& name) {
            auto& m = assets.Create<Engine::Mesh>(name);
            m.SetGeometry({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}, {0, 1, 2});
            return &m;
        };
        // Trees and workers share this material, so their batches differ by mesh alone.
        auto& standard = assets.Create<Engine::Material>("StandardMaterial");
        auto& ground = assets.Create<Engine::Material>("GroundMaterial");
        ground.ShaderName = "Ground";
        rt.Scenes().Register("Level", [](Engine::Scene&) {});
        rt.Scenes().LoadScene("Level");

        auto& camera = rt.CreateObject("Camera").AddComponent<Engine::Camera>();
        camera.Tag = std::string(Engine::Camera::MainCameraTag);
        auto add = [&](Engine::GameObject& obj, Engine::Mesh* m, Engine::Material& mat) {
            auto& r = obj.AddComponent<Engine::MeshRenderer>();
            r.Mesh = m;
            r.Material = &mat;
        };
        add(rt.CreateObject("Ground"), mesh("Ground"), ground);
        const char* kinds[] = {"pine", "birch", "oak", "cedar"};
        std::vector<Engine::Mesh*> trunks, crowns, bodies;
        for (const char* k : kinds) {
            trunks.push_back(mesh(std::string(k) + "Trunk"));
            crowns.push_back(mesh(std::string(k) + "Crown"));
        }
        for (int look = 0; look < 5; ++look) bodies.push_back(mesh("Worker" + std::to_string(look)));
        Engine::Mesh* axe = mesh("Axe");
        // 40 to a row, 2 m apart: tree 85 stands at x = 10, z = 4 and is of kind 1, birch. Each
        // kind gets 250 trees.
        for (int i = 0; i < 1000; ++i) {
            auto& tree = rt.CreateObject("Tree");
            tree.GetTransform().SetPosition({float(i % 40) * 2, 0, float(i / 40) * 2});
            auto& crown = rt.CreateObject("Crown", nullptr, &tree.GetTransform());
            add(tree, trunks[size_t(i % 4)], standard);
            add(crown, crowns[size_t(i % 4)], standard);
        }
        // With these the scene has 2,201 renderers (1 ground, 2,000 tree parts, 200 worker parts)
        // in 15 mesh and material pairs: 1 + 4 + 4 + 5 + 1.
        for (int i = 0; i < 100; ++i) {
            auto& worker = rt.CreateObject("Worker");
            worker.GetTransform().SetPosition({float(i % 10) * 3, 0, float(i / 10) * 3});
            auto& hand = rt.CreateObject("Axe", nullptr, &worker.GetTransform());
            add(worker, bodies[size_t(i % 5)], standard);
            add(hand, axe, standard);
        }
    }
};

template <typename Backend>
void Submit(benchmark::State& state) {
    Forest forest;
    auto backend = std::make_unique<Backend>();
    // Taken before the move, which leaves backend empty. The render system holds the object from
    // then on, and the counters are read through this pointer at the end.
    Backend* counting = backend.get();
    Engine::RenderSystem& render = forest.rt.Render();
    render.SetBackend(std::move(backend));
    render.Render(forest.rt.GetScreen());  // buffers grow to a frame's size
    size_t allocations = 0;
    for (auto _ : state) {
        Engine::Testing::AllocationGuard guard;
        render.Render(forest.rt.GetScreen());
        allocations += guard.Count();
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    // Chosen at compile time: the discarded branch is not instantiated, so each backend needs just
    // the counters its own branch reads.
    if constexpr (std::is_same_v<Backend, BatchCountingBackend>) {
        state.counters["renderers"] = double(counting->Submitted);
        state.counters["draw_calls"] = double(counting->DrawCalls);
    } else {
        state.counters["renderers"] = double(counting->DrawCount());
    }
}

// The render system's walk alone, into the null backend.
void BM_RenderSubmissionWalk(benchmark::State& state) { Submit<Engine::NullRenderBackend>(state); }
// The walk and the grouping into instanced draws, as the desktop renderer does it.
void BM_RenderSubmissionBatched(benchmark::State& state) { Submit<BatchCountingBackend>(state); }

}  // namespace

BENCHMARK(BM_RenderSubmissionWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderSubmissionBatched)->Unit(benchmark::kMicrosecond);
