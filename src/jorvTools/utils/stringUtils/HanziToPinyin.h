#pragma once
// Toneless pinyin of the level-1 hanzi of GB 2312 (which that set orders by pronunciation); other
// characters are kept. Texts are walked in 16-bit units.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace jorvTools::utils::stringUtils {

class HanziToPinyin final {
public:
    HanziToPinyin() = delete;

    struct Spell {
        std::uint16_t code; // GB 2312 code at which the syllable's run begins
        const char* syllable;
    };

    // The whole GB 2312 set: Unicode code points in ascending order, and at the same index the
    // character's two-byte EUC-CN code.
    static const std::array<char16_t, 7445> unicodeCN;
    static const std::array<std::uint16_t, 7445> AnsicodeCN;
    // Strictly increasing codes; every level-1 hanzi from a code up to the next takes its syllable.
    static const std::array<Spell, 396> spell;

    // Printable ASCII (but " \ ` ~) passes as it is; every other character comes out as a space
    // and its syllable, or a space and the character itself when it has none. White space at both
    // ends of the result is removed: "中国abc" -> "zhong guoabc".
    static std::string toPinyin(std::string_view text);
    static std::u16string toPinyin(std::u16string_view text);

private:
    static bool isEnKongFunc(char16_t c);
    static std::u16string pinyinFunc(char16_t c);
    // Four upper-case hexadecimal digits of the character's code.
    static std::string cntoAsc(char16_t c);
    // The GB 2312 code of a character given as hexadecimal digits, or -1 when it has none.
    static int unicodeToAnsi(const std::string& hex);
    static std::u16string myTrim(std::u16string_view text);
};

} // namespace jorvTools::utils::stringUtils
