#pragma once
// The module's requests to the maker's common services (app_Common under the server root): the
// address with its values percent-encoded in the given order, the device facts they carry, and
// the one test of an answer.
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace templete {

class ModuleRequest {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // <root>app_Common/<script>?act=<act>&key=value..., every value through encodeURIComponent.
    static std::string url(const std::string& script, const std::string& act, const Pairs& values);
    // "scn" on a device whose language is exactly "zh-CN", else "en".
    static std::string languageCode();
    // The operating system's text followed by the runtime's version text.
    static std::string systemAndRuntime();
    static std::string system();
    static std::string runtimeVersion();

    // The decoded answer when it is a JSON object whose ok is not 0 (number or text); else undefined.
    static rt::Value accepted(const std::string& text);
};

} // namespace templete
