#pragma once
// EffectSlotPool makes the game room's effect slots: when its object first becomes active it
// adds, as its children, a number of slots of every effect kind (the template's "slots" object
// names counts per kind; "default" is the count of every other kind). Each slot registers with
// the effect manager as it is made. It sits on the room's effect group, which owns the slots.
// Use: {"type": "EffectSlotPool", "default": 2, "slots": {"UNIT_COMBINE": 12}}

#include <map>
#include <string>

#include "engine/objects/Component.h"

namespace game {

class EffectSlotPool : public engine::Component {
  public:
    static constexpr std::string_view kComponentName = "EffectSlotPool";

    void ApplyFields(const engine::TemplateFields& fields) override;
    void Awake() override;

    int DefaultCount = 1;
    std::map<std::string, int, std::less<>> Counts;
};

}  // namespace game
