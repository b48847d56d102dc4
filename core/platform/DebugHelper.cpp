/*
 * Cuts a long text into pieces and logs each through Debug::Log as its own message; an empty text
 * logs nothing.
 */
#include "core/platform/DebugHelper.h"

#include "core/platform/Debug.h"

namespace game {

void DebugHelper::LongLog(std::string_view stString) {
    std::size_t start = 0;
    while (start < stString.size()) {
        int units = 0;
        std::size_t end = start;
        while (end < stString.size()) {
            const auto lead = static_cast<unsigned char>(stString[end]);
            const int width = lead >= 0xF0 ? 2 : 1;
            // Tested before the character is taken, so a two-unit character at 999 units moves
            // whole to the next piece.
            if (units + width > MaxChunk) break;
            units += width;
            ++end;
            while (end < stString.size() && (static_cast<unsigned char>(stString[end]) & 0xC0) == 0x80) ++end;
        }
        Debug::Log(stString.substr(start, end - start));
        start = end;
    }
}

}  // namespace game
