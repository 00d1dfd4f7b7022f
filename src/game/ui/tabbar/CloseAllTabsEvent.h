#pragma once

namespace UI::TabBar {

// Published on the message bus when every tab window must close (a sub-level is done, the
// first worker is hired).
struct CloseAllTabsEvent {};

}  // namespace UI::TabBar
