#pragma once
// BoardEvents is what the board and the stage's monster tell the layers above them: effects and
// sounds to play, what the in-game display and the tutorial should show, what the player state
// counts, the turn record and the end of the game. The board owns one and the monster owns one;
// the room's services, a headless player and the tests' recorders connect to them and keep the
// connections (see Signal.h). Nothing here answers: what the board must ask is BoardServices.
// Use: connections += board.Events().GameOver.Connect([](endGameOverReason r) { ... });

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "board/model/BoardEnums.h"
#include "board/model/BoardReportTypes.h"
#include "board/model/DEFINE_BOARD.h"
#include "board/model/Point.h"
#include "board/model/Signal.h"

namespace game {

struct srdGameTurnReport;

// What the in-game display reads of the board when the printed turns change: the turns left as
// printed and the turns the stage gave (limit and bought turns), which the star gauge measures
// against. A snapshot, so the display never reaches back into the board for it.
struct BoardTurnState {
    int TurnsLeft = 0;
    int GivenTurn = 0;
};

// The scale of an effect shown at its own size.
inline constexpr BoardVector3 kEffectNaturalScale{1.0f, 1.0f, 1.0f};

struct BoardEvents {
    // Effects, sounds and the camera; a delay of 0 means at once.
    Signal<void(endEffectType, Point)> EffectPlayed;
    Signal<void(endEffectType, Point, float /*delay*/, BoardVector3 /*scale*/)> EffectReserved;
    Signal<void(endEffectType, Point, int, int)> EffectWithParamsPlayed;
    // An effect whose second parameter is a text (the stage clear banner's turns left).
    Signal<void(endEffectType, Point, int, const std::string&)> EffectWithTextPlayed;
    Signal<void(std::string_view /*path*/, float /*volume*/, BoardSoundFlag)> SoundPlayed;
    Signal<void(std::string_view /*path*/, float /*delay*/, float /*volume*/, BoardSoundFlag)> SoundReserved;
    Signal<void()> SoundHistoryCleared;
    Signal<void(float)> MusicVolumeChanged;
    Signal<void(float /*amount*/, float /*duration*/)> Shaken;

    // The board's own combo labels.
    Signal<void(int /*count*/)> ComboShown;
    Signal<void(int /*cappedCount*/)> CombineCountShown;
    Signal<void()> ComboEffectsEnded;

    // The player state.
    Signal<void(BoardAchievement, const std::string& /*target*/)> AchievementEarned;
    // A card's abilities have been applied: its slot may be used again.
    Signal<void(int /*slot*/, bool /*usable*/)> CardSlotUsableChanged;
    Signal<void()> ItemUseCountCleared;
    // The stage-start reply the player state keeps (clear type, turn limit, try count, set-up).
    Signal<void(const nlohmann::ordered_json&)> StageReceived;
    Signal<void(int /*stageIndex*/)> PlayStageChosen;

    // The turn record for the local scorer, the goal reports (HURDLE_COMPLETE 1, HURDLE_FAILED 2)
    // and the end of the game; the result command waits 1 s, then reads the board's result.
    Signal<void(const srdGameTurnReport&)> TurnReported;
    Signal<void(int /*action*/, int, int, int)> GameActionReported;
    Signal<void(endGameOverReason)> GameOver;
    Signal<void()> RewardedTurnAdWanted;

    // Scene, menus and the tutorial overlay.
    Signal<void()> StageFaded;
    Signal<void()> MenusClosedForGameOver;
    Signal<void(int /*confirmType*/)> ConfirmAsked;
    Signal<void()> TutorialHidden;
    Signal<void()> UnitHighlightEnded;
    Signal<void(int /*condition*/, int /*stageIndex*/, int /*turn*/)> TutorialChecked;
    // The display's tutorial update, every tick in READY and NEXT_TURN and after each turn.
    Signal<void()> TutorialUpdateDue;

    // The in-game display.
    Signal<void()> DisplayShown;
    Signal<void()> QuestInitialized;
    Signal<void()> ClearConditionInitialized;
    Signal<void(const std::string& /*starScore*/, int /*limitTurn*/)> ScoreInitialized;
    Signal<void()> QuestChanged;
    Signal<void()> StoryUnitChanged;
    Signal<void()> ClearConditionChanged;
    Signal<void(int /*image*/)> BossCaptionChanged;
    Signal<void(const BoardTurnState&)> TurnsLeftChanged;
    Signal<void(int /*score*/)> ScoreChanged;
    Signal<void()> ElementCannotMove;
    Signal<void()> NextTurnStarted;
    Signal<void()> ObstacleChanged;
    Signal<void(int /*slot*/, bool /*shown*/)> ClearStampChanged;
    Signal<void(int /*slot*/, bool /*shown*/)> FailedStampChanged;
    // A goal was decided (the room scene's goal-state hook).
    Signal<void()> GoalChanged;
};

}  // namespace game
