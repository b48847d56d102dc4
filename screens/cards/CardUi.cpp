/*
 * Turns a root and a path into a widget call: Child resolves the object, Label and Sprite fetch
 * the component from it, and the setters and getters build on those three. A null root, a missing
 * child or a missing component ends as a null pointer on the way, so the getters answer with false
 * or an empty string. No state is kept, so each call looks the child up again.
 */
#include "screens/cards/CardUi.h"

#include "core/text/DepotLocalization.h"
#include "core/ui/UILabelLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace game::CardUi {

engine::GameObject* Child(const engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    // An empty path means the root itself, so a caller that already holds the widget's object can
    // pass "".
    return path.empty() ? const_cast<engine::GameObject*>(root) : root->Find(path);
}

engine::UILabel* Label(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* o = Child(root, path);
    return o ? o->GetComponent<engine::UILabel>() : nullptr;
}

engine::UISprite* Sprite(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* o = Child(root, path);
    return o ? o->GetComponent<engine::UISprite>() : nullptr;
}

void Show(const engine::GameObject* root, std::string_view path, bool blShown) {
    if (engine::GameObject* o = Child(root, path)) o->SetActive(blShown);
}

bool IsShown(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* o = Child(root, path);
    return o && o->ActiveSelf();
}

void SetText(const engine::GameObject* root, std::string_view path, const std::string& text) {
    UILabelLocalization::SetPlainText(Label(root, path), text);
}

void SetTextKey(const engine::GameObject* root, std::string_view path, std::string_view key,
                std::optional<FormatArgs> args) {
    if (engine::UILabel* label = Label(root, path))
        UILabelLocalization::For(label)->SetLocalizationData(key, std::move(args));
}

void SetSprite(const engine::GameObject* root, std::string_view path, const std::string& sprite) {
    if (engine::UISprite* s = Sprite(root, path)) s->SetSpriteName(sprite);
}

// An empty result can mean a missing sprite as well as one whose name is empty.
std::string SpriteName(const engine::GameObject* root, std::string_view path) {
    engine::UISprite* s = Sprite(root, path);
    return s ? s->SpriteName() : std::string();
}

std::string Text(const engine::GameObject* root, std::string_view path) {
    engine::UILabel* label = Label(root, path);
    return label ? label->Text() : std::string();
}

std::string LanguageText(std::string_view key) {
    return DepotLocalization::GetLanguageString(key).value_or(std::string(key));
}

}  // namespace game::CardUi
