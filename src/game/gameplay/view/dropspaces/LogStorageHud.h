#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace Gameplay::View::DropSpaces {

class LogStorage;

// The label over a storage: stored / capacity.
class LogStorageHud : public Engine::Component {
public:
    LogStorageHud() = default;
    // `amountLabel` is optional: the text is copied into it.
    explicit LogStorageHud(LogStorage* logStorage, Engine::UI::Text* amountLabel = nullptr)
        : _logStorage(logStorage), _amountLabel(amountLabel) {}
    void Setup(LogStorage* logStorage, Engine::UI::Text* amountLabel = nullptr) {
        _logStorage = logStorage;
        _amountLabel = amountLabel;
    }

    const std::string& AmountText() const { return _amountText; }

protected:
    void Start() override;

private:
    LogStorage* _logStorage = nullptr;
    Engine::UI::Text* _amountLabel = nullptr;
    std::string _amountText;
};

}  // namespace Gameplay::View::DropSpaces
