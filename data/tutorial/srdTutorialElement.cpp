/*
 * Turns one table row into a step and answers questions about it while the tutorial runs. Read
 * fills the fields in an order that matters, because the highlights and the execute data are
 * interpreted by the tutorial kind read before them. Wrong optional values are logged and replaced
 * or ignored, while a wrong menu class, condition or kind makes the row unusable. The execute text
 * is also kept raw, and the gem and card checks split it again on each call and compare it with
 * the player's state from Tutorial::Services.
 */
#include "data/tutorial/srdTutorialElement.h"

#include <algorithm>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/text/TextSplit.h"
#include "data/tutorial/Tutorial.h"

namespace game {

namespace {

// The bracket is left open on purpose of the messages: each caller appends its own details and the
// closing bracket.
std::string RowName(int index) {
    return "(Index : " + std::to_string(index);
}

// Letter case is ignored for A to Z. The result alone cannot tell "false" from nonsense, so known
// reports it: "TRUE" gives true and known, "yes" gives false and not known.
bool IsTrueText(std::string_view text, bool& known) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    known = lower == "true" || lower == "false";
    return lower == "true";
}

// The first ":"-separated part of the execute data that contains `word` and splits at "|" into
// exactly `pieces` pieces.
std::vector<std::string> FirstExecutePart(std::string_view execute, std::string_view word,
                                          std::size_t pieces) {
    for (const std::string& part : SplitText(execute, ':')) {
        // The word may stand anywhere in the part. A part with the word but another number of
        // pieces is passed over and the search goes on; an empty result means none fitted.
        if (part.find(word) == std::string::npos) continue;
        std::vector<std::string> split = SplitText(part, '|');
        if (split.size() == pieces) return split;
    }
    return {};
}

}  // namespace

// Needed because the number 0 is not the same as NONE in these enums: the condition becomes
// HURDLE_INCOMPLETE and the kind DESC.
srdTutorialElement srdTutorialElement::Zero() {
    srdTutorialElement zero;
    zero.Index = 0;
    zero.Stage = 0;
    zero.Turn = 0;
    zero.TypeCondition = static_cast<endTutorialConditionType>(0);
    zero.TypeConditionParam = 0;
    zero.TypeTutorial = static_cast<endTutorialType>(0);
    zero.EnterStageIndex = 0;
    zero.TypeDirection = static_cast<endDirectionType>(0);
    zero.MessageOffsetY = 0;
    zero.LabelHeight = 0;
    zero.FontSize = 0;
    return zero;
}

// Index must be set before the call, as the log messages name the row by it. Reading goes on after
// an error, so one load reports all the faults of a row, and the result tells the caller whether
// to keep it.
bool srdTutorialElement::Read(const engine::XmlNode& node,
                              const std::function<bool(std::string_view)>& isMenuClass) {
    const std::string where = RowName(Index);
    bool fileable = true;

    const std::string callObject = node.ChildText("CallObject");
    // An unset registry function refuses every row, so a load before the services are set files no
    // steps.
    if (!node.HasChild("CallObject") || !isMenuClass || !isMenuClass(callObject)) {
        Debug::LogError("[안내] 튜토리얼 CallObject 오류 (Index : " + std::to_string(Index) +
                        ", CallObject : " + callObject + ")");
        fileable = false;
    } else {
        TypeCallCheckObject = callObject;
    }

    // SplitText returns at least one piece even for empty text, so condition[0] exists.
    // "MAKE_UNIT|108" gives the condition MAKE_UNIT with parameter 108; without a second piece the
    // parameter keeps its default.
    const std::vector<std::string> condition = SplitText(node.ChildText("TypeCondition"), '|');
    if (const auto parsed = ParseMember<endTutorialConditionType>(condition[0])) {
        TypeCondition = *parsed;
        if (condition.size() >= 2) TypeConditionParam = API::StrToInt(condition[1]);
    } else {
        Debug::LogError("[에러] 튜토리얼 조건 오류 " + where + ", TypeCondition : " + condition[0] +
                        "; 건너뜀)");
        fileable = false;
    }

    const std::string kind = node.ChildText("TypeTutorial");
    if (const auto parsed = ParseMember<endTutorialType>(kind)) {
        TypeTutorial = *parsed;
    } else {
        Debug::LogError("[에러] 튜토리얼 종류 오류 " + where + ", TypeTutorial : " + kind + "; 건너뜀)");
        fileable = false;
    }

    // A missing element leaves the field's default alone, which differs from an element that is
    // present and read as a number.
    const auto readInt = [&](std::string_view element, int& field) {
        if (node.HasChild(element)) field = API::StrToInt(node.ChildText(element));
    };
    readInt("Stage", Stage);
    readInt("Phase", PhaseIndex);
    readInt("Turn", Turn);
    Message = node.ChildText("Message");
    readInt("MessageOffsetY", MessageOffsetY);

    if (node.HasChild("SkipType")) {
        // Names add up bit by bit: "SKIP_FIRST_SCREEN|NOT_USED_SKIP" gives 1 | 4 = 5. An unknown
        // name is dropped and the others still count.
        for (const std::string& name : SplitText(node.ChildText("SkipType"), '|')) {
            if (const auto bit = ParseMember<endTutorialSkipType>(name)) {
                TypeSkipFlag = TypeSkipFlag | *bit;
            } else {
                Debug::LogWarning("[경고] 튜토리얼 SkipType 오류 " + where + ", SkipType : " + name +
                                  "; 무시)");
            }
        }
    }
    if (node.HasChild("OnceRun")) {
        bool known = false;
        IsOnceRun = IsTrueText(node.ChildText("OnceRun"), known);
        if (!known)
            Debug::LogWarning("[경고] 튜토리얼 OnceRun 오류 " + where +
                              ", OnceRun : " + node.ChildText("OnceRun") + "; false 사용)");
    }
    OnceRunKey = node.ChildText("OnceKey");
    readInt("FontSize", FontSize);
    readInt("Height", LabelHeight);

    // Has to follow the reading of TypeTutorial, which decides whether the highlights' event
    // widgets are active.
    if (node.HasChild("TypeHighlight")) ReadHighlights(node.ChildText("TypeHighlight"));

    if (node.HasChild("SubTitleMessage")) {
        MessageSubTitle = node.ChildText("SubTitleMessage");
        // The default unit is set only for a step with a subtitle, and stays when the unit is
        // missing or unknown.
        TypeSubTitleUnit = endBoardUnitType::BOARD_UNIT_TYPE_1;
        if (node.HasChild("TypeSubTitleUnit")) {
            const std::string unit = node.ChildText("TypeSubTitleUnit");
            if (const auto parsed = ParseMember<endBoardUnitType>(unit)) {
                TypeSubTitleUnit = *parsed;
            } else {
                Debug::LogWarning("[경고] 튜토리얼 TypeSubTitleUnit 오류 " + where + ", Unit : " + unit +
                                  "; BOARD_UNIT_TYPE_1 사용)");
            }
        }
    }

    if (node.HasChild("Execute_Data")) {
        // Kept for every kind, since the gem and card checks read this text whatever the kind is.
        ExecuteValue = node.ChildText("Execute_Data");
        switch (TypeTutorial) {
            case endTutorialType::CHANGE_PHASE:
                // The loop does not stop at a match, so the last well-formed part wins:
                // "CHANGE_PHASE|2:CHANGE_PHASE|3" gives 3.
                for (const std::string& part : SplitText(ExecuteValue, ':')) {
                    if (part.find("CHANGE_PHASE") == std::string::npos) continue;
                    const std::vector<std::string> pieces = SplitText(part, '|');
                    if (pieces.size() == 2) ChangePhaseIndex = API::StrToInt(pieces[1]);
                }
                break;
            case endTutorialType::STAGE:
                EnterStageIndex = API::StrToInt(ExecuteValue);
                break;
            case endTutorialType::DRAG:
                if (const auto direction = ParseMember<endDirectionType>(ExecuteValue)) {
                    TypeDirection = *direction;
                } else {
                    Debug::LogWarning("[경고] 튜토리얼 방향 오류 " + where +
                                      ", Execute_Data : " + ExecuteValue + ")");
                }
                break;
            default:
                break;
        }
    }
    return fileable;
}

// The text is a count followed by that many specifications: "2:HURDLE:TURN" has three parts, so
// two specifications and a count of 2. Specifications beyond the count are ignored.
void srdTutorialElement::ReadHighlights(std::string_view stText) {
    const std::vector<std::string> parts = SplitText(stText, ':');
    const int specifications = static_cast<int>(parts.size()) - 1;
    int count = API::StrToInt(parts[0]);
    if (count < 0 || count > specifications) {
        // A count beyond its specifications would lay out highlights that were never given.
        Debug::LogWarning("[경고] 튜토리얼 강조 개수 오류 (Index : " + std::to_string(Index) +
                          ", Count : " + parts[0] + ", Highlights : " + std::to_string(specifications) +
                          "; 있는 만큼 사용)");
        // "3:HURDLE" is cut to 1 and a negative count to 0, which keeps the indexing of parts
        // below within its bounds.
        count = std::clamp(count, 0, specifications);
    }
    HighlightCount = count;

    for (int k = 1; k <= count; ++k) {
        const std::vector<std::string> pieces = SplitText(parts[k], '|');
        // An unknown name does not compare equal, so it is handled as an ordinary highlight.
        // Missing numbers of a dynamic one count as 0.
        if (ParseMember<endTutorialHighlightType>(pieces[0]) == endTutorialHighlightType::BOARD_UNIT_TYPE) {
            IsDynamicHighlightElement = true;
            DynamicHighlightElement.emplace_back(
                static_cast<endBoardType>(pieces.size() > 1 ? API::StrToInt(pieces[1]) : 0),
                pieces.size() > 2 ? API::StrToInt(pieces[2]) : 0);
        } else {
            AdditionalElement.push_back(parts[k]);
        }
    }
    // One dynamic specification makes the whole step dynamic: "2:BOARD_UNIT_TYPE|1|108:HURDLE"
    // stores the pair 1 and 108, keeps "HURDLE" as text in AdditionalElement and sets the count to
    // 0, and the array is not filled.
    if (IsDynamicHighlightElement) {
        HighlightCount = 0;
        return;
    }

    // Without a dynamic one, the texts gathered above are the same highlights the array now
    // receives, so they are dropped to avoid holding them twice.
    AdditionalElement.clear();
    ArrayHighlightElement.assign(static_cast<std::size_t>(count), srdTutorialHeighlight{});
    const bool eventWidget = TypeTutorial != endTutorialType::DRAG && TypeTutorial != endTutorialType::CLICK;
    for (int k = 0; k < count; ++k) {
        ArrayHighlightElement[static_cast<std::size_t>(k)].Initialize(parts[static_cast<std::size_t>(k) + 1]);
        ArrayHighlightElement[static_cast<std::size_t>(k)].IsActiveEventWidget = eventWidget;
    }
}

bool srdTutorialElement::IsSetFlag(endTutorialSkipType enFlag) const {
    // One shared bit is enough when several flags are asked for; asking for NONE gives false.
    return (enFlag & TypeSkipFlag) != endTutorialSkipType::NONE;
}

engine::GameObject* srdTutorialElement::GetEventRequester(const engine::GameObject* cgClickObject) const {
    engine::GameObject* requester = nullptr;
    // Without this a null object could match a highlight whose own object is unset.
    if (cgClickObject == nullptr) return nullptr;
    for (const srdTutorialHeighlight& light : ArrayHighlightElement)
        if (light.Object_Event.Get() == cgClickObject) requester = light.Object_Event_Target.Get();
    return requester;
}

bool srdTutorialElement::IsProcessClickEvent(const engine::GameObject* cgEventCaller) const {
    if (cgEventCaller == nullptr) return false;
    return std::any_of(ArrayHighlightElement.begin(), ArrayHighlightElement.end(),
                       [&](const srdTutorialHeighlight& light) {
                           return light.Object_Highlight_Target.Get() == cgEventCaller;
                       });
}

bool srdTutorialElement::IsGemTutorial() const {
    return ExecuteValue.find("GEM") != std::string::npos;
}

bool srdTutorialElement::IsCardTutorial() const {
    return ExecuteValue.find("CARD") != std::string::npos;
}

// The part has four pieces: the word, the ball's colour, its level and a true or false text. The
// level must match exactly, and a missing ball or service gives false.
bool srdTutorialElement::IsProcessGemTutorial() const {
    const std::vector<std::string> pieces = FirstExecutePart(ExecuteValue, "GEM", 4);
    if (pieces.empty()) return false;
    const auto colour = ParseMember<endPlayerBallType>(pieces[1]);
    const auto& getBall = Tutorial::Services().GetBall;
    if (!colour || !getBall) return false;
    const std::optional<srdTutorialBall> ball = getBall(*colour);
    if (!ball) return false;
    if (ball->Level != API::StrToInt(pieces[2])) return false;
    bool known = false;
    const bool flag = IsTrueText(pieces[3], known);
    // No time left gives false in every case. With 5000 left, a false flag is enough by itself,
    // while a true flag also needs UpgradeTime to be 0.
    return ball->RemainTime != 0 && ((!flag && ball->RemainTime > 0) || ball->UpgradeTime == 0);
}

bool srdTutorialElement::IsProcessCardTutorial() const {
    const std::vector<std::string> pieces = FirstExecutePart(ExecuteValue, "CARD", 2);
    const auto& cardTotalMax = Tutorial::Services().GetCardTotalMax;
    if (pieces.empty() || !cardTotalMax) return false;
    // The limit must be equal, not merely reached: "CARD|20" holds at 20 and no longer at 21.
    return API::StrToInt(pieces[1]) == cardTotalMax();
}

}  // namespace game
