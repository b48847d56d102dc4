#include "net/startup/ServerLogPieces.h"

#include <algorithm>

namespace game {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::vector<std::string> ServerLogPieces::Split(std::string_view stText, std::size_t maxBytes) {
    // A UTF-8 character is at most four bytes; a smaller piece could not hold one.
    maxBytes = std::max<std::size_t>(maxBytes, 4);
    std::vector<std::string> pieces;
    while (!stText.empty()) {
        std::size_t cut = std::min(stText.size(), maxBytes);
        if (cut < stText.size()) {
            // After the last line end of the piece's second half, so an entry stays whole
            // where it can; otherwise before the character the limit falls in.
            const std::size_t lineEnd = stText.substr(0, cut).rfind('\n');
            if (lineEnd != std::string_view::npos && lineEnd + 1 > cut / 2) {
                cut = lineEnd + 1;
            } else {
                std::size_t back = cut;
                while (back > cut - 3 && IsContinuationByte(stText[back])) --back;
                // Stray continuation bytes (no valid start within reach) are cut where they are.
                if (!IsContinuationByte(stText[back])) cut = back;
            }
        }
        pieces.emplace_back(stText.substr(0, cut));
        stText.remove_prefix(cut);
    }
    return pieces;
}

}  // namespace game
