/*
 * Turns a number of seconds into minutes and seconds, and rewrites a timer text only when the
 * whole second changes.
 */
#include "game/ui/boosters/BoosterTimeText.h"

#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace UI::Boosters {

std::string FormatBoosterTime(double seconds) {
    // Written as a negation so that NaN also becomes zero.
    if (!(seconds > 0)) seconds = 0;
    // For example, 125.4 gives 2 minutes and a rest of 5.4, cut to 5: 02:05.
    double minutes = std::floor(seconds / 60);
    double rest = std::floor(seconds - minutes * 60);
    return fmt::format("{:02}:{:02}", (long long)minutes, (long long)rest);
}

void SetBoosterTimer(Engine::UI::Text* text, double seconds, long long& shownSecond) {
    long long second = seconds > 0 ? (long long)std::floor(seconds) : 0;
    if (!text || second == shownSecond) return;
    shownSecond = second;
    text->Value = FormatBoosterTime(seconds);
}

}  // namespace UI::Boosters
