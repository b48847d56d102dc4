// Menu: the entry points of the helpers every screen shares (menus/helpers): fades run by
// name, texts and pictures by address, the delayed stage-start popup and the dialog answers.

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/routines/RoutineScheduler.h"
#include "menus/base/Menu.h"
#include "menus/helpers/MenuConfirmAnswers.h"
#include "menus/helpers/MenuHooks.h"

namespace game {

// Passes its own method name because fades are run by name; keep the string and the name the same
// when renaming.
void Menu::UpdateAlpha() {
    StepFadeAlpha(*this, "UpdateAlpha");
}

void Menu::UpdateScale() {
    StepFadeScale(*this, "UpdateScale");
}

// Asks the GetHTTP hook for the text and, when the reply comes, starts OnWebSuccess_UILabel or
// OnWebFailure_UILabel on this menu.
void Menu::CoordinateLabelByURL(engine::GameObject* /*goObject*/, const std::string& stURL) {
    const auto& get = MenuHooks::Main().GetHTTP;
    if (!get) {
        Debug::LogWarning("[경고] 주소의 텍스트를 받을 수 없음: 전송이 연결되지 않음 (URL : " + stURL + ")");
        // Without a transport no callback would ever come, so the failure routine is started by
        // hand with a reply made from the URL, and the request is forgotten as after a failed
        // transfer.
        StartRoutine(OnWebFailure_UILabel({stURL, true, {}}, {}));
        return;
    }
    // The answers come later; a menu destroyed meanwhile hears nothing.
    const engine::Handle<Menu> self(this);
    get(
        stURL,
        [self](const MenuHooks::srdWebReply& reply) {
            if (Menu* menu = self.Get()) menu->StartRoutine(menu->OnWebSuccess_UILabel(reply, {}));
        },
        [self](const MenuHooks::srdWebReply& reply) {
            if (Menu* menu = self.Get()) menu->StartRoutine(menu->OnWebFailure_UILabel(reply, {}));
        });
}

void Menu::AddURLRequestObject(const std::string& stURL, engine::GameObject* goObject) {
    AddURLRequestObjectTo(stURL, goObject);
}

// The reply is taken by value because a coroutine frame keeps its own copy of such a parameter,
// while a reference could outlive the callback's argument.
engine::Routine Menu::OnWebSuccess_UILabel(MenuHooks::srdWebReply srReply, std::any /*vaParam*/) {
    ApplyTextReply(srReply);
    co_return;
}

engine::Routine Menu::OnWebFailure_UILabel(MenuHooks::srdWebReply srReply, std::any /*vaParam*/) {
    ForgetTextRequest(srReply.URL);
    co_return;
}

// The picture may be empty: a failed transfer and a picture not found in the table both arrive
// here as std::nullopt.
void Menu::CoordinateUITexture(engine::GameObject* goObject, const Picture& picture) {
    ShowPicture(goObject, picture);
}

// A cached picture is shown before the call returns; otherwise it is fetched and shown later by
// one of the two texture routines. A null object or an empty address does nothing.
void Menu::CoordinateTextureByURL(engine::GameObject* goObject, const std::string& stURL, bool blUseCache,
                                  bool blUseCircle) {
    if (!goObject || stURL.empty()) return;
    if (blUseCache) {
        const auto found = URLTexutreList().find(stURL);
        // An entry that exists but holds no picture counts as a miss, so the address is fetched
        // again.
        if (found != URLTexutreList().end() && found->second) {
            CoordinateUITexture(goObject, found->second);
            return;
        }
    }
    // Comes after the cache check, so a cached picture never brings up the loading circle.
    if (blUseCircle) ShowSpinner(goObject, true);
    // The answers run at once on this menu's id, so a hidden menu hears them too; a menu
    // destroyed meanwhile hears nothing.
    const engine::Handle<Menu> self(this);
    // The target gets its own handle because it can be destroyed before the answer while the menu
    // lives on.
    const engine::Handle<engine::GameObject> object(goObject);
    // Builds the callback for one outcome: answer(true) starts OnWebSuccess_UITexture and
    // answer(false) OnWebFailure_UITexture, both with the target's handle as the routine's
    // parameter.
    const auto answer = [self, object](bool ok) {
        return [self, object, ok](const MenuHooks::srdWebReply& reply) {
            Menu* menu = self.Get();
            if (!menu) return;
            engine::RoutineScheduler::Main().Start(menu->Id(),
                                                   ok ? menu->OnWebSuccess_UITexture(reply, object)
                                                      : menu->OnWebFailure_UITexture(reply, object),
                                                   ok ? "OnWebSuccess_UITexture" : "OnWebFailure_UITexture");
        };
    };
    FetchPicture(stURL, answer(true), answer(false));
}

namespace {

// The pointer form of any_cast gives null instead of throwing when the value has another type. The
// type must match exactly: a raw GameObject pointer stored in the any would give null, just as a
// destroyed object does.
engine::GameObject* PictureObject(const std::any& vaParam) {
    const auto* object = std::any_cast<engine::Handle<engine::GameObject>>(&vaParam);
    return object ? object->Get() : nullptr;
}

}  // namespace

// The picture is looked up in URLTexutreList under the reply's Text, not its URL, so it must be
// stored under that key before this runs. A missing entry still reaches CoordinateUITexture, as an
// empty picture.
engine::Routine Menu::OnWebSuccess_UITexture(MenuHooks::srdWebReply srReply, std::any vaParam) {
    if (engine::GameObject* object = PictureObject(vaParam)) {
        const auto found = URLTexutreList().find(srReply.Text);
        CoordinateUITexture(object, found == URLTexutreList().end() ? std::nullopt : found->second);
    }
    co_return;
}

engine::Routine Menu::OnWebFailure_UITexture(MenuHooks::srdWebReply /*srReply*/, std::any vaParam) {
    // The object keeps its sprite; its loading circle goes.
    if (engine::GameObject* object = PictureObject(vaParam)) CoordinateUITexture(object, std::nullopt);
    co_return;
}

// Every condition is tested after the wait, because the screen can change meanwhile: with a delay
// of 2 seconds, a menu opened over the lobby world after 1 second cancels the popup. It is also
// dropped when the game-ready menu is already active.
engine::Routine Menu::OnRequestStageInformation(int itStage, float flDelay) {
    co_await engine::WaitForSeconds{flDelay};
    Menu* highest = HighestMenu();
    if (!highest || highest->ClassName() != TypeMenuLobbyWorld || IsActive(TypeMenuGameReady)) co_return;
    if (const auto& show = MenuHooks::Main().ShowGameReady) {
        // By now the highest menu is known to be the lobby world, so that is the menu the hook
        // receives.
        show(highest, itStage);
    } else {
        Debug::LogWarning("[경고] 스테이지 시작 팝업을 열 수 없음: 화면이 연결되지 않음 (Stage : " +
                          std::to_string(itStage) + ")");
    }
}

// This and the three answers below keep the member signature of a confirm callback; the decision
// is made in MenuConfirmAnswers, which gets this menu, and its result is returned unchanged.
ConfirmTypes::endConfirmReturnType Menu::OnConfirmCallbackNoCloud(bool blAnswer,
                                                                  ConfirmTypes::endButtonType enButton) {
    return MenuConfirmAnswers::NoCloud(this, blAnswer, enButton);
}

ConfirmTypes::endConfirmReturnType Menu::OnConfirmCallbackNoCloudInGame(
    bool blAnswer, ConfirmTypes::endButtonType enButton) {
    return MenuConfirmAnswers::NoCloudInGame(this, blAnswer, enButton);
}

ConfirmTypes::endConfirmReturnType Menu::OnConfirmCallbackNoDiamond(bool blAnswer,
                                                                    ConfirmTypes::endButtonType enButton) {
    return MenuConfirmAnswers::NoDiamond(this, blAnswer, enButton);
}

ConfirmTypes::endConfirmReturnType Menu::OnConfirmCallbackNoCoin(bool blAnswer,
                                                                 ConfirmTypes::endButtonType enButton) {
    return MenuConfirmAnswers::NoCoin(this, blAnswer, enButton);
}

}  // namespace game
