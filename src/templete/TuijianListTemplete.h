#pragma once
// The recommended apps and their pictures.
//
// Request: app_recommend.php?act=apps with app_id, apple_id, last_update, app_lang, sys_ver (the
// system's text alone). Answer read: ok, last_update, data.
#include <map>
#include <string>

#include "model/TuijianListVO.h"
#include "templete/ImageListTemplete.h"

namespace templete {

class TuijianListTemplete : public ImageListTemplete<model::TuijianListVO> {
    RT_CLASS(TuijianListTemplete)
public:
    static constexpr const char* DATA = "data_recommentdata";
    static constexpr const char* IMAGE = "appImage";

    TuijianListTemplete();
    ~TuijianListTemplete() override;

    bool requestrecommentData(int appid = 201, int appleid = 0, const std::string& language = "scn");
    // The app pictures by index, or null before the first request.
    const std::map<int, std::shared_ptr<rt::Sprite>>* tuijianObj() const { return requested() ? &images_ : nullptr; }
    const std::vector<std::shared_ptr<model::TuijianListVO>>& tuijianV() const { return records_; }
    // The last_update of the last accepted answer.
    double tuijianUpdatatime = 0;

protected:
    bool read(const rt::Value& answer) override;
    std::string imageAddress(const model::TuijianListVO& record) const override { return record.AppImage; }
    void requestSent(const std::string& url) override;
    void answerArrived(const std::string& text) override;
};

} // namespace templete
