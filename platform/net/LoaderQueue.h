#pragma once
// A queue of picture downloads that puts each picture into a holder, stretched to a given box.
// At most maxConnections loads run at once; they start in the order they were appended, and a
// picture that fails (an error status, a refused connection, a body that does not decode) is
// skipped without a report. A holder that has gone by the time its turn comes is skipped too.
//
// pause() lets the running loads go on but starts no new one until start(); unload() stops the
// running loads and takes the pictures already placed out of their holders, leaving the items to
// be loaded again by the next start(); dispose() does the same and forgets every item.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "display/Bitmap.h"
#include "display/DisplayObjectContainer.h"
#include "net/Loader.h"

namespace rt {

class LoaderQueue : public Object {
    RT_CLASS(LoaderQueue)
public:
    // url, and the bitmap placed (null when the picture failed or its holder had gone).
    using ItemDone = std::function<void(const std::string&, const std::shared_ptr<Bitmap>&)>;

    explicit LoaderQueue(int maxConnections = 1);
    ~LoaderQueue() override;

    int maxConnections() const { return maxConnections_; }
    // At least 1; takes effect as loads end (or at once, when more may start).
    void setMaxConnections(int n);

    // The picture at url goes into holder at (0, 0), stretched to w x h (decoded at that size);
    // w or h of 0 or less keeps the picture's own size. An item appended to a running queue starts when its turn comes.
    void append(const std::string& url, const std::shared_ptr<DisplayObjectContainer>& holder, double w = 0,
                double h = 0);
    void start();
    void pause();
    void unload();
    void dispose();

    // Called after each item ends, placed or not; never after dispose().
    void setItemDone(ItemDone done) { itemDone_ = std::move(done); }

    bool running() const { return running_; }
    // Loads in flight, items still waiting their turn, and pictures placed and still held.
    std::size_t inFlight() const;
    std::size_t waiting() const;
    std::size_t placed() const;

private:
    struct Item {
        std::string url;
        std::weak_ptr<DisplayObjectContainer> holder;
        double w = 0, h = 0;
        std::shared_ptr<Loader> loader; // while in flight
        std::weak_ptr<Bitmap> bitmap;    // once placed
        bool done = false;
    };

    void pump();
    void begin(const std::shared_ptr<Item>& item);
    void finish(const std::shared_ptr<Item>& item, bool ok);
    void stopLoad(Item& item);

    int maxConnections_;
    bool running_ = false;
    bool disposed_ = false;
    std::vector<std::shared_ptr<Item>> items_; // every item, in order
    std::size_t next_ = 0;                     // the first item not yet begun
    ItemDone itemDone_;
};

} // namespace rt
