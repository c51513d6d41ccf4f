/*
 * Advances the listed bitmap clips on each enter-frame tick, lends finished clips out again by
 * gcId, and assembles new ones. A clip moves between two stores: addToPlayList takes it out of its
 * pool, returnMC takes it off the play list before pooling it, and gcMC removes it from both. The
 * play list and counts_ change together in addToPlayList and untrack, so getEntityCounts answers
 * without a walk. The list holds weak pointers and the pools strong ones, so pooling a clip keeps
 * it alive while listing it does not.
 */
#include "olbrek/framework/animotion/BmpPlayer.h"

#include <algorithm>

#include "core/Error.h"
#include "core/Random.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "olbrek/framework/assistant/manager/AssetUtil.h"
#include "olbrek/framework/assistant/manager/EnterFrame.h"

namespace olbrek::framework::animotion {

using assistant::manager::AssetUtil;
using assistant::manager::EnterFrame;

namespace {
// True while Instance() runs the constructor, which throws when it finds this false.
bool building = false;

std::string errorText(const std::exception& e) {
    if (auto* err = dynamic_cast<const rt::Error*>(&e)) return err->name() + ": " + err->message();
    return e.what();
}
} // namespace

BmpPlayer& BmpPlayer::Instance() {
    // Kept for the whole process: pooled clips live until it ends, and clips going away at exit
    // still find the player.
    static BmpPlayer* instance = [] {
        building = true;
        auto* p = new BmpPlayer();
        building = false;
        return p;
    }();
    return *instance;
}

BmpPlayer::BmpPlayer() {
    if (!building) throw rt::Error("BmpPlayer是单例模式，请使用BmpPlayer.Instance获取该实例！");
    // Kept as a member because hasListener, add and remove must all be given the same function for
    // the registration to be found again.
    tick_ = rt::Function::bound(this, "tick", [this](const rt::Args&) {
        tick();
        return rt::Value();
    });
}

bool BmpPlayer::ticking() const { return EnterFrame::Instance().hasListener(tick_); }

// ---- Play list ----------------------------------------------------------------------------------

void BmpPlayer::addToPlayList(const std::shared_ptr<BmpMC>& clip) {
    if (!clip) return;
    // Leaving the pool first means borrowById cannot lend out a clip that is already playing.
    removeFromPool(clip.get());
    // A repeated add leaves the entry and its count alone but still reaches the listener check
    // below.
    if (!playList_.count(clip.get())) {
        playList_.emplace(clip.get(), Entry{clip, clip->gcId()});
        ++counts_[clip->gcId()];
    }
    if (!ticking()) EnterFrame::Instance().add(tick_);
}

// The pointer serves only as a key and is not dereferenced here. The count goes down under the id
// stored at joining, not the clip's present gcId, so both sides match: two clips of id "a" give 2,
// then 1, then the record is erased.
void BmpPlayer::untrack(BmpMC* clip) {
    auto it = playList_.find(clip);
    if (it == playList_.end()) return;
    auto count = counts_.find(it->second.id);
    if (count != counts_.end() && --count->second <= 0) counts_.erase(count);
    playList_.erase(it);
}

void BmpPlayer::removeFromPlayList(BmpMC* clip) {
    if (!playList_.count(clip)) return;
    untrack(clip);
    if (playList_.empty()) EnterFrame::Instance().remove(tick_);
}

void BmpPlayer::forget(BmpMC* clip) { removeFromPlayList(clip); }

int BmpPlayer::getEntityCounts(const std::string& gcId) const {
    auto it = counts_.find(gcId);
    return it == counts_.end() ? 0 : it->second;
}

void BmpPlayer::tick() {
    snapshot_.clear();
    snapshot_.reserve(playList_.size());
    for (const auto& [raw, entry] : playList_) snapshot_.push_back(entry.clip);
    // The walk uses a local list, so a tick started from inside a clip's action can clear and
    // refill snapshot_ without disturbing this loop.
    auto clips = std::move(snapshot_);
    for (const auto& weak : clips) {
        auto clip = weak.lock();
        // The lock keeps the clip alive through doPlay even if its own action drops the last
        // outside reference. The list is checked again here because an earlier clip in this walk
        // may have removed this one.
        if (!clip || clip->disposed() || !playList_.count(clip.get())) continue;
        try {
            clip->doPlay();
        } catch (const std::exception& e) {
            rt::trace("播放某个动画出错:", clip->gcId(), errorText(e));
        } catch (...) {
            rt::trace("播放某个动画出错:", clip->gcId(), "unknown error");
        }
    }
    // Hands the vector back so that the next tick reuses its capacity.
    snapshot_ = std::move(clips);
    if (playList_.empty()) EnterFrame::Instance().remove(tick_);
}

// ---- Pools --------------------------------------------------------------------------------------

void BmpPlayer::removeFromPool(BmpMC* clip) {
    // Looks only in the pool of the clip's present id. A pool emptied here stays in the map, which
    // is why borrowById also tests for an empty one.
    auto it = pools_.find(clip->gcId());
    if (it == pools_.end()) return;
    auto& pool = it->second;
    pool.erase(std::remove_if(pool.begin(), pool.end(), [clip](const auto& c) { return c.get() == clip; }), pool.end());
}

void BmpPlayer::returnMC(const std::shared_ptr<BmpMC>& clip) {
    if (!clip) return;
    // Comes before the checks, so a clip the pool refuses has stopped ticking as well.
    removeFromPlayList(clip.get());
    auto& pool = pools_[clip->gcId()];
    const bool already = std::find(pool.begin(), pool.end(), clip) != pool.end();
    if (already || int(pool.size()) >= maxOfEach) {
        rt::trace("------将一个动画对象归还给对象池-失败------", clip->gcId(), pool.size(), maxOfEach);
        return;
    }
    pool.push_back(clip);
}

std::shared_ptr<BmpMC> BmpPlayer::borrowMC(const std::shared_ptr<BmpMC>& bmpMC, bool bPlay) {
    if (!bmpMC) return nullptr;
    if (auto pooled = borrowById(bmpMC->gcId(), bPlay)) return pooled;
    return bmpMC->copy(bPlay);
}

std::shared_ptr<BmpMC> BmpPlayer::borrowById(const std::string& gcId, bool) {
    auto it = pools_.find(gcId);
    if (it == pools_.end() || it->second.empty()) return nullptr;
    // Last in, first out; after pop_back the pool no longer owns the clip.
    auto clip = it->second.back();
    it->second.pop_back();
    return clip;
}

int BmpPlayer::countsInPool(const std::string& gcId) const {
    auto it = pools_.find(gcId);
    return it == pools_.end() ? 0 : int(it->second.size());
}

void BmpPlayer::gcMC(BmpMC* clip) {
    if (!clip) return;
    removeFromPlayList(clip);
    removeFromPool(clip);
}

void BmpPlayer::clearAllPools() {
    // Disposing a clip calls gcMC, which edits pools_. Walking a moved-out copy keeps the loop's
    // iterators valid.
    auto pools = std::move(pools_);
    pools_.clear();
    for (auto& [id, pool] : pools) {
        if (getEntityCounts(id) > 0) continue; // a playing id's clips are only forgotten
        for (const auto& clip : pool) clip->dispose(true);
    }
    // The pools' references go before the collection is requested, so clips held by nobody else
    // are already gone.
    pools.clear();
    AssetUtil::Instance().doGC();
}

// ---- Factories ----------------------------------------------------------------------------------

std::shared_ptr<BmpMC> BmpPlayer::buildFromMC(const std::shared_ptr<rt::MovieClip>& mc, bool bPlay) {
    // Starts empty and stopped; the clip's own build then fills it and applies bPlay. If the build
    // throws, the half-made clip is dropped with this pointer.
    auto clip = std::make_shared<BmpMC>(BmpMC::Frames{}, false);
    clip->buildFromMC(mc, bPlay, false);
    return clip;
}

std::shared_ptr<BmpMC> BmpPlayer::buildFromBitmap(const std::shared_ptr<rt::BitmapData>& bmpd, int col, int frames,
                                                  bool bPlay) {
    auto clip = std::make_shared<BmpMC>(BmpMC::Frames{}, false);
    clip->buildFromBitmap(bmpd, col, frames, bPlay, false);
    return clip;
}

std::shared_ptr<BmpMC> BmpPlayer::buildFromSWB(const rt::codec::ByteArray& data, bool bPlay) {
    auto clip = std::make_shared<BmpMC>(BmpMC::Frames{}, false);
    clip->buildFromSWB(data, bPlay, false);
    return clip;
}

std::shared_ptr<BmpMC> BmpPlayer::createMCBy(const rt::Value& objData, bool bPlayer, std::optional<std::string> id,
                                             bool bIgnoreScripts) {
    const rt::Value list = objData["arFrames"];
    if (!list.isArray()) return nullptr;
    const rt::Array descriptions = list.asArray();
    BmpMC::Frames frames;
    frames.reserve(descriptions.size());
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const rt::Value d = descriptions.get(i);
        const rt::Value key = d["key"];
        std::shared_ptr<rt::BitmapData> pixels;
        // A class key makes a new bitmap for each frame that names it, while a bitmap key is
        // shared as it is. A key that is neither leaves the frame with null pixels.
        if (key.isClass() && key.asClass()) pixels = std::dynamic_pointer_cast<rt::BitmapData>(key.asClass()->create());
        else pixels = key.as<rt::BitmapData>();
        const rt::Value label = d["frameLabel"];
        auto frame = std::make_shared<BmpFrame>(int(i) + 1, std::move(pixels), label.isString() ? label.asString() : "");
        if (d.has("x")) frame->x = d["x"].toNumber();
        if (d.has("y")) frame->y = d["y"].toNumber();
        frame->edges = d["edges"];
        frames.push_back(std::move(frame));
    }
    std::optional<std::string> clipId;
    // The random suffix gives clips built with the same id different pool keys, for example "hero"
    // becoming "hero_0.37".
    if (id) clipId = *id + "_" + rt::numberToString(rt::random());
    auto clip = std::make_shared<BmpMC>(std::move(frames), bPlayer, clipId, bIgnoreScripts);
    clip->setSlow(objData["slow"].toInt());
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const rt::Value d = descriptions.get(i);
        const rt::Value script = d["asScript"];
        if (!script.isString() || script.asString().empty()) continue;
        // The script text names one of the clip's members. An entry at index 2 with asScript
        // "gotoAndPlay" and asPara 5 makes frame 3 call gotoAndPlay(5); a name the clip lacks is
        // skipped.
        rt::Function fn = clip->member(script.asString());
        if (!fn) continue;
        const int frame = int(i) + 1;
        if (script.asString() == "stop") clip->addFrameAction(fn, frame);
        else clip->addFrameAction(fn, frame, rt::Args{d["asPara"]});
    }
    clip->setupFrameLabels();
    return clip;
}

} // namespace olbrek::framework::animotion
