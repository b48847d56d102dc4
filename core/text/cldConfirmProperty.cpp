/*
 * Turns one table row into a dialog layout. The constructor fills the message slots with defaults
 * and hands the node to Read, which settles the row's id first and touches nothing else when that
 * id is missing or unknown. Enum fields then pass through ReadEnum, so a missing or bad value
 * leaves the default standing, and each message is built locally before it is moved into its slot.
 */
#include "core/text/cldConfirmProperty.h"

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/xml/XmlNode.h"

namespace game {
namespace {

// Each blank ends a part, so two in a row give an empty part: "15 -15  30" becomes "15", "-15",
// "", "30". An empty text gives one empty part, so the result is never an empty list.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        parts.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) return parts;
        start = blank + 1;
    }
}

// A member name (or number) of E; a value that is no member keeps `target` and is logged.
template <typename E>
void ReadEnum(const engine::XmlNode& node, const char* element, E& target, endConfirmType row) {
    if (!node.HasChild(element)) return;
    const std::string text = node.ChildText(element);
    if (auto value = EnumText::Parse<E>(text)) {
        target = *value;
        return;
    }
    Debug::LogWarning("[경고] 존재하지 않는 Enum Type : " + text + " (Confirm " + EnumText::Name(row) + ", " +
                      element + "; 기본값 유지)");
}

}  // namespace

cldConfirmProperty::cldConfirmProperty(const engine::XmlNode& node) {
    // A row rejected by Read therefore still has engaged slots with default messages, unlike a
    // default-constructed layout.
    for (auto& slot : Message) slot = cldMessage{};
    Read(node);
}

void cldConfirmProperty::Reset() {
    Type = endConfirmType::NONE;
    ButtonType = endConfirmButtonType::NONE;
    HorizontalAlignment = endAlignmentType::CENTER;
    VerticalAlignment = endAlignmentType::CENTER;
    Icon.IconType = endIconType::NONE;
    // Disengages the optionals, so testing a slot gives false until a message is assigned again.
    for (auto& slot : Message) slot.reset();
}

void cldConfirmProperty::Read(const engine::XmlNode& node) {
    if (!node.IsValid() || !node.HasAttribute("id")) {
        Debug::LogError("[경고] srdConfirmProperty : 노드가 NULL 임");
        return;
    }
    const std::string id = node.Attribute("id");
    const std::optional<endConfirmType> type = EnumText::Parse<endConfirmType>(id);
    if (!type) {
        Debug::LogWarning("[경고] 존재하지 않는 Enum Type : " + id);
        return;
    }
    // Set before the fields below, because their warnings name the row by this type.
    Type = *type;

    ReadEnum(node, "Image", ImageType, Type);
    ReadEnum(node, "IconType", Icon.IconType, Type);
    if (node.HasChild("IconX")) Icon.Left = API::StrToInt(node.ChildText("IconX"));
    ReadEnum(node, "ButtonType", ButtonType, Type);
    ReadEnum(node, "AlignHorizontal", HorizontalAlignment, Type);
    ReadEnum(node, "AlignVertical", VerticalAlignment, Type);

    // Slots count from 0 but elements from 1: slot 0 reads "Msg1", "Msg1_Anchor" and
    // "Msg1_FontSize". The last two are looked at only when the message element itself exists.
    for (int slot = 0; slot < ConfirmLayoutDefaults::MAX_MESSAGE_COUNT; ++slot) {
        cldMessage message;
        const std::string element = "Msg" + std::to_string(slot + 1);
        if (node.HasChild(element)) {
            message.String = node.ChildText(element);
            const std::string anchor = element + "_Anchor";
            message.Anchor = node.HasChild(anchor) ? SplitAtBlanks(node.ChildText(anchor))
                                                   : ConfirmLayoutDefaults::DEFAULT_ANCHOR;
            // Guarantees four entries for a message that is present: "10 -10" becomes "10", "-10",
            // "0", "0". Extra entries are kept.
            if (message.Anchor.size() < 4) {
                Debug::LogWarning("[경고] Confirm 앵커 값이 4개보다 적음 (Type : " + EnumText::Name(Type) +
                                  ", " + anchor + "; 없는 값은 0)");
                message.Anchor.resize(4, "0");
            }
            const std::string fontSize = element + "_FontSize";
            if (node.HasChild(fontSize)) message.FontSize = API::StrToInt(node.ChildText(fontSize));
        }
        // Runs for absent messages too: such a slot is engaged with an empty String and a single
        // empty anchor entry, not four.
        Message[static_cast<std::size_t>(slot)] = std::move(message);
    }
}

}  // namespace game
