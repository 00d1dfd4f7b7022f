// libFuzzer: a save text given to the persistor of a game that booted and played a few
// seconds (every persistent asset of the content, holding what the game made of them), then
// the same text as a backup that fills unread entries.
#include "FuzzGame.h"

#include "game/variables/VariablePersistor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
struct Save {
    Korvel::Variables::Persistance::VariablePersistor* Persistor = nullptr;
    std::vector<std::string> Keys;
    Save() {
        Persistor = Fuzz::BootedGame().Host.GameContent().Persistors.at(0);
        for (auto* item : Persistor->TestOnly_GetItems()) Keys.push_back(item->GetKey());
    }
};
Save& TheSave() {
    static Save save;
    return save;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)TheSave();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Save& save = TheSave();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto& persistor = *save.Persistor;
    try {
        persistor.SetStringValue(text);
        persistor.TakeLoadDamage();
    } catch (const std::exception&) {
    }
    persistor.SetStringValueParts(text, save.Keys);
    // Whatever loaded must save again.
    (void)persistor.GetStringValue();
    return 0;
}
