// libFuzzer: a remote settings override file and the typed reads of its values.
#include "FuzzGame.h"

#include "engine/platform/RemoteConfig.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader runs in a process whose game booted and played a few seconds.
    (void)Fuzz::BootedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto fetch = Engine::RemoteConfig::Parse(text, "remote_config.json");
    for (const auto& [key, value] : fetch.Values) {
        (void)value.BooleanValue();
        (void)value.LongValue();
        (void)value.Low32Value();
    }
    // The text itself as one value, as a service could send it.
    Engine::RemoteConfigValue raw{std::string(text)};
    (void)raw.BooleanValue();
    (void)raw.LongValue();
    (void)raw.Low32Value();
    return 0;
}
