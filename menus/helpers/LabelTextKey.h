#pragma once
// LabelTextKey lets a template name the text key of a label: on creation it binds the key to
// the label's localisation, so the label shows the key's text in the present language and
// follows a language change with its menu. Owned by the label's object.
// Use (template): {"type": "LabelTextKey", "key": "TEXT_DIALOG_OK"}

#include <string>

#include "engine/objects/Component.h"

namespace game {

class LabelTextKey : public engine::Component {
  public:
    static constexpr const char* kComponentName = "LabelTextKey";

    std::string Key;

    void ApplyFields(const engine::TemplateFields& fields) override;
    void Awake() override;
};

}  // namespace game
