/*
 * Builds the overlay as a tree of engine objects: a root with the panel, then a dim sprite and a
 * box as its children. The constructor lays this frame and claims the back key; AddLabel,
 * AddButton and AddBar later hang their parts under the box. Root and box are held by handle, so
 * once the tree is gone the Add methods return null instead of building, and the destructor has no
 * tree left to destroy.
 */
#include "engine/ui/ModalOverlay.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"

namespace engine {
namespace {

// Inside the overlay's panel: dim, box, bar and buttons, then the texts over them.
constexpr int kDimDepth = 0;
constexpr int kBoxDepth = 1;
constexpr int kPartDepth = 2;
// Depth 3 is left free between parts and texts for a bar's fill, which AddBar draws at kPartDepth
// + 1.
constexpr int kTextDepth = 4;
// Wider and taller than any window's letterbox, so no touch reaches the screens below.
constexpr int kDimSize = 6000;
constexpr const char* kFont = "Font_GodoM";

UISprite* AddSprite(GameObject* object, const char* sprite, Vec2 size, int depth) {
    auto* s = object->AddComponent<UISprite>();
    s->SetAtlas(ModalOverlay::kAtlas);
    s->SetSpriteName(sprite);
    s->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    s->SetDepth(depth);
    return s;
}

UILabel* AddText(GameObject* object, const std::string& text, Vec2 size, int fontSize, Color color) {
    auto* label = object->AddComponent<UILabel>();
    label->SetFont(kFont);
    label->SetFontSize(fontSize);
    label->SetOverflow(UILabel::Overflow::ShrinkContent);
    label->SetAlignment(UILabel::Alignment::Center);
    label->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    label->SetColor(color);
    label->SetDepth(kTextDepth);
    label->SetText(text);
    return label;
}

}  // namespace

ModalOverlay::ModalOverlay(std::string name, Vec2 boxSize, std::function<void()> onBack) {
    GameObject* root = GameObject::Create(std::move(name));
    root->DontDestroyOnLoad();
    root->SetLayer(kLayer);
    root_ = Handle<GameObject>(root);
    root->AddComponent<UIPanel>()->SetDepth(kPanelDepth);
    // Screens draw through cameras once any exists; then the overlay needs its own on top.
    if (UICamera::AnyCamera()) Child(root, "Camera", {})->AddComponent<UICamera>()->SetDepth(kCameraDepth);

    GameObject* dim = Child(root, "Dim", {});
    AddSprite(dim, "Overlay_Dim", {kDimSize, kDimSize}, kDimDepth);
    dim->AddComponent<UITouchArea>();

    GameObject* box = Child(root, "Box", {});
    AddSprite(box, "Overlay_Box", boxSize, kBoxDepth);
    box->AddComponent<UITouchArea>();
    box_ = Handle<GameObject>(box);

    // The lambda owns the back action and captures no overlay pointer. It returns true even when
    // the action is empty, so the key is still taken.
    backInterceptor_ = UIInputRouter::Main().AddBackInterceptor([onBack = std::move(onBack)] {
        if (onBack) onBack();
        return true;
    });
}

ModalOverlay::~ModalOverlay() {
    // The interceptor is registered with the router and is not part of the tree, so destroying the
    // root would not remove it.
    UIInputRouter::Main().RemoveBackInterceptor(backInterceptor_);
    if (GameObject* root = root_.Get()) World::Main().Destroy(root);
}

GameObject* ModalOverlay::Root() const {
    return root_.Get();
}

GameObject* ModalOverlay::Box() const {
    return box_.Get();
}

GameObject* ModalOverlay::Child(GameObject* parent, const std::string& name, Vec2 position) {
    GameObject* child = GameObject::Create(name, parent);
    child->SetLayer(kLayer);
    child->SetLocalPosition({position.x, position.y, 0});
    return child;
}

UILabel* ModalOverlay::AddLabel(const std::string& name, const std::string& text, float y, int fontSize,
                                Color color) {
    GameObject* box = Box();
    if (!box) return nullptr;
    // Leaves 30 units free on each side: a 600 wide box gives a 540 wide label. The sprite read
    // here is the one the constructor put on the box.
    const float width = box->GetComponent<UISprite>()->Width() - 60.0f;
    return AddText(Child(box, name, {0, y}), text, {width, fontSize * 2.6f}, fontSize, color);
}

UIButton* ModalOverlay::AddButton(const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                                  bool accent, std::function<void()> onClick) {
    GameObject* box = Box();
    if (!box) return nullptr;
    GameObject* object = Child(box, name, position);
    AddSprite(object, accent ? "Overlay_Button_Accent" : "Overlay_Button", size, kPartDepth);
    // The button gets its touch area from UIButton::Awake, so none is added here.
    auto* button = object->AddComponent<UIButton>();
    button->onClick.push_back(std::move(onClick));
    // The caption sits on a child object, so the button's tint, which goes to the widget on its
    // own object, leaves it alone. A 240 by 84 button gets a 220 by 68 caption.
    AddText(Child(object, "_lbText", {}), text, {size.x - 20, size.y - 16}, 34, Color{1, 1, 1, 1});
    return button;
}

UISprite* ModalOverlay::AddBar(const std::string& name, float y, Vec2 size) {
    GameObject* box = Box();
    if (!box) return nullptr;
    GameObject* bar = Child(box, name, {0, y});
    AddSprite(bar, "Overlay_Bar_Back", size, kPartDepth);
    UISprite* fill = AddSprite(Child(bar, "_spFill", {}), "Overlay_Bar_Fill", size, kPartDepth + 1);
    fill->SetType(UISprite::Type::Filled);
    fill->SetFillDirection(UISprite::FillDirection::Horizontal);
    fill->SetFillAmount(0);
    return fill;
}

}  // namespace engine
