/*
 * Loads one language row from its XML element, in two steps: the constructor takes only the text
 * key, and Read fills in the message and styles. Read can be repeated on the same object, since it
 * first resets the row and then stores a value, with its flag where it has one, for each child
 * element found. WidgetColor, WidgetWidth and WidgetHeight keep old values across a reset, so they
 * count only while their flags are set.
 */
#include "core/text/cldLocalizationElement.h"

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/xml/XmlNode.h"

namespace game {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 15;
}

}  // namespace

cldLocalizationElement::cldLocalizationElement(const engine::XmlNode& node)
    : LocalizationType(node.Attribute("type")) {}

bool cldLocalizationElement::ParseHexColor(const std::string& text, engine::Color& color) {
    if (text.size() < 6) return false;
    float channel[3];
    // Two digits make one channel, scaled from 0..255 to 0..1: "FF8000" gives 1, 128 / 255 = about
    // 0.502, and 0. With a non-hex character, "8G" counts as 8 * 16 + 15 = 143.
    for (int i = 0; i < 3; ++i)
        channel[i] = static_cast<float>(HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1])) / 255.0f;
    // Written only after the length check, so a rejected text leaves the caller's colour as it
    // was.
    color = engine::Color{channel[0], channel[1], channel[2], 1.0f};
    return true;
}

void cldLocalizationElement::ResetToDefaults() {
    Message.clear();
    FontType = endFontType::NONE;
    // Font size and font type have no flag; -1 and NONE themselves mean that the label keeps its
    // own.
    FontSize = -1;
    SpacingX = 0;
    SpacingY = 0;
    EffectDistance = {};
    AnchorPixelOffset = {};
    OutColor = engine::Color{0, 0, 0, 1};
    // Clearing the flags is what retires styles of the previous reading that the new row no longer
    // has.
    UseSpacingX = UseSpacingY = UseEffectDistance = UseAnchorPixelOffset = false;
    UseOutColor = UseWidgetColor = UseWidgetWidth = UseWidgetHeight = false;
}

void cldLocalizationElement::Read(const engine::XmlNode& node) {
    // Must come first: a child missing from this node would otherwise keep its earlier value. The
    // key in LocalizationType is not touched.
    ResetToDefaults();
    const auto has = [&](const char* name) { return node.HasChild(name); };
    const auto text = [&](const char* name) { return node.ChildText(name); };
    // The flag is raised only after a successful parse, so a text that is too short acts like an
    // absent element, apart from the warning.
    const auto readColor = [&](const char* name, engine::Color& target, bool& use) {
        if (!has(name)) return;
        if (ParseHexColor(text(name), target)) {
            use = true;
            return;
        }
        Debug::LogWarning("[경고] 다국어 색상 값이 6자리보다 짧음 (Type : " + LocalizationType + ", " + name +
                          " : " + text(name) + "; 색상 적용 안 함)");
    };

    if (has("Message")) Message = text("Message");
    if (has("Font")) {
        // An unknown name leaves the NONE set by the reset.
        if (auto font = EnumText::Parse<endFontType>(text("Font"))) {
            FontType = *font;
        } else {
            Debug::LogWarning("[경고] 존재하지 않는 폰트 (Type : " + LocalizationType +
                              ", Font : " + text("Font") + "; 라벨 폰트 유지)");
        }
    }
    if (has("Font_Size")) FontSize = API::StrToInt(text("Font_Size"));
    if (has("Spacing_X")) {
        SpacingX = API::StrToInt(text("Spacing_X"));
        UseSpacingX = true;
    }
    if (has("Spacing_Y")) {
        SpacingY = API::StrToInt(text("Spacing_Y"));
        UseSpacingY = true;
    }
    // Both axes share one flag, so a row with only one of them also applies the other axis, at its
    // reset value. The anchor offset below works the same way.
    if (has("EffectDistance_X")) {
        EffectDistance.x = API::StrToFloat(text("EffectDistance_X"));
        UseEffectDistance = true;
    }
    if (has("EffectDistance_Y")) {
        EffectDistance.y = API::StrToFloat(text("EffectDistance_Y"));
        UseEffectDistance = true;
    }
    if (has("Anchor_Offset_X")) {
        AnchorPixelOffset.x = API::StrToFloat(text("Anchor_Offset_X"));
        UseAnchorPixelOffset = true;
    }
    if (has("Anchor_Offset_Y")) {
        AnchorPixelOffset.y = API::StrToFloat(text("Anchor_Offset_Y"));
        UseAnchorPixelOffset = true;
    }
    readColor("OutLineColor", OutColor, UseOutColor);
    readColor("WidgetColor", WidgetColor, UseWidgetColor);
    if (has("WidgetWidth")) {
        WidgetWidth = API::StrToInt(text("WidgetWidth"));
        UseWidgetWidth = true;
    }
    if (has("WidgetHeight")) {
        WidgetHeight = API::StrToInt(text("WidgetHeight"));
        UseWidgetHeight = true;
    }
}

}  // namespace game
