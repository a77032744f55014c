#pragma once
// HTTP GETs to the services of the build's region and edition: a base address and a path that the
// feature builds (see QHttpName). Each request in flight is a QHttpHelp on the manager's object; the
// callback gets the body text, or "" on any failure.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/Object.h"

namespace Engine {
class HttpRequest;
}

namespace Velmora {

class QHttpMng : public MonoSingleton<QHttpMng> {
public:
    // The base address from the build configuration, ending in "/"; called once before the first request.
    void Init();
    // Starts a GET of the base address followed by the path and returns at once.
    void RequreInfo(const std::string& path, std::function<void(const std::string&)> callback);

    const std::string& strPath() const { return strPath_; }

private:
    std::string strPath_;
};

class QHttpHelp : public Engine::Behaviour {
public:
    void Init(const std::string& url, std::function<void(const std::string&)> callback);

private:
    Engine::Routine IeAnim();

    std::string url_;
    std::function<void(const std::string&)> callback_;
    std::shared_ptr<Engine::HttpRequest> request_;
};

}  // namespace Velmora
