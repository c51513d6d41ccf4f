#pragma once
// A banner of the carousel: its picture, the address a tap opens ("#": none) and how long it stays, in ms.
#include <limits>
#include <string>

#include "common/BaseData.h"

namespace model {

class MarqueeBannerVO : public common::Record<MarqueeBannerVO> {
public:
    int Id = 0;
    std::string Description;
    std::string RedirectUrl;
    double ShowTime = std::numeric_limits<double>::quiet_NaN();
    std::string BannerImage;

    static constexpr Field FIELDS[] = {
        {"Id", &MarqueeBannerVO::Id},
        {"Description", &MarqueeBannerVO::Description},
        {"RedirectUrl", &MarqueeBannerVO::RedirectUrl},
        {"ShowTime", &MarqueeBannerVO::ShowTime},
        {"BannerImage", &MarqueeBannerVO::BannerImage},
    };
};

} // namespace model
