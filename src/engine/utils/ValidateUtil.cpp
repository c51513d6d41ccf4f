/*
 * Turns a runtime value that may be undefined or null into a plain string.
 */
#include "engine/utils/ValidateUtil.h"

namespace engine::utils {

std::string ValidateUtil::nullToEmpty(const rt::Value& text) { return text.isNullish() ? std::string() : text.toString(); }

} // namespace engine::utils
