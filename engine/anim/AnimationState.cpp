/*
 * Advances the time of each used track and turns finished passes into calls to the complete
 * handlers. Update works in two stages: it first moves all tracks and collects copies of the
 * completed entries, then runs the handlers, which may therefore change tracks freely. One counter
 * supplies both handler ids and track serials.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonData.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// More completions than this in one update (a tiny loop and a long frame) are dropped.
constexpr int kMaxCompletionsPerUpdate = 8;

}  // namespace

// The returned pointer points into tracks_, so it goes stale when a higher track is first used or
// the tracks are cleared. Unknown names and negative tracks change nothing.
const TrackEntry* AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    if (track < 0) return nullptr;
    const SkeletonData::Animation* anim = data_ ? data_->FindAnimation(animation) : nullptr;
    if (!anim) {
        Log::Warning("skeleton " + (data_ ? data_->Source() : std::string("(no data)")) + " on " + owner_ +
                     ": no animation '" + std::string(animation) + "'; the track is left as it was");
        return nullptr;
    }
    // Tracks skipped over become unused slots: setting track 2 on an empty state makes three
    // slots, with 0 and 1 unused.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    Slot& slot = tracks_[track];
    slot.used = true;
    slot.entry = {track, anim->name, anim->length, loop, 0, 0};
    slot.serial = nextId_++;
    return &slot.entry;
}

const TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[track].used) return nullptr;
    return &tracks_[track].entry;
}

// Only marks the slot unused, so TrackCount stays the same, while ClearTracks brings it to zero.
void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[track].used = false;
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

void AnimationState::AddComplete(std::string key, CompleteHandler handler) {
    handlers_.push_back({nextId_++, std::move(key), std::move(handler)});
}

// Takes the oldest registration under the key, since handlers_ keeps the order of adding.
bool AnimationState::RemoveComplete(std::string_view key) {
    auto it =
        std::find_if(handlers_.begin(), handlers_.end(), [&](const Registration& r) { return r.key == key; });
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    return true;
}

int AnimationState::CompleteCount(std::string_view key) const {
    return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(),
                                          [&](const Registration& r) { return r.key == key; }));
}

void AnimationState::Update(float seconds) {
    if (seconds < 0) seconds = 0;
    std::vector<TrackEntry> completed;
    for (auto& slot : tracks_) {
        if (!slot.used) continue;
        TrackEntry& e = slot.entry;
        const float before = e.time;
        e.time += seconds;
        if (e.loop) {
            // Every pass through the animation completes once; a zero length completes each update.
            int passes = e.length > 0 ? static_cast<int>(std::floor(e.time / e.length)) -
                                            static_cast<int>(std::floor(before / e.length))
                                      : (seconds > 0 ? 1 : 0);
            // With length 0.5, going from 0.4 to 1.6 seconds gives floor(3.2) - floor(0.8) = 3
            // completions. The copies carry rising loop counts but the same final time.
            for (int i = 0; i < std::min(passes, kMaxCompletionsPerUpdate); ++i) {
                ++e.loopCount;
                completed.push_back(e);
            }
        } else if (e.loopCount == 0 && e.time >= e.length && (seconds > 0 || e.length == 0)) {
            // The count doubles as a latch: a one-shot completes once, though its time keeps
            // growing and it stays the current entry.
            e.loopCount = 1;
            completed.push_back(e);
        }
    }
    for (const auto& entry : completed) {
        // Over a copy, by id: a handler may remove itself or others, or add new ones, which run
        // from the next completion on.
        std::vector<uint64_t> ids;
        // The ids are gathered anew for each completion, so a handler added during one completion
        // already hears the next one in the same update.
        for (const auto& r : handlers_) ids.push_back(r.id);
        for (uint64_t id : ids) {
            auto it = std::find_if(handlers_.begin(), handlers_.end(),
                                   [id](const Registration& r) { return r.id == id; });
            if (it == handlers_.end()) continue;
            CompleteHandler handler = it->handler;  // the registration may go while it runs
            handler(entry);
        }
    }
}

}  // namespace engine
