/*
 * Declares the lifetime statistics window as a fixed table, in which captions, labels and the
 * values written by Init share one row index. A new row therefore needs a larger RowCount, a
 * caption and a value at the same position.
 */
#pragma once
#include "game/ui/windows/Window.h"

#include <array>
#include <string>

namespace Engine::UI {
class Text;
}
namespace Services::Statistics {
class StatisticsModel;
}
namespace Services::Season {
class SeasonModel;
}

namespace UI::Windows::Settings {

// The company's lifetime figures, read when the window opens.
class StatisticsWindow : public Window {
public:
    static constexpr size_t RowCount = 12;
    static constexpr std::array<const char*, RowCount> Captions = {
        "Coins earned",  "Coins spent",         "Gems earned",        "Gems spent",
        "Trees felled",  "Logs sold",           "Trucks sent",        "Sub-levels completed",
        "Play time",     "Time paid by the vault", "Best income per hour", "Season"};

    struct Setup {
        // Null entries are skipped, so a layout may omit rows.
        std::array<Engine::UI::Text*, RowCount> Values{};
        // Read only; null makes Init do nothing.
        const Services::Statistics::StatisticsModel* Model = nullptr;
        // Supplies the last row's text; when null, that row shows "1".
        const Services::Season::SeasonModel* Season = nullptr;
    };
    StatisticsWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(setup) {}

    void Init();
    // "2 h 05 min", "45 s": whole seconds, the largest two units.
    static std::string FormatDuration(double seconds);

private:
    Setup _s;
};

}  // namespace UI::Windows::Settings
