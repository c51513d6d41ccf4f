#pragma once
// The tool library's string toolbox. Texts are UTF-8 at the interface; every length, position and
// per-character rule counts UTF-16 units, as the runtime's strings do.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jorvTools::utils::stringUtils {

class StringUtil {
public:
    StringUtil() = delete;

    // An opening and a closing marker, one character each.
    using MarkerPair = std::pair<std::string, std::string>;

    // The characters in reverse order (a surrogate pair stays one character).
    static std::string reverseSort(std::string_view text);
    // Every occurrence of oldStr replaced by newStr; an empty oldStr puts newStr between every two
    // characters.
    static std::string replaceAll(std::string_view text, std::string_view oldStr, std::string_view newStr);
    // oldStr is a regular expression (ICU dialect); every match is replaced by newStr, in which $&, $1-$99,
    // $`, $' and $$ are honoured. An invalid pattern leaves the text unchanged.
    static std::string replaceAll2(std::string_view text, std::string_view oldStr, std::string_view newStr);
    // As replaceAll2, matching without regard to case.
    static std::string replaceAll3(std::string_view text, std::string_view oldStr, std::string_view newStr);
    static bool isEqual(std::string_view a, std::string_view b);
    // True only for a single space, tab, carriage return, line feed or form feed.
    static bool isBlank(std::string_view text);
    // Occurrences of target, without overlap.
    static int strAmount(std::string_view text, std::string_view target);
    // Leading spaces (U+0020 only) removed; a text of nothing but spaces comes back unchanged.
    static std::string trimLeft(std::string_view text);
    // Trailing spaces (U+0020 only) removed; a text of nothing but spaces comes back unchanged.
    static std::string trimRight(std::string_view text);
    // Leading and trailing spaces (U+0020 only) removed; a text of nothing but spaces gives "".
    static std::string trimBoth(std::string_view text);
    static bool isTargetFirst(std::string_view text, std::string_view target);
    static bool isTargetEnd(std::string_view text, std::string_view target);
    // Present, not empty, and every character in U+0391..U+FFE5.
    static bool isChinese(std::optional<std::string_view> text);
    // Present and holding a character above U+00FF.
    static bool hasChinese(std::optional<std::string_view> text);
    static std::string getChinese(std::string_view text);
    static int chineseAmount(std::string_view text);
    static int englishAmount(std::string_view text);
    // CR LF becomes LF.
    static std::string enterStr(std::string_view text);
    // "http://", then two dotted labels of ASCII letters or digits, and no <, > or " anywhere;
    // letter case does not matter.
    static bool isHttpUrl(std::optional<std::string_view> text);
    static bool isEvenNum(int n);
    static std::string getBetween(std::string_view text, std::string_view before, std::string_view after);
    static std::string getBetween2(std::string_view text, std::string_view before, int beforeIndex,
                                   std::string_view after, int afterIndex);
    // text with white space cut at both ends, then every occurrence of piece removed.
    static std::string deleteAll(std::string_view piece, std::string_view text);
    // Replaces only the occurrence of oldStr numbered index (from 0).
    static std::string replaceAt(int index, std::string_view text, std::string_view oldStr,
                                 std::string_view newStr);
    static std::string chinese2Py(std::string_view text);
    static std::string getGUID();

    // Splitters with one pair of literal markers of any length. The text is cut at every end; each
    // piece but the last gives the token start + (the piece behind its last start) + end.
    // bihe0Arr: per end, the piece with its first start removed (wrapped in start/end when tag);
    // the text behind the last end is dropped.
    // bihe2Arr: plain runs and tokens interleaved, then the text behind the last end; without tag,
    // every start and end is removed from every element.
    // bihe3Arr: the tokens only; without tag, each reduced to its inner text.
    //
    // Splitters with single-character marker pairs: marker hits alternate open, close, open, ...
    // whatever pair or side they come from; a hit and the next one delimit a token.
    // bihe4Arr: plain runs and tokens interleaved; without tag, every marker of every pair is
    // removed from every element (elements that become empty stay).
    // bihe5Arr: the tokens only; without tag, each reduced to the text between its markers.
    static std::vector<std::string> bihe0Arr(std::string_view text, std::string_view start, std::string_view end,
                                             bool tag);
    static std::vector<std::string> bihe2Arr(std::string_view text, std::string_view start, std::string_view end,
                                             bool tag);
    static std::vector<std::string> bihe3Arr(std::string_view text, std::string_view start, std::string_view end,
                                             bool tag);
    static std::vector<std::string> bihe4Arr(std::string_view text, const std::vector<MarkerPair>& pairs, bool tag);
    static std::vector<std::string> bihe5Arr(std::string_view text, const std::vector<MarkerPair>& pairs, bool tag);
};

} // namespace jorvTools::utils::stringUtils
