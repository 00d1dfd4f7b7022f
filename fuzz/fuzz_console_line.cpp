// libFuzzer: console lines run against one real headless game that booted, accepted the terms
// and played a few seconds first. Lines that move time (advance, hold) or end the game are
// left out: one such line may run frames for days.
#include "FuzzGame.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {
bool MovesTime(const std::string& line) {
    std::istringstream in(line);
    std::string first;
    in >> first;
    return first == "advance" || first == "hold" || first == "quit";
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)Fuzz::BootedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::FuzzGame& game = Fuzz::BootedGame();
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    int n = 0;
    for (std::string line; std::getline(lines, line) && n < 16; ++n)
        if (!MovesTime(line)) (void)game.Console->Execute(line);
    return 0;
}
