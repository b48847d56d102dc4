/*
 * Collects the hooks that have nothing connected and pairs each name with a reason when it is on
 * the list of deliberate gaps. Lister gathers them in two ways: hook tables name their own hooks,
 * while the command structs are read member by member through a macro. LogEmptySeams runs the same
 * search and turns the result into log lines and a count. The search sees the state at the moment
 * of the call, so it has to follow the start-up's connect calls.
 */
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

// The whole "Table.Member" text must match, so a renamed hook loses its entry and shows up as a
// warning. The pointer returned is to a string literal and stays valid for the whole run.
const char* ReasonFor(std::string_view name) {
    for (const auto& [seam, reason] : kEmptyOnPurpose)
        if (seam == name) return reason;
    return nullptr;
}

// Appends to a vector held by reference, which must outlive the Lister. Each call returns the
// object, so calls chain, and the table name last given prefixes the Seam calls after it.
class Lister {
  public:
    explicit Lister(std::vector<EmptySeam>& out) : out_(out) {}
    Lister& Table(std::string_view table) {
        table_ = table;
        return *this;
    }
    template <class F>
    Lister& Seam(const F& hook, std::string_view member) {
        // With table "SocialCommands" and member "SendCloud", an empty hook is added as
        // "SocialCommands.SendCloud".
        if (!hook) Add(std::string(table_) + "." + std::string(member));
        return *this;
    }
    // A table of hooks lists its own members.
    Lister& Table(const game::HookTable& table) {
        // Name() is passed on without a prefix, so it has to carry its table's name to match an
        // entry in the list; table_ plays no part here.
        for (const game::HookBase* hook : table.Hooks())
            if (!hook->Connected()) Add(hook->Name());
        return *this;
    }

  private:
    void Add(std::string name) {
        // The lookup comes first because the next line moves the text out of name.
        const char* reason = ReasonFor(name);
        out_.push_back({std::move(name), reason});
    }

    std::vector<EmptySeam>& out_;
    std::string_view table_;
};

// One token gives both the access and its text, so the two can't drift apart: SEAM(social,
// SendCloud) becomes Seam(social.SendCloud, "SendCloud").
#define SEAM(object, member) Seam(object.member, #member)

}  // namespace

std::vector<EmptySeam> FindEmptySeams() {
    using namespace game;
    std::vector<EmptySeam> out;
    Lister list(out);

    // Each hook table lists its own hooks.
    list.Table(Main::Hooks());
    list.Table(DataHooks::Main());
    list.Table(Comm::Hooks());
    list.Table(MenuServices::Main());
    list.Table(MenuHooks::Main());
    list.Table(ScreenHooks::Main());
    list.Table(SceneCommands::Main());
    list.Table(SceneServices::Main());
    list.Table(LobbyScreenHooks::Main());
    list.Table(RoomScreenHooks::Main());
    list.Table(CardScreenHooks::Main());
    list.Table(PlayScreenHooks::Main());
    list.Table(WorldMapHooks::Main());

    // The command tables start out connected to the command builders.
    const SocialCommands& social = SocialCommands::Main();
    // These members are checked only because they are named here, so a new command needs its own
    // line.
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

// Deliberate gaps are logged but not counted, so 0 means that each empty seam has a reason.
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
