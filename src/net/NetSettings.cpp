/*
 * Keeps one process-wide settings object, which the loader fills with salts and other code reads
 * through Get. NetText shows how hooks are used: call it if set, else take a default.
 */
#include "net/NetSettings.h"

#include <nlohmann/json.hpp>

#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "core/Hooks.h"

namespace Velmora {

NetSettings& NetSettings::Get() {
    static NetSettings settings;
    return settings;
}

// Assigns into the same object, so references from Get stay valid while salts, hooks and the time
// limit return to their defaults.
void NetSettings::Reset() { Get() = NetSettings{}; }
namespace {
const Hooks::Owner<NetSettings> kNetSettingsHooks{&NetSettings::Get, nullptr, &NetSettings::Reset};
}  // namespace

bool NetSettings::LoadFromJsonText(std::string_view jsonText) {
    if (!Engine::CheckJsonDepth(jsonText, "network settings")) return false;
    // The false turns exceptions off; malformed text comes back as a discarded value.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Engine::Log::Error("network settings: the configuration text is not a JSON object");
        return false;
    }
    bool ok = true;
    auto& s = Get();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) continue;
        if (it.key() == "SignSalt") {
            s.signSalt = it.value().get<std::string>();
        } else if (it.key() == "GiftCodeSalt") {
            s.giftCodeSalt = it.value().get<std::string>();
        }
    }
    // Tests the stored salt, so a text without "SignSalt" passes if an earlier load set six bytes.
    if (s.signSalt.size() != 6) {
        Engine::Log::Error("network settings: the signing salt must be six characters");
        ok = false;
    }
    return ok;
}

std::string NetText(std::string_view source) {
    const auto& hook = NetSettings::Get().getText;
    if (hook) return hook(source);
    return std::string(source);
}

}  // namespace Velmora
