#include "game/variables/ServicesInit.h"

namespace Variables::Source::Utils {

std::atomic<bool> ServicesInit::IsInitialized{false};

namespace {
Engine::RemoteConfig& Config() {
    static Engine::RemoteConfig config;
    return config;
}
}  // namespace

void ServicesInit::Initialize() {}

Engine::RemoteConfig& ServicesInit::RemoteConfig() { return Config(); }

void ServicesInit::ResetForTests() {
    IsInitialized = false;
    Config().SetActivated({});
    Config().SetDefaults({});
}

}  // namespace Variables::Source::Utils
