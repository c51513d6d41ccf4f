#pragma once
// The about page's data: the about text and its links with their icons.
//
// Request: app_recommend.php?act=info with app_id, apple_id, app_lang, sys_ver (the system's and
// the runtime's texts). Answer read: ok, info, links.
#include <string>
#include <vector>

#include "model/AboutVO.h"
#include "templete/ImageListTemplete.h"

namespace templete {

class AboutTemplete : public ImageListTemplete<model::AboutVO> {
    RT_CLASS(AboutTemplete)
public:
    static constexpr const char* DATA = "data_aboutdata";
    static constexpr const char* ICON = "iconImage";

    AboutTemplete();
    ~AboutTemplete() override;

    bool requestAboutData(int appid = 201, int appleid = 1, const std::string& language = "scn");
    void requestIcons() { requestImages(); }
    void requestIcon(int index = -1, bool force = false) { requestImage(index, force); }
    std::shared_ptr<rt::Sprite> getIconByIndex(int index) const { return getImageByIndex(index); }
    // The links, or null before the first request.
    const std::vector<std::shared_ptr<model::AboutVO>>* linksA() const { return requested() ? &records_ : nullptr; }
    // The about text of the last accepted answer.
    const std::string& info() const { return info_; }

protected:
    bool read(const rt::Value& answer) override;
    std::string imageAddress(const model::AboutVO& record) const override { return record.BannerImage; }

private:
    std::string info_;
};

} // namespace templete
