#pragma once
// Small helpers the social screens share to find their parts by child path, show and hide
// them, put texts and language keys on labels, and read a clicked button's tags. They only touch
// the objects they are given and keep nothing.
// Use: auto* label = social::Find<engine::UILabel>(root, "02. Content/_lbTitle");
//      social::SetKey(label, "Text_Friend_Invite_Send_Count_00", {nick});

#include <string>
#include <string_view>

#include "core/text/TextFormat.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game::social {

// The component on the object at that path under `root` (the root itself for an empty path).
template <class T>
[[nodiscard]] T* Find(const engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::GameObject* object = path.empty() ? const_cast<engine::GameObject*>(root) : root->Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}
template <class T>
[[nodiscard]] engine::Handle<T> FindHandle(const engine::GameObject* root, std::string_view path) {
    return engine::Handle<T>(Find<T>(root, path));
}
[[nodiscard]] inline engine::Handle<engine::GameObject> FindObject(const engine::GameObject* root,
                                                                   std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->Find(path) : nullptr);
}

void Show(engine::GameObject* object, bool blShown);
inline void Show(const engine::Handle<engine::GameObject>& object, bool blShown) {
    Show(object.Get(), blShown);
}
[[nodiscard]] bool IsShown(const engine::Handle<engine::GameObject>& object);

// A plain text (a number, a nickname): any language key bound to the label is dropped first.
void SetText(engine::UILabel* label, const std::string& stText);
// A language key with its arguments, re-applied after a language change.
void SetKey(engine::UILabel* label, std::string_view stKey, const FormatArgs& vaArgs = {});
void SetSprite(engine::UISprite* sprite, const std::string& stName);

// The clicked button's tag texts ("" when the caller has no button message).
[[nodiscard]] std::string ClickedTag(const engine::GameObject* goCaller);
[[nodiscard]] std::string ClickedTag2(const engine::GameObject* goCaller);
// "[안내] <screen> 클릭 (Caller : <name>)", the log line of every click.
void LogClick(std::string_view stScreen, const engine::GameObject* goCaller);

}  // namespace game::social
