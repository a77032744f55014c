/*
 * Runs one TCP connection across two threads: the main thread connects, sends and delivers, while
 * an asio worker reads bytes, cuts them into length-prefixed frames and decodes them. Decoded
 * messages go through a locked queue, from which Update takes one entry per call and hands it to
 * RunEvent. Connect results and breaks take the same queue, so their handlers also run from Update
 * and not on the worker. Each connection has a generation number, and completions whose number
 * differs from currentGen are ignored. Init must have started the worker before a connection is
 * opened, so the connecting methods call it themselves.
 */
#include "net/QNetMng.h"

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "net/GZipHelper.h"
#include "net/MsgHepler.h"
#include "net/NetSettings.h"
#include "net/QMD5Help.h"
#include "net/QWaitSerUIMng.h"

namespace Velmora {

using json = nlohmann::ordered_json;
using asio::ip::tcp;

// One connection attempt and what it received. Completions carry their connection, so a completion
// of an earlier connection never touches the buffers of the current one.
struct QNetMng::Connection {
    Connection(asio::io_context& io, uint64_t generation) : gen(generation), socket(io) {}
    const uint64_t gen;
    tcp::socket socket;
    std::array<uint8_t, 1024> temp{};
    // Bytes received but not yet cut into frames; between reads it holds at most the start of an
    // incomplete frame.
    std::vector<uint8_t> listReceive;
    // Atomic because the worker sets it while the main thread reads it through IsConnected.
    std::atomic<bool> connected{false};
    std::atomic<bool> broken{false};  // "BreakConnect" queued for this connection
    std::atomic<size_t> receivedTotal{0};
    // Frames that could not be decoded (worker only): one log line per second at most.
    std::chrono::steady_clock::time_point lastDropLog{};
    // Tells whether lastDropLog holds a real time yet, so the first dropped frame is logged at
    // once.
    bool dropLogged = false;
    size_t dropsUnlogged = 0;
};

struct QNetMng::Impl {
    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending, for example before the first
    // connect.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread worker;
    std::shared_ptr<Connection> socket;   // the current connection; main thread only
    std::atomic<uint64_t> currentGen{0};  // 0: no current connection
    // Incremented before use, so the first connection gets 1 and 0 stays free to mean none.
    uint64_t nextGen = 0;

    mutable std::mutex queLock;
    // queMsg, queHaveInfo and queBytes are parallel: entry i of each describes the same message.
    // They are pushed and popped together under queLock, and queuedBytes is the sum of queBytes.
    std::deque<std::pair<std::string, json>> queMsg;
    std::deque<bool> queHaveInfo;
    std::deque<size_t> queBytes;  // decoded text size of each entry
    size_t queuedBytes = 0;
    // queMsg's length, read without the lock by a frame that finds nothing waiting.
    std::atomic<size_t> queuedCount{0};

    bool OnWorker() const { return std::this_thread::get_id() == worker.get_id(); }

    // Runs f on the worker (sockets are only closed there) and waits for it.
    template <class F>
    void RunOnWorker(F&& f) {
        // Runs f in place where posting would hang: the worker would wait for itself, and a
        // missing worker or a stopped io would never run the posted task.
        if (!worker.joinable() || OnWorker() || io.stopped()) {
            f();
            return;
        }
        std::promise<void> done;
        auto fut = done.get_future();
        // Capturing by reference is sound because the caller stays in fut.wait() until the task
        // has set the promise.
        asio::post(io, [&] {
            f();
            done.set_value();
        });
        fut.wait();
    }
};

namespace {
// Text form for the handlers that take a string: a JSON string loses its quotes, null becomes
// empty, and other values become JSON text, such as true or {"a":1}.
std::string ValueText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

tcp ProtocolOf(AddressFamily family) {
    return family == AddressFamily::InterNetworkV6 ? tcp::v6() : tcp::v4();
}

// Sends the whole buffer on a blocking path, waiting at most `limit` for a peer that does not read.
// False with timedOut set when the time ran out, or with ec set on a socket error.
bool SendWithin(int fd, const std::vector<uint8_t>& bytes, std::chrono::milliseconds limit, asio::error_code& ec,
                bool& timedOut) {
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole buffer, so partial sends do not extend it. It is checked only
    // when the socket would block.
    const auto deadline = Clock::now() + limit;
    size_t sent = 0;
    timedOut = false;
    while (sent < bytes.size()) {
        // MSG_DONTWAIT makes this call return at once whatever mode the socket is in, and
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error where SIGPIPE could end the
        // process.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                timedOut = true;
                ec = asio::error_code(ETIMEDOUT, asio::error::get_system_category());
                return false;
            }
            // The time left was truncated to whole milliseconds, so one is added: 2.7 ms left
            // counts as 2 and the poll waits up to 3. A single wait is capped at 1000 ms, then the
            // send is tried again.
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count() + 1, 1000)));
            continue;
        }
        // A return of 0 sets no errno, so it is reported as EPIPE.
        ec = asio::error_code(n < 0 ? errno : EPIPE, asio::error::get_system_category());
        return false;
    }
    return true;
}
}  // namespace

// Until it is started its Update has nothing to deliver: the frames pass it over until then.
QNetMng::QNetMng() : impl_(std::make_unique<Impl>()) { SetUpdateIdle(true); }

QNetMng::~QNetMng() {
    if (!inited_) return;
    // Cleared before the close, so the completions that the close cancels find no matching
    // generation and queue nothing.
    impl_->currentGen = 0;
    if (auto conn = std::move(impl_->socket)) {
        impl_->RunOnWorker([&] {
            asio::error_code ec;
            conn->socket.close(ec);
        });
    }
    // The order matters: the socket is closed while the worker still runs tasks, then io is
    // stopped, and the join comes before impl_, which the thread uses, is destroyed.
    impl_->work.reset();
    impl_->io.stop();
    if (impl_->worker.joinable()) impl_->worker.join();
}

void QNetMng::OnDestroy() {
    // ClearInfo calls Init, so without this test a process that never connected would start a
    // worker just to shut down.
    if (inited_) ClearInfo();
}

void QNetMng::Init() {
    if (inited_) return;
    inited_ = true;
    SetUpdateIdle(false);
    // The guard must exist before the thread starts, or run() could find nothing to do and end the
    // worker at once.
    impl_->work.emplace(impl_->io.get_executor());
    impl_->worker = std::thread([this] {
        for (;;) {
            try {
                // run() returns normally once io is stopped. After an exception escapes a
                // completion, asio allows run() to be called again directly, so the loop keeps the
                // worker alive.
                impl_->io.run();
                return;
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("network worker: ") + e.what());
            }
        }
    });
}

// ---------------------------------------------------------------- connection

void QNetMng::ConnectInfo(const std::string& ipText, int portValue, std::function<void(bool)> callback) {
    Init();
    family = AddressFamily::InterNetwork;
    ip = ipText;
    port = portValue;
    SetConnectBack(std::move(callback));
    StartConnectClient();
}

void QNetMng::ConnectInfo(AddressFamily fam, std::vector<std::string> list, int portValue,
                          std::function<void(bool)> callback) {
    Init();
    SetConnectBack(std::move(callback));
    ConnectInfo(fam, std::move(list), portValue);
}

// Leaves the registered connect callback as it is, unlike the overload that takes one.
void QNetMng::ConnectInfo(AddressFamily fam, std::vector<std::string> list, int portValue) {
    Init();
    family = fam;
    address = std::move(list);
    port = portValue;
    StartConnectClient();
}

// Reuses the family, addresses and port stored by the last ConnectInfo, and shows the wait overlay
// before starting.
void QNetMng::ConnectAgain(std::function<void(bool)> callback) {
    QWaitSerUIMng::Instance().Show(true, true);
    SetConnectBack(std::move(callback));
    StartConnectClient();
}

// Replaces the previous connect callback and also installs the break handler. The callback gets
// true only for the JSON value true, and an empty callback is skipped.
void QNetMng::SetConnectBack(std::function<void(bool)> callback) {
    OpEvent(strConnectBack, NetHandler(this, "ConnectBack", [cb = std::move(callback)](const json& v) {
                if (cb) cb(v.is_boolean() && v.get<bool>());
            }),
            true);
    SetBreakConnect();
}

void QNetMng::SetBreakConnect() {
    OpEvent(strBreakConnect, NetHandler(this, "BreakConnect", [](const json&) {
                // The hook is looked up when the break is delivered, so one set after this
                // registration is still used.
                const auto& hook = NetSettings::Get().connectAgain;
                if (hook) hook();
            }),
            true);
}

bool QNetMng::IsConnected() const {
    return impl_->socket && impl_->socket->connected.load();
}

bool QNetMng::IsConnecting() const { return isConncting.load(); }

void QNetMng::ClearInfo() {
    Init();
    isConncting = false;
    // An empty handler with replace set leaves the name registered with an empty list, so messages
    // still queued under it reach no handler there.
    OpEvent(strBreakConnect, NetHandler(), true);
    OpEvent(strConnectBack, NetHandler(), true);
    auto conn = impl_->socket;
    if (!conn || !conn->connected) return;
    // Withdrawn before the close: the read that the close cancels is then ignored, and a
    // deliberate close queues no "BreakConnect". The local conn keeps the object alive after the
    // reset.
    impl_->currentGen = 0;
    impl_->socket.reset();
    std::string failure;
    impl_->RunOnWorker([&] {
        asio::error_code ec;
        conn->socket.shutdown(tcp::socket::shutdown_both, ec);
        asio::error_code closeEc;
        conn->socket.close(closeEc);
        if (!ec && closeEc) ec = closeEc;
        // A peer that has already gone makes shutdown report not_connected, which is normal here
        // and not logged.
        if (ec && ec != asio::error::not_connected) failure = ec.message();
    });
    conn->connected = false;
    if (!failure.empty()) Engine::Log::Error(NetText("关闭连接失败，错误: ") + failure);
}

// Reports a failed start through the queue, like a failure found by the worker, so the connect
// callback runs from a later Update and not inside the call that started the connect.
void QNetMng::FailConnectStart(const std::string& errorText) {
    Engine::Log::Error(NetText("连接服务器失败，错误: ") + errorText);
    isConncting = false;
    EnqueMsg(strConnectBack, json(false), false);
}

void QNetMng::StartConnectClient() {
    Init();
    Engine::Log::Info(NetText("开始连接服务器"));
    isConncting = true;

    // The new generation is published before the old socket is closed, so the old connection's
    // late completions are ignored. The posted task holds old, which keeps it alive until the
    // worker has closed it.
    auto old = std::move(impl_->socket);
    auto conn = std::make_shared<Connection>(impl_->io, ++impl_->nextGen);
    impl_->socket = conn;
    impl_->currentGen = conn->gen;
    if (old) {
        asio::post(impl_->io, [old] {
            asio::error_code ec;
            old->socket.close(ec);
        });
    }

    // Checked before the cast to 16 bits below, where 65536 would wrap to 0.
    if (port < 0 || port > 65535) {
        FailConnectStart("invalid port " + std::to_string(port));
        return;
    }
    std::vector<tcp::endpoint> endpoints;
    const std::vector<std::string> targets = address.empty() ? std::vector<std::string>{ip} : address;
    for (const auto& text : targets) {
        asio::error_code ec;
        // Only numeric addresses are accepted, as no name lookup is done. One unreadable entry
        // fails the whole attempt, even when the others are good.
        auto addr = asio::ip::make_address(text, ec);
        if (ec) {
            FailConnectStart(ec.message() + " (" + text + ")");
            return;
        }
        endpoints.emplace_back(addr, static_cast<unsigned short>(port));
    }
    Engine::Log::Info(targets.front() + ":" + std::to_string(port));

    asio::error_code ec;
    conn->socket.open(ProtocolOf(family), ec);
    if (ec) {
        FailConnectStart(ec.message());
        return;
    }
    try {
        // Tries the endpoints in order until one connects. The handler holds conn, so the socket
        // and its buffers outlive the operation even if the main thread has moved on to another
        // connection.
        asio::async_connect(conn->socket, endpoints, [this, conn](const asio::error_code& err, const tcp::endpoint&) {
            ConnectCallback(conn, err.value(), err ? err.message() : std::string());
        });
    } catch (const std::exception& e) {
        FailConnectStart(e.what());
    }
}

void QNetMng::ConnectCallback(const std::shared_ptr<Connection>& conn, int errorValue, const std::string& errorText) {
    if (conn->gen != impl_->currentGen.load()) return;  // superseded or closed
    isConncting = false;
    if (errorValue == 0) {
        conn->connected = true;
        // Queued before the first read starts, so the connect result comes ahead of any message
        // from this connection.
        EnqueMsg(strConnectBack, json(true), false);
        Engine::Log::Info(NetText("连接服务器成功"));
        StartReceiveInfo(conn);
    } else {
        EnqueMsg(strConnectBack, json(false), false);
        Engine::Log::Error(NetText("连接服务器回调错误：") + errorText);
    }
}

// ---------------------------------------------------------------- receiving (worker thread)

void QNetMng::StartReceiveInfo(const std::shared_ptr<Connection>& conn) {
    // Starts a single read into temp. The next one starts only after these bytes have been copied
    // out and processed, so temp is never overwritten while in use.
    try {
        conn->socket.async_read_some(asio::buffer(conn->temp), [this, conn](const asio::error_code& err, size_t n) {
            CallBackReceiveInfo(conn, err.value(), err == asio::error::eof, err ? err.message() : std::string(), n);
        });
    } catch (const std::exception& e) {
        Engine::Log::Error(NetText("开始接受信息回调，错误: ") + e.what());
        // The exchange lets only the first to find the connection broken queue the message,
        // however many paths notice it.
        if (!conn->broken.exchange(true)) EnqueMsg(strBreakConnect, json(" "), false);
    }
}

void QNetMng::CallBackReceiveInfo(const std::shared_ptr<Connection>& conn, int errorValue, bool eof,
                                  const std::string& errorText, size_t bytes) {
    if (conn->gen != impl_->currentGen.load()) return;  // no current socket, or an earlier one
    if (conn->broken) return;                            // closed as broken: its "BreakConnect" is queued
    if (eof || (errorValue == 0 && bytes == 0)) {
        if (!conn->broken.exchange(true)) EnqueMsg(strBreakConnect, json(" "), false);
        return;
    }
    if (errorValue != 0) {
        conn->connected = false;
        Engine::Log::Error(NetText("开始接受信息回调，错误: ") + errorText + " code: " + std::to_string(errorValue));
        if (!conn->broken.exchange(true)) EnqueMsg(strBreakConnect, json(" "), false);
        return;
    }
    // A read may end in the middle of a frame or hold several, so the bytes are appended to what
    // earlier reads left over.
    conn->listReceive.insert(conn->listReceive.end(), conn->temp.begin(), conn->temp.begin() + bytes);
    conn->receivedTotal += bytes;
    // False means the connection was broken while processing, so no further read is started.
    if (!DealOneMsg(*conn)) return;
    StartReceiveInfo(conn);
}

// Cuts complete frames from the buffer: two length bytes, low byte first, then the payload. With
// 03 00 41 42 43 05 the length is 3, the first five bytes are consumed and the 05 waits as the
// start of the next length.
bool QNetMng::DealOneMsg(Connection& conn) {
    auto& buf = conn.listReceive;
    size_t pos = 0;
    bool open = true;
    while (open && buf.size() - pos >= 2) {
        size_t length = static_cast<size_t>(buf[pos]) | (static_cast<size_t>(buf[pos + 1]) << 8);
        if (buf.size() - pos < 2 + length) break;
        open = ReceiveInfo(conn, buf.data() + pos + 2, length);
        pos += 2 + length;
    }
    // The consumed bytes are erased once after the loop, so several frames in one read do not each
    // shift the rest of the buffer.
    if (pos > 0) buf.erase(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(pos));
    return open;
}

// Returns true for a queued frame and also for a dropped one; false comes only after the queue
// refused the message and the connection was broken.
bool QNetMng::ReceiveInfo(Connection& conn, const uint8_t* payload, size_t size) {
    try {
        std::string text = GZipHelper::DecodeGZipString(std::string_view(reinterpret_cast<const char*>(payload), size));
        if (!MsgHepler::IsUtf8(text)) throw MsgParseError("text is not UTF-8");
        if (text.empty()) {
            ReportDroppedFrame(conn, NetText("消息错误"));
            return true;
        }
        // Inside the try, so an exception while parsing the text drops this frame like a decoding
        // error.
        if (EnqueMsg(text, true)) return true;
    } catch (const std::exception& e) {
        // One bad frame is dropped; the stream stays in step because frames are cut by length.
        ReportDroppedFrame(conn, "dropped a server frame that cannot be decoded: " + Engine::QuoteInput(e.what()));
        return true;
    }
    Engine::Log::Error("closed the connection: the server sent more than " + std::to_string(kMaxQueuedMessages) +
                       " messages or " + std::to_string(kMaxQueuedBytes) + " bytes that are not delivered yet");
    BreakConnection(conn);
    return false;
}

// With one bad frame at 0 s, four more within the second and another at 1.2 s, the first is
// logged, the four are counted, and the last is logged with "and 4 more". The count is written
// only when a later drop is logged.
void QNetMng::ReportDroppedFrame(Connection& conn, const std::string& line) {
    const auto now = std::chrono::steady_clock::now();
    if (conn.dropLogged && now - conn.lastDropLog < std::chrono::seconds(1)) {
        ++conn.dropsUnlogged;
        return;
    }
    std::string text = line;
    if (conn.dropsUnlogged > 0)
        text += " (and " + std::to_string(conn.dropsUnlogged) + " more frames dropped since the last report)";
    Engine::Log::Error(text);
    conn.dropLogged = true;
    conn.lastDropLog = now;
    conn.dropsUnlogged = 0;
}

void QNetMng::BreakConnection(Connection& conn) {
    if (conn.broken.exchange(true)) return;
    // Shut down, not closed: the descriptor stays valid for the other thread until the next connect
    // replaces the socket.
    asio::error_code ec;
    conn.socket.shutdown(tcp::socket::shutdown_both, ec);
    EnqueMsg(strBreakConnect, json(" "), false);
    conn.connected = false;  // after the queueing: a caller that sees it broken finds "BreakConnect" queued
}

// Takes the name and value from the object's last member: {"a":1,"b":2} is queued as "b" with 2.
// Text that yields no members queues nothing but returns true, because false is kept for a full
// queue.
bool QNetMng::EnqueMsg(const std::string& text, bool fromServer) {
    if (text.empty()) {
        Engine::Log::Error(NetText("消息错误"));
        return true;
    }
    auto jo = MsgHepler::TranStrToJO(text);
    if (!jo || jo->empty()) return true;
    auto last = std::prev(jo->end());
    return EnqueMsg(last.key(), std::move(last.value()), fromServer, text.size());
}

bool QNetMng::EnqueMsg(std::string name, json value, bool fromServer, size_t bytes) {
    // The bounds are tested under the same lock as the push, so no other entry can slip in
    // between. A total of exactly kMaxQueuedBytes is still accepted.
    std::lock_guard lock(impl_->queLock);
    // The layer's own messages always get through; only the server's count against the bounds.
    if (fromServer && (impl_->queMsg.size() >= kMaxQueuedMessages || impl_->queuedBytes + bytes > kMaxQueuedBytes))
        return false;
    impl_->queMsg.emplace_back(std::move(name), std::move(value));
    impl_->queHaveInfo.push_back(fromServer);
    impl_->queBytes.push_back(bytes);
    impl_->queuedBytes += bytes;
    impl_->queuedCount.store(impl_->queMsg.size(), std::memory_order_release);
    return true;
}

// Counts raw bytes, length prefixes included, and starts again from 0 with each new connection.
size_t QNetMng::ReceivedBytes() const {
    auto conn = impl_->socket;
    return conn ? conn->receivedTotal.load() : 0;
}

size_t QNetMng::QueuedCount() const {
    std::lock_guard lock(impl_->queLock);
    return impl_->queMsg.size();
}

// ---------------------------------------------------------------- requests

std::vector<uint8_t> QNetMng::RequireInfo(const std::string& name, const json& body, bool showWait) {
    json outer = json::object();
    // A null body becomes {}, so the compact text ends with the two closing braces that
    // RequreInfoLua needs: {"Login":{}}.
    outer[name] = body.is_null() ? json::object() : body;
    return RequreInfoLua(outer.dump(), showWait);
}

std::vector<uint8_t> QNetMng::RequireInfo(const std::string& name, bool showWait) {
    return RequireInfo(name, json(), showWait);
}

std::vector<uint8_t> QNetMng::RequireInfoByDic(const std::string& name,
                                               const std::vector<std::pair<std::string, json>>& dic, bool showWait) {
    json body = json::object();
    // For a repeated key the later value wins and keeps the first one's position.
    for (const auto& [key, value] : dic) body[key] = value;
    return RequireInfo(name, body, showWait);
}

std::vector<uint8_t> QNetMng::BuildRequestFrame(std::string_view requestJson, std::string_view salt) {
    // The signature of the text and the salt, the text after it, packed, and its base64 written straight
    // after the frame's two length bytes. The signature is written in place at the head of a buffer kept
    // per thread, and the packed bytes go to another: no copy or allocation per request but the frame.
    thread_local std::string payload;
    thread_local std::vector<uint8_t> packed;
    // Cuts the reused buffer back to the signature's 32 characters, dropping the previous
    // request's text.
    payload.resize(QMD5Help::kHexDigits);
    if (!QMD5Help::writeMd5Hash(requestJson, salt, payload.data())) {
        Engine::Log::Error("request refused: its signature cannot be made");
        return {};
    }
    payload.append(requestJson);
    GZipHelper::CompressInto(payload, packed);
    // A buffer that grew past 1 MiB is released, so one large request does not hold that memory
    // for the life of the thread.
    if (payload.capacity() > (1u << 20)) std::string().swap(payload);
    // Base64 turns each started group of 3 bytes into 4 characters: 100 packed bytes give 4 * 34 =
    // 136. The most that fits is 49149 packed bytes, giving 65532.
    const size_t wireSize = 4 * ((packed.size() + 2) / 3);
    if (wireSize > kMaxPayload) {
        if (packed.capacity() > (1u << 20)) std::vector<uint8_t>().swap(packed);
        Engine::Log::Error("request refused: its payload of " + std::to_string(wireSize) +
                           " bytes does not fit one frame");
        return {};
    }
    std::vector<uint8_t> frame(2 + wireSize + 1);  // the encoder ends with a NUL
    // Low byte first, the same order DealOneMsg reads: 300 is written as 2C 01.
    frame[0] = static_cast<uint8_t>(wireSize & 0xFF);
    frame[1] = static_cast<uint8_t>((wireSize >> 8) & 0xFF);
    GZipHelper::Base64EncodeTo(packed.data(), packed.size(), frame.data() + 2);
    frame.pop_back();
    if (packed.capacity() > (1u << 20)) std::vector<uint8_t>().swap(packed);
    return frame;
}

std::vector<uint8_t> QNetMng::RequreInfoLua(std::string text, bool showWait) {
    const auto& idHook = NetSettings::Get().playerId;
    std::optional<std::string> playerId = idHook ? idHook() : std::nullopt;
    if (playerId) {
        // The body and the request object must close here, or the id would be spliced into the wrong place.
        if (text.size() < 2 || text.compare(text.size() - 2, 2, "}}") != 0) {
            Engine::Log::Error("request refused: its text does not end with the body's and the object's closing braces");
            return {};
        }
        // The closing braces are removed and the id is added as the body's last field. For id 7,
        // {"Login":{}} becomes {"Login":{"PlayerId":"7"}}, while {"Login":{"a":1}} also gets a
        // comma before the new field. dump() quotes and escapes the id.
        text.resize(text.size() - 2);
        if (text.empty() || text.back() != '{') text.push_back(',');
        text += "\"PlayerId\":";
        text += json(*playerId).dump();
        text += "}}";
    }

    // Built after the id is inserted, so the signature covers it.
    std::vector<uint8_t> frame = BuildRequestFrame(text, NetSettings::Get().signSalt);
    // Tested before the overlay is shown, so a refused request leaves none on the screen.
    if (frame.empty()) return frame;
    if (showWait) QWaitSerUIMng::Instance().Show(false, true);

    auto conn = impl_->socket;
    // The frame is returned even when it is not sent: the result tells what was built, not what
    // was delivered.
    if (!conn) {
        Engine::Log::Warning("request not sent: there is no connection to the game server");
        if (showWait) QWaitSerUIMng::Instance().Hide();
        return frame;
    }
    asio::error_code ec;
    bool timedOut = false;
    if (!SendWithin(conn->socket.native_handle(), frame, NetSettings::Get().sendTimeLimit, ec, timedOut)) {
        if (showWait) QWaitSerUIMng::Instance().Hide();
        Engine::Log::Error(NetText("发送消息失败，错误: ") + ec.message() + " code: " + std::to_string(ec.value()));
        // A peer that stops reading leaves a frame half sent: the stream is out of step for good.
        if (timedOut) BreakConnection(*conn);
    }
    return frame;
}

// ---------------------------------------------------------------- handlers

// Registering a handler needs no worker: it starts with the first connection. A process that only
// registers (a headless battle) stays single-threaded, so its shared pointers count without atomics.
void QNetMng::OpEvent(const std::string& name, NetHandler handler, bool replace) {
    auto it = dicJObjEvent.find(name);
    // The name is entered even for an empty handler, so a later RemoveEvent on it does not log an
    // unknown event.
    if (it == dicJObjEvent.end()) {
        auto& list = dicJObjEvent[name];
        if (handler) list.push_back(std::move(handler));
    } else if (replace) {
        it->second.clear();
        if (handler) it->second.push_back(std::move(handler));
    } else if (handler) {
        it->second.push_back(std::move(handler));
    }
}

// Removes one matching handler, searching from the newest: in [A, B, A], removing A drops the
// last. An unknown name is logged, while a known name without a match is passed over silently.
template <class Map, class H>
static void RemoveLast(Map& map, const std::string& name, const H& handler) {
    auto it = map.find(name);
    if (it == map.end()) {
        Engine::Log::Error(NetText("没有注册过事件：") + name + NetText(",不能移除"));
        return;
    }
    auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if (r->SameAs(handler)) {
            // A reverse iterator's base() points one element past it, so stepping on first gives
            // the forward iterator of the match itself.
            list.erase(std::next(r).base());
            return;
        }
    }
}

void QNetMng::RemoveEvent(const std::string& name, const NetHandler& handler) { RemoveLast(dicJObjEvent, name, handler); }

void QNetMng::OpEventLua(const std::string& name, NetLuaHandler handler) {
    auto& list = dicLuaInfo[name];
    if (handler) list.push_back(std::move(handler));
}

void QNetMng::RemoveEventLua(const std::string& name, const NetLuaHandler& handler) {
    RemoveLast(dicLuaInfo, name, handler);
}

size_t QNetMng::HandlerCount(const std::string& name) const {
    auto it = dicJObjEvent.find(name);
    return it == dicJObjEvent.end() ? 0 : it->second.size();
}

// ---------------------------------------------------------------- delivery (main thread)

void QNetMng::Update() {
    if (!inited_) return;
    // A message queued just after this test is not lost; the next frame finds it.
    if (impl_->queuedCount.load(std::memory_order_acquire) == 0) return;
    std::string name;
    json value;
    bool fromServer = false;
    {
        // The entry is moved out and the lock released before the handlers run. A handler may
        // itself queue a message, for example by starting a connect that fails at once, and would
        // deadlock on a held lock.
        std::lock_guard lock(impl_->queLock);
        if (impl_->queMsg.empty()) return;
        name = std::move(impl_->queMsg.front().first);
        value = std::move(impl_->queMsg.front().second);
        // Decides below whether the wait overlay is hidden: the layer's own messages, such as a
        // connect result, leave it as it is.
        fromServer = impl_->queHaveInfo.front();
        impl_->queuedBytes -= impl_->queBytes.front();
        impl_->queMsg.pop_front();
        impl_->queHaveInfo.pop_front();
        impl_->queBytes.pop_front();
        impl_->queuedCount.store(impl_->queMsg.size(), std::memory_order_release);
    }
    try {
        RunEvent(name, value);
    } catch (const std::exception& e) {
        Engine::Log::Error("handler of " + name + " failed: " + e.what());
    } catch (...) {
        Engine::Log::Error("handler of " + name + " failed");
    }
    // After the handlers, even a failed one, so a shown overlay is never left blocking the screen.
    if (fromServer && name != "GetServerTimeRes") QWaitSerUIMng::Instance().Hide();
}

// Delivers in a fixed order: JSON handlers, then text handlers, then the general callback, which
// also gets names without a handler. An exception from one skips those after it and is logged by
// Update.
void QNetMng::RunEvent(const std::string& name, const json& value) {
    if (auto it = dicJObjEvent.find(name); it != dicJObjEvent.end()) {
        // The list is copied because a handler may add or remove handlers of the same name, which
        // would invalidate iteration. Such changes count from the next message.
        const std::vector<NetHandler> snapshot = it->second;
        for (const auto& h : snapshot) h(value);
    }
    std::string text = ValueText(value);
    if (auto it = dicLuaInfo.find(name); it != dicLuaInfo.end()) {
        const std::vector<NetLuaHandler> snapshot = it->second;
        for (const auto& h : snapshot) h(text);
    }
    const auto& callback = NetSettings::Get().networkCallback;
    if (callback) callback(name, text);
}

}  // namespace Velmora
