#pragma once

namespace UI::Windows {

// Esc was pressed with no window open to take it: the open tab closes, else the settings open.
class UnusedEscapeEvent {};

}  // namespace UI::Windows
