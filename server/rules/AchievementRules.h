#pragma once
// AchievementRules holds what the server knows of achievement progress without a database: the
// kinds by name and how each one's claimed progress is capped, the masked form in which the
// client sends a count (the hex of both masked copies, so a tampered pair shows), the condition
// texts of the definitions, and the merge rule: progress never falls and never passes its cap.
// Use: auto m = AchievementRules::DecodeMasked("5BC3178EA63CE951"); // {1, copies agree}

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct AchievementDef;

// How far a claimed count is believed.
enum class ProgressCap {
    Counter,   // the server counts the same thing itself: at most its own counter
    OfClears,  // a kind of clear: at most the clears counted
    Board,     // counted only on the device: growth at most a factor times the turns played since
    PlayTime,  // minutes played: growth at most the minutes passed since, plus one
};

struct AchievementKind {
    std::string_view name;
    int value = 0;
    ProgressCap cap = ProgressCap::Counter;
    int factor = 0;  // for Board: points per turn played
};

struct MaskedCount {
    std::int32_t value = 0;  // the first copy, the one the client itself reads
    bool copiesAgree = false;
};

class AchievementRules {
  public:
    // The kind of an endAchievementType member name; nothing for NONE, DISABLE and non-members.
    [[nodiscard]] static const AchievementKind* Kind(std::string_view name);
    // "", "#DISABLE#", or "KIND target star" with a member kind and a whole star count.
    [[nodiscard]] static bool IsCondition(std::string_view text);
    // Exactly 16 hex digits: both copies unmasked; nothing for any other text.
    [[nodiscard]] static std::optional<MaskedCount> DecodeMasked(std::string_view hex);
    // What the client sends for a count (the hex of its masked storage).
    [[nodiscard]] static std::string EncodeMasked(std::int32_t value);
    // The name of the server's own counter of an achievement: "KIND", or "KIND|target".
    [[nodiscard]] static std::string CounterName(const AchievementDef& def);
    // The progress believed of a claim: never below what was stored, never above the cap.
    [[nodiscard]] static std::int64_t Accept(std::int64_t stored, std::int64_t claimed, std::int64_t cap);
};

}  // namespace server
