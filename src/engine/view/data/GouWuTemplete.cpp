/*
 * Fetches owned items, the price list, purchases and item pictures from the shop server, keeps the
 * results and reports to listeners through events. Price list and purchase share the one loader
 * slot ld, while owned-item queries and pictures run side by side in lists of their own. Finished
 * loaders are destroyed later by prune(), never during a counted callback, which inCallback_
 * tracks. Pictures can be requested only once a price list has filled gouwudatas.
 */
#include "engine/view/data/GouWuTemplete.h"

#include <algorithm>

#include "core/Json.h"
#include "core/Log.h"
#include "engine/common/EngineGlobals.h"
#include "engine/filesystem/FileFoldBase.h"
#include "fs/File.h"
#include "net/URLEncoding.h"

namespace engine::view::data {

RT_DEFINE_CLASS(GouWuTemplete, "engine::view::data::GouWuTemplete", common::EngineBaseTemplete)

namespace {

// The single instance lives in a function static, so it is made on first use and resetForTests()
// can empty it.
std::shared_ptr<GouWuTemplete>& slot() {
    static std::shared_ptr<GouWuTemplete> one;
    return one;
}

const std::string THUMB = "thumbImage";

rt::Value parsed(const std::optional<std::string>& text, int code, bool traced) {
    // Code 1 with a text counts as success; everything else, bad JSON included, gives an empty
    // value that callers detect with isRecord().
    if (code != 1 || !text) return {};
    auto result = rt::json::parse(*text);
    if (result.ok) return result.value;
    if (traced) rt::traceText("GouWuTemplete:requestComplete" + result.error);
    return {};
}

template <class L>
void dropFinished(std::vector<std::unique_ptr<L>>& list) {
    std::erase_if(list, [](const std::unique_ptr<L>& l) { return !l->isLoading(); });
}

} // namespace

const std::shared_ptr<GouWuTemplete>& GouWuTemplete::instance() {
    auto& one = slot();
    if (!one) one = std::make_shared<GouWuTemplete>();
    return one;
}

void GouWuTemplete::resetForTests() { slot().reset(); }

GouWuTemplete::GouWuTemplete() {
    auto file = rt::File::applicationDirectory()->resolvePath("unsock.dat");
    if (!file->exists()) return;
    auto bytes = filesystem::FileFoldBase::readFileContent(file);
    if (!bytes) return;
    // A list read from this file counts as already known, so queryOwnedItems() asks the server
    // only when forced.
    xuniList = splitCodes(rt::Value(std::string(bytes->begin(), bytes->end())));
}

GouWuTemplete::~GouWuTemplete() {
    if (ld) ld->release();
    for (auto& q : queries_) q->release();
    for (auto& p : pictures_) p->release();
    for (auto& s : spentSlots_) s->release();
}

GouWuTemplete::Codes GouWuTemplete::splitCodes(const rt::Value& value) {
    // An array is joined first, so both forms take the same path. Empty parts are kept: "a,,b"
    // gives three codes, and an empty text gives one empty code.
    const std::string text = value.isArray() ? value.asArray().join(",") : value.toString();
    Codes out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        out.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

bool GouWuTemplete::isOk(const rt::Value& ok) {
    // Takes the number 1 or the text "1"; a boolean true doesn't count.
    return (ok.isNumber() && ok.asNumber() == 1) || (ok.isString() && ok.asString() == "1");
}

std::string GouWuTemplete::address(const std::string& act, const std::string& extra) {
    return common::EngineGlobals::serverRoot + "app_Oskendar/property.php?act=" + act + extra +
           common::EngineGlobals::requestParams();
}

void GouWuTemplete::prune() {
    // Destroying a loader while its own callback is running would pull the function out from under
    // itself; the finished ones wait for a later call.
    if (inCallback_ > 0) return;
    dropFinished(queries_);
    dropFinished(pictures_);
    dropFinished(spentSlots_);
}

void GouWuTemplete::send(ShopDataEvent& event) {
    // Listeners may start new requests from inside the event, and those call prune(). A counter is
    // used because calls nest: a picture's callback raises it to 1, this to 2, and it must not
    // reach 0 before the outer one ends.
    ++inCallback_;
    dispatchEvent(event);
    --inCallback_;
}

void GouWuTemplete::queryOwnedItems(bool force) {
    if (!force && xuniList) return;
    prune();
    auto query = std::make_unique<loader::TextLoader>(
        [this](std::optional<std::string> text, const std::string&, int code) {
            ++inCallback_;
            queryComplete(code == 1 ? text : std::nullopt);
            --inCallback_;
        },
        "xuni");
    query->load(address("query"));
    queries_.push_back(std::move(query));
}

void GouWuTemplete::queryComplete(const std::optional<std::string>& text) {
    rt::Value answer = parsed(text, text ? 1 : 0, false);
    // On a failed or incomplete answer the earlier list stays.
    if (!answer.isRecord()) return;
    rt::Value owned = answer["data"]["WidgetOwned"];
    if (owned.isNullish()) return;
    xuniList = splitCodes(owned);
}

void GouWuTemplete::releaseSlot() {
    if (!ld) return;
    ld->release();
    // Moved aside instead of destroyed, as a listener may request again while this loader is still
    // calling back.
    spentSlots_.push_back(std::move(ld));
}

void GouWuTemplete::requestPriceList() {
    releaseSlot();
    prune();
    ld = std::make_unique<loader::TextLoader>(
        [this](std::optional<std::string> text, const std::string&, int code) { priceListComplete(text, code); },
        "gouwudata");
    ld->load(address("pricelist"));
}

void GouWuTemplete::priceListComplete(const std::optional<std::string>& text, int code) {
    // The event goes out on failure too, with the code telling the outcome. hasOwns and gouwudatas
    // change only on an accepted answer, so an earlier price list survives a failed reload.
    ShopDataEvent event(EVTgouwudatacomplete);
    rt::Value answer = parsed(text, code, true);
    if (answer.isRecord()) {
        event.paramete2 = answer["ok"];
        if (isOk(answer["ok"])) {
            rt::Value owned = answer["WidgetOwned"];
            if (!owned.isNullish()) hasOwns = splitCodes(owned);
            event.paramete = answer["GoldOwned"];
            gouwudatas = answer["data"];
        } else {
            event.paramete3 = answer["message"];
        }
    }
    event.code = code;
    event.completetype = "gouwudata";
    send(event);
}

void GouWuTemplete::exchangeItems(const std::string& codes) {
    if (codes.empty()) return;
    // Ignores a second purchase while one is under way; as the slot is shared, a price list still
    // loading blocks it too.
    if (ld && ld->isLoading()) return;
    // Each code is encoded on its own: a code holding "&", "#" or "=" must not add parameters.
    std::string encoded;
    const Codes list = splitCodes(rt::Value(codes));
    // The commas between codes stay as they are: "a&b,c" becomes "a%26b,c".
    for (std::size_t i = 0; i < list.size(); ++i) encoded += (i ? "," : "") + rt::encodeURIComponent(list[i]);
    releaseSlot();
    prune();
    ld = std::make_unique<loader::TextLoader>(
        [this](std::optional<std::string> text, const std::string&, int code) { exchangeComplete(text, code); },
        "duihuan");
    ld->load(address("purchase", "&purchase_code=" + encoded));
}

void GouWuTemplete::exchangeComplete(const std::optional<std::string>& text, int code) {
    ShopDataEvent event(EVTgouwuDuiHuanComplete);
    rt::Value answer = parsed(text, code, false);
    if (answer.isRecord()) {
        event.paramete2 = answer["ok"];
        event.paramete3 = answer["message"];
    }
    event.code = code;
    event.completetype = "duihuan";
    send(event);
}

void GouWuTemplete::loadItemImage(const std::string& section, int index) {
    if (!gouwudatas.isRecord()) return;
    rt::Value items = gouwudatas[section]["data"];
    // An unknown section or an index outside the list is ignored, and no event follows.
    if (!items.isArray() || index < 0 || std::size_t(index) >= items.asArray().size()) return;
    rt::Value item = items[index];
    prune();
    // The item code travels in the loader's sign, so "thumbImage42" comes back with the picture
    // and imageComplete() reports "42" as completetype. Listeners can thus match pictures that
    // arrive in any order.
    auto picture = std::make_unique<loader::ImageLoader>(nullptr, THUMB + item["ItemCode"].toString());
    picture->func([this](std::shared_ptr<rt::Bitmap> bitmap, const std::string& sign, int code) {
        ++inCallback_;
        imageComplete(bitmap, sign, code);
        --inCallback_;
    });
    picture->load(item["CartImage"].toString());
    pictures_.push_back(std::move(picture));
}

void GouWuTemplete::imageComplete(const std::shared_ptr<rt::Bitmap>& picture, const std::string& sign, int code) {
    if (!sign.starts_with(THUMB)) return;
    ShopDataEvent event(EVTgouwuMapcomplete);
    event.completetype = sign.substr(THUMB.size());
    // A failed load still sends the event, only without a picture.
    if (code == 1 && picture) event.paramete = rt::Value(picture);
    event.code = code;
    send(event);
}

} // namespace engine::view::data
