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

namespace Velmora {

struct NetSettings {
    // Shared with the game server: appended to a request's JSON before hashing. Six characters.
    std::string signSalt;
    // Appended to the gift-code redemption's fields before hashing.
    std::string giftCodeSalt;

    // Region text lookup of the shown and logged Chinese texts; identity when unset.
    std::function<std::string(std::string_view)> getText;
    // The logged-in player's id; nullopt before login (no player record or no id).
    std::function<std::optional<std::string>()> playerId;
    // The app core's reconnect dialog, raised by "BreakConnect".
    std::function<void()> connectAgain;
    // The script layer's network callback: message name and message text.
    std::function<void(const std::string&, const std::string&)> networkCallback;
    // The base address of the HTTP services, ending in "/".
    std::function<std::string()> httpUrl;
    // The build's edition by its enumeration name ("Dev", "ZhengShi", "Inside", ...).
    std::function<std::string()> gameType;
    // The content version of the local version file (big, small); nullopt when there is none.
    std::function<std::optional<std::pair<int, int>>()> versionInfo;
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
