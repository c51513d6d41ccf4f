/*
 * Gives rt::gpu::Image a class of the engine's own; both constructors leave the work to the base.
 */
#include "engine/common/SImage.h"

namespace engine::common {

RT_DEFINE_CLASS(SImage, "engine::common::SImage", rt::gpu::Image)

SImage::SImage() = default;
SImage::SImage(rt::gpu::TexturePtr texture) : rt::gpu::Image(std::move(texture)) {}
SImage::~SImage() = default;

} // namespace engine::common
