#include "app/desktop/GlRenderBackend.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace {

// Renderers as Mesa and the drivers name themselves: only the CPU ones light without shadows.
TEST(GlRenderBackend, OnlyRenderersOfTheCpuAreTakenForSoftware) {
    const std::pair<std::string_view, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(App::Desktop::GlRenderBackend::IsSoftwareRenderer(name), software) << name;
}

}  // namespace
