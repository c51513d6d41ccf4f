/*
 * Builds the shell library in memory, then writes it to disk. The SOUNDS table feeds both halves:
 * shellLibrary() lists each sound's path in the library text, and shellFiles() renders the bytes
 * for that same path with tone(). writeFiles() puts the finished list under a folder and sweeps
 * old files out only after every write has succeeded.
 */
#include "assetgen/ShellLibrary.h"

#include <set>
#include <system_error>

#include "assetgen/SkinNodes.h"

namespace assetgen {

namespace fs = std::filesystem;
using namespace nodes;

namespace {

struct Sound {
    const char* name;
    // Handed to tone() in this order: start and end pitch in Hz, length in milliseconds, wave.
    // "ok" glides from 660 to 990 Hz in 160 ms.
    int from, to, ms, wave;
};

// The sounds the shell plays by name.
const Sound SOUNDS[] = {
    {"click", 1400, 1100, 40, 0},  {"click1", 1000, 800, 50, 0}, {"click2", 1600, 1800, 40, 0},
    {"click3", 700, 500, 60, 0},   {"click4", 2000, 1500, 35, 0}, {"ok", 660, 990, 160, 0},
    {"money", 1320, 1980, 220, 1}, {"good", 520, 1040, 260, 0},  {"fly", 300, 1400, 300, 0},
    {"show_box", 440, 660, 90, 0},
};

// A ring of twelve dots with one bright dot going round, centred on the origin.
json spinner(int frames, double radius, double dot, const char* color) {
    static const double COS[12] = {1, 0.866025, 0.5, 0, -0.5, -0.866025, -1, -0.866025, -0.5, 0, 0.5, 0.866025};
    std::vector<json> out;
    for (int f = 0; f < frames; ++f) {
        std::vector<json> draws;
        for (int i = 0; i < 12; ++i) {
            // The bright dot has lag 0 and sits at f * 12 / frames, rounded down: with 8 frames it
            // visits dots 0, 1, 3, 4, 6, 7, 9 and 10. Adding 24 keeps the left side of % positive,
            // since i minus the head can fall to -11.
            const int lag = (i - f * 12 / frames + 24) % 12;
            const double alpha = lag == 0 ? 1 : 0.25 + 0.03 * (12 - lag);
            // sin(a) is cos(a - 90 degrees): three steps back.
            draws.push_back(circle(radius * COS[i], radius * COS[(i + 9) % 12], dot, color, alpha));
        }
        out.push_back(frame({shape(std::move(draws))}));
    }
    return clip(std::move(out));
}

// The coin rises 90 pixels over 30 frames and fades at the end; the number "mc" stays put.
json goldClip() {
    std::vector<json> frames;
    for (int i = 0; i < 30; ++i) {
        const double y = -3.0 * i;
        // Full strength up to frame 21, then 0.9 at frame 22 down to 0.2 at frame 29, the last
        // one.
        const double alpha = i < 22 ? 1 : 1 - (i - 21) / 10.0;
        frames.push_back(frame({shape({circle(-70, y, 44, GOLD_DEEP, alpha), circle(-70, y - 3, 38, GOLD, alpha),
                                       circle(-82, y - 16, 10, WHITE, alpha * 0.6)}),
                                use("mc", "gold_num", 0, 0)}));
    }
    return clip(std::move(frames));
}

} // namespace

SkinLibraryText shellLibrary() {
    SkinLibraryText lib;
    lib.name = "shell";
    // The path must be spelled as in shellFiles(), or the library would point at a file that is
    // not written.
    for (const Sound& s : SOUNDS) lib.sounds[s.name] = std::string("sounds/") + s.name + ".wav";
    lib.symbol("gold_num", clip({frame({text("txt", -10, -44, 220, 80, "+0", 56, GOLD_DEEP, true)})}));
    lib.symbol("gold_mcc", goldClip());
    lib.symbol("jiazaizhong", spinner(12, 60, 14, SKY));
    lib.symbol("loadingSmall", spinner(8, 34, 8, MINT));
    // Catches taps over a replay; the code shows it at alpha 0.
    lib.symbol("while_effect", clip({frame({shape({rect(0, 0, 2048, 1436, WHITE)})})}));
    return lib;
}

std::vector<ShellFile> shellFiles() {
    std::vector<ShellFile> files = {{"shell.skin.json", shellLibrary().text()}};
    for (const Sound& s : SOUNDS) files.push_back({std::string("sounds/") + s.name + ".wav", tone(s.from, s.to, s.ms, s.wave)});
    return files;
}

RunResult writeFiles(const fs::path& folder, const std::vector<ShellFile>& files, const std::vector<fs::path>& sweep) {
    RunResult result;
    std::set<fs::path> written;
    for (const ShellFile& f : files) {
        const fs::path file = folder / f.path;
        // A failed write returns before the sweep, so the old files stay; ok is not set and the
        // counts cover what was written so far.
        if (!writeWhole(file, f.bytes, result.error)) return result;
        written.insert(file.lexically_normal());
        ++result.files;
        result.bytes += f.bytes.size();
    }
    std::error_code ec;
    // Collected first and removed afterwards, so that the folder does not change under the
    // iterator. Both sides of the comparison are normalised, as the same file can be spelled in
    // two ways.
    std::vector<fs::path> stale;
    for (const fs::path& sub : sweep)
        for (auto it = fs::recursive_directory_iterator(folder / sub, ec); !ec && it != fs::end(it); it.increment(ec))
            if (it->is_regular_file() && !written.count(it->path().lexically_normal())) stale.push_back(it->path());
    for (const fs::path& file : stale) fs::remove(file, ec);
    result.ok = true;
    return result;
}

// The empty path sweeps the whole folder, so it must hold nothing else worth keeping.
RunResult generateShellLibrary(const fs::path& folder) { return writeFiles(folder, shellFiles(), {fs::path()}); }

fs::path committedShellFolder() { return committedFolder().parent_path() / "shell"; }

} // namespace assetgen
