#pragma once
// HTTP GET, asynchronous over frames or blocking. An asynchronous request runs on a worker thread and
// its result reaches the main thread through MainThread::Post: IsDone turns true and the callback runs
// there, during the frame's main-thread drain. A routine can await the request handle directly.
// http:// and https:// (with certificate and host-name checks). A local address ("file://" + absolute path,
// or an absolute path) reads a file of the shipped content folder the same way; nothing outside it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct HttpOptions {
    float connectTimeoutSeconds = 10.0f;
    float readTimeoutSeconds = 30.0f;
    float writeTimeoutSeconds = 30.0f;
    bool followRedirects = true;
    // The longest body taken (-1: any); a longer one fails the request.
    std::int64_t maxBodyBytes = -1;
    // Seconds the whole answer may take, headers included (0: no bound beside the timeouts of each read).
    float deadlineSeconds = 0.0f;
};

struct HttpResult {
    int status = 0;     // the HTTP status; 0 when no answer came
    std::string error;  // empty on success; the network error or "HTTP/1.1 <status> <reason>"
    std::string body;   // the body as received (also for an error status)

    bool ok() const { return error.empty(); }
    bool networkError() const { return status == 0 && !error.empty(); }
    std::vector<uint8_t> bytes() const { return {body.begin(), body.end()}; }
};

class HttpRequest {
public:
    using Callback = std::function<void(const HttpResult&)>;

    const std::string& url() const { return url_; }
    // Main thread: true once the result has been delivered.
    bool IsDone() const { return done_; }
    // Valid once IsDone.
    const HttpResult& result() const { return result_; }
    // The result will not be delivered and the callback will not run; the request is done at once.
    void Abort();
    bool aborted() const { return aborted_; }

    // Internal: use Http::Get.
    HttpRequest(std::string url, Callback callback) : url_(std::move(url)), callback_(std::move(callback)) {}
    void Deliver(HttpResult result);

private:
    std::string url_;
    Callback callback_;
    HttpResult result_;
    bool done_ = false;
    bool aborted_ = false;
};

class Http {
public:
    // Starts a GET on a worker thread and returns at once.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequest::Callback callback = {},
                                            const HttpOptions& options = DefaultOptions());
    // Runs a GET on the calling thread and returns its result.
    static HttpResult GetBlocking(const std::string& url, const HttpOptions& options = DefaultOptions());

    // The clock deadlines are measured on, in seconds (empty: the steady clock). For tests; set it while
    // no request runs.
    static void SetDeadlineClock(std::function<double()> seconds);

    static bool HttpsSupported();
    static HttpOptions DefaultOptions();
    static void SetDefaultOptions(const HttpOptions& options);
    // Requests whose worker is still running.
    static size_t InFlight();
    // Waits for every running worker (their results stay posted). For tests and shutdown.
    static void WaitIdle();
};

}  // namespace Engine
