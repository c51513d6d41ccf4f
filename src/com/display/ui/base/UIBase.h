#pragma once
// The base of every skinned view of the shell: bus shortcuts, the per-frame switch `useUpdate`,
// the skin as a clip, and a dispose that hands the view back to its pool with its state.
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/Value.h"
#include "display/MovieClip.h"
#include "talb/myTools/pools/construct.h"
#include "ui/BaseBuilder.h"

namespace com::display::ui::base {

class UIBase : public rt::ui::BaseBuilder {
    RT_CLASS(UIBase)
public:
    explicit UIBase(const rt::ui::Skin& skin = {}, bool replace = true);
    ~UIBase() override;

    // True registers update() with Process, false removes it; setting the value it has does nothing.
    bool useUpdate() const { return useUpdate_; }
    void setUseUpdate(bool value);

    // A MyEvent of that type and data on the bus.
    void dispatch(const std::string& type, const rt::Value& data = {});
    void addListener(const std::string& type, const rt::Listener& handler, bool useCapture = false, int priority = 0,
                     bool useWeakReference = false);
    void removeListener(const std::string& type, const rt::Listener& handler, bool useCapture = false);

    // The built skin as a vector clip, or null when it is none.
    std::shared_ptr<rt::MovieClip> mc() const { return contentAs<rt::MovieClip>(); }

    // Off the parent and back into the pool of the view's own class; not torn down.
    virtual void dispose();
    // Once: useUpdate off, then the builder base's tear-down.
    void destory() override;

    // The skin given to a pooled construction: its first argument, a symbol name or a display object.
    static rt::ui::Skin skinOf(const rt::Args& args);
    // Lets the pools and the screen registry build T from its skin: construct(T, {skin}).
    template <class T>
    static bool defineSkinned() {
        talb::myTools::pools::defineConstructor(T::staticClass(), [](const rt::Args& args) -> std::shared_ptr<rt::Object> {
            return rt::ui::build<T>(skinOf(args));
        });
        return true;
    }

protected:
    // Called every time Process runs its handlers while useUpdate is on.
    virtual void update() {}

private:
    rt::Function updateHandler();

    bool useUpdate_ = false;
};

} // namespace com::display::ui::base

// In a view's .cpp, after RT_DEFINE_CLASS: the pools build the class from its skin.
#define COM_DEFINE_SKINNED(T)                                                                              \
    namespace {                                                                                            \
    [[maybe_unused]] const bool RT_CLASS_CONCAT(comSkinned_, __COUNTER__) =                                \
        ::com::display::ui::base::UIBase::defineSkinned<T>();                                              \
    }
