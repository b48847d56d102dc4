/*
 * Owns the pugixml tree through a pointer and wraps its nodes in views. Parse resets the tree
 * first, so views from an earlier parse must not be used after it. Selections start at the
 * document node, while Root gives the top element.
 */
#include "engine/xml/XmlDocument.h"

#include "engine/log/Log.h"

namespace engine {

XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text, std::string_view where) {
    // A moved-from document has a null pointer; Parse refills it and the readers return nothing.
    if (!document_) document_ = std::make_unique<pugi::xml_document>();
    document_->reset();
    pugi::xml_parse_result result = document_->load_buffer(text.data(), text.size());
    loaded_ = static_cast<bool>(result);
    if (!loaded_) {
        // pugixml can keep a partial tree after an error, so it is dropped.
        document_->reset();
        Log::Warning("XML " + std::string(where) + " does not parse (" + result.description() + " at byte " +
                     std::to_string(result.offset) + "); using an empty document");
    }
    return loaded_;
}

XmlNode XmlDocument::Root() const {
    if (!document_) return XmlNode();
    return XmlNode(document_->document_element());
}

std::vector<XmlNode> XmlDocument::SelectNodes(std::string_view xpath) const {
    if (!document_) return {};
    return XmlNode(*document_).SelectNodes(xpath);
}

XmlNode XmlDocument::SelectNode(std::string_view xpath) const {
    if (!document_) return XmlNode();
    return XmlNode(*document_).SelectNode(xpath);
}

}  // namespace engine
