/*
 * Connects the board to the managers, menus and in-game display around it. Listen subscribes one
 * handler to each event of the board, while the overrides answer questions the board puts directly
 * and needs a result for. Handlers find their target at the moment of the call, through a
 * singleton, a hook table, the attached board or the room, and where they test for it a missing
 * target means the call is dropped. That lets a board run with no sound, effects or screens
 * present. This class adds no state of its own beyond the reference to the room.
 */
#include "scenes/room/RoomSeatServices.h"

#include <algorithm>
#include <array>

#include "board/rules/GameBoard.h"
#include "board/seat/Server.h"
#include "board/visual/CameraShake.h"
#include "board/visual/ComboScript.h"
#include "board/visual/EffectManager.h"
#include "core/ads/AdMob.h"
#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "core/text/DepotLocalization.h"
#include "data/stage/Stage.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuServices.h"
#include "menus/helpers/MenuHooks.h"
#include "scenes/base/SceneCommands.h"
#include "scenes/room/SceneRoomPrivate.h"

namespace game {
namespace {

engine::Vec3 ToVec(BoardVector3 v) {
    return {v.x, v.y, v.z};
}

// The highest menus under which the clock of a time stage stands still.
constexpr std::array<std::string_view, 10> kClockHoldingMenus = {
    Menu::TypeMenuConfirm,  Menu::TypeMenuLoading,    Menu::TypeMenuConnectingNetwork,
    Menu::TypeMenuReadyGo,  Menu::TypeMenuTargetDesc, Menu::TypeMenuPause,
    Menu::TypeMenuShopItem, Menu::TypeMenuShopInGame, Menu::TypeMenuTutorial,
    Menu::TypeMenuQuest,
};

// A script that is still running is switched off first, so that the enable at the end is a real
// change from off to on. A null script is accepted because ScriptOn returns null for a missing
// object.
void Restart(ComboScript* script) {
    if (!script) return;
    if (script->IsActiveAndEnabled()) script->SetEnabled(false);
    script->SetEnabled(true);
}

// Gives null both for a missing object and for an object without the component, so callers need a
// single check.
ComboScript* ScriptOn(engine::GameObject* object) {
    return object ? object->GetComponent<ComboScript>() : nullptr;
}

}  // namespace

// The base class connects its own handlers first, then the room's are added to the same
// collection. The collection belongs to the caller, so the connections are dropped there and not
// in this class. Each handler's parameters have to match those of its event. A handler that is not
// listed here is not reached by an event, however complete its body is.
void RoomSeatServices::Listen(BoardEvents& events, Connections& into) {
    MineSeatServices::Listen(events, into);
    into += events.EffectPlayed.Connect(this, &RoomSeatServices::PlayEffect);
    into += events.EffectReserved.Connect(this, &RoomSeatServices::ReserveEffect);
    into += events.EffectWithParamsPlayed.Connect(this, &RoomSeatServices::PlayEffectWithParams);
    into += events.EffectWithTextPlayed.Connect(this, &RoomSeatServices::PlayEffectWithText);
    into += events.SoundPlayed.Connect(this, &RoomSeatServices::PlaySound);
    into += events.SoundReserved.Connect(this, &RoomSeatServices::ReserveSound);
    into += events.Shaken.Connect(this, &RoomSeatServices::Shake);
    into += events.SoundHistoryCleared.Connect(this, &RoomSeatServices::ClearSoundPlayHistory);
    into += events.MusicVolumeChanged.Connect(this, &RoomSeatServices::SetBGMVolume);
    into += events.ComboShown.Connect(this, &RoomSeatServices::ShowComboLabel);
    into += events.CombineCountShown.Connect(this, &RoomSeatServices::ShowCombineCount);
    into += events.ComboEffectsEnded.Connect(this, &RoomSeatServices::DisableComboEffect);
    into += events.TurnReported.Connect(this, &RoomSeatServices::OnReceiveGameTurn);
    into += events.GameActionReported.Connect(this, &RoomSeatServices::SendGameAction);
    into += events.GameOver.Connect(this, &RoomSeatServices::RequestGameResult);
    into += events.RewardedTurnAdWanted.Connect(this, &RoomSeatServices::PrepareRewardedTurnAd);
    into += events.MenusClosedForGameOver.Connect(this, &RoomSeatServices::CloseMenusForGameOver);
    into += events.ConfirmAsked.Connect(this, &RoomSeatServices::ShowConfirm);
    into += events.StageFaded.Connect(this, &RoomSeatServices::OnStageFadeBookkeeping);
    into += events.GoalChanged.Connect(this, &RoomSeatServices::OnChangeHurdleState);
    into += events.TutorialHidden.Connect(this, &RoomSeatServices::HideTutorial);
    into += events.UnitHighlightEnded.Connect(this, &RoomSeatServices::OnDisableUnitHighlight);
    into += events.DisplayShown.Connect(this, &RoomSeatServices::ShowDisplay);
    into += events.TutorialUpdateDue.Connect(this, &RoomSeatServices::UpdateTutorial);
    into += events.QuestChanged.Connect(this, &RoomSeatServices::OnUpdateQuest);
    into += events.StoryUnitChanged.Connect(this, &RoomSeatServices::OnUpdateStoryUnit);
    into += events.QuestInitialized.Connect(this, &RoomSeatServices::OnInitializeQuest);
    into += events.ClearConditionInitialized.Connect(this, &RoomSeatServices::OnInitializeClearCondition);
    into += events.ScoreInitialized.Connect(this, &RoomSeatServices::OnInitializeScore);
    into += events.ClearConditionChanged.Connect(this, &RoomSeatServices::OnUpdateClearCondition);
    into += events.BossCaptionChanged.Connect(this, &RoomSeatServices::OnChangeBossCaptionState);
    into += events.TurnsLeftChanged.Connect(this, &RoomSeatServices::DisplayUpdateTurn);
    into += events.ScoreChanged.Connect(this, &RoomSeatServices::DisplayUpdateScore);
    into += events.ElementCannotMove.Connect(this, &RoomSeatServices::OnElementCanNotMove);
    into += events.NextTurnStarted.Connect(this, &RoomSeatServices::OnNextTurn);
    into += events.ObstacleChanged.Connect(this, &RoomSeatServices::OnChangeObstacleState);
    into += events.ClearStampChanged.Connect(this, &RoomSeatServices::OnActiveClearStamp);
    into += events.FailedStampChanged.Connect(this, &RoomSeatServices::OnActiveFailedStamp);
    into += events.TutorialChecked.Connect(this, &RoomSeatServices::CheckTutorial);
}

// Asked anew for each call instead of being stored, because the room may have no display at the
// time. The result can be null and must be tested before use.
RoomDisplay* RoomSeatServices::Display() const {
    return room_.Display();
}

// --- effects, sounds, shake ---

void RoomSeatServices::PlayEffect(endEffectType kind, Point cell) {
    // IsUsable is asked before Instance is touched, so an effect that comes while there is no
    // usable manager is dropped silently. The same guard stands in the other effect and sound
    // calls. The empty list means the effect gets no parameters.
    if (EffectManager::IsUsable()) EffectManager::Instance()->PlayEffect(kind, cell.X, cell.Y, {});
}

// The event gives the delay before the scale, the manager takes the scale before the delay, so the
// two change places here. The two nullopt values leave optional arguments of the manager unset.
void RoomSeatServices::ReserveEffect(endEffectType kind, Point cell, float delay, BoardVector3 scale) {
    if (EffectManager::IsUsable())
        EffectManager::Instance()->ReserveEffect(kind, cell.X, cell.Y, std::nullopt, std::nullopt,
                                                 ToVec(scale), delay, 0.0f, {});
}

void RoomSeatServices::PlayEffectWithParams(endEffectType kind, Point cell, int param1, int param2) {
    if (EffectManager::IsUsable())
        EffectManager::Instance()->PlayEffect(kind, cell.X, cell.Y, {param1, param2});
}

// Differs from PlayEffectWithParams only in its second parameter, which is text. The number and
// the text travel in one list, in that order.
void RoomSeatServices::PlayEffectWithText(endEffectType kind, Point cell, int param1,
                                          const std::string& param2) {
    if (EffectManager::IsUsable())
        EffectManager::Instance()->PlayEffect(kind, cell.X, cell.Y, {param1, param2});
}

// With no usable manager the answer is false, since no message can be playing then.
bool RoomSeatServices::IsPlayingTurnGuideMessageEffect(int turnsLeft) const {
    return EffectManager::IsUsable() && EffectManager::Instance()->IsPlayingTurnGuideMessageEffect(turnsLeft);
}

// The flag crosses over as a plain int, so the values of BoardSoundFlag must stay equal to the
// numbers Sound expects. Renumbering one side alone would still compile.
void RoomSeatServices::PlaySound(std::string_view path, float volume, BoardSoundFlag flag) {
    if (Sound::IsUsable()) Sound::Instance()->PlayEffect(path, volume, static_cast<int>(flag));
}

void RoomSeatServices::ReserveSound(std::string_view path, float delay, float volume, BoardSoundFlag flag) {
    if (Sound::IsUsable()) Sound::Instance()->ReserveEffect(path, delay, volume, static_cast<int>(flag));
}

// The camera shake has no IsUsable test; its Instance may itself be null, and then the shake is
// skipped.
void RoomSeatServices::Shake(float amount, float duration) {
    if (CameraShake* camera = CameraShake::Instance()) camera->Shake(amount, duration);
}

void RoomSeatServices::ClearSoundPlayHistory() {
    if (Sound::IsUsable()) Sound::Instance()->ClearPlayHistory();
}

void RoomSeatServices::SetBGMVolume(float volume) {
    if (Sound::IsUsable()) Sound::Instance()->SetBGMVolume(volume);
}

// --- the board's labels ---

bool RoomSeatServices::ShowTurnCounter(const std::string& text, int letterSpacing) {
    // False tells the board that nothing was shown. This happens with no board attached, with a
    // board whose Turn object is unset, and with an object that has no label.
    GameBoard* board = AttachedBoard();
    engine::GameObject* turn = board ? board->AssetInformation.Asset.Turn : nullptr;
    auto* label = turn ? turn->GetComponent<engine::UILabel>() : nullptr;
    if (!label) return false;
    label->SetText(text);
    label->SetSpacingX(letterSpacing);
    return true;
}

// The order matters: the running script is stopped, the number is written, the anchor is enabled,
// and only then is the script started again. The animation thus begins with the new count already
// in the label. A missing label or anchor skips just its own step.
void RoomSeatServices::ShowComboLabel(int count) {
    GameBoard* board = AttachedBoard();
    if (!board) return;
    const auto& asset = board->AssetInformation.Asset;
    ComboScript* script = ScriptOn(asset.ComboAnimator);
    if (script && script->IsActiveAndEnabled()) script->SetEnabled(false);
    if (auto* number = asset.ComboNumber ? asset.ComboNumber->GetComponent<engine::UILabel>() : nullptr)
        number->SetText(std::to_string(count));
    if (auto* anchor = asset.ComboAnchor ? asset.ComboAnchor->GetComponent<engine::UIAnchor>() : nullptr)
        anchor->SetEnabled(true);
    if (script) script->SetEnabled(true);
}

// The count becomes part of the sprite name, so 3 selects Image_Room_Combination_3. No limit is
// applied here; the caller must pass a count for which a sprite exists.
void RoomSeatServices::ShowCombineCount(int cappedCount) {
    GameBoard* board = AttachedBoard();
    if (!board) return;
    const auto& asset = board->AssetInformation.Asset;
    if (auto* sprite =
            asset.CombineSprite ? asset.CombineSprite->GetComponent<engine::UISprite>() : nullptr) {
        sprite->SetSpriteName("Image_Room_Combination_" + std::to_string(cappedCount));
        // Brings the widget back to the sprite's own size before it is doubled. A 60 by 40 sprite
        // is therefore shown at 120 by 80 every time; without this step a repeated showing could
        // double the already doubled size, giving 240 by 160.
        sprite->MakePixelPerfect();
        sprite->SetDimensions(sprite->Width() * 2, sprite->Height() * 2);
    }
    // Runs even when the sprite is missing, and starts the animation over if the previous count is
    // still on show.
    Restart(ScriptOn(asset.CombineAnimator));
}

// Stops the combo and the combine script together. The number and sprite last written are left as
// they are, since the next showing overwrites them.
void RoomSeatServices::DisableComboEffect() {
    GameBoard* board = AttachedBoard();
    if (!board) return;
    for (engine::GameObject* object :
         {board->AssetInformation.Asset.ComboAnimator, board->AssetInformation.Asset.CombineAnimator})
        if (ComboScript* script = ScriptOn(object)) script->SetEnabled(false);
}

// --- the local scorer and the result ---

// The scorer is a manager made on first use: nothing else makes it before the first turn.
void RoomSeatServices::OnReceiveGameTurn(const srdGameTurnReport& record) {
    if (Server* scorer = Server::Instance()) scorer->OnReceiveGameTurn(record);
}

// Action 1 reports a completed goal and action 2 a failed one; other numbers have no effect. For
// example, action 1 with parameters 0 and 5 becomes OnHurdleComplete(0, 5).
void RoomSeatServices::SendGameAction(int action, int param1, int param2, int /*param3*/) {
    // Goal reports go to the local scorer; nothing is sent.
    Server* scorer = Server::Instance();
    if (!scorer) return;
    if (action == 1) scorer->OnHurdleComplete(param1, param2);
    if (action == 2) scorer->OnHurdleFailed(param1, param2);
}

// Hands the reason to the scene command and returns nothing, so the board learns no outcome from
// this call.
void RoomSeatServices::RequestGameResult(endGameOverReason reason) {
    SceneCommands::Main().GameResult(reason);
}

// Only the preparation is asked for here; showing the ad is a separate step.
void RoomSeatServices::PrepareRewardedTurnAd() {
    if (AdMob::IsUsable()) AdMob::Instance()->PrepareAd(endAds::REWARDED_TURN);
}

// --- scene and menus ---

bool RoomSeatServices::IsRoomScenePresent() const {
    // Asks for the scene that is present now by class name and does not use room_, because the
    // room object can exist without being the present scene.
    return Scene::GetPresentScene(SceneRoomPrivate::kClassName) != nullptr;
}

bool RoomSeatServices::IsResultScreenOpen() const {
    return Menu::IsActive(Menu::TypeMenuGameEnd);
}

// The game-ready menu holds the clock wherever it lies in the stack. The menus in the list hold it
// only while they are the highest: a pause popup covered by a menu that is not listed does not
// count. With no menu open the clock runs.
bool RoomSeatServices::IsClockHeldByMenu() const {
    if (Menu::IsActive(Menu::TypeMenuGameReady)) return true;
    const Menu* highest = Menu::HighestMenu();
    if (!highest) return false;
    return std::find(kClockHoldingMenus.begin(), kClockHoldingMenus.end(), highest->ClassName()) !=
           kClockHoldingMenus.end();
}

// The two types named here are the ones that stay open; a new menu that has to survive the end of
// a game must be added to the list.
void RoomSeatServices::CloseMenusForGameOver() {
    Menu::CloseEverythingExcept({Menu::TypeMenuRoomPrivate, Menu::TypeMenuLobbyWorld});
}

// The kind arrives as a plain int and is cast without a check, so it must be a value of
// endConfirmType. The highest menu becomes the opener and may be null when none is open. With no
// hook connected no dialog appears.
void RoomSeatServices::ShowConfirm(int confirmType) {
    if (const auto& show = MenuServices::Main().ShowConfirm)
        show(Menu::HighestMenu(), static_cast<endConfirmType>(confirmType), false, {}, {});
}

void RoomSeatServices::OnStageFadeBookkeeping() {
    Scene::RearmFade();
}

// Uses the present scene instead of room_, so the change is dropped when no room is present. The
// base version in SceneRoom passes it on to the room's menu.
void RoomSeatServices::OnChangeHurdleState() {
    if (auto* room = Scene::GetPresentScene<SceneRoom>()) room->OnChangeHurdleState();
}

// Without a usable Main there is no setting to read, and high quality is assumed.
bool RoomSeatServices::IsGraphicQualityHigh() const {
    return !Main::IsUsable() ||
           Main::Instance()->GraphicQuality() == Main::endGraphicQuality::GRAPHIC_QUALITY_HIGH;
}

// A key without a text gives an empty string, so callers cannot tell a missing entry from an empty
// one.
std::string RoomSeatServices::GetText(std::string_view key) const {
    return DepotLocalization::GetLanguageString(key).value_or("");
}

// The board holds priority and kind as plain numbers, which must match the two stage enums because
// the casts do not check them. Several neighbouring arguments are ints, so a swapped pair would
// compile unnoticed.
std::string RoomSeatServices::GetHurdleContentText(int priority, int kind, int count, int totalCount,
                                                   int value1, int value2, int valueNow1, int valueNow2,
                                                   bool lobbyDesc, bool complete, bool attachProgress) const {
    return Stage::GetHurdleContent(static_cast<endRoomStageHurdlePriority>(priority),
                                   static_cast<endRoomStageHurdle>(kind), count, totalCount, value1, value2,
                                   valueNow1, valueNow2, lobbyDesc, complete, attachProgress);
}

// --- the tutorial overlay ---

bool RoomSeatServices::IsTutorialOpen() const {
    return Menu::IsActive(Menu::TypeMenuTutorial);
}

// False when no hook is connected, otherwise the hook's own answer. No condition is given, just
// the stage and the turn.
bool RoomSeatServices::TutorialNext(int stageIndex, int turn) {
    const auto& next = MenuHooks::Main().NextTutorial;
    return next && next(endTutorialConditionType::NONE, stageIndex, turn, true, false);
}

void RoomSeatServices::HideTutorial() {
    if (const auto& hide = MenuHooks::Main().HideTutorial) hide();
}

// The hook is called only while the tutorial is open, so the end of a highlight outside a tutorial
// has no effect here.
void RoomSeatServices::OnDisableUnitHighlight() {
    if (!Menu::IsActive(Menu::TypeMenuTutorial)) return;
    if (const auto& off = MenuHooks::Main().TutorialDisableUnitHighlight) off();
}

// --- the in-game display ---

bool RoomSeatServices::HasDisplay() const {
    return Display() != nullptr;
}

// The activity test keeps a repeated event from activating an open menu a second time.
void RoomSeatServices::ShowDisplay() {
    Menu* menu = room_.MenuRoomPrivateInstance.Get();
    if (menu && !menu->GetActive()) menu->SetActive(true, false);
}

void RoomSeatServices::UpdateTutorial() {
    if (RoomDisplay* display = Display()) {
        display->UpdateTutorial();
        return;
    }
    // Without a display nothing checks the stage's tutorial steps; the board must still learn
    // that none is to be shown before it may start.
    GameBoard* board = AttachedBoard();
    // The flag is set only once the board reports that it is prepared. An earlier call changes
    // nothing, and a later event has to set it.
    if (board && board->IsPreparedGameTutorialStart()) board->SetFlag(endBoardFlag::SHOWED_TUTORIAL);
}

// This handler and the similar ones below look up the display and pass the call on. An update that
// comes without a display is lost, not stored for one that opens later.
void RoomSeatServices::OnUpdateQuest() {
    if (RoomDisplay* display = Display()) display->OnUpdateQuest();
}

void RoomSeatServices::OnUpdateStoryUnit() {
    if (RoomDisplay* display = Display()) display->OnUpdateStoryUnit();
}

void RoomSeatServices::OnInitializeQuest() {
    if (RoomDisplay* display = Display()) display->OnInitializeQuest();
}

void RoomSeatServices::OnInitializeClearCondition() {
    if (RoomDisplay* display = Display()) display->OnInitializeClearCondition();
}

void RoomSeatServices::OnInitializeScore(const std::string& starScore, int limitTurn) {
    if (RoomDisplay* display = Display()) display->OnInitializeScore(starScore, limitTurn);
}

void RoomSeatServices::OnUpdateClearCondition() {
    if (RoomDisplay* display = Display()) display->OnUpdateClearCondition();
}

void RoomSeatServices::OnChangeBossCaptionState(int image) {
    if (RoomDisplay* display = Display()) display->OnChangeBossCaptionState(image);
}

// The display gets the remaining turns first and the given turns second, taken out of the board's
// record.
void RoomSeatServices::DisplayUpdateTurn(const BoardTurnState& turn) {
    if (RoomDisplay* display = Display()) display->OnUpdateTurn(turn.TurnsLeft, turn.GivenTurn);
}

void RoomSeatServices::DisplayUpdateScore(int score) {
    if (RoomDisplay* display = Display()) display->OnUpdateScore(score);
}

void RoomSeatServices::OnElementCanNotMove() {
    if (RoomDisplay* display = Display()) display->OnElementCanNotMove();
}

void RoomSeatServices::OnNextTurn() {
    if (RoomDisplay* display = Display()) display->OnNextTurn();
}

void RoomSeatServices::OnChangeObstacleState() {
    if (RoomDisplay* display = Display()) display->OnChangeObstacleState();
}

// The slot is passed on without a range check, here and for the failed stamp.
void RoomSeatServices::OnActiveClearStamp(int slot, bool shown) {
    if (RoomDisplay* display = Display()) display->OnActiveClearStamp(slot, shown);
}

void RoomSeatServices::OnActiveFailedStamp(int slot, bool shown) {
    if (RoomDisplay* display = Display()) display->OnActiveFailedStamp(slot, shown);
}

// Goes to the room's menu directly and not through Display(), and does not ask whether that menu
// is active. The condition must be a value of endTutorialConditionType, as the cast is unchecked.
void RoomSeatServices::CheckTutorial(int condition, int stageIndex, int turn) {
    if (Menu* menu = room_.MenuRoomPrivateInstance.Get())
        menu->CheckTutorial(static_cast<endTutorialConditionType>(condition), stageIndex, turn,
                            MenuTutorialCheck::NONE);
}

}  // namespace game
