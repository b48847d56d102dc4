#pragma once
// SpriteAnimator plays sprite-sheet clips from a clip library on the SheetSprite of its object:
// play and stop by clip name, set a frame, and one completion callback that runs when a clip
// that plays once reaches its end. It advances on the main clock in the update phase.
// Template fields: "library" (logical path of the clip file), "clip" (played at start),
// "playAutomatically".
// Use: animator->Play("Ice_Appear_Low"); animator->SetCompleted([](SpriteAnimator&, const SpriteClip&)
// {...});

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SpriteClipLibrary.h"
#include "engine/objects/Component.h"

namespace engine {

class SheetSprite;

class SpriteAnimator final : public Component {
  public:
    using Completed = std::function<void(SpriteAnimator&, const SpriteClip&)>;

    void SetLibrary(std::shared_ptr<const SpriteClipLibrary> library) { library_ = std::move(library); }
    bool LoadLibrary(const std::string& logicalPath);
    [[nodiscard]] const std::shared_ptr<const SpriteClipLibrary>& Library() const { return library_; }

    // Plays a clip from its first frame; an unknown clip (or a library that failed to load) is
    // logged once, the animator stops and its sprite shows a placeholder.
    bool Play(std::string_view clip);
    // Resumes the present clip (or plays the default one).
    void Play();
    // Stops advancing; the frame shown stays.
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    [[nodiscard]] bool IsPlaying(std::string_view clip) const {
        return playing_ && clip_ && clip_->name == clip;
    }
    [[nodiscard]] const SpriteClip* CurrentClip() const { return clip_; }
    [[nodiscard]] int CurrentFrame() const { return frame_; }
    // Shows frame `frame` of the present clip (clamped) and goes on from there.
    void SetFrame(int frame);

    void SetCompleted(Completed callback) { completed_ = std::move(callback); }
    void ClearCompleted() { completed_ = nullptr; }
    [[nodiscard]] bool HasCompleted() const { return static_cast<bool>(completed_); }

    // Advances by `seconds` of clip time.
    void Advance(float seconds);

    void Start() override;
    void Update() override;
    void ApplyFields(const TemplateFields& fields) override;

  private:
    void ShowFrame(int frame);
    [[nodiscard]] SheetSprite* Sprite() const;

    std::shared_ptr<const SpriteClipLibrary> library_;
    const SpriteClip* clip_ = nullptr;
    std::string defaultClip_;
    std::string missingLogged_;  // the last unknown name, so a repeated play logs once
    Completed completed_;
    float time_ = 0;
    int frame_ = 0;
    bool playing_ = false;
    bool playAutomatically_ = false;
};

}  // namespace engine
