// Record player: a recording (an archive when the input starts like one, its text otherwise) is
// decoded and played to its end on a small canvas, one frame per record and point at most.
#include <memory>
#include <string>

#include "Fuzz.h"
#include "display/BitmapData.h"
#include "display/Stage.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/player/RecordPlayer.h"
#include "engine/view/player/ReplayCanvas.h"

namespace {

struct World {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(256, 192);
    std::shared_ptr<engine::view::player::ReplayCanvas> canvas =
        std::make_shared<engine::view::player::ReplayCanvas>(256, 192);
    World() {
        engine::common::EngineGlobals::stage = stage;
        // Widget pictures by the names the shipped configuration gives, so records find tips.
        for (const char* name : {"B001a", "Z001", "S001", "G001"})
            engine::asset::LoadToolResItem::toolDataObject[name].bitmap =
                std::make_shared<rt::BitmapData>(12, 12, true, 0xFF336699u);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::string text(fuzz::text(data, size));
    if (size >= 4 && data[0] == 'P' && data[1] == 'K')
        text = engine::filesystem::ZipTextStore::decodeArchive(rt::codec::Bytes(data, data + size));
    auto player = std::make_shared<engine::player::RecordPlayer>();
    player->setBoard(world.canvas);
    player->setData(text);
    bool done = false;
    player->complete = [&] { done = true; };
    player->play();
    for (std::size_t frame = 0; !done && frame < text.size() + 2; ++frame)
        rt::EventDispatcher::broadcast(rt::Event::ENTER_FRAME);
    FUZZ_CHECK(done || !player->hasRecords());
    player->release();
    return 0;
}
