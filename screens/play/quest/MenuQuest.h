#pragma once
// MenuQuest is the goal popup of the game room: once the board of a new game is ready it shows
// the stage's main goals and its turn or time limit with an appear, stand and disappear
// animation, and a tap closes it. Its first hiding after a showing lets the turns begin (the
// board's SHOWED_CONDITION and SHOWED_READY_GO, and the scene's turn gate). Its animator on
// "_obAnimator" runs the states; the popup follows them on the fixed tick. Cloned from
// "Menu_Quest" on first use.
// Use: MenuQuest::Show(Menu::HighestMenu());  ... the back key: quest->OnStartDeactivate();

#include <array>
#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class Animator;
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class GameMonster;

class MenuQuest : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuQuest";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    static constexpr std::string_view ANI_STATE_NONE = "Base Layer.AniClip_MenuQuest_None";
    static constexpr std::string_view ANI_STATE_APPEAR = "Base Layer.AniClip_MenuQuest_Appear";
    static constexpr std::string_view ANI_STATE_DISAPPEAR = "Base Layer.AniClip_MenuQuest_Disappear";
    static constexpr std::string_view ANI_STATE_STAND = "Base Layer.AniClip_MenuQuest_Stand";
    static const int ANI_HASH_NONE;
    static const int ANI_HASH_APPEAR;
    static const int ANI_HASH_DISAPPEAR;
    static const int ANI_HASH_STAND;
    static constexpr std::string_view ACTIVE_ANIMATION = "Active_Animation";
    static constexpr std::string_view DEACTIVATE_ANIMATION = "Deactivate_Animaiton";
    static constexpr int MAX_COUNT_CLEAR_LABEL = 3;
    // Horizontal places of the goals on the goal row, by the number of goals shown.
    static constexpr float POSITION_TARGET_LIST[MAX_COUNT_CLEAR_LABEL][MAX_COUNT_CLEAR_LABEL] = {
        {135, 0, 0}, {60, 230, 0}, {0, 135, 270}};
    static constexpr float TARGET_OFFSET_Y = 30.0f;
    static constexpr float DIM_ALPHA = 0.3f;

    enum class endButtonType : std::int32_t { NONE = -1, PASS_DOUBLE_CLICK = 0 };

    struct srdComponents {
        engine::Handle<engine::GameObject> ObejctTimer;
        engine::Handle<engine::Animator> AnimatorComponent;
        std::array<engine::Handle<engine::GameObject>, MAX_COUNT_CLEAR_LABEL> TargetSlot;
        engine::Handle<engine::UISprite> TurnTypeIcon;
        engine::Handle<engine::UISprite> TimeTypeIcon;
        engine::Handle<engine::UILabel> TurnLimit;
        engine::Handle<engine::UILabel> TurnDesc;
    };

    // Fills the popup from the room's monster and opens it over the opener (the highest menu
    // when none); nothing outside the game room.
    static MenuQuest* Show(Menu* cmOpener);
    // Starts the closing animation.
    void OnStartDeactivate();
    // Lays the goals and the limit out from a monster.
    void Coordinate(const GameMonster& monster);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    bool SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                      bool blEnableMessage) override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    // Opened by class name (the room when it is ready to play), the popup fills and presents
    // itself as Show does.
    void SetOpenParameter(std::any vaParameter) override;
    void OnAfterVisible() override;

    srdComponents Components;
    bool CalledEventStartAnimation_Appear = false;
    bool CalledEventStartAnimation_Disappear = false;
    bool CalledEventStartAnimation_Stand = false;
    bool ShowedAnimation = false;

  private:
    void ClearClipFlags();
    // The steps of an opening once the popup is visible: white-out, appear animation, sounds.
    void Present();

    bool openingByShow_ = false;
    bool presentPending_ = false;
};

template <>
struct EnumMembers<MenuQuest::endButtonType> {
    using E = MenuQuest::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"},
                                                               {E::PASS_DOUBLE_CLICK, "PASS_DOUBLE_CLICK"}};
};

}  // namespace game
