/*
 * Registers the mail, notice, option and credits menus, and installs the callbacks through which
 * data and menu code reach them. The callbacks look their menu or manager up when they run rather
 * than keeping a pointer, so a screen that is absent by then is skipped. Web texts pass through
 * GetText, which turns a pair of plain answer functions into the handlers the transport expects.
 */
#include "screens/social/MailSettingsScreens.h"

#include "data/friend/Friend.h"
#include "data/mine/DataHooks.h"
#include "data/notice/Notice.h"
#include "engine/http/HttpRequest.h"
#include "engine/ui/ColorMarkup.h"
#include "menus/base/MenuRegistry.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/MenuHooks.h"
#include "net/comm/Comm.h"
#include "net/comm/CommWWWInstance.h"
#include "screens/social/mail/MenuMessageManagement.h"
#include "screens/social/notice/MenuNotice.h"
#include "screens/social/settings/MenuCredits.h"
#include "screens/social/settings/MenuOption.h"

namespace game {

namespace {

constexpr int kNoticeLayer = 9;

// A mailbox that is registered but hidden counts as absent, so a changed post list redraws only a
// visible one.
MenuMessageManagement* ShownMailbox() {
    auto* mailbox =
        dynamic_cast<MenuMessageManagement*>(Menu::RegisteredMenu(MenuMessageManagement::kClassName));
    return mailbox && mailbox->GetVisible() ? mailbox : nullptr;
}

void ShowFriendInviteRequest(const std::string& stNick, const MineTypes::srdFriendInviteParam& srParam) {
    // The requester chose the nickname: it is shown as written, never as colour markup.
    const std::string nick = engine::ColorMarkup::Strip(stNick);
    // The parameters are captured by value because the answer can arrive after this function has
    // returned. If there is no Friend object by then, the dialog simply closes.
    MenuConfirm::Show(Menu::HighestMenu(), endConfirmType::FRIEND_INVITE_REQUEST, false,
                      [srParam](bool answer, ConfirmTypes::endButtonType button) {
                          Friend* friends = Friend::Existing();
                          return friends ? friends->OnConfirmFriendInvite(answer, button, srParam)
                                         : ConfirmTypes::endConfirmReturnType::CLOSE;
                      },
                      {nick});
    MenuConfirm::SetCallBackParam(srParam);
}

// The outcome flag is fixed when each handler is wrapped. The answers are copied rather than
// moved, since onFailure is needed again below: with no transport, or a request that is not
// accepted, it is called at once with an empty text.
void GetText(const std::string& stURL, MenuHooks::WebAnswer onSuccess, MenuHooks::WebAnswer onFailure) {
    Comm* comm = Comm::Instance();
    auto answer = [](MenuHooks::WebAnswer reply, bool failed) {
        return [reply = std::move(reply), failed](CommWWWInstance& exchange,
                                                  const std::any&) -> engine::Routine {
            const engine::HttpRequest* request = exchange.GetWebObject();
            // An empty std::function throws when called, so a missing answer is skipped. A missing
            // request object gives an empty text.
            if (reply) reply({exchange.GetURL(), failed, request ? request->ResponseText() : std::string()});
            return {};
        };
    };
    if (!comm ||
        !comm->GetHTTP(stURL, endCommCallFlag::NONE, answer(onSuccess, false), answer(onFailure, true), {})) {
        if (onFailure) onFailure({stURL, true, {}});
    }
}

}  // namespace

void ConnectMailSettingsScreens() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuMessageManagement>();
    menus.Register<MenuNotice>();
    menus.Register<MenuOption>();
    menus.Register<MenuCredits>();

    DataHooks& data = DataHooks::Main();
    data.MessageManagementOnChangePostList = [] {
        if (MenuMessageManagement* mailbox = ShownMailbox()) mailbox->OnChange_PostList();
    };
    data.ShowFriendInviteRequest = ShowFriendInviteRequest;

    Notice::SetServices({
        [] { return Menu::GetMenu(MenuNotice::kClassName, kNoticeLayer, false) != nullptr; },
        [](endNoticeShowType type, const srdNoticeElement& notice, const Notice::NoticeCallBack& callback) {
            if (auto* popup = dynamic_cast<MenuNotice*>(Menu::RegisteredMenu(MenuNotice::kClassName)))
                popup->ShowNotice(type, notice, callback);
        },
    });

    // The menus' texts by address (the notices) go through the transport.
    MenuHooks& hooks = MenuHooks::Main();
    // Filled only when empty, so a download function installed earlier stays in place.
    if (!hooks.GetHTTP) hooks.GetHTTP = GetText;
}

}  // namespace game
