#pragma once
// The text codec inside record archives. A text is taken as 8-bit characters: each character's low
// 8 bits are one byte. encode writes standard Base64 with "=" padding and a line feed after every
// 76 characters; decode skips everything outside the alphabet and gives each byte back as one
// character U+0000 to U+00FF (as UTF-8). Neither fails.
#include <string>
#include <string_view>

namespace engine::filesystem {

class Base64 {
public:
    static constexpr std::size_t LINE_LENGTH = 76;

    static std::string encode(std::string_view text);
    static std::string decode(std::string_view text);
};

} // namespace engine::filesystem
