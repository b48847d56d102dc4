// Reply handlers: the magic-ball and card entries.
#include "core/app/Push.h"
#include "core/define/DEFINE_GAME.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/ReceptionTableCache.h"
#include "net/reception/handlers/ReplyTargets.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

using C = endSTOCCommand;
using ProgressState = Menu::endProgressState;

// Takes magic-ball and card replies to the menus and the player state: a drawn gem goes to the gem
// menus that are open, card tables and equipment go to Mine, and made or evolved cards open the
// card reward menu. Making a ball also reserves a local notification under a key built from the
// ball type, which the complete reply cancels by building the same key. Ball and card making need
// the lobby scene, and card use needs the private room. This helper supplies the notification
// texts and turns a missing language key into empty text.
std::string LanguageText(std::string_view key) {
    return DepotLocalization::GetLanguageString(key).value_or("");
}

// Reserving and cancelling must build the same key; ball type 3 gives BallMake_3, so each type has
// its own notification.
std::string BallPushKey(int ballType) {
    return "BallMake_" + API::IntToStr(ballType, false);
}

// Whole seconds, cut toward zero: 61999 gives 61 and 999 gives 0. The clamp comes before the cast
// so that a huge time becomes the int limit and does not wrap.
int Seconds(std::int64_t milliseconds) {
    return static_cast<int>(std::clamp<std::int64_t>(milliseconds / 1000, INT32_MIN, INT32_MAX));
}

}  // namespace

void Reception::Func_COMMAND_STOC_BALL_MAKE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::BALL_MAKE, jsData);
    entry.RequireObject();
    const bool spin = entry.Bool("Spin");
    const int drawn = entry.Int("BalIndex");
    const int ballType = entry.Int("BallType");
    const std::int64_t makeTime = entry.Int64("MakeTime");
    // Outside the lobby the whole reply is dropped, the notification included.
    if (!entry.Valid() || ReplyTargets::PresentScene(entry, ReplyTargets::kSceneLobby) == nullptr) return;
    ScreenHooks& hooks = ScreenHooks::Main();

    // A colour of none of the seven gems reaches no screen; the draw screen may start again.
    const bool colour = drawn >= 0 && drawn < static_cast<int>(endPlayerBallType::MAX_PLAYER_BALL_TYPE);
    // Only the gem screens depend on the colour; the notification further down is reserved either
    // way.
    if (!colour) {
        Debug::LogWarning(TextFormat::Format(
            "[경고] 마법구슬 색이 올바르지 않음 (BalIndex {0}); 화면에 보내지 않음", {drawn}));
        if (ReplyTargets::IsMenuOpen("MenuGemGacha"))
            hooks.MenuGemGacha_SetProgressState(ProgressState::IDLE);
    } else if (spin) {
        // An open MenuGemResult takes the gem through the later call, so the draw screen is left
        // alone then.
        if (!ReplyTargets::IsMenuOpen("MenuGemResult") && ReplyTargets::IsMenuOpen("MenuGemGacha")) {
            hooks.MenuGemGacha_SetProgressState(ProgressState::COMPLETE);
            hooks.MenuGemGacha_OnStartGacha(drawn);
        }
    } else if (ReplyTargets::IsMenuOpen("MenuGemChoice")) {
        hooks.MenuGemChoice_OnStartGacha(drawn);
    }
    // Tested apart from the branches above, so a reply without Spin can reach both MenuGemChoice
    // and MenuGemResult.
    if (colour && ReplyTargets::IsMenuOpen("MenuGemResult")) hooks.MenuGemResult_OnStartGacha(drawn);

    // The language key ends in the member name of the ball type, not in its number.
    const std::string_view ballName = MemberName(static_cast<endPlayerBallType>(ballType));
    const std::string text = TextFormat::Format(LanguageText("Text_Push_Complete_MagicBall"),
                                                {LanguageText("Text_Gem_Name_01_" + std::string(ballName))});
    if (Push* push = Push::Instance())
        (void)push->ReserveLocalPush(BallPushKey(ballType), text, Seconds(makeTime));
    Debug::Log(TextFormat::Format("[안내] 마법구슬 만들기 수신 (Type {0}, Spin {1})",
                                  {ballName, spin ? "True" : "False"}));
}

void Reception::Func_COMMAND_STOC_BALL_COMPLETE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::BALL_COMPLETE, jsData);
    entry.RequireObject();
    const int ballType = entry.Int("BallType");
    if (!entry.Valid()) return;
    // No scene is asked for here, so the notification is cancelled wherever the player is.
    if (Push* push = Push::Instance()) push->CancelLocalPush(BallPushKey(ballType));
}

void Reception::Func_COMMAND_STOC_CARD_DEFINITION(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::CARD_DEFINITION, jsData);
    if (!entry.RequireObject().Valid()) return;
    ReceptionTableCache::Apply(C::CARD_DEFINITION, jsData, [](const engine::OrderedJson& table) {
        if (Mine* mine = Mine::Instance()) mine->ParseCardDefinition(JsonNode(table, "CARD_DEFINITION"));
    });
}

void Reception::Func_COMMAND_STOC_CARD_MAKE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::CARD_MAKE, jsData);
    entry.RequireObject();
    const std::int64_t freeTime = entry.Int64("PickFreeTime");
    if (!entry.Valid() || ReplyTargets::PresentScene(entry, ReplyTargets::kSceneLobby) == nullptr) return;
    // A PickFreeTime of 0 or less reserves nothing, as there is no wait to announce; the reward
    // menu opens in both cases.
    if (freeTime > 0) {
        if (Push* push = Push::Instance())
            (void)push->ReserveLocalPush("CardFreePick", LanguageText("Text_Push_Complete_FreePick"),
                                         Seconds(freeTime));
    }
    ScreenHooks::Main().MenuCardReward_Show(ScreenHooks::endCardRewardType::MAKE, entry.Node());
}

void Reception::Func_COMMAND_STOC_CARD_EQUIPMENT(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::CARD_EQUIPMENT, jsData);
    if (!entry.RequireObject().Valid()) return;
    // Mine takes the new equipment before the selection menu is told, so what the menu reads from
    // Mine is current.
    if (Mine* mine = Mine::Instance()) mine->ParseCardEquip(entry.Node());
    ReplyTargets::HideMenu("MenuCardInfo");
    ScreenHooks::Main().MenuCardSelection_OnCardEquipment();
}

void Reception::Func_COMMAND_STOC_CARD_USE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::CARD_USE, jsData);
    entry.RequireObject();
    const int slot = entry.Int("SlotIndex");
    const int card = entry.Int("CardIndex");
    const int x = entry.Int("ItemX");
    const int y = entry.Int("ItemY");
    // Feedback counts only while the private room is the present scene; an answer that arrives
    // after the player left it is dropped.
    if (!entry.Valid() || !ReplyTargets::IsPresentType(entry, endSceneType::ROOM_PRIVATE)) return;
    if (Mine* mine = Mine::Instance()) mine->ProcessCardUseFeedBack(slot, card, x, y);
}

// The reply is accepted with no effect here.
void Reception::Func_COMMAND_STOC_CARD_SELL(CommCmdInstance& /*ciInstance*/, const Data& /*jsData*/) {}

void Reception::Func_COMMAND_STOC_CARD_UPGRADE(CommCmdInstance& /*ciInstance*/, const Data& /*jsData*/) {}

void Reception::Func_COMMAND_STOC_CARD_EVOLUTION(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::CARD_EVOLUTION, jsData);
    if (!entry.RequireObject().Valid()) return;
    // The evolve menu is hidden first, then the evolved card is shown in the reward menu.
    ReplyTargets::HideMenu("MenuCardEvolve");
    ScreenHooks::Main().MenuCardReward_Show(ScreenHooks::endCardRewardType::EVOLUTION, entry.Node());
}

}  // namespace game
