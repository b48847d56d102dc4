/*
 * Shows a drop-down list of text rows on a click and takes the picked row's text as the value.
 * Open builds the list as child objects, one row per item; a click on a row closes the list and
 * goes through SetValue, which updates the shown label before it calls the listeners. List and
 * popup refer to each other by weak handle, since either can be destroyed first. A second click or
 * disabling the popup also closes the list.
 */
#include "engine/ui/UIPopupList.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {

void UIPopupList::SetValue(const std::string& value) {
    if (value == value_) return;
    value_ = value;
    if (UILabel* l = label_.Get()) l->SetText(value_);
    // A listener may destroy this popup or change onChange, so the loop walks a copy and checks
    // the handle before each call.
    const Handle<UIPopupList> self(this);
    const auto callbacks = onChange;
    for (const auto& f : callbacks) {
        if (!self.IsAlive()) return;
        // Reads the member at each call, so if one listener sets another value, the ones after it
        // receive the newer value.
        if (f) f(value_);
    }
}

void UIPopupList::SetLabel(UILabel* label) {
    label_ = Handle<UILabel>(label);
    if (label) label->SetText(value_);
}

// Rows are the list's children in the order of items. The result is null while the list is closed
// or when the index is out of range.
GameObject* UIPopupList::Row(int index) const {
    GameObject* list = list_.Get();
    return list && index >= 0 && index < list->ChildCount() ? list->Child(index) : nullptr;
}

void UIPopupList::Open() {
    if (IsOpen() || items.empty()) return;
    GameObject* self = Owner();
    auto* widget = self->GetComponent<UIWidget>();
    const UiBox box =
        widget ? widget->WorldBox() : UiBox::FromCenter(self->Position().XY(), {200, rowHeight});
    const UIPanel* panel = UIPanel::Find(self);
    GameObject* list = GameObject::Create("Drop-down List", self);
    list->SetLayer(self->Layer());
    // The list hangs from the lower left corner of the box and its rows go down from there: with a
    // row height of 40 the third row is at y -80.
    list->SetPosition({box.minX, box.minY, self->Position().z});
    // Its own panel lifts the list 100 depths above the one it belongs to. As a child it is still
    // cut by the clipping panels above it.
    list->AddComponent<UIPanel>()->SetDepth((panel ? panel->Depth() : 0) + 100);
    const Handle<UIPopupList> popup(this);
    // The rows are written like the shown value, so they read on the list's own background.
    const UILabel* shown = label_.Get();
    const Color rowTextColour = shown ? shown->GetColor() : Color{1, 1, 1, 1};
    for (size_t i = 0; i < items.size(); ++i) {
        GameObject* row = GameObject::Create(items[i], list);
        row->SetLayer(self->Layer());
        row->SetLocalPosition({0, -rowHeight * static_cast<float>(i), 0});
        auto* bg = row->AddComponent<UISprite>();
        bg->SetAtlas(atlas);
        bg->SetSpriteName(backgroundSprite);
        bg->SetPivot(UIWidget::Pivot::TopLeft);
        bg->SetDimensions(static_cast<int>(box.Width()), static_cast<int>(rowHeight));
        bg->SetDepth(1);
        row->AddComponent<UITouchArea>();
        GameObject* text = GameObject::Create("Label", row);
        text->SetLayer(self->Layer());
        text->SetLocalPosition({padding, 0, 0});
        auto* label = text->AddComponent<UILabel>();
        label->SetPivot(UIWidget::Pivot::TopLeft);
        label->SetDimensions(static_cast<int>(std::max(0.0f, box.Width() - 2 * padding)),
                             static_cast<int>(rowHeight));
        label->SetFont(font);
        label->SetFontSize(fontSize);
        label->SetColor(rowTextColour);
        label->SetText(items[i]);
        label->SetDepth(2);
        // The text stands in the middle of its row, not against the row's top.
        const float textHeight = std::min(rowHeight, label->PrintedSize().y);
        // PrintedSize lays the text out, so font, size and text have to be set before it. A text
        // 24 high in a row of 40 moves down by 8; an empty one measures 0 and keeps the whole row.
        if (textHeight > 0) {
            label->SetDimensions(label->Width(), static_cast<int>(textHeight));
            text->SetLocalPosition({padding, -(rowHeight - textHeight) / 2, 0});
        }
        // The text is copied into the handler, so a change to items while the list is open does
        // not alter what a row picks.
        const std::string item = items[i];
        UIEventListener::Get(row)->onClick = [popup, item](GameObject*) {
            if (UIPopupList* p = popup.Get()) {
                // Closing comes first, so a list that a listener opens again is not closed
                // straight afterwards.
                p->Close();
                p->SetValue(item);
            }
        };
    }
    list_ = Handle<GameObject>(list);
}

void UIPopupList::Close() {
    if (GameObject* list = list_.Get()) World::Main().Destroy(list);
    list_ = {};
}

void UIPopupList::OnTouchClick() {
    if (IsOpen())
        Close();
    else
        Open();
}

void UIPopupList::OnDisable() {
    Close();
}

void UIPopupList::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIPopupList", Owner());
    // Read before the value, whose fallback is the first item. The value is stored without calling
    // the listeners.
    items = fields.Strings("items");
    value_ = r.String("value", items.empty() ? value_ : items.front());
    font = r.String("font", font);
    fontSize = r.Int("fontSize", fontSize);
    rowHeight = r.Float("rowHeight", rowHeight);
    padding = r.Float("padding", padding);
    atlas = r.String("atlas", atlas);
    backgroundSprite = r.String("backgroundSprite", backgroundSprite);
    labelPath_ = r.String("label", labelPath_);
}

// Connects the label named in the template; SetLabel then writes the current value into it.
void UIPopupList::Awake() {
    if (!labelPath_.empty())
        if (GameObject* o = UiObjectPath::Resolve(Owner(), labelPath_)) SetLabel(o->GetComponent<UILabel>());
}

}  // namespace engine
