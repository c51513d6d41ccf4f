#pragma once
// A view that may take the Back key for itself (the draw panel, with something drawn, asks
// before the user's drawing is lost). Answering false lets the key leave the application.
namespace engine::common {

class IBackKeyHandler {
public:
    virtual ~IBackKeyHandler() = default;
    virtual bool handleBackKey() = 0;
};

} // namespace engine::common
