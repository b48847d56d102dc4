/*
 * Takes the text key from the template's fields and, on Awake, hands it to the localisation of the
 * label on the same object. Awake reads Key once, so ApplyFields has to come first; an empty key
 * leaves the label alone.
 */
#include "menus/helpers/LabelTextKey.h"

#include "core/platform/Debug.h"
#include "core/ui/UILabelLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/UILabel.h"

namespace game {

void LabelTextKey::ApplyFields(const engine::TemplateFields& fields) {
    Key = fields.String("key", Key);
}

void LabelTextKey::Awake() {
    if (Key.empty()) return;
    auto* label = Owner()->GetComponent<engine::UILabel>();
    if (!label) {
        Debug::LogWarning("[경고] 라벨이 없는 오브젝트의 텍스트 키 (" + Owner()->Path() + ", Key : " + Key +
                          ")");
        return;
    }
    UILabelLocalization::For(label)->SetLocalizationData(Key);
}

}  // namespace game
