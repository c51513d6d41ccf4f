#pragma once
// The small HTML subset of TextField.htmlText: <font face size color letterspacing kerning>, <b>,
// <i>, <u>, <a href target>, <br>, <p align>, <textformat leftmargin rightmargin indent
// blockindent leading>, and the entities &lt; &gt; &amp; &quot; &apos; &nbsp; &#N; &#xN;. Other
// tags are skipped and their content kept. Malformed markup never fails: what cannot be read as
// a tag is kept as text.
#include <string>
#include <string_view>

#include "display/TextFieldRuns.h"
#include "display/TextFormat.h"

namespace rt {

struct TextFieldHtmlText {
    std::u16string text; // line breaks as "\r"
    TextFieldRuns runs;  // full formats
};

// `base` is the full format that text outside any tag gets (the field's default format).
// condenseWhite collapses runs of white space (line breaks included) into one space.
TextFieldHtmlText parseTextFieldHtml(std::string_view html, const TextFormat& base, bool condenseWhite);

// The runtime's form: one <P ALIGN> per paragraph, a <FONT> per format run, <B>/<I>/<U>/<A>
// inside it and <TEXTFORMAT> around paragraphs with margins, indents or leading. `fallback`
// formats an empty text.
std::string textFieldHtml(const std::u16string& text, const TextFieldRuns& runs, const TextFormat& fallback);

} // namespace rt
