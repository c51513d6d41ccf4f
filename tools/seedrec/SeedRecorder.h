#pragma once
// Seed recordings made the way users make theirs: the drawing board, run headlessly with the
// shipped widget pictures and board atlas, draws a stroke script chosen by the drawing's id, and
// gives the record archive its recording manager saved, the JPEG of its picture on the theme's
// background and a 300 x 225 copy of it.
//
// Decisions:
// - The script: 3 to 8 strokes (any count asked for) in the cycle brush, stamp, sticker (placed,
//   turned and baked), eraser, brush, brush, stamp, brush; places, colours and tips come from
//   the drawing id alone, the stamps' random turns from a generator seeded by it.
// - Results are cached on disk, named by a digest of the script, the widget pictures used and
//   the recorder (its sources and those of the board, tools and records), so a fresh seed costs
//   the drawing only once per machine.
// - The engine's shared state (widget pictures, board atlas) is put back as it was found when
//   the recorder goes. It runs on the calling thread and must not run beside other engine work.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace seedrec {

struct Script {
    std::int64_t drawingId = 0;
    int strokes = 3;
    // 0xRRGGBB of the theme.
    std::uint32_t background = 0xFFFFFF;
    // A busier script (benchmarks): samples per stroke at least this many, the brush's spacing,
    // and a scrape in place of the cycle's last brush.
    int minPoints = 12;
    double spacing = 6;
    bool scrape = false;
};

struct Seeded {
    std::string archive; // the ".zrk" bytes
    std::string image;   // JPEG 2048 x 1536
    std::string thumb;   // JPEG 300 x 225
};

class SeedRecorder {
public:
    static constexpr const char* VERSION = "seedrec/1";

    // assets: the folder of widget_config.xml and the widget pictures; cache: where results stay.
    explicit SeedRecorder(std::filesystem::path assets, std::filesystem::path cache = defaultCache());
    ~SeedRecorder();
    SeedRecorder(const SeedRecorder&) = delete;
    SeedRecorder& operator=(const SeedRecorder&) = delete;

    Seeded record(const Script& script);

    // $XDG_CACHE_HOME/vindrel/seedrec, else ~/.cache/vindrel/seedrec, else a folder in /tmp.
    static std::filesystem::path defaultCache();
    // Recordings drawn (not taken from the cache) by this recorder.
    int drawn() const { return drawn_; }

private:
    struct Engine;
    Seeded draw(const Script& script);
    std::string digest(const Script& script) const;

    std::filesystem::path assets_, cache_;
    // Widget code -> picture file, for the sections the script uses.
    std::map<std::string, std::filesystem::path> pictures_;
    std::vector<std::string> brushes_, stamps_, stickers_, scrapes_;
    std::unique_ptr<Engine> engine_;
    int drawn_ = 0;
};

} // namespace seedrec
