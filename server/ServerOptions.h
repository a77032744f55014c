#pragma once
// Settings of the local game server: where it reads the sample content and keeps the accounts, the
// signing salt shared with the client, the ports, what the server list tells the client, and the caps on
// what it stores and reads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Velmora::Server {

struct ServerOptions {
    // The client's content folder: the sample account and the template tables.
    std::string contentDir;
    // One JSON file per account.
    std::string stateDir;
    // Appended to a request's JSON before hashing; the client's "SignSalt".
    std::string signSalt;

    std::string bindAddress = "127.0.0.1";
    // 0: a free port chosen at start.
    uint16_t tcpPort = 0;
    uint16_t httpPort = 0;

    // The one entry of the server list.
    int serverId = 1;
    std::string serverName = "本地江湖";
    // The address the client connects to (its "Ip" and "DoMain").
    std::string advertisedHost = "127.0.0.1";
    // The list's "versionConfig.Review": the client turns review mode on when it equals its content version.
    std::string review;

    // Work factor of the stored password hashes (PBKDF2-HMAC-SHA256).
    int passwordIterations = 100000;
    // An account file larger than this is refused on read; a change that would grow it past this is refused.
    size_t maxAccountBytes = 2u * 1024u * 1024u;
    // The decompressed text of one request.
    size_t maxRequestBytes = 1024u * 1024u;
    // Connections open at once.
    int maxConnections = 64;
    // Bad frames one connection may send before it is closed.
    int maxBadFrames = 16;

    // Seconds since 1970; the wall clock when unset (tests fix it).
    std::function<int64_t()> clock;
};

}  // namespace Velmora::Server
