#pragma once
// The builder base: a view built from a skin.
//
// The skin is a symbol name (built through Skins) or a display object. The built skin becomes the
// view's one child, its content. Views declare the named children they use and bind them to fields:
//
//   class LoginBox : public rt::ui::BaseBuilder {
//   public:
//       std::shared_ptr<TouchScreenButton> close_btn; // a control: built over the child "close_btn"
//       std::shared_ptr<rt::TextField> name_txt;       // a plain child
//       LoginBox() : BaseBuilder("ui_Login") { bind({{"close_btn", close_btn}, {"name_txt", name_txt}}); }
//   };
//   auto box = rt::ui::build<LoginBox>();
//
// A field whose type is a builder (constructible from a Skin) gets a new control built over the
// child; the control takes the child's place: the same parent, index, name, transform, alpha,
// visibility, filters and blend mode, while the child, reset to identity, becomes its content. A
// field of any other display type gets the child itself when it has that type. A missing child
// (or one of another type, which is also logged) leaves the field null.
//
// With replace (the default) a skin object that has a parent is replaced in it by the view as
// described; with replace false it is moved into the view as it is, transform included.
//
// Make views and controls with rt::ui::build<T>(...): the view can take the skin's place only once
// it is held by a shared_ptr. (A view made with std::make_shared takes the skin out of its parent
// but is not put there.)
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"

namespace rt::ui {

// A symbol name or a display object; empty for none.
class Skin {
public:
    Skin() = default;
    Skin(const char* symbol) : symbol_(symbol ? symbol : "") {}                 // NOLINT: a skin is a name
    Skin(std::string symbol) : symbol_(std::move(symbol)) {}                    // NOLINT
    template <class T, class = std::enable_if_t<std::is_base_of_v<DisplayObject, T>>>
    Skin(std::shared_ptr<T> object) : object_(std::move(object)) {}             // NOLINT: or an object
    Skin(std::nullptr_t) {}                                                     // NOLINT

    const std::string& symbol() const { return symbol_; }
    const std::shared_ptr<DisplayObject>& object() const { return object_; }
    bool empty() const { return symbol_.empty() && !object_; }

private:
    std::string symbol_;
    std::shared_ptr<DisplayObject> object_;
};

class BaseBuilder;

template <class T, class... A>
std::shared_ptr<T> build(A&&... args);

class BaseBuilder : public Sprite {
    RT_CLASS(BaseBuilder)
public:
    explicit BaseBuilder(const Skin& skin = {}, bool replace = true);
    ~BaseBuilder() override;

    // The built skin (null when there is none).
    std::shared_ptr<DisplayObject> content() const { return content_; }
    template <class T>
    std::shared_ptr<T> contentAs() const {
        return std::dynamic_pointer_cast<T>(content_);
    }
    // The skin's symbol name, when it was built from one.
    const std::string& skinName() const { return skinName_; }

    // A child of the content by name; "a.b" walks into nested containers. Null when absent.
    std::shared_ptr<DisplayObject> skinChild(const std::string& path) const;

    // Binds a named child of the content to a field (see above). Returns whether the field was set.
    template <class T>
    bool bind(const std::string& name, std::shared_ptr<T>& field);

    // One entry of a binding table.
    class Field {
    public:
        template <class T>
        Field(std::string name, std::shared_ptr<T>& field)
            : apply_([name = std::move(name), &field](BaseBuilder& b) { return b.bind(name, field); }) {}
        bool operator()(BaseBuilder& b) const { return apply_(b); }

    private:
        std::function<bool(BaseBuilder&)> apply_;
    };
    // Binds every entry; returns how many fields were set.
    int bind(std::initializer_list<Field> fields);

    virtual Value data() const { return data_; }
    virtual void setData(const Value& value) { data_ = value; }
    virtual bool selected() const { return selected_; }
    virtual void setSelected(bool value) { selected_ = value; }
    // Only the flag: subclasses decide what a disabled view looks like and does.
    virtual bool enabled() const { return enabled_; }
    virtual void setEnabled(bool value) { enabled_ = value; }

    // Tears the view down once: the controls bound to its fields are torn down, the view leaves its
    // parent and `destoryed` is set. Overrides return at once when it is set, release what they
    // hold and then call the base.
    virtual void destory();
    bool destoryed() const { return destoryed_; }

    // After construction under a shared_ptr: puts the view where the replaced skin object was.
    void takeSkinPlace();

private:
    template <class T, class... A>
    friend std::shared_ptr<T> build(A&&... args);
    void noteWrongType(const std::string& name, const DisplayObject& child, const char* wanted) const;

    std::shared_ptr<DisplayObject> content_;
    std::string skinName_;
    Value data_;
    bool selected_ = false;
    bool enabled_ = true;
    bool destoryed_ = false;
    std::vector<std::weak_ptr<BaseBuilder>> controls_;
    // Where the skin object stood, until the view takes its place.
    std::weak_ptr<DisplayObjectContainer> placeParent_;
    int placeIndex_ = -1;
};

template <class T, class... A>
std::shared_ptr<T> build(A&&... args) {
    auto view = std::make_shared<T>(std::forward<A>(args)...);
    static_cast<BaseBuilder&>(*view).takeSkinPlace();
    return view;
}

template <class T>
bool BaseBuilder::bind(const std::string& name, std::shared_ptr<T>& field) {
    static_assert(std::is_base_of_v<DisplayObject, T>, "skin fields hold display objects");
    field = nullptr;
    auto child = skinChild(name);
    if (!child) return false;
    if constexpr (std::is_base_of_v<BaseBuilder, T> && std::is_constructible_v<T, Skin>) {
        if (auto same = std::dynamic_pointer_cast<T>(child)) {
            field = same; // already a control of that class
        } else {
            field = build<T>(Skin(child));
            controls_.push_back(field);
        }
    } else {
        field = std::dynamic_pointer_cast<T>(child);
        if (!field) noteWrongType(name, *child, T::staticClass()->name().c_str());
    }
    return field != nullptr;
}

} // namespace rt::ui
