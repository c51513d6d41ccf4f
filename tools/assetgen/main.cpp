// vindrel-assetgen [OUTDIR] [--only GROUP] [--sheet FILE] [--skins SKINDIR] [--shell SHELLDIR] [--emoji EMOJIDIR]
// vindrel-assetgen ASSETSDIR --engine
// Draws the app's generated art into OUTDIR (normally assets/generated) with its index, writes
// the skin libraries into SKINDIR (normally assets/test) and the shell's own library with its
// sounds into SHELLDIR (normally assets/shell), the shipped emoji folder into EMOJIDIR
// (normally assets/com.tavrin/emoji). With --engine, OUTDIR is assets/ and only the
// engine's files are written there (widget configuration, atlas, the engine's skin).
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "assetgen/EngineAssets.h"
#include "assetgen/Generator.h"
#include "assetgen/ShellLibrary.h"
#include "assetgen/Skins.h"
#include "assetgen/Text.h"

namespace {

// Returns 2, which main() passes on as the exit status, for a wrong command line and for --help
// alike. The group names come from groups(), so the text follows that list.
int usage() {
    std::fprintf(stderr, "usage: vindrel-assetgen [OUTDIR] [--only GROUP] [--sheet FILE] [--skins SKINDIR] [--shell SHELLDIR] [--emoji EMOJIDIR]\n       vindrel-assetgen ASSETSDIR --engine\ngroups:");
    for (const auto& g : assetgen::groups()) std::fprintf(stderr, " %s", g.name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

// Runs the requested jobs in a fixed order: emoji, shell, skins, then the art. The first failure
// ends the run with status 1, and what earlier jobs wrote stays on disk.
int main(int argc, char** argv) {
    std::optional<std::string> outdir, only, sheet, skinDir, shellDir, emojiDir;
    bool engine = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option with a value takes the next argument as it stands, even one starting with a
        // dash. As the last argument it fails the i + 1 test, drops through to the final else and
        // gives the usage text, as does a second OUTDIR.
        if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else if (arg == "--sheet" && i + 1 < argc) sheet = argv[++i];
        else if (arg == "--skins" && i + 1 < argc) skinDir = argv[++i];
        else if (arg == "--shell" && i + 1 < argc) shellDir = argv[++i];
        else if (arg == "--engine") engine = true;
        else if (arg == "--emoji" && i + 1 < argc) emojiDir = argv[++i];
        else if (arg == "-h" || arg == "--help") return usage();
        else if (!arg.empty() && arg[0] != '-' && !outdir) outdir = arg;
        else return usage();
    }
    // --only, --sheet and --engine name no folder, so alone they are not a job.
    if (!outdir && !skinDir && !shellDir && !emojiDir) return usage();
    // Engine mode returns before the other jobs, so options such as --skins have no effect beside
    // it. OUTDIR is tested again because a skin, shell or emoji folder is enough to pass the check
    // above.
    if (engine) {
        if (!outdir) return usage();
        const assetgen::RunResult r = assetgen::generateEngineAssets(*outdir);
        if (!r.ok) {
            std::fprintf(stderr, "vindrel-assetgen: %s\n", r.error.c_str());
            return 1;
        }
        std::printf("vindrel-assetgen: %zu engine files, %ju bytes in %s\n", r.files, r.bytes, outdir->c_str());
        return 0;
    }
    if (emojiDir) {
        const assetgen::RunResult emoji = assetgen::generateEmojiFolder(*emojiDir);
        if (!emoji.ok) {
            std::fprintf(stderr, "vindrel-assetgen: %s\n", emoji.error.c_str());
            return 1;
        }
        std::printf("vindrel-assetgen: %zu emoji files, %ju bytes in %s\n", emoji.files, emoji.bytes, emojiDir->c_str());
        // Each folder job returns once nothing later is requested. The code after the skins step
        // relies on this, since it dereferences outdir without a test.
        if (!outdir && !skinDir && !shellDir) return 0;
    }
    if (shellDir) {
        const assetgen::RunResult shell = assetgen::generateShellLibrary(*shellDir);
        if (!shell.ok) {
            std::fprintf(stderr, "vindrel-assetgen: %s\n", shell.error.c_str());
            return 1;
        }
        std::printf("vindrel-assetgen: %zu shell files, %ju bytes in %s\n", shell.files, shell.bytes, shellDir->c_str());
        if (!outdir && !skinDir) return 0;
    }
    if (skinDir) {
        const assetgen::RunResult skins = assetgen::generateSkins(*skinDir);
        if (!skins.ok) {
            std::fprintf(stderr, "vindrel-assetgen: %s\n", skins.error.c_str());
            return 1;
        }
        std::printf("vindrel-assetgen: %zu skin files, %ju bytes in %s\n", skins.files, skins.bytes, skinDir->c_str());
        if (!outdir) return 0;
    }
    // Tested before any art is drawn, but after the emoji, shell and skin folders have been
    // written.
    if (only && !assetgen::findGroup(*only)) {
        std::fprintf(stderr, "vindrel-assetgen: unknown group %s\n", only->c_str());
        return usage();
    }
    // textPath() adds nothing without its font and reports no error itself, so the run stops here.
    if (!assetgen::fontReady()) {
        std::fprintf(stderr, "vindrel-assetgen: %s\n", assetgen::fontError().c_str());
        return 1;
    }
    const assetgen::RunResult result = assetgen::generate(*outdir, only);
    if (!result.ok) {
        std::fprintf(stderr, "vindrel-assetgen: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("vindrel-assetgen: %zu files, %ju bytes in %s\n", result.files, result.bytes, outdir->c_str());
    // Reached only after generate() has succeeded, so a sheet needs an OUTDIR. The groups are
    // built anew for it, under the same --only filter, and each picture is titled "group/name".
    if (sheet) {
        std::vector<std::pair<std::string, assetgen::Image>> pictures;
        for (const auto& g : assetgen::groups()) {
            if (only && g.name != *only) continue;
            for (auto& a : assetgen::buildGroup(g)) pictures.emplace_back(g.name + "/" + a.name, std::move(a.image));
        }
        const auto png = assetgen::encodePng(assetgen::contactSheet(pictures));
        std::ofstream out(*sheet, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // One test covers both steps: if the file could not be opened, the write fails as well.
        if (!out) {
            std::fprintf(stderr, "vindrel-assetgen: cannot write %s\n", sheet->c_str());
            return 1;
        }
    }
    return 0;
}
