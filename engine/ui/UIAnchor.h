#pragma once
// UIAnchor places its object at a side (or corner, or the centre) of a container's rectangle
// plus a pixel offset: the container is a widget's box, a clipping panel's region, or the whole
// screen when none is set. It follows the container every frame unless it runs only once;
// UpdateAnchor places it now. A run-once anchor that has run is settled: anchors that use its
// object as their container take its present place instead of placing it again, so a chain of
// run-once anchors can be laid once and then scrolled or re-linked freely. The object's depth
// (z) is kept.
// Use: anchor->SetContainer(box); anchor->SetPixelOffset({0, -40}); anchor->UpdateAnchor();

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/util/Vec.h"

namespace engine {

class GameObject;
class UICamera;

class UIAnchor : public Component {
  public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    [[nodiscard]] GameObject* Container() const { return container_.Get(); }
    // A container set by code wins over the template's path.
    void SetContainer(GameObject* container) {
        container_ = Handle<GameObject>(container);
        containerPath_.clear();
    }
    [[nodiscard]] Side GetSide() const { return side_; }
    void SetSide(Side side) { side_ = side; }
    [[nodiscard]] Vec2 PixelOffset() const { return pixelOffset_; }
    void SetPixelOffset(Vec2 offset) { pixelOffset_ = offset; }
    // Offset as a share of the container's size.
    [[nodiscard]] Vec2 RelativeOffset() const { return relativeOffset_; }
    void SetRelativeOffset(Vec2 offset) { relativeOffset_ = offset; }
    [[nodiscard]] bool RunOnlyOnce() const { return runOnlyOnce_; }
    void SetRunOnlyOnce(bool once) { runOnlyOnce_ = once; }
    // Runs only once and has run: only an explicit UpdateAnchor places the object again.
    [[nodiscard]] bool IsSettled() const { return runOnlyOnce_ && ran_; }

    // The camera whose screen a container-less anchor uses; every UI camera shows the same
    // design screen, so it only records which camera the screens assigned.
    [[nodiscard]] UICamera* Camera() const;
    void SetCamera(UICamera* camera);

    // Places the object now.
    void UpdateAnchor();

    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // The template's container path, once: an anchor placed before it woke looks it up then.
    void ResolveContainer();

    Handle<GameObject> container_;
    Handle<UICamera> camera_;
    std::string containerPath_;
    Side side_ = Side::Center;
    Vec2 pixelOffset_{};
    Vec2 relativeOffset_{};
    bool runOnlyOnce_ = false;
    bool ran_ = false;
    bool placing_ = false;
};

}  // namespace engine
