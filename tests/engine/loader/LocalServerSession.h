#pragma once
// The local server on a fresh copy of the seeded data, and its test user logged in two ways:
// through the runtime's network, so that the engine's own requests carry the session, and as a
// client of its own for looking at the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Value.h"
#include "engine/loader/PostLoader.h"
#include "localserver/Harness.h"

namespace enginetest {

// Started on a free port; stopped, and its folder gone, with it.
struct LocalServerCopy {
    std::filesystem::path data = lstest::copyOfTemplate();
    std::unique_ptr<localserver::LocalServer> server;

    explicit LocalServerCopy(int stallMs = 6000) {
        localserver::Options o;
        o.port = 0;
        o.dataDir = data;
        o.stallMs = stallMs;
        server = std::make_unique<localserver::LocalServer>(o);
        server->start();
    }
    ~LocalServerCopy() {
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
};

// `runUntil` runs the runtime until its predicate holds.
inline void loginThroughRuntime(const std::string& root, const std::function<bool(const std::function<bool()>&)>& runUntil) {
    bool done = false, ok = false;
    engine::loader::PostLoader post([&](std::optional<engine::loader::Bytes> body, const std::string&, int code) {
        done = true;
        ok = code == 1 && body && std::string(body->begin(), body->end()).find(R"("ok":1)") != std::string::npos;
    });
    rt::Record form{{"login_name", "test@example.com"}, {"login_pwd", lstest::kPwd}, {"app_id", "210"}};
    post.postForm(form, root + "TarnibCommunity/account.php?act=login&app_id=210");
    ASSERT_TRUE(runUntil([&] { return done; }));
    ASSERT_TRUE(ok);
}

inline lstest::Client testUser(int port) {
    lstest::Client c(port);
    c.form("/TarnibCommunity/account.php?act=login&app_id=210",
           lstest::a8() + "&login_name=test%40example.com&login_pwd=" + lstest::kPwd);
    return c;
}

} // namespace enginetest
