#pragma once
// One line of the older comment box's rows: a text, or the emoji picture its content names. A
// reply line starts with the small marker ui_sm_head. The line reports once that it is ready: a
// text at once, a picture when it has loaded or failed (a failed one stays empty).
#include <functional>
#include <memory>
#include <string>

#include "display/Bitmap.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "net/Loader.h"

namespace com::display::ui::box::comment {

class ItemMsg : public rt::Sprite {
    RT_CLASS(ItemMsg)
public:
    static constexpr const char* MARKER = "ui_sm_head";
    static constexpr const char* EMOJI_ERROR = "加载表情出错";
    static constexpr double TEXT_WIDTH = 450;
    static constexpr double TEXT_SIZE = 36;
    static constexpr std::uint32_t TEXT_COLOR = 0x2E4042;
    static constexpr double MARKER_GAP = 5;

    using Ready = std::function<void()>;

    ItemMsg(const std::string& content, bool isBo, Ready ready = {});
    ~ItemMsg() override;

    const bool isBo;
    const std::string content;

    // Only the server's own emoji pictures load; any other content, addresses included, is text.
    static bool isEmojiPicture(const std::string& content);

    // Stops a running picture load; the line then never reports.
    void cancel();

    // ---- State, for hosts and tests -------------------------------------------------------------
    const std::shared_ptr<rt::Sprite>& holder() const { return holder_; }
    const std::shared_ptr<rt::DisplayObject>& marker() const { return marker_; }
    const std::shared_ptr<rt::TextField>& textField() const { return text_; }
    const std::shared_ptr<rt::Bitmap>& picture() const { return picture_; }
    bool ready() const { return ready_; }
    bool loading() const { return loader_ && loader_->loading(); }

private:
    void loadTXT();
    void loadEmoji();
    void onLoaded(rt::Event& event);
    void onFailed(rt::Event& event);
    void detach();
    void report();
    double contentX() const;

    std::shared_ptr<rt::Sprite> holder_;
    std::shared_ptr<rt::DisplayObject> marker_;
    std::shared_ptr<rt::TextField> text_;
    std::shared_ptr<rt::Bitmap> picture_;
    std::shared_ptr<rt::Loader> loader_;
    Ready onReady_;
    bool ready_ = false;
};

} // namespace com::display::ui::box::comment
