#pragma once
// The program `vindrel` once its flags are read: the skin gallery, or the app headless or in a
// window, until its frames run out, the window closes or the app quits.
#include "Settings.h"
#include "host/Host.h"

namespace app {

// Returns the exit code (messages go to stderr).
int runProgram(const Settings& settings);

// Writes the last frame to settings.screenshot, if one is asked for; returns the exit code.
int writeScreenshot(rt::host::Host& host, const Settings& settings);

} // namespace app
