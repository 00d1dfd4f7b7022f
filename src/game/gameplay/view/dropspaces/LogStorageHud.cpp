/*
 * Keeps a text of stored and maximum logs current by listening to both values of a storage.
 */
#include "game/gameplay/view/dropspaces/LogStorageHud.h"

#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Text.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/services/PriceFormatter.h"

namespace Gameplay::View::DropSpaces {

// The storage has to be set before this runs, because the subscription is made here once and a
// later Setup does not move it to another storage. The label is looked up at each change, so a
// label replaced later gets the next text.
void LogStorageHud::Start() {
    if (!_logStorage) {
        Engine::Log::Error("Log storage - the storage label has no storage");
        return;
    }
    Disposables().Add(Engine::Rx::CombineLatest(_logStorage->LogsStored.AsObservable(),
                                                _logStorage->LogsCapacity.AsObservable(),
                                                [](const int& stored, const int& capacity) {
                                                    return std::make_pair(stored, capacity);
                                                })
                          .Subscribe([this](const std::pair<int, int>& v) {
                              // The text is kept here even without a label, for AmountText.
                              _amountText = Services::PriceFormatter::FormatPrice(v.first, false) + "/" +
                                            Services::PriceFormatter::FormatPrice(v.second, false);
                              if (_amountLabel) _amountLabel->Value = _amountText;
                          }));
}

}  // namespace Gameplay::View::DropSpaces
