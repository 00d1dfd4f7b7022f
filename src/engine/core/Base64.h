#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Standard base64 with padding, one line.
std::string Base64Encode(std::string_view bytes);
// Nothing for a text that is not whole base64 (a wrong character, a cut end); spaces and line
// breaks between groups are skipped, as a mail or chat program may add them.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Engine
