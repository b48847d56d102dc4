/*
 * Fills the owner with effect slots, one child object each. ApplyFields must run before Awake,
 * which reads the counts once to create them.
 */
#include "scenes/room/EffectSlotPool.h"

#include "board/visual/Effect.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace game {

void EffectSlotPool::ApplyFields(const engine::TemplateFields& fields) {
    DefaultCount = fields.Int("default", DefaultCount);
    const auto& slots = fields.Raw().contains("slots") ? fields.Raw()["slots"] : nlohmann::ordered_json();
    if (!slots.is_object()) return;
    // Counts that are not integers are skipped, leaving that kind on the default.
    for (const auto& [kind, count] : slots.items())
        if (count.is_number_integer()) Counts[kind] = count.get<int>();
}

void EffectSlotPool::Awake() {
    for (const auto& [kind, element] : Effect::EFFECT_ELEMENT()) {
        if (element.Type_Effect == endEffectType::NONE) continue;
        const std::string name(MemberName(kind));
        const auto found = Counts.find(name);
        // With default 2 and UNIT_COMBINE 12, that kind gets 12 slots and the others 2; zero or
        // less makes none.
        const int count = found != Counts.end() ? found->second : DefaultCount;
        for (int i = 0; i < count; ++i)
            engine::GameObject::Create("slot " + name, Owner())->AddComponent<Effect>(name);
    }
}

}  // namespace game
