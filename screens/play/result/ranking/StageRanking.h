#pragma once
// StageRanking is the stage's friend leaderboard: a sideways strip of six recycled rank slots
// (rank, nickname, picture, score, stars, the world rate text) over the leaderboard records of
// the friend list, dragged sideways, with a loading, a no-record and an error look. A component
// placed in a screen's template ("Pre_Stage_Ranking"); its host initialises it with itself as
// caller, resets it on each showing and fills it when the record reply arrives. It holds its
// nodes and its caller by weak handle, so it must not outlive nothing in particular.
// Use: ranking->Initialize(this, StageRanking::endStageRankingType::NONE); ranking->CoordinateRank(0, true);

#include <any>
#include <array>
#include <string_view>

#include "core/values/EnumText.h"
#include "data/json/JsonNode.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "screens/play/result/ranking/RankStrip.h"

namespace engine {
class GameObject;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UITexture;
class TemplateFields;
}  // namespace engine

namespace game {

class CommWWWInstance;
class Menu;
class cldRecordElement;

class StageRanking : public engine::Component {
  public:
    static constexpr const char* kComponentName = "StageRanking";
    static constexpr const char* kTemplateName = "Pre_Stage_Ranking";
    static constexpr int MAX_RANK_SLOT_COUNT = RankStrip::MAX_RANK_SLOT_COUNT;
    // Where slot 0 sits in the main panel when the container offset is zero.
    static constexpr float STRIP_ORIGIN_X = -106;
    // The background of the card that shows the player's own record.
    static constexpr std::string_view MINE_SPRITE_NAME = "Image_Panel_Center_Mine";
    static constexpr const char* BLANK_SPRITE = "Blank";

    enum class endStageRankingType : std::int32_t { NONE = -1, BUTTON_RESET = 0 };
    enum class endButtonType : std::int32_t { NONE = -1, RESET = 0, QUESTION = 1, MINE_RANKING = 2 };

    struct srdRankingSlot {
        engine::Handle<engine::GameObject> ObjectMain;
        engine::Handle<engine::GameObject> Transform_Content;
        engine::Handle<engine::GameObject> ObjectRankingImage;
        engine::Handle<engine::UILabel> RankLabel;
        engine::Handle<engine::UISprite> SpriteWorldGrade;
        std::array<engine::Handle<engine::GameObject>, 3> ObjectArrayStar;
        engine::Handle<engine::GameObject> ProfileBG;
        engine::Handle<engine::GameObject> ProfileFrame;
        engine::Handle<engine::UISprite> SpriteBG;
        engine::Handle<engine::UITexture> TextureProfile;
        engine::Handle<engine::UILabel> Nick;
        engine::Handle<engine::UILabel> Score;
        engine::Handle<engine::UILabel> LabelClearDesc;
        const char* StringSpriteName = "Image_Panel_Center_00";
    };

    void ApplyFields(const engine::TemplateFields& fields) override;
    void Awake() override;

    void Initialize(Menu* cmCaller, endStageRankingType enType);
    void Reset();
    // Lays the rows out from the friend list's leaderboard data; the stage is not used.
    void CoordinateRank(int itStage, bool blSortMine);
    void CoordinateRankError();
    // Asks for a stage's records, or lays out the kept ones when the same stage was asked last.
    void OnReadRecord(int itStageIndex);
    engine::Routine OnWebSuccess_LeaderBoard(JsonNode jsData);
    engine::Routine OnWebFailure_LeaderBoard(const std::string& stURL);
    engine::Routine OnClickFunc(engine::GameObject* goCaller);

    // The scroll back to its start: the strip at rest inside the view, no momentum.
    void Reset_Transform();
    void UpdatePanel();
    void UpdateSlotAnchor();
    void SetPanelDepth(int itDepth);
    // Runs the recycling for a sideways movement of the strip (negative: to the left).
    void OnScrollMoving(float flDeltaX);

    [[nodiscard]] const RankStrip& Strip() const { return Strip_; }
    [[nodiscard]] engine::GameObject* SlotObject(int itSlot) const;
    [[nodiscard]] endStageRankingType RankingType() const { return RankingType_; }

    bool DataDefaultSortMine = true;
    int StageIndex = 0;

  private:
    void FindNodes();
    void CoordinateType();
    void ResetSlot(int itSlot);
    void FillSlot(int itSlot, const cldRecordElement& clRecord);
    void PlaceSlots();
    [[nodiscard]] bool IsSlotVisible(int itSlot) const;
    // The main panel's rest position for the laid-out strip (see Reset_Transform).
    [[nodiscard]] float RestShift() const;

    engine::Handle<engine::GameObject> ObjectDot;
    engine::Handle<engine::GameObject> ObjectLoading;
    engine::Handle<engine::UILabel> LabelDesc;
    engine::Handle<engine::GameObject> ObjectMainPanel;
    engine::Handle<engine::UIPanel> PanelMain;
    engine::Handle<engine::UIPanel> PanelSub;
    engine::Handle<engine::UIScrollView> ScrollView;
    engine::Handle<engine::GameObject> ObjectSubPanelBG;
    engine::Handle<engine::GameObject> ObjectDefaultContainer;
    engine::Handle<engine::GameObject> ObjectBT_Reset;
    engine::Handle<engine::GameObject> ObjectBT_Question;
    engine::Handle<engine::GameObject> ObjectBT_MineRanking;
    std::array<srdRankingSlot, MAX_RANK_SLOT_COUNT> RankSlots;
    engine::Handle<Menu> InstanceMenuCaller;
    endStageRankingType RankingType_ = endStageRankingType::NONE;
    bool IsInitialize = false;
    float lastScrollX_ = 0;
    RankStrip Strip_;
};

template <>
struct EnumMembers<StageRanking::endButtonType> {
    using E = StageRanking::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"}, {E::RESET, "RESET"}, {E::QUESTION, "QUESTION"}, {E::MINE_RANKING, "MINE_RANKING"}};
};

}  // namespace game
