#pragma once
// PNG files of surfaces (screenshots, test pictures). Writing goes to "<path>.tmp" beside the
// target and is renamed over it, so a failed write never leaves half a file. Untrusted PNG bytes
// go through the codec module instead.
#include <string>

#include "render/Surface.h"

namespace rt::render {

// Returns false (with a reason in *error) when the surface is null or the file cannot be written.
bool writePng(const Surface& surface, const std::string& path, std::string* error = nullptr);
// Null Surface (with a reason) when the file is missing, not a PNG, or too large.
Surface readPng(const std::string& path, std::string* error = nullptr);

} // namespace rt::render
