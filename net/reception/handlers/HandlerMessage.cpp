// Reply handler: the server's messages, each a dialog by scene and kind.
#include <any>
#include <vector>

#include "core/app/Main.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "core/values/EnumText.h"
#include "menus/base/Menu.h"
#include "net/comm/Comm.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/ReceptionTypes.h"
#include "net/reception/handlers/ReplyTargets.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

using K = end_COMMAND_STOC_MISC_MESSAGE;
using ProgressState = Menu::endProgressState;
// One of the menu base's answers to the refusal dialogs (shop, advertisement, free heart).
using MenuAnswer = ConfirmTypes::endConfirmReturnType (Menu::*)(bool, ConfirmTypes::endButtonType);

// One server message, read from the reply and bound to the exchange that brought it. The scene
// functions InRoom, InLobby and InOtherScene pick the dialog by Kind() and use Show or Open to
// raise it. It keeps a reference to the exchange and a raw menu pointer, so it is meant to live no
// longer than the handler call that builds it.
class Message {
  public:
    // Reads the members while the entry is still unchecked; the handler asks entry.Valid() right
    // after construction and uses the message only if that holds. The two integers are read and
    // dropped, as no dialog needs them.
    Message(CommCmdInstance& exchange, ReplyEntry& entry, Menu* opener, bool fromLoading)
        : exchange_(exchange), opener_(opener), fromLoading_(fromLoading) {
        kind_ = entry.Member<K>("Message");
        (void)entry.Int("ParamInt1");
        (void)entry.Int("ParamInt2");
        // The meaning of the strings depends on the kind. For SYSTEM and ERROR_MESSAGE the first
        // names the dialog type and the second is its text; for ERROR the first is the text
        // itself.
        str1_ = entry.Text("ParamStr1");
        str2_ = entry.Text("ParamStr2");
    }

    [[nodiscard]] K Kind() const { return kind_; }
    [[nodiscard]] const std::string& Str1() const { return str1_; }
    [[nodiscard]] const std::string& Str2() const { return str2_; }
    [[nodiscard]] Menu* Opener() const { return opener_; }
    [[nodiscard]] bool FromLoading() const { return fromLoading_; }

    // The dialog type "ParamStr1" names; naming none fails the handler before anything shows.
    [[nodiscard]] endConfirmType TypeOfStr1() const {
        // Callers that must change a flag or close the loading screen first store this result in a
        // local, so that an unknown name throws before those changes are made.
        if (std::optional<endConfirmType> type = EnumText::Parse<endConfirmType>(str1_)) return *type;
        throw std::runtime_error("MISC_MESSAGE/ParamStr1 names no dialog (" + str1_ + ")");
    }

    // Over the highest menu, without an answer.
    void Show(endConfirmType type, const std::string& argument) const {
        // The highest menu is looked up at the moment of the call, so a menu closed or opened just
        // before can change where the dialog appears.
        ReplyTargets::ShowDialog(ReplyTargets::HighestMenu(), type, {argument});
    }
    // Over the opener, with the opener's answer when one is named; the answer does nothing
    // once the opener is gone.
    void Open(endConfirmType type, FormatArgs args = {}, MenuAnswer answer = nullptr) const {
        ConfirmTypes::ConfirmAnswerCallback callback;
        // With no answer named, or no opener to give it, the callback stays empty and the dialog
        // is shown without one.
        if (answer != nullptr && opener_ != nullptr) {
            // The player answers after the handler has returned, when the menu may have been
            // destroyed. The lambda therefore holds a Handle and asks it again on each answer, and
            // a lost menu yields CLOSE. It captures no part of the Message itself, which is gone
            // by then.
            callback = [opener = engine::Handle<Menu>(opener_), answer](
                           bool blAnswer, ConfirmTypes::endButtonType enButton) {
                Menu* menu = opener.Get();
                return menu ? (menu->*answer)(blAnswer, enButton) : ConfirmTypes::endConfirmReturnType::CLOSE;
            };
        }
        ReplyTargets::ShowDialog(opener_, type, args, std::move(callback));
    }
    // The caller's failure callback runs, and the transport shows no second dialog.
    void ReportError() const {
        // The flag must be cleared before the callback runs, as the message's own dialog already
        // tells the player about the error.
        exchange_.ClearCallFlag(endCommCallFlag::ALERT_ERROR);
        (void)exchange_.CallFailureCallBack();
    }
    // A null opener matches no name, so callers need no check of their own.
    [[nodiscard]] bool OpenerIs(std::string_view className) const {
        return opener_ != nullptr && opener_->ClassName() == className;
    }

  private:
    CommCmdInstance& exchange_;
    // The menu that the message answers to: the highest one or, when that is the loading menu, the
    // menu that opened it. It may be null.
    Menu* opener_;
    bool fromLoading_;
    K kind_ = K::ACTION_STOC_MISC_MESSAGE_SYSTEM;
    std::string str1_;
    std::string str2_;
};

// Messages that arrive in a game room. The handler has already made sure that there is an opener.
// Kinds without a case, such as FRIEND_INVITE, show nothing here, though the handler still logs
// them.
void InRoom(const Message& m) {
    ScreenHooks& hooks = ScreenHooks::Main();
    switch (m.Kind()) {
        case K::ACTION_STOC_MISC_MESSAGE_SYSTEM:
            m.Show(m.TypeOfStr1(), m.Str2());
            break;
        case K::ACTION_STOC_MISC_MESSAGE_NO_CLOUD: {
            const endConfirmType type = m.TypeOfStr1();
            // The game start was refused, so its request flag is taken back; the type was parsed
            // first and a bad name leaves the flag alone.
            Main::UnsetFlag(Main::REQUESTED_GAME_START);
            m.Open(type, {}, &Menu::OnConfirmCallbackNoCloudInGame);
            ReplyTargets::CloseLoading();
            break;
        }
        case K::ACTION_STOC_MISC_MESSAGE_NO_DIAMOND:
            // When the refused request came from the end screen, its state goes back to IDLE
            // before the dialog opens. Other openers keep their state.
            if (m.OpenerIs("MenuGameEnd")) hooks.MenuGameEnd_SetState(ProgressState::IDLE);
            m.Open(endConfirmType::REQUEST_NO_DIAMOND_GO_SHOP, {}, &Menu::OnConfirmCallbackNoDiamond);
            break;
        case K::ACTION_STOC_MISC_MESSAGE_NO_COIN:
            if (m.OpenerIs("MenuGameEnd")) hooks.MenuGameEnd_SetState(ProgressState::IDLE);
            m.Open(endConfirmType::DIALOG_SHOP_NO_COIN_AND_GO_SHOPPING, {}, &Menu::OnConfirmCallbackNoCoin);
            ReplyTargets::CloseLoading();
            break;
        case K::ACTION_STOC_MISC_MESSAGE_ERROR:
            m.Show(endConfirmType::DIALOG_GENERAL_SERVER_ERROR, m.Str1());
            m.ReportError();
            break;
        case K::ACTION_STOC_MISC_MESSAGE_ERROR_MESSAGE:
            m.Show(m.TypeOfStr1(), m.Str2());
            m.ReportError();
            break;
        default:
            break;
    }
}

// Messages that arrive in the lobby, again with an opener present. It handles more kinds than
// InRoom, and its NO_CLOUD dialog is answered by OnConfirmCallbackNoCloud instead of the in-game
// variant.
void InLobby(const Message& m) {
    ScreenHooks& hooks = ScreenHooks::Main();
    switch (m.Kind()) {
        case K::ACTION_STOC_MISC_MESSAGE_SYSTEM: {
            const endConfirmType type = m.TypeOfStr1();
            m.Show(type, m.Str2());
            // The hook is optional and is told the dialog type after the dialog has been raised.
            if (const auto& react = Comm::Hooks().OnReceiveConfirmMessage) react(type);
            break;
        }
        case K::ACTION_STOC_MISC_MESSAGE_NO_CLOUD: {
            const endConfirmType type = m.TypeOfStr1();
            Main::UnsetFlag(Main::REQUESTED_GAME_START);
            ReplyTargets::CloseLoading();
            m.Open(type, {}, &Menu::OnConfirmCallbackNoCloud);
            break;
        }
        case K::ACTION_STOC_MISC_MESSAGE_NO_DIAMOND:
            if (m.OpenerIs("MenuGemResult")) hooks.MenuGemResult_SetProgressState(ProgressState::IDLE);
            m.Open(endConfirmType::REQUEST_NO_DIAMOND_GO_SHOP, {}, &Menu::OnConfirmCallbackNoDiamond);
            break;
        case K::ACTION_STOC_MISC_MESSAGE_NO_COIN:
            m.Open(endConfirmType::DIALOG_SHOP_NO_COIN_AND_GO_SHOPPING, {}, &Menu::OnConfirmCallbackNoCoin);
            ReplyTargets::CloseLoading();
            break;
        case K::ACTION_STOC_MISC_MESSAGE_NO_RED_STAR:
            m.Open(endConfirmType::DIALOG_GAME_COLLECT_STAR_BONUS);
            break;
        case K::ACTION_STOC_MISC_MESSAGE_PURCHASE_ERROR:
            m.Open(endConfirmType::BUY_ERROR, {m.Str1()});
            break;
        case K::ACTION_STOC_MISC_MESSAGE_EVENT_GIFT:
            m.Open(endConfirmType::EVENT_GIFT);
            break;
        case K::ACTION_STOC_MISC_MESSAGE_REVIEW:
            m.Open(endConfirmType::REVIEW_THANKS);
            break;
        case K::ACTION_STOC_MISC_MESSAGE_FRIEND_INVITE:
            m.Open(endConfirmType::FRIEND_INVITE_RECEIVE, {m.Str2()});
            // The invitation dialog's answer reads who invited: ID, then nickname.
            if (const auto& set = Comm::Hooks().SetConfirmCallBackParam)
                set(std::any(std::vector<std::string>{m.Str1(), m.Str2()}));
            break;
        case K::ACTION_STOC_MISC_MESSAGE_ERROR:
            m.Show(endConfirmType::DIALOG_GENERAL_SERVER_ERROR, m.Str1());
            m.ReportError();
            break;
        case K::ACTION_STOC_MISC_MESSAGE_ERROR_MESSAGE: {
            const endConfirmType type = m.TypeOfStr1();
            // Closing comes before Show because Show asks for the highest menu when it is called,
            // and here the loading menu was the highest one.
            if (m.FromLoading()) ReplyTargets::CloseLoading();
            m.Show(type, m.Str2());
            m.ReportError();
            break;
        }
        default:
            break;
    }
}

// Scenes other than room and lobby know three kinds. The handler does not check the opener for
// these, so Open may pass a null menu on to ShowDialog, and no answer is attached.
void InOtherScene(const Message& m) {
    switch (m.Kind()) {
        case K::ACTION_STOC_MISC_MESSAGE_ERROR_MESSAGE:
            m.Open(m.TypeOfStr1(), {m.Str2()});
            m.ReportError();
            break;
        case K::ACTION_STOC_MISC_MESSAGE_ERROR:
            m.Open(endConfirmType::DIALOG_GENERAL_SERVER_ERROR, {m.Str1()});
            m.ReportError();
            break;
        case K::ACTION_STOC_MISC_MESSAGE_SYSTEM:
            m.Open(m.TypeOfStr1(), {m.Str2()});
            break;
        default:
            break;
    }
}

}  // namespace

// Finds the menu the message belongs to, builds the Message, then hands it to the function for the
// present scene.
void Reception::Func_COMMAND_STOC_MISC_MESSAGE(CommCmdInstance& ciInstance, const Data& jsData) {
    ReplyEntry entry(endSTOCCommand::MISC_MESSAGE, jsData);
    entry.RequireObject();
    Menu* highest = Menu::HighestMenu();
    const bool fromLoading = highest != nullptr && highest->ClassName() == Menu::TypeMenuLoading;
    // With a loading menu on top, the dialog should belong to the menu that started the request,
    // so its caller becomes the opener. The name test is skipped when no menu is open, which
    // leaves the opener null.
    const Message message(ciInstance, entry, fromLoading ? highest->OpenEventCaller() : highest, fromLoading);
    if (!entry.Valid()) return;

    const endSceneType scene = Scene::GetPresentSceneType();
    if (scene == endSceneType::ROOM_PRIVATE || scene == endSceneType::LOBBY) {
        if (message.Opener() == nullptr) {
            // No screen to show it over, but the caller still hears that its command failed.
            if (message.Kind() == K::ACTION_STOC_MISC_MESSAGE_ERROR ||
                message.Kind() == K::ACTION_STOC_MISC_MESSAGE_ERROR_MESSAGE)
                message.ReportError();
            return;
        }
        if (scene == endSceneType::ROOM_PRIVATE)
            InRoom(message);
        else
            InLobby(message);
    } else {
        // Reached without the opener test above, so a message in, say, the title scene is handled
        // even when no menu is open.
        InOtherScene(message);
    }
    // Logged after the dialog was chosen; an invalid reply, or a room or lobby message without an
    // opener, has returned before this.
    Debug::Log(TextFormat::Format("[안내] 메시지 수신 (Message : {0}, Str : {1})",
                                  {MemberName(message.Kind()), message.Str1()}));
}

}  // namespace game
