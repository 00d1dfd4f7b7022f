#pragma once

namespace UI::Shop {

// The kinds of rows of the shop's list.
enum class CellType { DailyRewardReady, DailyRewardClaimed, Coins };

}  // namespace UI::Shop
