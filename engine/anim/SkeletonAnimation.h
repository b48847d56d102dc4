#pragma once
// SkeletonAnimation is the figure component of the skeletal runtime: it holds a skeleton data
// set, a skin, the animation state of its tracks, and draws the figure's parts at its object's
// place, moved by the animation. It advances on the main clock in the update phase.
// Template fields: "skeleton" (logical path of the skeleton file), "skin", "animation", "loop",
// "timeScale", "sortingOrder".
// Use: anim->State().SetAnimation(0, "Idle", true); anim->SetSkin("BOARD_UNIT_TYPE_64");

#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/objects/Component.h"
#include "engine/render/Drawable.h"

namespace engine {

class SkeletonAnimation final : public Component, public Drawable {
  public:
    SkeletonAnimation();

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return data_; }
    // Loads the data from a skeleton file; false (logged) when it is missing or malformed, and
    // the figure then draws a placeholder.
    bool LoadSkeletonData(const std::string& logicalPath);
    // Drops the data and every track; the figure then draws nothing.
    void ClearSkeletonData();

    [[nodiscard]] AnimationState& State() { return state_; }
    // Plays on track 0, the common case.
    const TrackEntry* SetAnimation(std::string_view animation, bool loop) {
        return state_.SetAnimation(0, animation, loop);
    }
    // The animation on a track, or "" when none plays.
    [[nodiscard]] std::string CurrentAnimationName(int track = 0) const;

    // An unknown skin is logged and the present skin stays.
    bool SetSkin(const std::string& skin);
    [[nodiscard]] const std::string& Skin() const { return skin_; }
    // Back to the rest pose (until the next update applies the tracks again).
    void SetToSetupPose();
    // Rebuilds the figure from its data: rest pose and the present skin; the tracks stay.
    void Initialize();
    // Clears the tracks and the complete handlers, the default skin and the rest pose.
    void ClearState();
    // Advances the tracks by `seconds` and poses the parts (0 poses without advancing).
    void Update(float seconds);

    [[nodiscard]] float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    [[nodiscard]] int SortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // The pose of part `index` as last applied.
    [[nodiscard]] SkeletonPose PartPose(int index) const;

    void Update() override;
    void Draw(Renderer& renderer) override;
    void ApplyFields(const TemplateFields& fields) override;

  private:
    void Pose();

    std::shared_ptr<const SkeletonData> data_;
    AnimationState state_;
    std::string skin_ = SkeletonData::kDefaultSkin;
    std::vector<SkeletonPose> poses_;
    float timeScale_ = 1;
    int sortingOrder_ = 0;
    bool loadFailed_ = false;
};

}  // namespace engine
