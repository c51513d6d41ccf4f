#pragma once
// The engine-wide factory that every tool asks for an immediate memory collection at the end of a
// bake. Memory here is returned the moment it is released, so gc has nothing to collect: it only
// counts its calls.
#include <cstdint>

namespace engine::asset {

class LangAssetFactory {
public:
    // The one factory, made on first use and never replaced.
    static LangAssetFactory& instance();
    // Does nothing: the factory lives as long as the process.
    static void release() {}

    void gc() { ++gcCalls_; }
    std::uint64_t gcCount() const { return gcCalls_; }

    LangAssetFactory(const LangAssetFactory&) = delete;
    LangAssetFactory& operator=(const LangAssetFactory&) = delete;

private:
    LangAssetFactory() = default;
    std::uint64_t gcCalls_ = 0;
};

} // namespace engine::asset
