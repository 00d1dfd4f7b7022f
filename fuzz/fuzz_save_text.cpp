// libFuzzer: the save container and the records it carries.
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/variables/VariablePersistor.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    UI::Utils::GenericStorage storage;
    Services::LevelProgress::LevelProgressService progress;
    Korvel::Variables::Persistance::VariablePersistor p("fuzz.save", {&storage, &progress}, nullptr);
    try {
        p.SetStringValue(text);
    } catch (const std::exception&) {
    }
    return 0;
}
