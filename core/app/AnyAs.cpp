#include "core/app/AnyAs.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "core/platform/Debug.h"

namespace game {

std::string ReadableTypeName(const std::type_info& type) {
    if (type == typeid(void)) return "nothing";
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

void LogAnyMismatch(std::string_view reader, const std::type_info& expected, const std::type_info& found) {
    Debug::LogWarning("[경고] " + std::string(reader) + ": 매개변수 형식이 다름 (기대 " +
                      ReadableTypeName(expected) + ", 받음 " + ReadableTypeName(found) + ")");
}

}  // namespace game
