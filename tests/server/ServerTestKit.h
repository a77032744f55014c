#pragma once
// The local server's game service on a state folder of its own, with a fixed clock and a cheap password
// hash, and the sample content of the client.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "server/GameService.h"

namespace Velmora::Server::Test {

inline constexpr const char* kSalt = "s4Lt#9";
// Monday 2026-01-05 10:00 UTC.
inline constexpr int64_t kMonday = 1767607200;

inline std::string MakeTempFolder(const char* what) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string("velmora-") + what + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder("server");
        ASSERT_FALSE(folder.empty());
        options.contentDir = VELMORA_CONTENT_DIR;
        options.stateDir = folder + "/accounts";
        options.signSalt = kSalt;
        options.passwordIterations = 1000;
        options.clock = [this] { return now; };
        Restart();
    }
    void TearDown() override {
        service.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A new server process on the same state folder.
    void Restart() {
        service.reset();
        service = std::make_unique<GameService>(options);
        ASSERT_TRUE(service->Open());
        session = Session{};
        session.id = 1;
        session.peer = "test";
    }
    std::vector<Reply> Call(const std::string& name, const Json& body = Json::object()) {
        return service->HandleRequest(session, name, body);
    }
    // The body of the one reply of that name, or null.
    static Json Body(const std::vector<Reply>& replies, const std::string& name) {
        for (const auto& r : replies)
            if (r.name == name) return r.body;
        return nullptr;
    }
    static std::vector<std::string> Names(const std::vector<Reply>& replies) {
        std::vector<std::string> out;
        for (const auto& r : replies) out.push_back(r.name);
        return out;
    }
    Json LogInAs(const std::string& account, const std::string& pwd = "pw") {
        return Body(Call("LoginReq", {{"Account", account}, {"Pwd", pwd}, {"Version", {2, 1, 0}}}), "LoginRes");
    }

    Engine::LogCapture log;
    std::string folder;
    ServerOptions options;
    std::unique_ptr<GameService> service;
    Session session;
    int64_t now = kMonday;
};

}  // namespace Velmora::Server::Test
