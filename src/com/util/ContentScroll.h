#pragma once
// The vertical list viewport of the list screens: a DraggableVerticalContainer with an optional
// end-of-list note (the skin symbol ffff, text part _txt) that screens place themselves, at x 1024
// and 80 below the bottom of their content. Screens add their rows to draggableContainer(), call
// refreshView(false) and listen on it for MyEvent.REFRESH_LOADING.
#include <memory>
#include <string>

#include "com/util/DraggableVerticalContainer.h"
#include "com/util/ScrollViewBase.h"
#include "display/TextField.h"

namespace com::util {

class ContentScroll : public ScrollViewBase {
    RT_CLASS(ContentScroll)
public:
    static constexpr const char* END_TEXT = "亲，已经到底了...";

    explicit ContentScroll(double width = 100, double height = 100);
    ~ContentScroll() override;

    // Makes topLayer with the end-of-list note; call it before initMain for the note to show.
    void createTxt();
    void initMain(double itemYOffsetTop = -30, double itemYOffsetBottom = 70);
    std::shared_ptr<DraggableVerticalContainer> draggableContainer() const;

    // Shows (or, with isHide, hides) the note with the text; nothing without a note.
    void updataText(const std::string& txt_str, bool isHide = false);
    // The note's text field, or null.
    std::shared_ptr<rt::TextField> endText() const { return endText_; }

    // Empties the container and lets it go.
    void destory();

protected:
    void keyStep(double delta) override;

private:
    std::shared_ptr<rt::TextField> endText_;
};

} // namespace com::util
