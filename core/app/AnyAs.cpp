/*
 * Builds the mismatch warning for the templates in AnyAs; for an empty value the found type is
 * void.
 */
#include "core/app/AnyAs.h"

#include "core/platform/Debug.h"

namespace game {

void LogAnyMismatch(std::string_view reader, const std::type_info& expected, const std::type_info& found) {
    Debug::LogWarning("[경고] " + std::string(reader) + ": 매개변수 형식이 다름 (기대 " +
                      ReadableTypeName(expected) + ", 받음 " + ReadableTypeName(found) + ")");
}

}  // namespace game
