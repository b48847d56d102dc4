/*
 * Reads a tip row from its XML node and picks a random tip message from the list.
 */
#include "data/notice/Tip.h"

#include <algorithm>
#include <charconv>

#include "core/platform/API.h"
#include "core/platform/Debug.h"

namespace game {

srdTipElement::srdTipElement(const engine::XmlNode& node) {
    const std::string text = node.Attribute("index");
    int index = 0;
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, index);
    // The whole text must be a number in int range: "12" passes, while "12a" stops before the end
    // and " 12" fails at the space.
    if (!node.HasAttribute("index") || text.empty() || status != std::errc() || stop != end) {
        Debug::Log("[안내] XML 로드 실패 tip index를 읽을 수 없음 (index : " + text + ")");
        return;
    }
    Index = index;
    if (Index == -1) return;
    Message = node.ChildText("Message");
}

std::string Tip::GetTip() const {
    // The smaller of the two counts keeps the drawn index inside the list.
    const int count = std::min(DataTipCount, static_cast<int>(ListTip.size()));
    if (count <= 0) return {};
    return ListTip[static_cast<std::size_t>(API::Random(0, count - 1))].Message;
}

}  // namespace game
