#pragma once
#include "engine/ui/WorldWidget.h"

namespace Gameplay::View {

// Which display's label keeps its place when two would cover one another: the worker under the
// pointer, then what the money loop shows (storages and trucks), the floating numbers, the crew,
// trunks and trees.
namespace DisplayPriority {
inline constexpr int Tree = 0;
inline constexpr int Trunk = 1;
inline constexpr int Worker = 2;
inline constexpr int Counter = 4;
inline constexpr int Hovered = 5;
static_assert(Worker < Engine::UI::WorldWidget::FloatingTextPriority &&
              Engine::UI::WorldWidget::FloatingTextPriority < Counter);
}  // namespace DisplayPriority

}  // namespace Gameplay::View
