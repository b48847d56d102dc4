// Mine: the cards: the card tables and the card list replies, the four sorted views, the equip
// slots and their room copy, the free pick and the new-card mark, and the use of a card on the
// board with the command to the server and the booking of its answer.
#include <algorithm>
#include <limits>
#include <tuple>

#include "board/rules/GameBoard.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/text/TextFormat.h"
#include "data/json/JsonRecord.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {
namespace {

// Guards each slot number that comes from a caller before it is cast to an unsigned array index.
bool IsSlot(int slot) {
    return slot >= 0 && slot < Mine::EquipSlotCount;
}

// Letters compare without regard to case first, as the player reads a list; the exact text
// breaks ties so that the order is total.
std::string Folded(std::string_view text) {
    std::string out(text);
    // Folds ASCII letters only; other bytes pass unchanged. Without folding, "Banana" would come
    // before "apple", since 'B' is 66 and 'a' is 97.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

// ---- card tables and the card list ----

void Mine::ParseCardDefinition(const JsonNode& jsData) {
    // Each member is assigned as received; nothing is checked at this point.
    CardDefinition.RegenTurnTable = jsData["RegenTurn"];
    CardDefinition.SellManaTable = jsData["SellMana"];
    CardDefinition.UpgradeManaTable = jsData["UpgradeMana"];
    CardDefinition.EvolutionPercentTable = jsData["EvolutionPercent"];
    CardDefinition.CardIconTable = jsData["Icon"];
    Debug::Log("[안내] 카드 정의부 수신");
}

void Mine::ParseMineCard(const JsonNode& rvaData) {
    // The reply carries the whole list, so the old table goes first. This ends the life of
    // pointers that FindCard handed out earlier.
    CardTable.clear();
    Data_Time_Card_Free_Pick = rvaData.GetInt64("FreeTime");
    Data_CardTotalMax = rvaData.GetInt("TotalCard");
    Data_CardDepotMax = rvaData.GetInt("MaxCard");
    Data_EquipDepotMax = rvaData.GetInt("MaxEquipment");

    for (const JsonNode::Member& member : rvaData["Card"].Members()) {
        // The member name is the card's index; 0 or no number names no card.
        const int index = API::StrToInt(member.Key);
        if (index == 0) {
            Debug::LogError("[경고] Mine.ParseCardElement : the key \"" + member.Key + "\" is no card index");
            continue;
        }
        ParseCardElement(index, member.Value);
        Data_LastIndex = std::max(Data_LastIndex, index);
    }
    // A first list marks no card as new.
    if (LastOutputIndex() == 0) LastOutputIndex(Data_LastIndex);
    // Must follow the loop: the views store positions in CardTable, which are only right once the
    // table is filled.
    SortCardOrder();

    // Slot 0 reads "Equipment1", as the keys count from 1. Slots beyond Data_EquipDepotMax are
    // emptied: with a maximum of 2, only "Equipment1" and "Equipment2" are read.
    for (int i = 0; i < EquipSlotCount; ++i) {
        DataArrayEquipSlot[static_cast<std::size_t>(i)].CardIndex =
            i < Data_EquipDepotMax ? rvaData.GetInt("Equipment" + std::to_string(i + 1)) : 0;
    }
}

bool Mine::ParseCardElement(int itIndex, const JsonNode& jsElement) {
    JsonRecord row(jsElement);
    cldCardElement card;
    card.Index = itIndex;
    card.Type = row.Int("t");
    card.Grade = row.Int("g");
    card.Class = row.Int("c");
    card.Level = row.Int("l");
    std::string failure;
    // A missing ability is allowed and leaves the default of the new element; a name that is
    // present but unknown rejects the card.
    if (!jsElement["a"].IsNull()) {
        const std::string name = row.String("a");
        if (const auto ability = ParseMember<endCardAbility>(name))
            card.Ability = *ability;
        else
            failure = "a \"" + name + "\" names no card ability";
    }
    card.Ability_X = row.Int("ax");
    card.Ability_Y = row.Int("ay");
    card.Ability_Z = row.Int("az");
    card.RegenTurn = row.Int("rt");
    card.RegenMaxTurn = row.Int("rm");
    card.ScoreBonus = static_cast<float>(row.Double("s"));
    // An ability failure takes precedence, and the failure of the record's own fields is only
    // asked for when there is none.
    if (failure.empty()) failure = row.Failure();
    if (!failure.empty()) {
        Debug::LogError(
            TextFormat::Format("[경고] Mine.ParseCardElement : card {0}: {1}", {itIndex, failure}));
        return false;
    }
    // Appending comes last, so a rejected row leaves no half-filled card in the table.
    CardTable.push_back(card);
    return true;
}

void Mine::ParseCardEquip(const JsonNode& jsElement) {
    // This reply names its keys "CardSlot1" onwards, unlike the card list, and overwrites every
    // slot without looking at Data_EquipDepotMax. The private room's copy is not touched.
    for (int i = 0; i < EquipSlotCount; ++i)
        DataArrayEquipSlot[static_cast<std::size_t>(i)].CardIndex =
            jsElement.GetInt("CardSlot" + std::to_string(i + 1));
}

void Mine::SortCardOrder() {
    // With Stage at -1 the views keep their former content, even if CardTable has been refilled
    // since. GetCardInformationByOrder therefore checks each position again.
    if (Information.Stage == -1) return;
    for (std::vector<int>& view : CardOrder) view.clear();

    // Each view orders by the fields it names, one after the other, ending with the index; a
    // number built from the fields would make cards with large indices equal and drop them.
    std::map<std::tuple<int, int, int, int>, int> kind;
    std::map<std::tuple<int, int, int>, int> grade;
    std::map<int, int> latest;
    std::map<std::tuple<std::string, std::string, std::string>, int> name;
    for (int k = 0; k < static_cast<int>(CardTable.size()); ++k) {
        const cldCardElement& card = CardTable[static_cast<std::size_t>(k)];
        kind.insert_or_assign({card.Type, card.Grade, card.Level, card.Index}, k);
        grade.insert_or_assign({card.Grade, card.Level, card.Index}, k);
        latest.insert_or_assign(card.Index, k);
        // The index as text, so index 10 comes before index 9 within one name.
        const std::string monster =
            DepotLocalization::GetLanguageString("Text_Monster_" + std::to_string(card.Type) + "_NAME")
                .value_or(std::string());
        // The folded name decides first, then the exact one, then the index. A monster without a
        // localized name has an empty key part and sorts to the front.
        name.insert_or_assign({Folded(monster), monster, std::to_string(card.Index)}, k);
    }
    // Walking a map visits its keys in ascending order, so the positions land in the view already
    // sorted.
    const auto fill = [](auto& keys, std::vector<int>& view) {
        view.reserve(keys.size());
        for (const auto& [key, position] : keys) view.push_back(position);
    };
    fill(kind, CardOrder[static_cast<std::size_t>(endCardSortType::KIND)]);
    fill(grade, CardOrder[static_cast<std::size_t>(endCardSortType::GRADE)]);
    fill(latest, CardOrder[static_cast<std::size_t>(endCardSortType::LATEST)]);
    fill(name, CardOrder[static_cast<std::size_t>(endCardSortType::NAME)]);
}

// ---- card lookups ----

const cldCardElement* Mine::FindCard(int itCardIndex) const {
    // Index 0 stands for an empty slot, so it is answered without a search. The result points into
    // CardTable and must not be kept across a new card list; GetCardInformation gives a copy
    // instead.
    if (itCardIndex == 0) return nullptr;
    const auto found =
        std::find_if(CardTable.begin(), CardTable.end(),
                     [itCardIndex](const cldCardElement& card) { return card.Index == itCardIndex; });
    return found == CardTable.end() ? nullptr : &*found;
}

bool Mine::GetCardInformation(int itCardIndex, cldCardElement& oclCardElement) const {
    const cldCardElement* card = FindCard(itCardIndex);
    // The output is written in either case, so a failed lookup leaves a default card and not the
    // caller's old one.
    oclCardElement = card ? *card : cldCardElement{};
    return card != nullptr;
}

bool Mine::GetCardInformationByOrder(endCardSortType enSortType, int itOrderIndex,
                                     cldCardElement& oclCardElement, bool blIsAscending) const {
    oclCardElement = cldCardElement{};
    const int type = static_cast<int>(enSortType);
    if (type < 0 || type >= kCardSortTypeCount) return false;
    const std::vector<int>& view = CardOrder[static_cast<std::size_t>(type)];
    const int count = static_cast<int>(view.size());
    if (itOrderIndex < 0 || itOrderIndex >= count) return false;
    // Each view is stored ascending only, and descending order reads it from the back: with 5
    // cards, order index 0 takes entry 4 and order index 4 takes entry 0.
    const int position =
        view[static_cast<std::size_t>(blIsAscending ? itOrderIndex : count - 1 - itOrderIndex)];
    // A view can be older than the table, so its position may lie past the end of a list that has
    // become shorter.
    if (position < 0 || position >= CardCount()) return false;
    oclCardElement = CardTable[static_cast<std::size_t>(position)];
    return true;
}

bool Mine::IsFreePickCard() const {
    // The pick is also free when Data_CardTotalMax is 0, whatever the time says. Otherwise the
    // stored time must have passed; at the exact millisecond it is not free yet.
    return Data_CardTotalMax == 0 || Data_Time_Card_Free_Pick < API::GetServerTime();
}

int Mine::Time_Remain_Card_Free_Pick() const {
    // In 64 bits: a pick more than 24.8 days away would wrap a 32-bit count of milliseconds.
    const std::int64_t seconds = (Data_Time_Card_Free_Pick - API::GetServerTime()) / 1000;
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Mine::LastOutputIndex() {
    // The mark lives in the preferences and reads as 0 when none was stored, which ParseMineCard
    // takes as the sign of a first list.
    return engine::PreferenceStore::Main().GetInt(CARD_LAST_OUTPUT_INDEX_KEY, 0);
}

void Mine::LastOutputIndex(int itIndex) {
    // The mark never moves back. Lowering it would make IsNewCard report cards as new that were
    // already covered.
    if (itIndex < LastOutputIndex()) return;
    engine::PreferenceStore::Main().SetInt(CARD_LAST_OUTPUT_INDEX_KEY, itIndex);
}

bool Mine::IsNewCard(const cldCardElement* rclCardElement) {
    // New means an index above the stored mark: with the mark at 40, card 41 is new and card 40 is
    // not.
    return rclCardElement != nullptr && rclCardElement->Index > LastOutputIndex();
}

int Mine::GetCountAvailableSortCondition(const cldCardSortCondition& clSortCondition) const {
    return static_cast<int>(
        std::count_if(CardTable.begin(), CardTable.end(),
                      [&](const cldCardElement& card) { return clSortCondition.IsAvailable(card); }));
}

// ---- equip slots ----

std::array<int, Mine::EquipSlotCount> Mine::EquipSlotIndexes() const {
    // Copies only the card indices, so SlotCard can work on these slots and on the private room's
    // array alike.
    std::array<int, EquipSlotCount> slots{};
    for (int i = 0; i < EquipSlotCount; ++i)
        slots[static_cast<std::size_t>(i)] = DataArrayEquipSlot[static_cast<std::size_t>(i)].CardIndex;
    return slots;
}

std::array<int, Mine::EquipSlotCount> Mine::SlotsOfPresentScene() const {
    // In the private room the equip questions are answered from the room copy, elsewhere from the
    // equipped slots. The functions ending in _RoomPrivate read the copy in any scene.
    return SceneInformation.SceneType == endSceneType::ROOM_PRIVATE ? DataArrayPreEquipSlotIndex
                                                                    : EquipSlotIndexes();
}

const cldCardElement* Mine::SlotCard(const std::array<int, EquipSlotCount>& slots, int itSlotIndex) const {
    // Null has three causes: a slot number out of range, an empty slot, or a card index that
    // CardTable does not hold.
    return IsSlot(itSlotIndex) ? FindCard(slots[static_cast<std::size_t>(itSlotIndex)]) : nullptr;
}

int Mine::GetEquipSlotCardIndex(int itSlotIndex) const {
    // 0 means an empty slot as well as a slot number out of range.
    return IsSlot(itSlotIndex) ? DataArrayEquipSlot[static_cast<std::size_t>(itSlotIndex)].CardIndex : 0;
}

bool Mine::GetEquipSlotCardInformation(int itSlotIndex, cldCardElement& oclCardElement) const {
    const cldCardElement* card = SlotCard(EquipSlotIndexes(), itSlotIndex);
    oclCardElement = card ? *card : cldCardElement{};
    return card != nullptr;
}

EncryptInt Mine::GetEquipSlotCardRegenTurn(int itSlotIndex) const {
    const cldCardElement* card = SlotCard(EquipSlotIndexes(), itSlotIndex);
    return card ? card->RegenTurn : EncryptInt(0);
}

float Mine::GetEquipmentCardScoreBonus() const {
    float bonus = 0.0f;
    const std::array<int, EquipSlotCount> slots = EquipSlotIndexes();
    // A slot without a known card adds nothing, so the sum is 0 with nothing equipped.
    for (int i = 0; i < EquipSlotCount; ++i)
        if (const cldCardElement* card = SlotCard(slots, i)) bonus += card->ScoreBonus;
    return bonus;
}

int Mine::GetEquipSlotCardIndex_RoomPrivate(int itSlotIndex) const {
    return IsSlot(itSlotIndex) ? DataArrayPreEquipSlotIndex[static_cast<std::size_t>(itSlotIndex)] : 0;
}

bool Mine::GetEquipSlotCardInformation_RoomPrivate(int itSlotIndex, cldCardElement& oclCardElement) const {
    const cldCardElement* card = SlotCard(DataArrayPreEquipSlotIndex, itSlotIndex);
    oclCardElement = card ? *card : cldCardElement{};
    return card != nullptr;
}

float Mine::GetEquipmentCardScoreBonus_RoomPrivate() const {
    float bonus = 0.0f;
    for (int i = 0; i < EquipSlotCount; ++i)
        if (const cldCardElement* card = SlotCard(DataArrayPreEquipSlotIndex, i)) bonus += card->ScoreBonus;
    return bonus;
}

bool Mine::IsEquipCard(int itCardIndex) const {
    return GetEquipSlotIndexByCardIndex(itCardIndex) != -1;
}

int Mine::GetEquipSlotIndexByCardIndex(int itCardIndex) const {
    // The slots depend on the scene, so the same card can be equipped in the private room and not
    // in the lobby. The first match wins, and -1 means no slot holds the index.
    const std::array<int, EquipSlotCount> slots = SlotsOfPresentScene();
    for (int i = 0; i < EquipSlotCount; ++i)
        if (slots[static_cast<std::size_t>(i)] == itCardIndex) return i;
    return -1;
}

void Mine::SetEquipSlotCardInformation_RoomPrivate(int itSlotIndex, int itCardIndex) {
    if (!IsSlot(itSlotIndex)) {
        Debug::LogWarning(TextFormat::Format("[경고] 없는 카드 장착 칸 (Slot : {0}, Card : {1}) 무시",
                                             {itSlotIndex, itCardIndex}));
        return;
    }
    // A card sits in one slot at most.
    if (itCardIndex != 0)
        for (int& slot : DataArrayPreEquipSlotIndex)
            if (slot == itCardIndex) slot = 0;
    // Written after the sweep, which may have cleared this very slot. With 7 in slot 0 and 5 in
    // slot 1, putting 5 into slot 0 empties slot 1 and drops 7. An index of 0 just empties the
    // slot.
    DataArrayPreEquipSlotIndex[static_cast<std::size_t>(itSlotIndex)] = itCardIndex;
}

void Mine::CoordinateGameReadyCardSlotIndex() {
    // Goes through the setter, so the rule of one slot per card holds in the copy too. Leftovers
    // do no harm: from room slots 7, 5 and equipped 5, 7, the first step gives 5, 0 and the second
    // 5, 7.
    for (int i = 0; i < EquipSlotCount; ++i)
        SetEquipSlotCardInformation_RoomPrivate(i, GetEquipSlotCardIndex(i));
}

std::string Mine::GetAllCardChangedRegenTurn() const {
    // Builds "index=turns/" for each changed card, with a slash after the last one too: cards 12
    // and 40 with 3 and 5 turns give "12=3/40=5/". The text is empty when no card changed.
    std::string text;
    for (const cldCardElement& card : CardTable)
        if (card.RegenTurnChanged)
            text += std::to_string(card.Index) + "=" + std::to_string(static_cast<int>(card.RegenTurn)) + "/";
    return text;
}

// ---- card use ----

bool Mine::RequestCardUse(int itSlotIndex, const cldCardElement& clCardElement) {
    // The board works on its own card type, so each call converts with ToBoardCard. Without a
    // board the request is refused.
    return Board != nullptr && Board->RequestCardUse(itSlotIndex, clCardElement.ToBoardCard());
}

float Mine::ProcessCardUseStart(int itSlotIndex, const cldCardElement& clCardElement, int itX, int itY) {
    return Board != nullptr ? Board->ProcessCardUseStart(itSlotIndex, clCardElement.ToBoardCard(), itX, itY)
                            : 0.0f;
}

void Mine::ProcessCardUseRequest(int itSlotIndex, const cldCardElement& clCardElement, int itX, int itY) {
    // Only sends the command; the board is not changed here. That happens when the answer reaches
    // ProcessCardUseFeedBack.
    if (Board == nullptr) return;
    const auto& send = DataHooks::Main().Func_COMMAND_CTOS_CARD_USE;
    // The hook may be unset, and calling an empty function would throw, so the command is dropped
    // with a warning.
    if (!send) {
        Debug::LogWarning(
            TextFormat::Format("[경고] 카드 사용 명령을 보낼 곳이 없음 (Slot : {0}, Card : {1})",
                               {itSlotIndex, clCardElement.Index}));
        return;
    }
    send(itSlotIndex, clCardElement, itX, itY);
}

void Mine::ProcessCardUseEnd(int itSlotIndex, const cldCardElement& clCardElement, int itX, int itY) {
    if (Board != nullptr) Board->ProcessCardUseEnd(itSlotIndex, clCardElement.ToBoardCard(), itX, itY);
}

void Mine::ProcessCardCancel(int itSlotIndex, const cldCardElement& clCardElement) {
    if (Board != nullptr) Board->ProcessCardCancel(itSlotIndex, clCardElement.ToBoardCard());
}

void Mine::ProcessCardUseFeedBack(int itSlotIndex, int itCardIndex, int itX, int itY) {
    if (Board == nullptr) return;
    // A copy, not a pointer into CardTable, so the card stays valid through both calls below
    // whatever happens to the table.
    cldCardElement card;
    // The answer carries only the index, so the card's values come from the table. An index that
    // is not in it leaves the board untouched.
    if (!GetCardInformation(itCardIndex, card)) {
        Debug::LogWarning(TextFormat::Format("[경고] 카드 사용 수신: 없는 카드 (Slot : {0}, Card : {1}) 무시",
                                             {itSlotIndex, itCardIndex}));
        return;
    }
    // The board applies the card first, and only then does OnUseCard mark the use, so CardUsed is
    // not set by an answer that was ignored.
    Board->ProcessCardUse(itSlotIndex, card.ToBoardCard(), itX, itY);
    OnUseCard(itSlotIndex, card);
}

void Mine::OnUseCard(int itSlotIndex, const cldCardElement& clCardElement) {
    // Checked again because OnUseCard can be called without passing through
    // ProcessCardUseFeedBack.
    if (Board != nullptr) Board->ProcessInformation.CardUsed = true;
    Debug::Log(
        TextFormat::Format("[안내] 카드 사용 수신 (Slot {0}, Card {1})", {itSlotIndex, clCardElement.Type}));
}

}  // namespace game
