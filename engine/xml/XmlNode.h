#pragma once
// XmlNode is a light view of one element of an XmlDocument: its name, text, attributes, child
// element text and XPath selection below it. A view never owns anything and must not outlive
// its document. Missing things read as the given default; nothing throws.
// Use: for (auto row : doc.SelectNodes("/Table/Row")) name = row.ChildText("Name", "none");

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class XmlNode {
  public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : node_(node) {}

    [[nodiscard]] bool IsValid() const { return !node_.empty(); }
    explicit operator bool() const { return IsValid(); }

    [[nodiscard]] std::string Name() const { return node_.name(); }
    // The text directly inside this element (the first text or CDATA child).
    [[nodiscard]] std::string Text() const { return node_.text().get(); }

    [[nodiscard]] bool HasAttribute(std::string_view name) const;
    [[nodiscard]] std::string Attribute(std::string_view name, std::string_view fallback = {}) const;

    [[nodiscard]] bool HasChild(std::string_view name) const;
    [[nodiscard]] XmlNode Child(std::string_view name) const;
    // Text of the first child element of that name, or `fallback` when there is none.
    [[nodiscard]] std::string ChildText(std::string_view name, std::string_view fallback = {}) const;
    // Element children in document order.
    [[nodiscard]] std::vector<XmlNode> Children() const;

    // Nodes matched by an XPath expression relative to this node; a bad expression is logged
    // and matches nothing.
    [[nodiscard]] std::vector<XmlNode> SelectNodes(std::string_view xpath) const;
    [[nodiscard]] XmlNode SelectNode(std::string_view xpath) const;

  private:
    pugi::xml_node node_;
};

}  // namespace engine
