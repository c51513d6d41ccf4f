#pragma once
// The base of every drawing card: a flag that stops its picture loads, the permission to fly a
// copy of itself, an optional snapshot, and the operations the theme screens feed it through.
#include <memory>
#include <string>

#include "com/display/ui/base/UIBase.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"

namespace com::display::ui::cards {

class CardBase : public base::UIBase {
    RT_CLASS(CardBase)
public:
    explicit CardBase(const rt::ui::Skin& skin = {});
    ~CardBase() override;

    // Loads closed: the card's picture loads stop at their next progress report.
    bool isClose = false;
    // Set by the theme screens: a tap may fly a bitmap copy of the card.
    bool isCanCloneBit = false;
    std::shared_ptr<rt::Bitmap> bitmap;
    std::shared_ptr<rt::BitmapData> bitmapData;

    void closeLoad() { isClose = true; }
    void openLoad() { isClose = false; }

    // Loads the tag picture of a shortlisted drawing into the card; nothing in the base.
    virtual void loadRuXuan(const std::string& url) { (void)url; }
    // Keeps the record and shows its thumbnail; nothing in the base.
    virtual void initImage(const rt::Value& item) { (void)item; }
    // Keeps the record and shows its praise count; nothing in the base.
    virtual void initTaoxin(const rt::Value& item) { (void)item; }

    // Frees the snapshot's pixels, then as UIBase.
    void destory() override;
};

} // namespace com::display::ui::cards
