// XML: a parsed document can be walked whole; a refusal names what is wrong.
#include "Fuzz.h"
#include "codec/Xml.h"

namespace {
std::size_t walk(const rt::codec::XmlNode& node, int depth) {
    if (depth > 200) return 0;
    std::size_t n = 1;
    node.text();
    node.attributes();
    for (const auto& child : node.children()) n += walk(child, depth + 1);
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto doc = rt::codec::parseXml(fuzz::text(data, size));
    if (!doc) {
        FUZZ_CHECK(doc.error().rfind("xml: ", 0) == 0);
        return 0;
    }
    walk(doc->root(), 0);
    return 0;
}
