/*
 * Fetches URLs with GET, from the network through cpp-httplib or from the content folder, either
 * blocking or in the background. A background request gets its own thread, which posts the result
 * to the main-thread queue, and the callback runs from there. A network transfer is bounded by
 * three timeouts and, when set, a body limit and a deadline watched from a further thread. One
 * static keeps the worker threads and their count under a mutex; finished threads are joined by a
 * later Get, by WaitIdle or at exit.
 */
#include "engine/Http.h"

#include <chrono>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/Files.h"
#include "engine/MainThread.h"

namespace Engine {

namespace {

struct ParsedUrl {
    std::string scheme;  // "http" or "https"
    std::string host;    // without brackets
    int port = 0;
    std::string target;  // path and query, starting with '/'
};

bool ParseUrl(const std::string& url, ParsedUrl& out, std::string& error) {
    const auto sep = url.find("://");
    if (sep == std::string::npos) {
        error = "Malformed URL";
        return false;
    }
    out.scheme = url.substr(0, sep);
    for (auto& c : out.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (out.scheme != "http" && out.scheme != "https") {
        error = "Unsupported protocol";
        return false;
    }
    const size_t hostStart = sep + 3;
    size_t pathStart = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos
                                                                                 : pathStart - hostStart);
    if (authority.find('@') != std::string::npos) {
        error = "Malformed URL";
        return false;
    }
    std::string portText;
    // Brackets hold an IPv6 address, whose own colons must not be taken for the one before the
    // port. After ']' only ':' or the end may follow.
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string::npos) {
            error = "Malformed URL";
            return false;
        }
        out.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                error = "Malformed URL";
                return false;
            }
            portText = authority.substr(close + 2);
        }
    } else {
        auto colon = authority.rfind(':');
        out.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    if (out.host.empty()) {
        error = "Malformed URL";
        return false;
    }
    if (!portText.empty()) {
        int port = 0;
        for (char c : portText) {
            // Testing the range before each step keeps port from overflowing: the most it can
            // reach is 65535 * 10 + 9 = 655359, which the test after the loop refuses. A bare
            // "host:" leaves portText empty and takes the scheme's default port.
            if (c < '0' || c > '9' || port > 65535) {
                error = "Malformed URL";
                return false;
            }
            port = port * 10 + (c - '0');
        }
        if (port <= 0 || port > 65535) {
            error = "Malformed URL";
            return false;
        }
        out.port = port;
    } else {
        out.port = out.scheme == "https" ? 443 : 80;
    }
    std::string rest = pathStart == std::string::npos ? std::string() : url.substr(pathStart);
    if (auto hash = rest.find('#'); hash != std::string::npos) rest.erase(hash);  // a fragment is not sent
    // "host?q=1" has no path, so its target becomes "/?q=1"; a bare host becomes "/".
    if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
    out.target = rest;
    for (unsigned char c : out.target) {
        if (c <= 0x20 || c == 0x7f) {
            // Raw spaces or control bytes would break the request line.
            error = "Malformed URL";
            return false;
        }
    }
    return true;
}

std::string NetworkErrorText(httplib::Error e) {
    switch (e) {
        case httplib::Error::Connection: return "Cannot connect to destination host";
        case httplib::Error::ConnectionTimeout: return "Connection timed out";
        case httplib::Error::Read: return "Receiving data failed or timed out";
        case httplib::Error::Write: return "Sending data failed or timed out";
        case httplib::Error::ExceedRedirectCount: return "Too many redirects";
        case httplib::Error::Canceled: return "Request canceled";
        case httplib::Error::SSLConnection: return "TLS connection failed";
        case httplib::Error::SSLLoadingCerts: return "Cannot load the trusted certificates";
        case httplib::Error::SSLServerVerification: return "Unable to complete SSL connection";
        case httplib::Error::Compression: return "Cannot decompress the answer";
        case httplib::Error::BindIPAddress: return "Cannot bind the local address";
        default: return "Unknown network error";
    }
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 410: return "Gone";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

void SetTimeout(float seconds, const std::function<void(time_t, time_t)>& set) {
    // The negated test also catches NaN. Values that are not positive become 1 ms; 1.5 s is split
    // into 1 s and 500000 microseconds.
    if (!(seconds > 0.0f)) seconds = 0.001f;
    const auto us = static_cast<int64_t>(static_cast<double>(seconds) * 1e6);
    set(static_cast<time_t>(us / 1000000), static_cast<time_t>(us % 1000000));
}

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}
std::function<double()>& ClockSlot() {
    static std::function<double()> clock;
    return clock;
}
std::function<double()> DeadlineClock() {
    // The clock is returned by value, so a running request keeps the one it began with when
    // SetDeadlineClock swaps it.
    std::lock_guard lock(ClockMutex());
    if (ClockSlot()) return ClockSlot();
    return [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
}

// Stops a transfer once the whole answer has taken longer than its deadline. It watches from its own
// thread, so headers that trickle in are stopped too (the body receiver alone sees only the body), and it
// keeps stopping until the request returns, in case the first stop came before the socket was open.
template <class Client>
class DeadlineWatch {
public:
    // The client must outlive this object, since the thread calls stop on it until the destructor
    // has joined. Time counts from here, so connecting is included. Without a positive limit no
    // thread starts and Passed stays false.
    DeadlineWatch(Client& client, double seconds, std::function<double()> clock)
        : clock_(std::move(clock)), start_(clock_()), seconds_(seconds) {
        if (!(seconds_ > 0.0)) return;
        thread_ = std::thread([this, &client] {
            std::unique_lock lock(mutex_);
            while (!finished_) {
                if (Passed()) {
                    late_ = true;
                    lock.unlock();
                    client.stop();
                    lock.lock();
                }
                // Looks at the clock again every 25 ms, or ends at once when the destructor
                // notifies. Past the deadline the same wait spaces out the repeated stops.
                cv_.wait_for(lock, std::chrono::milliseconds(25), [&] { return finished_; });
            }
        });
    }
    ~DeadlineWatch() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    DeadlineWatch(const DeadlineWatch&) = delete;
    DeadlineWatch& operator=(const DeadlineWatch&) = delete;

    bool Passed() const { return seconds_ > 0.0 && clock_() - start_ > seconds_; }
    // Asking the clock as well covers the time before the thread next wakes. The clock is thus
    // called from two threads, so one given to SetDeadlineClock must allow that.
    bool Late() const { return late_ || Passed(); }

private:
    // Must stay declared before start_: members are initialised in this order, and start_ calls
    // the clock.
    std::function<double()> clock_;
    double start_;
    double seconds_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool finished_ = false;
    std::atomic<bool> late_{false};
    std::thread thread_;
};

std::string SecondsText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

template <class Client>
HttpResult Run(Client& client, const ParsedUrl& u, const HttpOptions& o) {
    SetTimeout(o.connectTimeoutSeconds, [&](time_t s, time_t us) { client.set_connection_timeout(s, us); });
    SetTimeout(o.readTimeoutSeconds, [&](time_t s, time_t us) { client.set_read_timeout(s, us); });
    SetTimeout(o.writeTimeoutSeconds, [&](time_t s, time_t us) { client.set_write_timeout(s, us); });
    client.set_follow_location(o.followRedirects);
    client.set_keep_alive(false);
    HttpResult r;
    // The body is taken as it streams in, so a bound on its size or on the whole answer's time stops
    // the transfer itself (a read timeout alone restarts with every byte of a trickle).
    bool tooLong = false;
    DeadlineWatch<Client> watch(client, o.deadlineSeconds, DeadlineClock());
    // Returning false ends the transfer. With a limit of 10 and 8 bytes held, a piece of 4 would
    // make 12 and is refused whole; a piece of 2 still fits. A negative limit means none.
    auto receive = [&](const char* data, size_t length) {
        if (o.maxBodyBytes >= 0 && r.body.size() + length > static_cast<uint64_t>(o.maxBodyBytes)) {
            tooLong = true;
            return false;
        }
        if (watch.Late()) return false;
        r.body.append(data, length);
        return true;
    };
    auto res = client.Get(u.target, receive);
    // Read once, so that the test and the choice of error text below agree even if the deadline
    // passes between them.
    const bool late = watch.Late();
    if (!res || tooLong || late) {
        r.body.clear();
        // The limits set here are named before the library's error, which for a transfer stopped
        // by them would only tell of a cancel or a failed read.
        if (tooLong) r.error = "the body is longer than " + std::to_string(o.maxBodyBytes) + " bytes";
        else if (late) r.error = "no whole answer within " + SecondsText(o.deadlineSeconds) + " s";
        else r.error = NetworkErrorText(res.error());
        return r;
    }
    r.status = res->status;
    if (r.body.empty()) r.body = std::move(res->body);
    // The body stays in the result for an HTTP error. 404 gives "HTTP/1.1 404 Not Found"; 418 has
    // no phrase in the table and gives "HTTP/1.1 418".
    if (r.status >= 400) {
        r.error = "HTTP/1.1 " + std::to_string(r.status);
        if (*ReasonPhrase(r.status)) r.error += std::string(" ") + ReasonPhrase(r.status);
    }
    return r;
}

bool IsLocal(const std::string& url) { return url.rfind("file://", 0) == 0 || (!url.empty() && url[0] == '/'); }

std::string PercentDecode(const std::string& s) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // "a%20b" becomes "a b". A '%' without two hex digits after it stays as it is, so "100%"
        // is unchanged.
        if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The shipped folder is read through the same request as the network (a local address). Only files
// inside the content folder are served, so an address taken from data cannot reach other files.
HttpResult GetLocal(const std::string& url) {
    HttpResult r;
    // Decoding comes before the folder check, so a ".." written as "%2e%2e" is folded and judged
    // like a plain one. A path without the prefix is used undecoded.
    std::string path = url.rfind("file://", 0) == 0 ? PercentDecode(url.substr(7)) : url;
    std::error_code ec;
    const std::filesystem::path content = std::filesystem::absolute(Files::ContentFolder(), ec).lexically_normal();
    const std::filesystem::path target = std::filesystem::path(path).lexically_normal();
    bool inside = !path.empty() && path[0] == '/' && path.find('\0') == std::string::npos;
    if (inside) {
        // Compares whole path elements, not characters. With /a/content as the folder,
        // /a/content2/x differs at "content" and is refused, while /a/content/x matches to the
        // folder's end. The target must have an element left over, so the folder itself is
        // refused.
        auto [c, t] = std::mismatch(content.begin(), content.end(), target.begin(), target.end());
        // A trailing separator of the content folder normalises to an empty last element.
        inside = (c == content.end() || (c->empty() && std::next(c) == content.end())) && t != target.end();
    }
    if (!inside) {
        r.error = "Local address outside the content folder";
        return r;
    }
    auto bytes = Files::ReadBytes(target.string());
    if (!bytes) {
        r.error = "Cannot open the local file";
        return r;
    }
    r.status = 200;
    r.body.assign(bytes->begin(), bytes->end());
    return r;
}

HttpResult DoGet(const std::string& url, const HttpOptions& options) {
    if (IsLocal(url)) return GetLocal(url);
    ParsedUrl u;
    HttpResult r;
    if (!ParseUrl(url, u, r.error)) return r;
    try {
        if (u.scheme == "https") {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
            httplib::SSLClient client(u.host, u.port);
            client.enable_server_certificate_verification(true);
            return Run(client, u, options);
#else
            r.error = "HTTPS is not supported by this build";
            return r;
#endif
        }
        httplib::Client client(u.host, u.port);
        return Run(client, u, options);
    } catch (const std::exception& e) {
        // An exception leaving a worker thread would end the process, so it becomes an error text.
        r = HttpResult{};
        r.error = std::string("Request failed: ") + e.what();
        return r;
    }
}

// Worker threads are joined, never detached, so none outlives the process's statics.
struct Workers {
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<std::thread> running;
    // A worker adds its own id as it signs off, and its thread stays in running until ReapLocked
    // moves it out. An id is not reused before the join, so it matches one thread.
    std::vector<std::thread::id> finished;
    size_t inFlight = 0;
    HttpOptions defaults;

    // The caller holds the mutex and must join what lands in out, best after unlocking: destroying
    // a joinable std::thread ends the process.
    void ReapLocked(std::vector<std::thread>& out) {
        for (auto id : finished) {
            for (auto it = running.begin(); it != running.end(); ++it) {
                if (it->get_id() == id) {
                    out.push_back(std::move(*it));
                    running.erase(it);
                    break;
                }
            }
        }
        finished.clear();
    }

    ~Workers() {
        std::vector<std::thread> all;
        {
            std::lock_guard lock(mutex);
            // The threads are joined with the mutex free, as a worker still needs it to sign off;
            // joining under the lock would deadlock.
            all.swap(running);
        }
        for (auto& t : all) {
            if (t.joinable()) t.join();
        }
    }
};

Workers& W() {
    // The main-thread queue must outlive the workers: a worker joined at exit still posts its result.
    static const bool queueFirst = (MainThread::Pending(), true);
    static Workers w;
    (void)queueFirst;
    return w;
}

}  // namespace

void HttpRequest::Abort() {
    // Nothing here stops the transfer: the worker runs on, and Deliver then discards its result.
    // Clearing the callback releases what it captured.
    aborted_ = true;
    done_ = true;
    callback_ = nullptr;
}

void HttpRequest::Deliver(HttpResult result) {
    if (aborted_) return;
    result_ = std::move(result);
    done_ = true;
    // Moved out first, so the callback runs at most once and may call Abort on this request
    // without destroying the function being run. The result and the done flag are already set, so
    // it sees a finished request.
    auto cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) cb(result_);
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, HttpRequest::Callback callback,
                                       const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>(url, std::move(callback));
    auto& w = W();
    std::vector<std::thread> done;
    {
        std::lock_guard lock(w.mutex);
        w.ReapLocked(done);
        ++w.inFlight;
        const unsigned epoch = MainThread::Epoch();
        // The lock is still held, so the new thread cannot sign off before it stands in running,
        // where ReapLocked looks for its id. The captured pointer keeps the request alive until
        // delivery, even if the caller drops it.
        w.running.emplace_back([request, url, options, epoch] {
            HttpResult result = DoGet(url, options);
            MainThread::Post([request, epoch, result = std::move(result)]() mutable {
                // A result that outlived a reset of the world has nobody left to tell.
                if (MainThread::Epoch() != epoch) return;
                request->Deliver(std::move(result));
            });
            auto& w = W();
            std::lock_guard lock(w.mutex);
            w.finished.push_back(std::this_thread::get_id());
            --w.inFlight;
            w.idle.notify_all();
        });
    }
    for (auto& t : done) t.join();
    return request;
}

HttpResult Http::GetBlocking(const std::string& url, const HttpOptions& options) { return DoGet(url, options); }

void Http::SetDeadlineClock(std::function<double()> seconds) {
    // An empty function brings the steady clock back.
    std::lock_guard lock(ClockMutex());
    ClockSlot() = std::move(seconds);
}

bool Http::HttpsSupported() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    return true;
#else
    return false;
#endif
}

HttpOptions Http::DefaultOptions() {
    auto& w = W();
    std::lock_guard lock(w.mutex);
    return w.defaults;
}

void Http::SetDefaultOptions(const HttpOptions& options) {
    auto& w = W();
    std::lock_guard lock(w.mutex);
    w.defaults = options;
}

size_t Http::InFlight() {
    auto& w = W();
    std::lock_guard lock(w.mutex);
    return w.inFlight;
}

// Workers count down only after posting, so on return their results are queued but not necessarily
// delivered: the callbacks still need a drain of the main-thread queue.
void Http::WaitIdle() {
    auto& w = W();
    std::vector<std::thread> done;
    {
        std::unique_lock lock(w.mutex);
        w.idle.wait(lock, [&] { return w.inFlight == 0; });
        w.ReapLocked(done);
    }
    for (auto& t : done) t.join();
}

}  // namespace Engine
