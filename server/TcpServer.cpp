/*
 * Moves frames between sockets and the game service through asio callbacks on one thread. Accept
 * keeps an accept pending and gives an admitted socket a Connection; its Read fills the buffer,
 * Cut passes whole frames to the service, and Write queues the replies for Flush to send in order.
 * Start must succeed before there is a thread to stop; Stop does its closing on that thread, then
 * joins it.
 */
#include "server/TcpServer.h"

#include <asio.hpp>

#include <atomic>
#include <deque>
#include <set>
#include <thread>

#include "server/GameService.h"
#include "engine/Log.h"

namespace Velmora::Server {

using asio::ip::tcp;

namespace {
// Replies waiting for a client that does not read: past this the connection is dropped.
constexpr size_t kMaxQueuedBytes = 8u * 1024u * 1024u;
}  // namespace

// Once the thread runs, the connection set, nextId and the Connections are used on it alone and
// need no lock; open and port are atomic because other threads may ask for them.
struct TcpServer::Impl {
    struct Connection : std::enable_shared_from_this<Connection> {
        Connection(Impl& owner, tcp::socket socket) : owner(owner), socket(std::move(socket)) {}
        Impl& owner;
        tcp::socket socket;
        Session session;
        std::array<char, 4096> temp{};
        std::string buffer;
        std::deque<std::string> out;
        size_t queued = 0;
        bool closed = false;

        // One read is outstanding per connection: the next starts after Cut has used this one's
        // bytes, so temp is free again.
        void Read() {
            socket.async_read_some(asio::buffer(temp), [self = shared_from_this()](const asio::error_code& ec, size_t n) {
                if (ec) {
                    self->Close(ec == asio::error::eof ? "the client closed it" : ec.message());
                    return;
                }
                self->buffer.append(self->temp.data(), n);
                if (self->Cut()) self->Read();
            });
        }
        // False once the connection was closed.
        bool Cut() {
            while (buffer.size() >= 2 && !closed) {
                // The low byte comes first: bytes 05 01 give 5 + 256 = 261, so the frame is
                // complete at 263 buffered bytes. A shorter buffer waits for the next read, and a
                // length of 0 still hands over an empty payload.
                const size_t length = uint8_t(buffer[0]) | (size_t(uint8_t(buffer[1])) << 8);
                if (buffer.size() < 2 + length) break;
                const std::string payload = buffer.substr(2, length);
                buffer.erase(0, 2 + length);
                for (const Reply& r : owner.service.HandlePayload(session, payload)) Write(GameService::EncodeReply(r));
                if (session.badFrames > owner.service.Options().maxBadFrames) {
                    Close("too many bad frames");
                    return false;
                }
            }
            return !closed;
        }
        // Queues a frame and starts sending only when nothing else is in the queue; otherwise the
        // running Flush chain reaches it. queued counts the frame being sent too, as it is reduced
        // on completion.
        void Write(std::string frame) {
            if (frame.empty() || closed) return;
            queued += frame.size();
            if (queued > kMaxQueuedBytes) {
                Close("it does not read its replies");
                return;
            }
            out.push_back(std::move(frame));
            if (out.size() == 1) Flush();
        }
        void Flush() {
            // asio reads the frame in place, so it stays at the front until the write completes;
            // adding at the back of a deque does not move it.
            asio::async_write(socket, asio::buffer(out.front()),
                              [self = shared_from_this()](const asio::error_code& ec, size_t) {
                                  if (ec) {
                                      self->Close(ec.message());
                                      return;
                                  }
                                  self->queued -= self->out.front().size();
                                  self->out.pop_front();
                                  if (!self->out.empty()) self->Flush();
                              });
        }
        // Runs its body once, however many callbacks report an error. Closing the socket makes
        // pending operations finish with an error, and their shared pointers keep this object
        // alive after the erase.
        void Close(const std::string& why) {
            if (closed) return;
            closed = true;
            Engine::Log::Info("local server: connection " + std::to_string(session.id) + " closed: " + why);
            asio::error_code ignored;
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
            owner.connections.erase(shared_from_this());
            owner.open = static_cast<int>(owner.connections.size());
        }
    };

    explicit Impl(GameService& s) : service(s), acceptor(io) {}
    GameService& service;
    asio::io_context io;
    tcp::acceptor acceptor;
    std::thread thread;
    std::set<std::shared_ptr<Connection>> connections;
    std::atomic<int> open{0};
    std::atomic<uint16_t> port{0};
    int nextId = 1;

    void Accept() {
        acceptor.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
            if (ec) {
                // operation_aborted comes from Stop closing the acceptor and ends the chain; after
                // another error accepting goes on.
                if (ec != asio::error::operation_aborted) Accept();
                return;
            }
            asio::error_code peerEc;
            const auto peer = socket.remote_endpoint(peerEc);
            const std::string where = peerEc ? "?" : peer.address().to_string() + ":" + std::to_string(peer.port());
            if (static_cast<int>(connections.size()) >= service.Options().maxConnections) {
                Engine::Log::Warning("local server: connection from " + where + " refused: too many connections");
                asio::error_code ignored;
                socket.close(ignored);
            } else {
                auto c = std::make_shared<Connection>(*this, std::move(socket));
                c->session.id = nextId++;
                c->session.peer = where;
                connections.insert(c);
                Engine::Log::Info("local server: connection " + std::to_string(c->session.id) + " from " + where);
                c->Read();
            }
            open = static_cast<int>(connections.size());
            Accept();
        });
    }
};

TcpServer::TcpServer(GameService& service) : impl_(std::make_unique<Impl>(service)) {}

TcpServer::~TcpServer() { Stop(); }

bool TcpServer::Start() {
    const auto& o = impl_->service.Options();
    asio::error_code ec;
    const auto address = asio::ip::make_address(o.bindAddress, ec);
    if (!ec) {
        const tcp::endpoint endpoint(address, o.tcpPort);
        impl_->acceptor.open(endpoint.protocol(), ec);
        if (!ec) impl_->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) impl_->acceptor.bind(endpoint, ec);
        if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        Engine::Log::Error("local server: cannot listen on " + o.bindAddress + ":" + std::to_string(o.tcpPort) + ": " +
                           ec.message());
        return false;
    }
    impl_->port = impl_->acceptor.local_endpoint().port();
    // io.run returns when it has no work, so the first accept is armed before the thread starts.
    impl_->Accept();
    impl_->thread = std::thread([this] { impl_->io.run(); });
    return true;
}

void TcpServer::Stop() {
    if (!impl_->thread.joinable()) return;
    asio::post(impl_->io, [this] {
        asio::error_code ignored;
        impl_->acceptor.close(ignored);
        // Close erases from the set, so the loop walks a copy. With acceptor and sockets closed no
        // work is left, io.run returns and the join ends.
        auto open = impl_->connections;
        for (const auto& c : open) c->Close("the server stops");
    });
    impl_->thread.join();
}

uint16_t TcpServer::Port() const { return impl_->port; }

int TcpServer::Connections() const { return impl_->open; }

}  // namespace Velmora::Server
