#pragma once
// UICamera draws and receives touches for the UI on its object's layer; cameras are ordered by
// depth (higher draws later and is hit first). With no camera at all every layer is drawn, so
// small trees in tests need none. The screens find a menu's camera by layer.
// Use: UICamera* cam = UICamera::FindCameraForLayer(9);

#include "engine/objects/Component.h"

namespace engine {

class UICamera : public Component {
  public:
    ~UICamera() override;

    [[nodiscard]] float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    [[nodiscard]] int Layer() const;

    // The enabled camera of that layer, or nullptr.
    [[nodiscard]] static UICamera* FindCameraForLayer(int layer);
    [[nodiscard]] static bool AnyCamera();
    // Whether things on `layer` are shown and touchable, and in which order (camera depth).
    [[nodiscard]] static bool LayerVisible(int layer, float* cameraDepth);

    void ApplyFields(const TemplateFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float depth_ = 0;
};

}  // namespace engine
