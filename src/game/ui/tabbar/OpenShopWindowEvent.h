#pragma once

namespace UI::TabBar {

// Published on the message bus to show the shop tab (the top bar's plus button, worker
// windows short of gems).
struct OpenShopWindowEvent {};

}  // namespace UI::TabBar
