#pragma once
// A value that can empty itself; maps clear such values before dropping them.

namespace olbrek::framework::assistant::collection {

class IClear {
public:
    virtual ~IClear() = default;
    virtual void clear() = 0;
};

} // namespace olbrek::framework::assistant::collection
