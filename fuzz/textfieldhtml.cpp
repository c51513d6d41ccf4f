// TextField HTML: what a field's HTML reads as writes out in the runtime's form and reads back to
// the same text.
#include "Fuzz.h"
#include "display/TextFieldHtml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 20000) return 0;
    const rt::TextFormat base = rt::TextFormat::fieldDefault();
    const bool condense = size > 0 && (data[0] & 1);
    const rt::TextFieldHtmlText read = rt::parseTextFieldHtml(fuzz::text(data, size), base, condense);
    FUZZ_CHECK(static_cast<std::size_t>(read.runs.length()) == read.text.size());
    const std::string html = rt::textFieldHtml(read.text, read.runs, base);
    const rt::TextFieldHtmlText again = rt::parseTextFieldHtml(html, base, false);
    FUZZ_CHECK(again.text == read.text);
    return 0;
}
