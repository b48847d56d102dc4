#pragma once
// PrefabSlotWorldRankReward is one row of the world rank reward popup: a grade's icon with how
// many stages the player cleared at that grade, and the coins it earned. The popup binds its
// three rows when it is created, chaining each row's anchor below the one above; the row keeps
// the record it shows and two flags telling which of its numbers still have to count up.
// Lives with the popup's template object.
// Use: row->Initialize(0, endRoomClearGrade::ROOM_CLEAR_GRADE_BRONZE, container); row->Coordinate(e);

#include <string_view>

#include "data/stage/StageEnums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class UIAnchor;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

// One grade of the world rank reply: how many clears and the coins they earned.
struct srdGradeElement {
    int Count = 0;
    int RewardValue = 0;
    bool UsuCountAnimation = false;
    bool UsuRewardAnimation = false;
};

class PrefabSlotWorldRankReward : public engine::Component {
  public:
    static constexpr std::string_view kComponentName = "PrefabSlotWorldRankReward";
    // The grade icons by grade: bronze, silver, gold.
    static constexpr const char* WORLD_RANK_GRADE_IMAGE_NAME[] = {"Image_Grade_13", "Image_Grade_14",
                                                                  "Image_Grade_15"};

    PrefabSlotWorldRankReward();

    void Initialize(int itSlotIndex, endRoomClearGrade enGrade, engine::GameObject* cgContainer);
    void InitializeGrade();
    void InitializeReward();
    void Coordinate(const srdGradeElement& srElement);
    void SetActive(bool blVisible);
    [[nodiscard]] bool GetActive() const;
    engine::Routine OnClickFunc(engine::GameObject* cgEventCaller);

    int DataSlotIndex = -1;
    endRoomClearGrade DataGrade = endRoomClearGrade::ROOM_CLEAR_GRADE_NONE;
    engine::Handle<engine::GameObject> TransformGrade;
    engine::Handle<engine::GameObject> TransformReward;
    engine::Handle<engine::GameObject> ObjectUnderLine;
    engine::Handle<engine::UIAnchor> Anchor_Main;
    engine::Handle<engine::UISprite> SpriteBG;
    engine::Handle<engine::UISprite> SpriteGradeIcon;
    engine::Handle<engine::UISprite> SpriteRewardIcon;
    srdGradeElement DataElement;
    engine::Handle<engine::UILabel> LabelGradeValue;
    engine::Handle<engine::UILabel> LabelRewardValue;
};

}  // namespace game
