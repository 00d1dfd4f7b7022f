/*
 * Builds interface pieces in code: the top bar with its coin and gem counters, the layer their
 * icons fly on, and the job markers with their overlay. BuildTopBar creates both counters first,
 * then one flight layer, and ties each counter to that layer with a CurrencyFlight. The flight
 * layer and the marker overlay are canvases of their own, and both get their scaling from
 * SetUpScreenScaling.
 */
#include "game/ui/HudPrefabs.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CurrencyFlight.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/MatchWidthOrHeightUIAdaptor.h"
#include "game/ui/jobs/JobsDisplayItem.h"
#include "game/ui/jobs/JobsDisplayUi.h"
#include "game/ui/utils/UiUtils.h"
#include "game/ui/utils/WidgetBuilders.h"

#include <tuple>

namespace UI {
namespace {
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Narrow enough that the company panel, both counters and the settings button share a 4:3
// canvas (960 wide) without touching.
const Vector2 CounterSize{260, 72};
const Vector2 MarkerSize{88, 88};

using B = UI::Utils::WidgetBuilders;

// Builds one counter: icon on the left, amount in the middle, plus button on the right. The x
// offset is measured from the anchor to the counter's centre, so a counter on the right edge needs
// a negative one.
CurrencyView& BuildCounter(GameObject& bar, const char* name, const Vector2& anchor, float x, const char* icon,
                           Services::Currency* currency, Gameplay::Model::CompanyModel* company) {
    GameObject& root = B::Child(bar, name, anchor, CounterSize, Vector2(x, 0));
    root.SetActive(false);  // the parts first, then the life cycle
    B::Image(root, "panel", Engine::Color{0.08f, 0.12f, 0.1f, 0.7f}, true);
    // Must stay the first child: BuildTopBar takes the front child as the place where flying icons
    // land.
    B::Image(B::Child(root, "Icon", Vector2(0, 0.5f), Vector2(56), Vector2(40, 0)), icon, Engine::Color{1, 1, 1, 1}, false);

    GameObject& label = B::Bare(root, "AmountText");
    auto& labelRect = label.AddComponent<RectTransform>();
    labelRect.FillParent();
    // The icon is 56 wide and centred at 40, so it ends at 68; 76 leaves a gap of 8. The plus
    // button mirrors it on the right, which leaves 260 - 152 = 108 for the amount.
    labelRect.OffsetMin = Vector2(76, 0);
    labelRect.OffsetMax = Vector2(-76, 0);
    auto& text = label.AddComponent<Engine::UI::Text>();

    GameObject& plus = B::Child(root, "PlusButton", Vector2(1, 0.5f), Vector2(56), Vector2(-40, 0));
    // Starts with the locked look; CurrencyView picks the sprite once it hears the company level.
    auto& plusImage = B::Image(plus, HudPrefabs::InactivePlusSprite, Engine::Color{1, 1, 1, 1}, true);
    auto& button = plus.AddComponent<Engine::UI::Button>();

    CurrencyView::Setup s;
    s.Text = &text;
    s.Button = &button;
    s.PlusImage = &plusImage;
    s.ActivePlusSprite = HudPrefabs::ActivePlusSprite;
    s.InactivePlusSprite = HudPrefabs::InactivePlusSprite;
    s.Currency = currency;
    s.CompanyModel = company;
    // Added while the root is still inactive, so the view gets its finished parts before its life
    // cycle starts.
    auto& view = root.AddComponent<CurrencyView>(std::move(s));
    root.SetActive(true);
    return view;
}

// A canvas of its own above every window, so coins flying from a reward window are seen
// over it. The icons sit a few empty levels down: decoration that neither takes the pointer
// nor counts as a panel that job markers keep clear of.
GameObject& BuildFlightLayer(GameObject& canvas) {
    // Created in the scene without a parent, so it is not nested in the canvas passed in, which
    // only supplies the scene.
    GameObject& flights = canvas.GetScene().CreateObject("CurrencyFlights");
    flights.AddComponent<RectTransform>().FillParent();
    flights.AddComponent<Engine::UI::Canvas>().SortOrder = HudPrefabs::CurrencyFlightsSortOrder;
    HudPrefabs::SetUpScreenScaling(flights);
    GameObject* layer = &flights;
    for (int depth = 0; depth < 3; ++depth) {
        // Each pass goes one level deeper and fills its parent, so the innermost object still
        // covers the whole canvas and positions on it match canvas units.
        layer = &B::Bare(*layer, "Air");
        layer->AddComponent<RectTransform>().FillParent();
    }
    return *layer;
}
}  // namespace

// Can be called on an object with or without a canvas, and again on the same one: an existing
// canvas and adaptor are reused, so a repeat call only sets the values anew.
void HudPrefabs::SetUpScreenScaling(GameObject& canvasObject, Vector2 referenceResolution) {
    auto* canvas = canvasObject.GetComponent<Engine::UI::Canvas>();
    if (!canvas) canvas = &canvasObject.AddComponent<Engine::UI::Canvas>();
    canvas->ReferenceResolution = referenceResolution;
    canvas->ScaleWithScreenSize = true;
    canvas->MinimumSize = MinimumCanvasSize;
    // A screen canvas's tree is the interface the pointer test knows.
    UI::Utils::UiUtils::PutOnUiLayer(canvasObject);
    // The adaptor holds the canvas pointer, so the canvas has to exist by now.
    if (!canvasObject.GetComponent<MatchWidthOrHeightUIAdaptor>()) canvasObject.AddComponent<MatchWidthOrHeightUIAdaptor>(canvas);
}

HudPrefabs::TopBar HudPrefabs::BuildTopBar(GameObject& canvas, Services::Currency* coins, Services::Currency* gems,
                                           Gameplay::Model::CompanyModel* company) {
    GameObject& bar = B::Bare(canvas, "TopBar");
    auto& rect = bar.AddComponent<RectTransform>();
    // The x anchors stretch the bar over the full width; both y anchors are 0, so the height comes
    // from the offsets alone and stays TopBarHeight.
    rect.AnchorMin = Vector2(0, 0);
    rect.AnchorMax = Vector2(1, 0);
    rect.OffsetMin = Vector2(0, 0);
    rect.OffsetMax = Vector2(0, TopBarHeight);
    TopBar t;
    // Coins beside the company panel (which ends 226 from the left), gems beside the settings
    // button (which starts 165 from the right), 12 apart.
    t.Coins = &BuildCounter(bar, "CoinsView", Vector2(0, 0.5f), 226 + 12 + CounterSize.x / 2, "coin", coins, company);
    // On a canvas 960 wide the coins are centred at 226 + 12 + 130 = 368 and cover 238 to 498; the
    // gems are centred at 960 - 307 = 653 and cover 523 to 783. That leaves 25 between them, so a
    // wider CounterSize soon makes them touch.
    t.Gems = &BuildCounter(bar, "GemsView", Vector2(1, 0.5f), -(165 + 12 + CounterSize.x / 2), "gem", gems, company);
    // One layer serves both currencies; each flight adds its own icons to it.
    GameObject& air = BuildFlightLayer(canvas);
    for (auto [view, currency, sprite] : {std::tuple{t.Coins, coins, "coin"}, std::tuple{t.Gems, gems, "gem"}}) {
        CurrencyFlight::Setup f;
        f.Currency = currency;
        f.CounterIcon = &view->GetGameObject().GetTransform().Children().front()->GetGameObject();  // "Icon"
        f.FlightLayer = &air;
        f.Sprite = sprite;
        // Sits on the counter's own object, beside its CurrencyView. Both watch the same balance,
        // but neither knows of the other.
        view->GetGameObject().AddComponent<CurrencyFlight>(std::move(f));
    }
    return t;
}

// Returns a recipe, not an object: the function runs on the root it is given and adds the parts
// there. The item receives pointers to the button, the progress ring and the root's rectangle, so
// these must be made before it.
Engine::Prefab HudPrefabs::JobMarker() {
    return {"JobMarker", [](GameObject& root) {
                auto& rect = root.AddComponent<RectTransform>();
                rect.Place(Vector2(0.5f), MarkerSize);
                B::Image(root, "marker", Engine::Color{1, 1, 1, 0.95f}, true);
                auto& button = root.AddComponent<Engine::UI::Button>();
                GameObject& ring = B::Bare(root, "Progress");
                ring.AddComponent<RectTransform>().FillParent();
                auto& progress = B::Image(ring, "ring", Engine::Color{0.35f, 0.8f, 0.3f, 1}, false);
                GameObject& icon = B::Bare(root, "Icon");
                // Half of the marker's 88, so the arrow is 44 across and leaves the ring around it
                // visible.
                icon.AddComponent<RectTransform>().Place(Vector2(0.5f), MarkerSize * 0.5f);
                B::Image(icon, "arrow", Engine::Color{0.2f, 0.15f, 0.1f, 1}, false);
                root.AddComponent<Jobs::JobsDisplayItem>(&button, &progress, &rect);
            }};
}

Jobs::JobsDisplayUi& HudPrefabs::BuildJobMarkerOverlay(Engine::Scene& scene, Gameplay::Systems::Jobs::JobsList* waitingJobs,
                                                       bool showOffscreenJobs) {
    GameObject& overlay = scene.CreateObject("JobMarkers");
    overlay.AddComponent<RectTransform>().FillParent();
    auto& canvas = overlay.AddComponent<Engine::UI::Canvas>();
    canvas.SortOrder = JobMarkersSortOrder;
    // Finds the canvas added above and keeps it, along with the sort order already set.
    SetUpScreenScaling(overlay);
    return overlay.AddComponent<Jobs::JobsDisplayUi>(waitingJobs, JobMarker(), showOffscreenJobs);
}

}  // namespace UI
