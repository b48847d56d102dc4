#pragma once
// The stage's story units as text: the entries of the stage reply's "UnitUse" list and the
// check each entry's value passes, and the face value a rewarded unit puts in front of the room's
// unit inventory text. Plain functions over text; the in-game display walks the entries.
// Use: for (const auto& entry : StoryUnits::Entries(room.UnitUse)) if (entry) ... entry->Value ...

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct StoryUnits {
    // One well-formed entry: three texts separated by blanks, the first one the unit's value.
    struct srdEntry {
        long long Value = 0;
        std::vector<std::string> Parts;
    };

    // The list trimmed and split at "|" (an empty list is one empty entry); an entry that is
    // empty after trimming or does not split into exactly three texts is none (passed over, but
    // still waited for).
    [[nodiscard]] static std::vector<std::optional<srdEntry>> Entries(std::string_view stUnitUse);
    // 0 or a positive power of two, by a bit test (a negative value is neither).
    [[nodiscard]] static bool IsStoryValue(long long value);
    // The face value of a number unit (codes 101 to 117: 2 to the power of code - 101); none for
    // any other code, whose power would not fit a number.
    [[nodiscard]] static std::optional<int> FaceValue(int itUnitCode);
    // The inventory text with the unit's face value put in front as "{0} "; unchanged (and
    // logged) for a code without a face value.
    [[nodiscard]] static std::string RewardedInventory(const std::string& stInventory, int itUnitCode);
};

}  // namespace game
