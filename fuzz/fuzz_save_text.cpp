// libFuzzer: a save text given to the game's own persistor (every persistent asset of the
// content), then the same text as a backup that fills unread entries.
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "game/content/GameContent.h"
#include "game/variables/VariablePersistor.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
struct Game {
    Engine::Runtime rt;
    Content::GameContent content;
    std::vector<std::string> keys;
    Game() {
        Engine::Log::SetEnabled(false);
        content = Content::GameContent::Load(Content::GameContent::DefaultDirectory(), rt.Assets());
        rt.Assets().EnableAll();
        for (auto* item : content.Persistors.at(0)->TestOnly_GetItems()) keys.push_back(item->GetKey());
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static struct Game game;  // "struct": a namespace Game is in scope too
    std::string text(reinterpret_cast<const char*>(data), size);
    auto& persistor = *game.content.Persistors.at(0);
    try {
        persistor.SetStringValue(text);
        persistor.TakeLoadDamage();
    } catch (const std::exception&) {
    }
    persistor.SetStringValueParts(text, game.keys);
    // Whatever loaded must save again.
    (void)persistor.GetStringValue();
    return 0;
}
