/*
 * Draws one ball's row from the player's Mine data and turns clicks on its buttons into
 * confirmations and server requests. SetTypeGem picks the colour and Coordinate then reads the
 * ball and fills the rest; Update repeats the timed part while an upgrade runs. The buttons and
 * the description both choose their state from the cached Data_Remain_Time, so it has to be
 * refreshed before either is redrawn. The ball is looked up anew on each use, and a missing one is
 * shown as level 0 with the level-up button.
 */
#include "screens/cards/gem/PrefabSlotGem.h"

#include <algorithm>
#include <cmath>

#include "core/app/AnyAs.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UISprite.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuServices.h"
#include "menus/confirm/MenuConfirm.h"
#include "net/transmission/Transmission.h"
#include "screens/cards/CardUi.h"

namespace game {

namespace {

// Needs a real button: NONE is -1 and would index far outside BUTTON_NAMES after the cast.
// LEVEL_UP gives "_obButton/_bt_LEVEL_UP".
std::string ButtonPath(PrefabSlotGem::endButtonType enButton) {
    return "_obButton/_bt_" + std::string(PrefabSlotGem::BUTTON_NAMES[static_cast<std::size_t>(enButton)]);
}

// Null while there is no Mine or it returns no ball for the colour; callers have to handle that.
const Mine::cldBall* BallOf(endPlayerBallType enType) {
    const Mine* mine = Mine::Instance();
    return mine ? mine->GetBall(enType) : nullptr;
}

}  // namespace

void PrefabSlotGem::Awake() {
    CardUi::SetSprite(Owner(), "_spGauge_LEVEL/_spGauge", "Image_White_01");
    SetHandler("OnClickSlot", [this](const engine::Message& m) {
        StartRoutine(OnClickSlot(engine::ClickCaller(m)), "OnClickSlot");
    });
}

// Sets only what depends on the colour. The remaining time, level number and buttons keep their
// earlier values until Coordinate runs, so call that next.
void PrefabSlotGem::SetTypeGem(endPlayerBallType enType) {
    Data_Type_Gem = enType;
    CardUi::SetSprite(Owner(), "_spGem", "Image_Menu_Lobby_Slot_BG_" + std::string(MemberName(enType)));
    // A negative value cast to size_t would become a huge index, so the colour is held to 0..6
    // before the table lookup.
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(enType), 0, 6));
    const auto colour = DEFINE_GAME::MAGIC_BALL_INFO[index].BarColor;
    // The table's channels run to 255 while the sprite takes fractions: 255 becomes 1.0 and 51
    // becomes 0.2.
    if (engine::UISprite* gauge = CardUi::Sprite(Owner(), "_spGauge_LEVEL/_spGauge"))
        gauge->SetColor({colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f});
    CoordinateDescription();
}

void PrefabSlotGem::Coordinate() {
    const Mine::cldBall* ball = BallOf(Data_Type_Gem);
    // Has to come before CoordinateButtons, which uses the cached time to choose between
    // DIRECT_FINISH and COMPLETE.
    Data_Remain_Time = ball ? ball->RemainTime() : 0;
    CardUi::SetText(Owner(), "_spGem/_lbValue", std::to_string(ball ? ball->Level : 0));
    CoordinateButtons();
    CoordinateDescription();
}

void PrefabSlotGem::Update() {
    const Mine::cldBall* ball = BallOf(Data_Type_Gem);
    // The tick that brings the time to 0 or below still redraws, which swaps in the COMPLETE
    // button; later ticks stop here. An upgrade started afterwards is not noticed from here,
    // because the cached time stays at 0 until Coordinate reads it again.
    if (!ball || ball->UpgradeTime == 0 || Data_Remain_Time <= 0) return;
    Data_Remain_Time = ball->RemainTime();
    CoordinateButtons();
    CoordinateDescription();
}

bool PrefabSlotGem::IsButtonShown(endButtonType enButton) const {
    return CardUi::IsShown(Owner(), ButtonPath(enButton));
}

// Returns what the last CoordinateButtons stored, 0 before the first one. Like ButtonPath, it must
// not be given NONE or MAX_COUNT.
int PrefabSlotGem::ButtonPrice(endButtonType enButton) const {
    return prices_[static_cast<std::size_t>(enButton)];
}

// Exactly one of LEVEL_UP, DIRECT_FINISH, COMPLETE and MAX_LEVEL is shown for each state of the
// ball, next to INFORMATION, which stays visible. No ball counts as ready to level up. A new row
// has to keep these conditions exclusive.
void PrefabSlotGem::CoordinateButtons() {
    const Mine::cldBall* ball = BallOf(Data_Type_Gem);
    const bool below = ball && !ball->IsMaxLevel();
    const bool running = below && ball->UpgradeTime != 0;
    const Mine* mine = Mine::Instance();
    struct Row {
        endButtonType button;
        bool shown;
        int price;
    };
    const std::array<Row, 5> rows = {{
        {endButtonType::LEVEL_UP, !ball || (below && ball->UpgradeTime == 0),
         ball ? ball->UpgradeNeedCoin : 0},
        {endButtonType::DIRECT_FINISH, running && Data_Remain_Time > 0,
         mine ? mine->GetBallUpgradeDiamond(Data_Type_Gem) : 0},
        {endButtonType::COMPLETE, running && Data_Remain_Time <= 0, 0},
        {endButtonType::INFORMATION, true, 0},
        {endButtonType::MAX_LEVEL, ball && ball->IsMaxLevel(), 0},
    }};
    for (const Row& row : rows) {
        const std::string path = ButtonPath(row.button);
        // Stored for hidden buttons too, so a price alone does not tell that its button can be
        // clicked; ask IsButtonShown for that.
        prices_[static_cast<std::size_t>(row.button)] = row.price;
        CardUi::Show(Owner(), path, row.shown);
        // Buttons without a price group need no text, and the row data does not say which those
        // are, so the object tree is asked.
        if (!CardUi::Child(Owner(), path + "/_wgPrice")) continue;
        if (row.price == 0)
            CardUi::SetTextKey(Owner(), path + "/_wgPrice/_lbValue", "TEXT_SHOP_FREE");
        else
            CardUi::SetText(Owner(), path + "/_wgPrice/_lbValue", std::to_string(row.price));
    }
}

// Picks one of three layouts: finished, upgrading or idle. The maximum level is tested first, so
// it wins even if UpgradeTime is still set. Each branch sets the visibility of both gauges,
// because the row is reused and the previous layout may have hidden them.
void PrefabSlotGem::CoordinateDescription() {
    engine::GameObject* root = Owner();
    const std::string colour(MemberName(Data_Type_Gem));
    CardUi::SetTextKey(root, "_lbDesc", "Text_Gem_Desc_" + colour);
    if (const Mine* mine = Mine::Instance())
        CardUi::SetText(root, "_lbDescValue", mine->GetBallAbilityDesc(Data_Type_Gem));
    const Mine::cldBall* ball = BallOf(Data_Type_Gem);
    engine::UISprite* level = CardUi::Sprite(root, "_spGauge_LEVEL/_spGauge");
    engine::UISprite* progress = CardUi::Sprite(root, "_spGauge_PROGRESS/_spGauge");
    if (ball && ball->IsMaxLevel()) {
        CardUi::Show(root, "_spGauge_PROGRESS", false);
        CardUi::Show(root, "_spGauge_LEVEL", true);
        CardUi::Show(root, "_spGauge_LEVEL/_lbValue", false);
        CardUi::Show(root, "_lbDesc_Condition", true);
        CardUi::SetTextKey(root, "_lbDesc_Condition", "Text_Word_Upgrade_Finish");
        if (level) {
            // The idle layout switches the bar object off at level 0, so it has to be switched on
            // again here.
            level->Owner()->SetActive(true);
            level->SetWidth(MAX_GAUGE_WIDTH);
        }
    } else if (ball && ball->UpgradeTime != 0) {
        CardUi::Show(root, "_spGauge_LEVEL", false);
        CardUi::Show(root, "_spGauge_PROGRESS", true);
        CardUi::Show(root, "_lbDesc_Condition", false);
        // Time is up but the upgrade is not collected yet: the bar is pinned to full width rather
        // than computed, as the remaining time may have gone below 0.
        if (Data_Remain_Time <= 0) {
            if (progress) progress->SetWidth(MAX_GAUGE_WIDTH);
            CardUi::SetTextKey(root, "_spGauge_PROGRESS/_lbValue", "Text_Word_Complete");
        } else {
            // At least 1, so a duration of 0 cannot cause a division by zero. With a duration of
            // 600000 and 150000 left, done is 0.75: the bar is 223 wide (298 * 0.75, cut down),
            // the percentage is 75 and the time text is made from 150.
            const double duration = static_cast<double>(std::max<std::int64_t>(ball->UpgradeDuration, 1));
            const double done = (duration - static_cast<double>(Data_Remain_Time)) / duration;
            if (progress) progress->SetWidth(static_cast<int>(MAX_GAUGE_WIDTH * done));
            CardUi::SetText(
                root, "_spGauge_PROGRESS/_lbValue",
                TextFormat::Format("{0}  ({1}%)",
                                   {API::IntToTimeTextString(static_cast<int>(Data_Remain_Time / 1000)),
                                    static_cast<int>(done * 100)}));
        }
    } else {
        const int value = ball ? ball->Level : 0;
        CardUi::Show(root, "_spGauge_PROGRESS", false);
        CardUi::Show(root, "_spGauge_LEVEL", true);
        CardUi::Show(root, "_spGauge_LEVEL/_lbValue", false);
        CardUi::Show(root, "_lbDesc_Condition", true);
        CardUi::SetText(root, "_lbDesc_Condition",
                        TextFormat::Format("{0} / {1}", {value, DEFINE_GAME::MAX_PLAYER_BALL_LEVEL}));
        if (level) {
            // At level 0 the bar object is hidden instead of being drawn with no width.
            level->Owner()->SetActive(value > 0);
            // The level is made a double before dividing; integer division would give 0 for each
            // level below the maximum.
            level->SetWidth(static_cast<int>(static_cast<double>(value) / DEFINE_GAME::MAX_PLAYER_BALL_LEVEL *
                                             MAX_GAUGE_WIDTH));
        }
    }
}

// Finds the action from the clicked button's tag, which must match the texts compared here. The
// colour is copied to a local so the dialog callbacks capture a plain value and not this row,
// which may be gone by the time the player answers.
engine::Routine PrefabSlotGem::OnClickSlot(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const std::string tag = message ? message->tag : std::string();
    const endPlayerBallType colour = Data_Type_Gem;
    Menu* over = Menu::HighestMenu();
    const Mine* mine = Mine::Instance();
    const Mine::cldBall* ball = BallOf(colour);
    // Under the tutorial overlay only the click its step points at acts.
    const auto& tutorialAllows = MenuServices::Main().IsTutorialClickAllowed;
    // With no tutorial hook set, clicks are let through.
    const bool acts = !tutorialAllows || tutorialAllows(goCaller);
    if (acts && tag == "LEVEL_UP") {
        // Missing player data is refused in the same way as a stage that is too low.
        if (!mine || mine->Information.Stage < DEFINE_GAME::PLAYER_BALL_USABLE_STAGE) {
            MenuConfirm::Show(over, endConfirmType::GACHA_CANNOT_START_LEVEL, false, nullptr,
                              FormatArgs{DEFINE_GAME::PLAYER_BALL_USABLE_STAGE});
        } else {
            const int coins = ball ? ball->UpgradeNeedCoin : 0;
            MenuConfirm::ShowWithPriceType(
                over, endConfirmType::BALL_LEVEL_UP,
                MenuConfirm::srdPriceProperty(endIconType::COIN, static_cast<float>(coins)), false,
                [colour](bool yes, ConfirmTypes::endButtonType) {
                    // The request leaves only on a yes; the dialog closes on either answer.
                    if (yes) Transmission::Func_COMMAND_CTOS_BALL_MAKE(colour);
                    return ConfirmTypes::endConfirmReturnType::CLOSE;
                },
                FormatArgs{coins});
        }
    } else if (acts && tag == "DIRECT_FINISH") {
        // What the client shows is its estimate; the server prices the finish itself.
        const int price = mine ? mine->GetBallUpgradeDiamond(colour) : 0;
        MenuConfirm::ShowWithPriceType(
            over, endConfirmType::GACHA_START_BALL_COMPLETE,
            MenuConfirm::srdPriceProperty(endIconType::DIAMOND, static_cast<float>(price)), false,
            [colour](bool yes, ConfirmTypes::endButtonType) {
                if (yes) {
                    // Reads back the price stored below, so the purchase carries the figure the
                    // player agreed to even if the estimate has dropped since. If no int is
                    // stored, 0 is sent.
                    const auto* kept =
                        AnyAs<int>(MenuConfirm::GetCallBackParam(), "PrefabSlotGem.BallComplete");
                    // The product is the same for all colours; the colour travels as a number in
                    // text form in the parameter.
                    Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                                          Shop::PRODUCT_ID_BALL_COMPLETE, kept ? *kept : 0,
                                          std::to_string(static_cast<int>(colour)), nullptr, nullptr);
                }
                return ConfirmTypes::endConfirmReturnType::CLOSE;
            },
            FormatArgs{price});
        // Set once the dialog is open; the callback above reads it when the player answers.
        MenuConfirm::SetCallBackParam(price);
    } else if (acts && tag == "COMPLETE") {
        Transmission::Func_COMMAND_CTOS_BALL_COMPLETE(colour);
    }
    // Reached by each click, including those the tutorial refused and tags with no branch above,
    // such as INFORMATION.
    if (message) message->tagBool = false;
    if (Sound* sound = Sound::Instance()) sound->PlayEffect("Effect/Click", 0.7f, Sound::PLAY_ONE_SOURCE);
    co_return;
}

}  // namespace game
