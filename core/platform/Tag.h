#pragma once
// Tag is a bag of values set on a scene object in its template, read by screens to learn what
// the object stands for (a stage node's stage index, an event panel's banner and buttons).
// Owned by its object like any component.
// Use: if (auto* tag = object->GetComponent<Tag>(); tag && tag->TagInt == stageIndex) ...

#include <string>

#include "engine/objects/Component.h"

namespace game {

class Tag : public engine::Component {
  public:
    int TagInt = 0;
    int TagInt2 = 0;
    std::string TagString;
    std::string TagString2;
    float TagFloat = 0;
    bool TagBool = false;

    // Reads the fields of the same names from the template.
    void ApplyFields(const engine::TemplateFields& fields) override;
};

}  // namespace game
