/*
 * Plays one clip at a time on the sibling SheetSprite by turning elapsed time into a frame index.
 * Play picks a clip from the shared library and shows frame 0; Update then feeds the clock's delta
 * to Advance, which works out the frame afresh from time_ and the clip's wrap mode. ShowFrame is
 * the one place that hands a frame to the sprite.
 */
#include "engine/anim/SpriteAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimDataCache.h"
#include "engine/anim/SheetSprite.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/time/Clock.h"

namespace engine {

bool SpriteAnimator::LoadLibrary(const std::string& logicalPath) {
    library_ = AnimDataCache::Main().Clips(logicalPath);
    // clip_ points into the library just let go, which may be freed by now. With it null, Advance
    // and SetFrame do nothing until the next Play.
    clip_ = nullptr;
    return library_ != nullptr;
}

SheetSprite* SpriteAnimator::Sprite() const {
    return Owner() ? Owner()->GetComponent<SheetSprite>() : nullptr;
}

bool SpriteAnimator::Play(std::string_view clip) {
    const SpriteClip* found = library_ ? library_->Find(clip) : nullptr;
    if (!found) {
        if (missingLogged_ != clip) {
            missingLogged_ = std::string(clip);
            Log::Warning("sprite clips " + (library_ ? library_->Source() : std::string("(no library)")) +
                         " on " + Path() + ": no clip '" + std::string(clip) + "'; the animator stops");
        }
        // clip_ is left as it was, so a later Play() without a name resumes the clip that ran
        // before the failed call.
        playing_ = false;
        if (SheetSprite* sprite = Sprite()) sprite->ShowPlaceholder(std::string(clip));
        return false;
    }
    clip_ = found;
    time_ = 0;
    // A Single clip never counts as playing, so Advance skips it and its completion callback is
    // not called.
    playing_ = clip_->wrap != ClipWrapMode::Single;
    ShowFrame(0);
    return true;
}

void SpriteAnimator::Play() {
    if (clip_) {
        playing_ = clip_->wrap != ClipWrapMode::Single;
        return;
    }
    if (!defaultClip_.empty()) Play(defaultClip_);
}

void SpriteAnimator::Stop() {
    playing_ = false;
}

void SpriteAnimator::SetFrame(int frame) {
    if (!clip_ || clip_->frames.empty()) return;
    frame = std::clamp(frame, 0, static_cast<int>(clip_->frames.size()) - 1);
    // Time moves to the start of the frame, so Advance carries on from it: frame 4 at 8 fps gives
    // 0.5 s. A PingPong clip goes on in its forward pass.
    time_ = static_cast<float>(frame) / clip_->fps;
    ShowFrame(frame);
}

void SpriteAnimator::ShowFrame(int frame) {
    frame_ = frame;
    SheetSprite* sprite = Sprite();
    if (!sprite || !clip_) return;
    if (clip_->frames.empty()) {
        sprite->SetSpriteName({});
        return;
    }
    const std::string& atlas = clip_->atlas.empty() ? sprite->Atlas() : clip_->atlas;
    sprite->SetSprite(atlas, clip_->frames[frame]);
}

// The 1e-4 added before rounding down matters after SetFrame: frame / fps * fps can land just
// under the whole number, which would show the frame before.
void SpriteAnimator::Advance(float seconds) {
    if (!playing_ || !clip_ || clip_->frames.empty()) return;
    time_ += std::max(0.0f, seconds);
    const int n = static_cast<int>(clip_->frames.size());
    // Held below the int range: however long a clip plays, the count never overflows.
    const float frames = std::floor(time_ * clip_->fps + 1e-4f);
    const int step = frames < 1e9f ? static_cast<int>(frames) : 1000000000;
    switch (clip_->wrap) {
        case ClipWrapMode::Loop:
            ShowFrame(step % n);
            break;
        case ClipWrapMode::PingPong: {
            // The end frames are not doubled: 4 frames give a period of 6 and show 0, 1, 2, 3, 2,
            // 1. For a single frame the formula gives 0, and the max keeps the modulo from
            // dividing by zero.
            const int period = std::max(1, 2 * n - 2);
            const int k = step % period;
            ShowFrame(k < n ? k : period - k);
            break;
        }
        case ClipWrapMode::Single:
            break;
        case ClipWrapMode::Once:
            // The last frame is held for its full time: 4 frames at 8 fps complete at 0.5 s, when
            // step reaches 4.
            if (step >= n) {
                ShowFrame(n - 1);
                // Cleared before the callback, so a clip the callback starts stays playing.
                playing_ = false;
                if (completed_) {
                    // A copy: the callback may replace itself or play another clip.
                    const Completed callback = completed_;
                    callback(*this, *clip_);
                }
            } else {
                ShowFrame(step);
            }
            break;
    }
}

void SpriteAnimator::Start() {
    // A clip played before Start is kept rather than replaced by the default one.
    if (playAutomatically_ && !defaultClip_.empty() && !clip_) Play(defaultClip_);
}

void SpriteAnimator::Update() {
    Advance(static_cast<float>(Clock::Main().DeltaTime()));
}

void SpriteAnimator::ApplyFields(const TemplateFields& fields) {
    if (fields.Has("library")) LoadLibrary(fields.String("library"));
    defaultClip_ = fields.String("clip", defaultClip_);
    playAutomatically_ = fields.Bool("playAutomatically", playAutomatically_);
}

}  // namespace engine
