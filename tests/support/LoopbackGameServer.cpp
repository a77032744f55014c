/*
 * Plays the game server on a loopback port for tests: a thread accepts one client at a time, cuts
 * its bytes into length-prefixed frames, and decodes each from base64 and gzip into a signed JSON
 * request. OnBytes records the request, runs the handler, then sends a stored answer or, failing
 * that, the replies of a game service. The Wire functions hold the codecs for both directions.
 * mutex_ guards the state shared with the test's threads and sendMutex_ keeps outgoing frames
 * whole; code that needs both takes sendMutex_ first. The Wait methods sleep on cv_, which Run and
 * OnBytes notify.
 */
#include "support/LoopbackGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <optional>
#include <stdexcept>

#include "server/GameService.h"

namespace Velmora::Test {

namespace Wire {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// strchr also finds the closing zero of the alphabet, so a zero character is ruled out by hand or
// it would decode as 64.
int Sextet(char c) {
    const char* p = std::strchr(kAlphabet, c);
    return (c != '\0' && p) ? static_cast<int>(p - kAlphabet) : -1;
}
}  // namespace

std::string Base64Encode(const std::string& bytes) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to uint8_t stop a negative char from spreading its sign over the upper bits.
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
    }
    // One byte left gives two characters and two pads, "M" to "TQ=="; two bytes left give three
    // and one, "Ma" to "TWE=".
    if (i + 1 == bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out += "=";
    }
    return out;
}

std::string Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) throw std::runtime_error("base64 length");
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding is accepted only in the last two places of the last group, and a character
            // after it throws, so "TQ=A" is refused.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else {
                if (pad) throw std::runtime_error("base64 padding");
                v[k] = Sextet(c);
                if (v[k] < 0) throw std::runtime_error("base64 character");
            }
        }
        uint32_t w = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(char((w >> 16) & 0xFF));
        if (pad < 2) out.push_back(char((w >> 8) & 0xFF));
        if (pad < 1) out.push_back(char(w & 0xFF));
    }
    return out;
}

std::string Gzip(const std::string& text) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the whole result, so a single deflate with Z_FINISH can complete
    // it; total_out then trims the spare.
    std::string out(deflateBound(&zs, text.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string Gunzip(const std::string& bytes) {
    z_stream zs{};
    // Adding 16 to the window bits selects the gzip wrapper instead of zlib's, as in Gzip.
    inflateInit2(&zs, 15 + 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char block[4096];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(block);
        zs.avail_out = sizeof block;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(block, sizeof block - zs.avail_out);
        // Input used up with room left in the block means a cut-off stream; leaving with Z_OK
        // makes the check below throw.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("gzip stream");
    return out;
}

std::string Md5Hex(const std::string& text) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), d, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        out.push_back(hex[d[i] >> 4]);
        out.push_back(hex[d[i] & 15]);
    }
    return out;
}

// The length goes low byte first: 300 bytes give 0x2C, 0x01. Two bytes hold at most 65535, so a
// payload must not be longer.
std::string Frame(const std::string& payload) {
    std::string out;
    out.push_back(char(payload.size() & 0xFF));
    out.push_back(char((payload.size() >> 8) & 0xFF));
    return out + payload;
}

std::string ServerFrame(const std::string& messageJson) { return Frame(Base64Encode(Gzip(messageJson))); }

// A codec failure ends up in error, with ok false, rather than as an exception that would escape
// into the server's thread. The signature is only split off here, as the 32 hex characters of an
// MD5; OnBytes checks it, having the salt.
DecodedRequest DecodeRequestPayload(const std::string& payload) {
    DecodedRequest r;
    try {
        std::string text = Gunzip(Base64Decode(payload));
        if (text.size() < 32) throw std::runtime_error("shorter than a signature");
        r.signature = text.substr(0, 32);
        r.json = text.substr(32);
        r.ok = true;
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    return r;
}

}  // namespace Wire

LoopbackGameServer::LoopbackGameServer() : LoopbackGameServer(Options{}) {}

LoopbackGameServer::LoopbackGameServer(Options options) : options_(std::move(options)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: socket");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // With requests left unread, a small receive buffer makes the client's sends back up soon.
    if (!options_.readRequests) {
        int small = 4096;  // inherited by the accepted socket
        ::setsockopt(listenFd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("loopback server: bind/listen");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
}

LoopbackGameServer::~LoopbackGameServer() { Stop(); }

// Joins the thread before closing the listening socket, which Run polls without a lock. It must
// not be called from a handler: handlers run on that thread, and a thread cannot join itself. A
// second call finds nothing left to do.
void LoopbackGameServer::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

void LoopbackGameServer::SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LoopbackGameServer::Answer(const std::string& requestName, const std::string& replyName,
                                nlohmann::ordered_json body) {
    std::lock_guard lock(mutex_);
    // One entry is kept per request name: a second call replaces the first reply.
    for (auto& a : answers_) {
        if (a.first == requestName) {
            a.second = {replyName, std::move(body)};
            return;
        }
    }
    answers_.push_back({requestName, {replyName, std::move(body)}});
}

void LoopbackGameServer::Run() {
    // This thread owns the client socket: only it closes it, so a close never races its recv.
    const auto deadline = std::chrono::steady_clock::now() + options_.lifetime;
    int fd = -1;
    int connection = 0;
    char buf[4096];
    auto closeOwn = [&] {
        // Waiting for sendMutex_ lets a send in progress end first; otherwise the descriptor
        // number could be closed and reused under it.
        std::lock_guard sendLock(sendMutex_);
        std::lock_guard lock(mutex_);
        if (clientFd_ == fd) clientFd_ = -1;
        ::close(fd);
        fd = -1;
    };
    // The lifetime ends the loop even if no one calls Stop; the 10 ms poll bounds how long a stop
    // goes unnoticed while idle.
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {fd, POLLIN, 0}};
        int n = ::poll(fds, fd >= 0 && options_.readRequests ? 2 : 1, 10);
        if (n <= 0) continue;
        if (fds[0].revents & POLLIN) {
            int accepted = ::accept(listenFd_, nullptr, nullptr);
            if (accepted < 0) continue;
            bool refuse;
            {
                std::lock_guard lock(mutex_);
                // A client over the limit has already been accepted, so it sees a connection that
                // ends at once; it is not counted.
                refuse = connections_ >= options_.maxConnections;
            }
            if (refuse) {
                ::close(accepted);
                continue;
            }
            if (fd >= 0) closeOwn();
            std::lock_guard lock(mutex_);
            fd = accepted;
            clientFd_ = accepted;
            connection = ++connections_;
            // Half a frame from the former client would shift the frame boundaries of the new one.
            buffer_.clear();
            cv_.notify_all();
            continue;
        }
        if (fd >= 0 && options_.readRequests && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            ssize_t got = ::recv(fd, buf, sizeof buf, 0);
            if (got <= 0) {
                closeOwn();
                continue;
            }
            OnBytes(buf, static_cast<size_t>(got), connection);
        }
    }
    if (fd >= 0) closeOwn();
    stop_ = true;
}

void LoopbackGameServer::OnBytes(const char* data, size_t size, int connection) {
    buffer_.append(data, size);
    while (buffer_.size() >= 2) {
        // Bytes 0x2C 0x01 make 44 + 256 = 300, so the frame is complete at 302 bytes; until then
        // it waits in buffer_ for the next call.
        size_t length = uint8_t(buffer_[0]) | (size_t(uint8_t(buffer_[1])) << 8);
        if (buffer_.size() < 2 + length) break;
        std::string payload = buffer_.substr(2, length);
        buffer_.erase(0, 2 + length);
        Handler handler;
        Server::GameService* service = nullptr;
        std::optional<std::pair<std::string, nlohmann::ordered_json>> answer;
        LoopbackRequest req;
        req.connection = connection;
        {
            std::lock_guard lock(mutex_);
            // Counts over all connections, bad frames included; with a limit of 3, the fourth
            // frame stops the server undecoded.
            if (++frames_ > options_.maxFrames) {
                stop_ = true;
                return;
            }
        }
        auto decoded = Wire::DecodeRequestPayload(payload);
        bool good = decoded.ok;
        if (good) {
            req.signature = decoded.signature;
            req.json = decoded.json;
            req.signatureValid = Wire::Md5Hex(decoded.json + options_.salt) == decoded.signature;
            auto j = nlohmann::ordered_json::parse(decoded.json, nullptr, false);
            // A request is an object with exactly one member, whose key is the name and whose
            // value is the body.
            if (!j.is_discarded() && j.is_object() && j.size() == 1) {
                req.name = j.begin().key();
                req.body = j.begin().value();
            } else {
                good = false;
            }
        }
        {
            std::lock_guard lock(mutex_);
            // A readable request with a wrong signature counts as bad yet is still recorded, with
            // signatureValid false, and still reaches the handler and the stored answers; only the
            // service insists on the signature.
            if (!good || !req.signatureValid) ++badFrames_;
            if (good) requests_.push_back(req);
            // Copied under the lock and used after it: a handler may call Send or Answer, which
            // take mutex_ themselves.
            handler = handler_;
            service = service_;
            for (const auto& a : answers_) {
                if (good && a.first == req.name) answer = a.second;
            }
            // Waiters can wake before the reply goes out, so a finished WaitForRequest does not
            // mean the answer was sent.
            cv_.notify_all();
        }
        if (good && handler) handler(req, *this);
        if (answer) {
            Send(answer->first, answer->second);
        } else if (good && req.signatureValid && service) {
            // Connection numbers start at 1 and each owns the session at its number minus 1, so a
            // reconnect gets a new session. Slots of connections that never reached the service
            // are filled in here.
            while (sessions_.size() < static_cast<size_t>(connection)) {
                sessions_.push_back(std::make_shared<Server::Session>());
                sessions_.back()->id = static_cast<int>(sessions_.size());
                sessions_.back()->peer = "loopback";
            }
            for (const auto& reply : service->HandleRequest(*sessions_[connection - 1], req.name, req.body))
                Send(reply.name, reply.body);
        }
    }
}

// The service is not owned and must outlive its use by the server's thread.
void LoopbackGameServer::Serve(Server::GameService* service) {
    std::lock_guard lock(mutex_);
    service_ = service;
}

bool LoopbackGameServer::Send(const std::string& name, const nlohmann::ordered_json& body) {
    nlohmann::ordered_json msg = nlohmann::ordered_json::object();
    msg[name] = body;
    return SendJson(msg.dump());
}

bool LoopbackGameServer::SendJson(const std::string& messageJson) { return SendRaw(Wire::ServerFrame(messageJson)); }

bool LoopbackGameServer::SendRaw(const std::string& bytes) {
    // Held for the whole send, so frames from the server's thread and a test's thread do not mix.
    std::lock_guard sendLock(sendMutex_);
    int fd;
    {
        // mutex_ is released before sending, so a send that blocks on a slow client leaves
        // Requests and the waits usable.
        std::lock_guard lock(mutex_);
        fd = clientFd_;
    }
    if (fd < 0) return false;
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void LoopbackGameServer::CloseClient() {
    std::lock_guard sendLock(sendMutex_);
    std::lock_guard lock(mutex_);
    if (clientFd_ >= 0) {
        // The server's thread sees the end of the stream and closes the socket.
        ::shutdown(clientFd_, SHUT_RDWR);
        clientFd_ = -1;
    }
}

bool LoopbackGameServer::WaitForConnections(int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // connections_ does not go down when a client leaves, so closed ones count too; a count
    // already reached returns at once, and a timeout gives false.
    return cv_.wait_for(lock, timeout, [&] { return connections_ >= count; });
}

bool LoopbackGameServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

bool LoopbackGameServer::WaitForRequest(const std::string& name, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] {
        for (const auto& r : requests_) {
            if (r.name == name) return true;
        }
        return false;
    });
}

int LoopbackGameServer::Connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

std::vector<LoopbackRequest> LoopbackGameServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackGameServer::BadFrames() const {
    std::lock_guard lock(mutex_);
    return badFrames_;
}

// Binds a port the system picks and lets it go without listening, so a connect to it is refused as
// long as nothing else takes the port.
uint16_t LoopbackGameServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace Velmora::Test
