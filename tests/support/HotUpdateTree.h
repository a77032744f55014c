#pragma once
// A hot-update server tree on the loopback HTTP server: "AssetBundles/<platform>/versionInfo.txt",
// "fileInfo.txt" and the listed files, with their lengths and MD5s computed (or overridden to make a
// corrupt entry).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace Velmora::Test {

class HotUpdateTree {
public:
    struct File {
        std::string name = {};
        std::string body = {};                 // what the server sends
        std::optional<std::string> hash = std::nullopt;   // listed Hash (null when absent)
        std::optional<std::int64_t> length = std::nullopt;  // listed Length (default: the body's)
        std::optional<std::string> md5 = std::nullopt;    // listed Md5 (default: the body's)
        bool listed = true;                // false: served but not in fileInfo.txt
        bool served = true;                // false: listed but answering 404
        int trickleMs = 0;                 // > 0: served one byte at a time, this long apart
    };

    explicit HotUpdateTree(LoopbackHttpServer& server, std::string platform = "Windows");

    // realUrl is the server's base address.
    void SetVersion(int big, int small);
    HotUpdateTree& Add(File file);
    void Clear() { files_.clear(); }
    // (Re)installs every route.
    void Publish();

    std::string VersionJson() const;
    std::string FileInfoJson() const;
    // Paths below AssetBundles/<platform>/ as the server was asked for them, in order.
    std::vector<std::string> Fetched() const;
    std::string RealUrl() const { return server_.BaseUrl(); }
    static std::string Md5(const std::string& body);

private:
    LoopbackHttpServer& server_;
    std::string platform_;
    int big_ = 1;
    int small_ = 0;
    std::vector<File> files_;
};

}  // namespace Velmora::Test
