/*
 * Parses XML text into a shared pugixml document and answers lookups on it by element and
 * attribute name. parseXml fills the document and hands it to an XmlDocument, whose root() gives
 * the first XmlNode. Each node reached from there carries the same shared pointer, so it stays
 * usable after the XmlDocument is gone. Lookups that find nothing return an empty node or optional
 * instead of failing, so calls can be chained without checks.
 */
#include "codec/Xml.h"

#include <algorithm>
#include <cstring>

namespace rt::codec {
namespace {

// The view need not end in a NUL, so lengths are compared before the characters.
bool sameName(const char* a, std::string_view b) { return std::strlen(a) == b.size() && b.compare(a) == 0; }

// Preorder walk: a match is stored before its own children are searched, which gives document
// order and also finds matches nested in matches.
void collect(const std::shared_ptr<const pugi::xml_document>& doc, pugi::xml_node node, std::string_view name,
             std::vector<XmlNode>& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (sameName(c.name(), name)) out.emplace_back(doc, c);
        collect(doc, c, name, out);
    }
}

} // namespace

bool XmlNode::hasAttribute(std::string_view name) const { return findAttribute(name).has_value(); }

std::optional<std::string> XmlNode::findAttribute(std::string_view name) const {
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute())
        if (sameName(a.name(), name)) return std::string(a.value());
    return std::nullopt;
}

std::string XmlNode::attribute(std::string_view name, std::string_view fallback) const {
    auto v = findAttribute(name);
    return v ? *v : std::string(fallback);
}

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute())
        out.emplace_back(a.name(), a.value());
    return out;
}

// Takes direct children only: for <a>x<b>y</b>z</a> the result on a is "xz".
std::string XmlNode::text() const {
    std::string out;
    for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

XmlNode XmlNode::child(std::string_view name) const {
    for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && sameName(c.name(), name)) return XmlNode(doc_, c);
    return {};
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && (name.empty() || sameName(c.name(), name))) out.emplace_back(doc_, c);
    return out;
}

std::vector<XmlNode> XmlNode::descendants(std::string_view name) const {
    std::vector<XmlNode> out;
    if (node_) collect(doc_, node_, name, out);
    return out;
}

// The parent of the document element is pugixml's document node, not an element, so the root
// reports no parent.
XmlNode XmlNode::parent() const {
    pugi::xml_node p = node_.parent();
    if (!p || p.type() != pugi::node_element) return {};
    return XmlNode(doc_, p);
}

XmlNode XmlDocument::root() const { return XmlNode(doc_, doc_->document_element()); }

// load_buffer copies the input, so text may go away once this returns.
Result<XmlDocument> parseXml(std::string_view text) {
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result parsed = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        // Offsets count bytes of the input; lines and columns are easier to find.
        std::size_t offset = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return fail(std::string("xml: ") + parsed.description() + " at line " + std::to_string(line) + ", column " +
                    std::to_string(column));
    }
    XmlDocument out;
    out.doc_ = std::move(doc);
    return out;
}

// Each input character is looked at once, so the ampersand of an added entity is not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c". The reserved size is only a lower bound.
std::string escapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace rt::codec
