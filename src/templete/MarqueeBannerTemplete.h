#pragma once
// The carousel's banners and their pictures.
//
// Request: app_recommend.php?act=banner with app_id, app_lang, sys_ver (the system's and the
// runtime's texts). Answer read: ok, banners.
#include <map>
#include <string>

#include "model/MarqueeBannerVO.h"
#include "templete/ImageListTemplete.h"

namespace templete {

class MarqueeBannerTemplete : public ImageListTemplete<model::MarqueeBannerVO> {
    RT_CLASS(MarqueeBannerTemplete)
public:
    static constexpr const char* DATA = "data_marqueedata";
    static constexpr const char* IMAGE = "bannerImage";

    MarqueeBannerTemplete();
    ~MarqueeBannerTemplete() override;

    bool requestmarqueeData(int appid = 201, const std::string& language = "scn");
    // The banner pictures by index, or null before the first request.
    const std::map<int, std::shared_ptr<rt::Sprite>>* paomaObj() const { return requested() ? &images_ : nullptr; }
    const std::vector<std::shared_ptr<model::MarqueeBannerVO>>& paomaV() const { return records_; }

protected:
    bool read(const rt::Value& answer) override { return readList(answer["banners"]); }
    std::string imageAddress(const model::MarqueeBannerVO& record) const override { return record.BannerImage; }
    void requestSent(const std::string& url) override;
    void answerArrived(const std::string& text) override;
};

} // namespace templete
