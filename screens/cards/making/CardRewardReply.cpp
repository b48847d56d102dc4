/*
 * Turns a server reply into plain values, or into nothing plus an error text. Both readers clear
 * the error first, then check the required fields through IntOf, which keeps the first problem
 * found. The evolution reader is strict about the card's index, type and grade but falls back to
 * defaults for its ability.
 */
#include "screens/cards/making/CardRewardReply.h"

#include "core/values/EnumMembers.h"

namespace game::CardRewardReply {
namespace {

std::optional<int> IntOf(const JsonNode& node, std::string_view key, std::string& error) {
    std::optional<int> value = node[key].TryInt();
    // Only the first failure is written, so a later missing field does not hide the one reported
    // before it.
    if (!value && error.empty()) error = "\"" + std::string(key) + "\" is missing or not a number";
    return value;
}

}  // namespace

std::optional<srdMade> ReadMake(const JsonNode& jsReply, std::string& ostError) {
    ostError.clear();
    if (!jsReply.IsObject()) {
        ostError = "the reply is not an object";
        return std::nullopt;
    }
    const std::optional<int> type = IntOf(jsReply, "PickType", ostError);
    const std::optional<int> count = IntOf(jsReply, "PickCount", ostError);
    std::optional<std::string> item = jsReply["PickItem"].TryString();
    if (!item && ostError.empty()) ostError = "\"PickItem\" is missing or not a text";
    // Checked after all three reads; the error already names the first field that failed.
    if (!type || !count || !item) return std::nullopt;
    return srdMade{*type, *count, std::move(*item)};
}

std::optional<cldPickCardElement> ReadEvolution(const JsonNode& jsReply, std::string& ostError) {
    ostError.clear();
    if (!jsReply.IsObject()) {
        ostError = "the reply is not an object";
        return std::nullopt;
    }
    cldPickCardElement card;
    const std::optional<int> index = IntOf(jsReply, "NewCardIndex", ostError);
    if (!index) return std::nullopt;
    card.CardIndex = *index;
    // A failed evolution ends here with a default card and no error, before NewCardInfo is looked
    // at, since it may be absent. Callers tell it from an unreadable reply by the index of 0.
    if (card.CardIndex == 0) return card;
    const JsonNode info = jsReply["NewCardInfo"];
    const std::optional<int> type = IntOf(info, "t", ostError);
    const std::optional<int> grade = IntOf(info, "g", ostError);
    if (!type || !grade) return std::nullopt;
    card.CardType = *type;
    card.CardGrade = *grade;
    const std::string ability = info["a"].AsString("NONE");
    // A missing or unknown ability name becomes NONE rather than rejecting the card.
    card.CardAbility = ParseMember<endCardAbility>(ability).value_or(endCardAbility::NONE);
    card.CardAbilityX = info["ax"].AsInt(0);
    card.CardAbilityY = info["ay"].AsInt(0);
    card.CardAbilityZ = info["az"].AsInt(0);
    return card;
}

// Later colons stay in the second part: "A:3:4" gives "A" and "3:4".
std::pair<std::string, std::string> SplitItem(const std::string& stItem) {
    const std::size_t colon = stItem.find(':');
    if (colon == std::string::npos) return {stItem, {}};
    return {stItem.substr(0, colon), stItem.substr(colon + 1)};
}

}  // namespace game::CardRewardReply
