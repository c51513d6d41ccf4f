/*
 * Checks the XML parser by walking parsed trees, feeding it malformed text and reading escaped
 * text back. The tree tests share one small document with two groups of images and a note that
 * mixes an entity with a CDATA section. Parsing returns a result that holds either a document or
 * an error text, so each test checks it before going on to the root node.
 */
#include <gtest/gtest.h>

#include "codec/Xml.h"

using namespace rt::codec;

namespace {
const char* const kList = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- emoji list -->
<root version="3">
  <resource name="basic">
    <img id="1" src="biaoqing/1.png"/>
    <img id="2" src="biaoqing/2.png"/>
  </resource>
  <resource name="more">
    <img id="3" src="biaoqing/3.png"/>
    <note>a &amp; b<![CDATA[ <raw> ]]>c</note>
  </resource>
</root>)";
}

TEST(Xml, ChildrenAttributesAndText) {
    auto doc = parseXml(kList);
    ASSERT_TRUE(doc.ok()) << doc.error();
    XmlNode root = doc->root();
    EXPECT_EQ(root.name(), "root");
    EXPECT_EQ(root.attribute("version"), "3");
    EXPECT_EQ(root.attribute("missing", "fallback"), "fallback");
    EXPECT_FALSE(root.findAttribute("missing").has_value());

    auto resources = root.children("resource");
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[1].attribute("name"), "more");
    std::vector<std::string> ids;
    for (const XmlNode& r : resources)
        for (const XmlNode& img : r.children("img")) ids.push_back(img.attribute("id") + "=" + img.attribute("src"));
    EXPECT_EQ(ids, (std::vector<std::string>{"1=biaoqing/1.png", "2=biaoqing/2.png", "3=biaoqing/3.png"}));
    EXPECT_EQ(root.descendants("img").size(), 3u);
    // The img and the note; the whitespace between the tags does not count as a child.
    EXPECT_EQ(resources[1].children().size(), 2u);

    XmlNode note = resources[1].child("note");
    ASSERT_TRUE(note.valid());
    // The decoded entity, the CDATA content with its inner spaces and the trailing c are joined
    // into one string.
    EXPECT_EQ(note.text(), "a & b <raw> c");
    EXPECT_EQ(note.parent().attribute("name"), "more");
    EXPECT_FALSE(root.parent().valid());

    // Lookups on a missing node give nothing rather than failing.
    XmlNode none = root.child("nothing").child("deeper");
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.attribute("x", "d"), "d");
    EXPECT_TRUE(none.children("img").empty());
    EXPECT_EQ(none.text(), "");
}

TEST(Xml, NodesKeepTheirDocumentAlive) {
    XmlNode img;
    {
        auto doc = parseXml(kList);
        ASSERT_TRUE(doc.ok());
        // The parse result dies at the end of this block, so img alone must keep the tree that its
        // attributes are read from.
        img = doc->root().descendants("img").back();
    }
    EXPECT_EQ(img.attribute("src"), "biaoqing/3.png");
}

TEST(Xml, ParseErrorsSayWhatAndWhere) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1"},
        {"<a><b></a>", "line 1"},
        {"<root>\n  <img id=\"1\"\n</root>", "line 3"},
        {"<a>unclosed", "line 1"},
        {"<a x=1/>", "line 1"},
    };
    for (auto [text, where] : cases) {
        auto doc = parseXml(text);
        ASSERT_FALSE(doc.ok()) << text;
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        EXPECT_EQ(doc.error().rfind("xml: ", 0), 0u) << doc.error();
        EXPECT_NE(doc.error().find(where), std::string::npos) << text << ": " << doc.error();
    }
}

TEST(Xml, EscapedTextReadsBackAsWritten) {
    const std::string text = R"(a & b < c > d "e" 'f' 画)";
    // The single quote stays as it is, since the attribute below is delimited by double quotes.
    EXPECT_EQ(escapeXml(text), R"(a &amp; b &lt; c &gt; d &quot;e&quot; 'f' 画)");
    auto doc = parseXml("<n v=\"" + escapeXml(text) + "\">" + escapeXml(text) + "</n>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc->root().attribute("v"), text);
    EXPECT_EQ(doc->root().text(), text);
}
