/*
 * Plays a roulette run as a chain of timed phases. StartRun goes from IDLE to MOVING, and Update
 * then steps each frame through the moves, a wait, the winner growing and sliding aside, and the
 * light, back to IDLE. The reel_ member decides items, positions and move times, and this class
 * copies them to the slot objects. LottoPlay is true from the start until the light has played out
 * and blocks a second start and the close button. ResetRoulette has to precede each run, since it
 * refills the reel.
 */
#include "screens/cards/reward/MenuLottoItem.h"

#include <algorithm>
#include <cstdio>

#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIPanel.h"
#include "screens/cards/CardUi.h"

namespace game {
namespace {

std::string IconOf(int itItem) {
    return "Icon_Roulette_Item_" + std::to_string(itItem);
}

double Now() {
    return engine::Clock::Main().Time();
}

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

void SetChildPanelDepth(engine::GameObject* object, int depth) {
    if (auto* panel = object ? object->GetComponent<engine::UIPanel>() : nullptr) panel->SetDepth(depth);
}

}  // namespace

void MenuLottoItem::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    PNContents = engine::Handle<engine::GameObject>(CardUi::Child(root, "02. ScrollView/_pnContents"));
    PNLottoStartButton =
        engine::Handle<engine::GameObject>(CardUi::Child(root, "02. ScrollView/_pnLottoStartButton"));
    PNLottoAnimation = engine::Handle<engine::GameObject>(CardUi::Child(root, "04. WinningAnimation"));
    SlotsParent = engine::Handle<engine::GameObject>(CardUi::Child(PNContents.Get(), "_goItemSlotParent"));
    for (int i = 0; i < LottoReel::MAX_COUNT_SLOT; ++i) {
        char name[16];
        // Names run from "00. ItemSlot" to "07. ItemSlot", 12 characters and the terminator, which
        // fit the buffer of 16.
        std::snprintf(name, sizeof name, "%02d. ItemSlot", i);
        Slots[static_cast<std::size_t>(i)] =
            engine::Handle<engine::GameObject>(CardUi::Child(SlotsParent.Get(), name));
    }
    winningSlot_ = engine::Handle<engine::GameObject>(
        CardUi::Child(PNLottoAnimation.Get(), "00. Winning Slot/_goWinningSlot"));
    effectLight_ =
        engine::Handle<engine::GameObject>(CardUi::Child(PNLottoAnimation.Get(), "01. EffectLight"));
    CardUi::Show(PNLottoAnimation.Get(), "00. Winning Slot", true);
    ResetRoulette();
}

// The start button and the winner's panel share a depth one above the reel, so both are drawn over
// it.
void MenuLottoItem::CoordinatePanelDepth() {
    SetChildPanelDepth(PNContents.Get(), Depth() + 2);
    SetChildPanelDepth(PNLottoStartButton.Get(), Depth() + 3);
    SetChildPanelDepth(PNLottoAnimation.Get(), Depth() + 3);
    Menu::CoordinatePanelDepth();
}

void MenuLottoItem::ResetRoulette() {
    // The reel wants an index below count, so the upper bound passed is count - 1; Reset clamps
    // the result as well.
    reel_.Reset([](int count) { return API::Random(0, count - 1); });
    CardUi::Show(PNContents.Get(), "", true);
    CardUi::Show(PNLottoStartButton.Get(), "", true);
    if (engine::GameObject* reel = SlotsParent.Get()) {
        reel->SetActive(true);
        reel->SetLocalPosition({LottoReel::STANDARD_POS_X, 0, 0});
    }
    PlaceSlots();
    if (engine::GameObject* win = winningSlot_.Get()) {
        win->SetLocalPosition({0, 0, 0});
        win->SetLocalScale({1, 1, 1});
        CardUi::Show(win, "_spBonusIcon", true);
        win->SetActive(false);
    }
    CardUi::Show(effectLight_.Get(), "", false);
    LottoPlay = false;
    presentPhase_ = endPhase::IDLE;
    PresentLoopTime = 0;
}

// Copies the reel's positions and items to the slot objects. It has to follow each change of the
// reel, or the wrapped slot would stay at the bottom with its old icon.
void MenuLottoItem::PlaceSlots() {
    for (int i = 0; i < LottoReel::MAX_COUNT_SLOT; ++i) {
        engine::GameObject* slot = Slots[static_cast<std::size_t>(i)].Get();
        if (!slot) continue;
        slot->SetLocalPosition({0, reel_.SlotY[static_cast<std::size_t>(i)], 0});
        CardUi::SetSprite(slot, "_spItem", IconOf(reel_.SlotItem[static_cast<std::size_t>(i)]));
    }
}

void MenuLottoItem::StartRun() {
    if (LottoPlay) return;
    StartMove(reel_.StartRun());
    // The button stays hidden until ResetRoulette shows it again, so a finished reel is not
    // started a second time from it.
    CardUi::Show(PNLottoStartButton.Get(), "", false);
    LottoPlay = true;
}

void MenuLottoItem::StartMove(float flSeconds) {
    PresentLoopTime = flSeconds;
    presentPhase_ = endPhase::MOVING;
    phaseStart_ = Now();
}

void MenuLottoItem::Update() {
    Menu::Update();
    // Seconds since the present phase began. Each change of phase or move sets phaseStart_ anew,
    // so time past the end of one is not carried into the next.
    const float elapsed = static_cast<float>(Now() - phaseStart_);
    switch (presentPhase_) {
        case endPhase::MOVING: {
            // The floor of 0.001 keeps the division defined for a duration of 0.
            const float share = std::min(1.0f, elapsed / std::max(PresentLoopTime, 0.001f));
            const float from = reel_.ReelY();
            if (engine::GameObject* reel = SlotsParent.Get())
                reel->SetLocalPosition(
                    {LottoReel::STANDARD_POS_X, from - LottoReel::SLOT_INTERVAL_POS_Y * share, 0});
            if (share < 1.0f) break;
            // The reel already stands at from - 380, which is what ReelY returns once OnMoveEnd
            // has counted the move, so the next move starts without a jump.
            const std::optional<float> next = reel_.OnMoveEnd();
            PlaceSlots();
            if (next) {
                StartMove(*next);
            } else {
                presentPhase_ = endPhase::WIN_WAIT;
                phaseStart_ = Now();
            }
            break;
        }
        case endPhase::WIN_WAIT:
            if (elapsed < WIN_WAIT_SECONDS) break;
            CardUi::Show(SlotsParent.Get(), "", false);
            CardUi::Show(PNContents.Get(), "", false);
            if (engine::GameObject* win = winningSlot_.Get()) {
                win->SetActive(true);
                // The reel object is hidden by now, but reel_ still holds the finished run, so the
                // winning item can be read from it.
                CardUi::SetSprite(win, "_spItem", IconOf(reel_.WinningItem()));
            }
            presentPhase_ = endPhase::WIN_MOVE;
            phaseStart_ = Now();
            break;
        case endPhase::WIN_MOVE: {
            engine::GameObject* win = winningSlot_.Get();
            const float scale = std::min(1.0f, elapsed / WIN_SCALE_SECONDS);
            const float move = std::min(1.0f, elapsed / WIN_MOVE_SECONDS);
            if (win) {
                // Squaring the share makes the winner start slowly and speed up: after 0.4 of the
                // 0.8 seconds the move share is 0.5, squared 0.25, so x is -50 on the way to -200.
                win->SetLocalScale(Lerp({1, 1, 1}, WIN_SCALE, scale * scale));
                win->SetLocalPosition(Lerp({0, 0, 0}, WIN_POSITION, move * move));
            }
            // The move is the longer of the two, 0.8 against 0.79 seconds, so the growing has
            // ended too when this lets the phase go on.
            if (move < 1.0f) break;
            CardUi::Show(win, "_spBonusIcon", false);
            CardUi::Show(effectLight_.Get(), "", true);
            presentPhase_ = endPhase::WIN_LIGHT;
            phaseStart_ = Now();
            break;
        }
        case endPhase::WIN_LIGHT:
            if (engine::GameObject* light = effectLight_.Get())
                light->SetLocalScale(
                    Lerp({0.6f, 0.6f, 1}, {1.1f, 1.1f, 1}, std::min(1.0f, elapsed / LIGHT_SECONDS)));
            if (elapsed < LIGHT_SECONDS) break;
            // The light has played out: the winner stays until the screen is closed.
            presentPhase_ = endPhase::IDLE;
            LottoPlay = false;
            break;
        case endPhase::IDLE:
            break;
    }
}

engine::Routine MenuLottoItem::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    if (message && message->tag == "START") {
        StartRun();
    } else {
        Debug::Log("[안내] 등록되지 않는 버튼이 클릭되었습니다.");
    }
    Debug::Log("[안내] 룰렛 클릭 (" + (goCaller ? goCaller->Name() : std::string("null")) + ")", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

engine::Routine MenuLottoItem::OnClickClose(engine::GameObject* /*goCaller*/) {
    if (LottoPlay) co_return;
    // The reset comes before hiding, so the next opening finds a fresh reel and the start button
    // instead of the last winner.
    ResetRoulette();
    SetActive(false, true);
    if (Sound* sound = Sound::Instance()) sound->PlayEffect("Effect/Click", 0.7f, Sound::PLAY_ONE_SOURCE);
}

}  // namespace game
