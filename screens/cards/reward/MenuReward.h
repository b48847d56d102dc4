#pragma once
// MenuReward is the reward popup: a panel that pops in with a light behind it and tells the
// player what was gained (a magic ball's new level, an achievement's diamonds, an invitation's
// reward). One popup is made on first use and kept; every Show refills it, and every showing
// after a hidden spell replays the pop. Its click routine runs only while it is idle.
// Use: MenuReward::Show(Menu::HighestMenu(), MenuReward::endTabType::TAB_GEM, {ball, level});

#include <string_view>

#include "core/text/TextFormat.h"
#include "core/values/EnumMembers.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
}

namespace game {

#define GAME_REWARD_TAB_LIST(X) \
    X(NONE, -1) X(TAB_GEM, 0) X(TAB_ACHIEVEMENT, 1) X(TAB_FRIEND_INVITE, 2) X(TAB_TYPE_MAX_COUNT, 3)

class MenuReward : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuReward";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endTabType : std::int32_t { GAME_REWARD_TAB_LIST(GAME_ENUM_ENUMERATOR) };
    static constexpr engine::Vec3 SMALL_SCLAE{0.1f, 0.1f, 1};
    static constexpr float SCALE_DURATION = 0.25f;
    static constexpr float FIRST_ANIMATION_DELAY = 0.1f;

    // Fills the one popup for the tab and opens it over the opener.
    static MenuReward* Show(Menu* cmOpener, endTabType enTab, const FormatArgs& vaArgs);
    static endProgressState& ProgressState();

    void Awake() override;
    void Update() override;
    void CoordinatePanelDepth() override;
    void SetActive(bool blVisible, bool blRefreshFonts) override;
    void OnBeforeVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    void Coordinate(endTabType enTab, const FormatArgs& vaArgs);
    [[nodiscard]] bool IsOpeningPending() const { return IsStatingAnimation; }

    bool IsStatingAnimation = true;
    bool IsFirstAniamtion = true;
    engine::Handle<engine::GameObject> ObjectBackGround;
    engine::Handle<engine::GameObject> PanelEffect;
    engine::Handle<engine::GameObject> LabelTitle;
    engine::Handle<engine::GameObject> LabelDesc;
    engine::Handle<engine::GameObject> SpriteIcon_Gem;
    engine::Handle<engine::GameObject> SpriteIcon_Product;
    engine::Handle<engine::GameObject> Light;
};

template <>
struct EnumMembers<MenuReward::endTabType> {
    using Type = MenuReward::endTabType;
    static constexpr std::pair<Type, std::string_view> kList[] = {GAME_REWARD_TAB_LIST(GAME_ENUM_NAME_ENTRY)};
};

}  // namespace game
