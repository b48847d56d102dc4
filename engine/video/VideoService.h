#pragma once
// VideoService keeps the list of live video players and moves them along once per frame by
// the unscaled frame time (Update). Players register themselves; it owns none of them.
// Use: in the loop, engine::VideoService::Instance().Update();

#include <cstddef>
#include <cstdint>
#include <map>

namespace engine {

class VideoPlayer;

class VideoService {
  public:
    static VideoService& Instance();
    static void ResetForTests();

    ~VideoService();

    // Finishes preparations, advances playing clips and reports their ends.
    void Update();
    [[nodiscard]] size_t PlayerCount() const { return players_.size(); }

  private:
    friend class VideoPlayer;
    void Register(VideoPlayer& player);
    static void Unregister(VideoPlayer& player);

    uint64_t nextId_ = 1;
    std::map<uint64_t, VideoPlayer*> players_;  // not owned
};

}  // namespace engine
