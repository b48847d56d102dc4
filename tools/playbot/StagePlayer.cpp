#include "tools/playbot/StagePlayer.h"

#include "board/rules/BoardElement.h"
#include "board/visual/GameBoardElementBase.h"
#include "core/platform/API.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "server/content/ContentPack.h"
#include "server/db/RoomStore.h"
#include "server/replies/StageReplies.h"
#include "tools/playbot/SwipeChooser.h"

namespace playbot {

namespace {

class HostComponent : public engine::Component {};

// A cell element that draws nothing but, as the drawn one does when its look changes, tells the
// board what a unit's new state means for the rules: a unit that appears (a star counts toward
// the star goals). Merges are told at their slide, below.
class RuleElement : public game::BoardElement {
  public:
    RuleElement(game::endBoardType type, game::GameBoard& board, int x, int y)
        : BoardElement(type, &board, x, y), board_(board) {}

  protected:
    void OnValueStored() override {
        if (Type() == game::endBoardType::BOARD_TYPE_UNIT && HasValue() &&
            GetState() == game::endBoardElementState::APPEAR)
            board_.OnUnitShown(game::UnitOf(GetValueCode()), GetState(), {X(), Y()}, true);
    }

  private:
    game::GameBoard& board_;
};

// As a drawn slide ends: the unit it lands as, in the state its move type shows (a merge, a
// stone broken), tells the board what it means.
bool TellSlide(game::GameBoard& board, const game::srdBoardElementMoveResult& move) {
    const game::Point to = move.NewPosition;
    if (!board.IsOnBoard(to.X, to.Y)) return false;
    const game::cldElementMap& cell = board.ElementMap[to.X][to.Y];
    const auto state = game::GameBoardElementBase::GetSuitableAnimation(move.Type, cell.Obstacle);
    if (cell.Unit != game::endBoardUnitType::BOARD_UNIT_TYPE_NONE ||
        state == game::endBoardElementState::APPEAR_STONE_BREAK)
        board.OnUnitShown(cell.Unit, state, to, true);
    return false;  // the headless slide goes on
}

// The same mix the server's random keys come from: every seed its own board.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A frame of the bot's game: coarse, as nothing on a headless board depends on smooth steps.
constexpr double kStep = 1.0 / 20;
// The time a player takes between swipes on a timed stage.
constexpr int kThinkFrames = 16;
constexpr int kMaxSwipes = 400;

}  // namespace

void PlayServices::MineOnReceiveStage(const nlohmann::ordered_json& stage) {
    game::GameBoard& board = *AttachedBoard();
    board.SetStageTerms(static_cast<game::endRoomStageClearType>(stage.value("ClearType", 0)),
                        stage.value("ClearLimit", 0), stage.value("TryCount", 0));
    board.OnReceiveStage(nlohmann::json::parse(stage.dump()));
}

bool PlayServices::IsUsedPreItem(game::BoardPreItem item) const {
    return preItems.contains(item);
}

int PlayServices::GetPreItemParamInt(game::BoardPreItem item) const {
    const auto found = preItems.find(item);
    return found == preItems.end() ? 0 : found->second;
}

HeadlessStage::HeadlessStage(std::int64_t wallClock) {
    engine::ResetEngineState();
    engine::Clock::Main().UseManualWallClock(wallClock);
    game::API::ResetForTests();
    services.host = engine::GameObject::Create("Mine")->AddComponent<HostComponent>();
    seat.SetMonster(&monster);
    board = &seat.GetBoard();
    board->SetServices(&services);
    board->SetElementFactory([](game::endBoardType type, game::GameBoard& owner, int x, int y) {
        return std::unique_ptr<game::BoardElement>(std::make_unique<RuleElement>(type, owner, x, y));
    });
    board->SetSlideStarter([this](game::BoardElement&, const game::srdBoardElementMoveResult& move) {
        return TellSlide(*board, move);
    });
    seat.Initialize();
    monster.SetServices(&services);
    services.Attach(board, &monster);
    monster.ResetStageRecords();
}

HeadlessStage::~HeadlessStage() {
    board->SetServices(nullptr);
    monster.SetServices(nullptr);
    engine::ResetEngineState();
}

void HeadlessStage::Start(const server::Json& stage) {
    for (int i = 0; i < stage.value("TotalPreItem", 0); ++i) {
        const server::Json& pre = stage["PreItem_" + std::to_string(i)];
        services.preItems[static_cast<game::BoardPreItem>(pre.value("Index", 0))] = pre.value("ParamInt", 0);
    }
    board->ApplyLevelDesign(stage.value("LevelDesign", std::string()));
    board->OnReceiveBoard(nlohmann::json::parse(stage.dump()));
    monster.OnReceiveStage(stage);
    board->ApplyStartItems();
    board->OnServerGameState(game::end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_READY, 0);
    board->OnServerGameState(game::end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_START, 0);
    board->SetFlag(game::endBoardFlag::SHOWED_CONDITION | game::endBoardFlag::SHOWED_READY_GO |
                   game::endBoardFlag::SHOWED_TUTORIAL);
    Frames(2);
}

void HeadlessStage::Frames(int n, double seconds) {
    for (int i = 0; i < n; ++i) {
        engine::Application::Main().RunFrame(seconds);
        board->OnUpdate();
        ++frames;
        this->seconds += seconds;
    }
}

bool HeadlessStage::Settle(int maxFrames, double seconds) {
    for (int i = 0; i < maxFrames; ++i) {
        const game::endBoardState state = board->GetState();
        if (state == game::endBoardState::IDLE || state == game::endBoardState::FINISH ||
            state == game::endBoardState::PREPARE_FINISH)
            return true;
        Frames(1, seconds);
    }
    return false;
}

server::Json StagePlayer::Reply(const server::StageDef& stage, int randomKey, int limit) {
    server::Room room;
    room.roomId = 1;
    room.stage = stage.index;
    room.stageVersion = 1;
    room.tryNo = 1;
    room.usedCloud = 1;
    room.randomKey = randomKey;
    room.clearType = stage.clearType;
    room.clearLimit = limit > 0 ? limit : stage.limit;
    return server::Json::parse(server::StageReplies::GameStage(room, stage, server::ContentPack()).text);
}

PlayResult StagePlayer::Play(const server::StageDef& stage, std::uint64_t seed, int limit) {
    const std::uint64_t mixed = Mix(seed * 1000003ULL + static_cast<std::uint64_t>(stage.index));
    const int randomKey = static_cast<int>(mixed % 2147483647ULL);
    HeadlessStage game(1'700'000'000'000LL + static_cast<std::int64_t>(mixed % 1'000'000'000ULL));
    game.Start(Reply(stage, randomKey, limit));
    SwipeChooser bot(mixed);
    PlayResult result;
    const bool timed = stage.clearType == 1;
    for (int swipes = 0; !game.Over() && swipes < kMaxSwipes; ++swipes) {
        if (game.board->GetState() == game::endBoardState::IDLE) {
            const auto dir = bot.Choose(*game.board);
            game.board->RequestElementMove(dir);
        }
        if (!game.Settle(3000, kStep)) {
            result.stuck = true;
            break;
        }
        if (timed) game.Frames(kThinkFrames, kStep);
    }
    // The result command goes out once the finish has played.
    for (int i = 0; i < 400 && !game.Over(); ++i) game.Frames(1, kStep);
    if (!game.Over()) result.stuck = true;
    result.won = game.Won();
    result.turns = static_cast<int>(game.board->Turn);
    result.seconds = static_cast<int>(game.seconds);
    return result;
}

}  // namespace playbot
