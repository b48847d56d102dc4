#pragma once
// PrefabSlotBoast is one row of the boast popup: a friend's rank, nickname, score, stars, clear
// rate and world grade on the stage just played, the player's own row marked, and the boast
// button with its price for the friends the player has overtaken. A component on each child of
// the popup's list panel; the popup owns it through its template.
// Use: row->Initialize(pool, popup); row->SetRecord(record, index, state); row->Coordinate();

#include <array>
#include <cstdint>
#include <string>

#include "core/values/EnumMembers.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class MenuBoast;

class PrefabSlotBoast : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PrefabSlotBoast";
    enum class endButtonType : std::int32_t {
        NONE = -1,
        BOAST_STAGE = 0,
        BOAST_STAGE_DO_NOT_SEND = 1,
        BOAST_RANK = 2,
        BOAST_RANK_DO_NOT_SEND = 3,
        MAX_COUNT = 4,
    };

    // What one row shows, worked out by the popup.
    struct srdRow {
        std::string ID;
        std::string Nick;
        int Ranking = 0;
        int Score = -1;  // below 0: no score shown
        int Grade = 0;
        float Rate = -1;
        int WorldGrade = -1;  // 0 bronze .. 2 gold; other: none
        bool IsMine = false;
        endButtonType Button = endButtonType::NONE;
        int Price = 0;
    };

    PrefabSlotBoast();
    void Initialize(int itSlotIndex, MenuBoast* cmMenu);
    void SetRow(int itEntryIndex, const srdRow& srRow);
    void Clear();
    void Coordinate();
    [[nodiscard]] bool IsRowVisible() const;
    [[nodiscard]] engine::GameObject* ButtonObject(endButtonType enType) const;

    int Data_Slot_Index = -1;
    int Data_Entry_Index = -1;
    srdRow Data_Row;
    engine::Handle<MenuBoast> Instance_Menu;
    std::array<engine::Handle<engine::GameObject>, 4> Array_Object_Button;
    std::array<engine::Handle<engine::UISprite>, 3> Array_Sprite_Star;
    engine::Handle<engine::UISprite> Sprite_BG;
    engine::Handle<engine::UISprite> Sprite_Grade;
    engine::Handle<engine::GameObject> Object_Mine;
    engine::Handle<engine::UILabel> Label_Ranking;
    engine::Handle<engine::UILabel> Label_Nick;
    engine::Handle<engine::UILabel> Label_Score;
    engine::Handle<engine::UILabel> Label_Desc;
};

template <>
struct EnumMembers<PrefabSlotBoast::endButtonType> {
    using E = PrefabSlotBoast::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"},
        {E::BOAST_STAGE, "BOAST_STAGE"},
        {E::BOAST_STAGE_DO_NOT_SEND, "BOAST_STAGE_DO_NOT_SEND"},
        {E::BOAST_RANK, "BOAST_RANK"},
        {E::BOAST_RANK_DO_NOT_SEND, "BOAST_RANK_DO_NOT_SEND"},
        {E::MAX_COUNT, "MAX_COUNT"},
    };
};

}  // namespace game
