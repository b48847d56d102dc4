#pragma once
// MenuRoomPrivate is the in-game display that stands over the board for one game in the room:
// the board frame and its tiles, the seven in-game item slots, the three main goal slots, the
// boss caption, the interference panel, the turn gauge with its star marks, the item
// description panel and the two blinds; it keeps a quest strip and a row of story units hidden.
// It owns no game data: the board, the monster and the room call its RoomDisplay hooks and it
// reads the player state, the seat's board and the room's monster. It also takes the room's
// stage tutorials: the gate, the highlights of its widgets, the step kinds that change the game,
// and the walk over the stage's story units before the goal popup.
// A static menu of the room scene (template "Menu_Room_Private"); the scene keeps it for its
// whole life. DataInstance_RoomPrivate points at it while it exists.
// Use: room.MenuRoomPrivateInstance = Menu::InstanceMenu<MenuRoomPrivate>(9); display->Reset();

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/EnumMembers.h"
#include "data/item/ItemIndex.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "scenes/room/RoomDisplay.h"
#include "screens/play/room/ScoreGauge.h"

namespace engine {
class GameObject;
class UIAnchor;
class UIButtonMessage;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class GameMonster;
class ObstacleInformation;
class PrefabSlotTarget;
class SceneRoomPrivate;

// The display's base: a menu whose only behaviour of its own is the base creation.
class MenuRoom : public Menu {};

#define GAME_MENU_ROOM_BUTTON_LIST(X) \
    X(NONE, -1) X(SELECT_ITEM, 0) X(PAUSE, 1) X(QUEST, 2) X(SCORE_INCREASE, 3) X(CLOSE_DESC, 4)
#define GAME_MENU_ROOM_BOSS_IMAGE_LIST(X) X(NONE, 0) X(NORMAL, 1) X(CRYING, 2)
#define GAME_MENU_ROOM_CLEAR_CONDITION_LIST(X) X(SLOT_1, 0) X(SLOT_2, 1) X(SLOT_3, 2) X(MAX_SLOT, 3)

GAME_DECLARE_ENUM(endRoomPrivateButtonType, GAME_MENU_ROOM_BUTTON_LIST)
GAME_DECLARE_ENUM(endRoomPrivateBossImage, GAME_MENU_ROOM_BOSS_IMAGE_LIST)
GAME_DECLARE_ENUM(endRoomPrivateClearCondition, GAME_MENU_ROOM_CLEAR_CONDITION_LIST)

class MenuRoomPrivate : public MenuRoom, public RoomDisplay {
  public:
    static constexpr std::string_view kClassName = "MenuRoomPrivate";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    using endButtonType = endRoomPrivateButtonType;
    using endBossStageImage = endRoomPrivateBossImage;
    using endClearConditionType = endRoomPrivateClearCondition;

    static constexpr int ITEM_SLOT_COUNT = 7;
    static constexpr int MAX_COUNT_CLEAR_LABEL = 3;
    static constexpr int QUEST_MAX_SLOT = 4;
    static constexpr int DEFAULT_QUEST_BG_HEIGHT = 24;
    static constexpr int QUEST_BG_HEIGHT_INTERVAL = 25;
    static constexpr int QUEST_BG_WIDTH_INTERVAL = 42;
    static constexpr float STAR_ICON_OFFSET = -16.0f;
    static constexpr int MAX_STORY_UNIT_SLOT = 13;
    static constexpr engine::Color DEFAULT_COLOR{1, 1, 1, 1};
    static constexpr engine::Color DISABLE_COLOR{0.8f, 0.8f, 0.8f, 1};
    static constexpr engine::Color LOCKED_ICON_COLOR{70 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1};
    static constexpr std::string_view IMAGE_SCORE_STAR_ON = "Image_Room_Star_3";
    static constexpr std::string_view IMAGE_SCORE_STAR_OFF = "Image_Room_Star_4";
    static constexpr int COUNT_FONT_SIZE_EMPTY = 43;
    static constexpr int COUNT_FONT_SIZE = 22;
    static constexpr float BLIND_ALPHA = 0.5f;
    // The slot of each in-game item, in slot order.
    static constexpr std::array<endItemIndex, ITEM_SLOT_COUNT> SLOT_ITEMS = {
        endItemIndex::ITEM_INDEX_RESTORE,       endItemIndex::ITEM_INDEX_STAFF,
        endItemIndex::ITEM_INDEX_REMIX,         endItemIndex::ITEM_INDEX_SPRAY,
        endItemIndex::ITEM_INDEX_STAR_BOOSTER,  endItemIndex::ITEM_INDEX_BOMB,
        endItemIndex::ITEM_INDEX_STOP_OBSTACLE,
    };

    struct srdBoard {
        engine::Handle<engine::UISprite> SpriteFrame;
        engine::Handle<engine::UISprite> SpriteScoreBG;
        engine::Handle<engine::UISprite> SpriteBoard;
        engine::Handle<engine::UILabel> LabelScore;
    };
    struct srdItemSlot {
        bool IsEnable = false;
        endItemIndex ItemIndex = endItemIndex::ITEM_INDEX_UNKNOWN;
        engine::Handle<engine::UILabel> LabelCount;
        engine::Handle<engine::UIButtonMessage> BTMessage;
        engine::Handle<engine::GameObject> ObjectTransform;
        engine::Handle<engine::GameObject> ObjectSlot;

        // Stores the item and writes it into the slot's button: the number and the member name.
        void SetItem(endItemIndex enItem);
    };
    struct srdQuestContent {
        engine::Handle<engine::UILabel> LabelContent;
        engine::Handle<engine::UILabel> LabelClear;
        engine::Handle<engine::UILabel> LabelClearGrade;
        engine::Handle<engine::UILabel> LabelClearTail;
        engine::Handle<engine::UISprite> Icon;
        int Index = 0;
    };
    struct srdQuest {
        engine::Handle<engine::GameObject> ObjectQuest;
        std::array<srdQuestContent, QUEST_MAX_SLOT> Contents;
        engine::Handle<engine::UISprite> SpriteBG;
        engine::Handle<engine::UIAnchor> AnchorTitle;
    };
    struct cldScoreRate {
        engine::Handle<engine::GameObject> ObjectMain;
        engine::Handle<engine::GameObject> ObjectUp;
        engine::Handle<engine::UISprite> ScoreGauge;
        float GaugeWidth = 0.0f;
        int Star = 0;
        std::array<engine::Handle<engine::UISprite>, 3> StarObject;
        game::ScoreGauge Gauge;
    };
    struct cldComponents {
        srdBoard Board;
        std::array<engine::Handle<engine::GameObject>, MAX_COUNT_CLEAR_LABEL> TargetSlot;
        std::array<engine::Handle<engine::GameObject>, MAX_STORY_UNIT_SLOT> StoryUnitSlot;
        engine::Handle<engine::GameObject> StoryMovingUnit;
        engine::Handle<engine::GameObject> TransformContents;
        engine::Handle<engine::GameObject> TransformTopContents;
        engine::Handle<engine::GameObject> TransformBottomContents;
        engine::Handle<engine::GameObject> ObjectBossCaption;
        engine::Handle<engine::GameObject> ObjectBossPortraitNormal;
        engine::Handle<engine::GameObject> ObjectBossPortraitCrying;
        engine::Handle<engine::GameObject> ObjectTurn;
        engine::Handle<engine::GameObject> ObjectTurnCaption;
        // [column][row]
        std::array<std::array<engine::Handle<engine::GameObject>, 5>, 5> ObjectBoardArray;
        std::array<std::array<engine::Handle<engine::GameObject>, 5>, 5> ObjectEmptyBoardArray;
        engine::Handle<engine::UISprite> SpriteBlind1;
        engine::Handle<engine::UISprite> SpriteBlind2;
        engine::Handle<engine::GameObject> DescMessagePanel;
        engine::Handle<engine::UILabel> DescMessageLabel;
        std::array<srdItemSlot, ITEM_SLOT_COUNT> ItemSlots;
        engine::Handle<ObstacleInformation> Obstacle;
        srdQuest Quest;
        cldScoreRate Score;
    };

    MenuRoomPrivate();
    ~MenuRoomPrivate() override;

    // The display while it exists.
    [[nodiscard]] static MenuRoomPrivate* DataInstance_RoomPrivate();
    // The blind of the display, read without holding it; down without a display.
    [[nodiscard]] static bool Is_Active_Blind();
    [[nodiscard]] static endBlindType Type_Active_Blind();

    // --- menu overrides ---
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void CoordinateLanguageByChangeLocalizationType() override;
    bool SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                      bool blEnableMessage) override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    void OnChangeHurdleState() override {}

    // --- the room's calls (RoomDisplay) ---
    void Reset() override;
    [[nodiscard]] engine::Vec2 BoardPosition() const override;
    void OnUpdate() override;
    void SetActiveBlind(bool blActive, endBlindType enType, int itParam, float flAlpha) override;
    [[nodiscard]] bool IsActiveBlind() const override { return Data_Is_Active_Blind; }
    [[nodiscard]] endBlindType TypeActiveBlind() const override { return Data_Type_Active_Blind; }
    void SetActiveItemDesc(bool blActive, endItemIndex enItem) override;
    void OnQuestSlotDontPassHurdle(int itIndex) override;
    void OnProcessItemUseEndInTutorial(endItemIndex enItem) override;
    engine::Routine ProcessUnitUse(std::string stUnitUse) override;

    // --- the board's and the monster's calls (RoomDisplay) ---
    bool UpdateTutorial() override;
    void OnUpdateTurn(int itTurnsLeft, int itGivenTurn) override;
    // The score label shows the board's score as it changes.
    void OnUpdateScore(int itScore) override;
    void OnInitializeScore(const std::string& stStarScore, int itLimitTurn) override;
    void SetStar(int itCount) override;
    void OnInitializeQuest() override;
    void OnUpdateQuest() override;
    void HideQuest() override {}
    void OnInitializeClearCondition() override;
    void OnUpdateClearCondition() override;
    void OnActiveClearStamp(int itSlot, bool blShown) override;
    void OnActiveFailedStamp(int itSlot, bool blShown) override;
    void OnClearMainHurdle(int itSlot) override { OnActiveClearStamp(itSlot, true); }
    void OnFailMainHurdle(int itSlot) override { OnActiveFailedStamp(itSlot, true); }
    void OnChangeBossCaptionState(int itImage) override;
    void OnChangeObstacleState() override;
    void OnElementCanNotMove() override;

    // --- the display's own operations ---
    // The world position of the bottom panel's background.
    [[nodiscard]] engine::Vec2 BottomPanelPosition() const;
    // The item slots' counts, locks and clicks from the player state; clears the blind when asked.
    void UpdateItemSlot(bool blClearBlind);
    // A click on an item's slot (or the same after it was bought in the room).
    void OnClickItem(endItemIndex enItem, bool blFromTutorial);
    void OnRequestRoom(int /*itStage*/) {}
    // Puts the rewarded unit's face value in front of the room's unit inventory text.
    void ProcessUnitReward(int itUnitCode);
    // Moves the top panel down by the screen's unsafe band and the board by half of it (the
    // board's units follow); a band of 0 changes nothing.
    void LayOutForSafeArea(float flSafeArea);

    // --- the room's tutorial steps ---
    bool CoordinateTutorial(const srdTutorialElement& srElement) override;
    void CoordinateTutorialForDrag(const srdTutorialElement& srElement) override;
    Menu* CoordinateTutorialForDesc(const srdTutorialElement& srElement) override;
    void CoordinateTutorialForNone(const srdTutorialElement& srElement) override;
    void CoordinateTutorialForStage(const srdTutorialElement& /*srElement*/) override {}
    void CoordinateTutorialForChangePhase(const srdTutorialElement& srElement) override;
    void CoordinateTutorialForNextTurn(const srdTutorialElement& srElement) override;
    void CoordinateTutorialForChangeTurn(const srdTutorialElement& srElement) override;
    void CoordinateTutorialForChangeBoard(const srdTutorialElement& srElement) override;

    [[nodiscard]] const cldComponents& GetComponents() const { return Components; }
    [[nodiscard]] const srdItemSlot& ItemSlot(int itSlot) const {
        return Components.ItemSlots[static_cast<std::size_t>(itSlot)];
    }
    [[nodiscard]] PrefabSlotTarget* TargetSlotWidget(int itSlot) const;

    engine::Handle<SceneRoomPrivate> PrivateRoomScene;
    endBlindType Data_Type_Active_Blind = endBlindType::NONE;
    bool Data_Is_Active_Blind = false;

  private:
    void BuildItemSlots();
    void BuildBoard();
    void BuildQuest();
    void BuildScore();
    void BuildObstacle();
    void BuildStoryUnits();
    void SetUpTargetSlots();
    void UpdateClearCondition();
    void SizeQuest();
    void DrawGauge(double flValue);
    void ReanchorAll();
    void ShowBubble(int enTab, engine::GameObject* goAnchor);
    // Resolves the step's highlights to the display's widgets (DRAG and DESC steps).
    void ResolveHighlights(srdTutorialElement& srElement, bool blDesc);
    [[nodiscard]] SceneRoomPrivate* RoomScene();
    // The room's monster; the seat's while no room scene is present.
    [[nodiscard]] GameMonster* RoomMonster();

    cldComponents Components;
};

}  // namespace game
