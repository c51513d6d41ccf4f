#pragma once
// The prototype painter, built on the display list rather than the drawing engine: a white canvas
// with a brush that stamps, the last drawing of a handscroll as the reference picture at the left
// edge, and the colour shop behind the cart. No screen opens it.
//
// Skin: ui_Huabanface. Parts: backbtn, bi (brush), gouwuche (cart), tiezhi, baocun, shangchuan and
// bar (no action).
// Data: {keyArr: drawing records}; the last record's ThumbImage is the reference picture.
// Sends: SHOW_BOX for Shop_SeCai, PREV_UI.
#include <memory>
#include <vector>

#include "com/display/ui/base/UISubLevel.h"
#include "com/display/ui/painter/PainMain.h"
#include "display/MovieClip.h"
#include "net/Loader.h"

namespace com::display::ui::painter {

class UIDrawing : public base::UISubLevel {
    RT_CLASS(UIDrawing)
public:
    static constexpr const char* SKIN = "ui_Huabanface";
    static constexpr double REFERENCE_X = -1834;

    std::shared_ptr<rt::MovieClip> backbtn;
    std::shared_ptr<rt::MovieClip> bi;
    std::shared_ptr<rt::MovieClip> gouwuche;
    std::shared_ptr<rt::MovieClip> tiezhi;
    std::shared_ptr<rt::MovieClip> baocun;
    std::shared_ptr<rt::MovieClip> shangchuan;
    std::shared_ptr<rt::MovieClip> bar;

    rt::Array keyArr;

    explicit UIDrawing(const rt::ui::Skin& skin = SKIN);
    ~UIDrawing() override;

    void setData(const rt::Value& value) override;
    void initFun() override;
    void destory() override;

    const std::shared_ptr<PainMain>& painMain() const { return painMain_; }
    const std::vector<std::shared_ptr<rt::Bitmap>>& references() const { return references_; }

private:
    void onBack(rt::Event& e);
    void onBi(rt::Event& e);
    void onCart(rt::Event& e);
    void onReference(rt::Event& e);
    void stopReference();
    std::shared_ptr<rt::DisplayObjectContainer> skinContent() const;

    std::shared_ptr<PainMain> painMain_;
    std::shared_ptr<rt::Loader> loader_;
    std::vector<std::shared_ptr<rt::Bitmap>> references_;
};

} // namespace com::display::ui::painter
