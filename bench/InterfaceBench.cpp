// The interface of a running game with its level-completed window open: painting it into
// Dear ImGui's draw lists, and the pointer's hover test over its buttons. Both report the
// heap allocations of a steady frame ("allocs/frame"), which must stay 0.
#include "BenchGame.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/InterfacePainter.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/render/Screen.h"
#include "engine/ui/InterfaceTree.h"
#include "engine/ui/PointerRouter.h"
#include "game/content/GameContent.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/WindowManager.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <filesystem>
#include <memory>

namespace {

// A game played to the end of its first sub-level, on a 1280 x 720 screen. Each bench plays
// its own and ends it: a game left running would keep the save watcher of every later bench's
// game (there is one a process), and their saves would write nothing.
struct CompletedGame {
    Bench::DataFolder folder;
    App::GameHost host;
    bool Ready = false;

    explicit CompletedGame(const std::string& name) : folder(name) {
        Engine::Log::SetEnabled(false);
        App::GameHost::Options o;
        o.DataDir = folder.Path;
        o.ContentDir = Content::GameContent::DefaultDirectory();
        o.HasSeed = true;
        o.Seed = 7;
        std::string error;
        // The runtime exists once prepared: size its screen before the game is built on it.
        if (!host.Prepare(o, error)) return;
        host.Runtime().GetScreen().SetSize(1280, 720);
        if (!host.Boot(error)) return;
        // The clock stands still until the terms of use are accepted, as a player does.
        host.Advance(1);
        if (!Engine::UI::ClickPath(host.Runtime(), App::HeadlessRunner::AcceptTermsPath).empty()) return;
        for (int i = 0; i < 300 && !Open(); ++i) host.Advance(1);
        Ready = Open();
    }
    bool Open() {
        auto* windows = UI::Windows::WindowManager::Instance(host.Runtime());
        return windows && windows->FindOpenWindow<UI::Windows::LevelCompletedWindow>();
    }
};

void BM_InterfacePainterFrame(benchmark::State& state) {
    CompletedGame game("interface-painter");
    if (!game.Ready) {
        state.SkipWithError("the first sub-level did not complete");
        return;
    }
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1280, 720);
    io.IniFilename = nullptr;
    App::Desktop::InterfacePainter::LoadFonts();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    auto frame = [&] {
        io.DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        App::Desktop::InterfacePainter::Paint(game.host.Runtime());
        ImGui::Render();
    };
    for (int i = 0; i < 5; ++i) frame();  // buffers grow to their size

    size_t allocations = 0;
    for (auto _ : state) {
        Engine::Testing::AllocationGuard guard;
        frame();
        allocations += guard.Count();
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["vertices"] = double(ImGui::GetDrawData()->TotalVtxCount);
    ImGui::DestroyContext(context);
}
BENCHMARK(BM_InterfacePainterFrame);

// The input's sample with the mouse moving over the window's two buttons: the hover test
// (a hit test through the canvases) runs in it.
void BM_HoverTestFrame(benchmark::State& state) {
    CompletedGame game("interface-hover");
    if (!game.Ready) {
        state.SkipWithError("the first sub-level did not complete");
        return;
    }
    Engine::Input& input = game.host.Runtime().Input();
    float y = 300;
    size_t allocations = 0, hovered = 0;
    for (int i = 0; i < 5; ++i) {
        input.QueueMouseMove(Engine::Vector2(640, y));
        input.Sample();
    }
    for (auto _ : state) {
        y = y >= 560 ? 300 : y + 3;
        Engine::Testing::AllocationGuard guard;
        input.QueueMouseMove(Engine::Vector2(640, y));
        input.Sample();
        allocations += guard.Count();
        hovered += input.Pointers().Hovered() ? 1 : 0;
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["hovering"] = benchmark::Counter(double(hovered), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HoverTestFrame);

}  // namespace
