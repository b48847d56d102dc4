#pragma once
// ModalOverlay is a small box the engine itself puts over everything the game draws (the
// simulated ad and store): a dim layer over the whole screen that takes every touch below it,
// a box with labels, a bar and buttons, on its own layer and camera at the top depth, kept
// across scene loads. While it lives the back key (Escape) goes to its back action and not to
// the screens beneath. The owner holds it by unique_ptr; destroying it removes the tree.
// Use: overlay = std::make_unique<ModalOverlay>("SimulatedAd", Vec2{600, 480}, [] { close(); });
//      overlay->AddButton("_btClose", "Close", {0, -180}, {240, 84}, false, [] { close(); });

#include <functional>
#include <string>

#include "engine/objects/Handle.h"
#include "engine/util/Vec.h"

namespace engine {

class GameObject;
class UIButton;
class UILabel;
class UISprite;

class ModalOverlay {
  public:
    // A layer no screen uses, drawn by a camera above every screen camera.
    static constexpr int kLayer = 30;
    static constexpr float kCameraDepth = 1000;
    static constexpr int kPanelDepth = 100000;
    static constexpr const char* kAtlas = "Atlas_Overlay";

    ModalOverlay(std::string name, Vec2 boxSize, std::function<void()> onBack);
    ~ModalOverlay();
    ModalOverlay(const ModalOverlay&) = delete;
    ModalOverlay& operator=(const ModalOverlay&) = delete;

    // A centred label in the box at `y` (box centre 0, up positive).
    UILabel* AddLabel(const std::string& name, const std::string& text, float y, int fontSize, Color color);
    // A button with a caption; `accent` draws it as the main choice.
    UIButton* AddButton(const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                        bool accent, std::function<void()> onClick);
    // A horizontal bar; the returned fill sprite's fill amount is its progress.
    UISprite* AddBar(const std::string& name, float y, Vec2 size);

    [[nodiscard]] GameObject* Root() const;
    [[nodiscard]] GameObject* Box() const;

  private:
    GameObject* Child(GameObject* parent, const std::string& name, Vec2 position);

    Handle<GameObject> root_;
    Handle<GameObject> box_;
    int backInterceptor_ = 0;
};

}  // namespace engine
