#pragma once
// Asset and display-tree helpers: showing one child of a container, stopping or removing nested
// children, building registered classes by name, binding skin children to same-named fields and
// releasing them again, and asking for a collection now or one second later.
//
// Class names are qualified the runtime's way ("a.b::C"); getClass also takes "a.b.C". When no
// class is registered under a name, the builders by name fall back to a loaded skin symbol of that
// name (the skins' library symbols).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Class.h"
#include "core/Object.h"
#include "core/Value.h"
#include "olbrek/framework/assistant/manager/TypeDescription.h"

namespace rt {
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class SimpleButton;
class Sprite;
} // namespace rt

namespace olbrek::framework::assistant::manager {

class AssetUtil {
public:
    static AssetUtil& Instance();
    // Only Instance() may build it; any other construction throws.
    AssetUtil();
    AssetUtil(const AssetUtil&) = delete;
    AssetUtil& operator=(const AssetUtil&) = delete;

    using Filter = std::function<bool(const std::string&)>;
    using DisplayPtr = std::shared_ptr<rt::DisplayObject>;
    using ContainerPtr = std::shared_ptr<rt::DisplayObjectContainer>;

    // --- Visibility of the direct children of a container (these need a container) ---------------
    // Hides every child, then shows the one at `id` (RangeError, all hidden, when there is none).
    DisplayPtr showAt(const ContainerPtr& res, int id);
    // Throws "child必须是res的子对象！" (changing nothing) when child is not a child of res.
    void showChild(const ContainerPtr& res, const DisplayPtr& child);
    // Null, with every child hidden, when no child has that name.
    DisplayPtr showByName(const ContainerPtr& res, const std::string& childName);
    void setChildrenVisible(const ContainerPtr& res, bool bVisible);
    std::vector<DisplayPtr> getChildrenWithVisible(const ContainerPtr& res, bool bVisible);

    // --- Other display operations (null targets do nothing) --------------------------------------
    // The launch parameter `para` of the content `swf` belongs to: its root's dynamic record
    // "parameters", which the host sets on content it loads. Null when there is none.
    rt::Value getFlashVars(const DisplayPtr& swf, const std::string& para);
    // A new instance of the clip's exact class when that is a registered subclass of MovieClip.
    std::shared_ptr<rt::MovieClip> copyMC(const std::shared_ptr<rt::MovieClip>& mc);
    // Stops every clip below mcTarget reached through clips only; mcTarget itself when bSelf.
    void stopAll(const DisplayPtr& mcTarget, bool bSelf = false);
    // Removes the children; with bOnlyChild false each child first loses its own children.
    void removeAll(const ContainerPtr& ctTarget, bool bOnlyChild = true);
    void setMouseChildren(const ContainerPtr& ct, bool enable);

    // --- Classes by name -------------------------------------------------------------------------
    // Throws "指定的类定义不存在：<name>" when nothing is registered under the name.
    rt::ClassRef getClass(const std::string& className);
    // A new instance built with no arguments (see the skin fallback above).
    std::shared_ptr<rt::Object> getByClassName(const std::string& className);
    // The typed variants drop an instance of another kind and answer null.
    std::shared_ptr<rt::Object> getDrawableBy(const std::string& className); // display object or bitmap data
    std::shared_ptr<rt::MovieClip> getMCBy(const std::string& className);
    std::shared_ptr<rt::Sprite> getSpriteBy(const std::string& className);
    std::shared_ptr<rt::BitmapData> getBitmapDataBy(const std::string& className);
    DisplayPtr getAssetBy(const std::string& className);
    std::shared_ptr<rt::SimpleButton> getButtonBy(const std::string& className);

    // --- Fields bound to skin children -----------------------------------------------------------
    // For each declared variable of toTarget (in describeXml, or toTarget's own description): the
    // same-named child of fromTarget (or its same-named display-object property) is bound to it;
    // a variable of a component class gets a component skinned with that child, unless it already
    // has a skin.
    void transferDefinitions(const DisplayPtr& fromTarget, const std::shared_ptr<rt::Object>& toTarget,
                             const TypeDescription* describeXml = nullptr, const Filter& filter = nullptr);
    // Nulls each variable that transferDefinitions would bind from fromTarget.
    void releaseReferences(const std::shared_ptr<rt::Object>& target, const DisplayPtr& fromTarget,
                           const TypeDescription* describeXml = nullptr, const Filter& filter = nullptr);
    // Nulls every reference-typed variable, and every readable and writable reference-typed
    // property (a setter that throws is skipped). Numbers and booleans stay.
    void releaseAllReferences(const std::shared_ptr<rt::Object>& target, const TypeDescription* describeXml = nullptr,
                              const Filter& filter = nullptr);
    // Whether className ("a.b::C") names a superclass, at any depth, of the class or the object.
    bool isExtends(rt::ClassRef target, const std::string& className);
    bool isExtends(const rt::Object* target, const std::string& className);

    // --- Collection ------------------------------------------------------------------------------
    // At once, or one second after the first of the requests made while one is pending. C++ frees
    // at once, so a collection is a counted step (and an optional hook) followed by the trace line.
    void doGC(bool immediately = false);
    static int collectionCount();
    static void setCollector(std::function<void()> collector);

    // The description an object gives of itself (empty when it gives none).
    static const TypeDescription& describeType(const rt::Object& target);

private:
    DisplayPtr sourceFor(const DisplayPtr& fromTarget, const std::string& name);
};

} // namespace olbrek::framework::assistant::manager
