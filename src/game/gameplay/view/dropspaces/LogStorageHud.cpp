/*
 * Feeds the label over a storage with its stored amount, its capacity and the processing
 * countdown. Start subscribes to the two counts and turns each change into _amountText; Refresh
 * later copies that text and the storage's current progress into Face. Setup has to name the
 * storage before Start runs, because the subscription is made there.
 */
#include "game/gameplay/view/dropspaces/LogStorageHud.h"

#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/view/DisplayPriority.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/services/PriceFormatter.h"

namespace Gameplay::View::DropSpaces {

LogStorageHud::LogStorageHud(LogStorage* logStorage, Engine::UI::Text* amountLabel)
    : WorldWidget(Style::Counter, DisplayPriority::Counter) {
    Face.Symbol = "logs";
    Setup(logStorage, amountLabel);
}

void LogStorageHud::Setup(LogStorage* logStorage, Engine::UI::Text* amountLabel) {
    _logStorage = logStorage;
    _storage = Engine::Ref<LogStorage>(logStorage);
    _amountLabel = amountLabel;
}

void LogStorageHud::Refresh() {
    // The text is empty until the subscription in Start delivers its first pair, so the label
    // stays hidden instead of showing a blank face.
    Face.Visible = !_amountText.empty();
    if (!Face.Visible) return;
    Face.Text = _amountText;
    const LogStorage* storage = _storage.Get();
    // The storage may be gone by the time the label is drawn; the reference then answers null and
    // the countdown is hidden, while the last amount stays on show.
    Face.Under.Shown = storage && storage->IsProcessing() && storage->GetGameObject().IsActiveInHierarchy();
    if (!Face.Under.Shown) return;
    Face.Under.Value = storage->ProgressValue();
    Face.Under.Text = storage->ProgressText();
}

void LogStorageHud::Start() {
    if (!_logStorage) {
        Engine::Log::Error("Log storage - the storage label has no storage");
        return;
    }
    // Combining both counts means a capacity upgrade rewrites the text just as a delivery does.
    Disposables().Add(Engine::Rx::CombineLatest(_logStorage->LogsStored.AsObservable(),
                                                _logStorage->LogsCapacity.AsObservable(),
                                                [](const int& stored, const int& capacity) {
                                                    return std::make_pair(stored, capacity);
                                                })
                          .Subscribe([this](const std::pair<int, int>& v) {
                              _amountText = Services::PriceFormatter::FormatPrice(v.first, false) + "/" +
                                            Services::PriceFormatter::FormatPrice(v.second, false);
                              if (_amountLabel) _amountLabel->Value = _amountText;
                          }));
}

}  // namespace Gameplay::View::DropSpaces
