/*
 * Builds objects from a class reference and an argument list. Constructors registered through
 * defineConstructor sit in one process-wide table; construct() looks there first and falls back to
 * the class's own factory, which takes no arguments.
 */
#include "talb/myTools/pools/construct.h"

#include <string>
#include <unordered_map>

#include "core/Error.h"

namespace talb::myTools::pools {

namespace {

constexpr std::size_t kMaxArguments = 10;

std::unordered_map<rt::ClassRef, Constructor>& constructors() {
    // Created on first use, so a registration made during another unit's static initialization
    // still finds a live table.
    static std::unordered_map<rt::ClassRef, Constructor> table;
    return table;
}

} // namespace

void defineConstructor(rt::ClassRef type, Constructor constructor) {
    if (!type) return;
    constructors()[type] = std::move(constructor);
}

std::shared_ptr<rt::Object> construct(rt::ClassRef type, const rt::Args& parameters) {
    // Tested before the type, so eleven arguments with a null type give null instead of a
    // TypeError.
    if (parameters.size() > kMaxArguments) return nullptr;
    if (!type) throw rt::TypeError("Error #1007: Instantiation attempted on a non-constructor.", 1007);
    const auto& table = constructors();
    // An empty function stored for a class counts as no registration and falls through to the
    // factory.
    if (auto it = table.find(type); it != table.end() && it->second) return it->second(parameters);
    if (!type->hasFactory()) throw rt::TypeError("Error #1007: Instantiation attempted on a non-constructor.", 1007);
    if (!parameters.empty()) {
        throw rt::ArgumentError("Error #1063: Argument count mismatch on " + type->name() + "(). Expected 0, got " +
                                    std::to_string(parameters.size()) + ".",
                                1063);
    }
    return type->create();
}

} // namespace talb::myTools::pools
