/*
 * Holds the rules for achievement definitions and for claimed progress. Kind searches a fixed
 * table, and IsCondition relies on it to check a definition's condition text. For progress,
 * DecodeMasked turns masked hex into a number and Accept limits a claim by a cap that the caller
 * has worked out. The functions keep no state between calls.
 */
#include "server/rules/AchievementRules.h"

#include <algorithm>
#include <array>

#include "proto/MaskedBytes.h"
#include "server/content/ContentTypes.h"
#include "server/util/Text.h"
#include "server/wire/Request.h"

namespace server {

namespace {

using C = ProgressCap;

// Every kind a definition may have, with its cap: the server's own counts where it has them,
// the clears for the kinds of clear, turns played for what only the board sees.
constexpr std::array<AchievementKind, 31> kKinds = {{
    {"MAKE_DROP", 1, C::Board, 12},
    {"MAKE_STAR", 2, C::Board, 12},
    {"COMBINE_DROP", 3, C::Board, 12},
    {"COMBO_CONSECUTION", 4, C::Board, 1},
    {"COMBO_SIMULTANEITY", 5, C::Board, 1},
    {"REMOVE_DISTURB", 6, C::Board, 25},
    {"REMOVE_DISTURB_SIMULTANEITY", 7, C::Board, 1},
    {"REMOVE_COOKIE_SIMULTANEITY", 8, C::Board, 1},
    {"USE_ITEM", 9, C::Counter, 0},
    {"USE_CLOUD", 10, C::Counter, 0},
    {"GET_COIN", 11, C::Counter, 0},
    {"GET_DIAMOND", 12, C::Counter, 0},
    {"EXTEND_CLOUD", 13, C::Counter, 0},
    {"UPGRADE_BALL", 14, C::Counter, 0},
    {"PICK_NORMAL_CARD", 15, C::Counter, 0},
    {"PICK_PREMIUM_CARD", 16, C::Counter, 0},
    {"GET_CARD", 17, C::Counter, 0},
    {"GET_MANA", 18, C::Counter, 0},
    {"UPGRADE_CARD", 19, C::Counter, 0},
    {"EVOLVE_CARD", 20, C::Counter, 0},
    {"MAKE_GAME_FRIEND", 21, C::Counter, 0},
    {"INVITE_FRIEND", 22, C::Counter, 0},
    {"SEND_CLOUD", 23, C::Counter, 0},
    {"CLEAR_STAGE", 24, C::Counter, 0},
    {"CLEAR_STAGE_WITH_ITEM", 25, C::OfClears, 0},
    {"CLEAR_STAGE_WITH_CARD", 26, C::OfClears, 0},
    {"FAIL_STAGE", 27, C::Counter, 0},
    {"PLAY_TIME", 28, C::PlayTime, 0},
    {"PLAY_LOGIN", 29, C::Counter, 0},
    {"PLAY_ATTENDANCE", 30, C::Counter, 0},
    {"KILL_MONSTER", 31, C::Counter, 0},
}};

}  // namespace

// The match is exact, including case. The pointer leads into a constant table, so it stays valid
// for the program's run; an unknown name gives null, which callers must test.
const AchievementKind* AchievementRules::Kind(std::string_view name) {
    for (const AchievementKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

// Apart from the two special texts, a condition is a known kind, a target and a star from 0 to 10,
// parted by spaces. "CLEAR_STAGE 5 3" passes and "CLEAR_STAGE 5 11" does not. The middle part is
// not checked.
bool AchievementRules::IsCondition(std::string_view text) {
    if (text.empty() || text == "#DISABLE#") return true;
    const auto parts = Text::Split(text, ' ');
    if (parts.size() != 3 || !Kind(parts[0])) return false;
    const auto star = Request::ParseInteger(parts[2]);
    return star && *star >= 0 && *star <= 10;
}

// Sixteen hex digits make eight bytes: the same number twice, under different masks. Only a
// malformed text gives nullopt. When the copies differ, the first one's value is still returned
// with copiesAgree false, so callers must look at that flag before using the value.
std::optional<MaskedCount> AchievementRules::DecodeMasked(std::string_view hex) {
    if (hex.size() != 16) return std::nullopt;
    const auto bytes = proto::MaskedBytes::FromHex(hex);
    if (!bytes || bytes->size() != 8) return std::nullopt;
    std::array<std::uint8_t, 8> memory{};
    std::copy(bytes->begin(), bytes->end(), memory.begin());
    // The second copy sits behind the first, under the second mask.
    std::array<std::uint8_t, 8> second{};
    std::copy(memory.begin() + 4, memory.end(), second.begin());
    // XOR with the second mask uncovers the byte and XOR with the first covers it again, so
    // LoadInt32 can read this copy the same way as the first.
    for (std::size_t i = 0; i < 4; ++i)
        second[i] =
            static_cast<std::uint8_t>(second[i] ^ proto::kValueMaskSecond[i] ^ proto::kValueMaskFirst[i]);
    MaskedCount count;
    count.value = proto::MaskedBytes::LoadInt32(memory);
    count.copiesAgree = proto::MaskedBytes::LoadInt32(second) == count.value;
    return count;
}

std::string AchievementRules::EncodeMasked(std::int32_t value) {
    return proto::MaskedBytes::ToHex(proto::MaskedBytes::StoreInt32(value));
}

// An empty target adds no bar: "USE_ITEM" stays as it is, while target "7" gives "USE_ITEM|7".
std::string AchievementRules::CounterName(const AchievementDef& def) {
    return def.target.empty() ? def.type : def.type + "|" + def.target;
}

// With 10 stored and a cap of 30, a claim of 50 gives 30 and a claim of 5 leaves 10. The cap must
// be applied inside the max: with 40 stored and a cap of 30 the result stays 40, so progress never
// falls.
std::int64_t AchievementRules::Accept(std::int64_t stored, std::int64_t claimed, std::int64_t cap) {
    return std::max(stored, std::min(claimed, cap));
}

}  // namespace server
