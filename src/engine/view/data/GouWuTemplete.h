#pragma once
// What the user owns of the drawing widgets, what the gold exchange offers, and the exchange
// itself. The owned list starts from the shipped "assets/unsock.dat"; the price list and its
// own owned list come with every successful price-list answer. The price list and the exchange
// share one request slot: a new price list abandons whatever runs there, an exchange is refused
// while anything runs there.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/common/EngineBaseTemplete.h"
#include "engine/loader/ImageLoader.h"
#include "engine/loader/TextLoader.h"
#include "engine/view/data/ShopDataEvent.h"

namespace engine::view::data {

class GouWuTemplete : public common::EngineBaseTemplete {
    RT_CLASS(GouWuTemplete)
public:
    using Codes = std::vector<std::string>;

    static constexpr const char* EVTgouwudatacomplete = "ExpreessionDataMgr_event_gouwudatacomplete";
    static constexpr const char* EVTgouwuMapcomplete = "ExpreessionDataMgr_event_gouwuMapcomplete";
    static constexpr const char* EVTgouwuDuiHuanComplete = "ExpreessionDataMgr_event_gouwuDuiHuancomplete";

    // Made at first use, from the application folder as it is then.
    static const std::shared_ptr<GouWuTemplete>& instance();
    // Drops the instance with its loaders; the next instance() reads unsock.dat again.
    static void resetForTests();

    GouWuTemplete();
    ~GouWuTemplete() override;

    const std::optional<Codes>& ownedItems() const { return xuniList; }
    const std::optional<Codes>& priceListOwnedItems() const { return hasOwns; }
    // The data object of the last successful price list; undefined when unset.
    const rt::Value& priceList() const { return gouwudatas; }

    void queryOwnedItems(bool force = true);
    void requestPriceList();
    // codes: item codes joined by ",". Each is sent URI-encoded, the commas kept.
    void exchangeItems(const std::string& codes);
    void loadItemImage(const std::string& section, int index);

    // Handles a price-list answer as if its request had just ended (benchmarks and tools).
    void acceptPriceList(const std::optional<std::string>& text, int code) { priceListComplete(text, code); }

    // A text split at every "," without trimming; an array is read as its elements joined by ",".
    static Codes splitCodes(const rt::Value& value);
    // Whether ok is 1, as a number or as the text "1".
    static bool isOk(const rt::Value& ok);
    // The server root and "app_Oskendar/property.php?act=" + act (+ extra) + the request suffix.
    static std::string address(const std::string& act, const std::string& extra = "");

private:
    void queryComplete(const std::optional<std::string>& text);
    void priceListComplete(const std::optional<std::string>& text, int code);
    void exchangeComplete(const std::optional<std::string>& text, int code);
    void imageComplete(const std::shared_ptr<rt::Bitmap>& picture, const std::string& sign, int code);
    // Abandons the slot's request; the loader is kept until no callback runs.
    void releaseSlot();
    // Drops finished loaders, unless one of their callbacks is still running.
    void prune();
    void send(ShopDataEvent& event);

    std::optional<Codes> xuniList;
    std::optional<Codes> hasOwns;
    rt::Value gouwudatas;
    std::unique_ptr<loader::TextLoader> ld;
    // Finished loaders are dropped on a later call, never inside their own callback.
    std::vector<std::unique_ptr<loader::TextLoader>> queries_;
    std::vector<std::unique_ptr<loader::ImageLoader>> pictures_;
    std::vector<std::unique_ptr<loader::TextLoader>> spentSlots_;
    int inCallback_ = 0;
};

} // namespace engine::view::data
