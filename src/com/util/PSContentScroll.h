#pragma once
// The horizontal twin of ContentScroll for the strips of the handscroll screens. It tells the app
// when a strip moves: "startScroll" sets isBeDrag and GameVO.isTweening (the big card ignores
// replay taps meanwhile); the container's "tweenComplete" goes out on the bus as a plain
// "tweenComplete", on which the handscroll screen clears the flag.
#include <memory>
#include <string>

#include "com/util/DraggableVerticalContainerX.h"
#include "com/util/ScrollViewBase.h"

namespace com::util {

class PSContentScroll : public ScrollViewBase {
    RT_CLASS(PSContentScroll)
public:
    static constexpr const char* TWEEN_COMPLETE = "tweenComplete";

    explicit PSContentScroll(double width = 100, double height = 100);
    ~PSContentScroll() override;

    std::shared_ptr<DraggableVerticalContainerX> draggableContainer() const;
    // A new, empty top layer.
    void createTxt();
    // Writes the text into the end-of-list note at the bottom of topLayer, when it holds one.
    void updataText(const std::string& txt_str);
    // Lets the container go; its content stays in it.
    void destory();

    bool isBeDrag = false;

protected:
    void onStartScroll(rt::Event& e) override;
    void onTweenComplete(rt::Event& e) override;
    void keyStep(double delta) override;
};

} // namespace com::util
