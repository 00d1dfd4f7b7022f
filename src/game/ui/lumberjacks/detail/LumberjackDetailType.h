#pragma once

namespace UI::Windows::Lumberjacks::Detail {

// Which list the detail window shows a worker from: the crew, the reserve or the hire list.
enum class LumberjackDetailType { Active = 0, Inactive = 1, Hireable = 2 };

// The detail window's tabs.
enum class LumberjackDetailTab { Attributes = 0, Perks = 1, Info = 2 };

}  // namespace UI::Windows::Lumberjacks::Detail
