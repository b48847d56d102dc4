/*
 * Turns compiler type names into readable ones, falling back to the raw name when demangling
 * fails.
 */
#include "core/app/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string ReadableTypeName(const std::type_info& type) {
    if (type == typeid(void)) return "nothing";
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = ReadableTypeName(type);
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace game
