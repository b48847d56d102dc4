/*
 * Shows one notice at a time and leads on to the next. `ShowNotice` stores the notice and starts
 * fetching its content while the popup may still be hidden; the answer reaches `Coordinate`, which
 * opens the popup and lays it out, if it still belongs to the present notice. A failed fetch, or
 * the hiding of a shown popup, ends in `AskNextNotice`, which asks the `Notice` manager again with
 * the stored show type and callback. `Coordinating` marks a notice whose content is awaited and
 * `shown_` one that reached the screen; together they keep `OnDisable` from asking while a fetch
 * is running.
 */
#include "screens/social/notice/MenuNotice.h"

#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/text/LanguageTypes.h"
#include "core/values/EnumMembers.h"
#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "menus/helpers/MenuWebContent.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialUi.h"

namespace game {

namespace {

using Button = MenuNotice::endButtonType;

// The next notice is asked for a frame after the popup went, never inside its own hiding.
engine::Routine AskNextLater(engine::Handle<MenuNotice> popup) {
    co_await engine::WaitFrames{1};
    // The popup may have been destroyed during the frame, so the handle is read after the wait.
    if (MenuNotice* notice = popup.Get()) notice->AskNextNotice();
}

}  // namespace

bool MenuNotice::IsTextType(endNoticeType enType) {
    return enType == endNoticeType::TEXT || enType == endNoticeType::TEXT_NOHIDE;
}

bool MenuNotice::IsPictureType(endNoticeType enType) {
    return enType == endNoticeType::IMAGE || enType == endNoticeType::IMAGE_NOHIDE ||
           enType == endNoticeType::IMAGE_URL;
}

void MenuNotice::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    Components.TransformContentGroup = social::FindObject(root, "04. Content");
    Components.TransformFooterGroup = social::FindObject(root, "03. Footer");
    Components.TransformBodyGroup = social::FindObject(root, "02. Body");
    engine::GameObject* panel = root->Find("04. Content/_pnContents");
    Components.TransformContentPanel = engine::Handle<engine::GameObject>(panel);
    Components.PanelContent = social::FindHandle<engine::UIPanel>(panel, "");
    Components.ScrollView = social::FindHandle<engine::UIScrollView>(panel, "");
    Components.AnchorContents = social::FindHandle<engine::UIAnchor>(panel, "");
    Components.SpriteBG = social::FindHandle<engine::UISprite>(root, "02. Body/_spBackground");
    Components.TextureNotice = social::FindObject(panel, "_txImage");
    Components.LabelNotice = social::FindHandle<engine::UILabel>(panel, "_lbText");
    // The top edge is the label's centre plus half its height, taken before any notice changes
    // that height: y 100 and height 40 give 120. Text and pictures are both hung from this edge.
    if (const engine::UILabel* label = Components.LabelNotice.Get())
        labelTop_ = label->Owner()->LocalPosition().y + static_cast<float>(label->Height()) / 2;

    Components.ButtonEvent = social::FindObject(root, "03. Footer/_btEvent");
}

void MenuNotice::OnDestroy() {
    // With the flag off, content that arrives during the teardown is not laid out.
    Coordinating = false;
    Menu::OnDestroy();
}

void MenuNotice::CoordinatePanelDepth() {
    // The scrolled content has a panel of its own, which must be moved along with the menu's depth
    // to stay just above it.
    if (engine::UIPanel* panel = Components.PanelContent.Get()) panel->SetDepth(DataDepth + 1);
    Menu::CoordinatePanelDepth();
}

void MenuNotice::ShowNotice(endNoticeShowType enShowType, const srdNoticeElement& srNotice,
                            const Notice::NoticeCallBack& cbFinish) {
    // The fields are stored before the fetch starts, because `FetchText` can fail at once and
    // `OnTextFailed` then already reads the index, the show type and the callback.
    LastShowType = enShowType;
    LastNoticeCallBack = cbFinish;
    PresentType = srNotice.Type;
    PresentIndex = srNotice.Index;
    PresentURL = srNotice.URL;
    ConfirmCallbackParam = srNotice.ConfirmEventParam;
    Coordinating = true;
    if (IsTextType(PresentType)) {
        FetchText(srNotice.URL);
    } else if (IsPictureType(PresentType)) {
        // A picture may come in the game's language: "3.png" is asked for as "3.KOR.png" first,
        // and the address as given when that fails.
        CommonPictureURL = srNotice.URL;
        PresentURL = LanguagePictureURL(srNotice.URL);
        // The transport answers once, a failure or its time-out included, so the chain goes on.
        CoordinateTextureByURL(Components.TextureNotice.Get(), PresentURL, false, true);
    }
}

void MenuNotice::FetchText(const std::string& stURL) {
    // The index is kept with the request, so a late answer can be told from one for the notice
    // that is present by then.
    const int index = PresentIndex;
    const auto& get = MenuHooks::Main().GetHTTP;
    if (!get) {
        Debug::LogWarning("[경고] 공지사항을 받을 수 없음: 전송이 연결되지 않음 (URL : " + stURL + ")");
        // Without a transport the failure is reported directly, so the chain moves on to the next
        // notice instead of waiting for an answer that cannot come.
        OnTextFailed(index, {stURL, true, {}});
        return;
    }
    // The answers may come while the popup is still hidden, so they call in directly.
    const engine::Handle<MenuNotice> self(this);
    get(
        stURL,
        [self, index](const MenuHooks::srdWebReply& reply) {
            // The handle is empty when the popup was destroyed before the answer came; the text is
            // then dropped.
            if (MenuNotice* popup = self.Get()) popup->OnTextArrived(index, reply);
        },
        [self, index](const MenuHooks::srdWebReply& reply) {
            if (MenuNotice* popup = self.Get()) popup->OnTextFailed(index, reply);
        });
}

void MenuNotice::OnTextArrived(int itIndex, const MenuHooks::srdWebReply& srReply) {
    // An answer counts while content is still awaited and its index is the present one, so a
    // second answer, or one for an earlier notice, changes nothing.
    if (!Coordinating || !IsSamePresentNotice(itIndex)) return;
    Coordinate(srReply.Text);
}

void MenuNotice::OnTextFailed(int itIndex, const MenuHooks::srdWebReply& srReply) {
    if (!IsSamePresentNotice(itIndex)) return;
    Debug::LogWarning("[경고] 공지사항 내용을 받지 못해 건너뜀 (Index " + std::to_string(itIndex) +
                      ", Address : " + srReply.URL + ")");
    // This must be cleared before the next notice is asked for: that call may run `ShowNotice` on
    // this same popup, which sets the flag again, and clearing it afterwards would make the new
    // notice's text be ignored.
    Coordinating = false;
    AskNextNotice();
}

void MenuNotice::OnPictureFailed(int itIndex, const std::string& stURL) {
    if (!IsSamePresentNotice(itIndex)) return;
    // The entry for the failed address is removed, so that it is not found in the list of pictures
    // later.
    MenuWebContent::URLTexutreList().erase(stURL);
    CoordinateUITexture(Components.TextureNotice.Get(), std::nullopt);
    Coordinating = false;
    AskNextNotice();
}

engine::Routine MenuNotice::OnWebSuccess_UILabel(MenuHooks::srdWebReply srReply, std::any /*vaParam*/) {
    // The reply brings no notice index, so it is taken as the answer for the present notice.
    OnTextArrived(PresentIndex, srReply);
    co_return;
}

engine::Routine MenuNotice::OnWebFailure_UILabel(MenuHooks::srdWebReply srReply, std::any /*vaParam*/) {
    OnTextFailed(PresentIndex, srReply);
    co_return;
}

engine::Routine MenuNotice::OnWebSuccess_UITexture(MenuHooks::srdWebReply srReply, std::any /*vaParam*/) {
    // The picture is cached under the reply's text: shown once it is the present notice's.
    if (Coordinating && IsPictureType(PresentType) && srReply.URL == PresentURL) Coordinate(srReply.Text);
    co_return;
}

// A picture gets up to two tries. When "3.KOR.png" fails, `PresentURL` becomes "3.png" and is
// asked for; when that fails too, both addresses are equal and the notice is skipped. If no
// language address was made, they are equal from the start and the first failure is final. Answers
// for another address are ignored.
engine::Routine MenuNotice::OnWebFailure_UITexture(MenuHooks::srdWebReply srReply, std::any /*vaParam*/) {
    if (srReply.URL != PresentURL) co_return;
    if (PresentURL != CommonPictureURL) {
        MenuWebContent::URLTexutreList().erase(PresentURL);
        // The address changes before the request goes out, because both picture callbacks compare
        // the reply with `PresentURL`.
        PresentURL = CommonPictureURL;
        CoordinateTextureByURL(Components.TextureNotice.Get(), PresentURL, false, true);
        co_return;
    }
    OnPictureFailed(PresentIndex, srReply.URL);
    co_return;
}

std::string MenuNotice::LanguagePictureURL(const std::string& stURL) {
    constexpr std::string_view kPng = ".png";
    // The ending must be exactly ".png" in small letters: "3.jpg", "3.PNG" and "3.png?v=2" come
    // back unchanged, and so does any address when the language has no name.
    if (!std::string_view(stURL).ends_with(kPng)) return stURL;
    const std::string_view language = MemberName(DepotLocalization::GetLanguageType());
    if (language.empty()) return stURL;
    return stURL.substr(0, stURL.size() - kPng.size()) + "." + std::string(language) + std::string(kPng);
}

void MenuNotice::AskNextNotice() {
    if (LastShowType == endNoticeShowType::NO_NOTICE || !Notice::IsUsable()) return;
    // Both values are copied because the manager may come back into `ShowNotice`, which overwrites
    // these members. A reference to the member would then change during the call.
    const endNoticeShowType showType = LastShowType;
    const Notice::NoticeCallBack callback = LastNoticeCallBack;
    Notice::Instance()->ShowNotice(showType, callback);
}

// `stContent` is the text itself for a text notice, but for a picture it is the key under which
// the picture is stored.
void MenuNotice::Coordinate(const std::string& stContent) {
    Menu::OpenMenu<MenuNotice>(Menu::HighestMenu(), Scene::GetMenuCameraLayer());
    // Read from the real state after the opening, since `OnDisable` leads on only from a popup
    // that was on screen.
    shown_ = Owner()->ActiveInHierarchy();
    engine::UILabel* label = Components.LabelNotice.Get();
    social::Show(label ? label->Owner() : nullptr, false);
    Coordinating = false;
    engine::UIScrollView* view = Components.ScrollView.Get();
    bool scrolls = false;
    if (IsTextType(PresentType)) {
        social::Show(Components.TextureNotice, false);
        if (label) {
            social::Show(label->Owner(), true);
            // The notice's words print as they are.
            label->SetSupportEncoding(false);
            social::SetText(label, stContent);
            // The text is laid out now, because the height read below must be that of the new text
            // and not of the previous one.
            label->ProcessText();
            // The text grows downwards from the top of the content.
            const engine::Vec3 at = label->Owner()->LocalPosition();
            // With the top edge at 120 and a text 300 high, the centre goes to -30, so the upper
            // edge stays at 120 whatever the length.
            label->Owner()->SetLocalPosition(
                {at.x, labelTop_ - static_cast<float>(label->Height()) / 2, at.z});
            scrolls = label->Height() > Height;
        }
    } else if (IsPictureType(PresentType)) {
        const auto& pictures = MenuWebContent::URLTexutreList();
        const auto found = pictures.find(stContent);
        engine::GameObject* picture = Components.TextureNotice.Get();
        // A key that is not in the list gives no picture, and the popup is still laid out.
        CoordinateUITexture(picture, found == pictures.end() ? std::nullopt : found->second);
        social::Show(Components.TextureNotice, true);
        auto* widget = picture ? picture->GetComponent<engine::UITexture>() : nullptr;
        // A disabled texture is not measured: it keeps its place and scrolling stays off.
        if (widget && widget->Enabled()) {
            // The picture grows downwards from where the text starts.
            const engine::Vec3 at = picture->LocalPosition();
            picture->SetLocalPosition({at.x, labelTop_ - static_cast<float>(widget->Height()) / 2, at.z});
            scrolls = widget->Height() > Height;
        }
    }
    if (view) view->SetEnabled(scrolls);
    social::Show(Components.ButtonEvent, !ConfirmCallbackParam.empty());
    LayOutBody();
}

void MenuNotice::LayOutBody() {
    const int type = static_cast<int>(PresentType);
    // A type outside 0 to 4 takes the first height, so the table is not read beyond those indexes.
    const int height = type >= 0 && type < 5 ? BG_HEIGHT[type] : BG_HEIGHT[0];
    if (engine::UISprite* background = Components.SpriteBG.Get()) background->SetHeight(height);
    if (engine::UIPanel* panel = Components.PanelContent.Get()) {
        const engine::Vec2 size = panel->BaseClipSize();
        // The clip region keeps its centre and width and is `CLIP_MARGIN` lower than the
        // background. Its offset goes back to zero, as scrolling through the previous notice may
        // have moved it.
        panel->SetBaseClipRegion(panel->BaseClipCenter(), {size.x, static_cast<float>(height - CLIP_MARGIN)});
        panel->SetClipOffset({0, 0});
    }
    if (engine::UIScrollView* view = Components.ScrollView.Get()) {
        // The view is reset after the region has its new size, or it would be lined up with that
        // of the previous notice.
        view->ResetPosition();
        view->InvalidateBounds();
    }
    if (engine::UIAnchor* anchor = Components.AnchorContents.Get()) anchor->UpdateAnchor();
}

// Keeps the texture's width and derives the height: at width 600, a picture of 1200 by 800 gives
// 600 * 800 / 1200 = 400. The product is formed in 64 bits so that large sizes do not overflow,
// and a width of zero is ruled out before the division. Without a picture the height stays as it
// was.
void MenuNotice::CoordinateUITexture(engine::GameObject* goObject, const Picture& picture) {
    if (!goObject) return;
    MenuWebContent::ShowPicture(goObject, picture);
    auto* texture = goObject->GetComponent<engine::UITexture>();
    if (!picture || !texture) return;
    // As wide as the content, as high as the picture's proportions make it.
    if (const auto size = MenuWebContent::PictureSize(*picture); size && size->first > 0)
        texture->SetHeight(
            static_cast<int>(static_cast<std::int64_t>(texture->Width()) * size->second / size->first));
}

void MenuNotice::OnDisable() {
    Menu::OnDisable();
    // Every way a shown notice goes (close, hide for a day, the event link) leads to the next.
    if (!shown_) return;
    // Cleared first, so one showing leads to one request even if the popup is disabled again.
    shown_ = false;
    if (IsDestroyed() || Coordinating || !Notice::IsUsable()) return;
    // The routine runs on the manager, because this popup's own routines end when it is hidden.
    Notice::Instance()->StartRoutine(AskNextLater(engine::Handle<MenuNotice>(this)), "NoticeNext");
}

void MenuNotice::OpenLink(const std::string& stLink) {
    if (stLink.empty()) return;
    if (!engine::Device::IsOpenableUrl(stLink)) {
        Debug::LogWarning("[경고] 공지사항 링크가 http 나 https 가 아니라 열지 않음 (Link : " + stLink + ")");
        return;
    }
    engine::Device::Instance().OpenUrl(stLink);
}

void MenuNotice::OnClickEvent() {
    OpenLink(ConfirmCallbackParam);
}

void MenuNotice::ConfirmEventCallback() {
    // Other notice types may carry the same parameter, but theirs is opened by the event button
    // instead.
    if (PresentType == endNoticeType::IMAGE_URL) OpenLink(ConfirmCallbackParam);
}

engine::Routine MenuNotice::OnClickFunc(engine::GameObject* goCaller) {
    const Button button = ParseMember<Button>(social::ClickedTag(goCaller)).value_or(Button::NONE);
    bool hides = false;
    switch (button) {
        case Button::HIDE:
            // The index is handed over before the popup hides, since hiding leads to the next
            // notice, which overwrites `PresentIndex`.
            if (Notice* manager = Notice::IsUsable() ? Notice::Instance() : nullptr)
                manager->SetHideNotice(PresentIndex);
            hides = true;
            break;
        case Button::CONFIRM:
            hides = true;
            break;
        case Button::GO_TO_EVENT:
            // Without an event link the button does nothing at all.
            if (ConfirmCallbackParam.empty()) co_return;
            OnClickEvent();
            hides = true;
            break;
        case Button::LINK_URL:
            // The address comes from the clicked button's second tag, and the popup stays open.
            OpenLink(social::ClickedTag2(goCaller));
            break;
        // Nothing is hidden here for these two; the click still goes on to the base handling
        // below.
        case Button::CLOSE_MENU:
        case Button::NONE:
            break;
    }
    social::LogClick("MenuNotice", goCaller);
    co_await Menu::OnClickFunc(goCaller);
    // Last: hiding ends this popup's routines, and it asks for the next notice.
    if (hides) SetActive(false, true);
}

}  // namespace game
