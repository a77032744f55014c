#pragma once
// The build configuration "Config.json": the edition and the region of the build, read once on first
// use. A copy in the persistent data folder (directly, else in its platform sub-folder) may switch the
// edition and the region when it names known ones; an unknown name there is ignored with a warning.
// Everything else (hosts, keys, salts) comes from the shipped copy only, so a downloaded file never
// chooses the key that checks downloaded scripts. Without a valid shipped configuration the client does
// not start (QApp checks IsValid).
#include <optional>
#include <string>
#include <string_view>

#include "core/EnumNames.h"

namespace Velmora {

#define VELMORA_EGAMETYPE(X)                                                                       \
    X(Dev, 0) X(Version, 1) X(ZhengShi, 2) X(AndroidChannel, 3) X(XianFeng, 4) X(PingCe, 5) X(Local, 6) \
    X(RezUda, 7) X(Inside, 8)
VELMORA_ENUM(eGameType, VELMORA_EGAMETYPE)

#define VELMORA_EREGIONTYPE(X) X(CN, 0) X(TW, 1) X(SG, 2) X(JP, 3)
VELMORA_ENUM(eRegionType, VELMORA_EREGIONTYPE)

#define VELMORA_EUSERTYPE(X) X(Normal, 0) X(Middle, 1) X(High, 2)
VELMORA_ENUM(eUserType, VELMORA_EUSERTYPE)

class Config {
public:
    std::string GameTypeStr;
    std::string RegionTypeStr;
    eGameType GameType = eGameType::Dev;
    eRegionType RegionType = eRegionType::CN;
    eUserType UserType = eUserType::Normal;

    // Per-build settings beside the edition and region (absent keys keep these values).
    // Host names of the HTTP services by region and of the local-network server.
    std::string HttpHostCN = "cn.velmora.example";
    std::string HttpHostTW = "tw.velmora.example";
    std::string HttpHostSG = "sg.velmora.example";
    std::string HttpHostInside = "192.168.1.100";
    // The crash reporter's application id.
    std::string CrashAppId = "0000000000";
    // The key of the file cipher of downloaded script modules (16 characters); empty when the build
    // has none. Never logged.
    std::string SecretKey;
    // The public key (PEM, Ed25519) that signs downloaded script modules; empty: downloaded modules
    // are ignored.
    std::string ScriptPublicKeyPem;

    // Whether a valid configuration was read.
    bool IsValid() const { return valid_; }
    // The shipped file the settings came from ("" when none was valid).
    const std::string& Source() const { return source_; }
    // The downloaded copy that chose the edition and the region ("" when none).
    const std::string& OverrideSource() const { return override_; }

    // Read on the first call and kept for the process.
    static Config& Instance();
    // Parses one configuration text; nothing (with the reason in *error) when it is not a JSON object
    // with a known "GameTypeStr" and "RegionTypeStr".
    static std::optional<Config> Parse(std::string_view text, std::string* error = nullptr);
    // Forgets the kept configuration (tests; a later Instance reads the files again).
    static void ResetForTests();
    // Installs a configuration (tests).
    static void SetForTests(const Config& config);

private:
    bool valid_ = false;
    std::string source_;
    std::string override_;
    static Config Load();
};

}  // namespace Velmora
