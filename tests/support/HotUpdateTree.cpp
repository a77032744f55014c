/*
 * Builds the version and listing files of a hot-update server from a set of files in memory and
 * installs them, with the files, as routes on a loopback HTTP server. Add and SetVersion only
 * change the stored state; nothing reaches the server until Publish. Fetched reads the server's
 * request log back as paths relative to the same base.
 */
#include "support/HotUpdateTree.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

namespace Velmora::Test {

// The server is held by reference and must outlive this object.
HotUpdateTree::HotUpdateTree(LoopbackHttpServer& server, std::string platform)
    : server_(server), platform_(std::move(platform)) {}

void HotUpdateTree::SetVersion(int big, int small) {
    big_ = big;
    small_ = small;
}

HotUpdateTree& HotUpdateTree::Add(File file) {
    files_.push_back(std::move(file));
    return *this;
}

std::string HotUpdateTree::Md5(const std::string& body) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(body.data(), body.size(), digest, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        // High half first: 0xAF becomes "af".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string HotUpdateTree::VersionJson() const {
    nlohmann::ordered_json j;
    j["BigVersion"] = big_;
    j["SmallVersion"] = small_;
    j["realUrl"] = RealUrl();
    return j.dump();
}

std::string HotUpdateTree::FileInfoJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const File& f : files_) {
        if (!f.listed) continue;
        nlohmann::ordered_json e;
        e["Length"] = f.length ? *f.length : static_cast<std::int64_t>(f.body.size());
        // An absent hash is listed as null, not left out; both branches are ordered_json because
        // ?: needs one common type.
        e["Hash"] = f.hash ? nlohmann::ordered_json(*f.hash) : nlohmann::ordered_json(nullptr);
        e["FileName"] = f.name;
        e["Md5"] = f.md5 ? *f.md5 : Md5(f.body);
        list.push_back(e);
    }
    nlohmann::ordered_json j;
    j["info"] = list;
    return j.dump();
}

void HotUpdateTree::Publish() {
    const std::string base = "/AssetBundles/" + platform_ + "/";
    server_.Route(base + "versionInfo.txt", VersionJson());
    server_.Route(base + "fileInfo.txt", FileInfoJson());
    for (const File& f : files_) {
        // Unlisted files get a route too: serving and listing are independent, so a test can have
        // a listed file answer 404.
        if (f.served) {
            LoopbackHttpServer::Answer a{200, f.body};
            a.trickleMs = f.trickleMs;
            server_.Route(base + f.name, a);
        } else server_.Route(base + f.name, LoopbackHttpServer::Answer{404, "missing"});
    }
}

std::vector<std::string> HotUpdateTree::Fetched() const {
    const std::string base = "/AssetBundles/" + platform_ + "/";
    std::vector<std::string> out;
    for (const auto& r : server_.Requests()) {
        // rfind with position 0 tests the start alone: /AssetBundles/Windows/a.bin gives a.bin,
        // and paths outside the base are skipped.
        if (r.path.rfind(base, 0) == 0) out.push_back(r.path.substr(base.size()));
    }
    return out;
}

}  // namespace Velmora::Test
