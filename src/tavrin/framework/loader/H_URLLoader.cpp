/*
 * Registers the tagged loader class with the runtime, on top of rt::URLLoader.
 */
#include "tavrin/framework/loader/H_URLLoader.h"

namespace tavrin::framework::loader {

RT_DEFINE_CLASS(H_URLLoader, "tavrin.framework.loader::H_URLLoader", rt::URLLoader)

} // namespace tavrin::framework::loader
