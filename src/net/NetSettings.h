#pragma once
// Settings and neighbour hooks of the network layer. The salts are deploy-time values of the build
// configuration and are never committed; the hooks stand in for subsystems this library does not link
// (text lookup, player data, app core, script layer, build configuration, hot update).
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include "core/Hooks.h"

namespace Velmora {

struct NetSettings {
    VELMORA_HOOKS_OF(NetSettings, "NetSettings", net);
    // Shared with the game server: appended to a request's JSON before hashing. Six characters.
    std::string signSalt;
    // Appended to the gift-code redemption's fields before hashing.
    std::string giftCodeSalt;

    // Region text lookup of the shown and logged Chinese texts; identity when unset.
    VELMORA_HOOK(text, getText, std::function<std::string(std::string_view)>);
    // The logged-in player's id; nullopt before login (no player record or no id).
    VELMORA_HOOK(player, playerId, std::function<std::optional<std::string>()>);
    // The app core's reconnect dialog, raised by "BreakConnect".
    VELMORA_HOOK(core, connectAgain, std::function<void()>);
    // The script layer's network callback: message name and message text.
    VELMORA_HOOK(core, networkCallback, std::function<void(const std::string&, const std::string&)>);
    // The base address of the HTTP services, ending in "/".
    VELMORA_HOOK(core, httpUrl, std::function<std::string()>);
    // The build's edition by its enumeration name ("Dev", "ZhengShi", "Inside", ...).
    VELMORA_HOOK(core, gameType, std::function<std::string()>);
    // The content version of the local version file (big, small); nullopt when there is none.
    VELMORA_HOOK(assets, versionInfo, std::function<std::optional<std::pair<int, int>>()>);
    // How long a blocking send may wait on a peer that does not read before the connection counts as broken.
    std::chrono::milliseconds sendTimeLimit{10000};

    static NetSettings& Get();
    // Back to no salts and no hooks (tests).
    static void Reset();
    // Reads "SignSalt" and "GiftCodeSalt" from the build configuration's JSON text; a bad text or a
    // signing salt that is not six characters is logged, and what could be read is kept.
    static bool LoadFromJsonText(std::string_view jsonText);
};

// The region text of a Chinese source text, through the hook.
std::string NetText(std::string_view source);

}  // namespace Velmora
