#pragma once
// cldConfirmProperty is the layout of one dialog type, read from one row of the "XML_Confirm"
// table: character image, icon, button set, text alignment and up to three message slots
// with their anchors and font sizes. The dialog formats a slot's text with its arguments.
// A layout is immutable once read; the Confirm manager shares it with the dialog that shows it.
// Use: cldConfirmProperty layout(node); if (layout.Message[0]) label = layout.Message[0]->String;

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/text/ConfirmEnums.h"

namespace engine {
class XmlNode;
}

namespace game {

// The dialog's layout defaults, shared with the dialog itself.
struct ConfirmLayoutDefaults {
    static constexpr int MAX_MESSAGE_COUNT = 3;
    static constexpr int DEFAULT_FONT_SIZE = 35;
    static constexpr int DEFAULT_ICON_LEFT = 70;
    static inline const std::vector<std::string> DEFAULT_ANCHOR{"15", "-15", "30", "-80"};
};

class cldConfirmProperty {
  public:
    struct cldIcon {
        endIconType IconType = endIconType::NONE;
        int Left = ConfirmLayoutDefaults::DEFAULT_ICON_LEFT;
    };
    struct cldMessage {
        std::string String;
        // Left, right, bottom and top anchor offsets as texts (the dialog reads them as integers).
        std::vector<std::string> Anchor{std::string()};
        int FontSize = ConfirmLayoutDefaults::DEFAULT_FONT_SIZE;
    };

    // The empty layout: no type, no button set, and no message slots at all.
    cldConfirmProperty() = default;
    // A layout read from a "Confirm" element; a row without a usable "id" keeps type NONE (logged).
    explicit cldConfirmProperty(const engine::XmlNode& node);

    // Back to type NONE, button set NONE, centred, no icon, and the message slots dropped.
    void Reset();

    endConfirmType Type = endConfirmType::NONE;
    endConfirmButtonType ButtonType = endConfirmButtonType::NONE;
    cldIcon Icon;
    std::array<std::optional<cldMessage>, ConfirmLayoutDefaults::MAX_MESSAGE_COUNT> Message;
    endAlignmentType HorizontalAlignment = endAlignmentType::CENTER;
    endAlignmentType VerticalAlignment = endAlignmentType::CENTER;
    endConfirmImageType ImageType = endConfirmImageType::POINT;

  private:
    void Read(const engine::XmlNode& node);
};

}  // namespace game
