#pragma once
// A link of the about page: its icon and the address a tap opens ("#": none).
#include <limits>
#include <string>

#include "common/BaseData.h"

namespace model {

class AboutVO : public common::Record<AboutVO> {
public:
    int Id = 0;
    std::string Description;
    std::string RedirectUrl;
    std::string BannerImage;

    static constexpr Field FIELDS[] = {
        {"Id", &AboutVO::Id},
        {"Description", &AboutVO::Description},
        {"RedirectUrl", &AboutVO::RedirectUrl},
        {"BannerImage", &AboutVO::BannerImage},
    };
};

} // namespace model
