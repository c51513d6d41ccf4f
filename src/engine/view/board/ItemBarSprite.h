#pragma once
// What the four item bars share: the owned widgets of one resource listed as images named prefix
// + code, a selection that lives as long as the bar, ticks re-used by every build, the tap test
// (less than 9 px vertically from where the touch began) and a dispatch that reaches only the
// names its build registered, so backgrounds, ticks and scroll views never act as items.
// The panel and the board are held weakly: a call through a missing one is skipped.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "engine/common/SViewSprite.h"
#include "engine/display/LayoutSprite.h"
#include "gpu/Image.h"
#include "gpu/Texture.h"

namespace engine::view::board {

class DrawBoard;
class IBoardPanel;

class ItemBarSprite : public common::SViewSprite {
    RT_CLASS(ItemBarSprite)
public:
    static constexpr const char* CLICK_SOUND = "assets/musics/click3.mp3";
    static constexpr double TAP_DISTANCE = 9;

    ~ItemBarSprite() override;

    std::weak_ptr<DrawBoard> drawboard;
    std::weak_ptr<IBoardPanel> drawpanel;
    // Global y of the last touch that began on the bar.
    double stary = 0;

    void release() override;
    // The names the current build reacts to.
    std::vector<std::string> tapNames() const;
    bool reactsTo(const std::string& name) const { return taps_.count(name) != 0; }

    // The texture an item of `code` is listed with: its button picture, else its widget picture.
    static rt::gpu::TexturePtr listTexture(const std::string& code);

protected:
    explicit ItemBarSprite(std::string className);

    // Removes and disposes every child (ticks are kept aside), forgets the registered names and
    // takes the touch handler off.
    void emptyBar();
    // Registers the touch handler again once a build is done.
    void listen();
    // Registers a name for the dispatch with a kind of the bar's own.
    void registerTap(const std::string& name, int kind) { taps_[name] = kind; }
    virtual void onTap(const std::string& name, int kind) = 0;

    // Lists the owned entries of a resource into the layout (the item rule); the first listed
    // becomes the selection while it is empty.
    void fillItems(display::LayoutSprite& layout, const std::string& resource, const std::string& prefix,
                   std::string& selection, int kind);
    // The atlas image added at (x, y) under a name; none when missing.
    rt::gpu::ImagePtr addArt(const std::string& atlasName, double x, double y, const std::string& as = "");
    // Registers the bar's buy button.
    void addBuyButton(const std::string& atlasName, double y, const std::string& as, int kind);
    // Puts the tick on the centre of the named child of the layout, on top of it; false (tick left
    // out) when the layout has no such child.
    static bool tickCentre(const rt::gpu::ImagePtr& tick, display::LayoutSprite& layout, const std::string& name);
    // A tick of the board atlas, kept by the bar across builds; none when the atlas lacks it.
    rt::gpu::ImagePtr makeTick(const char* atlasName);
    static void click();

    // The board, unless it is gone or released.
    std::shared_ptr<DrawBoard> board() const;
    std::shared_ptr<IBoardPanel> panel() const { return drawpanel.lock(); }
    // The owned list, read once by emptyBar at the start of each build.
    const std::optional<std::vector<std::string>>& ownedList() const { return owned_; }
    static std::optional<std::vector<std::string>> owned();

private:
    void onTouch(rt::Event& e);

    std::string className_;
    std::map<std::string, int> taps_;
    std::vector<rt::gpu::ImagePtr> ticks_;
    std::optional<std::vector<std::string>> owned_;
};

} // namespace engine::view::board
