// libFuzzer: an imported save (a .tcsave document or its clipboard form) and every file in it.
#include "FuzzGame.h"

#include "engine/Runtime.h"
#include "game/services/saveexport/SaveArchive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
// The content the checks load saves into: its own world, apart from the booted game.
struct CheckWorld {
    Engine::Runtime World;
    Content::GameContent Content = Content::GameContent::Load(Content::GameContent::DefaultDirectory(), World.Assets());
};
CheckWorld& Checks() {
    static CheckWorld* world = new CheckWorld();
    return *world;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)Fuzz::BootedGame();
    (void)Checks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto archive = Services::SaveExport::SaveArchive::Read(text, Checks().Content, error)) {
        // What passed must pass again from its own document.
        if (!Services::SaveExport::SaveArchive::Read(archive->ToDocument(), Checks().Content, error)) __builtin_trap();
    }
    return 0;
}
