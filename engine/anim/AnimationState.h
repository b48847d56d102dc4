#pragma once
// AnimationState plays a skeleton's animations on numbered tracks and reports each completed
// play-through (every loop of a looping animation, the end of a one-shot) to its complete
// handlers. Handlers are registered under a key; one key may be registered several times and
// each removal takes one registration away, so a handler that removes itself runs once per
// registration. Owned by its SkeletonAnimation.
// Use: state.SetAnimation(0, "Appear", false); state.AddComplete("OnAppearComplete", fn);

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonData;

struct TrackEntry {
    int track = 0;
    std::string animation;
    float length = 0;
    bool loop = false;
    float time = 0;     // seconds since the animation was set
    int loopCount = 0;  // completed play-throughs
};

class AnimationState {
  public:
    using CompleteHandler = std::function<void(const TrackEntry&)>;

    explicit AnimationState(std::string owner = {}) : owner_(std::move(owner)) {}

    void SetData(const SkeletonData* data) { data_ = data; }
    // Plays `animation` on `track` from its start; nullptr (logged) when the data lacks it.
    const TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
    [[nodiscard]] const TrackEntry* Current(int track) const;
    [[nodiscard]] int TrackCount() const { return static_cast<int>(tracks_.size()); }
    void ClearTrack(int track);
    void ClearTracks();

    void AddComplete(std::string key, CompleteHandler handler);
    // Removes one registration under `key`; false when there was none.
    bool RemoveComplete(std::string_view key);
    [[nodiscard]] int CompleteCount(std::string_view key) const;
    void ClearCompleteHandlers() { handlers_.clear(); }

    // Advances every track and then runs the handlers for the play-throughs that ended.
    void Update(float seconds);

  private:
    struct Registration {
        uint64_t id;
        std::string key;
        CompleteHandler handler;
    };
    struct Slot {
        bool used = false;
        TrackEntry entry;
        uint64_t serial = 0;  // changes when the track gets a new animation
    };

    const SkeletonData* data_ = nullptr;
    std::string owner_;
    std::vector<Slot> tracks_;
    std::vector<Registration> handlers_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
