#pragma once
// The drawing of each group; every function appends its pictures to the list.
#include "assetgen/Generator.h"

namespace assetgen::art {

void ui(AssetList& out);
void brushes(AssetList& out);
void stamps(AssetList& out);
void scrapes(AssetList& out);
void stickers(AssetList& out);
void emoji(AssetList& out);
void board(AssetList& out);

} // namespace assetgen::art
