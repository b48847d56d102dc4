// MenuGameEnd: the buttons of both tabs, the failed tab, the click routine with its purchases,
// the free-turn advertisement and the room close.

#include <string>

#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "core/ads/AdMob.h"
#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/helpers/RewardedAdFlow.h"
#include "screens/play/PlayLabels.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreenLog.h"
#include "screens/play/ready/MenuGameReady.h"
#include "screens/play/result/MenuGameEnd.h"
#include "screens/play/result/ranking/StageRanking.h"

namespace game {
namespace {

using B = MenuGameEnd::endButtonType;
using R = endGameOverReason;
constexpr auto kNormal = end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL;
constexpr const char* kCoinIcon = "Icon_Coin";
constexpr const char* kDiamondIcon = "Icon_Diamond";

// Sets one flag and clears none, so a choice is built up from an all-false array by repeated
// calls.
void Choose(MenuGameEnd::ButtonChoice& choice, B button) {
    choice[static_cast<std::size_t>(button)] = true;
}

// Null when there is no Mine or it holds no seat. Callers must test the result: the failed tab is
// still laid out without a board.
GameBoard* RoomBoard() {
    Mine* mine = Mine::Existing();
    return mine && mine->Seat ? &mine->Seat->GetBoard() : nullptr;
}

// A handle that yields no object is skipped, so a layout lacking one node does not stop the rest
// of the tab from being set up.
void Show(const engine::Handle<engine::GameObject>& object, bool blShown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(blShown);
}

}  // namespace

MenuGameEnd::ButtonChoice MenuGameEnd::ChooseResultButtons(bool blNewStageRecord, int itStageStar,
                                                           bool blDevMode) {
    ButtonChoice choice{};
    // An old record cleared with 2 stars gets STAR_CONTINUE and STAR_RESTART; a new record with 2
    // stars, or any clear with 3, gets CONTINUE alone. Developer mode forces the star pair even
    // then, so the two sets never appear together.
    if ((!blNewStageRecord && itStageStar != MAXIMUM_START_COUNT) || blDevMode) {
        Choose(choice, B::STAR_CONTINUE);
        Choose(choice, B::STAR_RESTART);
    } else {
        Choose(choice, B::CONTINUE);
    }
    return choice;
}

// Works only from its arguments, without touching the screen, and CoordinateFailedTab applies the
// answer. CLOSE is chosen before the reason is looked at, so the player can leave whatever ended
// the game.
MenuGameEnd::srdFailedLayout MenuGameEnd::ChooseFailedLayout(endGameOverReason enReason, int itUndoCount,
                                                             bool blRewardedTurnOffered) {
    srdFailedLayout layout;
    Choose(layout.Buttons, B::CLOSE);
    // For endings that more turns would not help. With an undo count of 2 the tab offers
    // REVERT_TURN and RESTART; with 0 there is nothing to take back, and BIG_RESTART stands alone.
    // The two restart buttons are never chosen together.
    const auto undoOrRestart = [&] {
        if (itUndoCount > 0) {
            Choose(layout.Buttons, B::REVERT_TURN);
            Choose(layout.Buttons, B::RESTART);
        } else {
            Choose(layout.Buttons, B::BIG_RESTART);
        }
    };
    switch (enReason) {
        // Running out of time or turns offers an extension instead, and the undo count plays no
        // part.
        case R::GAME_OVER_TIME:
            Choose(layout.Buttons, B::ADD_TURN);
            Choose(layout.Buttons, B::RESTART);
            layout.TitleKey = "TEXT_RESULT_OUT_OF_TIMES";
            layout.Bubble = "_spTime";
            break;
        case R::GAME_OVER_TURN:
            Choose(layout.Buttons, B::ADD_TURN);
            Choose(layout.Buttons, B::RESTART);
            // The free turn belongs to this ending only; the flag is ignored for the others, even
            // if a caller passes true.
            if (blRewardedTurnOffered) Choose(layout.Buttons, B::ADD_FREE_TURN);
            layout.TitleKey = "TEXT_RESULT_OUT_OF_MOVES";
            layout.Bubble = "_spTurn";
            break;
        case R::GAME_OVER_HURDLE:
            undoOrRestart();
            layout.TitleKey = "TEXT_RESULT_TARGET_FAIL";
            break;
        case R::GAME_OVER_BLOCK:
            undoOrRestart();
            layout.TitleKey = "TEXT_RESULT_CANNOT_MAKE_POMPOMS";
            break;
        case R::GAME_OVER_MOVE:
            undoOrRestart();
            layout.TitleKey = "TEXT_RESULT_CANNOT_MOVE";
            break;
        case R::GAME_OVER_LOOP:
            undoOrRestart();
            layout.TitleKey = "TEXT_RESULT_CANNOT_STOP";
            break;
        // Any reason without a case of its own still gets a title and a way to restart. Bubble
        // stays empty here, as in the four cases above, which hides both bubbles.
        default:
            undoOrRestart();
            layout.TitleKey = "TEXT_RESULT_CANNOT_CLEAR";
            break;
    }
    return layout;
}

// Fills the failed tab from the stored result, the board, the shop and the ad state. The screen is
// reused between games, so parts are switched off as well as on; otherwise a bubble or button of
// the previous failure would remain.
void MenuGameEnd::CoordinateFailedTab() {
    PresentTab = endTabType::FAILED;
    GameBoard* board = RoomBoard();
    AdMob* ads = AdMob::IsUsable() ? AdMob::Instance() : nullptr;
    // The null test must come before the call, since ads is null while AdMob is not usable. The ad
    // state is asked about only when the game ended for lack of turns.
    const bool offered =
        ResultData.Reason == R::GAME_OVER_TURN && ads && ads->IsRewardedAdRequired(endAds::REWARDED_TURN);
    // Without a board the undo count is taken as 0, so no revert is offered.
    const srdFailedLayout layout =
        ChooseFailedLayout(ResultData.Reason, board ? board->GetPlayHistoryCount() : 0, offered);
    // Kept in the member as well, because ButtonActive() reports it and the loop below reads it.
    ButtonAcitveArray = layout.Buttons;

    srdFailedTab& f = Components.TabFailed;
    Show(f.SPBubbleStaff, false);
    Show(f.SPBubbleTurn, layout.Bubble == "_spTurn");
    Show(f.SPBubbleTime, layout.Bubble == "_spTime");
    Show(f.OBMain, true);
    Show(f.Subtitle, true);
    PlayLabels::SetKey(f.SubtitleLabel.Get(), layout.TitleKey);
    // The score line: what the board scored before the game was lost (the server sends none).
    PlayLabels::SetText(
        f.LBPresentScore.Get(),
        API::IntToStr(board ? static_cast<int>(board->Score) : static_cast<int>(ResultData.Score), true));
    // A failed game has no leaderboard to show.
    Show(Components.OBRankingObject, false);

    // The wording follows the stage's clear type, not the reason the game ended. On a timed stage
    // the ADD_TURN and ADD_FREE_TURN buttons therefore speak of time, while their product stays
    // the same.
    const bool time = board && board->ClearType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME;
    // Goes over all the button entries, not just the chosen ones, so those left from an earlier
    // game are hidden.
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const cldButtonData& button = f.ButtonArray[static_cast<std::size_t>(i)];
        button.SetActive(ButtonAcitveArray[static_cast<std::size_t>(i)]);
    }
    PlayLabels::SetKey(f.ButtonArray[static_cast<std::size_t>(B::ADD_TURN)].Label_Title.Get(),
                       time ? "TEXT_GAME_ADD_TIME" : "TEXT_GAME_ADD_TURN");
    PlayLabels::SetKey(f.ButtonArray[static_cast<std::size_t>(B::ADD_FREE_TURN)].Label_Title.Get(),
                       time ? "TEXT_GAME_ADD_FREE_TIME" : "TEXT_GAME_ADD_FREE_TURN");
    // The paid offers show what they cost, when the catalogue lists them.
    const Shop* shop = Shop::IsUsable() ? Shop::Instance() : nullptr;
    for (const auto& [button, product] : {std::pair{B::ADD_TURN, Shop::PRODUCT_ID_TURN_EXTEND},
                                          std::pair{B::REVERT_TURN, Shop::PRODUCT_ID_TURN_REVERT}}) {
        const cldButtonData& data = f.ButtonArray[static_cast<std::size_t>(button)];
        // A product the catalogue does not list, or a shop that is not usable, hides the price
        // widget but not the button itself. The short circuit also keeps the price lookup below
        // from using a null shop.
        const bool listed = shop && shop->HasProduct(product);
        Show(data.Widget_Price, listed);
        if (listed)
            PlayLabels::SetText(
                data.Label_Value.Get(),
                TextFormat::Format("{0:#,##0}", {static_cast<int>(shop->GetProductPrice(product))}));
        if (engine::UISprite* icon = data.Sprite_Icon.Get())
            icon->SetSpriteName(OffersCostCoins() ? kCoinIcon : kDiamondIcon);
    }
    OnUpdatePlayerStatus();
    if (Sound::IsUsable()) {
        // Turns the music down to 0.1 so that the failure sound at 0.7 stands out over it.
        Sound::Instance()->SetBGMVolume(0.1f);
        Sound::Instance()->PlayEffect("BGM/Result_Failure", 0.7f, Sound::NONE);
    }
}

// The turn extension speaks for the paid offers as a whole: its payment type picks the icon on
// both priced buttons and the balance shown beside them. The revert must therefore be sold in the
// same currency. With no shop or no such product the answer is false, meaning diamonds.
bool MenuGameEnd::OffersCostCoins() {
    const Shop* shop = Shop::IsUsable() ? Shop::Instance() : nullptr;
    const std::optional<srdProductElement> offer =
        shop ? shop->GetProductInfo(Shop::PRODUCT_ID_TURN_EXTEND) : std::nullopt;
    return offer && offer->PaymentType == endPaymentType::PAYMENT_TYPE_COIN;
}

// The balance beside the offers is the one they are paid from: a coin balance beside a diamond
// price would tell the player nothing about whether they can buy.
void MenuGameEnd::OnUpdatePlayerStatus() {
    const Mine* mine = Mine::Existing();
    const bool coins = OffersCostCoins();
    // Shows 0 while there is no Mine.
    const int balance = !mine   ? 0
                        : coins ? static_cast<int>(mine->Property.Coin)
                                : static_cast<int>(mine->Property.Diamond);
    PlayLabels::SetText(Components.TabFailed.CoinLabel.Get(), TextFormat::Format("{0}", {balance}));
    if (engine::UISprite* icon = Components.TabFailed.CoinIcon.Get())
        icon->SetSpriteName(coins ? kCoinIcon : kDiamondIcon);
}

// Callers set State to WAIT before calling, and that order matters: without a hook this function
// puts State back to IDLE at once, and a WAIT set afterwards would block later clicks. With a
// hook, the failure callback does the release.
void MenuGameEnd::SendRoomClose() {
    if (const auto& close = PlayScreenHooks::Main().RoomCloseWithFailure) {
        close(&MenuGameEnd::OnFailureRoomExit);
        return;
    }
    Debug::LogError("[에러] 방 나가기 요청을 보낼 수 없음");
    State = endProgressState::IDLE;
}

// Only a failure callback is passed, and it returns State to IDLE so that the player can try
// again.
void MenuGameEnd::Purchase(std::string_view stProductID, int itParam) {
    Shop::PurchaseProduct(kNormal, stProductID, itParam, "", nullptr, &MenuGameEnd::OnWebFailure);
}

// Called right after a turn, revert or rewarded purchase is sent, without waiting for its answer.
// Does nothing when there is no board.
void MenuGameEnd::RearmTurnWarnings() {
    if (GameBoard* board = RoomBoard()) board->SetTurnGuideMessage(false, true);
}

engine::Routine MenuGameEnd::OnFailureRoomExit(CommWWWInstance& /*clInstance*/,
                                               const std::any& /*vaParameter*/) {
    State = endProgressState::IDLE;
    co_return;
}

// Static, so a purchase that fails can release the buttons without needing the screen object.
engine::Routine MenuGameEnd::OnWebFailure(const std::any& /*vaParameter*/) {
    State = endProgressState::IDLE;
    co_return;
}

void MenuGameEnd::ShowFreeTurnAd() {
    RewardedAdFlow::Show(
        endAds::REWARDED_TURN,
        [](const std::string& type) {
            // The string handed over by the ad flow is used as the product ID, so the reward is
            // redeemed through the same purchase path as a paid offer. The callbacks capture
            // nothing and call only static members, so they do not depend on this screen still
            // being there.
            Purchase(type, 0);
            RearmTurnWarnings();
            State = endProgressState::WAIT;
        },
        [] { State = endProgressState::IDLE; });
}

// Turns the clicked object's tag into a button and runs its action. Cases that send a request
// straight away set State to WAIT first, which makes the test below turn away further clicks until
// something sets it back to IDLE.
engine::Routine MenuGameEnd::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // The tag has to spell an endButtonType member, such as "ADD_TURN". A null caller, a missing
    // message component or an unknown tag gives NONE, which takes the default branch.
    const B button = message ? ParseMember<B>(message->tag).value_or(B::NONE) : B::NONE;
    // One request at a time: a click while one is pending does nothing, not even its sound.
    if (State != endProgressState::IDLE) co_return;
    PlayScreenLog::Clicked(*this, goCaller);
    bool hide = false;
    switch (button) {
        case B::CLOSE:
        case B::RETURN:
            State = endProgressState::WAIT;
            SendRoomClose();
            // Only CLOSE and RETURN hide the screen themselves; NEXT_STAGE sends the same room
            // close but leaves it showing.
            hide = true;
            break;
        case B::NEXT_STAGE:
            State = endProgressState::WAIT;
            SendRoomClose();
            break;
        case B::CONTINUE:
            State = endProgressState::WAIT;
            // Going on after a clear leaves the room, as the next stage does; the continue
            // product takes up a game that ended otherwise, and nothing is bought here.
            if (static_cast<R>(ResultData.Reason) == R::GAME_OVER_SUCCESS)
                SendRoomClose();
            else
                Purchase(Shop::PRODUCT_ID_CONTINUE, static_cast<int>(static_cast<R>(ResultData.Reason)));
            break;
        case B::RESTART:
        case B::BIG_RESTART:
            // Opens the ready menu over the highest menu and sends nothing, so State stays IDLE.
            MenuGameReady::Show(HighestMenu(), RoomStageIndex());
            break;
        case B::ADD_TURN:
            State = endProgressState::WAIT;
            Purchase(Shop::PRODUCT_ID_TURN_EXTEND, 0);
            RearmTurnWarnings();
            break;
        case B::REVERT_TURN:
            State = endProgressState::WAIT;
            Purchase(Shop::PRODUCT_ID_TURN_REVERT, 0);
            RearmTurnWarnings();
            // A revert also resets the board's moving depth, which buying more turns leaves alone.
            if (GameBoard* board = RoomBoard()) board->ProcessInformation.MovingDepth = 0;
            break;
        case B::ADD_FREE_TURN:
            ShowFreeTurnAd();
            break;
        default:
            break;
    }
    // Started before the screen is hidden, so the base click begins while this object is still
    // active. Hiding is put off to the end through the flag for that reason.
    StartRoutine(Menu::OnClickFunc(goCaller), "BaseClick");
    if (hide) SetActive(false, true);
    co_return;
}

}  // namespace game
