#pragma once
// A recommended app: the picture of the list and the address a tap opens ("#": none).
#include <limits>
#include <string>

#include "common/BaseData.h"

namespace model {

class TuijianListVO : public common::Record<TuijianListVO> {
public:
    int Id = 0;
    std::string ImageSCN;
    std::string ImageTCN;
    std::string ImageEN;
    std::string AppName;
    std::string AppUrl;
    std::string AppImage;

    static constexpr Field FIELDS[] = {
        {"Id", &TuijianListVO::Id},
        {"ImageSCN", &TuijianListVO::ImageSCN},
        {"ImageTCN", &TuijianListVO::ImageTCN},
        {"ImageEN", &TuijianListVO::ImageEN},
        {"AppName", &TuijianListVO::AppName},
        {"AppUrl", &TuijianListVO::AppUrl},
        {"AppImage", &TuijianListVO::AppImage},
    };
};

} // namespace model
