#include "app/SeamCheck.h"

#include <string_view>
#include <utility>

#include "core/app/Main.h"
#include "data/mine/DataHooks.h"
#include "engine/log/Log.h"
#include "menus/base/MenuServices.h"
#include "menus/helpers/MenuHooks.h"
#include "net/comm/Comm.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/SceneCommands.h"
#include "scenes/base/SceneServices.h"
#include "scenes/lobby/LobbyScreenHooks.h"
#include "scenes/room/RoomScreenHooks.h"
#include "screens/cards/tiles/CardScreenHooks.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/social/SocialCommands.h"
#include "screens/social/settings/SettingsCommands.h"
#include "screens/world/WorldMapHooks.h"

namespace {

// Seams the shipped game leaves empty, each with why that is right.
constexpr std::pair<std::string_view, const char*> kEmptyOnPurpose[] = {
    {"DataHooks.LobbyWorldOnChangePostList", "the lobby world screen does nothing when the mailbox changes"},
    {"DataHooks.UnlockingWorldOnChangeCooperationState",
     "the unlock popup has no helping-friend slots; it lays itself out from each world-ready reply"},
    {"ScreenHooks.SceneTitle_OnReceiveLicense",
     "the guest-only title never asks for the terms, so no terms reply reaches it"},
    {"WorldMapHooks.MenuAchievement_OnChange_Achievement",
     "the open achievement screen redraws through DataHooks.OnChangeAchievement (ConnectProgressScreens)"},
};

const char* ReasonFor(std::string_view name) {
    for (const auto& [seam, reason] : kEmptyOnPurpose)
        if (seam == name) return reason;
    return nullptr;
}

class Lister {
  public:
    explicit Lister(std::vector<EmptySeam>& out) : out_(out) {}
    Lister& Table(std::string_view table) {
        table_ = table;
        return *this;
    }
    template <class F>
    Lister& Seam(const F& hook, std::string_view member) {
        if (!hook) Add(std::string(table_) + "." + std::string(member));
        return *this;
    }
    // A table of hooks lists its own members.
    Lister& Table(const game::HookTable& table) {
        for (const game::HookBase* hook : table.Hooks())
            if (!hook->Connected()) Add(hook->Name());
        return *this;
    }

  private:
    void Add(std::string name) {
        const char* reason = ReasonFor(name);
        out_.push_back({std::move(name), reason});
    }

    std::vector<EmptySeam>& out_;
    std::string_view table_;
};

#define SEAM(object, member) Seam(object.member, #member)

}  // namespace

std::vector<EmptySeam> FindEmptySeams() {
    using namespace game;
    std::vector<EmptySeam> out;
    Lister list(out);

    const MainHooks& main = Main::Hooks();
    list.Table("MainHooks")
        .SEAM(main, ReceptionUpdate)
        .SEAM(main, CommUpdate)
        .SEAM(main, PresentSceneUpdate)
        .SEAM(main, PresentScenePlayBGM)
        .SEAM(main, AddPlayTimeAchievementPoint)
        .SEAM(main, SendServerPing)
        .SEAM(main, SendServerLogin)
        .SEAM(main, SendReviewAnswer)
        .SEAM(main, SendFriendCooperation)
        .SEAM(main, InitializeGameData)
        .SEAM(main, InitializeDemoFriend)
        .SEAM(main, SetLoginPlatform)
        .SEAM(main, InitializeAds)
        .SEAM(main, InitializeLocalization)
        .SEAM(main, RefreshLanguageElement);

    const DataHooks& data = DataHooks::Main();
    list.Table("DataHooks")
        .SEAM(data, OnUpdatePlayerInfo)
        .SEAM(data, OnUpdatePlayerStatus)
        .SEAM(data, OnChangeAchievement)
        .SEAM(data, UpdateItemSlot)
        .SEAM(data, LobbyWorldOnChangePostList)
        .SEAM(data, LobbyWorldOnUnlockingWorld)
        .SEAM(data, MessageManagementOnChangePostList)
        .SEAM(data, UnlockingWorldOnChangeCooperationState)
        .SEAM(data, ShowFriendInviteRequest)
        .SEAM(data, UpdateFriendInfo)
        .SEAM(data, Func_COMMAND_CTOS_ITEM_USE)
        .SEAM(data, Func_COMMAND_CTOS_FUNC_POST_TAKE)
        .SEAM(data, Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL)
        .SEAM(data, Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE)
        .SEAM(data, OnChangeFrindsData)
        .SEAM(data, FriendManagementSlotCount)
        .SEAM(data, FriendManagementRefresh_Slot)
        .SEAM(data, GameEndSetIsFinishedPost)
        .SEAM(data, StageProfileInitialize)
        .SEAM(data, StageProfileCoordinate)
        .SEAM(data, StageProfileSetMove_ByVector)
        .SEAM(data, StageProfileIsMovingData)
        .SEAM(data, StageProfileSetIsMovingData)
        .SEAM(data, StageProfileSetStageIndex)
        .SEAM(data, Func_COMMAND_CTOS_ROOM_RECORD)
        .SEAM(data, Func_COMMAND_CTOS_FRIEND_INFO)
        .SEAM(data, Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT)
        .SEAM(data, Func_COMMAND_CTOS_FRIEND_REBATD_ID)
        .SEAM(data, Func_COMMAND_CTOS_FRIEND_INVITE)
        .SEAM(data, Func_COMMAND_CTOS_FRIEND_GET_EMOTICON)
        .SEAM(data, RewardShowGem)
        .SEAM(data, Func_COMMAND_CTOS_CARD_USE)
        .SEAM(data, Func_COMMAND_CTOS_ITEM_PURCHASE);

    const CommHooks& comm = Comm::Hooks();
    list.Table("CommHooks")
        .SEAM(comm, ShowConfirm)
        .SEAM(comm, ShowConfirmOver)
        .SEAM(comm, SetConfirmCallBackParam)
        .SEAM(comm, OnReceiveConfirmMessage)
        .SEAM(comm, CloseLoading);

    const MenuServices& services = MenuServices::Main();
    list.Table("MenuServices")
        .SEAM(services, ShowConfirm)
        .SEAM(services, ShowSceneLoading)
        .SEAM(services, CloseLoading)
        .SEAM(services, AdvanceTutorialOnClick)
        .SEAM(services, IsTutorialInputAllowed);

    const MenuHooks& menu = MenuHooks::Main();
    list.Table("MenuHooks")
        .SEAM(menu, GetHTTP)
        .SEAM(menu, PurchaseProduct)
        .SEAM(menu, ShowShopTab)
        .SEAM(menu, ShowShopInGameTab)
        .SEAM(menu, ShowGameReady)
        .SEAM(menu, ResetGemGachaProgress)
        .SEAM(menu, ShowTutorial)
        .SEAM(menu, ApplyTutorialElement)
        .SEAM(menu, NextTutorial)
        .SEAM(menu, NextShownTutorial)
        .SEAM(menu, HideTutorial)
        .SEAM(menu, TutorialDisableUnitHighlight)
        .SEAM(menu, ClearTutorialShownCondition)
        .SEAM(menu, IsMineID)
        .SEAM(menu, RequestPlayerInfo)
        .SEAM(menu, SetWhisper);

    list.Table(ScreenHooks::Main());

    const SceneCommands& commands = SceneCommands::Main();
    list.Table("SceneCommands")
        .SEAM(commands, ServerLogin)
        .SEAM(commands, RoomLobby)
        .SEAM(commands, RoomRequestNew)
        .SEAM(commands, RoomClose)
        .SEAM(commands, GameResult);

    const SceneServices& scene = SceneServices::Main();
    list.Table("SceneServices")
        .SEAM(scene, GetSceneType)
        .SEAM(scene, SetSceneType)
        .SEAM(scene, ResetTutorialPhase)
        .SEAM(scene, IsBoardHolding);

    const LobbyScreenHooks& lobby = LobbyScreenHooks::Main();
    list.Table("LobbyScreenHooks")
        .SEAM(lobby, MenuLobbyWorld_OnChange_Achievement)
        .SEAM(lobby, MenuLobbyWorld_OnChangeCloud)
        .SEAM(lobby, MenuLobbyWorld_RepeatActiveMenuAttendanceBook)
        .SEAM(lobby, MenuFriendSelection_Show);

    const RoomScreenHooks& room = RoomScreenHooks::Main();
    list.Table("RoomScreenHooks")
        .SEAM(room, MenuQuest_OnStartDeactivate)
        .SEAM(room, MenuGameEnd_OnLoadMonser)
        .SEAM(room, MenuGameEnd_SetState);

    const CardScreenHooks& cards = CardScreenHooks::Main();
    list.Table("CardScreenHooks").SEAM(cards, MenuCardInfo_Show).SEAM(cards, MenuCardGacha_Show);

    const PlayScreenHooks& play = PlayScreenHooks::Main();
    list.Table("PlayScreenHooks")
        .SEAM(play, RoomRequest)
        .SEAM(play, RoomClose)
        .SEAM(play, RoomCloseWithFailure)
        .SEAM(play, ShowShopItem);

    const WorldMapHooks& world = WorldMapHooks::Main();
    list.Table("WorldMapHooks")
        .SEAM(world, Func_COMMAND_CTOS_ROOM_WORLD_READY)
        .SEAM(world, Func_COMMAND_CTOS_ROOM_WORLD_OPEN)
        .SEAM(world, Func_COMMAND_CTOS_FUNC_REVIEW)
        .SEAM(world, CheckTutorial)
        .SEAM(world, MinimapSetDisplayCurrentMap)
        .SEAM(world, MinimapDisplayScroll)
        .SEAM(world, MinimapSetUnlockMinimap)
        .SEAM(world, MenuAchievement_OnChange_Achievement);

    const SocialCommands& social = SocialCommands::Main();
    list.Table("SocialCommands")
        .SEAM(social, SendCloud)
        .SEAM(social, SendRebateID)
        .SEAM(social, SendBoast)
        .SEAM(social, SendGamerInvite)
        .SEAM(social, SendGamerLeave);

    const SettingsCommands& settings = SettingsCommands::Main();
    list.Table("SettingsCommands").SEAM(settings, SendCoupon).SEAM(settings, SendSecession);
    return out;
}

#undef SEAM

int LogEmptySeams() {
    int warnings = 0;
    for (const EmptySeam& seam : FindEmptySeams()) {
        if (seam.reason) {
            engine::Log::Info("game: seam " + seam.name + " empty on purpose (" + seam.reason + ")");
        } else {
            engine::Log::Warning("game: seam " + seam.name +
                                 " is empty after start-up: its calls do nothing");
            ++warnings;
        }
    }
    return warnings;
}
