/*
 * Reads a skin library (JSON with pictures, sounds and symbols) into checked node trees and builds
 * display objects from them on demand. parse() fills a new library through SkinParser, which
 * collects problems in a list, and hands the library out only when that list is empty. Pictures
 * are read before symbols, because bitmap nodes are checked against them; uses between symbols are
 * checked last, once the whole table is known. create() walks a symbol's tree with SkinBuild,
 * which makes new objects on each call, looks up other libraries in Skins at that moment and puts
 * empty sprites where a used symbol is missing.
 */
#include "ui/SkinLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "codec/Image.h"
#include "core/Json.h"
#include "core/Log.h"
#include "display/Bitmap.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/SimpleButton.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "ui/PictureFile.h"
#include "ui/SkinNodes.h"
#include "ui/Skins.h"

namespace fs = std::filesystem;

namespace rt::ui {

using skin::Node;

// Empty parts are left out. A full line reads "ui.skin.json: symbol Box: children[0] (bg): missing
// draw"; a problem of the whole file has only the file and the text.
std::string SkinProblem::text() const {
    std::string out = file + ": ";
    if (!symbol.empty()) out += "symbol " + symbol + ": ";
    if (!where.empty()) out += where + ": ";
    return out + problem;
}

// One problem per line with no line break at the end; empty when there were no problems.
std::string SkinLoadResult::error() const {
    std::string out;
    for (const auto& p : problems) {
        if (!out.empty()) out += "\n";
        out += p.text();
    }
    return out;
}

namespace {

// Nesting of nodes within one symbol, with the symbol's root at depth 0. It bounds the recursion
// of the parser and of the walks over the finished tree.
constexpr int MAX_DEPTH = 64;
// The list can hold one entry more than this: the closing note that problem() adds.
constexpr std::size_t MAX_PROBLEMS = 50;

// Reads a whole file into out, or returns false with a short reason in error that does not name
// the file; the callers add the name. The size is checked before the buffer is made, so an
// oversized file costs no memory. An empty file is read successfully as an empty string.
bool readFile(const std::string& path, std::uintmax_t maxBytes, std::string& out, std::string& error) {
    std::error_code ec;
    // The error_code overloads report through ec instead of throwing. A folder exists but is no
    // regular file, so it gets the first message.
    if (!fs::is_regular_file(path, ec)) {
        error = fs::exists(path, ec) ? "is not a file" : "file not found";
        return false;
    }
    auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read the file size";
        return false;
    }
    if (size > maxBytes) {
        error = "file is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // read() fails when fewer bytes arrive than were asked for, so a file that shrank after the
    // size check is an error, not a half-filled buffer.
    if (size && !in.read(out.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

// A path inside the library's folder: relative, with no ".." step.
bool insideFolder(const std::string& rel) {
    if (rel.empty()) return false;
    // The path is judged step by step, not as text: "img/a.png" and "a..b.png" pass, while
    // "../a.png", "img/../a.png" and "/a.png" do not.
    fs::path p(rel);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

} // namespace

// Checks one file into the library's symbol table; every problem is collected.
struct SkinParser {
    // file starts each problem's text, folder is where picture and sound paths begin, and libName
    // lets useNode() recognise a use that names its own library. parse() sets all three before
    // run().
    std::string file, folder, libName;
    std::vector<SkinProblem> problems;
    std::string symbol; // the symbol being read
    SkinLibrary& lib;
    // Local uses: symbol -> (used symbol, where).
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> uses;

    explicit SkinParser(SkinLibrary& l) : lib(l) {}

    // Adds a problem under the symbol being read, so symbol must be set before the checks run. The
    // 50th problem brings the closing note with it, which makes 51 entries; later calls then
    // return at the size test.
    void problem(const std::string& where, const std::string& what) {
        if (problems.size() >= MAX_PROBLEMS) return;
        problems.push_back(SkinProblem{file, symbol, where, what});
        if (problems.size() == MAX_PROBLEMS)
            problems.push_back(SkinProblem{file, "", "", "too many problems; the rest are not listed"});
    }

    // Builds the trail to a nested node: "children[0]" and "draw[2]" become "children[0] >
    // draw[2]".
    static std::string join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + " > " + key;
    }

    // Reports each key that is in neither list, so a misspelt property is not silently ignored.
    // The lists are separate so that node() can pass the shared keys as one and a type's own keys
    // as the other. Callers go on reading after a failure, to find further problems in the same
    // pass.
    bool checkKeys(const Record& r, const std::string& where, std::initializer_list<const char*> a,
                   std::initializer_list<const char*> b = {}) {
        bool ok = true;
        for (const auto& key : r.keys()) {
            bool known = false;
            for (const char* k : a) known = known || key == k;
            for (const char* k : b) known = known || key == k;
            if (!known) {
                problem(where, "unknown property " + inQuotes(key));
                ok = false;
            }
        }
        return ok;
    }

    // An absent key is fine: it returns true and leaves out unset, which later tells apply() to
    // keep the object's own default. Infinite and not-a-number values are refused like a wrong
    // type.
    bool number(const Record& r, const char* key, const std::string& where, std::optional<double>& out) {
        if (!r.has(key)) return true;
        Value v = r.get(key);
        if (!v.isNumber() || !std::isfinite(v.asNumber())) {
            problem(where, std::string(key) + " must be a number");
            return false;
        }
        out = v.asNumber();
        return true;
    }
    // For values with a preset default: out changes only when the key is there and good.
    bool number(const Record& r, const char* key, const std::string& where, double& out) {
        std::optional<double> o;
        bool ok = number(r, key, where, o);
        if (o) out = *o;
        return ok;
    }
    // Works like number(): an absent key returns true with out unset. Numbers and texts such as 1
    // or "true" are not taken for a boolean.
    bool boolean(const Record& r, const char* key, const std::string& where, std::optional<bool>& out) {
        if (!r.has(key)) return true;
        Value v = r.get(key);
        if (!v.isBool()) {
            problem(where, std::string(key) + " must be true or false");
            return false;
        }
        out = v.asBool();
        return true;
    }
    bool boolean(const Record& r, const char* key, const std::string& where, bool& out) {
        std::optional<bool> o;
        bool ok = boolean(r, key, where, o);
        if (o) out = *o;
        return ok;
    }
    // An optional key that is absent returns true and leaves out alone, so a caller that must tell
    // absent from empty also asks has(). With required set, a missing key is reported and returns
    // false; nonEmpty refuses "" as well.
    bool text(const Record& r, const char* key, const std::string& where, std::string& out, bool required = false,
              bool nonEmpty = false) {
        if (!r.has(key)) {
            if (required) problem(where, std::string("missing ") + key);
            return !required;
        }
        Value v = r.get(key);
        if (!v.isString()) {
            problem(where, std::string(key) + " must be a text");
            return false;
        }
        if (nonEmpty && v.asString().empty()) {
            problem(where, std::string(key) + " must not be empty");
            return false;
        }
        out = v.asString();
        return true;
    }
    // The result says whether the value was acceptable, present whether a colour was read; an
    // absent key gives true with present false. out is written only after all digits have passed,
    // so a bad colour leaves the default in place.
    bool colour(const Record& r, const char* key, const std::string& where, uint32_t& out, bool& present) {
        present = false;
        if (!r.has(key)) return true;
        Value v = r.get(key);
        auto bad = [&] {
            problem(where, "bad colour " + (v.isString() ? inQuotes(v.asString()) : v.toString()) + " for " + key +
                               " (want \"#RRGGBB\")");
            return false;
        };
        if (!v.isString()) return bad();
        const std::string& s = v.asString();
        if ((s.size() != 7 && s.size() != 4) || s[0] != '#') return bad();
        uint32_t c = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            char ch = s[i];
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return bad();
            // Each digit shifts the value by four bits, and in the short form it is added twice:
            // "#F80" goes 0xFF, 0xFF88, 0xFF8800, the same as "#FF8800".
            c = (c << 4) | uint32_t(d);
            if (s.size() == 4) c = (c << 4) | uint32_t(d);
        }
        out = c;
        present = true;
        return true;
    }
    // Both ends of the range are allowed. On any failure, and for an absent key, out keeps the
    // value the caller put there.
    bool alpha(const Record& r, const char* key, const std::string& where, double& out) {
        std::optional<double> a;
        if (!number(r, key, where, a)) return false;
        if (a && (*a < 0 || *a > 1)) {
            problem(where, std::string(key) + " must be between 0 and 1");
            return false;
        }
        if (a) out = *a;
        return true;
    }

    // Turns a value into an object or reports it; what is the noun for the message, as in "a node
    // must be an object". Callers must test the result before using it.
    std::optional<Record> record(const Value& v, const std::string& where, const char* what) {
        if (!v.isRecord()) {
            problem(where, std::string(what) + " must be an object");
            return std::nullopt;
        }
        return v.asRecord();
    }

    // --- the tables ------------------------------------------------------------------------------------

    void readImages(const Value& v) {
        // The images table is optional. Within it a bad entry is reported and skipped, so one run
        // lists the problems of the other entries too.
        if (v.isUndefined()) return;
        auto r = record(v, "images", "images");
        if (!r) return;
        for (const auto& [key, value] : r->entries()) {
            std::string where = "images." + key;
            if (key.empty()) {
                problem(where, "a picture needs a name");
                continue;
            }
            if (!value.isString()) {
                problem(where, "must be the picture's file name");
                continue;
            }
            const std::string& rel = value.asString();
            if (!insideFolder(rel)) {
                problem(where, "picture file " + inQuotes(rel) + " is outside the library's folder");
                continue;
            }
            std::string err;
            auto picture = readPictureFile((fs::path(folder) / rel).string(), &err);
            if (!picture) {
                // This compares with the exact text that readFile() sets and readPictureFile()
                // passes on. If that text changes, missing files fall into the general message.
                problem(where, err == "file not found" ? "missing picture file " + rel : "picture file " + rel + ": " + err);
                continue;
            }
            // Only pictures that decoded get into the order list and the table, always together,
            // so the two name the same pictures.
            lib.pictureOrder_.push_back(key);
            lib.pictures_[key] = picture;
        }
    }

    // Follows readImages(), but only checks that the file is there. The sound is not opened; the
    // library keeps its name and path for soundPath().
    void readSounds(const Value& v) {
        if (v.isUndefined()) return;
        auto r = record(v, "sounds", "sounds");
        if (!r) return;
        for (const auto& [key, value] : r->entries()) {
            std::string where = "sounds." + key;
            if (key.empty()) {
                problem(where, "a sound needs a name");
                continue;
            }
            if (!value.isString()) {
                problem(where, "must be the sound's file name");
                continue;
            }
            const std::string& rel = value.asString();
            if (!insideFolder(rel)) {
                problem(where, "sound file " + inQuotes(rel) + " is outside the library's folder");
                continue;
            }
            // The stored path starts with the library's folder: "snd/a.wav" in
            // "skins/ui.skin.json" becomes "skins/snd/a.wav", which is still relative if the
            // library's path was.
            std::string full = (fs::path(folder) / rel).string();
            std::error_code ec;
            if (!fs::is_regular_file(full, ec)) {
                problem(where, "missing sound file " + rel);
                continue;
            }
            lib.sounds_.emplace_back(key, full);
        }
    }

    // --- nodes -----------------------------------------------------------------------------------------

    static std::string label(const std::string& base, std::size_t i, const Value& v) {
        std::string s = base + "[" + std::to_string(i) + "]";
        Value n = v["name"];
        if (n.isString() && !n.asString().empty()) s += " (" + n.asString() + ")";
        return s;
    }

    // Reads the properties that each node type shares. They stay unset when absent, so that
    // apply() touches only what the file gives.
    void common(const Record& r, const std::string& where, Node& n, bool isRoot) {
        // A root is known by its key in the symbols table and has no siblings, so name and mask
        // are refused there.
        if (!isRoot) text(r, "name", where, n.name);
        else if (r.has("name")) problem(where, "a symbol takes its name from the symbols table, not from name");
        number(r, "x", where, n.x);
        number(r, "y", where, n.y);
        number(r, "scaleX", where, n.scaleX);
        number(r, "scaleY", where, n.scaleY);
        number(r, "rotation", where, n.rotation);
        // Read through a local so that n.alpha stays unset when the value is bad, instead of
        // holding the 1 that stands here as a start value.
        if (r.has("alpha")) {
            double a = 1;
            if (alpha(r, "alpha", where, a)) n.alpha = a;
        }
        boolean(r, "visible", where, n.visible);
        boolean(r, "mouseEnabled", where, n.mouseEnabled);
        boolean(r, "mouseChildren", where, n.mouseChildren);
        if (r.has("mask")) {
            if (isRoot) problem(where, "a symbol has no siblings to take a mask from");
            else text(r, "mask", where, n.mask, false, true);
        }
    }

    // Reads a list of sibling nodes, for a sprite or for one frame of a clip, and then checks
    // their masks. Entries that cannot be read are left out of the list; their problems are
    // already noted, which is enough to hold the library back.
    void children(const Value& v, const std::string& where, std::vector<Node>& out, int depth) {
        if (v.isUndefined()) return;
        if (!v.isArray()) {
            problem(where, "children must be a list");
            return;
        }
        Array a = v.asArray();
        for (std::size_t i = 0; i < a.size(); ++i) {
            Node n;
            // Each level of children adds one to the depth; node() compares it with the limit.
            if (node(a.get(i), label(join(where, "children"), i, a.get(i)), n, depth + 1, false))
                out.push_back(std::move(n));
        }
        // Masks name siblings; a sibling masks one object at most.
        std::set<std::string> usedMasks;
        // This runs only after the whole list has been read, so a mask may name a sibling that
        // comes later.
        for (const auto& n : out) {
            if (n.mask.empty()) continue;
            std::string w = join(where, n.name.empty() ? "a child" : n.name);
            bool found = false;
            // The node itself is skipped by address, not by name, so another sibling with the same
            // name would still be found.
            for (const auto& s : out) found = found || (&s != &n && s.name == n.mask);
            if (n.mask == n.name) problem(w, "an object cannot be its own mask");
            else if (!found) problem(w, "mask " + inQuotes(n.mask) + " is not the name of a sibling");
            else if (!usedMasks.insert(n.mask).second) problem(w, "mask " + inQuotes(n.mask) + " already masks another sibling");
        }
    }

    // Reads the draw list into commands that each hold one geometry plus a fill, a line or both. A
    // command with a wrong geometry count is dropped; other faults are noted and reading goes on,
    // so that several can be listed at once.
    void shape(const Record& r, const std::string& where, Node& n) {
        Value v = r.get("draw");
        if (v.isUndefined()) {
            problem(where, "missing draw");
            return;
        }
        if (!v.isArray()) {
            problem(where, "draw must be a list of commands");
            return;
        }
        Array a = v.asArray();
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::string w = join(where, "draw[" + std::to_string(i) + "]");
            auto c = record(a.get(i), w, "a draw command");
            if (!c) continue;
            checkKeys(*c, w, {"fill", "alpha", "line", "rect", "round", "circle", "ellipse", "path", "closed"});
            skin::Draw d;
            colour(*c, "fill", w, d.fill, d.hasFill);
            alpha(*c, "alpha", w, d.fillAlpha);
            if (c->has("line")) {
                if (auto l = record(c->get("line"), w, "line")) {
                    // Set as soon as line is an object, so a faulty width or colour inside it does
                    // not also bring the complaint about a missing fill or line.
                    d.hasLine = true;
                    checkKeys(*l, join(w, "line"), {"width", "color", "alpha"});
                    number(*l, "width", join(w, "line"), d.lineWidth);
                    if (d.lineWidth < 0) problem(join(w, "line"), "width must not be negative");
                    bool has = false;
                    colour(*l, "color", join(w, "line"), d.lineColor, has);
                    alpha(*l, "alpha", join(w, "line"), d.lineAlpha);
                }
            }
            if (!d.hasFill && !d.hasLine) problem(w, "a draw command needs a fill or a line");
            // Counts the geometry keys that are present: rect with circle gives 2 and is refused,
            // none gives 0, and only exactly 1 goes on.
            int geometries = int(c->has("rect")) + int(c->has("circle")) + int(c->has("ellipse")) + int(c->has("path"));
            if (geometries != 1) {
                problem(w, geometries == 0 ? "a draw command needs one of rect, circle, ellipse or path"
                                           : "a draw command takes only one of rect, circle, ellipse or path");
                continue;
            }
            // Reads a list of exactly count finite numbers into out. Once one entry is bad, ok
            // stays false and nothing more is stored, so a faulty list gives one problem, not one
            // per entry.
            auto numbers = [&](const char* key, std::size_t count, double* out) {
                Value g = c->get(key);
                bool ok = g.isArray() && g.asArray().size() == count;
                if (ok)
                    for (std::size_t k = 0; k < count; ++k) {
                        Value e = g[k];
                        ok = ok && e.isNumber() && std::isfinite(e.asNumber());
                        if (ok) out[k] = e.asNumber();
                    }
                if (!ok) problem(w, std::string(key) + " must be a list of " + std::to_string(count) + " numbers");
                return ok;
            };
            // Holds the geometry's numbers until they go into the command's a to d. A circle fills
            // three of them, so [10, 20, 5] becomes 10, 20, 5 and 0.
            double q[4] = {0, 0, 0, 0};
            if (c->has("rect")) {
                d.geometry = skin::Draw::Geometry::Rect;
                numbers("rect", 4, q);
                std::optional<double> round;
                number(*c, "round", w, round);
                if (round) d.round = *round;
            } else if (c->has("circle")) {
                d.geometry = skin::Draw::Geometry::Circle;
                numbers("circle", 3, q);
            } else if (c->has("ellipse")) {
                d.geometry = skin::Draw::Geometry::Ellipse;
                numbers("ellipse", 4, q);
            } else {
                d.geometry = skin::Draw::Geometry::Path;
                Value p = c->get("path");
                bool ok = p.isArray() && p.asArray().size() >= 2;
                // Stops at the first bad point and reports the whole path once. The minimum of two
                // points also lets the drawing code use the first point without a check.
                if (ok)
                    for (const auto& pt : p.asArray()) {
                        bool good = pt.isArray() && pt.asArray().size() == 2 && pt[0].isNumber() && pt[1].isNumber() &&
                                    std::isfinite(pt[0].asNumber()) && std::isfinite(pt[1].asNumber());
                        if (!good) {
                            ok = false;
                            break;
                        }
                        d.points.emplace_back(pt[0].asNumber(), pt[1].asNumber());
                    }
                if (!ok) problem(w, "path must be a list of at least two [x, y] points");
                boolean(*c, "closed", w, d.closed);
            }
            // Both keys pass checkKeys() for any command, because it does not know the geometry; a
            // misplaced one is caught here.
            if (c->has("round") && d.geometry != skin::Draw::Geometry::Rect) problem(w, "round goes with rect only");
            if (c->has("closed") && d.geometry != skin::Draw::Geometry::Path) problem(w, "closed goes with path only");
            d.a = q[0], d.b = q[1], d.c = q[2], d.d = q[3];
            n.draw.push_back(std::move(d));
        }
    }

    // Reads a text field's content, size, format and behaviour. Format values go through locals
    // and stay unset when absent, so the field's own defaults hold for them.
    void textNode(const Record& r, const std::string& where, Node& n) {
        auto& t = n.text;
        text(r, "text", where, t.text);
        number(r, "width", where, t.width);
        number(r, "height", where, t.height);
        if (t.width < 0 || t.height < 0) problem(where, "width and height must not be negative");
        std::string font;
        // text() is also true for an absent key, hence the has() test: without it a node with no
        // font would get an empty font name instead of none.
        if (text(r, "font", where, font) && r.has("font")) t.format.font = font;
        std::optional<double> size, leading, spacing, indent;
        number(r, "size", where, size);
        if (size && *size <= 0) problem(where, "size must be above 0");
        t.format.size = size;
        number(r, "leading", where, leading);
        number(r, "letterSpacing", where, spacing);
        number(r, "indent", where, indent);
        t.format.leading = leading;
        t.format.letterSpacing = spacing;
        t.format.indent = indent;
        uint32_t c = 0;
        bool has = false;
        if (colour(r, "color", where, c, has) && has) t.format.color = c;
        std::optional<bool> bold, italic, underline;
        boolean(r, "bold", where, bold);
        boolean(r, "italic", where, italic);
        boolean(r, "underline", where, underline);
        t.format.bold = bold;
        t.format.italic = italic;
        t.format.underline = underline;
        std::string align;
        if (text(r, "align", where, align) && r.has("align")) {
            if (align == "left" || align == "center" || align == "right" || align == "justify") t.format.align = align;
            else problem(where, "align must be left, center, right or justify, not " + inQuotes(align));
        }
        boolean(r, "input", where, t.input);
        boolean(r, "multiline", where, t.multiline);
        boolean(r, "wordWrap", where, t.wordWrap);
        boolean(r, "selectable", where, t.selectable);
        boolean(r, "password", where, t.password);
        std::optional<double> maxChars;
        number(r, "maxChars", where, maxChars);
        if (maxChars) {
            // The upper bound is tested before the conversion to int, which would be undefined for
            // a number that does not fit. 0 and 1000000 pass; 2.5 and -1 do not.
            if (*maxChars < 0 || *maxChars != std::floor(*maxChars) || *maxChars > 1e6)
                problem(where, "maxChars must be a whole number from 0");
            else t.maxChars = int(*maxChars);
        }
    }

    // Splits "library:symbol" at its single colon. A use of another library is stored without a
    // check, since that library may be loaded later and is looked up only when the symbol is
    // built. A use within this library is noted in uses for run() to check.
    void useNode(const Record& r, const std::string& where, Node& n) {
        std::string ref;
        if (!text(r, "symbol", where, ref, true, true)) return;
        auto colon = ref.find(':');
        if (colon != std::string::npos) {
            std::string libPart = ref.substr(0, colon), symPart = ref.substr(colon + 1);
            if (libPart.empty() || symPart.empty() || symPart.find(':') != std::string::npos) {
                problem(where, "symbol " + inQuotes(ref) + " must be a name or \"library:symbol\"");
                return;
            }
            // A use that spells out this library's own name is treated as a local one: in library
            // "ui", "ui:close" becomes "close" and gets the local checks for unknown symbols and
            // cycles.
            if (libPart != libName) {
                n.useLibrary = libPart;
                n.useSymbol = symPart;
                return;
            }
            ref = symPart;
        }
        n.useSymbol = ref;
        // The check has to wait, because the used symbol may stand further down in the table. The
        // trail is kept so that the later problem still points here.
        uses[symbol].emplace_back(ref, where);
    }

    // Reads the frames of a clip; there must be at least one, because building the clip looks at
    // frame 0. Each frame's children form a sibling list of their own, so masks cannot reach
    // across frames.
    void clipFrames(const Record& r, const std::string& where, Node& n, int depth) {
        Value v = r.get("frames");
        if (!v.isArray() || v.asArray().empty()) {
            problem(where, v.isUndefined() ? "missing frames" : "frames must be a list of at least one frame");
            return;
        }
        Array a = v.asArray();
        std::set<std::string> labels;
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::string w = join(where, "frames[" + std::to_string(i) + "]");
            skin::Frame f;
            if (auto fr = record(a.get(i), w, "a frame")) {
                checkKeys(*fr, w, {"label", "children", "stop"});
                if (text(*fr, "label", w, f.label) && fr->has("label")) {
                    // The set spans all frames of this clip, as a label must single out one of
                    // them.
                    if (f.label.empty()) problem(w, "label must not be empty");
                    else if (!labels.insert(f.label).second) problem(w, "label " + inQuotes(f.label) + " is used twice");
                    // Added after the label checks, so problems with the children below it name
                    // the frame by index and label.
                    w += " (" + f.label + ")";
                }
                boolean(*fr, "stop", w, f.stop);
                // A frame does not count as a nesting level: its children get the clip's depth
                // plus one, like those of a sprite.
                children(fr->get("children"), w, f.children, depth);
            }
            n.frames.push_back(std::move(f));
        }
    }

    // Reads the four states of a button in the fixed order that SkinBuild relies on: up, over,
    // down, hit. Only up is required.
    void buttonStates(const Record& r, const std::string& where, Node& n, int depth) {
        static const char* names[] = {"up", "over", "down", "hit"};
        if (!r.has("up")) problem(where, "missing up");
        n.states.resize(4);
        std::array<bool, 4> has{};
        for (int i = 0; i < 4; ++i) {
            if (!r.has(names[i])) continue;
            has[i] = node(r.get(names[i]), join(where, names[i]), n.states[i], depth + 1, false);
        }
        // A state that is absent or could not be read becomes a copy of up. All four are therefore
        // filled, and since each is built separately, the states share a description but not a
        // display object.
        for (int i = 1; i < 4; ++i)
            if (!has[i]) n.states[i] = n.states[0];
    }

    // Reads one node; false when it cannot be built at all.
    bool node(const Value& v, const std::string& where, Node& n, int depth, bool isRoot) {
        // Depth 64 is still read and 65 is refused. This comes before anything else, so that a
        // deeply nested file cannot exhaust the call stack.
        if (depth > MAX_DEPTH) {
            problem(where, "nested more than " + std::to_string(MAX_DEPTH) + " levels deep");
            return false;
        }
        auto r = record(v, where, isRoot ? "a symbol" : "a node");
        if (!r) return false;
        std::string type;
        // Without a type nothing else about the node can be checked, so reading ends here.
        if (!text(*r, "type", where, type, true)) return false;
        static const std::initializer_list<const char*> base = {"type", "name", "x", "y", "scaleX", "scaleY", "rotation",
                                                                "alpha", "visible", "mouseEnabled", "mouseChildren", "mask"};
        // Shape, text and use nodes may appear only below a symbol's root. To offer a single shape
        // as a symbol, a file wraps it in a sprite.
        bool rootOk = !isRoot || type == "sprite" || type == "clip" || type == "button" || type == "bitmap";
        if (!rootOk) {
            problem(where, "unknown symbol type " + inQuotes(type) + " (sprite, clip, button or bitmap)");
            return false;
        }
        if (type == "shape") {
            n.kind = Node::Kind::Shape;
            checkKeys(*r, where, base, {"draw"});
            shape(*r, where, n);
        } else if (type == "text") {
            n.kind = Node::Kind::Text;
            checkKeys(*r, where, base,
                      {"text", "width", "height", "font", "size", "color", "bold", "italic", "underline", "align", "input",
                       "multiline", "wordWrap", "selectable", "maxChars", "password", "leading", "letterSpacing", "indent"});
            textNode(*r, where, n);
        } else if (type == "bitmap") {
            n.kind = Node::Kind::Bitmap;
            checkKeys(*r, where, base, {"image", "smoothing"});
            // A picture that failed to load was reported already; name only the unknown ones.
            if (text(*r, "image", where, n.image, true, true) && !lib.pictures_.count(n.image) &&
                !(imagesTable.isRecord() && imagesTable.has(n.image)))
                problem(where, "unknown picture " + inQuotes(n.image));
            boolean(*r, "smoothing", where, n.smoothing);
        } else if (type == "use") {
            n.kind = Node::Kind::Use;
            checkKeys(*r, where, base, {"symbol"});
            useNode(*r, where, n);
        } else if (type == "sprite") {
            n.kind = Node::Kind::Sprite;
            checkKeys(*r, where, base, {"children"});
            children(r->get("children"), where, n.children, depth);
        } else if (type == "clip") {
            n.kind = Node::Kind::Clip;
            checkKeys(*r, where, base, {"frames"});
            clipFrames(*r, where, n, depth);
        } else if (type == "button") {
            n.kind = Node::Kind::Button;
            checkKeys(*r, where, base, {"up", "over", "down", "hit"});
            buttonStates(*r, where, n, depth);
        } else {
            problem(where, "unknown node type " + inQuotes(type) +
                               " (shape, text, bitmap, use, sprite, clip or button)");
            return false;
        }
        // A node whose properties are faulty still counts as read, so its siblings and the rest of
        // the symbol are checked too. The noted problems keep parse() from handing the library
        // out.
        common(*r, where, n, isRoot);
        return true;
    }

    // The images table as written in the file. run() sets it before reading symbols, so a bitmap
    // node can tell a picture that was listed but failed from one that was never listed.
    Value imagesTable;

    // Counts the display objects a symbol expands to; reports use cycles.
    void checkUses() {
        std::map<std::string, int> state; // 0 new, 1 on the stack, 2 done
        std::map<std::string, std::size_t> count;
        std::vector<std::string> stack;
        std::set<std::string> cycleReported;
        // Goes depth first through local uses and returns how many objects a symbol expands to.
        // Finished symbols are answered from count, so one that is used often is walked only once.
        // A name missing from the table counts as 1.
        std::function<std::size_t(const std::string&)> visit = [&](const std::string& s) -> std::size_t {
            auto it = lib.symbols_.find(s);
            if (it == lib.symbols_.end()) return 1;
            if (state[s] == 2) return count[s];
            if (state[s] == 1) {
                // Meeting a symbol that is still on the stack means a cycle. If A uses B and B
                // uses A, the part of the stack from A on gives "A -> B -> A".
                auto from = std::find(stack.begin(), stack.end(), s);
                std::string path;
                for (auto p = from; p != stack.end(); ++p) path += *p + " -> ";
                path += s;
                if (cycleReported.insert(s).second) {
                    // problem() files entries under the current symbol, so it is switched for this
                    // one report and then put back.
                    std::string saved = symbol;
                    symbol = s;
                    problem("", "use cycle: " + path);
                    symbol = saved;
                }
                // Counts as nothing, which ends the recursion; the cycle alone already bars the
                // library.
                return 0;
            }
            state[s] = 1;
            stack.push_back(s);
            std::size_t n = 0;
            std::function<void(const Node&)> walk = [&](const Node& node) {
                // Stops adding up once the limit is passed; the exact excess does not matter.
                if (n > SkinLibrary::MAX_OBJECTS) return;
                // A local use counts as what it expands to. A use of another library counts as a
                // single object, because its size is not known before building.
                if (node.kind == Node::Kind::Use && node.useLibrary.empty()) n += visit(node.useSymbol);
                else ++n;
                for (const auto& c : node.children) walk(c);
                for (const auto& f : node.frames)
                    for (const auto& c : f.children) walk(c);
                for (const auto& st : node.states) walk(st);
            };
            walk(it->second->root);
            stack.pop_back();
            state[s] = 2;
            // Capped at one above the limit, which still reads as too many but keeps sums small.
            // Without the cap, a chain of symbols that each use the next one twice would double
            // the count at every link.
            count[s] = std::min(n, SkinLibrary::MAX_OBJECTS + 1);
            return count[s];
        };
        for (const auto& name : lib.order_) {
            // Each symbol is checked by itself, so when a large one is used by others, they are
            // reported as well.
            std::size_t n = visit(name);
            if (n > SkinLibrary::MAX_OBJECTS) {
                symbol = name;
                problem("", "expands to more than " + std::to_string(SkinLibrary::MAX_OBJECTS) + " display objects");
            }
        }
        symbol.clear();
    }

    // Reads the whole document. Wrong JSON, a wrong format or a missing symbols table ends the run
    // at once, as nothing after it could be judged; faults inside the tables are collected.
    void run(std::string_view json) {
        auto parsed = json::parse(json);
        if (!parsed.ok) {
            problem("", "not valid JSON: " + parsed.error);
            return;
        }
        auto top = record(parsed.value, "", "the library");
        if (!top) return;
        checkKeys(*top, "", {"format", "images", "sounds", "symbols"});
        Value format = top->get("format");
        if (!format.isString() || format.asString() != "skin-library/1") {
            problem("", format.isUndefined() ? "missing format \"skin-library/1\""
                                             : "unknown format " + format.toString() + " (want \"skin-library/1\")");
            return;
        }
        imagesTable = top->get("images");
        // Has to come before the symbols, whose bitmap nodes look in the picture table.
        readImages(imagesTable);
        readSounds(top->get("sounds"));
        Value syms = top->get("symbols");
        if (syms.isUndefined()) {
            problem("", "missing symbols");
            return;
        }
        auto table = record(syms, "symbols", "symbols");
        if (!table) return;
        for (const auto& [key, value] : table->entries()) {
            // Set first, so that problems found from here on carry the symbol's name.
            symbol = key;
            // A colon separates library and symbol in a use, so a name containing one could never
            // be used.
            if (key.empty() || key.find(':') != std::string::npos) {
                problem("", "a symbol name must not be empty or contain ':'");
                continue;
            }
            auto sym = std::make_unique<skin::Symbol>();
            sym->name = key;
            Value t = value["type"];
            sym->type = t.isString() ? t.asString() : "";
            // A symbol enters the table only if its root could be read. It starts with an empty
            // trail, as problem() already names the symbol.
            if (node(value, "", sym->root, 0, true)) {
                lib.order_.push_back(key);
                lib.symbols_[key] = std::move(sym);
            }
        }
        // Local uses name symbols of this file.
        for (const auto& [from, list] : uses) {
            symbol = from;
            // The test is against the table in the file, not the symbols that were read: a symbol
            // that is there but failed has been reported already and is not called unknown as
            // well.
            for (const auto& [to, where] : list)
                if (!table->has(to)) problem(where, "unknown symbol " + inQuotes(to));
        }
        symbol.clear();
        checkUses();
    }
};

// --- building display trees -------------------------------------------------------------------------------

struct SkinBuild {
    // The library whose nodes are being built. Pictures, local uses and log lines go by it, so it
    // changes while a symbol of another library is built.
    const SkinLibrary* lib;
    // Counts the nodes built in one create() call, including those from other libraries, which
    // checkUses() could only count as one each.
    std::size_t made = 0;
    std::vector<std::string>* stack; // "library:symbol" being built, for cycles across libraries

    // Builds one symbol with its own library as the current one and its name on the stack, then
    // restores both. The stack entry has the same "library:symbol" form as the key in node(),
    // because the cycle test compares the two.
    std::shared_ptr<DisplayObject> symbol(const SkinLibrary& l, const skin::Symbol& s) {
        const SkinLibrary* saved = lib;
        lib = &l;
        stack->push_back(l.name() + ":" + s.name);
        auto out = node(s.root);
        stack->pop_back();
        lib = saved;
        return out;
    }

    // Sets only what the node gives; the rest keeps the object's defaults.
    static void apply(const Node& n, DisplayObject& o) {
        if (!n.name.empty()) o.setName(n.name);
        if (n.x) o.setX(*n.x);
        if (n.y) o.setY(*n.y);
        if (n.scaleX) o.setScaleX(*n.scaleX);
        if (n.scaleY) o.setScaleY(*n.scaleY);
        if (n.rotation) o.setRotation(*n.rotation);
        if (n.alpha) o.setAlpha(*n.alpha);
        if (n.visible) o.setVisible(*n.visible);
        // The mouse settings exist only on interactive objects and containers. For an object of
        // another kind the cast gives null and the setting has no effect.
        if (auto* io = dynamic_cast<InteractiveObject*>(&o); io && n.mouseEnabled) io->setMouseEnabled(*n.mouseEnabled);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o); c && n.mouseChildren) c->setMouseChildren(*n.mouseChildren);
    }

    // Replays the commands in order. Each one sets its own line and fill and ends them again, so
    // no style carries over to the next.
    static void draw(const std::vector<skin::Draw>& cmds, Graphics& g) {
        for (const auto& d : cmds) {
            if (d.hasLine) g.lineStyle(d.lineWidth, d.lineColor, d.lineAlpha);
            if (d.hasFill) g.beginFill(d.fill, d.fillAlpha);
            switch (d.geometry) {
            case skin::Draw::Geometry::Rect:
                // The round value is doubled for the call, so a round of 8 is passed as 16. At 0
                // or below a plain rectangle is drawn.
                if (d.round > 0) g.drawRoundRect(d.a, d.b, d.c, d.d, d.round * 2);
                else g.drawRect(d.a, d.b, d.c, d.d);
                break;
            case skin::Draw::Geometry::Circle:
                g.drawCircle(d.a, d.b, d.c);
                break;
            case skin::Draw::Geometry::Ellipse:
                g.drawEllipse(d.a, d.b, d.c, d.d);
                break;
            case skin::Draw::Geometry::Path:
                g.moveTo(d.points[0].first, d.points[0].second);
                for (std::size_t i = 1; i < d.points.size(); ++i) g.lineTo(d.points[i].first, d.points[i].second);
                // The line back to the first point draws the last side of the outline: three
                // points give two lines when open and three when closed.
                if (d.closed) g.lineTo(d.points[0].first, d.points[0].second);
                break;
            }
            if (d.hasFill) g.endFill();
            if (d.hasLine) g.lineStyle();
        }
    }

    // Children of a sprite or frame, with their masks set.
    std::vector<std::shared_ptr<DisplayObject>> list(const std::vector<Node>& nodes) {
        // Entry i is always made from nodes[i]. Both the masks below and the clip code match
        // objects to nodes by this index.
        std::vector<std::shared_ptr<DisplayObject>> out;
        for (const auto& n : nodes) out.push_back(node(n));
        // A second pass, because the mask may be a later sibling that did not exist yet while the
        // earlier ones were built.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].mask.empty()) continue;
            for (std::size_t k = 0; k < nodes.size(); ++k)
                if (k != i && nodes[k].name == nodes[i].mask) {
                    out[i]->setMask(out[k]);
                    break;
                }
        }
        return out;
    }

    // Stands in for a use that cannot be built. It takes the node's name and properties, so the
    // place in the tree stays filled under the expected name.
    std::shared_ptr<DisplayObject> empty(const Node& n) {
        auto s = std::make_shared<Sprite>();
        apply(n, *s);
        return s;
    }

    std::shared_ptr<DisplayObject> node(const Node& n) {
        // Past the limit each further node becomes a bare sprite without children, which ends the
        // growth but still gives list() one object per node. The error is logged only for the
        // first node over the limit.
        if (++made > SkinLibrary::MAX_OBJECTS) {
            if (made == SkinLibrary::MAX_OBJECTS + 1)
                log::error("skin " + lib->name() + ": a symbol expands to more than " +
                           std::to_string(SkinLibrary::MAX_OBJECTS) + " display objects; the rest is left out");
            return std::make_shared<Sprite>();
        }
        std::shared_ptr<DisplayObject> out;
        switch (n.kind) {
        case Node::Kind::Shape: {
            auto s = std::make_shared<Shape>();
            draw(n.draw, s->graphics());
            out = s;
            break;
        }
        case Node::Kind::Text: {
            auto t = std::make_shared<TextField>();
            const auto& desc = n.text;
            // Set before the text, since a default format counts for text that is set after it.
            t->setDefaultTextFormat(desc.format);
            if (desc.input) t->setType(TextFieldType::INPUT);
            if (desc.multiline) t->setMultiline(*desc.multiline);
            if (desc.wordWrap) t->setWordWrap(*desc.wordWrap);
            if (desc.selectable) t->setSelectable(*desc.selectable);
            if (desc.password) t->setDisplayAsPassword(*desc.password);
            if (desc.maxChars) t->setMaxChars(*desc.maxChars);
            t->setWidth(desc.width);
            t->setHeight(desc.height);
            t->setText(desc.text);
            out = t;
            break;
        }
        case Node::Kind::Bitmap: {
            // Looked up in the current library, which for a use across libraries is the one that
            // owns the symbol, not the one that create() was called on.
            auto b = std::make_shared<Bitmap>(lib->picture(n.image), PixelSnapping::AUTO, n.smoothing);
            out = b;
            break;
        }
        case Node::Kind::Use: {
            const SkinLibrary* target = lib;
            // Holds the other library for as long as its symbol is being built, even if Skins lets
            // go of it meanwhile; target is only a plain pointer.
            std::shared_ptr<SkinLibrary> other;
            if (!n.useLibrary.empty()) {
                other = Skins::get(n.useLibrary);
                target = other.get();
            }
            const skin::Symbol* s = nullptr;
            if (target) {
                auto it = target->symbols_.find(n.useSymbol);
                if (it != target->symbols_.end()) s = it->second.get();
            }
            // Without a target the name written in the file is used, so that the warning says
            // which library was wanted.
            std::string key = (target ? target->name() : n.useLibrary) + ":" + n.useSymbol;
            if (!s) {
                log::warn("skin " + lib->name() + ": " + (target ? "no symbol " : "no library loaded for ") + key +
                          (n.name.empty() ? "" : " (used as " + n.name + ")") + "; an empty sprite stands in");
                return empty(n);
            }
            // Local cycles were refused while parsing, so this is for cycles across libraries:
            // with a:X using b:Y and b:Y using a:X, the stack holds both when a:X comes up again.
            // The size test also cuts off chains that are merely too long.
            if (std::find(stack->begin(), stack->end(), key) != stack->end() || stack->size() > 64) {
                log::error("skin " + lib->name() + ": use cycle through " + key + "; an empty sprite stands in");
                return empty(n);
            }
            // The symbol's root properties are already set when it comes back, and apply() below
            // then puts those of the use over them. A use with x 10 replaces a root's x of 5; a
            // use without x leaves the 5.
            out = symbol(*target, *s);
            break;
        }
        case Node::Kind::Sprite: {
            auto s = std::make_shared<Sprite>();
            for (auto& c : list(n.children)) s->addChild(c);
            out = s;
            break;
        }
        case Node::Kind::Clip: {
            std::vector<MovieClip::Frame> frames;
            // A named child that several frames show is one instance (made for the first of them).
            std::map<std::string, std::shared_ptr<DisplayObject>> named;
            for (const auto& f : n.frames) {
                MovieClip::Frame frame;
                frame.label = f.label;
                auto objects = list(f.children);
                // Sharing works across frames, not within one: when two children of the same frame
                // have the same name, only the first is shared and the second stays an object of
                // its own.
                std::set<std::string> here;
                for (std::size_t i = 0; i < objects.size(); ++i) {
                    const std::string& name = f.children[i].name;
                    if (!name.empty() && here.insert(name).second) {
                        auto [it, fresh] = named.emplace(name, objects[i]);
                        // list() has already made an object for this frame; it is dropped for the
                        // one from the earlier frame, whose properties therefore hold.
                        if (!fresh) objects[i] = it->second;
                    }
                    frame.children.emplace_back(objects[i]);
                }
                frames.push_back(std::move(frame));
            }
            auto clip = std::make_shared<MovieClip>(std::move(frames));
            // The clip keeps its frame scripts, so a script holding the clip by a shared pointer
            // would keep it alive for good.
            std::weak_ptr<MovieClip> weak = clip;
            for (std::size_t i = 0; i < n.frames.size(); ++i)
                if (n.frames[i].stop)
                    clip->addFrameScript(int(i), [weak] {
                        if (auto c = weak.lock()) c->stop();
                    });
            // A clip that stops on its first frame is stopped right away, without waiting for the
            // frame's script. Frame 0 exists because clipFrames() refuses an empty list.
            if (n.frames[0].stop) clip->stop();
            out = clip;
            break;
        }
        case Node::Kind::Button: {
            std::shared_ptr<DisplayObject> st[4];
            // All four entries are there: buttonStates() filled the ones that the file left out.
            for (int i = 0; i < 4; ++i) st[i] = node(n.states[i]);
            out = std::make_shared<SimpleButton>(st[0], st[1], st[2], st[3]);
            break;
        }
        }
        apply(n, *out);
        return out;
    }
};

// --- picture files --------------------------------------------------------------------------------------

std::shared_ptr<BitmapData> readPictureFile(const std::string& path, std::string* error) {
    // The caller may pass no error string. The reason does not name the file, as callers add the
    // path themselves.
    auto failed = [&](const std::string& why) -> std::shared_ptr<BitmapData> {
        if (error) *error = why;
        return nullptr;
    };
    std::string bytes, err;
    // 64 shifted by 20 bits is 67108864 bytes. The cast comes first so that the shift is done in
    // the wide type.
    if (!readFile(path, std::uintmax_t(64) << 20, bytes, err)) return failed(err);
    // The kind is taken from the content, not from the file name, so a JPEG file called "a.png"
    // loads.
    auto kind = codec::sniffImageFormat(codec::asBytes(bytes));
    if (kind != codec::ImageFormat::Png && kind != codec::ImageFormat::Jpeg) return failed("is not a PNG or JPEG picture");
    // Ties the decoder to what a surface can hold, so that an oversized picture fails in decoding.
    // The pixel limit is in bytes, at four for each ARGB pixel.
    codec::ImageLimits limits;
    limits.maxWidth = render::MAX_SURFACE_SIDE;
    limits.maxHeight = render::MAX_SURFACE_SIDE;
    limits.maxPixelBytes = std::uint64_t(render::MAX_SURFACE_PIXELS) * 4;
    auto pixels = codec::decodeImage(codec::asBytes(bytes), limits);
    if (!pixels.ok()) return failed("does not decode: " + pixels.error());
    render::SurfaceError se = render::SurfaceError::None;
    auto surface = render::Surface::fromArgb32(pixels->argb.data(), pixels->width, pixels->height, &se);
    if (!surface.valid()) return failed(render::describe(se));
    return BitmapData::fromSurface(surface, true);
}

// --- SkinLibrary ----------------------------------------------------------------------------------------

SkinLibrary::SkinLibrary() = default;
SkinLibrary::~SkinLibrary() = default;

// Reads the file and leaves the rest to parse(). A file that cannot be read gives a result with a
// single problem and no library.
SkinLoadResult SkinLibrary::load(const std::string& path) {
    std::string text, err;
    if (!readFile(path, MAX_FILE_BYTES, text, err)) {
        SkinLoadResult r;
        r.problems.push_back(SkinProblem{path, "", "", err});
        return r;
    }
    return parse(text, path);
}

// Makes a library from JSON text. path need not have been read by this class, but it names the
// file in problems and decides where pictures and sounds are looked for.
SkinLoadResult SkinLibrary::parse(std::string_view json, const std::string& path, const std::string& name) {
    std::shared_ptr<SkinLibrary> lib(new SkinLibrary());
    lib->path_ = path;
    lib->folder_ = fs::path(path).parent_path().string();
    // A bare file name has no parent path, so its folder becomes the current one.
    if (lib->folder_.empty()) lib->folder_ = ".";
    if (!name.empty()) lib->name_ = name;
    else {
        // Without a given name the file decides: "ui.skin.json" and "ui.json" both give "ui". The
        // full suffix has to be cut by hand, since stem() takes off only the last extension and
        // would leave "ui.skin".
        std::string file = fs::path(path).filename().string();
        const std::string suffix = ".skin.json";
        if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            lib->name_ = file.substr(0, file.size() - suffix.size());
        else lib->name_ = fs::path(path).stem().string();
    }
    SkinParser parser(*lib);
    parser.file = path;
    parser.folder = lib->folder_;
    parser.libName = lib->name_;
    parser.run(json);
    SkinLoadResult r;
    r.problems = std::move(parser.problems);
    // All or nothing: a single problem is enough to hand out no library, so users of a library can
    // count on the parser's checks.
    if (r.problems.empty()) r.library = lib;
    return r;
}

std::vector<std::string> SkinLibrary::symbolNames() const { return order_; }

bool SkinLibrary::hasSymbol(const std::string& symbol) const { return symbols_.count(symbol) != 0; }

// An unknown symbol gives an empty text.
std::string SkinLibrary::symbolType(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    return it == symbols_.end() ? std::string() : it->second->type;
}

// Each call builds a separate tree with a fresh object count and use stack. An unknown symbol
// gives null, unlike a missing symbol inside a tree, which becomes an empty sprite.
std::shared_ptr<DisplayObject> SkinLibrary::create(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    if (it == symbols_.end()) return nullptr;
    std::vector<std::string> stack;
    SkinBuild build{this, 0, &stack};
    return build.symbol(*this, *it->second);
}

std::vector<std::string> SkinLibrary::pictureNames() const { return pictureOrder_; }

// Hands out the library's own shared picture, not a copy, so a change to its pixels is seen by
// everyone holding it. Null when the name is unknown.
std::shared_ptr<BitmapData> SkinLibrary::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

std::vector<std::string> SkinLibrary::soundNames() const {
    std::vector<std::string> out;
    for (const auto& s : sounds_) out.push_back(s.first);
    return out;
}

// Gives the path stored while parsing, or an empty text for an unknown name. The file was there at
// that time; it is not checked again.
std::string SkinLibrary::soundPath(const std::string& name) const {
    for (const auto& s : sounds_)
        if (s.first == name) return s.second;
    return {};
}

} // namespace rt::ui
