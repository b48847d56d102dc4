// MenuLobbyWorld: the chat strip. No chat line is ever sent or received, so its list stays empty;
// the strip still opens and minimises, shows its hint lines and takes typed text, which it
// empties on Enter.

#include <string>

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "scenes/base/Scene.h"
#include "scenes/lobby/SceneLobby.h"
#include "screens/social/SocialUi.h"
#include "screens/world/lobby/MenuLobbyWorld.h"

namespace game {
namespace {

// Binds the widgets under one template node, then lays them out from two pieces of state:
// IsMinimize picks the open or closed geometry, and WhisperID picks the hint line. BindChat has to
// run first, because the click, submit and change handlers reach the widgets through the handles
// it stores in Instance_Chat. Changes to the window go through CoordinateChatWindow, which ends in
// CoordinateChatDesc; changes to the whisper need only the latter.
constexpr const char* kChat = "05. Chat";

float Now() {
    return static_cast<float>(engine::Clock::Main().Time());
}

// The handle is tested before GetComponent because its object may be gone; SetKey then receives
// null in place of a label.
void SetLabel(const engine::Handle<engine::GameObject>& object, std::string_view stKey,
              const FormatArgs& vaArgs) {
    social::SetKey(object.Get() ? object->GetComponent<engine::UILabel>() : nullptr, stKey, vaArgs);
}

}  // namespace

// Meant to run once per input: a second call would add both callbacks again, and one submit would
// then run OnSubmitChat twice.
void MenuLobbyWorld::BindChat() {
    cldChat& c = Instance_Chat;
    engine::GameObject* main = Owner()->Find(kChat);
    c.ObjectMain = engine::Handle<engine::GameObject>(main);
    // Without the root no callback is registered and no layout is done; ObjectMain is left as an
    // empty handle.
    if (main == nullptr) return;
    engine::GameObject* chat = main->Find("_pnChat");
    c.PanelChat = social::FindHandle<engine::UIPanel>(chat, "");
    c.SpriteBG = social::FindHandle<engine::UISprite>(chat, "_spBG");
    // One node carries both the clipping panel and the scroll view, and its child carries both the
    // widget and the anchor, so each path is looked up twice with a different component type.
    c.PanelList = social::FindHandle<engine::UIPanel>(chat, "_pnList");
    c.ScrollViewList = social::FindHandle<engine::UIScrollView>(chat, "_pnList");
    c.WidgetList = social::FindHandle<engine::UIWidget>(chat, "_pnList/_wgList");
    c.AnchorList = social::FindHandle<engine::UIAnchor>(chat, "_pnList/_wgList");
    c.ObjectDefaultContainer = engine::Handle<engine::GameObject>(
        chat ? chat->Find("_pnList/_wgList/_obDefaultContainer") : nullptr);
    c.AnchorDefaultContainer =
        social::FindHandle<engine::UIAnchor>(chat, "_pnList/_wgList/_obDefaultContainer");
    c.ObjectBottomDesc = engine::Handle<engine::GameObject>(chat ? chat->Find("_obBottomDesc") : nullptr);
    c.AnchorBottomDesc = social::FindHandle<engine::UIAnchor>(chat, "_obBottomDesc");
    c.ObjectBottomWhisperDesc =
        engine::Handle<engine::GameObject>(chat ? chat->Find("_obBottomWhisperDesc") : nullptr);
    c.ObjectCancelWhisper =
        engine::Handle<engine::GameObject>(chat ? chat->Find("_btCancelWhisper") : nullptr);
    engine::GameObject* buttons = main->Find("_pnButton");
    c.PanelButton = social::FindHandle<engine::UIPanel>(buttons, "");
    c.InputChat = social::FindHandle<engine::UIInput>(buttons, "_ipChat");
    if (engine::UIInput* input = c.InputChat.Get()) {
        // The callbacks hold a bare this, so they rely on the menu living as long as the input.
        // The text they are given is ignored; the handlers read the input's current value instead.
        input->onSubmit.push_back([this](const std::string&) { OnSubmitChat(); });
        input->onChange.push_back([this](const std::string&) { OnChangeChat(); });
    }
    c.LastDescUpdate = Now();
    CoordinateChatWindow();
}

// blBaseClick is written by the profile case alone; for every other button the caller's value
// stands.
void MenuLobbyWorld::OnClickChat(endButtonType enButton, engine::GameObject* goCaller, bool& blBaseClick) {
    engine::UIInput* input = Instance_Chat.InputChat.Get();
    // Shared by the enter button and by a tap on the hint line of an open strip. Typed text is
    // dropped, not submitted.
    const auto emptyAndSelect = [input] {
        if (input == nullptr) return;
        input->SetValue("");
        engine::UIInputRouter::Main().Select(input);
    };
    switch (enButton) {
        case endButtonType::CHAT_WINDOW:
            // The flag has to flip before the layout runs, since the layout reads it.
            IsMinimize = !IsMinimize;
            // Opening would ask for the latest lines; the chat command sends nothing.
            CoordinateChatWindow();
            break;
        case endButtonType::CHAT_ENTER:
            emptyAndSelect();
            break;
        case endButtonType::CHAT_BOTTOM_DESC:
            // On a minimised strip the first tap is spent on opening it; the input is emptied and
            // selected only when the strip was already open.
            if (IsMinimize) {
                IsMinimize = false;
                CoordinateChatWindow();
            } else {
                emptyAndSelect();
            }
            break;
        case endButtonType::CHAT_WHISPER_CANCEL:
            if (IsMinimize) {
                IsMinimize = false;
                CoordinateChatWindow();
            }
            Instance_Chat.WhisperID.clear();
            Instance_Chat.WhisperNick.clear();
            // If the strip was just opened, the hint was refreshed while the whisper was still
            // set. This call, after the clear, is what brings the ordinary hint back.
            CoordinateChatDesc();
            break;
        case endButtonType::CHAT_PROFILE:
            // The user popup is never bound: nothing shows; only a row with a user plays the click.
            blBaseClick = !social::ClickedTag2(goCaller).empty();
            break;
        default:
            break;
    }
}

// Sets every size and offset outright from IsMinimize instead of adjusting the current ones, so
// repeated calls give the same result.
void MenuLobbyWorld::CoordinateChatWindow() {
    cldChat& c = Instance_Chat;
    const bool open = !IsMinimize;
    const int height = open ? CHAT_BG_OPEN_HEIGHT : CHAT_BG_CLOSE_HEIGHT;
    if (engine::UISprite* bg = c.SpriteBG.Get()) bg->SetHeight(height);
    const int listHeight = open ? height - CHAT_LIST_OPEN_MARGIN : height;
    const float listOffset = open ? CHAT_LIST_OPEN_OFFSET : 0;
    if (engine::UIWidget* list = c.WidgetList.Get()) list->SetHeight(listHeight);
    if (engine::UIPanel* panel = c.PanelList.Get()) {
        const int clip = listHeight - CHAT_LIST_CLIP_MARGIN;
        const engine::Vec2 size = panel->BaseClipSize();
        // The clip is centred on the middle of the list, counted from listOffset: an offset of 40
        // and a height of 301 would give 190.5. The horizontal centre and the width are written
        // back as they were.
        panel->SetBaseClipRegion({panel->BaseClipCenter().x, listOffset + listHeight / 2.0f},
                                 {size.x, static_cast<float>(clip)});
    }
    if (engine::UIAnchor* anchor = c.AnchorList.Get()) {
        anchor->SetPixelOffset({anchor->PixelOffset().x, listOffset});
        anchor->UpdateAnchor();
    }
    if (engine::UIAnchor* rows = c.AnchorDefaultContainer.Get()) {
        rows->SetPixelOffset(open ? engine::Vec2{10, 105} : engine::Vec2{15, 22});
        rows->UpdateAnchor();
    }
    if (engine::UIScrollView* scroll = c.ScrollViewList.Get()) {
        // A glide left over from the old size would otherwise carry on into the new layout.
        scroll->StopMomentum();
        scroll->SetEnabled(open);  // the list drags only while the window is open
    }
    CoordinateChatDesc();
}

// A non-empty WhisperID alone marks whisper mode; the nick is not tested and only fills the text.
void MenuLobbyWorld::CoordinateChatDesc() {
    cldChat& c = Instance_Chat;
    const bool whisper = !c.WhisperID.empty();
    social::Show(c.ObjectBottomDesc, !whisper);
    social::Show(c.ObjectBottomWhisperDesc, whisper);
    social::Show(c.ObjectCancelWhisper, whisper);
    if (whisper) {
        SetLabel(c.ObjectBottomWhisperDesc, CHAT_WHISPER_DESC, {c.WhisperNick});
    } else {
        // DescIndex is used directly, so it has to stay within CHAT_DESC_LIST.
        SetLabel(c.ObjectBottomDesc, CHAT_DESC_LIST[c.DescIndex], {});
    }
}

// A minimised strip stays minimised and typed text is kept. An empty stID brings the ordinary hint
// back.
void MenuLobbyWorld::SetWhisper(const std::string& stID, const std::string& stNick) {
    Instance_Chat.WhisperID = stID;
    Instance_Chat.WhisperNick = stNick;
    CoordinateChatDesc();
}

// Reached from the input's own submit and from OnChangeChat. Empty text leaves the chat time alone
// but still gives up the focus.
void MenuLobbyWorld::OnSubmitChat() {
    engine::UIInput* input = Instance_Chat.InputChat.Get();
    if (input == nullptr) return;
    // No chat line is sent; the lobby only notes that the player chatted.
    if (!input->Value().empty()) {
        // The cast gives null when the present scene is not the lobby, and the note is then
        // skipped.
        if (auto* lobby = dynamic_cast<SceneLobby*>(Scene::GetPresentScene())) lobby->UpdateChatTime();
    }
    input->SetValue("");
    // Focus is dropped only if this input holds it, so another input's selection survives.
    if (engine::UIInputRouter::Main().Selected() == input) engine::UIInputRouter::Main().Select(nullptr);
}

// Takes a newline at the end of the text as a submit: "hi\n" is submitted, while "hi\nyou" is left
// as it is.
void MenuLobbyWorld::OnChangeChat() {
    engine::UIInput* input = Instance_Chat.InputChat.Get();
    if (input == nullptr) return;
    const std::string& value = input->Value();
    // The empty test must come first, because back() on an empty string is undefined.
    if (value.empty() || value.back() != '\n') return;
    // A lone newline is not empty, so OnSubmitChat would count it as chatting and drop the focus.
    // Erasing it here avoids both.
    if (value == "\n") {
        input->SetValue("");
        return;
    }
    OnSubmitChat();
}

}  // namespace game
