#pragma once
// Runtime state of the user interface shared by screens: guards, caches, the small loading clip
// that locks input for at most 5000 ms, draft lists and the emoji images.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/Event.h"
#include "core/Object.h"
#include "core/Value.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/DisplayObject.h"
#include "display/MovieClip.h"
#include "time/Timer.h"

namespace olbrek::framework::animotion {
class BmpMC;
}

namespace com::vo {

class GameVO : public rt::Object {
public:
    // The cache is flushed when an insertion takes the count above this.
    static constexpr int IMAGE_CACHE_LIMIT = 1000;
    static constexpr double LOADING_LOCK_MS = 5000;

    // Made on first use.
    static std::shared_ptr<GameVO> I();
    // Drops the instance; the next I() makes a fresh one.
    static void de_obj();

    GameVO();
    ~GameVO() override;

    bool tiping = false;
    bool curr_box = false;
    std::shared_ptr<rt::BitmapData> saveJietu;
    bool isVerifying = false;
    bool logining = false;
    // Prepared bitmap animations by the symbol name of their clip ("jiazaizhong").
    std::map<std::string, std::shared_ptr<olbrek::framework::animotion::BmpMC>> assesPool;
    std::optional<double> isBIpadX;
    std::optional<double> isBIpadY;
    bool isTweening = false;
    std::string currFace = "0";
    rt::Array emojiArry;
    rt::Array drafJsonArray;
    rt::Array drafPicArr;

    // On: the clip at the centre of the effect layer, no input on AppVO::ROOT, the timer running
    // (a running timer goes on). Off: the clip goes, input comes back, the timer is reset.
    void loadingMC(bool on);

    // Stores the bitmap under the key, replacing an earlier one; the insertion that takes the count
    // above the limit empties the cache and starts the count again.
    void saveImageDictionary(const std::string& keyUrl, const std::shared_ptr<rt::Bitmap>& image);
    const std::unordered_map<std::string, std::shared_ptr<rt::Bitmap>>& imageDictionary() const { return images_; }

    // The one while_effect clip, made on first read at alpha 0; every read stops it.
    std::shared_ptr<rt::DisplayObject> getwhilee();

    // For tests and hosts.
    std::shared_ptr<rt::DisplayObject> loadingClip() const { return loadingClip_; }
    std::shared_ptr<rt::Timer> loadingTimer() const { return loadingTimer_; }
    int imageInsertions() const { return insertions_; }

private:
    void onLoadingTimer(rt::Event& event);

    std::unordered_map<std::string, std::shared_ptr<rt::Bitmap>> images_;
    int insertions_ = 0;
    std::shared_ptr<rt::DisplayObject> loadingClip_;
    std::shared_ptr<rt::Timer> loadingTimer_;
    rt::Listener timerListener_;
    std::shared_ptr<rt::DisplayObject> whileEffect_;
};

} // namespace com::vo
