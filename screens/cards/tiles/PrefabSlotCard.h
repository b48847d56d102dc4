#pragma once
// PrefabSlotCard is one card tile, the card widget of every card screen: it draws an owned card
// (or an empty, locked or free place) with its frame by grade, monster picture, grade badge,
// level, equip note, "new" mark and skill gauge, and turns a click into the action of the screen
// it sits in (show the card, tick it as material, equip it, open the chooser, buy a slot). A
// component on the root of a "Pre_Slot_Card" clone, owned by its screen's object tree; its nodes
// are bound on the first Coordinate. It keeps no history beyond its fields.
// Use: PrefabSlotCard* tile = PrefabSlotCard::CloneInto(mount);
//      tile->SetSlotType(PrefabSlotCard::endSlotType::TYPE_DEPOT_OF_MANAGEMENT); tile->Coordinate(card);

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/card/cldCardElement.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace engine {
class GameObject;
class UIWidget;
}  // namespace engine

namespace game {

class PrefabSlotCard : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PrefabSlotCard";
    static constexpr std::string_view kPrefabName = "Pre_Slot_Card";
    // Taken from every widget's colour while the tile is disabled (alpha kept).
    static constexpr engine::Color DISABLE_COLOR{0.2f, 0.2f, 0.2f, 0.0f};
    static constexpr int HEIGHT_NORMAL = 211;
    static constexpr int HEIGHT_SMALL = 182;
    static constexpr int HEIGHT_GLOW = 242;
    // The grade badge's height on a normal tile, above the skill gauge.
    static constexpr float GRADE_Y = -60;

#define GAME_SLOT_CARD_TYPE_LIST(X)        \
    X(TYPE_NONE, 0)                        \
    X(TYPE_DEPOT_OF_MANAGEMENT, 1)         \
    X(TYPE_DEPOT_OF_SELECTION_MATERIAL, 2) \
    X(TYPE_DEPOT_OF_SELECTION_EQUIP, 3)    \
    X(TYPE_EQUIP_OF_MANAGEMENT, 4)         \
    X(TYPE_EQUIP_OF_SELECTION, 5)          \
    X(TYPE_REWARD, 6)                      \
    X(TYPE_INFORMATION, 7)                 \
    X(TYPE_ROOM_PRIVATE, 8)                \
    X(TYPE_GAME_READY, 9)                  \
    X(MAX_COUNT, 10)
    enum class endSlotType : std::int32_t { GAME_SLOT_CARD_TYPE_LIST(GAME_ENUM_ENUMERATOR) };

#define GAME_SLOT_CARD_STATE_LIST(X) \
    X(STATE_NONE, 0) X(STATE_LOCK, 1) X(STATE_EMPTY, 2) X(STATE_FILL, 3) X(MAX_COUNT, 4)
    enum class endSlotState : std::int32_t { GAME_SLOT_CARD_STATE_LIST(GAME_ENUM_ENUMERATOR) };

#define GAME_SLOT_CARD_BUTTON_LIST(X) \
    X(NONE, -1) X(SELECT, 0) X(SELECT_ITEM, 1) X(EQUIP, 2) X(EXPAND, 3) X(EXPAND_DISABLE, 4) X(CHANGE, 5)
    enum class endButtonType : std::int32_t { GAME_SLOT_CARD_BUTTON_LIST(GAME_ENUM_ENUMERATOR) };

    // A new tile cloned from its template into the mount node (its first child), or the tile the
    // mount already holds; nothing when the template is missing (logged by the resource manager).
    static PrefabSlotCard* CloneInto(engine::GameObject* goMount);

    void Awake() override;

    // Binds the nodes and remembers every widget's colour; the first Coordinate runs it.
    void Initialize();
    // Stores the card and redraws the whole tile.
    void Coordinate(std::optional<cldCardElement> card);
    // A card that is not owned (a revealed card): made with these values, everything else 0.
    void Coordinate_Reward(int itCardIndex, int itType, int itGrade, endCardAbility enAbility,
                           int itAbilityX);
    // Hangs the tile on the container (when given) at the pixel offsets (each only when not -1).
    void Coordinate_Anchor(engine::GameObject* goContainer, float flX, float flY);
    // Reads the owned card of the same index again; a card no longer owned leaves an empty tile.
    void OnChange_Card_Information();

    [[nodiscard]] endSlotType SlotType() const {
        return Data_TypeSlot;
    }
    // Redraws the tile with its present card.
    void SetSlotType(endSlotType enType);
    [[nodiscard]] endSlotState SlotState() const {
        return Data_State;
    }
    void SetSlotState(endSlotState enState) {
        Data_State = enState;
    }
    [[nodiscard]] int SlotIndex() const {
        return Data_SlotIndex;
    }
    void SetSlotIndex(int itIndex) {
        Data_SlotIndex = itIndex;
    }
    [[nodiscard]] int OrderIndex() const {
        return Data_OrderIndex;
    }
    void SetOrderIndex(int itIndex) {
        Data_OrderIndex = itIndex;
    }
    [[nodiscard]] int Param() const {
        return Data_Param;
    }
    void SetParam(int itParam) {
        Data_Param = itParam;
    }
    [[nodiscard]] bool IsUsable() const {
        return Data_IsUsable;
    }
    void SetIsUsable(bool blUsable) {
        Data_IsUsable = blUsable;
    }
    [[nodiscard]] bool IsChoice() const {
        return Data_IsChoice;
    }
    void SetIsChoice(bool blChoice);
    [[nodiscard]] bool IsEquipped() const {
        return Data_IsEquipped;
    }
    void SetIsEquipped(bool blEquipped);
    [[nodiscard]] bool IsActive() const {
        return Data_IsActive;
    }
    // Only a game tile that is not locked can become active.
    void SetIsActive(bool blActive);
    [[nodiscard]] int OperatingTurn() const {
        return Data_OperatingTurn;
    }
    void SetOperatingTurn(int itTurn);
    [[nodiscard]] bool IsEnable_Collider() const {
        return Data_IsEnable_Collider;
    }
    void SetIsEnable_Collider(bool blEnabled);
    // The card's effect still runs: the board's turn is below OperatingTurn.
    [[nodiscard]] bool IsOperating() const;
    [[nodiscard]] const std::optional<cldCardElement>& CardElement() const {
        return Data_CardElement;
    }

    void SetActive(bool blShown);
    [[nodiscard]] bool GetActive() const;
    // Restarts both blinking tweens.
    void ResetTween();
    // The node of EQUIP, EXPAND, EXPAND_DISABLE or CHANGE; nothing for other types.
    [[nodiscard]] engine::GameObject* GetButtonObject(endButtonType enType) const;

    // Reads the clicked object's tag as an endButtonType name.
    engine::Routine OnClickFunc(engine::GameObject* goCaller);

  private:
    void Coordinate_BG();
    void Coordinate_Icon();
    void Coordinate_Grade();
    void Coordinate_Name();
    void Coordinate_Level();
    void Coordinate_Equipped();
    void Coordinate_Active();
    void Coordinate_Operating();
    void Coordinate_Enable_Collider();
    void Coordinate_Button();
    void Coordinate_New();
    void Coordinate_Gauge(bool blGaugeOnly);
    [[nodiscard]] bool IsDepotForm() const;
    [[nodiscard]] bool IsRoomForm() const {
        return Data_TypeSlot == endSlotType::TYPE_ROOM_PRIVATE;
    }

    // Each gives whether it played the click sound itself.
    bool OnClickFunc_Select();
    void OnClickFunc_Select_Equip();
    void OnClickFunc_Equip();
    void OnClickFunc_Expand();

    endSlotState Data_State = endSlotState::STATE_EMPTY;
    endSlotType Data_TypeSlot = endSlotType::TYPE_NONE;
    int Data_SlotIndex = 0;
    int Data_OrderIndex = -1;
    int Data_OperatingTurn = 0;
    int Data_Param = 0;
    bool Data_IsInitialize = false;
    bool Data_IsChoice = false;
    bool Data_IsEquipped = false;
    bool Data_IsActive = false;
    bool Data_IsEnable_Collider = true;
    bool Data_IsUsable = true;
    std::optional<cldCardElement> Data_CardElement;
    std::vector<engine::Handle<engine::UIWidget>> Array_Widget;
    std::vector<engine::Color> Array_Widget_Color;
};

template <>
struct EnumMembers<PrefabSlotCard::endSlotType> {
    using Type = PrefabSlotCard::endSlotType;
    static constexpr std::pair<Type, std::string_view> kList[] = {
        GAME_SLOT_CARD_TYPE_LIST(GAME_ENUM_NAME_ENTRY)};
};
template <>
struct EnumMembers<PrefabSlotCard::endSlotState> {
    using Type = PrefabSlotCard::endSlotState;
    static constexpr std::pair<Type, std::string_view> kList[] = {
        GAME_SLOT_CARD_STATE_LIST(GAME_ENUM_NAME_ENTRY)};
};
template <>
struct EnumMembers<PrefabSlotCard::endButtonType> {
    using Type = PrefabSlotCard::endButtonType;
    static constexpr std::pair<Type, std::string_view> kList[] = {
        GAME_SLOT_CARD_BUTTON_LIST(GAME_ENUM_NAME_ENTRY)};
};

}  // namespace game
