/*
 * Puts pugixml lookups behind string_view names, each copied into a std::string because pugixml
 * needs a terminated C string. A lookup on an empty node gives an empty result, so calls can be
 * chained without checks between them. SelectNode runs the whole selection and keeps its first
 * entry.
 */
#include "engine/xml/XmlNode.h"

#include "engine/log/Log.h"

namespace engine {

bool XmlNode::HasAttribute(std::string_view name) const {
    return !node_.attribute(std::string(name).c_str()).empty();
}

std::string XmlNode::Attribute(std::string_view name, std::string_view fallback) const {
    pugi::xml_attribute attribute = node_.attribute(std::string(name).c_str());
    // The fallback stands in only for a missing attribute; one written as "" returns an empty
    // string.
    if (attribute.empty()) return std::string(fallback);
    return attribute.value();
}

bool XmlNode::HasChild(std::string_view name) const {
    return !node_.child(std::string(name).c_str()).empty();
}

XmlNode XmlNode::Child(std::string_view name) const {
    return XmlNode(node_.child(std::string(name).c_str()));
}

std::string XmlNode::ChildText(std::string_view name, std::string_view fallback) const {
    pugi::xml_node child = node_.child(std::string(name).c_str());
    // Likewise, an empty child element gives an empty string, not the fallback.
    if (child.empty()) return std::string(fallback);
    return child.text().get();
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    for (pugi::xml_node child : node_.children()) {
        if (child.type() == pugi::node_element) children.emplace_back(child);
    }
    return children;
}

std::vector<XmlNode> XmlNode::SelectNodes(std::string_view xpath) const {
    std::vector<XmlNode> nodes;
    if (node_.empty()) return nodes;
    try {
        pugi::xpath_node_set set = node_.select_nodes(std::string(xpath).c_str());
        nodes.reserve(set.size());
        for (const pugi::xpath_node& found : set) {
            // An expression such as @id matches attributes, whose node() is empty; those matches
            // are left out.
            if (found.node()) nodes.emplace_back(found.node());
        }
    } catch (const pugi::xpath_exception& e) {
        Log::Warning("XML path \"" + std::string(xpath) + "\" is invalid (" + e.what() +
                     "); selecting nothing");
    }
    return nodes;
}

XmlNode XmlNode::SelectNode(std::string_view xpath) const {
    std::vector<XmlNode> nodes = SelectNodes(xpath);
    return nodes.empty() ? XmlNode() : nodes.front();
}

}  // namespace engine
