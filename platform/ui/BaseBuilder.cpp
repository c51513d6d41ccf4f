/*
 * Wraps a skin in a view and looks up its named children for binding. The constructor resolves the
 * skin to one content object; when replacing, it notes the parent and index, moves the look onto
 * the view and takes the content out. takeSkinPlace completes that swap later, since it needs a
 * shared_ptr to the view. destory works through the weak list of controls that binding built.
 */
#include "ui/BaseBuilder.h"

#include <algorithm>

#include "core/Log.h"
#include "ui/Skins.h"

namespace rt::ui {

RT_DEFINE_CLASS(BaseBuilder, "rt.ui::BaseBuilder", Sprite)

BaseBuilder::BaseBuilder(const Skin& skin, bool replace) {
    if (!skin.symbol().empty()) {
        skinName_ = skin.symbol();
        content_ = Skins::create(skin.symbol());
        if (!content_) log::warn("ui: no skin symbol " + skin.symbol());
    } else {
        content_ = skin.object();
    }
    if (!content_) return;
    auto parent = content_->parent();
    if (replace && parent) {
        // Take over where the skin stood; the skin itself sits at the origin inside the view.
        placeParent_ = parent;
        placeIndex_ = parent->getChildIndex(content_);
        setName(content_->name());
        setMatrix(content_->matrix());
        setColorTransform(content_->colorTransform());
        setVisible(content_->visible());
        setFilters(content_->filters());
        setBlendMode(content_->blendMode());
        parent->removeChild(content_);
        // The view carries these values now; left on the content too they would apply twice, so a
        // skin scaled to 0.5 would show at 0.25.
        content_->setMatrix(Matrix());
        content_->setColorTransform(render::ColorTransform());
        content_->setVisible(true);
        content_->setFilters({});
        content_->setBlendMode("normal");
    }
    addChild(content_);
}

BaseBuilder::~BaseBuilder() = default;

void BaseBuilder::takeSkinPlace() {
    auto parent = placeParent_.lock();
    placeParent_.reset();
    if (!parent || placeIndex_ < 0) return;
    auto self = sharedAs<DisplayObject>();
    if (!self) return;
    // The parent may have lost children since the index was noted, so it is capped at the present
    // count.
    parent->addChildAt(self, std::min(placeIndex_, parent->numChildren()));
    placeIndex_ = -1;
}

std::shared_ptr<DisplayObject> BaseBuilder::skinChild(const std::string& path) const {
    std::shared_ptr<DisplayObject> at = content_;
    std::size_t start = 0;
    // Each turn resolves one part: "a.b" finds "a" in the content, then "b" inside it. An empty
    // part or a step into a non-container gives null.
    while (at) {
        auto dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(at);
        if (!container || part.empty()) return nullptr;
        at = container->getChildByName(part);
        if (dot == std::string::npos) return at;
        start = dot + 1;
    }
    return nullptr;
}

int BaseBuilder::bind(std::initializer_list<Field> fields) {
    int n = 0;
    for (const auto& f : fields) n += f(*this) ? 1 : 0;
    return n;
}

void BaseBuilder::noteWrongType(const std::string& name, const DisplayObject& child, const char* wanted) const {
    log::warn("ui: skin " + (skinName_.empty() ? std::string("object") : skinName_) + ": child " + name + " is a " +
              classOf(child)->shortName() + ", not a " + ClassInfo(wanted, nullptr, {}).shortName() +
              "; the field stays empty");
}

void BaseBuilder::destory() {
    if (destoryed_) return;
    // Set before the controls are torn down, so a nested call returns at once.
    destoryed_ = true;
    auto controls = std::move(controls_);
    controls_.clear();
    for (auto& weak : controls)
        if (auto c = weak.lock()) c->destory();
    if (auto* parent = parentPtr()) parent->removeChildAt(parent->getChildIndex(this));
    data_ = Value();
}

} // namespace rt::ui
