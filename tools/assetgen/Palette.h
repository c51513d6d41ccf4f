/*
 * Holds the shared colours as named constants, so a change here reaches every drawing that uses
 * the name.
 */
#pragma once
// The house colours: warm, soft and friendly.
#include "assetgen/Draw.h"

namespace assetgen::pal {

// Being inline, each constant is one object for the whole program, however many files include this
// header.
inline const Rgb INK = hex("#5b4036");      // outlines, text on light
inline const Rgb CREAM = hex("#fff6e6");
inline const Rgb PAPER = hex("#fffaf1");
inline const Rgb SHADOW = hex("#5a3a28");
inline const Rgb CORAL = hex("#ff7b6b");
inline const Rgb TANGERINE = hex("#ffa34d");
inline const Rgb SUNNY = hex("#ffcd45");
inline const Rgb LEAF = hex("#7cc96a");
inline const Rgb MINT = hex("#4ec3a3");
inline const Rgb SKY = hex("#55b2ee");
inline const Rgb LILAC = hex("#a68be4");
inline const Rgb PINK = hex("#ff8db3");
inline const Rgb BERRY = hex("#e8587a");
inline const Rgb COCOA = hex("#b07a5e");
inline const Rgb PEBBLE = hex("#b9a89b");
inline const Rgb GOLD = hex("#ffc93a");
inline const Rgb GOLD_DEEP = hex("#e8942a");
// Given directly as channels, which run from 0 to 1.
inline const Rgb WHITE = {1, 1, 1};

} // namespace assetgen::pal
