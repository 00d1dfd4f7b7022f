/*
 * Holds the amount, bar value and countdown that the truck pushes in, and shows them in two ways.
 * The update methods store the new value and copy texts into the optional text widgets at once,
 * while Refresh later carries the stored state over to the face.
 */
#include "game/gameplay/view/VehicleHud.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/view/DisplayPriority.h"
#include "game/services/PriceFormatter.h"

#include <fmt/format.h>

#include <iterator>

namespace Gameplay::View {

VehicleHud::VehicleHud(Setup setup) : WorldWidget(Style::Counter, DisplayPriority::Counter), _s(setup) {
    Face.Symbol = "logs";
    // Written every loading frame: keep it in the string's own buffer.
    _loadingTimeText.reserve(15);
}

void VehicleHud::Refresh() {
    // The amount is empty until the first UpdateLogs, so the display stays hidden until then and
    // the stale face is left alone.
    Face.Visible = !_amountText.empty();
    if (!Face.Visible) return;
    Face.Text = _amountText;
    Face.Under.Shown = _progressVisible;
    if (!_progressVisible) return;
    Face.Under.Value = _loadingSlider;
    Face.Under.Text = _loadingTimeText;
}

void VehicleHud::UpdateLogs(int loaded, int capacity) {
    _amountText = Services::PriceFormatter::FormatPrice(loaded, false) + "/" +
                  Services::PriceFormatter::FormatPrice(capacity, false);
    if (_s.AmountText) _s.AmountText->Value = _amountText;
}

void VehicleHud::SetProgressVisible(bool visible) {
    _progressVisible = visible;
    if (_s.LoadingTimeText) _s.LoadingTimeText->GetGameObject().SetActive(visible);
}

void VehicleHud::UpdateLoadingProgress(float progress, float timeRemaining) {
    _loadingSlider = progress;
    _loadingTimeText.clear();
    // Clearing first and then appending reuses the string's buffer. A time of 2.34 is written as
    // "2.3s".
    fmt::format_to(std::back_inserter(_loadingTimeText), "{:.1f}s", timeRemaining);
    if (_s.LoadingTimeText) _s.LoadingTimeText->Value = _loadingTimeText;
}

}  // namespace Gameplay::View
