#pragma once
// Pictures as straight RGBA bytes and the PNG files they are stored in.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // straight alpha, rows from the top

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0) {}
    std::uint8_t* at(int x, int y) { return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }
};

// The smallest exact form: a palette when 256 colours suffice, else grey (+ alpha) when every
// pixel is grey, else RGB(A). Fully transparent pixels are stored as transparent black.
// The bytes depend only on the pixels.
std::vector<std::uint8_t> encodePng(const Image& image);

// Any PNG, as straight RGBA; nothing on a missing or malformed file (error says why).
std::optional<Image> decodePng(const std::filesystem::path& file, std::string* error = nullptr);
std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

} // namespace assetgen
