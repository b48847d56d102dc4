#pragma once
// MenuLobbyWorld is the lobby's world screen: the lobby's static menu, cloned from
// "Menu_Lobby_World" the first time the lobby opens it by class name. Around the map (the
// LobbyWorldList component on the same root object) it shows the top bar with diamonds, coins,
// stamina and its refill timer, red stars and the minimap; the red-star chest; the buttons that
// open the shop, cards, friends, mail, achievements, tips and settings; the banner strip; and
// the chat strip, which lays itself out but sends and receives no line.
// It takes the lobby scene's calls for stamina, achievements and the attendance book. Screens
// that are not built here are opened by class name, so one that is missing is only logged.
// Lives with its object.
// Use: Menu::OpenMenu(Menu::TypeMenuLobbyWorld, lobbyScene, Scene::GetMenuCameraLayer());

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class TweenScale;
class UIAnchor;
class UIInput;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class LobbyWorldList;
class WorldMinimap;

class MenuLobbyWorld : public Menu {
  public:
    static constexpr std::string_view kClassName = TypeMenuLobbyWorld;

    enum class endButtonType : std::int32_t {
        NONE = -1,
        BUY_DIAMOND = 0,
        BUY_STAR = 1,
        BUY_CLOUD = 2,
        STAR_BONUS = 4,
        ACCOUNT_GOOGLE = 6,
        MANA_BALL = 7,
        OPTION = 8,
        TUTORIAL_BEGINNER = 9,
        MESSAGE_MANAGEMENT = 10,
        ACHIEVEMENT = 11,
        FRIEND_MANAGEMENT = 12,
        CARD_MANAGEMENT = 13,
        TEST = 14,
        CHAT = 15,
        UNLOCK_WORLD = 16,
        CHAT_ENTER = 17,
        CHAT_WINDOW = 18,
        CHAT_PROFILE = 19,
        CHAT_BOTTOM_DESC = 20,
        CHAT_WHISPER_CANCEL = 21,
    };

    // The chat strip's parts, from the template's "05. Chat".
    struct cldChat {
        engine::Handle<engine::GameObject> ObjectMain;
        engine::Handle<engine::GameObject> ObjectDefaultContainer;
        engine::Handle<engine::GameObject> ObjectBottomDesc;
        engine::Handle<engine::GameObject> ObjectBottomWhisperDesc;
        engine::Handle<engine::GameObject> ObjectCancelWhisper;
        engine::Handle<engine::UIPanel> PanelChat;
        engine::Handle<engine::UIPanel> PanelList;
        engine::Handle<engine::UIPanel> PanelButton;
        engine::Handle<engine::UIWidget> WidgetList;
        engine::Handle<engine::UISprite> SpriteBG;
        engine::Handle<engine::UIScrollView> ScrollViewList;
        engine::Handle<engine::UIAnchor> AnchorList;
        engine::Handle<engine::UIAnchor> AnchorDefaultContainer;
        engine::Handle<engine::UIAnchor> AnchorBottomDesc;
        engine::Handle<engine::UIInput> InputChat;
        std::string WhisperID;
        std::string WhisperNick;
        float LastDescUpdate = 0;
        int DescIndex = 0;
    };

    static constexpr int STAR_BONUS_COUNT = 5;
    static constexpr int HelpButtonScaleTargetStage = 1;
    static constexpr const char* CHEST_TUTORIAL_KEY = "CHEST";
    static constexpr const char* CHEST_OPEN_HISTORY_PREFS_MESSAGE = "CHEST_OPEN";
    // The settings and mailbox screens open on this layer, the others on the menu camera's.
    static constexpr int OPTION_LAYER = 9;
    static constexpr const char* ATTENDANCE_METHOD = "OnActiveMenuAttendanceBook";

    static constexpr int CHAT_BG_CLOSE_HEIGHT = 96;
    static constexpr int CHAT_BG_OPEN_HEIGHT = 565;
    static constexpr int CHAT_LIST_OPEN_MARGIN = 95;  // the open window's list is this much lower
    static constexpr int CHAT_LIST_CLIP_MARGIN = 20;  // the list's clip is this much lower still
    static constexpr float CHAT_LIST_OPEN_OFFSET = 47;
    static constexpr const char* CHAT_DESC_LIST[] = {"Text_Chatting_Desc_00", "Text_Chatting_Desc_01"};
    static constexpr const char* CHAT_WHISPER_DESC = "Text_Chatting_Desc_02";

    MenuLobbyWorld();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }
    // The map on this screen, or none when the template lacks it.
    [[nodiscard]] LobbyWorldList* WorldList() const;
    [[nodiscard]] WorldMinimap* Minimap() const;

    // --- Menu ---
    void Awake() override;
    void Start() override;
    void CoordinatePanelDepth() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    void OnChangeMineStatus() override;
    Menu* CoordinateTutorialForDesc(const srdTutorialElement& srElement) override;

    // --- the top bar ---
    // Brings the stamina up to date and shows it (the lobby calls it on every tick).
    void OnChangeCloud();
    void Coordinate_Cloud(int itCloudCount, int itSecond, bool blIsCloudFull);
    void Coordinate_UnlimitedCloud(int itSeconds);
    void CoordinateDiamond(int itDiamondCount);
    void CoordinateCoin(int itCoinCount);
    void CoordinateRedStar(int itRedStar);
    [[nodiscard]] std::string GetCloudTimeText() const;
    [[nodiscard]] bool IsCloudTimeFull() const { return Label_IsCloudFull; }

    // --- the bottom bar ---
    void UpdateAdsPanel();
    void CoordinateHelpButtonScaleEffect();
    void CoordinateChestAuraEffect();
    void OnClickStarBonus();
    // The start sign of the first world: the stage start popup for the stage chosen on the map,
    // or else the player's next stage.
    void OnClickStartWorld(engine::GameObject* goCaller);
    [[nodiscard]] static int StageToStart();
    static constexpr const char* START_WORLD_METHOD = "OnClickStartWorld";

    // --- hooks of the lobby scene and the replies ---
    void OnChange_Achievement();
    // Starts OnActiveMenuAttendanceBook now and every second until the book opens.
    void RepeatActiveMenuAttendanceBook();
    void OnActiveMenuAttendanceBook();
    void OnCheckNormalNotice();
    void OnUpdateMessageBlock();
    // --- the chat strip: it lays itself out, but no line is ever sent or received ---
    void SetWhisper(const std::string& stID, const std::string& stNick);
    [[nodiscard]] const std::string& WhisperID() const { return Instance_Chat.WhisperID; }
    // The window opened or minimised: its heights, the list's place and dragging, the hint line.
    void CoordinateChatWindow();
    // The hint line under the list: the whisper's when a target is set, else the plain one.
    void CoordinateChatDesc();
    // Enter in the chat field, or a line break typed at its end.
    void OnSubmitChat();
    void OnChangeChat();

    cldChat Instance_Chat;
    bool IsMinimize = true;

    bool Data_Initialized = false;
    bool Is_StarBonusStatus = false;
    bool Label_IsCloudFull = false;
    bool IsStartEvent = false;
    bool IsVisibleBannerAdsPanel = false;
    bool IsPassHelpButtonScaleEffect = false;
    engine::Handle<engine::UILabel> Label_CoinCount;
    engine::Handle<engine::UILabel> Label_DiamondCount;
    engine::Handle<engine::UILabel> Label_CloudCount;
    engine::Handle<engine::UILabel> Label_CloudTime;
    engine::Handle<engine::UILabel> Label_CloudUnlimited;
    engine::Handle<engine::UILabel> Label_RedStarCount;
    engine::Handle<engine::UILabel> Label_StarBonusText;
    engine::Handle<engine::UILabel> Label_StarBonusCount;
    engine::Handle<engine::TweenScale> Tween_StarBonusCount;
    engine::Handle<engine::UIWidget> Widget_Main;
    engine::Handle<engine::UIPanel> Panel_Information;
    engine::Handle<engine::GameObject> Object_Chest;
    engine::Handle<engine::GameObject> Object_ChestAura;
    engine::Handle<WorldMinimap> WorldMinimapPrefab;

  private:
    void Initialize();
    void BindChat();
    void OnClickChat(endButtonType enButton, engine::GameObject* goCaller, bool& blBaseClick);
    void Initialize_Information();
    // Opens a screen by class over the highest menu; one that is not built is logged.
    static Menu* OpenOver(std::string_view className, int itLayer, std::any vaParameter = {});
    static void OpenShop(std::string_view stTab);

    bool attendanceShown_ = false;
};

}  // namespace game
