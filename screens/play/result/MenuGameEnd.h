#pragma once
// MenuGameEnd is the result screen of a stage in the game room. On a clear it cashes in the
// units left on the board, lets a gold key fly to the in-game display when the server granted a
// red star, dims the room and scales in the result tab (stage, stars, bonuses, reward, the
// monster's figure and the stage's friend leaderboard); on a failure it scales in the failed
// tab with its offers to go on. Its buttons continue, restart, buy extra turns or a revert, or
// leave the room; one request at a time (the static State). Cloned from "Menu_Game_End" on
// first use and reused for every later game; the room scene opens it with the result record.
// Use: MenuGameEnd::ShowResult(result);

#include <any>
#include <array>
#include <string_view>

#include "core/values/EnumText.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "net/comm/CommTypes.h"
#include "net/reception/ReceptionTypes.h"

namespace engine {
class GameObject;
class SkeletonData;
class SpriteAnimator;
class TweenRotation;
class TweenScale;
class UILabel;
class UIPanel;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class CommCmdInstance;
class CommWWWInstance;
class StageRanking;

class MenuGameEnd : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuGameEnd";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Opens the screen over the highest menu on the menu layer with the stage's result as its
    // open parameter; none when it cannot be made.
    static MenuGameEnd* ShowResult(const srd_COMMAND_STOC_GAME_RESULT& result);

    enum class endTabType : std::int32_t { NONE = -1, RESULT = 0, FAILED = 1, MAX_COUNT = 2 };
    enum class endButtonType : std::int32_t {
        NONE = -1,
        CLOSE = 0,
        CONTINUE = 1,
        RESTART = 2,
        BIG_RESTART = 3,
        ADD_TURN = 4,
        ADD_FREE_TURN = 5,
        REVERT_TURN = 6,
        STAR_CONTINUE = 7,
        STAR_RESTART = 8,
        NEXT_STAGE = 9,
        RETURN = 10,
        ADD_TURN_05 = 11,
        ADD_TURN_10 = 12,
        ADD_TURN_20 = 13,
        BOAST = 14,
        MAX_COUNT = 15
    };
    static constexpr int BUTTON_COUNT = static_cast<int>(endButtonType::MAX_COUNT);
    static constexpr int MAXIMUM_START_COUNT = 3;
    static constexpr int STAR_COUNT = 3;
    using ButtonChoice = std::array<bool, BUTTON_COUNT>;

    // Durations of the fades and waits of the result sequence, in seconds.
    static constexpr float DIM_FADE_DURATION = 0.5f;
    static constexpr float SCALE_IN_DURATION = 0.2f;
    static constexpr float SCALE_OUT_DURATION = 0.5f;
    static constexpr float CLEAR_START_DELAY = 0.5f;
    static constexpr float BONUS_UNIT_INTERVAL = 0.1f;
    static constexpr float STAR_START_DELAY = 0.3f;
    // The pause after a star's pop-in before the next star starts.
    static constexpr float STAR_GAP = 0.3f;
    static constexpr const char* STAR_EFFECT_CLIP = "Result_Star_Effect";

    // One button of a tab: its node "_bt_{member}", title and price parts; a missing node gives
    // an entry that ignores everything.
    struct cldButtonData {
        engine::Handle<engine::GameObject> Object_Main;
        engine::Handle<engine::UILabel> Label_Title;
        engine::Handle<engine::UILabel> Label_Value;
        engine::Handle<engine::GameObject> Widget_Price;
        engine::Handle<engine::UISprite> Sprite_Icon;  // the price widget's currency icon
        void SetActive(bool blShown) const;
    };
    struct srdAssetStar {
        engine::Handle<engine::GameObject> Object;
        engine::Handle<engine::GameObject> EffectObject;
        engine::Handle<engine::SpriteAnimator> SPA_Effect;
        engine::Handle<engine::TweenRotation> TWRotation;
        engine::Handle<engine::TweenScale> TSScale;
    };
    struct srdResultTab {
        std::string ProductID;
        engine::Handle<engine::GameObject> OBMain;
        engine::Handle<engine::UILabel> LBClearStage;
        engine::Handle<engine::UILabel> LabelClearScore;
        engine::Handle<engine::UILabel> LabelStarBonus_Count;
        engine::Handle<engine::UILabel> LabelStarBonus_Ratio;
        engine::Handle<engine::UILabel> LabelCardBonus_Ratio;
        engine::Handle<engine::UILabel> LBPresentScore;
        std::array<cldButtonData, BUTTON_COUNT> ButtonArray;
        engine::Handle<engine::GameObject> OBRewardItem;
        engine::Handle<engine::GameObject> RewardTitleBG;
        engine::Handle<engine::UISprite> SPRewardIcon;
        engine::Handle<engine::UILabel> LBRewardTitle;
        engine::Handle<engine::GameObject> Subtitle;
        engine::Handle<engine::UILabel> SubtitleLabel;
        engine::Handle<engine::GameObject> MonsterObject;
        std::array<srdAssetStar, STAR_COUNT> AssetStar;
    };
    struct srdFailedTab {
        engine::Handle<engine::GameObject> OBMain;
        engine::Handle<engine::GameObject> SPBubbleStaff;
        engine::Handle<engine::GameObject> SPBubbleTurn;
        engine::Handle<engine::GameObject> SPBubbleTime;
        engine::Handle<engine::UILabel> LBPresentScore;
        engine::Handle<engine::GameObject> Subtitle;
        engine::Handle<engine::UILabel> SubtitleLabel;
        engine::Handle<engine::UILabel> CoinLabel;
        engine::Handle<engine::UISprite> CoinIcon;  // the balance row's currency icon
        std::array<cldButtonData, BUTTON_COUNT> ButtonArray;
    };
    struct srdComponents {
        engine::Handle<engine::GameObject> OBMainObject;
        engine::Handle<engine::GameObject> OBRankingObject;
        engine::Handle<engine::GameObject> OBClickPrevention;
        engine::Handle<engine::UIPanel> PNClickPrevention;
        engine::Handle<engine::UIPanel> PNContents;
        engine::Handle<engine::UIPanel> PNMain;
        srdResultTab TabResult;
        srdFailedTab TabFailed;
        engine::Handle<StageRanking> Ranking;
    };
    // What the failed tab shows for a way the game ended.
    struct srdFailedLayout {
        ButtonChoice Buttons{};
        std::string_view TitleKey;
        std::string_view Bubble;  // "_spTurn", "_spTime" or empty
    };

    // Whether a request from this screen is pending (shared by every place that changes it).
    static endProgressState State;

    // The result tab's buttons: the two star buttons when the clear is neither a new record nor
    // a full three stars (or in developer mode), else continue.
    [[nodiscard]] static ButtonChoice ChooseResultButtons(bool blNewStageRecord, int itStageStar,
                                                          bool blDevMode);
    [[nodiscard]] static srdFailedLayout ChooseFailedLayout(endGameOverReason enReason, int itUndoCount,
                                                            bool blRewardedTurnOffered);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void CoordinatePanelDepth() override;
    bool SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                      bool blEnableMessage) override;
    void OnBeforeVisible() override;
    void OnAfterVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    endTutorialReturnFlag CheckTutorial(endTutorialConditionType enCondition, int itStage, int itTurn,
                                        std::uint32_t enFlags) override;

    // False while the result tab is shown; changes nothing.
    [[nodiscard]] bool ProcessClose() const { return PresentTab != endTabType::RESULT; }
    void StartFadeOutScale();
    void OnLoadMonser(const engine::SkeletonData* skeleton);
    void OnUpdatePlayerStatus();
    // Whether the paid offers of the failed tab cost coins (else diamonds), by the catalogue.
    [[nodiscard]] static bool OffersCostCoins();
    [[nodiscard]] bool IsFinishedPost() const { return Data_IsFinishedPost; }
    void SetIsFinishedPost(bool blFinished);

    engine::Routine OnWebSuccess_LeaderBoard(CommCmdInstance& ciInstance, endSTOCCommand enCommand,
                                             const engine::OrderedJson& jsData, const std::any& vaParameter);
    engine::Routine OnWebFailure_LeaderBoard(CommWWWInstance& clInstance, const std::any& vaParameter);
    static engine::Routine OnFailureRoomExit(CommWWWInstance& clInstance, const std::any& vaParameter);
    static engine::Routine OnWebFailure(const std::any& vaParameter);

    [[nodiscard]] endTabType GetPresentTab() const { return PresentTab; }
    [[nodiscard]] bool GetIsFadeIn() const { return IsFadeIn; }
    [[nodiscard]] const srd_COMMAND_STOC_GAME_RESULT& GetResultData() const { return ResultData; }
    [[nodiscard]] const ButtonChoice& ButtonActive() const { return ButtonAcitveArray; }
    [[nodiscard]] StageRanking* Ranking() const;

    srdComponents Components;

  private:
    void FindComponents();
    void ResetLook();
    engine::Routine ClearSequence();
    void StartDimFade(float flFrom, float flTo, std::function<void()> onFinish);
    void StartScale(float flFrom, float flTo, float flDuration, std::function<void()> onFinish);
    void CoodinateResult();
    void CoordinateResultTab();
    void CoordinateFailedTab();
    void AfterScaleIn();
    engine::Routine StarAnimation();
    // Lights star `index`: its tweens from their beginning; its effect and sound when the scale
    // tween completes. Returns how long the pop-in takes.
    float LightStar(int index);
    void SendRoomClose();
    static void Purchase(std::string_view stProductID, int itParam);
    static void RearmTurnWarnings();
    void ShowFreeTurnAd();
    [[nodiscard]] int RoomStageIndex() const;

    endTabType PresentTab = endTabType::NONE;
    bool IsFadeIn = false;
    bool Data_IsFinishedPost = false;
    ButtonChoice ButtonAcitveArray{};
    srd_COMMAND_STOC_GAME_RESULT ResultData;
};

template <>
struct EnumMembers<MenuGameEnd::endTabType> {
    using E = MenuGameEnd::endTabType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"}, {E::RESULT, "RESULT"}, {E::FAILED, "FAILED"}, {E::MAX_COUNT, "MAX_COUNT"}};
};

template <>
struct EnumMembers<MenuGameEnd::endButtonType> {
    using E = MenuGameEnd::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"},
                                                               {E::CLOSE, "CLOSE"},
                                                               {E::CONTINUE, "CONTINUE"},
                                                               {E::RESTART, "RESTART"},
                                                               {E::BIG_RESTART, "BIG_RESTART"},
                                                               {E::ADD_TURN, "ADD_TURN"},
                                                               {E::ADD_FREE_TURN, "ADD_FREE_TURN"},
                                                               {E::REVERT_TURN, "REVERT_TURN"},
                                                               {E::STAR_CONTINUE, "STAR_CONTINUE"},
                                                               {E::STAR_RESTART, "STAR_RESTART"},
                                                               {E::NEXT_STAGE, "NEXT_STAGE"},
                                                               {E::RETURN, "RETURN"},
                                                               {E::ADD_TURN_05, "ADD_TURN_05"},
                                                               {E::ADD_TURN_10, "ADD_TURN_10"},
                                                               {E::ADD_TURN_20, "ADD_TURN_20"},
                                                               {E::BOAST, "BOAST"},
                                                               {E::MAX_COUNT, "MAX_COUNT"}};
};

}  // namespace game
