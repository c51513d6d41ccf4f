#pragma once
// Short messages one after another in the middle of TopWindow: each stays for its time and fades
// away, then the next one shows. Reached through static calls only.
#include <deque>
#include <memory>
#include <string>

#include "display/DisplayObjectContainer.h"
#include "display/Sprite.h"
#include "display/TextField.h"

namespace engine::display {

class ToastTip {
public:
    struct TipItem {
        std::string tips;
        double time = 3;
    };

    // Builds the toast layer in `container` (the facade passes TopWindow); a further call builds a
    // new layer and forgets the old one.
    static void initialize(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    // Queues a toast for `time` seconds (negative: 3) on a dark or light box. The text on screen
    // asked for again is ignored; a text waiting in the queue is not compared.
    static void showTip(const std::string& text, double time = 3, bool bgBlack = true);

    // For tests and the preview.
    static std::shared_ptr<rt::Sprite> layer();
    static std::shared_ptr<rt::Sprite> bgSprite();
    static std::shared_ptr<rt::TextField> textField();
    static bool isTweening();
    static std::size_t queued();
    static void resetForTests();

private:
    static void showNext();
    static void drawBox();
};

} // namespace engine::display
