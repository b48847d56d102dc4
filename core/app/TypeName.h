#pragma once
// A type's name as the log lines and object names show it, demangled once here for every reader
// (the generic parameter reader's mismatch line, the manager objects' names).
// Use: ReadableTypeName(value.type());  ShortTypeName(typeid(Sound))  // "Sound"

#include <string>
#include <typeinfo>

namespace game {

// The type's readable name ("game::srdMailData"); "nothing" for an empty value's void.
[[nodiscard]] std::string ReadableTypeName(const std::type_info& type);

// The readable name without its namespaces ("Sound").
[[nodiscard]] std::string ShortTypeName(const std::type_info& type);

}  // namespace game
