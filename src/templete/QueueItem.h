#pragma once
// One load of QueueLoader, as its callbacks see it.
#include <memory>
#include <string>

#include "display/DisplayObjectContainer.h"
#include "display/Sprite.h"
#include "templete/QueueType.h"

namespace templete {

// Where an IMAGE item's picture goes when it arrives; no container: attached nowhere.
struct QueueOptions {
    std::shared_ptr<rt::DisplayObjectContainer> container{};
    double x = 0;
    double y = 0;
};

class QueueItem {
public:
    QueueItem(std::string name, QueueType type, std::string url, QueueOptions options)
        : name(std::move(name)), type(type), url(std::move(url)), options(std::move(options)) {}

    const std::string name;
    const QueueType type;
    const std::string url;
    const QueueOptions options;

    // TEXT: the answer's text.
    std::string text;
    // IMAGE: a sprite named like the item, holding the picture; it takes taps as one object.
    std::shared_ptr<rt::Sprite> content;
    // Percent loaded so far.
    double progress = 0;

    // Frees what the item holds; with the content too when told so.
    void dispose(bool content = true);
};

} // namespace templete
