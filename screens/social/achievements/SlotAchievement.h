#pragma once
// SlotAchievement is one row of the achievement list: the achievement's icon and title, its star
// grade, a gauge of the progress toward the next star, that star's reward (or MAX once every
// star is earned) and the claim button, enabled exactly while the reward can be claimed. It
// keeps a copy of its achievement, redrawn when the data changes. A component on each child of
// the list panel; it belongs to the achievement screen's template and must not outlive it.
// Use: row->Initialize(pool, screen); row->Coordinate(data, previousRow->Owner(), -135);

#include <array>
#include <cstdint>
#include <string>

#include "core/values/EnumMembers.h"
#include "data/mine/MineTypes.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace engine {
class GameObject;
class UIAnchor;
class UIButton;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class MenuAchievement;

class SlotAchievement : public engine::Component {
  public:
    static constexpr const char* kComponentName = "SlotAchievement";
    static constexpr int STAR_COUNT = 10;

    enum class endButtonType : std::int32_t { NONE = -1, REQUEST_REWARD = 0 };

    SlotAchievement();

    // Finds the row's parts, points its claim button at it and hides the underline.
    void Initialize(int itSlotIndex, MenuAchievement* cmMenu);
    // Fills the row from the entry at the data index and hangs it `itStep` units above (positive)
    // or below the anchor; false, with nothing changed, when there is no entry.
    bool Coordinate(int itDataIndex, engine::GameObject* goAnchor, int itStep);
    // Draws the row from its copy.
    void Coordinate();
    void UpdateVisible();
    void SetActive(bool blActive);
    // Takes the entry at its data index again and redraws.
    void OnChangeAchievement();
    engine::Routine OnClickFunc(engine::GameObject* goCaller);

    [[nodiscard]] int AchievementIndex() const { return DataAchievementIndex; }
    [[nodiscard]] int SlotIndex() const { return DataSlotIndex; }
    [[nodiscard]] bool IsVisible() const { return DataIsVisible; }
    [[nodiscard]] bool IsClaimable() const;
    [[nodiscard]] engine::GameObject* ButtonObject() const;

    engine::Vec2 LabelPixelOffset{0, -3};
    engine::Vec2 LabelPixelOffsetOriginal{9, -3};
    int DataAchievementIndex = -1;
    int DataSlotIndex = -1;
    int DataPrevIndex = -1;
    int DataNextIndex = -1;
    bool DataIsVisible = false;
    std::string DisturbTargetName;
    std::string DisturbTargetDesc;
    std::string DisturbTargetKey_Enum;
    std::string DisturbTargetKey_Int;
    MineTypes::srdAchievementElement AchievementElement;
    engine::Handle<engine::GameObject> ObjectOverDottedLine;
    engine::Handle<engine::GameObject> ObjectUnderDottedLine;
    engine::Handle<engine::GameObject> ObjectRewardIcon;
    std::array<engine::Handle<engine::GameObject>, STAR_COUNT> ArrayObjectStar;
    std::array<engine::Handle<engine::UISprite>, STAR_COUNT> ArraySpriteStar;
    std::array<engine::Handle<engine::UIAnchor>, STAR_COUNT> ArrayAnchorStar;
    engine::Handle<engine::UIWidget> WidgetReward;
    engine::Handle<engine::UISprite> SpriteBG;
    engine::Handle<engine::UISprite> SpriteIcon;
    engine::Handle<engine::UISprite> SpriteGauge;
    engine::Handle<engine::UISprite> SpriteGaugeBG;
    engine::Handle<engine::UILabel> LabelTitle;
    engine::Handle<engine::UILabel> LabelGaugeValue;
    engine::Handle<engine::UILabel> LabelStarCount;
    engine::Handle<engine::UILabel> LabelRewardValue;
    engine::Handle<engine::UILabel> LabelReward_MAX;
    engine::Handle<engine::UIButton> ButtonReward;

  private:
    void CoordinateTitle();
    void CoordinateGrade();
    void CoordinateGauge(int itProgress, int itGoal, float flRatio);
    void CoordinateReward(bool blAllEarned, int itReward);
    [[nodiscard]] int Progress() const;

    engine::Handle<MenuAchievement> menu_;
    bool hasEntry_ = false;
};

template <>
struct EnumMembers<SlotAchievement::endButtonType> {
    using E = SlotAchievement::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"},
                                                               {E::REQUEST_REWARD, "REQUEST_REWARD"}};
};

}  // namespace game
