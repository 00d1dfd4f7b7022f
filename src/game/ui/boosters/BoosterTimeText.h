#pragma once
#include <string>

namespace Engine::UI {
class Text;
}

namespace UI::Boosters {

// "{0:00}:{1:00}" of whole minutes and seconds, e.g. 01:05 for 65.9 s; 00:00 below zero.
std::string FormatBoosterTime(double seconds);

// Writes the time into `text` only when its whole second differs from `shownSecond`.
void SetBoosterTimer(Engine::UI::Text* text, double seconds, long long& shownSecond);

}  // namespace UI::Boosters
