/*
 * Makes mangled type names readable for logs, returning the input unchanged when demangling fails.
 */
#include "game/ui/windows/WindowsList.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace UI::Windows {

std::string ReadableTypeName(const char* mangledName) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangledName);
}

}  // namespace UI::Windows
