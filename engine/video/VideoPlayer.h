#pragma once
// VideoPlayer plays one packaged clip: a clip is a small descriptor under the resources
// ("Videos/Tutorial_1" → Videos/Tutorial_1.video.json with {"duration": seconds, "width": px,
// "height": px}), since the program ships no encoded video. It prepares over a frame, plays
// for the clip's length on the unscaled clock, reports its end, and can be stopped and
// cleared. Players register with VideoService, whose Update() moves them along each frame.
// Use: player.SetSource("Videos/Tutorial_1"); player.onPrepared = [&] { player.Play(); }; player.Prepare();

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class VideoState { Empty, Preparing, Prepared, Playing, Paused, Stopped, Finished, Failed };

class VideoPlayer {
  public:
    using Handler = std::function<void(VideoPlayer&)>;
    using ErrorHandler = std::function<void(VideoPlayer&, const std::string& error)>;

    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    Handler onPrepared;
    Handler onFinished;  // the clip reached its end (each loop, when looping)
    ErrorHandler onError;

    // A logical resource path; replaces and stops what was set before.
    void SetSource(std::string logicalPath);
    [[nodiscard]] const std::string& Source() const { return source_; }
    // Forgets the source; the surface shows nothing.
    void Clear();

    void Prepare();
    // Plays from the present time; prepares first when needed.
    void Play();
    void Pause();
    // Stops and rewinds to the start.
    void Stop();
    void SetLooping(bool looping) { looping_ = looping; }

    [[nodiscard]] VideoState State() const { return state_; }
    [[nodiscard]] bool IsPrepared() const;
    [[nodiscard]] bool IsPlaying() const { return state_ == VideoState::Playing; }
    [[nodiscard]] double Time() const { return time_; }
    [[nodiscard]] double Length() const { return length_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }

  private:
    friend class VideoService;
    void Advance(double seconds);
    void FinishPreparing();

    uint64_t id_ = 0;
    std::string source_;
    VideoState state_ = VideoState::Empty;
    bool playWhenPrepared_ = false;
    bool looping_ = false;
    double time_ = 0;
    double length_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
