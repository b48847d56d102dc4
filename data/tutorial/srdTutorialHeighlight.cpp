/*
 * Reads one highlight entry of the tutorial table into a record. The first piece picks the kind,
 * and the kind decides how the later pieces are read: as an index, a cell, a size, a ball, card
 * parameters or just the hand and aura flags. An entry with too few pieces for its kind keeps the
 * defaults instead of failing.
 */
#include "data/tutorial/srdTutorialHeighlight.h"

#include <string>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/text/TextSplit.h"

namespace game {

namespace {

using K = endTutorialHighlightType;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters are folded, which is enough for the two flag words.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "true" or "false" in any case; an absent piece means true, and so does a word that is
// neither (a table defect, logged).
bool FlagAt(const std::vector<std::string>& pieces, std::size_t at, std::string_view stEntry) {
    if (at >= pieces.size()) return true;
    if (EqualsIgnoringCase(pieces[at], "false")) return false;
    if (!EqualsIgnoringCase(pieces[at], "true"))
        Debug::LogWarning("[경고] 튜토리얼 강조 플래그 오류 (Value : " + pieces[at] +
                          ", Highlight : " + std::string(stEntry) + "; true 사용)");
    return true;
}

bool IsBallKind(K kind) {
    switch (kind) {
        case K::GEM_SLOT:
        case K::GEM_IMAGE:
        case K::GEM_GAUGE:
        case K::GEM_BUTTON_UPGRADE:
        case K::GEM_BUTTON_DIRECT_FINISH:
        case K::GEM_BUTTON_COMPLETE:
        case K::GEM_DESC:
            return true;
        default:
            return false;
    }
}

// Tests a numeric range, so the card slot kinds must stay contiguous in the enum; a kind inserted
// between the two ends counts as a card slot.
bool IsCardSlotKind(K kind) {
    return static_cast<int>(kind) >= static_cast<int>(K::CARD_SELETION_EQUIP_SLOT) &&
           static_cast<int>(kind) <= static_cast<int>(K::CARD_LOBBY_EQUIP_SLOT_BUTTON_EQUIP);
}

}  // namespace

// Starts from a fresh record, so a reused one keeps nothing from its earlier entry, its object
// handles included.
void srdTutorialHeighlight::Initialize(std::string_view rstValue) {
    *this = srdTutorialHeighlight{};
    const std::vector<std::string> pieces = SplitText(rstValue, '|');
    const std::size_t count = pieces.size();
    if (const auto kind = ParseMember<K>(pieces[0])) {
        TypeHighlight = *kind;
    } else {
        Debug::LogWarning("[경고] 튜토리얼 강조 종류 오류 (Highlight : " + std::string(rstValue) + ")");
        return;
    }

    // Reads the hand flag, then the aura flag. "SUB_HURDLE|200|100|false" starts at piece 3: the
    // hand is off, and the missing piece 4 leaves the aura on.
    const auto flagsFrom = [&](std::size_t first) {
        UseHandImage = FlagAt(pieces, first, rstValue);
        UseAura = FlagAt(pieces, first + 1, rstValue);
    };
    switch (TypeHighlight) {
        case K::HURDLE:
        case K::ITEM:
            // Needs exactly two pieces: "ITEM|4" sets Index to 4, any other count leaves it at -1.
            if (count == 2) Index = API::StrToInt(pieces[1]);
            break;
        case K::BOARD_UNIT:
            if (count >= 3) {
                UnitX = API::StrToInt(pieces[1]);
                UnitY = API::StrToInt(pieces[2]);
                // A cell gets the aura without the hand, and this kind reads no flags from the
                // entry.
                UseAura = true;
                UseHandImage = false;
            }
            break;
        case K::LOBBY_CHEST:
            UseAura = false;
            break;
        case K::SUB_HURDLE:
            if (count >= 3) {
                Width = API::StrToInt(pieces[1]);
                Height = API::StrToInt(pieces[2]);
                flagsFrom(3);
            }
            break;
        case K::CARD_REWARD:
            if (count >= 3) {
                Param = {API::StrToInt(pieces[1]), API::StrToInt(pieces[2])};
                flagsFrom(3);
            }
            break;
        default:
            if (IsBallKind(TypeHighlight)) {
                if (count >= 2) {
                    if (const auto ball = ParseMember<endPlayerBallType>(pieces[1])) {
                        TypeBall = *ball;
                    } else {
                        // The ball stays at its default, red, and the flags after it are still
                        // read.
                        Debug::LogWarning(
                            "[경고] 튜토리얼 강조 젬 종류 오류 (Highlight : " + std::string(rstValue) + ")");
                    }
                    flagsFrom(2);
                }
            } else if (IsCardSlotKind(TypeHighlight)) {
                if (count >= 2) {
                    Param = {API::StrToInt(pieces[1])};
                    flagsFrom(2);
                }
            } else {
                // Kinds without parameters have their flags directly after the kind.
                flagsFrom(1);
            }
            break;
    }
}

}  // namespace game
