/*
 * Fills the tag's members from a template, passing zero or false as fallbacks for the numbers and
 * the flag; each call overwrites all earlier values.
 */
#include "core/platform/Tag.h"

#include "engine/templates/TemplateFields.h"

namespace game {

void Tag::ApplyFields(const engine::TemplateFields& fields) {
    TagInt = fields.Int("TagInt", 0);
    TagInt2 = fields.Int("TagInt2", 0);
    TagString = fields.String("TagString");
    TagString2 = fields.String("TagString2");
    TagFloat = fields.Float("TagFloat", 0);
    TagBool = fields.Bool("TagBool", false);
}

}  // namespace game
