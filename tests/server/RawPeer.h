#pragma once
// A game client reduced to its socket: signed request frames out, server messages in, written with the
// test kit's own codec.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "support/LoopbackGameServer.h"

namespace Velmora::Server::Test {

class RawPeer {
public:
    explicit RawPeer(std::string salt) : salt_(std::move(salt)) {}
    ~RawPeer() { Close(); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool Dial(uint16_t port) {
        Close();
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(port);
        return fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        in_.clear();
    }
    bool SendRaw(const std::string& bytes) {
        return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // The frame of a request JSON signed with `salt` (the peer's own by default).
    std::string Signed(const std::string& json, const std::string* salt = nullptr) const {
        namespace Wire = Velmora::Test::Wire;
        return Wire::Frame(Wire::Base64Encode(Wire::Gzip(Wire::Md5Hex(json + (salt ? *salt : salt_)) + json)));
    }
    bool Send(const std::string& name, const nlohmann::ordered_json& body) {
        nlohmann::ordered_json request = nlohmann::ordered_json::object();
        request[name] = body;
        return SendRaw(Signed(request.dump()));
    }
    // The next server message; null when the connection closed or nothing came within the time.
    nlohmann::ordered_json Read(int timeoutMs = 10000) {
        namespace Wire = Velmora::Test::Wire;
        while (true) {
            if (in_.size() >= 2) {
                const size_t length = uint8_t(in_[0]) | (size_t(uint8_t(in_[1])) << 8);
                if (in_.size() >= 2 + length) {
                    std::string payload = in_.substr(2, length);
                    in_.erase(0, 2 + length);
                    return nlohmann::ordered_json::parse(Wire::Gunzip(Wire::Base64Decode(payload)));
                }
            }
            pollfd p{fd_, POLLIN, 0};
            if (fd_ < 0 || ::poll(&p, 1, timeoutMs) <= 0) return nullptr;
            char buf[4096];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return nullptr;
            in_.append(buf, static_cast<size_t>(n));
        }
    }
    // The body of the next message of that name, skipping others; null when none came.
    nlohmann::ordered_json ReadUntil(const std::string& name) {
        for (int i = 0; i < 64; ++i) {
            auto m = Read();
            if (!m.is_object()) return nullptr;
            if (m.contains(name)) return m[name];
        }
        return nullptr;
    }
    // True when the server closed the connection (rather than staying silent); a close with requests
    // still unread on its side arrives as a reset.
    bool ClosedByServer() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) return false;
        char c;
        const ssize_t n = ::recv(fd_, &c, 1, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }

private:
    std::string salt_;
    int fd_ = -1;
    std::string in_;
};

}  // namespace Velmora::Server::Test
