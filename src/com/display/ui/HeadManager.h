#pragma once
// Loads avatars into the head clips of the screens, one picture at a time per queue, so that a
// screen full of heads does not open many connections at once. The general queue ("loaderQueue")
// and the personal one ("loaderQueuePer") run side by side. A picture that fails (an address that
// is not http or https, an error status, a body that does not decode or exceeds the decoder's
// limits) leaves its head as it was and the queue goes on; there is no cache, no retry and no
// completion report: the picture simply shows up in its head.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "display/DisplayObjectContainer.h"
#include "net/Loader.h"

namespace com::display::ui {

class HeadManager : public rt::Object {
    RT_CLASS(HeadManager)
public:
    static std::shared_ptr<HeadManager> I();

    // The picture stretched to exactly _width x _height at (0, 0) inside the head.
    void loadHead(const std::string& url, const std::shared_ptr<rt::DisplayObjectContainer>& _head, double _width = 100,
                  double _height = 100);
    void loadSmallHead(const std::string& url, const std::shared_ptr<rt::DisplayObjectContainer>& _head);
    // The same on the personal queue, the picture's box at (x, y) inside the head.
    void loadPerHead(const std::string& url, const std::shared_ptr<rt::DisplayObjectContainer>& _head,
                     double _width = 100, double _height = 100, double x = 0, double y = 0);
    // When the queue exists: stops it, takes the pictures it placed out of their heads and forgets
    // it; the next load makes a new queue.
    void cleanQueue();
    void cleadPerHead();

    // For tests: whether a queue exists, and its loads not yet finished (the running one included).
    bool hasQueue(bool personal) const;
    std::size_t pending(bool personal) const;

    HeadManager() = default;
    ~HeadManager() override;

private:
    struct Job {
        std::string url;
        std::weak_ptr<rt::DisplayObjectContainer> head;
        double width, height, x, y;
    };
    struct Queue {
        std::string name;
        std::deque<Job> jobs;
        std::shared_ptr<rt::Loader> loader; // the one connection, while a load runs
        std::vector<std::weak_ptr<rt::Bitmap>> placed;
    };

    void enqueue(std::unique_ptr<Queue>& queue, const char* name, Job job);
    void next(Queue& queue);
    void finished(Queue* queue, bool ok);
    void clear(std::unique_ptr<Queue>& queue);

    std::unique_ptr<Queue> general_;
    std::unique_ptr<Queue> personal_;
};

} // namespace com::display::ui
