/*
 * Turns the reply to a card draw or an evolution into a timed reveal. Show opens or reuses the
 * screen, then ReadReply fills the Data_ fields, CoordinateReward picks and dresses one unit from
 * them, CoordinateButtons prepares the buttons, and Reset hides those buttons and starts the
 * tweens. From there Update drives the reveal, comparing the time since Reset with the unit's
 * tween timings and raising one-shot flags. Drawn cards take their own path: they are recognised
 * in Mine by their index, and Update retries until enough are there. Clicks return through
 * OnClickFunc, which reads the button's tag as an enum member name.
 */
#include "screens/cards/making/MenuCardReward.h"

#include <algorithm>

#include "core/ads/AdMob.h"
#include "core/app/AnyAs.h"
#include "core/define/DEFINE_ITEM.h"
#include "core/media/Sound.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIPanel.h"
#include "menus/base/MenuCameraShake.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/RewardedAdFlow.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardParts.h"
#include "screens/cards/CardTileSeat.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/making/CardPickRule.h"
#include "screens/cards/making/MenuCardGacha.h"

namespace game {
namespace {

using Unit = MenuCardReward::endRewardUnitType;
using Button = MenuCardReward::endButtonType;

// Reset stamps revealStart_ with this clock and Update subtracts from it, so both must keep
// reading the same one.
double Now() {
    return engine::Clock::Main().Time();
}

void Play(std::string_view sound) {
    if (Sound* s = Sound::Instance()) s->PlayEffect(sound, 1.0f, Sound::NONE);
}

// The member's name is also the suffix of the unit's objects under "_wgCard_", so renaming an enum
// member breaks the lookups in Awake unless the objects are renamed too.
std::string UnitName(int unit) {
    return std::string(MemberName(static_cast<Unit>(unit)));
}

// The making popup's offer a draw-again button stands for.
CardPickRule::endOffer OfferOf(Button button) {
    // The two enums must list the four offers in the same order, with endOffer counting from 0:
    // PRIMIUM_BUY_UNIT is 5 and NORMAL_BUY_UNIT is 3, which gives offer 2.
    return static_cast<CardPickRule::endOffer>(static_cast<int>(button) -
                                               static_cast<int>(Button::NORMAL_BUY_UNIT));
}

bool IsBuyAgain(Button button) {
    // A range test, so the buy members must stay contiguous (3 to 6); a member put between them
    // would count as a draw-again button.
    return button >= Button::NORMAL_BUY_UNIT && button <= Button::PRIMIUM_BUY_PACKAGE;
}

// The unit that holds a number of cards: one card alone, up to five in the five places.
Unit UnitForCards(int count) {
    // Zero and negative counts also land on SINGLE. A count of 5 gives PACKAGE_5, while 6 and
    // anything above it give PACKAGE_6.
    if (count <= 1) return Unit::SINGLE;
    return count <= 5 ? Unit::PACKAGE_5 : Unit::PACKAGE_6;
}

// Gives 0 when there is no Mine or its table is empty, so any card with a positive index then
// counts as newer.
int HighestCardIndex() {
    const Mine* mine = Mine::Existing();
    int highest = 0;
    if (mine)
        for (const cldCardElement& card : mine->CardTable) highest = std::max(highest, card.Index);
    return highest;
}

}  // namespace

MenuCardReward* MenuCardReward::Open(endRewardType enType) {
    auto* screen = dynamic_cast<MenuCardReward*>(RegisteredMenu(kClassName));
    // A new reply while the screen is up lays it out again where it is.
    if (!screen || !screen->GetActive() || HighestMenu() != screen)
        screen = OpenMenu<MenuCardReward>(HighestMenu(), Scene::GetMenuCameraLayer());
    // Set before Show goes on, because ReadReply, CoordinateReward and CoordinateButtons all
    // branch on the type.
    if (screen) screen->Data_TypeReward = enType;
    return screen;
}

// An unreadable reply still returns the screen, hidden, so a non-null result does not mean that a
// reveal is playing. Reset comes last because it animates the unit CoordinateReward chose and
// hides the button list that CoordinateButtons has just arranged.
MenuCardReward* MenuCardReward::Show(endRewardType enType, const JsonNode& jsReply) {
    MenuCardReward* screen = Open(enType);
    if (!screen) return nullptr;
    if (!screen->ReadReply(jsReply)) {
        screen->SetActive(false, true);
        return screen;
    }
    screen->CoordinateReward();
    screen->CoordinateButtons();
    screen->Reset();
    return screen;
}

// No reply is read and Reset is not called, so no reveal starts: CoordinateWaiting shows the claim
// button straight away.
MenuCardReward* MenuCardReward::Show(endRewardType enType) {
    MenuCardReward* screen = Open(enType);
    if (screen) screen->CoordinateWaiting();
    return screen;
}

void MenuCardReward::SetOpenParameter(std::any vaParameter) {
    const auto* type =
        AnyAsIfGiven<ScreenHooks::endCardRewardType>(vaParameter, "MenuCardReward.SetOpenParameter");
    // Worked out before the payload is moved into the base call, since type may point into
    // vaParameter and must not be read after the move.
    const bool waiting = type && *type == ScreenHooks::endCardRewardType::MAKE;
    Menu::SetOpenParameter(std::move(vaParameter));
    if (!waiting) return;
    Data_TypeReward = endRewardType::MAKE;
    CoordinateWaiting();
}

void MenuCardReward::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    // The object paths are resolved once here and kept as handles; later code fetches the target
    // with Get() at each use, and a missing component leaves an empty handle that the users test
    // for.
    Object_Content = engine::Handle<engine::GameObject>(CardUi::Child(root, "00. Content"));
    Object_Pot = engine::Handle<engine::GameObject>(CardUi::Child(root, "00. Content/_spPot"));
    Object_Wg_Light = engine::Handle<engine::GameObject>(CardUi::Child(root, "00. Content/_wgLight"));
    Object_Bonus = engine::Handle<engine::GameObject>(CardUi::Child(root, "00. Content/_obBonus"));
    Object_ButtonList = engine::Handle<engine::GameObject>(CardUi::Child(root, "03. Button"));
    Label_Desc = engine::Handle<engine::GameObject>(CardUi::Child(root, "03. Button/_lbDesc"));
    if (engine::GameObject* effect = CardUi::Child(root, "01. Effect"))
        Panel_Effect = engine::Handle<engine::UIPanel>(effect->GetComponent<engine::UIPanel>());
    if (engine::GameObject* cover = CardUi::Child(root, "02. Cover"))
        Panel_Cover = engine::Handle<engine::UIPanel>(cover->GetComponent<engine::UIPanel>());
    if (engine::GameObject* flash = CardUi::Child(root, "02. Cover/_spFlash"))
        Tween_Flash = engine::Handle<engine::TweenAlpha>(flash->GetComponent<engine::TweenAlpha>());

    for (int u = 0; u < UNIT_COUNT; ++u) {
        const auto i = static_cast<std::size_t>(u);
        // A unit has two objects of the same name, one under the content and one under the effect
        // panel, kept at the same array index as the enum value.
        engine::GameObject* content = CardUi::Child(root, "00. Content/_wgCard_" + UnitName(u));
        engine::GameObject* effect = CardUi::Child(root, "01. Effect/_wgCard_" + UnitName(u));
        Array_Object_Card[i] = engine::Handle<engine::GameObject>(content);
        Array_Object_Card_Effect[i] = engine::Handle<engine::GameObject>(effect);
        auto* scale = content ? content->GetComponent<engine::TweenScale>() : nullptr;
        auto* move = content ? content->GetComponent<engine::TweenPosition>() : nullptr;
        Array_Tween_Scale_Card[i] = engine::Handle<engine::TweenScale>(scale);
        Array_Tween_Card[i] = engine::Handle<engine::TweenPosition>(move);
        // The unit stands up once the start delay and its scaling are over; then it moves.
        Data_Array_Delay_Time[i] = DEFAULT_START_DELAY_TIME + (scale ? scale->duration : 0.0f);
        // The move begins at the moment Update calls OnFinishedAppearPackage: with a scale
        // duration of 0.5, both come at 2.0 + 0.5 = 2.5 seconds.
        if (move) move->delay = Data_Array_Delay_Time[i];
        auto* particle = effect ? effect->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
        Array_Particle_Card[i] = engine::Handle<engine::ParticleSystem>(particle);
        // The glow takes over the scale tween's delay, so it starts as the unit begins to grow.
        // Update reads the value back from the particle system to time the opening of the pot.
        if (particle && scale) particle->SetStartDelayMultiplier(scale->delay);
    }
    SetActive(false, true);
}

void MenuCardReward::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    // The effects lie one step above the screen's own panel and the cover one step above them, so
    // both must be set again whenever the base depth changes.
    if (engine::UIPanel* effect = Panel_Effect.Get()) effect->SetDepth(Depth() + 1);
    if (engine::UIPanel* cover = Panel_Cover.Get()) cover->SetDepth(Depth() + 2);
}

void MenuCardReward::SetActive(bool blVisible, bool blRefreshFonts) {
    // Shown before, not only active: the hide of its creation, which runs while the screen opens
    // over the making popup, must leave that popup and its place in the chain alone.
    const bool hiding = !blVisible && GetActive() && GetVisible();
    if (hiding) {
        // Only a scene change hides the screen mid-reveal; the next showing starts unlocked.
        Data_Playing = false;
        // Update calls FillDrawnCards before it checks GetActive, so without this a card list
        // arriving late would still lay tiles on the hidden screen.
        cardsPending_ = false;
    }
    Menu::SetActive(blVisible, blRefreshFonts);
    // After this screen, so that the focus goes back down the chain it was opened over.
    if (hiding) CloseMenu<MenuCardGacha>();
}

void MenuCardReward::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    // This is the placement that CoordinateButtons asks about and ShowAds plays.
    if (AdMob* ads = AdMob::Instance()) ads->PrepareAd(endAds::REWARDED_EXTRA_BONUS);
}

engine::GameObject* MenuCardReward::UnitContent(endRewardUnitType enUnit) const {
    const int u = static_cast<int>(enUnit);
    // NONE (-1) and MAX_COUNT (4) fall outside the arrays and give null. The check matters because
    // PointTutorial casts a plain number from tutorial data to the enum.
    return u >= 0 && u < UNIT_COUNT ? Array_Object_Card[static_cast<std::size_t>(u)].Get() : nullptr;
}

engine::GameObject* MenuCardReward::UnitEffect(endRewardUnitType enUnit) const {
    const int u = static_cast<int>(enUnit);
    return u >= 0 && u < UNIT_COUNT ? Array_Object_Card_Effect[static_cast<std::size_t>(u)].Get() : nullptr;
}

engine::GameObject* MenuCardReward::CardPlace(endRewardUnitType enUnit, int itIndex) const {
    // Places count from 0, so the first card of a unit sits in "_obSlot_0".
    return CardUi::Child(UnitContent(enUnit), "_obCard/_obSlot_" + std::to_string(itIndex));
}

// ---- reading the reply ----

bool MenuCardReward::ReadReply(const JsonNode& jsReply) {
    std::string error;
    if (Data_TypeReward == endRewardType::MAKE) {
        // The mark has to be taken before the new cards join Mine's table, because FillDrawnCards
        // accepts only indexes above it.
        indexBefore_ = HighestCardIndex();
        const std::optional<CardRewardReply::srdMade> made = CardRewardReply::ReadMake(jsReply, error);
        if (made) {
            Data_PickType = made->PickType;
            Data_Card_Count = made->PickCount;
            Data_PickItem = made->PickItem;
            Data_Array_PickCardElement.clear();
            return true;
        }
    } else if (Data_TypeReward == endRewardType::EVOLUTION) {
        const std::optional<cldPickCardElement> card = CardRewardReply::ReadEvolution(jsReply, error);
        if (card) {
            // A card index of 0 or less is how a failed evolution shows itself. The grade is kept
            // in both cases, since the success text and the failure text both take it as their
            // argument.
            Data_Evolve_Success = card->CardIndex > 0;
            Data_Evolve_Level = card->CardGrade;
            Data_Array_PickCardElement.clear();
            if (Data_Evolve_Success) Data_Array_PickCardElement.push_back(*card);
            return true;
        }
    } else {
        return true;
    }
    Debug::Log("[안내] Card Result Json Data Parse Filed " + error);
    Data_PickType = 0;
    Data_Card_Count = 0;
    Data_PickItem.clear();
    Data_Array_PickCardElement.clear();
    return false;
}

// ---- the layout ----

void MenuCardReward::CoordinateReward() {
    // Clears all units, not just the last one shown, because the screen can be laid out again
    // while it is still up. The inner loop stops at the first missing place, so a unit's slots
    // must be numbered without gaps.
    for (int u = 0; u < UNIT_COUNT; ++u) {
        CardUi::Show(Array_Object_Card[static_cast<std::size_t>(u)].Get(), "", false);
        CardUi::Show(Array_Object_Card_Effect[static_cast<std::size_t>(u)].Get(), "", false);
        for (int i = 0; engine::GameObject* place = CardPlace(static_cast<Unit>(u), i); ++i)
            CardTileSeat::Clear(place);
    }
    CardUi::SetSprite(Object_Pot.Get(), "", std::string(POT_SPRITE_CLOSE));
    CardUi::Show(Object_Wg_Light.Get(), "", false);
    CardUi::Show(Object_Bonus.Get(), "", false);
    Data_TypeRewardUnit = Unit::SINGLE;
    cardsPending_ = false;
    potPending_ = false;

    bool shown = false;
    if (Data_TypeReward == endRewardType::EVOLUTION) {
        Data_TypeRewardUnit = Data_Evolve_Success ? Unit::SINGLE : Unit::FAILED;
        engine::GameObject* single = UnitContent(Unit::SINGLE);
        // The single unit also serves for chest items, so the icon, its background and the count
        // left by an earlier item are hidden here.
        for (std::string_view part : {"_spIcon", "_spIconBG", "_lbCount"}) CardUi::Show(single, part, false);
        CardUi::Show(single, "_obCard", true);
        // ReadReply stores a card only on success; after a failure the list is empty and index 0
        // must not be read.
        if (Data_Evolve_Success)
            CardTileSeat::ShowReward(CardPlace(Unit::SINGLE, 0), Data_Array_PickCardElement[0]);
        CardUi::SetTextKey(Label_Desc.Get(), "",
                           Data_Evolve_Success ? "Text_Card_Reward_Desc_EVOLUTION_SUCCESS"
                                               : "Text_Card_Reward_Desc_EVOLUTION_FAILED",
                           FormatArgs{Data_Evolve_Level});
        shown = true;
    } else if (Data_Card_Count > 0) {
        CoordinateCards();
        shown = true;
    } else {
        CardUi::SetText(Label_Desc.Get(), "", "");
        shown = CoordinateItem();
    }
    // An item without a picture leaves all units and the light hidden and potPending_ false, so
    // the pot stays closed. Show still calls Reset, and the buttons appear at their usual time.
    if (!shown) return;
    CardUi::Show(UnitContent(Data_TypeRewardUnit), "", true);
    CardUi::Show(UnitEffect(Data_TypeRewardUnit), "", true);
    CardUi::Show(Object_Wg_Light.Get(), "", true);
    // Only arms the change: Update swaps the closed sprite for the open one when the glow is due.
    potPending_ = true;
}

bool MenuCardReward::CoordinateItem() {
    // The count is handled as text. A count of "5" is shown as "x5", and an empty one hides the
    // label.
    const auto [code, count] = CardRewardReply::SplitItem(Data_PickItem);
    const std::string_view icon = DEFINE_ITEM::GetIcon(code);
    if (icon.empty()) {
        Debug::LogWarning("[경고] 존재하지 않는 보상 아이템 아이콘 맵핑. (Code : " + code + ")");
        return false;
    }
    engine::GameObject* single = UnitContent(Unit::SINGLE);
    CardUi::Show(single, "_spIcon", true);
    CardUi::Show(single, "_spIconBG", true);
    CardUi::Show(single, "_obCard", false);
    CardUi::SetSprite(single, "_spIcon", std::string(icon));
    CardUi::Show(single, "_lbCount", !count.empty());
    CardUi::SetText(single, "_lbCount", count.empty() ? std::string() : "x" + count);
    return true;
}

void MenuCardReward::CoordinateCards() {
    // Must come before FillDrawnCards, which looks up its places in this unit.
    Data_TypeRewardUnit = UnitForCards(Data_Card_Count);
    engine::GameObject* unit = UnitContent(Data_TypeRewardUnit);
    for (std::string_view part : {"_spIcon", "_spIconBG", "_lbCount"}) CardUi::Show(unit, part, false);
    CardUi::Show(unit, "_obCard", true);
    CardUi::SetTextKey(Label_Desc.Get(), "", "Text_Card_Reward_Desc_MAKE", FormatArgs{Data_Card_Count});
    // The draw's bonus item, when it has a picture, stands under the pot.
    const auto [code, count] = CardRewardReply::SplitItem(Data_PickItem);
    const std::string_view icon = DEFINE_ITEM::GetIcon(code);
    if (!icon.empty()) {
        CardUi::Show(Object_Bonus.Get(), "", true);
        CardUi::SetSprite(Object_Bonus.Get(), "_spIcon", std::string(icon));
        // Here a missing count reads as one: the label shows "+1" for an empty count and "+3" for
        // "3".
        CardUi::SetText(Object_Bonus.Get(), "_lbCount", "+" + (count.empty() ? std::string("1") : count));
    }
    // The flag goes up before the call because FillDrawnCards returns at once without it. If too
    // few cards are there yet, it stays up and Update tries again each frame.
    cardsPending_ = true;
    FillDrawnCards();
}

void MenuCardReward::FillDrawnCards() {
    if (!cardsPending_) return;
    const Mine* mine = Mine::Existing();
    if (!mine) return;
    std::vector<cldCardElement> drawn;
    for (const cldCardElement& card : mine->CardTable)
        if (card.Index > indexBefore_) drawn.push_back(card);
    // Waits for the whole draw instead of laying tiles one at a time. With indexBefore_ at 40 and
    // a count of 3, cards 41 and 42 are not enough; once 43 is there, the three fill places 0, 1
    // and 2.
    if (static_cast<int>(drawn.size()) < Data_Card_Count) return;
    // Lowered before the tiles are laid, so the list is filled once per draw and later changes to
    // Mine leave the tiles alone.
    cardsPending_ = false;
    // The table's own order is not relied on; sorting by index puts the tiles in ascending order.
    std::sort(drawn.begin(), drawn.end(),
              [](const cldCardElement& a, const cldCardElement& b) { return a.Index < b.Index; });
    Data_Array_PickCardElement.clear();
    for (const cldCardElement& card : drawn) {
        engine::GameObject* place =
            CardPlace(Data_TypeRewardUnit, static_cast<int>(Data_Array_PickCardElement.size()));
        // When more new cards turn up than the unit has places, the rest get no tile and are left
        // out of Data_Array_PickCardElement.
        if (!place) break;
        cldPickCardElement shown;
        shown.CardIndex = card.Index;
        shown.CardType = card.Type;
        shown.CardGrade = card.Grade;
        shown.CardUpgrade = card.Upgrade;
        shown.CardAbility = card.Ability;
        shown.CardAbilityX = card.Ability_X;
        shown.CardAbilityY = card.Ability_Y;
        shown.CardAbilityZ = card.Ability_Z;
        Data_Array_PickCardElement.push_back(shown);
        CardTileSeat::ShowReward(place, shown);
    }
}

void MenuCardReward::CoordinateButtons() {
    engine::GameObject* buttons = Object_ButtonList.Get();
    AdMob* ads = AdMob::Instance();
    // All three conditions must hold before the advertisement is offered; then "_btContinue2" and
    // "_btAds" take the place of the single "_btContinue". Without an AdMob instance the plain
    // button stays.
    const bool offer = Data_PickType == 1 && ads && ads->IsRewardedAdRequired(endAds::REWARDED_EXTRA_BONUS);
    CardUi::Show(buttons, "_btContinue", !offer);
    CardUi::Show(buttons, "_btContinue2", offer);
    CardUi::Show(buttons, "_btAds", offer);
    // From here on the waiting layout is undone as well: the claim button and its title go, the
    // main title returns, and the card holders and cover that CoordinateWaiting switched off come
    // back.
    CardUi::Show(buttons, "_btClaim", false);
    CardUi::Show(buttons, "_spSubtitle/_lbTitle", true);
    CardUi::Show(buttons, "_spSubtitle/_lbClaim", false);
    CardUi::SetTextKey(
        buttons, "_spSubtitle/_lbTitle",
        Data_TypeReward == endRewardType::EVOLUTION ? "Title_Card_Reward_EVOLUTION" : "Title_Card_Reward");
    for (int u = 0; u < UNIT_COUNT; ++u)
        CardUi::Show(Array_Object_Card[static_cast<std::size_t>(u)].Get(), "_obCard", true);
    if (engine::UIPanel* cover = Panel_Cover.Get()) cover->Owner()->SetActive(true);

    // After a card draw the same single draw can be bought again.
    buyAgain_ = Button::NONE;
    if (Data_TypeReward == endRewardType::MAKE && Data_Card_Count > 0) {
        // The kind of payment is taken from the making popup's last price type. If that popup is
        // not registered, the offer falls back to NORMAL_BUY_UNIT.
        const auto* gacha = dynamic_cast<const MenuCardGacha*>(RegisteredMenu(MenuCardGacha::kClassName));
        const bool diamond =
            gacha && gacha->Data_TypeCardGachaPrice == MenuCardGacha::endCardGachaPriceType::PRICE_DIAMOND;
        buyAgain_ = diamond ? Button::PRIMIUM_BUY_UNIT : Button::NORMAL_BUY_UNIT;
    }
    CardUi::Show(buttons, "_btBuyAgain", buyAgain_ != Button::NONE);
    // The one button serves both offers. Its tag carries the member name, which OnClickFunc parses
    // back into the enum, so the tag has to follow buyAgain_ on each layout.
    if (auto* again = CardUi::Child(buttons, "_btBuyAgain"))
        if (auto* message = again->GetComponent<engine::UIButtonMessage>())
            message->tag = std::string(MemberName(buyAgain_));
}

void MenuCardReward::CoordinateWaiting() {
    engine::GameObject* buttons = Object_ButtonList.Get();
    for (std::string_view hidden :
         {"_btContinue", "_btContinue2", "_btAds", "_btBuyAgain", "_spSubtitle/_lbTitle"})
        CardUi::Show(buttons, hidden, false);
    CardUi::Show(buttons, "_btClaim", true);
    CardUi::Show(buttons, "_spSubtitle/_lbClaim", true);
    // Reset hides the list as a whole, so showing the separate buttons is not enough when a reveal
    // has run before.
    CardUi::Show(buttons, "", true);
    CardUi::SetText(Label_Desc.Get(), "", "");
    for (int u = 0; u < UNIT_COUNT; ++u) {
        CardUi::Show(Array_Object_Card[static_cast<std::size_t>(u)].Get(), "_obCard", false);
        CardUi::Show(Array_Object_Card[static_cast<std::size_t>(u)].Get(), "", false);
        CardUi::Show(Array_Object_Card_Effect[static_cast<std::size_t>(u)].Get(), "", false);
    }
    CardUi::Show(Object_Bonus.Get(), "", false);
    if (engine::UIPanel* cover = Panel_Cover.Get()) cover->Owner()->SetActive(false);
    CardUi::SetSprite(Object_Pot.Get(), "", std::string(POT_SPRITE_CLOSE));
    CardUi::Show(Object_Wg_Light.Get(), "", false);
    buyAgain_ = Button::NONE;
    // Without this, a pot opening left over from an interrupted reveal would be carried out by
    // Update in the waiting layout.
    potPending_ = false;
}

// ---- the reveal ----

void MenuCardReward::Reset() {
    if (CameraShake* shake = CameraShake::Instance()) {
        InitializeCameraShake(this);
        shake->Shake(30, DEFAULT_START_DELAY_TIME);
    }
    if (engine::TweenAlpha* flash = Tween_Flash.Get()) {
        flash->ResetToBeginning();
        flash->SetEnabled(true);
        flash->PlayForward();
    }
    // Blocks the confirm button and the escape key until OnFinishedAppearCard lowers it.
    Data_Playing = true;
    // Moving off EFFECT_PANEL_RENDER_QUEUE (3000 to 3001) also tells Update that a reveal has been
    // started; before the first Reset the package step is held back by this value.
    Data_Effect_RenderQueue = EFFECT_PANEL_RENDER_QUEUE + 1;

    const auto u = static_cast<std::size_t>(UnitIndex());
    if (engine::TweenScale* scale = Array_Tween_Scale_Card[u].Get()) {
        scale->ResetToBeginning();
        scale->PlayForward();
    }
    if (engine::TweenPosition* move = Array_Tween_Card[u].Get()) {
        move->ResetToBeginning();
        move->PlayForward();
    }
    if (engine::ParticleSystem* particle = Array_Particle_Card[u].Get()) {
        particle->SetRenderQueue(Data_Effect_RenderQueue);
        // The nested particle systems get the delay and queue of the main one; otherwise parts of
        // the effect could start early or draw at a different level.
        for (auto* under : particle->Owner()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            under->SetStartDelayMultiplier(particle->StartDelayMultiplier());
            under->SetRenderQueue(Data_Effect_RenderQueue);
        }
        particle->Play();
    }

    CardUi::Show(Object_ButtonList.Get(), "", false);
    if (Sound* sound = Sound::Instance()) {
        sound->PlayEffect("Effect/Action_Card_Pick", 1.0f, Sound::NONE);
        sound->ReserveEffect("Effect/Action_Card_Result", 1.9f, 1.0f, Sound::NONE);
    }
    // Zero point for the times compared in Update. The three flags below have to be lowered along
    // with it, or the steps of this reveal would count as already done.
    revealStart_ = Now();
    appearStarted_ = false;
    appearFinished_ = false;
    packageFinished_ = false;
}

// Runs the reveal as a chain of timed one-shot steps. With a scale delay of 2.0 and a duration of
// 0.5, the pot opens and the unit starts at 2.0, and the unit finishes and the buttons come at
// 2.5. A unit without a scale tween starts at DEFAULT_START_DELAY_TIME and finishes in the same
// frame.
void MenuCardReward::Update() {
    Menu::Update();
    FillDrawnCards();
    if (!GetActive()) return;
    const double t = Now() - revealStart_;
    const auto u = static_cast<std::size_t>(UnitIndex());
    const engine::TweenScale* scale = Array_Tween_Scale_Card[u].Get();
    const float appearAt = scale ? scale->delay : DEFAULT_START_DELAY_TIME;
    const engine::ParticleSystem* glow = Array_Particle_Card[u].Get();
    if (potPending_ && t >= (glow ? glow->StartDelayMultiplier() : appearAt)) ChangePotImageOpen();
    // The start is tested before the finish and raises appearStarted_ itself, so a long frame that
    // jumps from 1.9 to 2.6 seconds still runs both, in the right order.
    if (Data_Playing && !appearStarted_ && t >= appearAt) OnStartAppearCard();
    if (Data_Playing && appearStarted_ && !appearFinished_ &&
        t >= appearAt + (scale ? scale->duration : 0.0f))
        OnFinishedAppearCard();
    // This time is built from DEFAULT_START_DELAY_TIME, while the finish above uses the tween's
    // own delay; the buttons and the end of the lock coincide only while that delay is 2.0.
    if (!packageFinished_ && Data_Effect_RenderQueue != EFFECT_PANEL_RENDER_QUEUE &&
        t >= Data_Array_Delay_Time[u])
        OnFinishedAppearPackage();
    // The effects keep drawing above the panel they sit in.
    if (Data_Effect_RenderQueue == EFFECT_PANEL_RENDER_QUEUE + 1)
        for (const auto& particle : Array_Particle_Card)
            if (engine::ParticleSystem* p = particle.Get()) p->SetRenderQueue(Data_Effect_RenderQueue);
}

void MenuCardReward::ChangePotImageOpen() {
    // Lowered first so that the sprite is swapped once per reveal.
    potPending_ = false;
    CardUi::SetSprite(Object_Pot.Get(), "", std::string(POT_SPRITE_OEPN));
}

void MenuCardReward::OnStartAppearCard() {
    appearStarted_ = true;
    Play("Effect/Move");
}

void MenuCardReward::OnFinishedAppearCard() {
    appearFinished_ = true;
    if (CameraShake* shake = CameraShake::Instance()) shake->Shake(15, 0.05f);
    // From here the confirm button and the escape key can close the screen.
    Data_Playing = false;
}

void MenuCardReward::OnFinishedAppearPackage() {
    packageFinished_ = true;
    CardUi::Show(Object_ButtonList.Get(), "", true);
    const Mine* mine = Mine::Existing();
    // Checked after the button list is visible, so a tutorial step that starts now finds the
    // buttons on screen. Without a Mine the stage is passed as 0.
    CheckTutorial(endTutorialConditionType::NONE, mine ? mine->Information.Stage : 0, -1,
                  MenuTutorialCheck::NONE);
}

// ---- clicks ----

engine::Routine MenuCardReward::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // A caller without a message component, or a tag that names no member, becomes NONE, which
    // triggers no action below. The click is still logged and handed to the base class.
    const Button button = message ? ParseMember<Button>(message->tag).value_or(Button::NONE) : Button::NONE;
    switch (button) {
        case Button::CONFIRM:
            // Ignored during the reveal. Otherwise this goes through the SetActive override, which
            // closes the making popup too.
            if (!Data_Playing) SetActive(false, true);
            break;
        case Button::ADS:
            ShowAds();
            break;
        case Button::CLAIM_REWARD:
            Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                                  Shop::PRODUCT_ID_STAR_BONUS, Shop::PRODUCT_PARAM_STAR_BONUS_NORMAL, "",
                                  Owner(), nullptr);
            break;
        default:
            if (IsBuyAgain(button)) BuyAgain(button);
            break;
    }
    CardParts::LogClick(*this, goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

void MenuCardReward::ShowAds() {
    // The callback captures nothing from the screen, so it does not depend on the screen still
    // being there when the advertisement ends. The type it receives is used as the product id.
    RewardedAdFlow::Show(endAds::REWARDED_EXTRA_BONUS, [](const std::string& type) {
        Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, type,
                              Shop::PRODUCT_PARAM_STAR_BONUS_AD, "", nullptr, nullptr);
    });
}

// Looks the product up, checks that the cards would fit, then asks for confirmation; the purchase
// is sent only from the answer callback.
void MenuCardReward::BuyAgain(endButtonType enButton) {
    const CardPickRule::endOffer offer = OfferOf(enButton);
    const std::string id(CardPickRule::ProductOf(offer));
    const Shop* shop = Shop::Instance();
    srdProductElement product;
    if (!shop || !shop->TryGetProductInfo(id, product)) {
        Debug::LogWarning("[경고] 상품 목록에 없는 카드 뽑기 (Code : " + id + ")");
        return;
    }
    const Mine* mine = Mine::Existing();
    // The room for new cards is checked before the price is asked, with the product's ItemParam1
    // as the number to add. Without a Mine both the count and the limit are passed as 0.
    if (!CardPickRule::Allows(mine ? mine->CardCount() : 0, mine ? mine->CardDepotMax() : 0,
                              product.ItemParam1)) {
        FormatArgs args;
        // Only the package refusal is given the number of cards as an argument; for a single draw
        // the list stays empty.
        if (CardPickRule::IsPackage(offer)) args.emplace_back(std::to_string(product.ItemParam1));
        MenuConfirm::Show(this, CardPickRule::RefusalOf(offer), false, nullptr, args);
        return;
    }
    const bool coin = product.PaymentType == endPaymentType::PAYMENT_TYPE_COIN;
    const FormatArgs args{shop->GetProductName(product, false, 0),
                          CardUi::LanguageText(coin ? "Text_Coin" : "Text_Diamond"), product.PaymentPrice};
    // The answer comes later, when the screen may be gone, so the callback holds a handle and
    // tests it instead of keeping a raw this.
    engine::Handle<MenuCardReward> self(this);
    const auto answer = [self](bool blAnswer, ConfirmTypes::endButtonType) {
        const std::any& param = MenuConfirm::GetCallBackParam();
        // The pointer form of any_cast gives null for an empty or different payload, and then
        // nothing is bought even on a yes. Either answer closes the popup.
        const auto* stored = std::any_cast<srdProductElement>(&param);
        if (blAnswer && stored) {
            Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                                  stored->ProductID, 0, "", nullptr, nullptr);
            // The next reveal replaces this one; meanwhile the same draw is not offered twice.
            if (MenuCardReward* screen = self.Get()) CardUi::Show(screen->Buttons(), "_btBuyAgain", false);
        }
        return ConfirmTypes::endConfirmReturnType::CLOSE;
    };
    MenuConfirm::ShowWithPriceType(this, endConfirmType::CARD_PURCHASE_AGAIN,
                                   MenuConfirm::srdPriceProperty::FromProduct(product), false, answer, args);
    // The callback reads the product from here when the answer comes, not from a capture, so it
    // must be stored before the player can answer.
    MenuConfirm::SetCallBackParam(product);
}

// ---- tutorial ----

Menu* MenuCardReward::PointTutorial(const srdTutorialElement& srElement) {
    // The caller's step is const, so the targets are filled in on a copy, which is then passed to
    // the base class.
    srdTutorialElement step = srElement;
    for (srdTutorialHeighlight& highlight : step.ArrayHighlightElement) {
        if (highlight.TypeHighlight != endTutorialHighlightType::CARD_REWARD || highlight.Param.size() < 2)
            continue;
        // The first parameter is the unit and the second the place: {1, 2} means the third place
        // of PACKAGE_5.
        engine::GameObject* place = CardPlace(static_cast<Unit>(highlight.Param[0]), highlight.Param[1]);
        // Points at the seated tile when there is one and at the bare place otherwise, as when the
        // drawn cards have not arrived yet.
        engine::GameObject* tile = place && place->ChildCount() > 0 ? place->Child(0) : place;
        if (!tile) continue;
        highlight.Object_Highlight_Target = engine::Handle<engine::GameObject>(tile);
        highlight.Object_Event = engine::Handle<engine::GameObject>(tile);
    }
    // Click steps end here too, so both kinds of step are laid out by the base class's description
    // handler.
    return Menu::CoordinateTutorialForDesc(step);
}

Menu* MenuCardReward::CoordinateTutorialForDesc(const srdTutorialElement& srElement) {
    return PointTutorial(srElement);
}

Menu* MenuCardReward::CoordinateTutorialForClick(const srdTutorialElement& srElement) {
    return PointTutorial(srElement);
}

}  // namespace game
