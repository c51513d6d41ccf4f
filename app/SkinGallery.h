#pragma once
// vindrel --skin-gallery LIBRARY OUTDIR: pictures of a skin library's symbols (or of an atlas
// folder's images) for a person to review the art.
#include <string>

namespace app {

// Renders every symbol of the skin library (frame 1 of a clip, the up state of a button) to
// OUTDIR/<symbol>.png, cropped to what it draws; further clip frames go to <symbol>@<n>.png and
// button states that look different to <symbol>@over.png / @down.png. When LIBRARY is an atlas
// folder, every image of the atlas goes to OUTDIR/<image>.png. OUTDIR/index.html lists them all.
// Other *.skin.json files beside the library are loaded too, so uses across libraries resolve.
// Returns the exit code (0, or 1 with a message on stderr for a broken library or an unwritable
// folder).
int runSkinGallery(const std::string& library, const std::string& outDir);

} // namespace app
