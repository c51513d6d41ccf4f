#pragma once
// Where a secret (a password, its digest) must never end up after a run of the app: the captured
// log, the debug text, the stand-in's request log and database, and any file under the run's
// folders (storage, documents, the server's data). Header-only: it reads the app's debug text,
// which the support library does not link.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Log.h"
#include "jorvTools/debug/DebugText.h"
#include "support/AppHarness.h"

namespace vindrel::test {

// The places that hold `secret`, by name (a file by its path); empty when none does. `kept` is a
// further folder to look through (server data kept outside the run's folders).
inline std::vector<std::string> placesHolding(const AppHarness& h, const rt::log::Capture& log, const std::string& secret,
                                              const std::string& kept = {}) {
    std::vector<std::string> found;
    if (log.contains(secret)) found.push_back("the log");
    if (auto debug = jorvTools::debug::DebugText::I().textBox(); debug && debug->text().find(secret) != std::string::npos)
        found.push_back("the debug text");
    if (h.serverLog().find(secret) != std::string::npos) found.push_back("the server's request log");
    for (const std::string& folder : {h.folders().root, kept}) {
        if (folder.empty()) continue;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            std::ifstream in(it->path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            if (text.find(secret) != std::string::npos) found.push_back(it->path().string());
        }
    }
    return found;
}

} // namespace vindrel::test
