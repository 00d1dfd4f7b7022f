#pragma once
#include "engine/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace UiTest {

using namespace Engine;
using namespace Engine::UI;

inline GameObject& MakeCanvas(Runtime& rt, const std::string& name = "Canvas", int sortOrder = 0) {
    GameObject& o = rt.CreateObject(name);
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().SortOrder = sortOrder;
    return o;
}

// A child whose rectangle is `size` at `pos` from the parent's top-left corner.
inline GameObject& Box(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject& o = parent.GetRuntime().CreateObject(name, &parent.GetScene(), &parent.GetTransform());
    auto& r = o.AddComponent<RectTransform>();
    r.AnchorMin = r.AnchorMax = Vector2(0.0f);
    r.OffsetMin = pos;
    r.OffsetMax = pos + size;
    return o;
}

// An 800 x 600 screen for the test, back to the defaults after it.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { rt.GetScreen().SetSize(800, 600); }
    void TearDown() override { rt.GetScreen().Reset(); }
    Runtime rt;
};

}  // namespace UiTest
