#pragma once
// A queue of named picture addresses, loaded by GET one at a time, with the transfer's progress.
// Addresses go to the platform unchanged: the request puts them in wire form itself (non-ASCII and
// blanks escaped, existing %XX kept), for plain and secure addresses alike.
#include <string>

#include "engine/loader/PictureQueue.h"

namespace engine::loader {

class RemoteImageQueue : public PictureQueue<std::string> {
public:
    RemoteImageQueue() = default;
    ~RemoteImageQueue() override;

protected:
    void startItem(const std::string& url) override;
};

} // namespace engine::loader
