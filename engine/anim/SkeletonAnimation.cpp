/*
 * Plays animation tracks on a skeleton data set and draws the result part by part. Each update
 * advances state_ and then calls Pose, which rebuilds poses_ from the tracks' current times; Draw
 * combines those poses with the forms of the present skin. Parts, poses and forms are matched by
 * index, so poses_ is resized whenever the data changes. The data is shared and const, and this
 * component changes only its own state and poses.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimDataCache.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/DesignSpace.h"
#include "engine/templates/TemplateFields.h"
#include "engine/time/Clock.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() = default;

// Starts a fresh AnimationState, so tracks set earlier are gone and animations must be set after
// the data. The state gets a raw pointer, which data_ keeps alive. A skin the new data lacks falls
// back to the default; with null data the skin name is left as it was.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    loadFailed_ = false;
    state_ = AnimationState(Owner() ? Owner()->Path() : std::string("SkeletonAnimation"));
    state_.SetData(data_.get());
    if (data_ && !data_->HasSkin(skin_)) skin_ = SkeletonData::kDefaultSkin;
    SetToSetupPose();
}

bool SkeletonAnimation::LoadSkeletonData(const std::string& logicalPath) {
    auto data = AnimDataCache::Main().Skeleton(logicalPath);
    SetSkeletonData(data);
    // Set after SetSkeletonData, which resets the flag. It lets Draw tell a failed load, shown as
    // a placeholder, from data that was never set or was cleared, which draws nothing.
    loadFailed_ = data == nullptr;
    return data != nullptr;
}

void SkeletonAnimation::ClearSkeletonData() {
    SetSkeletonData(nullptr);
    skin_ = SkeletonData::kDefaultSkin;
}

std::string SkeletonAnimation::CurrentAnimationName(int track) const {
    const TrackEntry* e = state_.Current(track);
    return e ? e->animation : std::string();
}

// Fails when no data is set, so load the skeleton before choosing its skin.
bool SkeletonAnimation::SetSkin(const std::string& skin) {
    if (!data_ || !data_->HasSkin(skin)) {
        Log::Warning("skeleton " + (data_ ? data_->Source() : std::string("(no data)")) + " on " + Path() +
                     ": no skin '" + skin + "'; the skin '" + skin_ + "' stays");
        return false;
    }
    skin_ = skin;
    return true;
}

void SkeletonAnimation::SetToSetupPose() {
    poses_.assign(data_ ? data_->Parts().size() : 0, SkeletonPose{});
}

void SkeletonAnimation::Initialize() {
    SetToSetupPose();
    Pose();
}

void SkeletonAnimation::ClearState() {
    state_.ClearTracks();
    state_.ClearCompleteHandlers();
    skin_ = SkeletonData::kDefaultSkin;
    SetToSetupPose();
}

void SkeletonAnimation::Update(float seconds) {
    if (!data_) return;
    state_.Update(seconds);
    Pose();
}

// Starts from the rest pose each time, so a part that no current track keys returns to rest
// instead of keeping its last pose.
void SkeletonAnimation::Pose() {
    if (!data_) return;
    poses_.assign(data_->Parts().size(), SkeletonPose{});
    // Higher tracks are applied over lower ones.
    for (int track = 0; track < state_.TrackCount(); ++track) {
        const TrackEntry* e = state_.Current(track);
        if (!e) continue;
        const auto* anim = data_->FindAnimation(e->animation);
        if (!anim) continue;
        float t = e->time;
        // With length 2 and time 5, a looping track samples at 1 and a one-shot track holds at 2.
        // A length of 0 leaves the time as it is, which also avoids fmod by zero.
        if (e->length > 0) t = e->loop ? std::fmod(t, e->length) : std::min(t, e->length);
        for (size_t i = 0; i < poses_.size(); ++i)
            if (anim->keys.count(static_cast<int>(i)))
                poses_[i] = SkeletonData::Sample(*anim, static_cast<int>(i), t);
    }
}

SkeletonPose SkeletonAnimation::PartPose(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= poses_.size()) return {};
    return poses_[index];
}

// The time scale applies only here; a direct call to Update(float) advances by exactly the seconds
// given.
void SkeletonAnimation::Update() {
    Update(static_cast<float>(Clock::Main().DeltaTime()) * timeScale_);
}

void SkeletonAnimation::Draw(Renderer& renderer) {
    GameObject* owner = Owner();
    const Vec3 origin = owner->Position();
    const Vec3 scale = owner->LossyScale();
    if (!data_) {
        if (!loadFailed_) return;
        // Its file failed to load: a placeholder where the figure would stand.
        static const SpriteForm kMissing = SpriteForm::Placeholder("skeleton");
        const Vec2 c = DesignSpace::WorldToDesign(origin);
        const float w = 100 * std::abs(scale.x), h = 100 * std::abs(scale.y);
        SpriteForm::Draw(renderer, kMissing, {c.x - w / 2, c.y - h / 2, w, h}, {1, 1, 1, 1});
        return;
    }
    const auto& forms = data_->Forms(skin_);
    const float turn = owner->Rotation();
    for (size_t i = 0; i < forms.size() && i < poses_.size(); ++i) {
        const SkeletonPose& pose = poses_[i];
        if (pose.alpha <= 0) continue;
        const Vec2 offset = data_->Parts()[i].offset + pose.offset;
        // The offsets are in the object's space and take its signed scale, so a negative scale
        // mirrors the layout, while the sizes below use the absolute value.
        const Vec3 world{origin.x + offset.x * scale.x, origin.y + offset.y * scale.y, origin.z};
        const Vec2 c = DesignSpace::WorldToDesign(world);
        const float w = forms[i].size.x * pose.scale.x * std::abs(scale.x);
        const float h = forms[i].size.y * pose.scale.y * std::abs(scale.y);
        // Copied because the forms belong to the shared data and the rotation is for this draw
        // only.
        SpriteForm form = forms[i];
        form.shape.rotation += pose.rotation + turn;
        SpriteForm::Draw(renderer, form, {c.x - w / 2, c.y - h / 2, w, h}, {1, 1, 1, pose.alpha});
    }
}

// The order matters: loading replaces the animation state and may reset the skin, so the skin and
// the animation come after it.
void SkeletonAnimation::ApplyFields(const TemplateFields& fields) {
    if (fields.Has("skeleton")) LoadSkeletonData(fields.String("skeleton"));
    if (fields.Has("skin")) SetSkin(fields.String("skin"));
    timeScale_ = fields.Float("timeScale", timeScale_);
    sortingOrder_ = fields.Int("sortingOrder", sortingOrder_);
    if (fields.Has("animation"))
        state_.SetAnimation(0, fields.String("animation"), fields.Bool("loop", true));
    // Applies the tracks at once, so the figure is posed before its first update.
    Pose();
}

}  // namespace engine
