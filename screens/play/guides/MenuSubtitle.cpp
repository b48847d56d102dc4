/*
 * Drives the bubbles through one piece of shared state per tab, FadeOutTime. Show opens the
 * overlay and CoordinateTab fills the tab, stores the time its fade-out is due and starts the
 * fade-in. FixedUpdate watches those times, starts the reverse tween when one is reached and
 * leaves the hiding to OnFinishedFadeOut. A negative FadeOutTime therefore means either idle or
 * already fading out, and only the active state of the tab's object tells the two apart. SetActive
 * wipes every tab, so a bubble has to be laid out after the overlay is activated.
 */
#include "screens/play/guides/MenuSubtitle.h"

#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "menus/base/PrefabClickPrevention.h"
#include "scenes/base/Scene.h"
#include "screens/play/PlayLabels.h"
#include "screens/play/PlayScreenLog.h"

namespace game {
namespace {

using Tab = MenuSubtitle::endTabType;

// Indexed by the numeric value of endTabType, so the order must follow the enum. Awake also builds
// the object paths from these names, and three default text keys are made from them.
constexpr std::string_view kTabNames[MenuSubtitle::TAB_COUNT] = {
    "DESC_QUEST", "DESC_NOT_MOVE", "SCORE_INCREASE",       "DESC_WATERDROP",
    "DESC_GEM",   "DESC_RANKING",  "DESC_NOT_ENOUGH_COIN", "DESC_NOT_ENOUGH_HEART"};

float Now() {
    return static_cast<float>(engine::Clock::Main().Time());
}

// What a label shows for a text that may be a key.
std::string Shown(const std::string& stKeyOrText) {
    // A missing depot or an unknown key returns the input, so literal text passes through.
    // CoordinateTab compares the result with the label's current text, so it must resolve a key
    // the same way the label was filled.
    DepotLocalization* depot = DepotLocalization::Instance();
    const cldLocalizationElement* row = depot ? depot->GetLanguageElement(stKeyOrText) : nullptr;
    return row ? row->Message : stKeyOrText;
}

// A null root, a missing child or a missing component all end in an empty handle, which is why the
// users of the tab handles test Get() first.
template <class T>
engine::Handle<T> ComponentAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace

std::string_view MenuSubtitle::TabName(endTabType enTab) {
    // NONE (-1) and MAX_COUNT (8) both fail this range test and give the empty view.
    const int index = static_cast<int>(enTab);
    return index >= 0 && index < TAB_COUNT ? kTabNames[index] : std::string_view();
}

// Built once, on the first call, with rows in endTabType order. Row 6, for example, gets the key
// "TEXT_SUBTITLE_DESC_NOT_ENOUGH_COIN" and stays for 2 seconds before fading.
const std::array<MenuSubtitle::srdSubtitleProperty, MenuSubtitle::TAB_COUNT>&
MenuSubtitle::ArraySubtitleProperty() {
    static const std::array<srdSubtitleProperty, TAB_COUNT> table = {{
        {"Text_Subtitle_Desc_DESC_QUEST", "Text_Subtitle_Name_DESC_QUEST", 5.0f},
        {"TEXT_SUBTITLE_" + std::string(kTabNames[1]), "", 1.0f},
        {"Text_Subtitle_Desc_SCORE_INCREASE", "", 5.0f},
        {"", "", 5.0f},
        {"", "", 5.0f},
        {"Text_Subtitle_Desc_DESC_RANKING", "Text_Subtitle_Name_DESC_RANKING", 5.0f},
        {"TEXT_SUBTITLE_" + std::string(kTabNames[6]), "", 2.0f},
        {"TEXT_SUBTITLE_" + std::string(kTabNames[7]), "", 2.0f},
    }};
    return table;
}

MenuSubtitle* MenuSubtitle::Show(Menu* cmOpener, endTabType enTabType, engine::GameObject* goContainer,
                                 const std::string& stTitle, const std::string& stText,
                                 const std::string& stParam, bool blShowDuringTutorial) {
    // Tested before the overlay is opened, so a held-back request leaves bubbles already on screen
    // alone. Callers must expect null here.
    if (!blShowDuringTutorial && IsActive(TypeMenuTutorial)) return nullptr;
    auto* menu = OpenMenu<MenuSubtitle>(cmOpener, Scene::GetMenuCameraLayer());
    if (menu) menu->CoordinateTab(enTabType, goContainer, stTitle, stText, stParam, -1, -1);
    return menu;
}

// The offset goes through the same two integers that use -1 as a marker, so (-1, 0) is applied but
// exactly (-1, -1) counts as no offset.
MenuSubtitle* MenuSubtitle::Show(Menu* cmOpener, endTabType enTabType, engine::GameObject* goContainer,
                                 Point srOffset, const std::string& stTitle, const std::string& stText) {
    auto* menu = OpenMenu<MenuSubtitle>(cmOpener, Scene::GetMenuCameraLayer());
    if (menu) menu->CoordinateTab(enTabType, goContainer, stTitle, stText, "", srOffset.X, srOffset.Y);
    return menu;
}

void MenuSubtitle::Awake() {
    Menu::Awake();
    for (int i = 0; i < TAB_COUNT; ++i) {
        srdTab& tab = Components.TabArray[i];
        engine::GameObject* object = Owner()->Find("00. Content/_obTab_" + std::string(kTabNames[i]));
        // A missing tab keeps its empty handles and the loop goes on, so one absent object does
        // not disable the other bubbles.
        if (!object) {
            Debug::LogWarning("[경고] 자막 탭이 없음 (Tab : " + std::string(kTabNames[i]) + ")");
            continue;
        }
        tab.ObjectMain = engine::Handle<engine::GameObject>(object);
        tab.LabelTitle = ComponentAt<engine::UILabel>(object, "_lbTitle");
        tab.Anchor = engine::Handle<engine::UIAnchor>(object->GetComponent<engine::UIAnchor>());
        tab.TWAlpha = engine::Handle<engine::TweenAlpha>(object->GetComponent<engine::TweenAlpha>());
        // Only this tab has a body widget that is resized around an image and a text; in the
        // others the extra handles stay empty.
        if (i == static_cast<int>(endTabType::DESC_WATERDROP)) {
            tab.LabelValue = ComponentAt<engine::UILabel>(object, "_wgDesc/_lbValue");
            tab.SpriteImage = ComponentAt<engine::UISprite>(object, "_wgDesc/_spImage");
            tab.WidgetMain = ComponentAt<engine::UIWidget>(object, "_wgDesc");
            tab.AnchorWidget = ComponentAt<engine::UIAnchor>(object, "_wgDesc");
            tab.AnchorSprite = ComponentAt<engine::UIAnchor>(object, "_wgDesc/_spImage");
            tab.AnchorValue = ComponentAt<engine::UIAnchor>(object, "_wgDesc/_lbValue");
        } else {
            tab.LabelValue = ComponentAt<engine::UILabel>(object, "_lbValue");
        }
        // Stops the tween from running by itself and leaves the bubble transparent until FadeIn
        // plays it.
        if (engine::TweenAlpha* tween = tab.TWAlpha.Get()) {
            tween->SetEnabled(false);
            tween->SetValue(0.0f);
        }
        object->SetActive(false);
    }
}

// The two texts are taken by value because empty ones are replaced by the tab's defaults below.
void MenuSubtitle::CoordinateTab(endTabType enTabType, engine::GameObject* goContainer, std::string stTitle,
                                 std::string stText, const std::string& stParam, int itPixelX, int itPixelY) {
    const int index = static_cast<int>(enTabType);
    // An invalid tab has nothing to show, so the overlay that Show has just opened is closed
    // again.
    if (index < 0 || index >= TAB_COUNT) {
        SetActive(false, true);
        return;
    }
    const srdSubtitleProperty& property = ArraySubtitleProperty()[index];
    if (stTitle.empty()) stTitle = property.Title;
    if (stText.empty()) stText = property.Desc;
    srdTab& tab = Components.TabArray[index];
    engine::UILabel* value = tab.LabelValue.Get();
    // True only while the bubble is waiting for its fade-out. One that is already fading has -1
    // here, so it is laid out anew and faded in again instead of merely being prolonged.
    const bool pending = tab.FadeOutTime >= 0.0f;
    // The same bubble asked for again only stays longer.
    const bool same = pending && value && value->Text() == Shown(stText);
    if (!same) {
        const bool offset = !(itPixelX == -1 && itPixelY == -1);
        if (enTabType == endTabType::DESC_WATERDROP) {
            // stParam is used by this tab alone, as the name of its sprite.
            if (engine::UISprite* image = tab.SpriteImage.Get()) image->SetSpriteName(stParam);
            PlayLabels::SetKeyOrText(value, stText);
            // Lays the new text out at once, because PrintedSize is read further down to size the
            // body.
            if (value) value->ProcessText();
            if (engine::UILabel* title = tab.LabelTitle.Get())
                PlayLabels::SetKeyOrText(title, property.Title);
        } else {
            PlayLabels::SetKeyOrText(value, stText);
            if (engine::UILabel* title = tab.LabelTitle.Get()) PlayLabels::SetKeyOrText(title, stTitle);
        }
        if (engine::UIAnchor* anchor = tab.Anchor.Get()) {
            // Without an offset the anchor keeps the one it already has.
            if (offset) anchor->SetPixelOffset({static_cast<float>(itPixelX), static_cast<float>(itPixelY)});
            anchor->SetContainer(goContainer);
            anchor->UpdateAnchor();
        }
        if (enTabType == endTabType::DESC_WATERDROP) {
            engine::UIWidget* body = tab.WidgetMain.Get();
            const engine::UISprite* image = tab.SpriteImage.Get();
            const engine::UIAnchor* valueAnchor = tab.AnchorValue.Get();
            // The body is made as wide as image, gap and text together: an image of 40, a label
            // offset of 10 and a printed text of 120 give 170. The cast drops any fraction.
            if (body && image && value) {
                const float width = static_cast<float>(image->Width()) +
                                    (valueAnchor ? valueAnchor->PixelOffset().x : 0.0f) +
                                    value->PrintedSize().x;
                body->SetWidth(static_cast<int>(width));
            }
            // Runs after the width is set, with the body before its two children, so that image
            // and text are placed against the new size.
            for (const auto* handle : {&tab.AnchorWidget, &tab.AnchorSprite, &tab.AnchorValue})
                if (engine::UIAnchor* anchor = handle->Get()) anchor->UpdateAnchor();
        }
    }
    // Counted from the start of the fade-in and renewed for a repeated request too. With 5
    // seconds, a bubble asked for at 10.0 starts to fade at 15.0 and is gone at about 15.5.
    tab.FadeOutTime = Now() + property.VisibleTime;
    // A repeated bubble is already visible; restarting the tween would make it blink from alpha 0.
    if (!same) FadeIn(tab);
}

void MenuSubtitle::FadeIn(srdTab& tab) {
    engine::GameObject* object = tab.ObjectMain.Get();
    if (!object) return;
    object->SetActive(true);
    if (engine::TweenAlpha* tween = tab.TWAlpha.Get()) {
        // Drops the handler left by an earlier fade-out. It would otherwise run at the end of this
        // fade-in and hide other bubbles still in the middle of fading out.
        tween->ClearOnFinished();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->duration = FADE_TIME;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void MenuSubtitle::CloseTab(endTabType enTabType) {
    const int index = static_cast<int>(enTabType);
    if (index < 0 || index >= TAB_COUNT) return;
    srdTab& tab = Components.TabArray[index];
    // The due time is cleared as well, so FixedUpdate starts no fade-out for the hidden bubble. If
    // it was the last one, the next FixedUpdate closes the overlay.
    if (engine::GameObject* object = tab.ObjectMain.Get()) object->SetActive(false);
    tab.FadeOutTime = -1.0f;
}

void MenuSubtitle::FixedUpdate() {
    const float now = Now();
    bool live = false;
    for (srdTab& tab : Components.TabArray) {
        engine::GameObject* object = tab.ObjectMain.Get();
        const bool shown = object && object->ActiveSelf();
        // Skips idle tabs only. A tab that is fading out is still active, so it passes and keeps
        // the overlay alive below.
        if (!shown && tab.FadeOutTime < 0.0f) continue;
        if (tab.FadeOutTime >= 0.0f && now >= tab.FadeOutTime) {
            // Cleared before the tween starts, so the fade-out begins once and OnFinishedFadeOut,
            // which skips tabs with a pending time, will hide this one.
            tab.FadeOutTime = -1.0f;
            if (engine::TweenAlpha* tween = tab.TWAlpha.Get()) {
                tween->SetOnFinished([this] { OnFinishedFadeOut(); });
                tween->from = 1.0f;
                tween->to = 0.0f;
                tween->duration = FADE_TIME;
                tween->ResetToBeginning();
                tween->PlayForward();
            } else {
                // With no tween there is no end event to wait for, so the bubble disappears
                // immediately.
                OnFinishedFadeOut();
            }
        }
        // Evaluated after the step above, so a bubble hidden in this very pass no longer counts.
        live = live || (object && object->ActiveSelf()) || tab.FadeOutTime >= 0.0f;
    }
    if (!live) SetActive(false, true);
}

void MenuSubtitle::OnFinishedFadeOut() {
    for (srdTab& tab : Components.TabArray) {
        // Bubbles still waiting for their time are left alone. If two fade-outs overlap, the first
        // to finish hides both.
        if (tab.FadeOutTime >= 0.0f) continue;
        if (engine::GameObject* object = tab.ObjectMain.Get()) object->SetActive(false);
    }
}

void MenuSubtitle::HideAllTabs() {
    for (srdTab& tab : Components.TabArray) {
        if (engine::GameObject* object = tab.ObjectMain.Get()) object->SetActive(false);
        tab.FadeOutTime = -1.0f;
    }
}

void MenuSubtitle::SetActive(bool blVisible, bool /*blRefreshFonts*/) {
    // The base is always told not to refresh fonts, whatever the caller asked for.
    Menu::SetActive(blVisible, false);
    // A bubble of an earlier opener never survives a real opening.
    HideAllTabs();
}

bool MenuSubtitle::SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                                bool blEnableMessage) {
    // The opener decides the depth and itDepth is ignored in every branch. The tutorial handles
    // the request itself, the lobby world gets the panel at its own depth, and other menus get it
    // one below: an opener at 20 puts it at 19.
    Menu* opener = OpenEventCaller();
    if (opener && opener->ClassName() == TypeMenuTutorial)
        return opener->SetClickPreventionPanelDepth(opener->DataDepth, flAlpha, goTarget, blEnableMessage);
    if (!opener || opener->ClassName() == TypeMenuRoomPrivate) {
        // Bubbles never dim the game: the board stays playable under them.
        if (PrefabClickPrevention* panel = ClickPrevention()) panel->SetActive(false);
        return true;
    }
    if (opener->ClassName() == TypeMenuLobbyWorld)
        return Menu::SetClickPreventionPanelDepth(opener->DataDepth, flAlpha, goTarget, blEnableMessage);
    (void)itDepth;
    return Menu::SetClickPreventionPanelDepth(opener->DataDepth - 1, flAlpha, goTarget, blEnableMessage);
}

bool MenuSubtitle::IsCloseByEscapeKeyState() {
    Menu* opener = OpenEventCaller();
    if (opener && opener->ClassName() == TypeMenuTutorial) return opener->IsCloseByEscapeKeyState();
    // Here the key closes the start popup under the bubble; false keeps the same key press from
    // closing this overlay as well.
    if (opener && opener->ClassName() == TypeMenuGameReady) {
        opener->SetActive(false, true);
        return false;
    }
    return true;
}

engine::Routine MenuSubtitle::OnClickFunc(engine::GameObject* goCaller) {
    // Logged before the base routine, which may suspend.
    PlayScreenLog::Clicked(*this, goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
