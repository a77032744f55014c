/*
 * Runs each GET as a coroutine on its own short-lived component. RequreInfo adds the component,
 * whose Init starts IeAnim; that awaits the request, logs a failure, schedules its own removal and
 * then reports to the callback. Init of the manager has to run first, since the base address is
 * read at each request.
 */
#include "net/QHttpMng.h"

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "net/NetSettings.h"
#include "net/QHttpName.h"

namespace Velmora {

void QHttpMng::Init() {
    const auto& hook = NetSettings::Get().httpUrl;
    strPath_ = hook ? hook() : std::string();
}

void QHttpMng::RequreInfo(const std::string& path, std::function<void(const std::string&)> callback) {
    if (strPath_.empty())
        Engine::Log::Warning("http request before the base address was set: " + QHttpName::AddressForLog(path));
    auto* help = gameObject()->AddComponent<QHttpHelp>();
    help->Init(strPath_ + path, std::move(callback));
}

void QHttpHelp::Init(const std::string& url, std::function<void(const std::string&)> callback) {
    // Both members are set before the coroutine starts because it reads them.
    url_ = url;
    callback_ = std::move(callback);
    StartCoroutine(IeAnim());
}

Engine::Routine QHttpHelp::IeAnim() {
    request_ = Engine::Http::Get(url_);
    co_await request_;
    const Engine::HttpResult& result = request_->result();
    std::string text;
    if (!result.ok() || result.status >= 400) {
        // Without a transport error the status is the message, such as "HTTP 404".
        std::string error = result.error.empty() ? "HTTP " + std::to_string(result.status) : result.error;
        Engine::Log::Error(QHttpName::AddressForLog(url_) + NetText("错误: ") + error);
    } else {
        text = result.body;
    }
    // Moved to a local so that the call below needs no member of the component already given to
    // Destroy.
    auto callback = std::move(callback_);
    request_.reset();
    Engine::Destroy(this);
    if (callback) {
        // A throwing callback is logged here and does not escape the coroutine.
        try {
            callback(text);
        } catch (const std::exception& e) {
            Engine::Log::Error("http callback failed: " + std::string(e.what()));
        }
    }
}

}  // namespace Velmora
