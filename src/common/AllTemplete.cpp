/*
 * Builds the four data managers together and shares them through one holder. instance() fills the
 * pointer that slot() keeps, and resetForTests() empties it.
 */
#include "common/AllTemplete.h"

namespace common {

RT_DEFINE_CLASS(AllTemplete, "common::AllTemplete", BaseTemplete)

AllTemplete::AllTemplete()
    : marqueeDataMgr(std::make_shared<templete::MarqueeBannerTemplete>()),
      famkuiDataMgr(std::make_shared<templete::FamKuiTemplete>()),
      tuijianlistMgr(std::make_shared<templete::TuijianListTemplete>()),
      aboutDataMgr(std::make_shared<templete::AboutTemplete>()) {}

AllTemplete::~AllTemplete() = default;

std::shared_ptr<AllTemplete>& AllTemplete::slot() {
    // Never destroyed: loads still running at exit must not outlive the network layer.
    static auto* one = new std::shared_ptr<AllTemplete>();
    return *one;
}

// The result refers to the slot itself, so a reference kept across resetForTests() reads null;
// copy the shared_ptr to keep the holder alive.
const std::shared_ptr<AllTemplete>& AllTemplete::instance() {
    auto& one = slot();
    if (!one) one = std::make_shared<AllTemplete>();
    return one;
}

void AllTemplete::resetForTests() { slot() = nullptr; }

} // namespace common
