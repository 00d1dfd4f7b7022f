/*
 * Wraps the JSON library's parsing and dumping, turning its parse exceptions into JsonError.
 */
#include "engine/core/Json.h"

namespace Engine {

Json ParseJson(std::string_view text) {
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

// Indent -1 means a single line; false leaves non-ASCII characters unescaped.
std::string DumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace Engine
