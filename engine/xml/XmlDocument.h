#pragma once
// XmlDocument owns one parsed XML text (pugixml underneath) and hands out XmlNode views for
// XPath selection. A text that does not parse is logged and leaves an empty document, on
// which every selection finds nothing.
// Use: engine::XmlDocument doc; doc.Parse(text, "XML/Item_ENG"); doc.SelectNodes("/Root/Item");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/xml/XmlNode.h"

namespace engine {

class XmlDocument {
  public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Replaces the content; `where` names the source in the log line when the text is bad.
    bool Parse(std::string_view text, std::string_view where);
    [[nodiscard]] bool IsLoaded() const { return loaded_; }

    [[nodiscard]] XmlNode Root() const;
    [[nodiscard]] std::vector<XmlNode> SelectNodes(std::string_view xpath) const;
    [[nodiscard]] XmlNode SelectNode(std::string_view xpath) const;

  private:
    std::unique_ptr<pugi::xml_document> document_;
    bool loaded_ = false;
};

}  // namespace engine
