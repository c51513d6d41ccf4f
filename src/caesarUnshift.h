#pragma once
// Restores the few start-up texts that are stored shifted: digits and Latin letters move back by
// `amount` within their own range, everything else (punctuation, spaces, Chinese) is copied.
// One wrap-around is made, so amounts from 0 to 10 shift cyclically; a negative amount moves forward.
#include <string>

std::string caesarUnshift(const std::string& text, int amount);
