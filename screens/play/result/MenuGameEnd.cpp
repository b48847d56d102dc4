// MenuGameEnd: creation, showing, the clear sequence, the fades and the result tab.

#include "screens/play/result/MenuGameEnd.h"

#include <algorithm>
#include <random>
#include <vector>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "board/seat/Server.h"
#include "board/visual/EffectManager.h"
#include "core/app/AnyAs.h"
#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "data/tutorial/Tutorial.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routines/Routine.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "menus/helpers/MenuImageNames.h"
#include "scenes/base/Scene.h"
#include "screens/play/PlayLabels.h"
#include "screens/play/pause/MenuPause.h"
#include "screens/play/ready/MenuGameReady.h"
#include "screens/play/result/ranking/StageRanking.h"
#include "screens/play/room/MenuRoomPrivate.h"

namespace game {
namespace {

// Runs the end-of-stage screen from the received result to the closing fade. Opening it resets the
// look and stores the result; once visible, a routine turns leftover bonus units into score on a
// success, then fades in the dim panel, fills one tab and scales it up. A pass closes the room and
// shows no tab. The fades are repeating timers that share one set of fade fields and one finish
// callback, so each stage starts from the callback of the one before. Board and monster are looked
// up again through Mine whenever needed, because the room can go away during a wait.
constexpr const char* kMain = "MainObject";
constexpr const char* kContents = "MainObject/02. ResultContents";
// The trailing slash lets child names be appended directly; FindComponents cuts it off again to
// find the tab object itself.
constexpr const char* kResult = "MainObject/02. ResultContents/_obResult/";
constexpr int kFigureRenderDepth = 3000;  // the result figure stands above the tab it is on
constexpr const char* kFailed = "MainObject/02. ResultContents/_obFailed/";
constexpr const char* kRanking = "MainObject/02. ResultContents/_obRanking";
constexpr const char* kRankingStrip =
    "MainObject/02. ResultContents/_obRanking/_obRankingSlotParent/Pre_Stage_Ranking";

// Gives an empty handle when the root, the object at the path or the component on it is absent, so
// users of the handle must test Get() before use.
template <class T>
engine::Handle<T> HandleAt(const engine::GameObject* root, const std::string& path) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

engine::Handle<engine::GameObject> NodeAt(const engine::GameObject* root, const std::string& path) {
    return engine::Handle<engine::GameObject>(root ? root->Find(path) : nullptr);
}

// An empty handle is skipped, which lets callers switch optional parts of the layout without
// testing them first.
void Show(const engine::Handle<engine::GameObject>& object, bool blShown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(blShown);
}

// Null when there is no Mine or it has no seat. The pointer is into the seat's board, so fetch it
// again after each co_await instead of keeping it.
GameBoard* RoomBoard() {
    Mine* mine = Mine::Existing();
    return mine && mine->Seat ? &mine->Seat->GetBoard() : nullptr;
}

GameMonster* RoomMonster() {
    Mine* mine = Mine::Existing();
    return mine && mine->Seat ? mine->Seat->GetMonster() : nullptr;
}

// Both ranges include their ends: 101 and 117 count as bonus units, as do 201 and 207, while 118
// and 200 do not.
bool IsBonusUnit(endBoardUnitType enUnit) {
    const int code = Code(enUnit);
    return (code >= 101 && code <= 117) || (code >= 201 && code <= 207);
}

// Looks up a tab's buttons by enum member name, so the layout names and the enum must stay in
// step. The root must not be null here, unlike in HandleAt.
void FindButtons(const engine::GameObject* root, const std::string& tab,
                 std::array<MenuGameEnd::cldButtonData, MenuGameEnd::BUTTON_COUNT>& buttons) {
    for (int i = 0; i < MenuGameEnd::BUTTON_COUNT; ++i) {
        const auto type = static_cast<MenuGameEnd::endButtonType>(i);
        // The tab path ends in a slash, so a member named GAME_START would be looked up as
        // "..._obFailed/_bt_GAME_START".
        const std::string path = tab + "_bt_" + std::string(MemberName(type));
        MenuGameEnd::cldButtonData& button = buttons[static_cast<std::size_t>(i)];
        // Cleared before the lookup, so a button that this tab does not have keeps empty handles
        // and its SetActive does nothing.
        button = {};
        engine::GameObject* node = root->Find(path);
        if (!node) continue;
        button.Object_Main = engine::Handle<engine::GameObject>(node);
        button.Label_Title = HandleAt<engine::UILabel>(node, "_lbTitle");
        button.Label_Value = HandleAt<engine::UILabel>(node, "_wgPrice/_lbValue");
        button.Widget_Price = NodeAt(node, "_wgPrice");
        button.Sprite_Icon = HandleAt<engine::UISprite>(node, "_wgPrice/_spIcon");
        // Clicks are sent to the screen's root object, not to the button, so one handler on the
        // root can serve both tabs.
        if (auto* message = node->GetComponent<engine::UIButtonMessage>())
            message->target = engine::Handle<engine::GameObject>(const_cast<engine::GameObject*>(root));
    }
}

}  // namespace

// Static, so the value outlives a single showing; OnBeforeVisible puts it back to IDLE each time.
Menu::endProgressState MenuGameEnd::State = Menu::endProgressState::IDLE;

void MenuGameEnd::cldButtonData::SetActive(bool blShown) const {
    if (engine::GameObject* node = Object_Main.Get()) node->SetActive(blShown);
}

// The order matters: FindComponents fills the handles that Ranking() and ResetLook read. Without
// it first, both would find nothing and the reset would be skipped silently. The screen ends up
// disabled and inactive until it is opened.
void MenuGameEnd::Awake() {
    Menu::Awake();
    FindComponents();
    if (StageRanking* ranking = Ranking()) {
        ranking->Initialize(this, StageRanking::endStageRankingType::NONE);
        // The ranking strip and its children take the screen's layer, so they are drawn with the
        // rest of the screen.
        ChangeChildrenLayer(ranking->Owner(), Owner()->Layer(), true);
    }
    ResetLook();
    SetEnabled(false);
    Owner()->SetActive(false);
}

// Resolves the paths once into Components. A missing part gives an empty handle, not a failure;
// the ranking strip is the one part whose absence is logged.
void MenuGameEnd::FindComponents() {
    engine::GameObject* root = Owner();
    srdComponents& c = Components;
    c.OBMainObject = NodeAt(root, kMain);
    c.OBRankingObject = NodeAt(root, kRanking);
    c.OBClickPrevention = NodeAt(root, "ClickPrevention");
    c.PNClickPrevention = HandleAt<engine::UIPanel>(root, "ClickPrevention");
    c.PNContents = HandleAt<engine::UIPanel>(root, kContents);
    c.PNMain = engine::Handle<engine::UIPanel>(root->GetComponent<engine::UIPanel>());
    c.Ranking = HandleAt<StageRanking>(root, kRankingStrip);
    if (!c.Ranking.Get()) Debug::LogWarning("[경고] 결과 화면에 스테이지 랭킹이 없음");

    const std::string result = kResult;
    srdResultTab& r = c.TabResult;
    // Drops the final slash: "_obResult/" becomes "_obResult", the tab's own object.
    r.OBMain = NodeAt(root, std::string(kResult).substr(0, result.size() - 1));
    r.LBClearStage = HandleAt<engine::UILabel>(root, result + "_obMainAnimator/_obStage/_lbStage");
    r.LabelClearScore = HandleAt<engine::UILabel>(root, result + "_obMainAnimator/_obCloud/_lbValue");
    r.LabelStarBonus_Count = HandleAt<engine::UILabel>(root, result + "_obMainAnimator/_obTurn/_lbCount");
    r.LabelStarBonus_Ratio = HandleAt<engine::UILabel>(root, result + "_obMainAnimator/_obTurn/_lbRatio");
    r.LabelCardBonus_Ratio = HandleAt<engine::UILabel>(root, result + "_obMainAnimator/_obCombo/_lbRatio");
    r.LBPresentScore = HandleAt<engine::UILabel>(root, result + "_obMainAnimator/_obScore/_lbScore");
    r.OBRewardItem = NodeAt(root, result + "_obRewardItem");
    r.RewardTitleBG = NodeAt(root, result + "_obRewardItem/_spTitleBG");
    r.SPRewardIcon = HandleAt<engine::UISprite>(root, result + "_obRewardItem/_spIconBG/_spIcon");
    r.LBRewardTitle = HandleAt<engine::UILabel>(root, result + "_obRewardItem/_spTitleBG/_lbTitle");
    r.Subtitle = NodeAt(root, result + "_spSubtitle");
    r.SubtitleLabel = HandleAt<engine::UILabel>(root, result + "_spSubtitle/_lbTitle");
    r.MonsterObject = NodeAt(root, result + "_obMainAnimator/_obMonster/_ResultMonster");
    for (int i = 0; i < STAR_COUNT; ++i) {
        // Star names count from zero with two digits: i = 0 gives "00", so the paths end in
        // "_spStar_00_Enable" and "_spStar_Effect_00".
        const std::string n = TextFormat::Format("{0:D2}", {i});
        const std::string star = result + "_obStar/_spStar_" + n + "_Enable";
        const std::string effect = result + "_obStar/_spStar_Effect_" + n;
        r.AssetStar[static_cast<std::size_t>(i)] = {
            NodeAt(root, star), NodeAt(root, effect), HandleAt<engine::SpriteAnimator>(root, effect),
            HandleAt<engine::TweenRotation>(root, star), HandleAt<engine::TweenScale>(root, star)};
    }
    FindButtons(root, result, r.ButtonArray);

    const std::string failed = kFailed;
    srdFailedTab& f = c.TabFailed;
    f.OBMain = NodeAt(root, failed.substr(0, failed.size() - 1));
    f.SPBubbleStaff = NodeAt(root, failed + "_obTurn/_spWaterDrop/_spStaff");
    f.SPBubbleTurn = NodeAt(root, failed + "_obTurn/_spWaterDrop/_spTurn");
    f.SPBubbleTime = NodeAt(root, failed + "_obTurn/_spWaterDrop/_spTime");
    f.LBPresentScore = HandleAt<engine::UILabel>(root, failed + "_obScore/_lbScore");
    f.Subtitle = NodeAt(root, failed + "_spSubtitle");
    f.SubtitleLabel = HandleAt<engine::UILabel>(root, failed + "_spSubtitle/_lbTitle");
    f.CoinLabel = HandleAt<engine::UILabel>(root, failed + "_obCoin/_lbPrice");
    f.CoinIcon = HandleAt<engine::UISprite>(root, failed + "_obCoin/_spIcon");
    FindButtons(root, failed, f.ButtonArray);
}

StageRanking* MenuGameEnd::Ranking() const {
    return Components.Ranking.Get();
}

// Returns the screen to its hidden starting state. Awake and OnBeforeVisible both use it, so
// anything a showing changes and the next one must not inherit belongs here.
void MenuGameEnd::ResetLook() {
    PresentTab = endTabType::NONE;
    IsFadeIn = false;
    Data_IsFinishedPost = false;
    srdResultTab& r = Components.TabResult;
    for (const srdAssetStar& star : r.AssetStar) {
        Show(star.Object, false);
        Show(star.EffectObject, false);
    }
    Show(r.OBRewardItem, false);
    Show(r.OBMain, false);
    Show(Components.TabFailed.OBMain, false);
    if (engine::UIPanel* dim = Components.PNClickPrevention.Get()) dim->SetAlpha(0);
    if (StageRanking* ranking = Ranking()) ranking->Reset();
    if (engine::GameObject* main = Components.OBMainObject.Get()) {
        // Scale zero is also where StartScale begins, so the contents do not flash at full size
        // when CoodinateResult activates them.
        main->SetLocalScale({0, 0, 0});
        main->SetActive(false);
    }
}

// The result travels as the menu's open parameter and is read back in OnBeforeVisible, which
// expects exactly this type. Null comes back if no menu of this class was opened.
MenuGameEnd* MenuGameEnd::ShowResult(const srd_COMMAND_STOC_GAME_RESULT& result) {
    return dynamic_cast<MenuGameEnd*>(
        OpenMenu(kClassName, HighestMenu(), Scene::GetMenuCameraLayer(), result));
}

void MenuGameEnd::OnEnable() {
    Menu::OnEnable();
}

void MenuGameEnd::OnBeforeVisible() {
    // Routines and timers go first: a sequence or fade left from an earlier showing would
    // otherwise keep writing to the look that ResetLook has just cleared.
    StopAllRoutines();
    CancelInvoke();
    ResetLook();
    CloseMenu<MenuPause>();
    CloseMenu<MenuGameReady>();
    const auto* result = AnyAs<srd_COMMAND_STOC_GAME_RESULT>(OpenParameter(), "MenuGameEnd.OnBeforeVisible");
    // A missing or differently typed parameter leaves a default result, so values from the
    // previous stage never carry over.
    ResultData = result ? *result : srd_COMMAND_STOC_GAME_RESULT{};
    State = endProgressState::IDLE;
    Menu::OnBeforeVisible();
}

// The sequence starts here because OnBeforeVisible has by now stored ResultData, whose Reason
// decides the path.
void MenuGameEnd::OnAfterVisible() {
    Menu::OnAfterVisible();
    StartRoutine(ClearSequence(), "ClearSequence");
}

// Stacks the panels around DataDepth: with 10, the dim panel gets 9, the contents 11, the main
// panel 12 and the ranking strip 13. Keep the dim panel lowest, or it would cover the result.
void MenuGameEnd::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    if (engine::UIPanel* main = Components.PNMain.Get()) main->SetDepth(DataDepth + 2);
    if (engine::UIPanel* contents = Components.PNContents.Get()) contents->SetDepth(DataDepth + 1);
    if (engine::UIPanel* dim = Components.PNClickPrevention.Get()) dim->SetDepth(DataDepth - 1);
    if (StageRanking* ranking = Ranking()) ranking->SetPanelDepth(DataDepth + 3);
}

bool MenuGameEnd::SetClickPreventionPanelDepth(int itDepth, float /*flAlpha*/, engine::GameObject* goTarget,
                                               bool blEnableMessage) {
    // The screen dims the room with its own panel; the shared one stays clear under it.
    return Menu::SetClickPreventionPanelDepth(itDepth, 0, goTarget, blEnableMessage);
}

// Outcomes other than success go straight to the dim fade. A success first clears the bonus units,
// then plays the red star reward if there is one, and copies the final score and stars before
// fading.
engine::Routine MenuGameEnd::ClearSequence() {
    if (ResultData.Reason != endGameOverReason::GAME_OVER_SUCCESS) {
        StartDimFade(0, 1, [this] { CoodinateResult(); });
        co_return;
    }
    co_await engine::WaitForSeconds{CLEAR_START_DELAY};
    GameBoard* board = RoomBoard();
    Server* scorer = Server::IsUsable() ? Server::Instance() : nullptr;
    if (board) {
        // The 25 cells of the 5 by 5 board, each visited once in shuffled order.
        std::vector<std::pair<int, int>> cells;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) cells.emplace_back(x, y);
        // Each order equally likely: a shuffle, not a sort by a comparer that answers at random.
        std::shuffle(cells.begin(), cells.end(),
                     std::mt19937(static_cast<std::uint32_t>(API::Random(0, 1 << 30))));
        Sound* sound = Sound::IsUsable() ? Sound::Instance() : nullptr;
        EffectManager* effects = EffectManager::IsUsable() ? EffectManager::Instance() : nullptr;
        for (const auto& [x, y] : cells) {
            // Looked up on every pass, since the wait in an earlier pass may have outlived the
            // room. Leaving the loop still lets the result screen open.
            board = RoomBoard();
            if (!board) break;
            GameBoardElement<endBoardUnitType> cell = board->GetElement<endBoardUnitType>(x, y);
            // Read before the cell is emptied: the bonus score below is for the unit that stood
            // here, not for NONE.
            const endBoardUnitType unit = cell.GetValue();
            if (IsBonusUnit(unit)) {
                if (effects) effects->PlayEffect(endEffectType::UNIT_COMBINE_EXPLOSION_BIG, x, y, {});
                if (sound) sound->PlayEffect("Effect/Break_Bonus_Unit", 0.3f, Sound::NONE);
                cell.SetValue(endBoardUnitType::BOARD_UNIT_TYPE_NONE, endBoardElementMoveType::NONE, true);
                board->RenewElementMap(false);
                // The wait is inside the bonus branch, so ordinary cells are scored without delay
                // and only explosions are spaced out.
                co_await engine::WaitForSeconds{BONUS_UNIT_INTERVAL};
                board = RoomBoard();
                if (!board) break;
            }
            if (scorer) {
                // Every visited cell is scored, bonus unit or not. The star count is recalculated
                // after each addition because the board's Star is what the result tab finally
                // shows.
                board->Score = Server::SaturatingAdd(board->Score, scorer->GetClearBonusScoreOfUnit(unit));
                scorer->CalculateStarCount();
            }
        }
    }
    if (ResultData.RewardRedStar) {
        co_await engine::WaitForSeconds{0.3};
        if (EffectManager::IsUsable())
            EffectManager::Instance()->PlayEffect(
                endEffectType::UNIT_REWARD, 2, 2,
                {std::any(Code(endBoardUnitType::BOARD_UNIT_GOLD_KEY_ICON))});
        if (Sound::IsUsable()) {
            Sound::Instance()->PlayEffect("Effect/Unit_Collect_1", 0.5f, Sound::NONE);
            // Reserved 1.5 seconds ahead, so it falls within the 1.9 second wait below. Change the
            // two together, or the second sound will no longer precede the reward being handed to
            // the room display.
            Sound::Instance()->ReserveEffect("Effect/Unit_Collect_2", 1.5f, 0.5f, Sound::NONE);
        }
        co_await engine::WaitForSeconds{1.9};
        if (MenuRoomPrivate* display = MenuRoomPrivate::DataInstance_RoomPrivate())
            display->ProcessUnitReward(Code(endBoardUnitType::BOARD_UNIT_GOLD_KEY_ICON));
        co_await engine::WaitForSeconds{0.6};
    }
    // The received score and stars were set before the bonuses above, so the board's final values
    // replace them. With no board left, the received values stand.
    if (GameBoard* last = RoomBoard()) {
        ResultData.Score = static_cast<int>(last->Score);
        ResultData.CountStar = static_cast<int>(last->Star);
    }
    StartDimFade(0, 1, [this] { CoodinateResult(); });
}

// Dim fade and scale share Fade_Duration, Fade_TimeStart and OnFadeFinish, so they must not
// overlap: starting one would overwrite the other's timing and callback. Chain them through
// onFinish, as CoodinateResult and StartFadeOutScale do.
void MenuGameEnd::StartDimFade(float flFrom, float flTo, std::function<void()> onFinish) {
    // Without this a second start would leave two timers stepping the same fade.
    CancelInvoke("UpdateAlpha");
    FadeAlpha_Start = flFrom;
    FadeAlpha_End = flTo;
    Fade_Duration = DIM_FADE_DURATION;
    Fade_TimeStart = -1;
    FadeAlphaRect = engine::Handle<engine::UIRect>(Components.PNClickPrevention.Get());
    OnFadeFinish = std::move(onFinish);
    // Ticks about 30 times a second; the scale timer below uses 0.01 for a finer step.
    InvokeRepeating("UpdateAlpha", 0, 0.033);
}

// Scales the main object evenly on all axes. It overwrites the fields used by StartDimFade, so
// call it only once a dim fade has finished.
void MenuGameEnd::StartScale(float flFrom, float flTo, float flDuration, std::function<void()> onFinish) {
    CancelInvoke("UpdateScale");
    FadeScale_Start = {flFrom, flFrom, flFrom};
    FadeScale_End = {flTo, flTo, flTo};
    Fade_Duration = flDuration;
    Fade_TimeStart = -1;
    FadeSclaeObject = Components.OBMainObject;
    OnFadeFinish = std::move(onFinish);
    InvokeRepeating("UpdateScale", 0, 0.01);
}

// Runs when the dim fade ends. The contents stay hidden while a tab is filled, then appear at
// scale zero and grow.
void MenuGameEnd::CoodinateResult() {
    Show(Components.OBMainObject, false);
    switch (ResultData.Reason) {
        case endGameOverReason::GAME_OVER_PASS:
            // A pass leaves the room without a tab, so it returns before anything is shown or
            // scaled.
            SendRoomClose();
            SetActive(false, true);
            return;
        case endGameOverReason::GAME_OVER_SUCCESS:
            CoordinateResultTab();
            break;
        // Any reason other than pass or success counts as a failure, including one added to the
        // enum later.
        default:
            CoordinateFailedTab();
            break;
    }
    Show(Components.OBMainObject, true);
    if (StageRanking* ranking = Ranking()) {
        ranking->Reset_Transform();
        ranking->UpdatePanel();
    }
    StartScale(0, 1, SCALE_IN_DURATION, [this] { AfterScaleIn(); });
}

void MenuGameEnd::AfterScaleIn() {
    // The scale timer may finish after the screen was closed; stars or a tutorial step must not
    // start then.
    if (!GetActive()) return;
    // Stops Update from moving the ranking slots, as the contents no longer change size.
    IsFadeIn = true;
    // PresentTab was set when the tab was filled, so the failed tab gets no stars.
    if (PresentTab == endTabType::RESULT) StartRoutine(StarAnimation(), "StarAnimation");
    CheckTutorial(endTutorialConditionType::NONE, RoomStageIndex(), -1, MenuTutorialCheck::NONE);
}

// Closes in reverse of opening: contents shrink, then the dim panel clears, and only then is the
// screen deactivated. Deactivating earlier would cut the fades off.
void MenuGameEnd::StartFadeOutScale() {
    StartScale(1, 0, SCALE_OUT_DURATION, [this] { StartDimFade(1, 0, [this] { SetActive(false, true); }); });
}

// The monster in the room has priority; the stage in the result is used once the seat or its
// monster is gone.
int MenuGameEnd::RoomStageIndex() const {
    const GameMonster* monster = RoomMonster();
    return monster ? monster->StageIndex : static_cast<int>(ResultData.StageIndex);
}

// Fills the success tab from ResultData, so it must run after ClearSequence has written the final
// score and stars.
void MenuGameEnd::CoordinateResultTab() {
    PresentTab = endTabType::RESULT;
    // In other scenes the tab's objects stay as ResetLook left them, hidden, and no music is
    // changed.
    if (Scene::GetPresentSceneType() != endSceneType::ROOM_PRIVATE) return;
    srdResultTab& r = Components.TabResult;
    Show(r.OBMain, true);
    Show(r.OBRewardItem, false);
    // Kept at scale zero until a reward product is found below, so an empty title is not seen.
    if (engine::GameObject* title = r.RewardTitleBG.Get()) title->SetLocalScale({0, 0, 0});
    Show(r.MonsterObject, true);
    // No skeleton load reports back to the result screen, so the figure is built here; without
    // it only its shadow would show.
    OnLoadMonser(nullptr);
    Show(Components.OBRankingObject, true);
    PlayLabels::SetText(r.LBClearStage.Get(), std::to_string(RoomStageIndex()));
    PlayLabels::SetText(r.LabelClearScore.Get(), "");
    // The score line: the board's score with the clear bonuses the sequence before added.
    PlayLabels::SetText(r.LBPresentScore.Get(), API::IntToStr(static_cast<int>(ResultData.Score), true));
    PlayLabels::SetText(r.LabelStarBonus_Count.Get(), std::to_string(static_cast<int>(ResultData.CountStar)));
    PlayLabels::SetText(r.LabelStarBonus_Ratio.Get(),
                        std::to_string(static_cast<int>(ResultData.StarBonus)) + "%");
    PlayLabels::SetText(r.LabelCardBonus_Ratio.Get(),
                        TextFormat::Format("{0}", {static_cast<float>(ResultData.CardBonus)}) + "%");

    // One flag per endButtonType value, in the same order as ButtonArray, so the same index serves
    // both in the loop.
    ButtonAcitveArray =
        ChooseResultButtons(ResultData.NewStageRecord, ResultData.StageStar, Main::IsSetFlag(Main::DEV_MODE));
    for (int i = 0; i < BUTTON_COUNT; ++i)
        r.ButtonArray[static_cast<std::size_t>(i)].SetActive(ButtonAcitveArray[static_cast<std::size_t>(i)]);

    if (ResultData.RewardRedStar) {
        if (engine::UISprite* icon = r.SPRewardIcon.Get()) icon->SetSpriteName("Unit_ICON_GOLD_KEY");
        Show(r.OBRewardItem, true);
        Show(r.Subtitle, true);
        PlayLabels::SetKey(r.SubtitleLabel.Get(), "TEXT_RESULT_GOT_STAR");
    } else {
        Show(r.OBRewardItem, false);
        Show(r.Subtitle, false);
    }
    r.ProductID = ResultData.RewardProduct;
    if (!r.ProductID.empty()) {
        const std::string name =
            Shop::IsUsable() ? Shop::Instance()->GetProductName(r.ProductID, true, 1) : std::string();
        PlayLabels::SetText(r.LBRewardTitle.Get(),
                            "'" + name + "'\n" + PlayLabels::Text("Text_Reward_Item_00"));
        // Replaces the gold key icon set above when the result names a product as well.
        if (engine::UISprite* icon = r.SPRewardIcon.Get())
            icon->SetSpriteName(MenuImageNames::GetProductIconImageName(r.ProductID));
        if (engine::GameObject* title = r.RewardTitleBG.Get()) title->SetLocalScale({1, 1, 1});
    }
    if (Sound::IsUsable()) {
        Sound::Instance()->SetBGMVolume(0.1f);
        Sound::Instance()->PlayEffect("BGM/Result_Success", 0.7f, Sound::NONE);
    }
    OnFontTextureChanged();
}

// Lights the earned stars one after another. With three stars there are two pauses, each lasting
// the star's pop-in plus STAR_GAP, and none after the last.
engine::Routine MenuGameEnd::StarAnimation() {
    co_await engine::WaitForSeconds{STAR_START_DELAY};
    // The clamp keeps the index inside AssetStar whatever count was received or calculated; zero
    // or less lights nothing.
    const int count = std::clamp(static_cast<int>(ResultData.CountStar), 0, STAR_COUNT);
    for (int i = 0; i < count; ++i) {
        const float popIn = LightStar(i);
        if (i + 1 < count) co_await engine::WaitForSeconds{popIn + STAR_GAP};
    }
}

// Starts one star and returns its pop-in time, so StarAnimation can wait before the next. The
// index must lie within AssetStar.
float MenuGameEnd::LightStar(int index) {
    const srdAssetStar& star = Components.TabResult.AssetStar[static_cast<std::size_t>(index)];
    // Captures the handle and index by value because it usually runs after this method has
    // returned; if the effect object is gone by then, Show ignores it. Index 0 plays
    // "Effect/Star1".
    const auto landed = [effect = star.EffectObject, index] {
        Show(effect, true);
        if (Sound::IsUsable())
            Sound::Instance()->PlayEffect("Effect/Star" + std::to_string(index + 1), 0.5f, Sound::NONE);
    };
    if (engine::TweenRotation* turn = star.TWRotation.Get()) {
        turn->ResetToBeginning();
        turn->SetEnabled(true);
    }
    if (engine::SpriteAnimator* glow = star.SPA_Effect.Get()) glow->Play(STAR_EFFECT_CLIP);
    engine::TweenScale* pop = star.TSScale.Get();
    if (pop) {
        // Rewinds for a repeated showing and sets the callback before enabling, so the landing
        // cannot be missed. The star is made visible only afterwards, already in its starting
        // pose.
        pop->ResetToBeginning();
        pop->SetOnFinished(landed);
        pop->SetEnabled(true);
    }
    Show(star.Object, true);
    // A star without its pop-in lands at once.
    if (!pop) landed();
    return pop ? pop->duration : 0;
}

// Builds the monster figure on the result tab, and can be repeated since an existing animation
// component is reused. The skeleton argument is ignored; the data comes from the room's monster.
void MenuGameEnd::OnLoadMonser(const engine::SkeletonData* /*skeleton*/) {
    engine::GameObject* figure = Components.TabResult.MonsterObject.Get();
    GameMonster* monster = RoomMonster();
    if (!figure || !monster) return;
    figure->SetActive(true);
    auto* anim = figure->GetComponent<engine::SkeletonAnimation>();
    if (!anim) anim = figure->AddComponent<engine::SkeletonAnimation>();
    auto skeleton = monster->CreateSkeletonDataAsset(kFigureRenderDepth, 1);
    // Only a boss brings its figure into the room; any other stage's monster is loaded here.
    if (!skeleton) {
        monster->LoadMonsterAsset(monster->MonsterIndex);
        skeleton = monster->CreateSkeletonDataAsset(kFigureRenderDepth, 1);
    }
    if (!skeleton)
        engine::Log::Warning("MenuGameEnd: monster " + std::to_string(monster->MonsterIndex) +
                             " has no figure; the result shows its shadow only");
    // Data and sorting order are set before Initialize, which builds the figure from them. A null
    // skeleton is passed on as well, so an earlier stage's figure does not remain.
    anim->SetSkeletonData(skeleton);
    // The figure draws by its sorting order among the screen's widgets: at 0 the tab's own
    // backgrounds cover it and only the shadow below it shows.
    anim->SetSortingOrder(kFigureRenderDepth);
    anim->Initialize();
    const auto& places = GameMonster::MONSTER_POSITION_LIST();
    const auto place = places.find(monster->MonsterIndex);
    // A monster without an entry in the table keeps the position and scale the object already has.
    if (place != places.end()) {
        figure->SetLocalPosition(place->second.Result.Position);
        figure->SetLocalScale(place->second.Result.Scale);
    }
}

// Ignored on the failed tab, where the flag keeps the false value from ResetLook.
void MenuGameEnd::SetIsFinishedPost(bool blFinished) {
    if (PresentTab == endTabType::FAILED) return;
    Data_IsFinishedPost = blFinished;
}

// Until the scale-in has finished, the ranking slots are anchored again on each update because
// their parent's size is changing; afterwards they stay put.
void MenuGameEnd::Update() {
    if (IsFadeIn) return;
    if (StageRanking* ranking = Ranking()) ranking->UpdateSlotAnchor();
}

// Shows the received ranking in the strip, which is emptied first so old rows cannot mix with new
// ones.
engine::Routine MenuGameEnd::OnWebSuccess_LeaderBoard(CommCmdInstance& /*ciInstance*/,
                                                      endSTOCCommand /*enCommand*/,
                                                      const engine::OrderedJson& jsData,
                                                      const std::any& /*vaParameter*/) {
    StageRanking* ranking = Ranking();
    if (ranking) ranking->Reset();
    JsonNode data(jsData, "ROOM_RECORD");
    // Read before the move below, after which data must no longer be used. A record without a
    // stage index counts as stage 0.
    const int stage = data.GetInt("StageIndex", 0);
    if (Friend* friends = Friend::Existing()) friends->SetLastLeaderBoardData(std::move(data));
    // A pass shows no tab, so its data is stored but no ranking is drawn.
    if (ranking && ResultData.Reason != endGameOverReason::GAME_OVER_PASS)
        ranking->CoordinateRank(stage, true);
    co_return;
}

// Finishes at once: without an answer the ranking strip stays as it was and the rest of the result
// is unaffected.
engine::Routine MenuGameEnd::OnWebFailure_LeaderBoard(CommWWWInstance& /*clInstance*/,
                                                      const std::any& /*vaParameter*/) {
    co_return;
}

// Opens at most one tutorial step, the first that fits stage, phase, turn and present tab. The
// result is OPENED if one was started, CHECKED if no step list exists, and NONE if the check was
// held back or nothing fitted.
endTutorialReturnFlag MenuGameEnd::CheckTutorial(endTutorialConditionType enCondition, int itStage,
                                                 int itTurn, std::uint32_t enFlags) {
    // In a game room a clear condition waits until the monster reports the stage as cleared.
    if (enCondition == endTutorialConditionType::CLEAR && Scene::IsGameRoom()) {
        const GameMonster* monster = RoomMonster();
        if (monster && !monster->IsStageClear(false)) return endTutorialReturnFlag::NONE;
    }
    // While a tutorial menu is active, only callers passing LEAF may go on, so steps do not stack
    // up by accident.
    if (!(enFlags & MenuTutorialCheck::LEAF) && IsActive(TypeMenuTutorial))
        return endTutorialReturnFlag::NONE;
    if (!ListTutorialElement) return endTutorialReturnFlag::CHECKED;
    // A copy, because remove erases from the live list during the loop; the step references stay
    // valid.
    const std::vector<srdTutorialElement> steps = *ListTutorialElement;
    const auto remove = [this](const srdTutorialElement& step) {
        // Tested again because CoordinateTutorial runs before the last remove and the list may be
        // gone by then.
        if (!ListTutorialElement) return;
        auto& list = *ListTutorialElement;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const srdTutorialElement& e) { return e.Index == step.Index; }),
                   list.end());
    };
    for (const srdTutorialElement& step : steps) {
        // The step names the tab it belongs to; its condition is not compared.
        if (step.Stage != itStage || step.PhaseIndex != Tutorial::PhaseIndex()) continue;
        // A step with turn -1 fits every turn. AfterScaleIn passes -1 as the turn, so from there
        // only such steps can match.
        if (step.Turn != itTurn && step.Turn != -1) continue;
        if (ParseMember<endTabType>(step.ExecuteValue) != PresentTab) continue;
        if (step.IsOnceRun && !step.OnceRunKey.empty()) {
            // A step that ran before is recognised by its key being stored as its own value. It is
            // dropped from the list and the search goes on to the next step.
            if (engine::PreferenceStore::Main().GetString(step.OnceRunKey) == step.OnceRunKey) {
                remove(step);
                continue;
            }
            // Stored before the step opens, so it counts as run even if the player leaves midway.
            engine::PreferenceStore::Main().SetString(step.OnceRunKey, step.OnceRunKey);
        }
        CoordinateTutorial(step);
        remove(step);
        return endTutorialReturnFlag::OPENED;
    }
    return endTutorialReturnFlag::NONE;
}

}  // namespace game
