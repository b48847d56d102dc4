#pragma once
// MenuNotice is the notice popup: the notice manager hands it one notice at a time; it fetches the
// notice's text from its address, opens over the highest menu with it, and on closing (close,
// hide for a day, follow the event link) asks the manager for the next notice of the same show
// type, until the manager has none left and runs its finish routine. A picture notice's picture
// is fetched from its address and decoded, then shown as wide as the content and as high as its
// proportions make it (taller than the content, it scrolls). A text or a picture that cannot be
// fetched (the transport's time-out included) is skipped without opening. Made once, hidden, by
// the notice manager through its services and reused; the lobby waits while IsCoordinating() or
// the popup is shown.
// Use: Notice::Instance()->ShowNotice(endNoticeShowType::NORMAL, [] { return NextPopup(); });

#include <cstdint>
#include <string>
#include <string_view>

#include "core/values/EnumMembers.h"
#include "data/notice/Notice.h"
#include "data/notice/srdNoticeElement.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UIAnchor;
}  // namespace engine

namespace game {

class MenuNotice : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuNotice";
    // The content's visible height; taller content scrolls.
    static constexpr int Height = 484;
    // The background's height by notice type.
    static constexpr int BG_HEIGHT[5] = {820, 820, 820, 820, 820};
    static constexpr int CLIP_MARGIN = 49;

    enum class endButtonType : std::int32_t {
        NONE = -1,
        CLOSE_MENU = 0,
        HIDE = 1,
        CONFIRM = 2,
        GO_TO_EVENT = 3,
        LINK_URL = 4,
    };

    struct srdComponents {
        engine::Handle<engine::GameObject> TransformContentGroup;
        engine::Handle<engine::GameObject> TransformFooterGroup;
        engine::Handle<engine::GameObject> TransformBodyGroup;
        engine::Handle<engine::GameObject> TransformContentPanel;
        engine::Handle<engine::UIPanel> PanelContent;
        engine::Handle<engine::UISprite> SpriteBG;
        engine::Handle<engine::GameObject> TextureNotice;
        engine::Handle<engine::UILabel> LabelNotice;
        engine::Handle<engine::UIScrollView> ScrollView;
        engine::Handle<engine::UIAnchor> AnchorContents;
        engine::Handle<engine::GameObject> ButtonEvent;
    };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // The notice manager's call: remembers the show type and finish routine, then prepares the
    // notice (fetches its content).
    void ShowNotice(endNoticeShowType enShowType, const srdNoticeElement& srNotice,
                    const Notice::NoticeCallBack& cbFinish);
    // Shows the content: the text itself, or the cache key of a picture notice's picture.
    void Coordinate(const std::string& stContent);

    [[nodiscard]] bool IsSamePresentNotice(int itIndex) const { return itIndex == PresentIndex; }
    [[nodiscard]] static bool IsCoordinating() { return Coordinating; }
    void OnClickEvent();
    void ConfirmEventCallback();
    void CoordinateButton() {}

    void Awake() override;
    void OnDisable() override;
    // A popup destroyed mid-fetch (a scene change) never gets its answer: nothing may wait on it.
    void OnDestroy() override;
    void CoordinatePanelDepth() override;
    void CoordinateUITexture(engine::GameObject* goObject, const Picture& picture) override;
    engine::Routine OnWebSuccess_UILabel(MenuHooks::srdWebReply srReply, std::any vaParam) override;
    engine::Routine OnWebFailure_UILabel(MenuHooks::srdWebReply srReply, std::any vaParam) override;
    engine::Routine OnWebSuccess_UITexture(MenuHooks::srdWebReply srReply, std::any vaParam) override;
    engine::Routine OnWebFailure_UITexture(MenuHooks::srdWebReply srReply, std::any vaParam) override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    // Text and picture answers, also while the popup is still hidden (its routines cannot run).
    void OnTextArrived(int itIndex, const MenuHooks::srdWebReply& srReply);
    void OnTextFailed(int itIndex, const MenuHooks::srdWebReply& srReply);
    void OnPictureFailed(int itIndex, const std::string& stURL);
    // Hands the manager's next notice of the last show type to this popup (or ends the chain).
    void AskNextNotice();

    srdComponents Components;
    endNoticeType PresentType = endNoticeType::TEXT;
    int PresentIndex = -1;
    std::string ConfirmCallbackParam;
    endNoticeShowType LastShowType = endNoticeShowType::NO_NOTICE;
    Notice::NoticeCallBack LastNoticeCallBack;
    std::string PresentURL;
    // The picture's address as the notice gives it, asked for when the language's own is missing.
    std::string CommonPictureURL;
    static inline bool Coordinating = false;

  private:
    [[nodiscard]] static bool IsTextType(endNoticeType enType);
    [[nodiscard]] static bool IsPictureType(endNoticeType enType);
    // A ".png" address with the game's language before its ending ("3.png" -> "3.KOR.png").
    [[nodiscard]] static std::string LanguagePictureURL(const std::string& stURL);
    void FetchText(const std::string& stURL);
    void OpenLink(const std::string& stLink);
    void LayOutBody();

    bool shown_ = false;  // opened for the present notice and not hidden since
    float labelTop_ = 0;  // where the content starts: a text's or a picture's top
};

template <>
struct EnumMembers<MenuNotice::endButtonType> {
    using E = MenuNotice::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"},       {E::CLOSE_MENU, "CLOSE_MENU"},   {E::HIDE, "HIDE"},
        {E::CONFIRM, "CONFIRM"}, {E::GO_TO_EVENT, "GO_TO_EVENT"}, {E::LINK_URL, "LINK_URL"},
    };
};

}  // namespace game
