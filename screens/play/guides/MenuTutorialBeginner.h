#pragma once
// MenuTutorialBeginner is the paged beginner tips screen the lobby opens: six pages, each a
// picture with a caption, with previous, next and close buttons and a "page / pages" label. It
// starts at the first page every time it is shown. A page may name a packaged video instead of a
// picture; the screen then plays it on its video surface. Cloned from "Menu_Tutorial_Beginner".
// Use: Menu::OpenMenu<MenuTutorialBeginner>(Menu::HighestMenu(), Scene::GetMenuCameraLayer());

#include <array>
#include <string>
#include <string_view>

#include "core/values/EnumMembers.h"
#include "engine/objects/Handle.h"
#include "engine/video/VideoPlayer.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class MenuTutorialBeginner : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuTutorialBeginner";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class tutorialMediaType : std::int32_t { IMAGE = 0, VIDEO = 1 };
    enum class endButtonType : std::int32_t { NONE = -1, CONFIRM = 0, PREV = 1, NEXT = 2 };

    struct srdTipList {
        tutorialMediaType MediaType = tutorialMediaType::IMAGE;
        std::string_view MediaName;
        std::string_view Caption;
        int Width = 0;
        int Height = 0;
        int PosX = 0;
        int PosY = 0;
    };
    static constexpr int PAGE_COUNT = 6;
    static const std::array<srdTipList, PAGE_COUNT> TIP_LIST;

    // Lays the page PageIndex out; the effect flag is not used.
    void SetTutorialPage(bool blWithEffect);
    void setTutorialElementAlphaOn();
    // Lays a page out from a tip entry (the list's pages go through here).
    void LayPage(const srdTipList& srTip);

    void Awake() override;
    void OnEnable() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    int PageIndex = 0;
    engine::Handle<engine::GameObject> NextButton;
    engine::Handle<engine::GameObject> PrevButton;
    engine::Handle<engine::GameObject> CloseButton;
    engine::Handle<engine::UILabel> TurotialTransform;
    engine::Handle<engine::UISprite> ImageTransform;
    engine::Handle<engine::UIWidget> VideoTextureTransform;
    engine::Handle<engine::GameObject> VidepPlayerTransform;
    engine::VideoPlayer TutorialPlayer;
    engine::Handle<engine::UILabel> IndexTransform;

  private:
    void Initialize();
};

// The buttons' tag texts name these.
template <>
struct EnumMembers<MenuTutorialBeginner::endButtonType> {
    using E = MenuTutorialBeginner::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"}, {E::CONFIRM, "CONFIRM"}, {E::PREV, "PREV"}, {E::NEXT, "NEXT"}};
};

}  // namespace game
