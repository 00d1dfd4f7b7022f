/*
 * Lists the interface as slash-separated paths with kind, caption, state and pixel rectangle, and
 * lets a caller click, hold or scroll a widget by its path. Collect sorts the root canvases and
 * sends a Walker through each; DescribeInterface returns what it gathered. ClickPath, HoldPath and
 * ScrollPath first start pending objects, then collect afresh, look the path up and check the
 * widget's state before acting. They return an empty string on success and otherwise a sentence
 * saying why nothing was done.
 */
#include "engine/ui/InterfaceTree.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

namespace Engine::UI {
namespace {

// Pairs the reported description with pointers into the live scene. The pointers do not own or
// track the objects, so entries are collected anew for each request and not kept.
struct Entry {
    WidgetInfo Info;
    GameObject* Object = nullptr;
    Component* Widget = nullptr;  // null for panels
};

struct Classified {
    const char* Kind = nullptr;
    Component* Widget = nullptr;
};

template <typename T>
Component* Find(const GameObject& obj) {
    return obj.GetComponent<T>();
}

// The strongest widget on the object decides its kind: controls over labels over looks.
Classified Classify(const GameObject& obj) {
    // The order of these tests is the priority: an object holding both a Button and an Image is
    // listed as a button.
    if (auto* c = Find<Button>(obj)) return {"button", c};
    if (auto* c = Find<Toggle>(obj)) return {"toggle", c};
    if (auto* c = Find<Slider>(obj)) return {"slider", c};
    if (auto* c = Find<ListView>(obj)) return {"list", c};
    if (auto* c = Find<Text>(obj)) return {"text", c};
    if (auto* c = Find<Image>(obj)) return {"image", c};
    if (auto* c = Find<Gradient>(obj)) return {"gradient", c};
    return {};
}

// The caption of a control: the first Text below it that would show with it, else the
// first Text below it at all.
const Text* Caption(const GameObject& obj, bool onlyShowing) {
    // Depth first: a child's own Text comes before those deeper in it, and both come before the
    // next sibling.
    for (Transform* child : obj.GetTransform().Children()) {
        const GameObject& c = child->GetGameObject();
        // When looking for a showing caption, a child that is switched off is skipped along with
        // everything below it.
        if (c.IsDestroyed() || (onlyShowing && !c.IsActiveSelf())) continue;
        if (auto* text = c.GetComponent<Text>(); text && (!onlyShowing || text->Enabled())) return text;
        if (const Text* t = Caption(c, onlyShowing)) return t;
    }
    return nullptr;
}

// Children in listing order: a list's cells by row, after its other children.
std::vector<GameObject*> OrderedChildren(const GameObject& obj) {
    std::vector<GameObject*> out;
    for (Transform* child : obj.GetTransform().Children())
        if (!child->GetGameObject().IsDestroyed()) out.push_back(&child->GetGameObject());
    if (auto* list = obj.GetComponent<ListView>()) {
        // Children that are not cells all rank -1, so they come first and the stable sort keeps
        // their order. Row 2, a header and row 0 become header, row 0, row 2.
        auto rank = [list](GameObject* o) {
            int row = list->IndexOf(*o);
            return row < 0 ? -1 : row;
        };
        std::stable_sort(out.begin(), out.end(), [&](GameObject* a, GameObject* b) { return rank(a) < rank(b); });
    }
    return out;
}

// Appends entries to a shared vector, each parent ahead of its descendants.
class Walker {
public:
    explicit Walker(std::vector<Entry>& out) : _out(out) {}

    // Lists `obj` and its subtree; answers whether the subtree holds any widget.
    bool Visit(GameObject& obj, const std::string& path, bool canvasShown) {
        Classified k = Classify(obj);
        // Remembered as an index, because visiting the children grows the vector and may move its
        // elements.
        size_t slot = _out.size();
        _out.push_back(Entry{WidgetInfo{path, k.Kind ? k.Kind : "panel", "", false, false}, &obj, k.Widget});

        bool below = false;
        std::unordered_map<std::string, int> seen;
        for (GameObject* child : OrderedChildren(obj)) {
            // Siblings sharing a name are numbered from the second on: Row, Row#2, Row#3. The
            // count includes children whose own entry is dropped later, so the numbers of the
            // listed ones can have gaps.
            int n = ++seen[child->Name()];
            std::string childPath = path + "/" + child->Name();
            if (n > 1) childPath += fmt::format("#{}", n);
            below |= Visit(*child, childPath, canvasShown);
        }

        bool isPanel = !k.Kind && (obj.GetComponent<RectTransform>() || obj.GetComponent<Canvas>());
        // An object that is neither a widget nor a panel with widgets below loses its entry.
        // Descendants already listed stay, with this object's name still in their paths, and the
        // returned flag keeps the panels above them.
        if (!k.Kind && !(isPanel && below)) {
            _out.erase(_out.begin() + std::ptrdiff_t(slot));
            return below;
        }
        // Taking a reference is fine from here on, since the children are done and the vector no
        // longer grows during this visit.
        Entry& e = _out[slot];
        // canvasShown carries the root canvas's state down, because a disabled canvas component
        // does not make the objects below it inactive.
        e.Info.Shown = canvasShown && obj.IsActiveInHierarchy() && (!k.Widget || k.Widget->Enabled());
        if (auto* b = dynamic_cast<Button*>(k.Widget)) e.Info.Interactable = e.Info.Shown && b->Interactable;
        if (auto* t = dynamic_cast<Toggle*>(k.Widget)) e.Info.Interactable = e.Info.Shown && t->Interactable;
        if (auto* s = dynamic_cast<Slider*>(k.Widget)) e.Info.Interactable = e.Info.Shown && s->Interactable;

        const Text* text = obj.GetComponent<Text>();
        if (!text && (dynamic_cast<Button*>(k.Widget) || dynamic_cast<Toggle*>(k.Widget))) {
            // A Text on the control itself has precedence. The second search ignores visibility,
            // so a control whose texts are all hidden still gets a caption.
            text = Caption(obj, true);
            if (!text) text = Caption(obj, false);
        }
        if (text) e.Info.Text = text->Value;
        if (const Canvas* root = Canvas::RootOf(obj)) {
            const Rect r = CanvasLayout::RectOf(obj);
            const float scale = root->Scale();
            // Reported in pixels, the unit taps use: a left edge at 200 units with scale 1.5 is
            // listed as 300.
            e.Info.X = r.Min.x * scale;
            e.Info.Y = r.Min.y * scale;
            e.Info.W = r.Size().x * scale;
            e.Info.H = r.Size().y * scale;
        }
        return true;
    }

private:
    std::vector<Entry>& _out;
};

std::vector<Entry> Collect(Runtime& runtime) {
    std::vector<Canvas*> roots;
    for (Canvas* c : runtime.Scenes().FindObjectsOfType<Canvas>(true))
        if (c->IsRoot() && !c->GetGameObject().IsDestroyed()) roots.push_back(c);
    // Bottom canvas first, so the listing follows drawing order.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->DrawsBelow(*b); });

    std::vector<Entry> out;
    Walker walker(out);
    std::unordered_map<std::string, int> seen;
    for (Canvas* c : roots) {
        const std::string& name = c->GetGameObject().Name();
        int n = ++seen[name];
        // Root canvases with equal names are numbered in the same way as siblings, in the sorted
        // order.
        walker.Visit(c->GetGameObject(), n > 1 ? fmt::format("{}#{}", name, n) : name, c->IsActiveAndEnabled());
    }
    return out;
}

// The press lands between frames: what was made since the last one is started first, as a
// frame would before its input, so a window opened just now has wired its buttons.
std::vector<Entry> CollectForInput(Runtime& runtime) {
    // Has to run before Collect, as starting objects may add widgets or change their state.
    runtime.StartPending();
    return Collect(runtime);
}

std::string NotWired(std::string_view path) {
    return fmt::format("'{}' is not wired to anything: pressing it would do nothing", path);
}

}  // namespace

std::vector<WidgetInfo> DescribeInterface(Runtime& runtime, bool includeHidden) {
    std::vector<WidgetInfo> out;
    // Info can be moved out because the collected entries are temporary and dropped after the
    // loop.
    for (Entry& e : Collect(runtime))
        if (includeHidden || e.Info.Shown) out.push_back(std::move(e.Info));
    return out;
}

std::string ClickPath(Runtime& runtime, std::string_view path) {
    std::vector<Entry> entries = CollectForInput(runtime);
    // Paths are compared whole, including any #n suffix, and the first match is taken.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Info.Path == path; });
    if (it == entries.end()) return fmt::format("no widget at '{}'", path);
    if (!it->Info.Shown) return fmt::format("'{}' is hidden", path);
    if (auto* button = dynamic_cast<Button*>(it->Widget)) {
        // Tested before the listeners, so a disabled button is reported as not interactable even
        // when nothing is wired to it.
        if (!button->IsUsable()) return fmt::format("'{}' is not interactable", path);
        if (!button->HasListeners()) return NotWired(path);
        if (!button->Press()) return fmt::format("'{}' is not interactable", path);
        button->Release();
        button->Click();
        return {};
    }
    if (auto* toggle = dynamic_cast<Toggle*>(it->Widget)) {
        // No check for listeners here: pressing a toggle changes its own state, so it has an
        // effect even when nobody listens.
        if (!toggle->Press()) return fmt::format("'{}' is not interactable", path);
        return {};
    }
    return fmt::format("'{}' is a {}, not a button or toggle: it is not clickable", path, it->Info.Kind);
}

std::string HoldPath(Runtime& runtime, std::string_view path, double seconds, const std::function<void(double)>& advance) {
    std::vector<Entry> entries = CollectForInput(runtime);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Info.Path == path; });
    if (it == entries.end()) return fmt::format("no widget at '{}'", path);
    if (!it->Info.Shown) return fmt::format("'{}' is hidden", path);
    auto* button = dynamic_cast<Button*>(it->Widget);
    if (!button) return fmt::format("'{}' is a {}, not a button: it cannot be held", path, it->Info.Kind);
    // Asked only of a usable button; an unusable one goes on to Press, whose refusal gives the
    // message about interactability.
    if (button->IsUsable() && !button->HasListeners()) return NotWired(path);
    if (!button->Press()) return fmt::format("'{}' is not interactable", path);
    // The button may go while it is held (a window closes): follow it by reference.
    Ref<Button> held(button);
    // Time passes while the button is down, so press listeners can measure the hold. Without an
    // advance function the release follows at once.
    if (advance) advance(seconds);
    // A button destroyed during the hold gets neither release nor click, and the hold still counts
    // as done. One that was only hidden has already released in OnDisable, and its click emits
    // nothing.
    if (Button* still = held.Get()) {
        still->Release();
        still->Click();
    }
    return {};
}

std::string ScrollPath(Runtime& runtime, std::string_view path, float notches) {
    std::vector<Entry> entries = CollectForInput(runtime);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Info.Path == path; });
    if (it == entries.end()) return fmt::format("no widget at '{}'", path);
    if (!it->Info.Shown) return fmt::format("'{}' is hidden", path);
    auto* list = dynamic_cast<ListView*>(it->Widget);
    if (!list) return fmt::format("'{}' is a {}, not a list: it cannot be scrolled", path, it->Info.Kind);
    // Checked up front so that the caller gets a reason instead of a scroll without effect.
    if (!list->ScrollEnabled) return fmt::format("'{}' does not scroll now", path);
    list->ScrollWheel(notches);
    // The cells follow at once, as they would by the next frame.
    list->Refresh();
    return {};
}

}  // namespace Engine::UI
