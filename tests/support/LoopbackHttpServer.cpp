#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace Velmora::Test {

struct LoopbackHttpServer::Impl {
    httplib::Server server;
    int port = -1;
    std::thread listener;
    std::thread watchdog;
    mutable std::mutex mutex;
    std::condition_variable stopCv;
    bool stopping = false;
    std::map<std::string, std::function<Answer(const Request&)>> routes;
    std::vector<Request> requests;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.path = req.path;
        r.target = req.target;
        if (auto q = req.target.find('?'); q != std::string::npos) r.query = req.target.substr(q + 1);
        std::function<Answer(const Request&)> fn;
        {
            std::lock_guard lock(mutex);
            requests.push_back(r);
            auto it = routes.find(r.path);
            // The function is copied out and called after the lock is released, so a route
            // function may itself call Route or Requests without a deadlock, and a slow one holds
            // up no other request.
            if (it != routes.end()) fn = it->second;
        }
        Answer a = fn ? fn(r) : Answer{404, "no route"};
        if (a.delayMs > 0) {
            // The wait gives up the mutex while it sleeps, and a stop cuts it short; the answer is
            // still filled in afterwards.
            std::unique_lock lock(mutex);
            stopCv.wait_for(lock, std::chrono::milliseconds(a.delayMs), [&] { return stopping; });
        }
        res.status = a.status;
        if (!a.location.empty()) res.set_header("Location", a.location);
        if (a.trickleMs > 0 && !a.body.empty()) {
            // httplib calls the provider after this method has returned, when the local answer is
            // gone, so the lambda shares ownership of the body. With body abc and a pause of 100,
            // the last byte leaves after about 300 ms.
            auto body = std::make_shared<const std::string>(a.body);
            const auto pause = std::chrono::milliseconds(a.trickleMs);
            // A read timeout on the other end restarts with every byte; stopping the server ends the trickle.
            res.set_content_provider(body->size(), a.contentType, [this, body, pause](size_t offset, size_t,
                                                                                     httplib::DataSink& sink) {
                {
                    std::unique_lock lock(mutex);
                    if (stopCv.wait_for(lock, pause, [&] { return stopping; })) return false;
                }
                return sink.write(body->data() + offset, 1);
            });
            return;
        }
        res.set_content(a.body, a.contentType.c_str());
    }
};

LoopbackHttpServer::LoopbackHttpServer(int maxLifetimeMs) : impl_(std::make_unique<Impl>()) {
    auto* impl = impl_.get();
    impl->server.set_read_timeout(2, 0);
    impl->server.set_write_timeout(2, 0);
    impl->server.set_keep_alive_max_count(1);
    impl->server.Get(R"(.*)", [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); });
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) return;
    impl->listener = std::thread([impl] { impl->server.listen_after_bind(); });
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl->watchdog = std::thread([impl, maxLifetimeMs] {
        std::unique_lock lock(impl->mutex);
        impl->stopCv.wait_for(lock, std::chrono::milliseconds(maxLifetimeMs), [&] { return impl->stopping; });
        // When the lifetime ran out, the flag is still false; setting it here releases delayed and
        // trickling answers. The mutex is unlocked before the server stops, because those answers
        // need it to wake.
        impl->stopping = true;
        impl->stopCv.notify_all();
        lock.unlock();
        impl->server.stop();
    });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

// A second call does no harm, as when the destructor follows an explicit stop: joined threads are
// no longer joinable. Call it from outside route functions, since joining the listener waits for
// requests in progress.
void LoopbackHttpServer::Stop() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopCv.notify_all();
    if (impl_->watchdog.joinable()) impl_->watchdog.join();
    impl_->server.stop();
    if (impl_->listener.joinable()) impl_->listener.join();
}

void LoopbackHttpServer::Route(const std::string& path, Answer answer) {
    RouteFn(path, [answer](const Request&) { return answer; });
}

void LoopbackHttpServer::RouteFn(const std::string& path, std::function<Answer(const Request&)> fn) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = std::move(fn);
}

int LoopbackHttpServer::Port() const { return impl_->port; }

std::string LoopbackHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

int LoopbackHttpServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back; if a step fails, the
    // result is 1.
    addr.sin_port = 0;
    int port = 1;
    socklen_t len = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);  // bound but never listening: nothing accepts there
    return port;
}

}  // namespace Velmora::Test
