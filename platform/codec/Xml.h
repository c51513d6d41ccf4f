#pragma once
// Read-only XML helpers over pugixml. Nodes keep their document alive.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "codec/Result.h"

namespace rt::codec {

class XmlNode {
public:
    XmlNode() = default;
    XmlNode(std::shared_ptr<const pugi::xml_document> doc, pugi::xml_node node)
        : doc_(std::move(doc)), node_(node) {}

    // False for the node a failed lookup gives; every lookup on it gives nothing.
    bool valid() const { return static_cast<bool>(node_); }
    explicit operator bool() const { return valid(); }

    std::string name() const { return node_.name(); }
    bool hasAttribute(std::string_view name) const;
    // The attribute's value, or fallback when it is absent.
    std::string attribute(std::string_view name, std::string_view fallback = {}) const;
    std::optional<std::string> findAttribute(std::string_view name) const;
    std::vector<std::pair<std::string, std::string>> attributes() const;
    // The text and CDATA children, joined.
    std::string text() const;

    // The first child element of that name; invalid when there is none.
    XmlNode child(std::string_view name) const;
    // Child elements of that name (all of them without a name), in document order.
    std::vector<XmlNode> children(std::string_view name = {}) const;
    // Elements of that name below this one, in document order.
    std::vector<XmlNode> descendants(std::string_view name) const;
    XmlNode parent() const;

    const pugi::xml_node& node() const { return node_; }

private:
    std::shared_ptr<const pugi::xml_document> doc_;
    pugi::xml_node node_;
};

class XmlDocument {
public:
    // The document element.
    XmlNode root() const;
    const pugi::xml_document& document() const { return *doc_; }

private:
    friend Result<XmlDocument> parseXml(std::string_view text);
    std::shared_ptr<pugi::xml_document> doc_;
};

// The error names what is wrong and where: "xml: ... at line L, column C".
Result<XmlDocument> parseXml(std::string_view text);

// Text safe inside an element or a double-quoted attribute: & < > " as entities.
std::string escapeXml(std::string_view text);

} // namespace rt::codec
