/*
 * Applies visibility, text and sprite changes to the objects passed in, and reads the tags of a
 * clicked button. Both tag readers share one lookup, so a missing caller and a caller without a
 * button message end alike, in an empty string.
 */
#include "screens/social/SocialUi.h"

#include "core/platform/Debug.h"
#include "core/ui/UILabelLocalization.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/helpers/MenuClickLog.h"

namespace game::social {

// Compares the object's own flag, not its parents', and calls SetActive only on a real change, so
// a redraw may repeat the same state freely.
void Show(engine::GameObject* object, bool blShown) {
    if (object && object->ActiveSelf() != blShown) object->SetActive(blShown);
}

// An empty handle counts as hidden, but a hidden parent does not make this false.
bool IsShown(const engine::Handle<engine::GameObject>& object) {
    return object.Get() && object->ActiveSelf();
}

void SetText(engine::UILabel* label, const std::string& stText) {
    UILabelLocalization::SetPlainText(label, stText);
}

// The result of For is dereferenced at once, so a null label has to leave first.
void SetKey(engine::UILabel* label, std::string_view stKey, const FormatArgs& vaArgs) {
    if (!label) return;
    UILabelLocalization::For(label)->SetLocalizationData(stKey, vaArgs);
}

void SetSprite(engine::UISprite* sprite, const std::string& stName) {
    if (sprite) sprite->SetSpriteName(stName);
}

namespace {

const engine::UIButtonMessage* MessageOf(const engine::GameObject* goCaller) {
    return goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
}

}  // namespace

std::string ClickedTag(const engine::GameObject* goCaller) {
    const auto* message = MessageOf(goCaller);
    return message ? message->tag : std::string();
}

std::string ClickedTag2(const engine::GameObject* goCaller) {
    const auto* message = MessageOf(goCaller);
    return message ? message->tag2 : std::string();
}

void LogClick(std::string_view stScreen, const engine::GameObject* goCaller) {
    MenuClickLog::Clicked(stScreen, goCaller);
}

}  // namespace game::social
