/*
 * Helpers for display trees, for creating assets by class name, for binding skin children to an
 * object's fields, and for requesting collections. The typed getters go through getByClassName,
 * which tries the class registry and then the skin symbols. Binding reads a type description:
 * transferDefinitions fills fields from same-named sources, and the two release methods set fields
 * back to null. Collection requests go through _GC, which either runs at once or merges requests
 * into one pending timer.
 */
#include "olbrek/framework/assistant/manager/AssetUtil.h"

#include <functional>
#include <memory>
#include <utility>

#include "core/Error.h"
#include "display/BitmapData.h"
#include "display/DisplayObjectContainer.h"
#include "display/MovieClip.h"
#include "display/SimpleButton.h"
#include "display/Sprite.h"
#include "time/Timer.h"
#include "olbrek/framework/assistant/components/BaseComponent.h"
#include "ui/Skins.h"

namespace olbrek::framework::assistant::manager {

namespace {

bool building = false;

// Compared with registered class names, so it must stay equal to the name BaseComponent is
// registered under.
const char* const COMPONENT_BASE = "olbrek.framework.assistant.components::BaseComponent";

[[noreturn]] void nullReference() {
    throw rt::TypeError("Error #1009: Cannot access a property or method of a null object reference.", 1009);
}

// Tells which fields may be set to null. Only the four listed value types are excluded, so String
// and unknown type names count as references.
bool isReferenceType(const std::string& type) {
    return type != "Number" && type != "int" && type != "uint" && type != "Boolean";
}

// An empty filter accepts every name.
bool accepts(const AssetUtil::Filter& filter, const std::string& name) { return !filter || filter(name); }

// The delayed collection: one pending timer serves every request made while it waits. The timer's
// callback holds a token, so a timer that went away with its runtime no longer counts as pending.
class _GC {
public:
    static void Run() {
        // pending_ is weak and the timer's callback owns the token, so an expired pointer means
        // that no timer is waiting.
        if (!pending_.expired()) return;
        auto token = std::make_shared<int>(0);
        pending_ = token;
        rt::setTimeout(
            [token] {
                // Cleared before the run, because the executing callback still holds the token.
                // Without this, a request made by the collector itself would count as already
                // pending and be lost.
                pending_.reset();
                DoGC();
            },
            1000);
    }
    static void DoGC() {
        // Counted before the collector runs, so a run counts even when no collector is set or the
        // collector throws.
        ++count_;
        if (collector_) collector_();
        rt::traceText("=======DoGC=====");
    }
    static int count_;
    static std::function<void()> collector_;

private:
    static std::weak_ptr<void> pending_;
};
int _GC::count_ = 0;
std::function<void()> _GC::collector_;
std::weak_ptr<void> _GC::pending_;

} // namespace

AssetUtil& AssetUtil::Instance() {
    // Created on first use and not deleted, so references to it stay valid until the process ends.
    static AssetUtil* instance = [] {
        building = true;
        auto* a = new AssetUtil();
        building = false;
        return a;
    }();
    return *instance;
}

AssetUtil::AssetUtil() {
    if (!building) throw rt::Error("AssetUtil是单例模式，请使用AssetUtil.Instance获取该实例！");
}

// ---- Visibility ---------------------------------------------------------------------------------

AssetUtil::DisplayPtr AssetUtil::showAt(const ContainerPtr& res, int id) {
    setChildrenVisible(res, false);
    auto child = res->getChildAt(id);
    child->setVisible(true);
    return child;
}

void AssetUtil::showChild(const ContainerPtr& res, const DisplayPtr& child) {
    if (!res) nullReference();
    // Checked before anything is hidden, so a refused child leaves the visibility of the others
    // unchanged. Only a direct child passes.
    if (!child || child->parentPtr() != res.get()) throw rt::Error("child必须是res的子对象！");
    setChildrenVisible(res, false);
    child->setVisible(true);
}

// When no child has that name, all children end up hidden and the result is null.
AssetUtil::DisplayPtr AssetUtil::showByName(const ContainerPtr& res, const std::string& childName) {
    setChildrenVisible(res, false);
    auto child = res->getChildByName(childName);
    if (child) child->setVisible(true);
    return child;
}

void AssetUtil::setChildrenVisible(const ContainerPtr& res, bool bVisible) {
    if (!res) nullReference();
    for (const auto& c : res->children()) c->setVisible(bVisible);
}

std::vector<AssetUtil::DisplayPtr> AssetUtil::getChildrenWithVisible(const ContainerPtr& res, bool bVisible) {
    if (!res) nullReference();
    std::vector<DisplayPtr> out;
    for (const auto& c : res->children())
        if (c->visible() == bVisible) out.push_back(c);
    return out;
}

// ---- Other display operations -------------------------------------------------------------------

rt::Value AssetUtil::getFlashVars(const DisplayPtr& swf, const std::string& para) {
    if (!swf) return rt::Value::null();
    auto top = swf->root();
    if (!top) return rt::Value::null();
    const rt::Value parameters = top->getProp("parameters");
    if (!parameters.isRecord() || !parameters.has(para)) return rt::Value::null();
    return parameters[para];
}

std::shared_ptr<rt::MovieClip> AssetUtil::copyMC(const std::shared_ptr<rt::MovieClip>& mc) {
    if (!mc) return nullptr;
    const rt::ClassRef cls = rt::classOf(*mc);
    // The copy is a fresh instance of the clip's class and carries over no current frame or other
    // state. A plain MovieClip has no class of its own to build its content from, so it gives
    // null, as does a class without a factory.
    if (cls == rt::MovieClip::staticClass() || !cls->hasFactory()) return nullptr;
    return std::dynamic_pointer_cast<rt::MovieClip>(cls->create());
}

// With bSelf false only the target itself keeps running; its descendants still stop. The descent
// goes through MovieClip children alone, so a clip nested in a plain sprite is not reached.
void AssetUtil::stopAll(const DisplayPtr& mcTarget, bool bSelf) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(mcTarget);
    if (!clip) return;
    if (bSelf) clip->stop();
    const int n = clip->numChildren();
    for (int i = 0; i < n; ++i) {
        auto child = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildAt(i));
        if (child) stopAll(child, true);
    }
}

void AssetUtil::removeAll(const ContainerPtr& ctTarget, bool bOnlyChild) {
    if (!ctTarget) return;
    // The count is read once and index 0 is removed that many times, because the remaining
    // children shift down after each removal. With bOnlyChild false, each child container is also
    // emptied first, one level deep.
    const int n = ctTarget->numChildren();
    for (int i = 0; i < n; ++i) {
        if (!bOnlyChild) {
            if (auto child = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ctTarget->getChildAt(0))) {
                const int m = child->numChildren();
                for (int j = 0; j < m; ++j) child->removeChildAt(0);
            }
        }
        ctTarget->removeChildAt(0);
    }
}

void AssetUtil::setMouseChildren(const ContainerPtr& ct, bool enable) {
    if (ct) ct->setMouseChildren(enable);
}

// ---- Classes by name ----------------------------------------------------------------------------

rt::ClassRef AssetUtil::getClass(const std::string& className) {
    // The name is tried exactly as given before the dotted form is converted.
    rt::ClassRef cls = rt::classes::find(className);
    if (!cls && className.find("::") == std::string::npos) {
        // "a.b.C" is "a.b::C".
        const auto dot = className.rfind('.');
        if (dot != std::string::npos) cls = rt::classes::find(className.substr(0, dot) + "::" + className.substr(dot + 1));
    }
    if (!cls) throw rt::Error("指定的类定义不存在：" + className);
    return cls;
}

std::shared_ptr<rt::Object> AssetUtil::getByClassName(const std::string& className) {
    rt::ClassRef cls = nullptr;
    try {
        cls = getClass(className);
    } catch (const rt::Error&) {
        // A name that is no registered class may still be a skin symbol; otherwise the lookup's
        // own error goes on to the caller.
        if (rt::ui::Skins::hasSymbol(className)) return rt::ui::Skins::create(className);
        throw;
    }
    // Outside the try block, so an error thrown while creating the object is not mistaken for a
    // missing class.
    return cls->create();
}

std::shared_ptr<rt::Object> AssetUtil::getDrawableBy(const std::string& className) {
    auto obj = getByClassName(className);
    if (std::dynamic_pointer_cast<rt::DisplayObject>(obj) || std::dynamic_pointer_cast<rt::BitmapData>(obj)) return obj;
    return nullptr;
}

// As in the typed getters below, an unknown name throws, while an object of another kind is
// created, dropped and reported as null.
std::shared_ptr<rt::MovieClip> AssetUtil::getMCBy(const std::string& className) {
    return std::dynamic_pointer_cast<rt::MovieClip>(getByClassName(className));
}

std::shared_ptr<rt::Sprite> AssetUtil::getSpriteBy(const std::string& className) {
    return std::dynamic_pointer_cast<rt::Sprite>(getByClassName(className));
}

std::shared_ptr<rt::BitmapData> AssetUtil::getBitmapDataBy(const std::string& className) {
    return std::dynamic_pointer_cast<rt::BitmapData>(getByClassName(className));
}

AssetUtil::DisplayPtr AssetUtil::getAssetBy(const std::string& className) {
    return std::dynamic_pointer_cast<rt::DisplayObject>(getByClassName(className));
}

std::shared_ptr<rt::SimpleButton> AssetUtil::getButtonBy(const std::string& className) {
    return std::dynamic_pointer_cast<rt::SimpleButton>(getByClassName(className));
}

// ---- Binding ------------------------------------------------------------------------------------

const TypeDescription& AssetUtil::describeType(const rt::Object& target) {
    // Static so that the returned reference stays valid. Objects that do not describe themselves
    // get this empty description, and binding then finds no fields to visit.
    static const TypeDescription none;
    if (auto* d = dynamic_cast<const IDescribable*>(&target)) return d->describeType();
    return none;
}

AssetUtil::DisplayPtr AssetUtil::sourceFor(const DisplayPtr& fromTarget, const std::string& name) {
    if (auto ct = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(fromTarget))
        if (auto child = ct->getChildByName(name)) return child;
    // A same-named property that holds a display object: a dynamic one, or a described one.
    if (auto prop = fromTarget->getProp(name).as<rt::DisplayObject>()) return prop;
    const TypeDescription& d = describeType(*fromTarget);
    // A variable takes precedence over an accessor of the same name, and one without a getter
    // gives no source.
    const MemberInfo* m = d.variable(name);
    if (!m) m = d.accessor(name);
    if (m && m->get) return m->get(*fromTarget).as<rt::DisplayObject>();
    return nullptr;
}

void AssetUtil::transferDefinitions(const DisplayPtr& fromTarget, const std::shared_ptr<rt::Object>& toTarget,
                                    const TypeDescription* describeXml, const Filter& filter) {
    if (!fromTarget || !toTarget) return;
    const TypeDescription& d = describeXml ? *describeXml : describeType(*toTarget);
    for (const auto& var : d.variables) {
        // A field without a source keeps its present value, so one target can be bound from
        // several skins in turn.
        auto source = sourceFor(fromTarget, var.name);
        if (!source || !accepts(filter, var.name) || !var.set) continue;
        rt::ClassRef cls = rt::classes::find(var.type);
        if (cls && isExtends(cls, COMPONENT_BASE)) {
            // A component already in the field is kept and only a missing one is created. Binding
            // again therefore does not replace the component or a skin it already has.
            auto current = var.get ? var.get(*toTarget).asObjectOrNull() : nullptr;
            if (!current) {
                current = cls->create();
                var.set(*toTarget, rt::Value(current));
            }
            if (auto* comp = dynamic_cast<components::BaseComponent*>(current.get()))
                if (!comp->skin()) comp->setSkin(source);
            continue;
        }
        var.set(*toTarget, rt::Value(source));
    }
}

void AssetUtil::releaseReferences(const std::shared_ptr<rt::Object>& target, const DisplayPtr& fromTarget,
                                  const TypeDescription* describeXml, const Filter& filter) {
    if (!target || !fromTarget) return;
    const TypeDescription& d = describeXml ? *describeXml : describeType(*target);
    for (const auto& var : d.variables) {
        // Clears only the fields for which fromTarget still offers a source, so call this before
        // its children are taken away. Component fields are set to null too.
        if (!var.set || !accepts(filter, var.name) || !sourceFor(fromTarget, var.name)) continue;
        var.set(*target, rt::Value::null());
    }
}

void AssetUtil::releaseAllReferences(const std::shared_ptr<rt::Object>& target, const TypeDescription* describeXml,
                                     const Filter& filter) {
    if (!target) return;
    const TypeDescription& d = describeXml ? *describeXml : describeType(*target);
    // Unlike releaseReferences, this needs no source object and clears every writable reference
    // field the filter accepts.
    for (const auto& var : d.variables)
        if (var.set && isReferenceType(var.type) && accepts(filter, var.name)) var.set(*target, rt::Value::null());
    for (const auto& prop : d.accessors) {
        // Only accessors that can be both read and written are cleared.
        if (!prop.readable || !prop.writable || !prop.set) continue;
        if (!isReferenceType(prop.type) || !accepts(filter, prop.name)) continue;
        try {
            prop.set(*target, rt::Value::null());
        } catch (...) {
            // A setter that refuses null is left as it is.
        }
    }
}

bool AssetUtil::isExtends(rt::ClassRef target, const std::string& className) {
    if (!target) return false;
    // Starts at the base, so a class does not count as extending itself: asking whether
    // BaseComponent extends BaseComponent gives false.
    for (rt::ClassRef c = target->base(); c; c = c->base())
        if (c->name() == className) return true;
    return false;
}

bool AssetUtil::isExtends(const rt::Object* target, const std::string& className) {
    return target && isExtends(rt::classOf(*target), className);
}

// ---- Collection ---------------------------------------------------------------------------------

void AssetUtil::doGC(bool immediately) {
    // An immediate run leaves a waiting timer in place, so a delayed request made just before it
    // still causes a second run.
    if (immediately) _GC::DoGC();
    else _GC::Run();
}

int AssetUtil::collectionCount() { return _GC::count_; }

// Replaces the previous collector; with an empty function, a run only counts and traces.
void AssetUtil::setCollector(std::function<void()> collector) { _GC::collector_ = std::move(collector); }

} // namespace olbrek::framework::assistant::manager
