#pragma once
// A small HTTP server on 127.0.0.1 for tests: scripted answers per path, a record of what was asked,
// a free port chosen at start. It stops when destroyed, and by itself after a maximum lifetime so that a
// forgotten server never holds a test run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Test {

class LoopbackHttpServer {
public:
    struct Answer {
        Answer(int status_ = 200, std::string body_ = "", std::string contentType_ = "text/plain; charset=utf-8",
               int delayMs_ = 0, std::string location_ = "")
            : status(status_), body(std::move(body_)), contentType(std::move(contentType_)), delayMs(delayMs_),
              location(std::move(location_)) {}
        int status;
        std::string body;
        std::string contentType;
        int delayMs;           // wait before answering (keep it short)
        std::string location;  // sets a Location header (redirects)
        int trickleMs = 0;     // > 0: the body goes one byte at a time, this long apart (a slow peer)
    };
    struct Request {
        std::string path;    // decoded path as the server saw it
        std::string target;  // path and query as sent
        std::string query;   // raw query, without '?'
    };

    explicit LoopbackHttpServer(int maxLifetimeMs = 20000);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Answers for an exact path (without the query). Unknown paths answer 404 "no route".
    void Route(const std::string& path, Answer answer);
    void Route(const std::string& path, std::string body) { Route(path, Answer{200, std::move(body)}); }
    // Answers computed per request.
    void RouteFn(const std::string& path, std::function<Answer(const Request&)> fn);

    int Port() const;
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;
    std::string Url(const std::string& pathWithoutLeadingSlash) const { return BaseUrl() + pathWithoutLeadingSlash; }
    std::vector<Request> Requests() const;
    void Stop();

    // A loopback port on which nothing listens at the moment of the call (connecting to it is refused).
    static int ClosedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Velmora::Test
