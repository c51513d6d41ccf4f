/*
 * Translates between a field's HTML and its text with format runs. Reading goes through Parser,
 * which walks the markup once, keeps the format of each open tag on a stack and collects
 * characters until the format changes; flush() then writes them as UTF-16 text together with a run
 * of the same length. Writing goes the other way: textFieldHtml() cuts the text at "\r" into
 * paragraphs and calls span() for each stretch of one format. The small helpers above Parser turn
 * entities, tags, numbers and colours into values and report what they cannot read, so the caller
 * can keep the old value or the raw text.
 */
#include "display/TextFieldHtml.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/Utf.h"
#include "core/Value.h"

namespace rt {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Decodes the entity at html[i] ('&'); on success appends it to `out` and returns the index after
// it, otherwise returns i.
size_t decodeEntity(std::string_view html, size_t i, std::string& out) {
    // Entities are short: look a few characters ahead only, so a text full of '&' stays linear.
    const size_t found = html.substr(i + 1, 12).find(';');
    if (found == std::string_view::npos) return i;
    const size_t semi = i + 1 + found;
    // Lower case here makes names and the hex marker case-insensitive: "&LT;" and "&#X41;" both
    // work.
    const std::string name = lower(html.substr(i + 1, semi - i - 1));
    char32_t c = 0;
    if (name == "lt") c = U'<';
    else if (name == "gt") c = U'>';
    else if (name == "amp") c = U'&';
    else if (name == "quot") c = U'"';
    else if (name == "apos") c = U'\'';
    else if (name == "nbsp") c = 0xA0;
    else if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string digits = name.substr(hex ? 2 : 1);
        // Eight digits at most keep strtoul within 32 bits, so the range check below sees the real
        // value and not an overflow result.
        if (digits.empty() || digits.size() > 8) return i;
        char* end = nullptr;
        const unsigned long v = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // Zero, surrogates and values above the Unicode range are refused, and the entity then
        // stays in the text as typed. "&#x41;" passes: digits "41", v = 65, appended as "A".
        if (*end != '\0' || v == 0 || v > 0x10FFFF || (v >= 0xD800 && v < 0xE000)) return i;
        c = char32_t(v);
    } else {
        return i;
    }
    utf::append(out, c);
    return semi + 1;
}

// A '&' that starts no known entity is copied as it is, so an address with "?a=1&b=2" comes
// through unchanged.
std::string decodeEntities(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '&') {
            const size_t next = decodeEntity(s, i, out);
            if (next != i) {
                i = next;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

struct Tag {
    bool closing = false, selfClosing = false;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attrs;

    // The first of several attributes with the same key wins. Keys are stored in lower case, so
    // `key` must be lower case too. The pointer is valid only as long as the Tag.
    const std::string* attr(const char* key) const {
        for (const auto& a : attrs)
            if (a.first == key) return &a.second;
        return nullptr;
    }
};

// `body` is what stands between '<' and '>', without either. A body that starts with neither a
// name nor a '/', such as "!DOCTYPE", gives an empty name, by which Parser::tag() recognises what
// to ignore.
Tag parseTag(std::string_view body) {
    Tag t;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    };
    skipSpace();
    if (i < body.size() && body[i] == '/') t.closing = true, ++i;
    const size_t nameStart = i;
    while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '_' || body[i] == ':')) ++i;
    t.name = lower(body.substr(nameStart, i - nameStart));
    while (true) {
        skipSpace();
        if (i >= body.size()) break;
        if (body[i] == '/') {
            t.selfClosing = true;
            ++i;
            continue;
        }
        const size_t keyStart = i;
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '=' && body[i] != '/')
            ++i;
        std::string key = lower(body.substr(keyStart, i - keyStart));
        // The key is empty only when a stray '=' stands where a name should start. Stepping over
        // it keeps the loop moving; without this it would never end.
        if (key.empty()) {
            ++i;
            continue;
        }
        skipSpace();
        // An attribute without '=' is kept with an empty value.
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            skipSpace();
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                const char q = body[i++];
                const size_t end = body.find(q, i);
                // A quote that is never closed takes the rest of the tag as its value.
                const size_t stop = end == std::string_view::npos ? body.size() : end;
                value = decodeEntities(body.substr(i, stop - i));
                i = stop == body.size() ? stop : stop + 1;
            } else {
                // An unquoted value ends at white space only, so the slashes of an address stay
                // part of it.
                const size_t vs = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = decodeEntities(body.substr(vs, i - vs));
            }
        }
        t.attrs.emplace_back(std::move(key), std::move(value));
    }
    return t;
}

// Reads a leading number and ignores what follows it: "12px" gives 12. Text without a number,
// infinities and NaN give nothing, so the caller leaves the format field alone.
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Accepts "#RRGGBB" or "0xRRGGBB" and needs one of the two prefixes. Unlike number(), it refuses
// trailing characters. With eight digits only the low 24 bits count: "#80FF0000" gives 0xFF0000.
std::optional<uint32_t> colour(std::string s) {
    size_t start = 0;
    if (!s.empty() && s[0] == '#') start = 1;
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) start = 2;
    else return std::nullopt;
    const std::string digits = s.substr(start);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(digits.c_str(), &end, 16);
    if (*end != '\0') return std::nullopt;
    return uint32_t(v & 0xFFFFFF);
}

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Serves a single run(), which moves the result out. Two rules hold it together: pending_ must be
// flushed before the stack changes, since flush() uses the format then in effect, and each
// addition to out_.text comes with a run of equal length.
class Parser {
public:
    Parser(const TextFormat& base, bool condense) : base_(base), condense_(condense) {}

    TextFieldHtmlText run(std::string_view html) {
        size_t nextClose = 0; // the first '>' at or after the current '<' (npos: none left)
        for (size_t i = 0; i < html.size();) {
            const char c = html[i];
            if (c == '<') {
                // A comment that is never closed swallows the rest of the input.
                if (html.substr(i, 4) == "<!--") {
                    const size_t end = html.find("-->", i + 4);
                    i = end == std::string_view::npos ? html.size() : end + 3;
                    continue;
                }
                // Searches again only once the remembered '>' has been passed, so a text with many
                // '<' is not scanned to its end for each of them.
                if (nextClose != std::string_view::npos && nextClose <= i) nextClose = html.find('>', i + 1);
                const size_t close = nextClose;
                // A '<' followed by something that cannot start a tag is plain text: in "a < b >
                // c" the next character is a space, so both signs are kept.
                const bool looksLikeTag = close != std::string_view::npos && i + 1 < html.size() &&
                                          (std::isalpha(static_cast<unsigned char>(html[i + 1])) || html[i + 1] == '/' ||
                                           html[i + 1] == '!' || html[i + 1] == '?');
                if (looksLikeTag) {
                    tag(parseTag(html.substr(i + 1, close - i - 1)));
                    i = close + 1;
                    continue;
                }
                rawChar(c);
                ++i;
            } else if (c == '&') {
                std::string decoded;
                const size_t next = decodeEntity(html, i, decoded);
                if (next != i) {
                    // Line breaks are "\r" in a field's text, whichever character the entity names.
                    if (decoded == "\n") decoded = "\r";
                    // Decoded characters bypass rawChar(), so white space written as an entity is
                    // not condensed.
                    literal(decoded);
                    i = next;
                } else {
                    rawChar(c);
                    ++i;
                }
            } else {
                rawChar(c);
                ++i;
            }
        }
        // Only collected characters are written here. A break still pending is dropped, so
        // "<p>a</p>" gives "a" with no "\r" after it.
        flush();
        return std::move(out_);
    }

private:
    // `format` is the complete format inside the tag, not just what the tag changed, so closing it
    // is a matter of dropping the entry.
    struct Open {
        std::string name;
        TextFormat format;
    };

    const TextFormat& current() const { return stack_.empty() ? base_ : stack_.back().format; }

    // Takes one byte of source text. The bytes of a multi-byte UTF-8 character gather in pending_
    // and are converted together in flush().
    void rawChar(char c) {
        if (condense_ && isWhite(c)) {
            if (!lastWhite_) literal(" ");
            // Must follow the call above, because literal() clears the flag.
            lastWhite_ = true;
            return;
        }
        if (!condense_ && (c == '\r' || c == '\n')) {
            // "\r\n" is one break.
            if (c == '\n' && prevRaw_ == '\r') {
                prevRaw_ = c;
                return;
            }
            prevRaw_ = c;
            lineBreak();
            return;
        }
        prevRaw_ = c;
        lastWhite_ = false;
        // Has to come before the append, or the new character would land in front of the paragraph
        // break.
        pendingBreakOut();
        pending_ += c;
    }

    void literal(const std::string& s) {
        // Something now stands between a raw "\r" and a later "\n", so they count as two breaks.
        prevRaw_ = 0;
        lastWhite_ = false;
        if (s.empty()) return;
        pendingBreakOut();
        pending_ += s;
    }

    // Writes the break a closed paragraph left, now that more content follows.
    void pendingBreakOut() {
        if (!breakPending_) return;
        breakPending_ = false;
        flush();
        out_.text += u'\r';
        // The closed paragraph has left the stack by now, so its break takes the format saved when
        // it was closed.
        out_.runs.append(1, breakFormat_);
    }

    void lineBreak() {
        // A break owed by a closed paragraph goes first, so "a</p><br>b" inside an open <p> yields
        // two breaks.
        pendingBreakOut();
        flush();
        out_.text += u'\r';
        out_.runs.append(1, current());
        lastWhite_ = false;
    }

    void flush() {
        if (pending_.empty()) return;
        const std::u16string u = utf::toUtf16(pending_);
        pending_.clear();
        out_.text += u;
        // The run is measured after conversion, in UTF-16 units: "é" is two bytes in pending_ but
        // adds one to the run.
        out_.runs.append(int(u.size()), current());
    }

    void push(const std::string& name, const TextFormat& f) {
        // Unclosed tags of a hostile text must not make the stack (and closing-tag searches) grow
        // without bound; deeper tags are read as if they were not there.
        if (stack_.size() >= MAX_DEPTH) return;
        // Text collected so far belongs to the outer format and must be written before the new one
        // takes over.
        flush();
        stack_.push_back({name, f});
    }

    void tag(const Tag& t) {
        if (t.name.empty()) return; // <!...>, <?...?> and the like
        if (t.closing) {
            // Looks for the innermost open tag of that name and closes everything opened after it
            // as well. For "<b><i>x</b>y" the stack is b, i; the match is at k = 0, the stack
            // becomes empty and y is plain. A closing tag without a match is ignored.
            for (size_t k = stack_.size(); k-- > 0;) {
                if (stack_[k].name != t.name) continue;
                if (t.name == "p") {
                    flush();
                    // The break is only noted, and written once more content or another <p>
                    // follows. The format is copied now because resize() below destroys the entry.
                    breakPending_ = true;
                    breakFormat_ = stack_[k].format;
                }
                flush();
                stack_.resize(k);
                break;
            }
            return;
        }
        if (t.name == "br") {
            lineBreak();
            return;
        }
        if (t.name == "img") return;
        // Starts from the enclosing format, so nested tags add up. A tag unknown to the chain
        // below is pushed with this format unchanged, which lets its closing tag find it.
        TextFormat f = current();
        if (t.name == "b") {
            f.bold = true;
        } else if (t.name == "i") {
            f.italic = true;
        } else if (t.name == "u") {
            f.underline = true;
        } else if (t.name == "font") {
            if (auto v = t.attr("face"); v && !v->empty()) f.font = *v;
            if (auto v = t.attr("size")) {
                // A sign makes the size relative to the enclosing one: with 12 in effect, "+2"
                // gives 14 and "-2" gives 10.
                const bool relative = !v->empty() && ((*v)[0] == '+' || (*v)[0] == '-');
                if (auto n = number(*v)) f.size = relative ? f.size.value_or(12) + *n : *n;
            }
            if (auto v = t.attr("color"))
                if (auto c = colour(*v)) f.color = *c;
            if (auto v = t.attr("letterspacing"))
                if (auto n = number(*v)) f.letterSpacing = *n;
            if (auto v = t.attr("kerning")) f.kerning = *v == "1" || lower(*v) == "true";
        } else if (t.name == "p") {
            // Starts a new line unless the text is empty or already ends in a break. "a<p>b</p>"
            // gives "a\rb", while "<p></p><p>b</p>" gives "\rb", keeping the empty paragraph.
            if (breakPending_) {
                pendingBreakOut();
            } else if (!out_.text.empty() || !pending_.empty()) {
                // The last character may still be in pending_; it has to be in out_.text for
                // back() to see it.
                flush();
                if (out_.text.back() != u'\r') lineBreak();
            }
            if (auto v = t.attr("align")) {
                const std::string a = lower(*v);
                if (a == "left" || a == "center" || a == "right" || a == "justify") f.align = a;
            }
        } else if (t.name == "textformat") {
            if (auto v = t.attr("leftmargin"); v && number(*v)) f.leftMargin = *number(*v);
            if (auto v = t.attr("rightmargin"); v && number(*v)) f.rightMargin = *number(*v);
            if (auto v = t.attr("indent"); v && number(*v)) f.indent = *number(*v);
            if (auto v = t.attr("blockindent"); v && number(*v)) f.blockIndent = *number(*v);
            if (auto v = t.attr("leading"); v && number(*v)) f.leading = *number(*v);
        } else if (t.name == "a") {
            if (auto v = t.attr("href")) f.url = *v;
            if (auto v = t.attr("target")) f.target = *v;
        }
        // A self-closing tag encloses nothing, so its format is dropped. A break written for
        // "<p/>" remains.
        if (!t.selfClosing) push(t.name, f);
    }

    static constexpr size_t MAX_DEPTH = 256;

    TextFormat base_;
    bool condense_;
    std::vector<Open> stack_;
    // UTF-8 text read but not yet in out_; all of it has the format current().
    std::string pending_;
    TextFieldHtmlText out_;
    bool lastWhite_ = false;
    char prevRaw_ = 0;
    bool breakPending_ = false;
    TextFormat breakFormat_;
};

std::string num(double v) { return Value(v).toString(); }

std::string hexColour(uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFF);
    return buf;
}

// `begin` and `end` are UTF-16 indices. Escaping byte by byte after the conversion is sound
// because no byte of a multi-byte UTF-8 character equals an ASCII one.
void escapeInto(std::string& out, const std::u16string& text, int begin, int end) {
    const std::string s = utf::toUtf8(std::u16string_view(text).substr(size_t(begin), size_t(end - begin)));
    for (char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

// The FONT attributes are written even for unset fields, with 12 for the size and zero or off for
// the others. The inner tags close in reverse order of opening.
void span(std::string& out, const TextFormat& f, const std::u16string& text, int begin, int end) {
    out += "<FONT FACE=\"" + f.font.value_or("") + "\" SIZE=\"" + num(f.size.value_or(12)) + "\" COLOR=\"" +
           hexColour(f.color.value_or(0)) + "\" LETTERSPACING=\"" + num(f.letterSpacing.value_or(0)) +
           "\" KERNING=\"" + (f.kerning.value_or(false) ? "1" : "0") + "\">";
    const bool link = f.url && !f.url->empty();
    if (link) out += "<A HREF=\"" + *f.url + "\" TARGET=\"" + f.target.value_or("") + "\">";
    if (f.bold.value_or(false)) out += "<B>";
    if (f.italic.value_or(false)) out += "<I>";
    if (f.underline.value_or(false)) out += "<U>";
    escapeInto(out, text, begin, end);
    if (f.underline.value_or(false)) out += "</U>";
    if (f.italic.value_or(false)) out += "</I>";
    if (f.bold.value_or(false)) out += "</B>";
    if (link) out += "</A>";
    out += "</FONT>";
}

} // namespace

TextFieldHtmlText parseTextFieldHtml(std::string_view html, const TextFormat& base, bool condenseWhite) {
    return Parser(base, condenseWhite).run(html);
}

std::string textFieldHtml(const std::u16string& text, const TextFieldRuns& runs, const TextFormat& fallback) {
    std::string out;
    const int len = int(text.size());
    int start = 0;
    // Runs one step past the text so that its end closes the last paragraph like a "\r" does. An
    // empty text therefore gives one empty paragraph, and "a\r" gives two.
    for (int idx = 0; idx <= len; ++idx) {
        if (idx < len && text[size_t(idx)] != u'\r') continue;
        // A paragraph takes its layout from its first character. For an empty one that is its own
        // "\r" or, at the end of the text, the last character, since at() clamps.
        const TextFormat pf = runs.at(start, fallback);
        std::string tf;
        auto attr = [&](const char* name, const std::optional<double>& v) {
            // Zero counts as the default and is left out; if nothing remains, no TEXTFORMAT is
            // written.
            if (v && *v != 0) tf += std::string(" ") + name + "=\"" + num(*v) + "\"";
        };
        attr("LEFTMARGIN", pf.leftMargin);
        attr("RIGHTMARGIN", pf.rightMargin);
        attr("INDENT", pf.indent);
        attr("BLOCKINDENT", pf.blockIndent);
        attr("LEADING", pf.leading);
        if (!tf.empty()) out += "<TEXTFORMAT" + tf + ">";
        out += "<P ALIGN=\"" + upper(pf.align.value_or("left")) + "\">";
        // No run overlaps an empty paragraph, so the loop below would write nothing and its font
        // would be lost.
        if (idx == start) {
            span(out, pf, text, start, start);
        } else {
            for (const auto& r : runs.runs()) {
                // Clips the run to the paragraph. For "ab\rcd" in one run [0, 5) this gives [0, 2)
                // and then [3, 5); the break itself is left out, as <P> stands for it.
                const int b = std::max(r.begin, start), e = std::min(r.end, idx);
                if (b < e) span(out, r.format, text, b, e);
            }
        }
        out += "</P>";
        if (!tf.empty()) out += "</TEXTFORMAT>";
        start = idx + 1;
    }
    return out;
}

} // namespace rt
