#pragma once
// DebugHelper prints long texts (request and reply logs) through Debug::Log in pieces that a
// console line can hold: pieces of at most MaxChunk 16-bit text units, never splitting a
// character.
// Use: DebugHelper::LongLog(replyText);

#include <string_view>

namespace game {

class DebugHelper {
  public:
    static constexpr int MaxChunk = 1000;

    static void LongLog(std::string_view stString);
};

}  // namespace game
