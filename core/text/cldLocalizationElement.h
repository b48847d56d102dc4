#pragma once
// cldLocalizationElement is one row of the language table: the message of a text key and the
// look of the label that shows it (font, size, spacing, outline, tint, widget size, anchor
// offset). Each optional style is applied only when its "Use" flag is set. The depot keeps one
// object per key for the whole run and re-reads it in place on every reload, so whoever holds
// a row sees the new language's values.
// Use: cldLocalizationElement row(node); row.Read(node); if (row.UseOutColor) ...

#include <string>

#include "core/text/LanguageTypes.h"
#include "engine/util/Vec.h"

namespace engine {
class XmlNode;
}

namespace game {

class cldLocalizationElement {
  public:
    // A new row for the node's "type" attribute (the text key), with the defaults below.
    explicit cldLocalizationElement(const engine::XmlNode& node);

    // Resets every field but the widget colour and size, then reads the node's child elements.
    void Read(const engine::XmlNode& node);

    // "RRGGBB" (alpha 1): a character that is no hex digit counts as F, characters after the
    // sixth are ignored. Nothing for a text shorter than six characters.
    [[nodiscard]] static bool ParseHexColor(const std::string& text, engine::Color& color);

    std::string LocalizationType;
    std::string Message;
    endFontType FontType = endFontType::NONE;
    int FontSize = -1;  // -1 keeps the label's size
    int SpacingX = 0;
    int SpacingY = 0;
    engine::Vec2 EffectDistance{};
    engine::Vec2 AnchorPixelOffset{};
    engine::Color OutColor{0, 0, 0, 1};
    engine::Color WidgetColor{0, 0, 0, 0};
    int WidgetWidth = 0;
    int WidgetHeight = 0;
    bool UseSpacingX = false;
    bool UseSpacingY = false;
    bool UseEffectDistance = false;
    bool UseAnchorPixelOffset = false;
    bool UseOutColor = false;
    bool UseWidgetColor = false;
    bool UseWidgetWidth = false;
    bool UseWidgetHeight = false;

  private:
    void ResetToDefaults();
};

}  // namespace game
