#pragma once
// Building a class from a list of constructor arguments. A class without a registered
// constructor can still be built with no arguments through its registry factory.
#include <functional>
#include <memory>

#include "core/Class.h"
#include "core/Object.h"
#include "core/Value.h"

namespace talb::myTools::pools {

using Constructor = std::function<std::shared_ptr<rt::Object>(const rt::Args&)>;

// Registers how `type` is built from arguments; a later call for the same class replaces it.
void defineConstructor(rt::ClassRef type, Constructor constructor);

// A new `type` built with the elements of `parameters`, in order. Ten arguments at most: a list of
// eleven or more builds nothing and gives null. Errors of the constructor reach the caller; a class
// that cannot be built throws the runtime's TypeError (#1007), and arguments given to a class that
// takes none throw its ArgumentError (#1063).
std::shared_ptr<rt::Object> construct(rt::ClassRef type, const rt::Args& parameters);

} // namespace talb::myTools::pools
