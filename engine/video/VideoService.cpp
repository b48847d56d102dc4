/*
 * Keeps the one service in a static slot, made on first use or replaced by ResetForTests. Players
 * sit in a map under ids counted from 1; id 0 in a player means it is not registered. Update walks
 * a snapshot of the ids, so players added by a handler wait for the next update.
 */
#include "engine/video/VideoService.h"

#include <memory>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

std::unique_ptr<VideoService>& Slot() {
    static std::unique_ptr<VideoService> service;
    return service;
}

}  // namespace

VideoService& VideoService::Instance() {
    std::unique_ptr<VideoService>& slot = Slot();
    if (!slot) slot = std::make_unique<VideoService>();
    return *slot;
}

void VideoService::ResetForTests() {
    Slot() = std::make_unique<VideoService>();
}

VideoService::~VideoService() {
    // Zeroed ids stop a surviving player from erasing a newcomer that got the same number in a
    // replacement service.
    for (auto& [id, player] : players_) player->id_ = 0;
}

void VideoService::Register(VideoPlayer& player) {
    player.id_ = nextId_++;
    players_[player.id_] = &player;
}

void VideoService::Unregister(VideoPlayer& player) {
    if (player.id_ != 0 && Slot()) Slot()->players_.erase(player.id_);
    player.id_ = 0;
}

void VideoService::Update() {
    double delta = Clock::Main().UnscaledDeltaTime();
    std::vector<uint64_t> ids;
    ids.reserve(players_.size());
    for (auto& [id, player] : players_) ids.push_back(id);
    // A handler may destroy players, so each is looked up again.
    for (uint64_t id : ids) {
        auto found = players_.find(id);
        if (found == players_.end()) continue;
        VideoPlayer* player = found->second;
        // One branch per update: a player that starts playing on preparation is first advanced
        // next time.
        if (player->state_ == VideoState::Preparing) {
            player->FinishPreparing();
        } else if (player->state_ == VideoState::Playing) {
            player->Advance(delta);
        }
    }
}

}  // namespace engine
