#pragma once
// Reads a PNG or JPEG file from disk into bitmap data, with the size limits of BitmapData checked
// before the pixels are allocated.
#include <memory>
#include <string>

#include "display/BitmapData.h"

namespace rt::ui {

// Null with a reason ("file not found", "is not a PNG or JPEG picture", ...) in *error.
std::shared_ptr<BitmapData> readPictureFile(const std::string& path, std::string* error = nullptr);

} // namespace rt::ui
