#pragma once
// Pictures drawn with cairo at seed time and for uploads: coloured panels carrying their id.
#include <cstdint>
#include <optional>
#include <string>

namespace localserver::pictures {

using Bytes = std::string;  // encoded file bytes

// A drawing of a chain: a simple scene on its background colour with the id as a big number.
Bytes drawing(std::int64_t id, std::uint32_t background, int width, int height);
Bytes poster(std::int64_t themeId, std::uint32_t color, const std::string& title, int width, int height);
Bytes avatar(std::int64_t userId, int size);  // PNG
Bytes defaultAvatar(int size);                // PNG
Bytes emoji(int number, int size);            // PNG with alpha
Bytes badge(int width, int height);           // PNG with alpha
Bytes skin(std::int64_t userId, int width, int height);
Bytes tile(const std::string& code, std::optional<std::uint32_t> color, int size);  // PNG
Bytes icon(int id, int size);                 // PNG
Bytes banner(int id, int width, int height);  // JPEG
Bytes appPicture(int id, int width, int height);  // PNG

struct Size {
    int width = 0;
    int height = 0;
};
// Checks an uploaded picture; its size, or nothing when it is not a picture of that kind.
std::optional<Size> checkJpeg(const Bytes& data);
std::optional<Size> checkPng(const Bytes& data);
// A JPEG of the picture scaled to width x height (any input format the codec reads).
std::optional<Bytes> scaledJpeg(const Bytes& data, int width, int height);

// "#rrggbb" into 0xRRGGBB (0 when malformed).
std::uint32_t parseColor(const std::string& text);

} // namespace localserver::pictures
