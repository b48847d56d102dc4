#include "core/text/Confirm.h"

#include <vector>

#include "core/platform/API.h"
#include "core/platform/Debug.h"

namespace game {
namespace {

// Whether any text lies below an element, its descendants included. The walk keeps its own
// stack, so a table nested however deep cannot exhaust the call stack.
bool HasInnerText(const engine::XmlNode& node) {
    std::vector<engine::XmlNode> pending{node};
    while (!pending.empty()) {
        const engine::XmlNode next = pending.back();
        pending.pop_back();
        if (!next.Text().empty()) return true;
        std::vector<engine::XmlNode> children = next.Children();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return false;
}

}  // namespace

std::map<endConfirmType, Confirm::srdInputProperty> Confirm::BuiltInInputProperties() {
    return {
        {endConfirmType::INPUT_COUPON,
         srdInputProperty("Text_Input_Coupon_Number_00", endKeyboardType::Default, 10, true, true, false)},
        {endConfirmType::INPUT_CHANGE_NICK,
         srdInputProperty("", endKeyboardType::Default, 14, false, true, true)},
    };
}

Confirm::State& Confirm::Data() {
    static State state{{}, BuiltInInputProperties()};
    return state;
}

void Confirm::Awake() {
    Data().inputs = BuiltInInputProperties();
}

void Confirm::InitializeProperty() {
    std::unique_ptr<engine::XmlDocument> document = API::LoadXML("XML_Confirm");
    if (!document) return;

    std::map<endConfirmType, LayoutPtr> layouts;
    for (const engine::XmlNode& node : document->SelectNodes("MenuConfirmTypeSet/Confirm")) {
        if (!HasInnerText(node)) continue;
        auto layout = std::make_shared<const cldConfirmProperty>(node);
        // A second row of a type (or a second row without a usable id, under NONE) replaces the
        // first instead of stopping the load: the rest of the table still loads.
        auto [where, added] = layouts.emplace(layout->Type, layout);
        if (!added) {
            Debug::LogWarning("[경고] Confirm 정의 중복 (Type : " + EnumText::Name(layout->Type) +
                              "; 나중 정의 사용)");
            where->second = layout;
        }
    }
    Data().layouts = std::move(layouts);
}

Confirm::LayoutPtr Confirm::GetConfirmProperty(endConfirmType enConfirmType) {
    const auto& layouts = Data().layouts;
    const auto found = layouts.find(enConfirmType);
    return found == layouts.end() ? nullptr : found->second;
}

bool Confirm::TryGetConfirmProperty(endConfirmType enConfirmType, LayoutPtr& srProperty) {
    srProperty = GetConfirmProperty(enConfirmType);
    return srProperty != nullptr;
}

std::optional<Confirm::srdInputProperty> Confirm::GetInputProperty(endConfirmType enConfirmType) {
    const auto& inputs = Data().inputs;
    const auto found = inputs.find(enConfirmType);
    if (found == inputs.end()) return std::nullopt;
    return found->second;
}

bool Confirm::TryGetInputProperty(endConfirmType enConfirmType, srdInputProperty& srProperty) {
    std::optional<srdInputProperty> found = GetInputProperty(enConfirmType);
    srProperty = found.value_or(srdInputProperty());
    return found.has_value();
}

const std::map<endConfirmType, Confirm::LayoutPtr>& Confirm::MapProperty() {
    return Data().layouts;
}

void Confirm::ResetForTests() {
    Data().layouts.clear();
    Data().inputs = BuiltInInputProperties();
    Singleton<Confirm>::ResetForTests();
}

}  // namespace game
