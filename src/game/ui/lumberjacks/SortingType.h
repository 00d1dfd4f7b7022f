#pragma once

namespace UI::Windows::Lumberjacks {

// How the crew and reserve tabs order their workers (remembered in the SelectedSorting variable).
enum class SortingType { Rarity = 0, Level = 1 };

}  // namespace UI::Windows::Lumberjacks
