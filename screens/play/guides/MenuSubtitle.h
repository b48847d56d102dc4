#pragma once
// MenuSubtitle is the explanation-bubble overlay: eight fixed bubbles ("tabs"), one per
// endTabType, each anchored to an object of the screen that asked for it, faded in, kept for its
// visible time and faded out; the overlay hides itself once no bubble is left. Asking again for a
// bubble that shows the same text only renews its time. Cloned from "Menu_Subtitle" on first use
// and kept for the run; the bubbles have no buttons of their own.
// Use: MenuSubtitle::Show(display, MenuSubtitle::endTabType::DESC_QUEST, goalSlot, "", "", "", false);

#include <array>
#include <string>
#include <string_view>

#include "board/model/Point.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class TweenAlpha;
class UIAnchor;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class MenuSubtitle : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuSubtitle";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endTabType : std::int32_t {
        NONE = -1,
        DESC_QUEST = 0,
        DESC_NOT_MOVE = 1,
        SCORE_INCREASE = 2,
        DESC_WATERDROP = 3,
        DESC_GEM = 4,
        DESC_RANKING = 5,
        DESC_NOT_ENOUGH_COIN = 6,
        DESC_NOT_ENOUGH_HEART = 7,
        MAX_COUNT = 8
    };
    enum class endButtonType : std::int32_t { NONE = -1 };
    static constexpr int TAB_COUNT = static_cast<int>(endTabType::MAX_COUNT);
    static constexpr float FADE_TIME = 0.5f;

    // The member name of a tab ("DESC_QUEST"); empty outside the eight.
    [[nodiscard]] static std::string_view TabName(endTabType enTab);

    struct srdTab {
        engine::Handle<engine::GameObject> ObjectMain;
        engine::Handle<engine::UILabel> LabelTitle;
        engine::Handle<engine::UILabel> LabelValue;
        engine::Handle<engine::UISprite> SpriteImage;
        engine::Handle<engine::UIWidget> WidgetMain;
        engine::Handle<engine::UIAnchor> AnchorWidget;
        engine::Handle<engine::UIAnchor> AnchorSprite;
        engine::Handle<engine::UIAnchor> AnchorValue;
        engine::Handle<engine::UIAnchor> Anchor;
        engine::Handle<engine::TweenAlpha> TWAlpha;
        float FadeOutTime = -1.0f;  // engine seconds; -1 while no fade-out is pending
    };
    struct srdComponents {
        std::array<srdTab, TAB_COUNT> TabArray;
    };
    struct srdSubtitleProperty {
        std::string Desc;
        std::string Title;
        float VisibleTime = 0.0f;
    };
    // The default texts (or their keys) and the visible time of each tab.
    [[nodiscard]] static const std::array<srdSubtitleProperty, TAB_COUNT>& ArraySubtitleProperty();

    // Shows one bubble over the opener, anchored to the container; not while the step tutorial
    // overlay is up unless asked to. Empty title or text take the tab's own.
    static MenuSubtitle* Show(Menu* cmOpener, endTabType enTabType, engine::GameObject* goContainer,
                              const std::string& stTitle, const std::string& stText,
                              const std::string& stParam, bool blShowDuringTutorial);
    // The same with a pixel offset from the container, and never held back by the tutorial.
    static MenuSubtitle* Show(Menu* cmOpener, endTabType enTabType, engine::GameObject* goContainer,
                              Point srOffset, const std::string& stTitle, const std::string& stText);

    // Lays one bubble out; -1 for both pixel values keeps the anchor's offset.
    void CoordinateTab(endTabType enTabType, engine::GameObject* goContainer, std::string stTitle,
                       std::string stText, const std::string& stParam, int itPixelX, int itPixelY);
    // Hides one bubble at once.
    void CloseTab(endTabType enTabType);
    // Hides every bubble whose fade-out has begun (the fade-out's end).
    void OnFinishedFadeOut();

    [[nodiscard]] const srdTab& Tab(endTabType enTabType) const {
        return Components.TabArray[static_cast<int>(enTabType)];
    }

    void Awake() override;
    void FixedUpdate() override;
    void SetActive(bool blVisible, bool blRefreshFonts) override;
    bool SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                      bool blEnableMessage) override;
    [[nodiscard]] bool IsCloseByEscapeKeyState() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    srdComponents Components;

  private:
    void HideAllTabs();
    void FadeIn(srdTab& tab);
};

}  // namespace game
