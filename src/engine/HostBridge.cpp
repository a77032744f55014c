/*
 * Passes calls by name between the game and its host, in both directions. The game registers
 * callbacks in a locked table, and Deliver queues a lookup in that table for the main thread, so
 * the host may call from other threads. The desktop version plays the host: it logs a call, finds
 * the answer in a JSON object and sends the configured callbacks through the same Deliver path.
 * One process-wide slot holds the bridge in use.
 */
#include "engine/HostBridge.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace Engine {

namespace {

std::mutex& CurrentMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<HostBridge>& CurrentSlot() {
    static std::shared_ptr<HostBridge> slot;
    return slot;
}

}  // namespace

HostBridge::HostBridge() : callbacks_(std::make_shared<Callbacks>()) {}

HostBridge::~HostBridge() = default;

void HostBridge::SetCallback(const std::string& method, Callback callback) {
    std::lock_guard lock(callbacks_->mutex);
    if (callback) callbacks_->byName[method] = std::move(callback);
    else callbacks_->byName.erase(method);
}

void HostBridge::RemoveCallback(const std::string& method) {
    std::lock_guard lock(callbacks_->mutex);
    callbacks_->byName.erase(method);
}

bool HostBridge::HasCallback(const std::string& method) const {
    std::lock_guard lock(callbacks_->mutex);
    return callbacks_->byName.count(method) > 0;
}

void HostBridge::Deliver(const std::string& method, const std::string& arg) {
    // The task holds the table weakly, so it can outlive the bridge and then does nothing. The
    // name is looked up when the task runs: a callback set after Deliver but before the drain
    // still gets the text.
    std::weak_ptr<Callbacks> weak = callbacks_;
    MainThread::Post([weak, method, arg] {
        auto callbacks = weak.lock();
        if (!callbacks) return;
        Callback fn;
        {
            // The function is copied under the lock and called after its release, so a callback
            // may set or remove callbacks, even itself, without a deadlock.
            std::lock_guard lock(callbacks->mutex);
            auto it = callbacks->byName.find(method);
            if (it != callbacks->byName.end()) fn = it->second;
        }
        if (!fn) {
            Log::Warning("HostBridge: no callback named " + method);
            return;
        }
        fn(arg);
    });
}

bool HostBridge::InvokeNow(const std::string& method, const std::string& arg) {
    Callback fn;
    {
        std::lock_guard lock(callbacks_->mutex);
        auto it = callbacks_->byName.find(method);
        if (it != callbacks_->byName.end()) fn = it->second;
    }
    if (!fn) return false;
    fn(arg);
    return true;
}

// The reference is good only while something still holds the bridge; code that must outlast a
// SetCurrent keeps the pointer from CurrentShared.
HostBridge& HostBridge::Current() { return *CurrentShared(); }

std::shared_ptr<HostBridge> HostBridge::CurrentShared() {
    std::lock_guard lock(CurrentMutex());
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_shared<DesktopHostBridge>();
    return slot;
}

void HostBridge::SetCurrent(std::shared_ptr<HostBridge> bridge) {
    // Declared before the lock so that it is destroyed after it: if this was the last pointer, the
    // old bridge's destructor runs with the mutex free.
    std::shared_ptr<HostBridge> old;
    std::lock_guard lock(CurrentMutex());
    old = std::move(CurrentSlot());
    CurrentSlot() = std::move(bridge);
}

void HostBridge::Reset() { SetCurrent(nullptr); }

struct DesktopHostBridge::Config {
    nlohmann::ordered_json answers = nlohmann::ordered_json::object();
};

DesktopHostBridge::DesktopHostBridge() : config_(std::make_unique<Config>()) {}

DesktopHostBridge::DesktopHostBridge(const std::string& configJson) : DesktopHostBridge() {
    // The delegated constructor has already stored an empty object, so each early return leaves a
    // usable bridge.
    if (!CheckJsonDepth(configJson, "HostBridge")) return;
    auto parsed = nlohmann::ordered_json::parse(configJson, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("HostBridge: the configuration is not a JSON object; every call answers nothing");
        return;
    }
    config_->answers = std::move(parsed);
}

// Defaulted here, where Config is a complete type, as the unique_ptr needs for its delete.
DesktopHostBridge::~DesktopHostBridge() = default;

std::shared_ptr<DesktopHostBridge> DesktopHostBridge::FromFile(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) {
        Log::Info("HostBridge: no configuration at " + path);
        return std::make_shared<DesktopHostBridge>();
    }
    return std::make_shared<DesktopHostBridge>(*text);
}

std::string DesktopHostBridge::Call(const std::string& method) { return Answer(method, method + "()"); }

std::string DesktopHostBridge::Call(const std::string& method, int arg) {
    return Answer(method, method + "(" + std::to_string(arg) + ")");
}

std::string DesktopHostBridge::Call(const std::string& method, const std::string& arg) {
    return Answer(method, method + "(\"" + arg + "\")");
}

// The argument of Call shows up in the log only; the answer depends on the method name alone. A
// configured 5 returns "5" and true returns "true", while null or an unknown method returns "".
std::string DesktopHostBridge::Answer(const std::string& method, const std::string& shown) {
    Log::Info("HostBridge: call " + shown);
    auto it = config_->answers.find(method);
    if (it == config_->answers.end() || it->is_null()) return "";
    const auto& a = *it;
    if (a.is_string()) return a.get<std::string>();
    if (!a.is_object()) return a.dump();

    std::string result;
    if (auto r = a.find("return"); r != a.end() && !r->is_null()) result = r->is_string() ? r->get<std::string>() : r->dump();
    auto textOf = [](const nlohmann::ordered_json& j, const char* key) {
        auto v = j.find(key);
        if (v == j.end() || v->is_null()) return std::string();
        return v->is_string() ? v->get<std::string>() : v->dump();
    };
    std::vector<std::pair<std::string, std::string>> calls;
    if (auto cb = a.find("callback"); cb != a.end() && cb->is_string()) calls.emplace_back(cb->get<std::string>(), textOf(a, "arg"));
    if (auto list = a.find("callbacks"); list != a.end() && list->is_array()) {
        for (const auto& c : *list) {
            if (c.is_object() && c.contains("method") && c["method"].is_string()) {
                calls.emplace_back(c["method"].get<std::string>(), textOf(c, "arg"));
            } else {
                Log::Warning("HostBridge: a callback of " + method + " in the configuration has no method name");
            }
        }
    }
    // Deliver only queues, so on the main thread the callbacks run at a later drain, after the
    // caller has its return value. The single pair goes first, then the list in its order.
    for (auto& [name, arg] : calls) Deliver(name, arg);
    return result;
}

}  // namespace Engine
