#pragma once
// The holder of the module's four data managers: made at first use, it lives for the run, and the
// managers' caches with it.
#include <memory>

#include "common/BaseTemplete.h"
#include "templete/AboutTemplete.h"
#include "templete/FamKuiTemplete.h"
#include "templete/MarqueeBannerTemplete.h"
#include "templete/TuijianListTemplete.h"

namespace common {

class AllTemplete : public BaseTemplete {
    RT_CLASS(AllTemplete)
public:
    AllTemplete();
    ~AllTemplete() override;

    static const std::shared_ptr<AllTemplete>& instance();
    // Drops the holder and its caches; the next instance() makes new ones (tests start clean).
    static void resetForTests();

    const std::shared_ptr<templete::MarqueeBannerTemplete> marqueeDataMgr;
    const std::shared_ptr<templete::FamKuiTemplete> famkuiDataMgr;
    const std::shared_ptr<templete::TuijianListTemplete> tuijianlistMgr;
    const std::shared_ptr<templete::AboutTemplete> aboutDataMgr;

private:
    static std::shared_ptr<AllTemplete>& slot();
};

} // namespace common
