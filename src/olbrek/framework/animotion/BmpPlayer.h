#pragma once
// The driver and recycler of bitmap animation clips. It ticks every clip on the stage once per
// frame through the enter-frame driver (registered only while something plays), keeps a pool of
// finished clips per gcId, and builds clips.
//
// The play list holds clips weakly; each tick walks a snapshot of it and skips clips that left it
// meanwhile (removed, returned or disposed by an earlier clip's action).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Value.h"
#include "olbrek/framework/animotion/BmpMC.h"

namespace rt {
class BitmapData;
class MovieClip;
namespace codec {
class ByteArray;
}
} // namespace rt

namespace olbrek::framework::animotion {

class BmpPlayer {
public:
    static BmpPlayer& Instance();
    // Only Instance() may build the player; any other construction throws.
    BmpPlayer();
    BmpPlayer(const BmpPlayer&) = delete;
    BmpPlayer& operator=(const BmpPlayer&) = delete;

    // The cap of pooled clips per id.
    int maxOfEach = 100;

    // A clip joins when it comes on the stage (leaving its pool) and leaves when it goes off it.
    void addToPlayList(const std::shared_ptr<BmpMC>& clip);
    void removeFromPlayList(BmpMC* clip);
    // Clips of that id in the play list.
    int getEntityCounts(const std::string& gcId) const;

    // Pools the clip (out of the play list); a clip already pooled, or a full pool, is refused
    // with a trace line.
    void returnMC(const std::shared_ptr<BmpMC>& clip);
    // The last clip returned under the template's id, as it was returned; else the template's copy.
    std::shared_ptr<BmpMC> borrowMC(const std::shared_ptr<BmpMC>& bmpMC, bool bPlay = true);
    std::shared_ptr<BmpMC> borrowById(const std::string& gcId, bool bPlay = true);
    int countsInPool(const std::string& gcId) const;
    // Out of the play list and the pool (a clip's dispose calls this).
    void gcMC(BmpMC* clip);
    // Disposes the pooled clips of ids that are not playing (pixels freed where nobody else holds
    // them), forgets every pool and asks for a delayed collection.
    void clearAllPools();

    std::shared_ptr<BmpMC> buildFromMC(const std::shared_ptr<rt::MovieClip>& mc, bool bPlay = true);
    std::shared_ptr<BmpMC> buildFromBitmap(const std::shared_ptr<rt::BitmapData>& bmpd, int col, int frames,
                                           bool bPlay = true);
    std::shared_ptr<BmpMC> buildFromSWB(const rt::codec::ByteArray& data, bool bPlay = true);
    // From a description {arFrames: [{key, frameLabel, x, y, edges, asScript, asPara}], slow};
    // null without arFrames. `key` is a class whose instances are bitmap data (or bitmap data).
    std::shared_ptr<BmpMC> createMCBy(const rt::Value& objData, bool bPlayer = true,
                                      std::optional<std::string> id = std::nullopt, bool bIgnoreScripts = false);

    // One frame: every clip of the play list advances; an error in one is traced, the rest go on.
    void tick();

    // --- Inspection ----------------------------------------------------------------------------
    // Whether the tick is registered with the enter-frame driver.
    bool ticking() const;
    int playListSize() const { return int(playList_.size()); }
    bool inPlayList(const BmpMC* clip) const { return playList_.count(clip) != 0; }

private:
    friend class BmpMC;
    // A clip that is going away leaves the play list.
    void forget(BmpMC* clip);
    void untrack(BmpMC* clip);
    void removeFromPool(BmpMC* clip);

    struct Entry {
        std::weak_ptr<BmpMC> clip;
        std::string id;
    };
    std::unordered_map<const BmpMC*, Entry> playList_;
    std::unordered_map<std::string, int> counts_;
    std::map<std::string, std::vector<std::shared_ptr<BmpMC>>> pools_;
    rt::Function tick_;
    std::vector<std::weak_ptr<BmpMC>> snapshot_;
};

} // namespace olbrek::framework::animotion
