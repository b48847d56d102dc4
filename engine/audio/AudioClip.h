#pragma once
// AudioClip is one decoded sound, shared read-only by every source that plays it (the one
// place a shared_ptr is used: an immutable asset). The backend that made it frees it.
// Use: std::shared_ptr<const AudioClip> clip = AudioService::Instance().LoadClip("Sound/Effect/Click");

#include <functional>
#include <string>

namespace engine {

class AudioClip {
  public:
    using Release = std::function<void(void*)>;

    AudioClip(std::string name, double durationSeconds, void* backendData = nullptr, Release release = {})
        : name_(std::move(name)),
          duration_(durationSeconds),
          backendData_(backendData),
          release_(std::move(release)) {}
    ~AudioClip() {
        if (release_ && backendData_) release_(backendData_);
    }
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The logical path it was loaded from.
    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] double DurationSeconds() const { return duration_; }
    // The backend's own sample data (a mixer chunk for SDL, nothing for the null backend).
    [[nodiscard]] void* BackendData() const { return backendData_; }

  private:
    std::string name_;
    double duration_;
    void* backendData_;
    Release release_;
};

}  // namespace engine
