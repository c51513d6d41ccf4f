#pragma once
// Input switches for a container and everything below it, wrapping numbered skin children into
// controls, and tearing a list of views down.
#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "display/DisplayObjectContainer.h"
#include "ui/BaseBuilder.h"

namespace talb::myTools::util {

class UIUtil {
public:
    UIUtil() = delete;

    // Both input flags of the container on: it and its descendants take touches again.
    static void open(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    // Both flags off: nothing below the container takes touches; the descendants' own flags stay.
    static void close(const std::shared_ptr<rt::DisplayObjectContainer>& container);

    // For i = start up to len: builds a T over the skin child named name + i (the child is the
    // constructor's only argument) and appends it to list; stops at the first missing name. A
    // control of the builder base takes the child's place in the skin.
    template <class T>
    static void builderList(const std::shared_ptr<rt::DisplayObjectContainer>& source,
                            std::vector<std::shared_ptr<T>>& list, const std::string& name = "item", int start = 1,
                            int len = INT_MAX) {
        if (!source) return;
        for (long long i = start; i <= len; ++i) {
            std::shared_ptr<rt::DisplayObject> child = source->getChildByName(name + std::to_string(i));
            if (!child) return;
            if constexpr (std::is_base_of_v<rt::ui::BaseBuilder, T>) {
                list.push_back(rt::ui::build<T>(rt::ui::Skin(child)));
            } else {
                list.push_back(std::make_shared<T>(child));
            }
        }
    }

    // Takes the first element out of the list, then tears it down, until the list is empty, so a
    // view is already out of the list while its destory() runs. A null list does nothing.
    template <class T>
    static void destoryList(std::vector<std::shared_ptr<T>>* list) {
        if (!list) return;
        while (!list->empty()) {
            std::shared_ptr<T> item = std::move(list->front());
            list->erase(list->begin());
            if (item) item->destory();
        }
    }
};

} // namespace talb::myTools::util
