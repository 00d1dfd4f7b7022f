/*
 * Wraps the JSON library so that parse failures reach callers as JsonError, and scans the raw text
 * for its nesting depth before the parser may build anything from it.
 */
#include "engine/core/Json.h"

#include <fmt/format.h>

namespace Engine {

namespace {
// Outside strings, how deep arrays and objects nest; stops once past `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that an escaped quote does not end the string
            // and expose its brackets to the count.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Raises the maximum inside the test. With a limit of 64 the 65th open bracket ends
            // the scan, and 65 is returned.
            if (++depth > deepest && (deepest = depth) > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

Json ParseJson(std::string_view text) {
    if (NestingDepth(text, MaxJsonDepth) > MaxJsonDepth)
        throw JsonError(fmt::format("nested deeper than {} levels", MaxJsonDepth));
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
}

namespace JsonDetail {
void ThrowFieldError(const char* field, const std::string& what) {
    throw JsonError(std::string(field) + ": " + what);
}
}  // namespace JsonDetail

std::string DumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace Engine
