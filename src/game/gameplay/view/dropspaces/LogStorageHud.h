#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/WorldWidget.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace Gameplay::View::DropSpaces {

class LogStorage;

// The label over a storage: stored / capacity, with the countdown while a log is processed.
class LogStorageHud : public Engine::UI::WorldWidget {
public:
    LogStorageHud() : LogStorageHud(nullptr) {}
    // `amountLabel` is optional: the text is copied into it.
    explicit LogStorageHud(LogStorage* logStorage, Engine::UI::Text* amountLabel = nullptr);
    void Setup(LogStorage* logStorage, Engine::UI::Text* amountLabel = nullptr);

    const std::string& AmountText() const { return _amountText; }

    void Refresh() override;

protected:
    void Start() override;

private:
    LogStorage* _logStorage = nullptr;
    Engine::Ref<LogStorage> _storage;  // the same, safe to read while drawing
    Engine::UI::Text* _amountLabel = nullptr;
    std::string _amountText;
};

}  // namespace Gameplay::View::DropSpaces
