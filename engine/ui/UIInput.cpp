/*
 * Edits a UTF-8 value and keeps a label in step with it. Typed text comes from the input router
 * through Append, which ends in SetValue, where the limit is applied and change callbacks run. The
 * composition is held apart and only joined to the value for display. Selection belongs to the
 * router: a click asks it to select the field, and it answers through OnSelect.
 */
#include "engine/ui/UIInput.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {
namespace {

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others count: a three-byte
    // Hangul syllable is one.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The longest prefix of `s` with at most `limit` code points.
std::string Prefix(const std::string& s, size_t limit) {
    size_t n = 0;
    // Cuts at the start of the first character past the limit, never inside one: "abc" with limit
    // 2 stops at 'c' and gives "ab".
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == limit) return s.substr(0, i);
    return s;
}

// Control characters never reach the value.
std::string WithoutControls(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80)) clean.push_back(c);
    return clean;
}

}  // namespace

UIInput::~UIInput() = default;

void UIInput::SetValue(const std::string& value) {
    const std::string next = characterLimit > 0 ? Prefix(value, static_cast<size_t>(characterLimit)) : value;
    if (next == value_) return;
    value_ = next;
    ShowValue();
    // A callback may destroy the field or change the list, so the loop runs over a copy and checks
    // the handle before each call.
    const Handle<UIInput> self(this);
    const auto callbacks = onChange;
    for (const auto& f : callbacks) {
        if (!self.IsAlive()) return;
        if (f) f(value_);
    }
}

void UIInput::Append(const std::string& text) {
    // Committed text replaces the composition it came from.
    composition_.clear();
    const std::string clean = WithoutControls(text);
    if (clean.empty() || (characterLimit > 0 && CodePoints(value_) >= static_cast<size_t>(characterLimit))) {
        // The value stays, but the label must still lose the composition cleared above.
        ShowValue();
        return;
    }
    // Text that only partly fits is cut by SetValue: "abc" plus "defg" with limit 5 becomes
    // "abcde".
    SetValue(value_ + clean);
}

void UIInput::DeleteBack() {
    // While an input method composes, Backspace edits its composition, not the value.
    if (!composition_.empty() || value_.empty()) return;
    // Steps back over continuation bytes to the start of the last character.
    size_t end = value_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(value_[end]) & 0xC0) == 0x80) --end;
    SetValue(value_.substr(0, end));
}

void UIInput::SetComposition(const std::string& text) {
    const std::string clean = WithoutControls(text);
    if (clean == composition_) return;
    composition_ = clean;
    ShowValue();
}

void UIInput::Submit() {
    const Handle<UIInput> self(this);
    // Copied so that each callback gets the submitted text, even after an earlier one empties the
    // field.
    const std::string text = value_;
    const auto callbacks = onSubmit;
    for (const auto& f : callbacks) {
        if (!self.IsAlive()) return;
        if (f) f(text);
    }
}

void UIInput::SetLabel(UILabel* label) {
    label_ = Handle<UILabel>(label);
    ShowValue();
}

void UIInput::ShowValue() {
    if (UILabel* l = label_.Get())
        l->SetText(value_.empty() && composition_.empty() && !selected_ ? defaultText
                                                                        : value_ + composition_);
}

void UIInput::OnSelect(bool selected) {
    selected_ = selected;
    if (!selected) composition_.clear();
    ShowValue();
}

void UIInput::OnTouchClick() {
    UIInputRouter::Main().Select(this);
}

void UIInput::OnDisable() {
    // Gives up the keyboard, so that typed text no longer goes to a disabled field.
    if (UIInputRouter::Main().Selected() == this) UIInputRouter::Main().Select(nullptr);
}

void UIInput::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIInput", Owner());
    defaultText = r.String("defaultText", defaultText);
    characterLimit = r.Int("characterLimit", characterLimit);
    // Set directly, without the character limit or change callbacks; the label shows it once Awake
    // attaches one.
    value_ = r.String("value", value_);
    labelPath_ = r.String("label", labelPath_);
}

void UIInput::Awake() {
    // A field is clicked to type into it: without an area of its own the click would fall
    // through to whatever lies behind (a dialog's outside-click panel).
    if (!Owner()->GetComponent<UITouchArea>()) Owner()->AddComponent<UITouchArea>();
    // A path that leads to no object falls back to a label among the children, but an object found
    // without a label leaves the field with none.
    GameObject* o = labelPath_.empty() ? nullptr : UiObjectPath::Resolve(Owner(), labelPath_);
    if (auto* l = o ? o->GetComponent<UILabel>() : Owner()->GetComponentInChildren<UILabel>()) SetLabel(l);
}

}  // namespace engine
