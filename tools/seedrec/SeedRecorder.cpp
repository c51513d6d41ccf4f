/*
 * Makes sample drawings by playing strokes on a real drawing board with simulated touches, and
 * keeps the results in a cache folder. The constructor collects the tool codes and picture files
 * from the widget list; record() looks for the three files of a drawing under a digest of its
 * inputs and calls draw() if one is missing. draw() fills the engine's shared tool tables on first
 * use, and they are put back when the recorder goes. Positions, colours and tools are derived from
 * the drawing's id and the script, so a drawing can be repeated.
 */
#include "SeedRecorder.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "codec/Hash.h"
#include "codec/Image.h"
#include "core/Random.h"
#include "display/BitmapData.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/utils/JpegEncoder.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"
#include "gpu/AssetManager.h"
#include "gpu/RenderTexture.h"
#include "gpu/Stage.h"

#ifndef SEEDREC_RECORDER_DIGEST
// Goes into the cache key in digest(), so a build that defines another value here no longer finds
// the files cached before.
#define SEEDREC_RECORDER_DIGEST ""
#endif

namespace seedrec {

namespace fs = std::filesystem;
using engine::asset::LoadToolResItem;
using engine::view::board::DrawBoard;
using rt::gpu::TouchPhase;

namespace {

// A file that cannot be opened gives an empty string, not an error; record() relies on this to
// tell what is not cached.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Written whole or not at all.
void writeFile(const fs::path& p, const std::string& bytes) {
    const fs::path tmp = p.string() + ".tmp";
    {
        // The inner block ends the stream's life, so its buffer is written out and the file closed
        // before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) return;
    }
    std::error_code ignored;
    fs::rename(tmp, p, ignored);
}

// Spreads an id over 32 bits, so neighbouring drawings start from very different numbers. The
// arithmetic is unsigned, so it wraps without undefined behaviour.
std::uint32_t mix(std::int64_t id) {
    std::uint64_t x = std::uint64_t(id) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 29;
    return std::uint32_t(x ^ (x >> 32));
}

// The board asks its panel for the current colour; this one answers with whatever draw() has set
// for the stroke.
struct Panel : engine::view::board::IBoardPanel {
    std::uint32_t color = 0;
    std::uint32_t currentColor() const override { return color; }
};

std::string jpeg(const std::shared_ptr<rt::BitmapData>& bitmap) {
    // Throwing matters here: an empty picture would be stored and then read as not cached on every
    // later call.
    if (!bitmap) throw std::runtime_error("seedrec: no picture of the board");
    auto bytes = engine::utils::JpegEncoder::encode(*bitmap);
    if (!bytes) throw std::runtime_error("seedrec: " + bytes.error());
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

// The engine's shared state that the recorder fills, and what it held before.
struct SeedRecorder::Engine {
    std::map<std::string, std::vector<engine::asset::ToolEntry>> savedGroups;
    std::map<std::string, engine::asset::ToolEntry> savedAttributes;
    std::map<std::string, engine::asset::ToolImage> savedPictures, savedButtons;
    std::shared_ptr<rt::gpu::AssetManager> savedAtlas;

    Engine(const fs::path& assets, const std::map<std::string, fs::path>& pictures) {
        // The tables are static members shared by the whole process. They are copied, not moved,
        // so entries that are already there stay usable while the recorder adds its own.
        savedGroups = LoadToolResItem::toolObject;
        savedAttributes = LoadToolResItem::toolAttributeDataObject;
        savedPictures = LoadToolResItem::toolDataObject;
        savedButtons = LoadToolResItem::toolButtonDataObject;
        savedAtlas = engine::asset::BoardAssetLoader::assetManager;
        for (const auto& [code, file] : pictures) {
            auto decoded = rt::codec::decodeImage(rt::codec::asBytes(readFile(file)));
            if (!decoded) throw std::runtime_error("seedrec: " + file.string() + ": " + decoded.error());
            const auto& pixels = decoded.value();
            auto bitmap = std::make_shared<rt::BitmapData>(pixels.width, pixels.height, true, 0);
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x) bitmap->setPixel32(x, y, pixels.at(x, y));
            LoadToolResItem::toolDataObject[code] = {bitmap, std::nullopt};
        }
        auto atlas = std::make_shared<rt::gpu::AssetManager>();
        std::string error;
        if (!atlas->loadFolder((assets / "QuilletBoardUI").string(), engine::asset::BoardAssetLoader::ATLAS, &error))
            throw std::runtime_error("seedrec: board atlas: " + error);
        // Set only after the folder has loaded, so a failed load does not replace the manager that
        // was there.
        engine::asset::BoardAssetLoader::assetManager = atlas;
    }
    ~Engine() {
        // The texture caches go too: they are made again from the pictures when asked for.
        LoadToolResItem::resetForTests();
        // Put back after the reset, not before, so that nothing the reset clears can be one of the
        // restored tables.
        LoadToolResItem::toolObject = std::move(savedGroups);
        LoadToolResItem::toolAttributeDataObject = std::move(savedAttributes);
        LoadToolResItem::toolDataObject = std::move(savedPictures);
        LoadToolResItem::toolButtonDataObject = std::move(savedButtons);
        engine::asset::BoardAssetLoader::assetManager = std::move(savedAtlas);
    }
};

// A variable that is set but empty counts as not set. With XDG_CACHE_HOME=/var/c the folder is
// /var/c/vindrel/seedrec; without it HOME is tried, then the system's temporary folder.
fs::path SeedRecorder::defaultCache() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "vindrel" / "seedrec";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "vindrel" / "seedrec";
    return fs::temp_directory_path() / "vindrel-seedrec";
}

SeedRecorder::SeedRecorder(fs::path assets, fs::path cache) : assets_(std::move(assets)), cache_(std::move(cache)) {
    const std::string xml = readFile(assets_ / "widget_config.xml");
    // The widget pictures of the groups the script draws with, in file order.
    auto attribute = [](const std::string& line, const std::string& key) -> std::optional<std::string> {
        // The blank in front keeps "name" from matching inside an attribute such as "filename".
        // Only double-quoted values on the same line are found, so a tag has to stand on one line.
        const std::string open = " " + key + "=\"";
        const auto at = line.find(open);
        if (at == std::string::npos) return std::nullopt;
        const auto from = at + open.size(), to = line.find('"', from);
        if (to == std::string::npos) return std::nullopt;
        return line.substr(from, to - from);
    };
    std::string current;
    std::istringstream lines(xml);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<resource ") != std::string::npos) {
            // The group holds for the img lines that follow. A resource without a name gives an
            // empty group, which matches none of the lists below.
            current = attribute(line, "name").value_or("");
            continue;
        }
        const auto code = attribute(line, "name"), src = attribute(line, "src");
        if (line.find("<img ") == std::string::npos || !code || !src || code->empty()) continue;
        // Of the thickness group only codes ending in "a" are taken as brushes; back() needs the
        // test for an empty code above.
        std::vector<std::string>* list = current == "thickness" && code->back() == 'a' ? &brushes_
                                         : current == "stamp"                          ? &stamps_
                                         : current == "sticker"                        ? &stickers_
                                         : current == "scrape"                         ? &scrapes_
                                                                                       : nullptr;
        if (!list) continue;
        list->push_back(*code);
        pictures_[*code] = assets_ / *src;
    }
    // draw() picks a code by the remainder of a division by the list's size, so an empty list
    // would mean dividing by zero.
    if (brushes_.empty() || stamps_.empty() || stickers_.empty() || scrapes_.empty())
        throw std::runtime_error("seedrec: no brushes, stamps, stickers or scrapes in " + (assets_ / "widget_config.xml").string());
}

// Defined here because Engine is a complete type only in this file, and destroying engine_ needs
// that.
SeedRecorder::~SeedRecorder() = default;

// The key holds every script field that draw() reads. A new field has to be added here too, or
// drawings made before it would still be served from the cache. The separators keep 1 and 23 apart
// from 12 and 3.
std::string SeedRecorder::digest(const Script& script) const {
    std::string key = std::string(VERSION) + "|" + SEEDREC_RECORDER_DIGEST + "|" + std::to_string(script.drawingId) + "|" +
                      std::to_string(script.strokes) + "|" + std::to_string(script.background) + "|" +
                      std::to_string(script.minPoints) + "|" + std::to_string(script.spacing) + "|" +
                      std::to_string(script.scrape);
    for (const auto& [code, file] : pictures_) {
        std::error_code e;
        // The pictures count by size and time of change, not by content, which saves reading them.
        // The error code keeps a missing file from throwing here.
        key += "|" + code + ":" + std::to_string(fs::file_size(file, e));
        key += ":" + std::to_string(fs::last_write_time(file, e).time_since_epoch().count());
    }
    return rt::codec::sha1Hex(key);
}

Seeded SeedRecorder::record(const Script& script) {
    const std::string name = digest(script);
    const fs::path base = cache_ / name;
    Seeded cached{readFile(base.string() + ".zrk"), readFile(base.string() + ".jpg"), readFile(base.string() + "_t.jpg")};
    // All three files must be there and not empty; if one is missing, all are drawn and written
    // again, so they come from the same recording.
    if (!cached.archive.empty() && !cached.image.empty() && !cached.thumb.empty()) return cached;
    Seeded made = draw(script);
    // A folder that cannot be made or written costs only a new drawing next time, since the result
    // is returned from memory.
    std::error_code ignored;
    fs::create_directories(cache_, ignored);
    writeFile(base.string() + ".zrk", made.archive);
    writeFile(base.string() + ".jpg", made.image);
    writeFile(base.string() + "_t.jpg", made.thumb);
    return made;
}

Seeded SeedRecorder::draw(const Script& script) {
    // Made at the first drawing that is not cached, so a run served wholly from the cache decodes
    // no tool pictures and leaves the engine's tables alone.
    if (!engine_) engine_ = std::make_unique<Engine>(assets_, pictures_);
    ++drawn_;
    // Stage and board have the same size and the board is not moved, so the touch points below are
    // also points on the board.
    auto stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    auto panel = std::make_shared<Panel>();
    auto board = std::make_shared<DrawBoard>(2048, 1536, 6);
    board->drawpanel = panel;
    stage->addChild(board);
    board->setBackgroundColor(script.background);
    // Seeds the engine's shared random numbers, which are separate from rnd below, so they repeat
    // for the same drawing. Drawing 2 gives 2 * 7919 + 17 = 15855.
    rt::seedRandom(std::uint64_t(script.drawingId) * 7919u + 17u);

    std::uint32_t seed = mix(script.drawingId);
    auto rnd = [&seed](int range) {
        // The sum wraps at 32 bits. The lowest 8 bits are dropped because they repeat in short
        // cycles; the result runs from 0 to range - 1. Every call moves the state on, so an added
        // or reordered call changes all that is drawn after it.
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(range));
    };
    auto pick = [](const std::vector<std::string>& codes, int i) { return codes[std::size_t(i) % codes.size()]; };
    // The list must not be empty, as its last point is also where the finger lifts. A single point
    // gives Began and Ended without a move, which is a tap.
    auto finger = [&](const std::vector<rt::gpu::Point>& points) {
        for (std::size_t k = 0; k < points.size(); ++k)
            stage->touch(1, k ? TouchPhase::Moved : TouchPhase::Began, points[k].x, points[k].y);
        stage->touch(1, TouchPhase::Ended, points.back().x, points.back().y);
    };
    auto tap = [&](double x, double y) { finger({{x, y}}); };
    auto wave = [&](double x0, double y0, int n, double step) {
        std::vector<rt::gpu::Point> out;
        // Points run to the right with a height that swings by up to 40: with a step of 110, point
        // 3 lies at x0 + 330 and y0 + 40, from 40 * sin(1.5) rounded.
        for (int p = 0; p < n; ++p) out.push_back({x0 + p * step, y0 + std::round(40 * std::sin(p * 0.5))});
        return out;
    };

    enum Kind { Brush, Stamp, Sticker, Eraser, Scrape };
    // Strokes take their tool from this cycle of eight. The scrape comes last, so a script with
    // fewer than 8 strokes has none even if it asks for it.
    const Kind cycle[] = {Brush, Stamp, Sticker, Eraser, Brush, Brush, Stamp, script.scrape ? Scrape : Brush};
    for (int i = 0; i < script.strokes; ++i) {
        // Starts lie at 200 to 1599 across and 200 to 1199 down. x0 is drawn before y0, since
        // declarators are evaluated in order.
        const int x0 = 200 + rnd(1400), y0 = 200 + rnd(1000);
        switch (cycle[i % 8]) {
        case Brush: {
            const std::string tip = pick(brushes_, i);
            // The mask keeps the low 24 bits, one byte per colour channel. It is set before
            // useBrush, so the board finds this stroke's colour whenever it asks.
            panel->color = mix(script.drawingId + i) & 0xFFFFFF;
            board->useBrush(LoadToolResItem::getToolTexture(tip), tip, script.spacing, 1);
            finger(wave(x0, y0, script.minPoints + rnd(20), 14));
            break;
        }
        case Eraser:
            board->useToolCha();
            finger(wave(x0, y0, script.minPoints + rnd(20), 14));
            break;
        case Scrape: {
            const std::string code = pick(scrapes_, i);
            board->useScrape(LoadToolResItem::getToolTexture(code), code);
            finger(wave(x0, y0, script.minPoints + rnd(20), 14));
            break;
        }
        case Stamp: {
            const std::string code = pick(stamps_, i);
            board->useStamp(LoadToolResItem::getToolTexture(code), code, "1");
            // Four points 110 apart, against 14 for the lines, and no rnd call for their number.
            finger(wave(x0, y0, 4, 110));
            break;
        }
        case Sticker: {
            const std::string code = pick(stickers_, i);
            board->addSticker(LoadToolResItem::getToolTexture(code), code);
            auto* manager = board->stickerManager();
            if (!manager || manager->objects().empty()) break;
            auto sticker = manager->objects().back();
            sticker->setX(x0);
            sticker->setY(y0);
            // Gives -3.00 to 2.99; the scale below runs from 0.60 to 1.39. Both stand in
            // statements of their own, so the order of the two random numbers is fixed.
            sticker->setRotation((rnd(600) - 300) / 100.0);
            sticker->setScale(0.6 + rnd(80) / 100.0);
            // The tap selects the sticker. That has to come before the button is looked up and the
            // selection compared below; if either fails, the drawing is given up instead of going
            // on with a loose sticker.
            tap(x0, y0);
            auto bake = manager->buttonBar() ? manager->buttonBar()->getChildByName("brnEdit") : nullptr;
            if (manager->currentSelectSB != sticker || !bake)
                throw std::runtime_error("seedrec: the sticker of drawing " + std::to_string(script.drawingId) +
                                         " cannot be baked");
            const auto at = bake->getBounds(nullptr);
            // The middle of the button: bounds from x = 100 with a width of 40 are tapped at 120.
            tap(at.x + at.w / 2, at.y + at.h / 2);
            break;
        }
        }
    }

    Seeded out;
    // save() comes first, and the file is asked for only if it succeeded; either failing ends the
    // drawing before anything is cached.
    if (!board->rdmanager->save(std::nullopt, std::to_string(script.drawingId)) || !board->rdmanager->getRecordFile())
        throw std::runtime_error("seedrec: the recording of drawing " + std::to_string(script.drawingId));
    const auto* archive = board->rdmanager->getRecordFile();
    out.archive.assign(archive->begin(), archive->end());
    out.image = jpeg(board->captureImage());
    rt::gpu::RenderTexture small(300, 225);
    // Both factors are 0.146484375, as 2048 x 1536 and 300 x 225 are both 4:3, so the small
    // picture is not distorted.
    small.draw(*board->container(), rt::render::Affine::scaling(300.0 / 2048, 225.0 / 1536));
    out.thumb = jpeg(small.toBitmapData());
    // Released last: the archive's bytes have been copied and both pictures encoded by now, so the
    // result holds nothing of the board.
    board->release();
    return out;
}

} // namespace seedrec
