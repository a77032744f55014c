#pragma once
// The bridge to the phone's platform SDK: the game calls host methods by name with no argument, one int or
// one text; the host answers by calling back methods of the game by name with one text, delivered on the
// main thread. On the desktop a configured stand-in answers.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

class HostBridge {
public:
    using Callback = std::function<void(const std::string& arg)>;

    HostBridge();
    virtual ~HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // Calls into the host; the answer text is "" when the method answers nothing.
    virtual std::string Call(const std::string& method) = 0;
    virtual std::string Call(const std::string& method, int arg) = 0;
    virtual std::string Call(const std::string& method, const std::string& arg) = 0;
    std::string Call(const std::string& method, const char* arg) { return Call(method, std::string(arg)); }

    // The game's methods the host may call back.
    void SetCallback(const std::string& method, Callback callback);
    void RemoveCallback(const std::string& method);
    bool HasCallback(const std::string& method) const;
    // Host side, any thread: the callback of that name runs on the main thread at the next drain. A name
    // without a callback is logged and dropped; so is a delivery that arrives after the bridge is gone.
    void Deliver(const std::string& method, const std::string& arg);

    // The bridge in use: a desktop bridge with an empty configuration until one is set.
    static HostBridge& Current();
    static std::shared_ptr<HostBridge> CurrentShared();
    static void SetCurrent(std::shared_ptr<HostBridge> bridge);
    static void Reset();

protected:
    // Runs the callback of that name on the calling thread; false when there is none.
    bool InvokeNow(const std::string& method, const std::string& arg);

private:
    struct Callbacks {
        mutable std::mutex mutex;
        std::map<std::string, Callback> byName;
    };
    std::shared_ptr<Callbacks> callbacks_;
};

// Logs every call and answers from a JSON configuration: {"method": answer, ...}. An answer is a text
// (returned as is), a number or bool (returned as its JSON text), or an object
// {"return": text, "callbacks": [{"method": name, "arg": text}, ...]} whose callbacks are delivered
// after the call (a single "callback"/"arg" pair may stand in for the list).
class DesktopHostBridge : public HostBridge {
public:
    DesktopHostBridge();
    // A configuration that is not a JSON object is logged and treated as empty.
    explicit DesktopHostBridge(const std::string& configJson);
    ~DesktopHostBridge() override;
    // Reads the configuration file; a missing file gives an empty configuration.
    static std::shared_ptr<DesktopHostBridge> FromFile(const std::string& path);

    std::string Call(const std::string& method) override;
    std::string Call(const std::string& method, int arg) override;
    std::string Call(const std::string& method, const std::string& arg) override;
    using HostBridge::Call;

private:
    std::string Answer(const std::string& method, const std::string& shown);
    struct Config;
    std::unique_ptr<Config> config_;
};

}  // namespace Engine
