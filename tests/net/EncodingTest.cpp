#include <gtest/gtest.h>

#include "net/URLEncoding.h"
#include "net/URLVariables.h"

using namespace rt;

TEST(URLEncoding, Encoders) {
    struct Case {
        std::string input, component, uri, escaped, wire;
    };
    std::vector<Case> cases = {
        {"a-Z_0.!~*'()", "a-Z_0.!~*'()", "a-Z_0.!~*'()", "a-Z_0.%21%7E*%27%28%29", "a-Z_0.!~*'()"},
        {"分页", "%E5%88%86%E9%A1%B5", "%E5%88%86%E9%A1%B5", "%E5%88%86%E9%A1%B5", "%E5%88%86%E9%A1%B5"},
        {"a b&c=d/e?f#g+h@i", "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%40i", "a%20b&c=d/e?f#g+h@i", "a%20b%26c%3Dd/e%3Ff%23g+h@i",
         "a%20b&c=d/e?f#g+h@i"},
        // Existing escapes: kept on the wire, escaped again by the encoders.
        {"21%20x%zz%", "21%2520x%25zz%25", "21%2520x%25zz%25", "21%2520x%25zz%25", "21%20x%25zz%25"},
        {"<\"{|}>\\^`", "%3C%22%7B%7C%7D%3E%5C%5E%60", "%3C%22%7B%7C%7D%3E%5C%5E%60", "%3C%22%7B%7C%7D%3E%5C%5E%60",
         "%3C%22%7B%7C%7D%3E%5C%5E%60"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(encodeURIComponent(c.input), c.component);
        EXPECT_EQ(encodeURI(c.input), c.uri);
        EXPECT_EQ(escape(c.input), c.escaped);
        EXPECT_EQ(net::wireURL(c.input), c.wire);
        EXPECT_EQ(decodeURIComponent(c.component), c.input);
        EXPECT_EQ(unescape(c.escaped), c.input);
    }
}

TEST(URLEncoding, Decoders) {
    EXPECT_EQ(decodeURI("%E5%88%86%2F%3Fa%20"), "分%2F%3Fa ");
    EXPECT_EQ(unescape("%u5206%u9875%zz%"), "分页%zz%");
    EXPECT_EQ(unescape("%uD83D%uDE00"), "\xF0\x9F\x98\x80");
    // Bytes that are not UTF-8 come back as Latin-1 characters.
    EXPECT_EQ(unescape("%E9t%E9"), "été");
    for (const char* bad : {"%", "%4", "%zz", "%E5%88", "%C0%80", "%FF"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(decodeURIComponent(bad), URIError);
    }
}

TEST(URLVariables, DecodeAndEncodeKeepOrder) {
    URLVariables v("b=2&a=%E5%88%86+1&&c=&b=3");
    EXPECT_EQ(v.names(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(v.getAll("b"), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(v.get("a"), "分 1");
    v.set("b", "x+y");
    EXPECT_EQ(v.toString(), "b=x%2By&a=%E5%88%86%201&c=");
    try {
        v.decode("ok=1&broken");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.errorID(), 2101);
    }
    EXPECT_EQ(v.size(), 3u) << "a failed decode adds nothing";
}
