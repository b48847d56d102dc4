#pragma once
// Reads a generic parameter (an open parameter, a request's tag, a message) as the one type its
// reader expects. A value of another type, or none, is logged with both types and the reader's
// name, so a wrong payload shows where it is read instead of as a silent default later.
// Use: if (const auto* result = AnyAs<srd_COMMAND_STOC_GAME_RESULT>(OpenParameter(), "MenuGameEnd"))
//      if (const int* count = AnyAsIfGiven<int>(OpenParameter(), "MenuAttendanceBook"))

#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/app/TypeName.h"

namespace game {

// Logs that the reader found the wrong type.
void LogAnyMismatch(std::string_view reader, const std::type_info& expected, const std::type_info& found);

template <class T>
[[nodiscard]] const T* AnyAs(const std::any& value, std::string_view reader) {
    if (const T* typed = std::any_cast<T>(&value)) return typed;
    LogAnyMismatch(reader, typeid(T), value.type());
    return nullptr;
}

// For a parameter that may be left out: none given is no fault and stays silent.
template <class T>
[[nodiscard]] const T* AnyAsIfGiven(const std::any& value, std::string_view reader) {
    return value.has_value() ? AnyAs<T>(value, reader) : nullptr;
}

}  // namespace game
