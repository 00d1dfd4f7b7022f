/*
 * Paints small widget trees through ImGui without a window or graphics device and inspects the
 * resulting draw list. Widgets get distinctive colours, so a test finds what was drawn by matching
 * vertex colours, then checks order, position, clipping or tint. The fixture owns the runtime and
 * the ImGui context. Painting alone does not advance the runtime: the tests that need input queue
 * it and step the runtime before the next frame.
 */
#include "app/desktop/InterfacePainter.h"
#include "app/desktop/SpriteShapes.h"
#include "engine/Runtime.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include <optional>
#include <imgui.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;
using App::Desktop::InterfacePainter;
using App::Desktop::SpriteShapes;

namespace {

// Colours no default look uses, so their vertices can be told apart.
const Color Marker1{0.1f, 0.2f, 0.9f, 1};
const Color Marker2{0.9f, 0.1f, 0.3f, 1};
const Color Marker3{0.2f, 0.9f, 0.1f, 1};
// The coin's face (SpriteShapes draws it in this colour).
const Color CoinFace{0.98f, 0.80f, 0.25f, 1};

// An ImGui context with the painter's fonts on an 800 x 600 screen; each Frame() paints the
// runtime into a fresh background draw list.
class InterfacePainterTest : public testing::Test {
protected:
    // The order matters: the context must exist before its IO is touched, and the fonts must be
    // added before the atlas is built.
    void SetUp() override {
        rt.GetScreen().SetSize(800, 600);
        _context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // a test leaves no file behind
        io.DisplaySize = ImVec2(800, 600);
        io.DeltaTime = 1.0f / 60;
        InterfacePainter::LoadFonts();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which a render backend would otherwise do;
        // ImGui needs it built before a new frame starts. The pixels themselves are not used.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
    void TearDown() override {
        // A frame is still open after the last Frame() call and has to be closed before the
        // context goes away.
        if (_inFrame) ImGui::EndFrame();
        ImGui::DestroyContext(_context);
        rt.GetScreen().Reset();
    }

    // The ImGui frame stays open on return so that the list can still be read. The next call ends
    // it and refills the same background list, so take vertices from a frame before painting
    // another.
    const ImDrawList& Frame() {
        if (_inFrame) ImGui::EndFrame();
        ImGui::NewFrame();
        _inFrame = true;
        InterfacePainter::Paint(rt);
        return *ImGui::GetBackgroundDrawList();
    }

    GameObject& MakeCanvas(int sortOrder = 0) {
        GameObject& o = rt.CreateObject("Canvas");
        o.AddComponent<RectTransform>().FillParent();
        o.AddComponent<Canvas>().SortOrder = sortOrder;
        return o;
    }
    GameObject& Box(GameObject& parent, const char* name, Vector2 pos, Vector2 size) {
        GameObject& o = rt.CreateObject(name, &parent.GetScene(), &parent.GetTransform());
        auto& r = o.AddComponent<RectTransform>();
        // With both anchors at zero the offsets are plain distances from the parent's origin:
        // position (100, 100) and size (200, 100) give a box from (100, 100) to (300, 200).
        r.AnchorMin = r.AnchorMax = Vector2(0.0f);
        r.OffsetMin = pos;
        r.OffsetMax = pos + size;
        return o;
    }
    Image& ImageBox(GameObject& parent, const char* name, Vector2 pos, Vector2 size, const Color& color) {
        auto& image = Box(parent, name, pos, size).AddComponent<Image>();
        image.Color = color;
        return image;
    }

    // Indices of the vertices drawn exactly in `color`.
    static std::vector<int> VerticesIn(const ImDrawList& list, const Color& color) {
        std::vector<int> out;
        // The match is exact on the packed colour, alpha included, so a widget that is tinted or
        // faded no longer counts as drawn in its own colour. The tests use this to detect a
        // changed look.
        ImU32 col = SpriteShapes::Pack(color);
        for (int i = 0; i < list.VtxBuffer.Size; ++i)
            if (list.VtxBuffer[i].col == col) out.push_back(i);
        return out;
    }
    static ImVec2 Centre(const ImDrawList& list, const std::vector<int>& vertices) {
        // This is the mean of the vertices, not of the filled area, so text centres are
        // approximate. An empty set gives (0, 0), hence the checks for emptiness before it is
        // used.
        ImVec2 c(0, 0);
        for (int i : vertices) {
            c.x += list.VtxBuffer[i].pos.x / float(vertices.size());
            c.y += list.VtxBuffer[i].pos.y / float(vertices.size());
        }
        return c;
    }

    Runtime rt;

private:
    ImGuiContext* _context = nullptr;
    bool _inFrame = false;
};

TEST_F(InterfacePainterTest, PaintsShownWidgetsOnlyCanvasesInSortOrder) {
    // The canvas with the higher sort order is created first, so painting in order of creation
    // would fail the test.
    GameObject& top = MakeCanvas(5);
    GameObject& bottom = MakeCanvas(0);
    ImageBox(top, "Top", {10, 10}, {50, 50}, Marker1);
    ImageBox(bottom, "Bottom", {10, 10}, {50, 50}, Marker2);
    GameObject& hidden = Box(bottom, "Hidden", {0, 0}, {100, 100});
    // Two ways of hiding are covered: an inactive parent, which must take its child with it, and a
    // disabled component on an active object.
    hidden.SetActive(false);
    ImageBox(hidden, "UnderHidden", {0, 0}, {10, 10}, Marker3);
    ImageBox(bottom, "Disabled", {0, 0}, {10, 10}, Marker3).SetEnabled(false);

    const ImDrawList& list = Frame();
    // The indices come out ascending, so comparing the last one below with the first one above
    // proves that the two sets do not interleave.
    std::vector<int> above = VerticesIn(list, Marker1), below = VerticesIn(list, Marker2);
    ASSERT_FALSE(above.empty());
    ASSERT_FALSE(below.empty());
    EXPECT_LT(below.back(), above.front());  // the higher sort order is drawn later
    EXPECT_TRUE(VerticesIn(list, Marker3).empty());
    ImVec2 c = Centre(list, above);
    EXPECT_NEAR(c.x, 35, 0.5);
    EXPECT_NEAR(c.y, 35, 0.5);

    top.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(VerticesIn(Frame(), Marker1).empty());
}

TEST_F(InterfacePainterTest, TextIconsAndColourTagsReachTheDrawList) {
    GameObject& canvas = MakeCanvas();
    auto& text = Box(canvas, "Label", {100, 100}, {400, 64}).AddComponent<Text>();
    text.Value = "<color=#1A33E6>+12</color><sprite name=coin>";

    const ImDrawList& list = Frame();
    std::vector<int> tagged = VerticesIn(list, Color{0x1A / 255.0f, 0x33 / 255.0f, 0xE6 / 255.0f, 1});
    std::vector<int> coin = VerticesIn(list, CoinFace);
    ASSERT_FALSE(tagged.empty());
    ASSERT_FALSE(coin.empty());
    // The icon follows the number on the same line, and the run is centred in its box.
    ImVec2 digits = Centre(list, tagged), icon = Centre(list, coin);
    // The box spans 100 to 500 across and 100 to 164 down, so its centre is (300, 132). The wide
    // tolerance across allows for digits and icon differing in width.
    EXPECT_GT(icon.x, digits.x);
    EXPECT_NEAR(icon.y, digits.y, 8);
    EXPECT_NEAR((digits.x + icon.x) * 0.5f, 300, 30);
    EXPECT_NEAR(icon.y, 132, 8);

    // A faded label is drawn at its alpha.
    text.Alpha = 0.5f;
    EXPECT_TRUE(VerticesIn(Frame(), CoinFace).empty());
    // Reads the list of the frame just painted instead of painting again: the same coin must now
    // be there at half alpha.
    EXPECT_FALSE(VerticesIn(*ImGui::GetBackgroundDrawList(), Color{CoinFace.R, CoinFace.G, CoinFace.B, 0.5f}).empty());
}

TEST_F(InterfacePainterTest, ListViewClipsItsCells) {
    GameObject& canvas = MakeCanvas();
    GameObject& viewport = Box(canvas, "List", {100, 100}, {200, 100});
    viewport.AddComponent<ListView>();
    // The cell reaches from 180 to 240 on screen while the viewport ends at 200, so its lower 40
    // units stick out.
    ImageBox(viewport, "Cell", {0, 80}, {200, 60}, Marker1);

    const ImDrawList& list = Frame();
    std::vector<int> cell = VerticesIn(list, Marker1);
    ASSERT_FALSE(cell.empty());
    // The command drawing the cell is clipped to the viewport.
    unsigned int first = unsigned(cell.front()), seen = 0;
    bool found = false;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        unsigned int begin = seen, end = seen + cmd.ElemCount;
        seen = end;
        for (unsigned int i = begin; i < end && !found; ++i) {
            if (list.IdxBuffer[int(i)] != first) continue;
            found = true;
            EXPECT_FLOAT_EQ(cmd.ClipRect.x, 100);
            EXPECT_FLOAT_EQ(cmd.ClipRect.y, 100);
            EXPECT_FLOAT_EQ(cmd.ClipRect.z, 300);
            EXPECT_FLOAT_EQ(cmd.ClipRect.w, 200);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(InterfacePainterTest, ButtonsLookPressedWhileHeldLitWhenHoveredAndGreyWhenNotInteractable) {
    GameObject& canvas = MakeCanvas();
    GameObject& obj = Box(canvas, "Button", {100, 100}, {200, 80});
    auto& image = obj.AddComponent<Image>();
    image.Color = Marker1;
    auto& button = obj.AddComponent<Button>();

    EXPECT_FALSE(VerticesIn(Frame(), Marker1).empty());

    // The look follows the game's own pointer routing (finger 0 is the left button).
    auto pointer = [this](std::optional<TouchAction> action, Vector2 at) {
        // Input is only queued here; the step afterwards lets the runtime route it, so that the
        // next painted frame shows the new state.
        rt.Input().QueueMouseMove(at);
        if (action) rt.Input().QueueTouch(0, *action, at);
        rt.Step(1.0 / 60);
    };
    pointer(std::nullopt, {200, 140});
    EXPECT_TRUE(VerticesIn(Frame(), Marker1).empty());  // lit while hovered
    pointer(TouchAction::Down, {200, 140});
    const ImDrawList& held = Frame();
    EXPECT_TRUE(VerticesIn(held, Marker1).empty());  // darker while held
    // Holding scales the three colour channels by 0.78 and leaves alpha alone.
    EXPECT_FALSE(VerticesIn(held, Color{Marker1.R * 0.78f, Marker1.G * 0.78f, Marker1.B * 0.78f, 1}).empty());

    // Slid off while held: its own look again.
    pointer(TouchAction::Move, {600, 500});
    EXPECT_FALSE(VerticesIn(Frame(), Marker1).empty());
    // The finger is lifted away from the button, so the next case starts with nothing held.
    pointer(TouchAction::Up, {600, 500});
    Frame();

    button.Interactable = false;
    pointer(std::nullopt, {200, 140});  // greyed: no hover either
    EXPECT_TRUE(VerticesIn(Frame(), Marker1).empty());
    EXPECT_EQ(rt.Input().Pointers().Hovered(), nullptr);
}

TEST_F(InterfacePainterTest, LevelLabelsFollowTheMainCamera) {
    GameObject& camObj = rt.CreateObject("Camera");
    auto& camera = camObj.AddComponent<Camera>();
    camera.Tag = std::string(Camera::MainCameraTag);

    // These texts have neither a canvas nor a RectTransform, so their place on screen comes from
    // their world position seen through the main camera.
    auto label = [&](const char* name, Vector3 at, const Color& color) -> Text& {
        GameObject& o = rt.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& t = o.AddComponent<Text>();
        t.Value = "+5";
        t.TextColor = color;
        return t;
    };
    label("Ahead", {0, 0, 10}, Marker1);
    label("Above", {0, 3, 10}, Marker2);
    label("Behind", {0, 0, -10}, Marker3);

    const ImDrawList& list = Frame();
    std::vector<int> ahead = VerticesIn(list, Marker1), above = VerticesIn(list, Marker2);
    ASSERT_FALSE(ahead.empty());
    ASSERT_FALSE(above.empty());
    // Dividing by a negative depth would put this point in the middle of the screen as well, so
    // labels behind the camera have to be dropped explicitly.
    EXPECT_TRUE(VerticesIn(list, Marker3).empty());
    EXPECT_NEAR(Centre(list, ahead).x, 400, 10);
    EXPECT_NEAR(Centre(list, ahead).y, 300, 10);
    EXPECT_LT(Centre(list, above).y, 300 - 50);  // higher in the world is higher on screen

    // Without a main camera there is no view to place labels in.
    camera.Tag.clear();
    EXPECT_TRUE(VerticesIn(Frame(), Marker1).empty());
}

TEST_F(InterfacePainterTest, SteadyFramesAllocateNothing) {
    GameObject& camObj = rt.CreateObject("Camera");
    camObj.AddComponent<Camera>().Tag = std::string(Camera::MainCameraTag);
    GameObject& world = rt.CreateObject("Floating");
    world.GetTransform().SetPosition({0, 0, 8});
    world.AddComponent<Text>().Value = "<b>+3</b><sprite name=gem>";

    // The scene mixes a level label, a tagged title of two lines, a button with a sprite and a
    // partly filled bar, so the count covers several drawing paths at once.
    GameObject& canvas = MakeCanvas();
    Box(canvas, "Title", {0, 0}, {400, 64}).AddComponent<Text>().Value = "Level <color=#F8E288>2</color>\ncompleted";
    GameObject& button = Box(canvas, "Button", {0, 100}, {200, 80});
    button.AddComponent<Button>();
    ImageBox(button, "Icon", {0, 0}, {40, 40}, Color{1, 1, 1, 1}).SpriteId = "lock";
    ImageBox(canvas, "Bar", {0, 200}, {300, 20}, Marker1).SetFillAmount(0.4f);
    ImGui::GetIO().MousePos = ImVec2(100, 140);
    ImGui::GetIO().MouseDown[0] = true;

    // The first frames may allocate while buffers grow to the size of the scene. The guard is
    // created after them, so it counts just the third frame, which paints the same unchanged
    // scene.
    Frame();
    Frame();
    Testing::AllocationGuard guard;
    Frame();
    EXPECT_EQ(guard.Count(), 0u);
}

}  // namespace
