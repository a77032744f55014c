/*
 * Reads the build configuration from JSON, checks it and keeps one copy for the process. Instance
 * fills the slot through Load on first use; Load parses the shipped file and then lets a
 * downloaded copy replace the edition and region. A failed load still yields a Config, with valid_
 * false, so callers must check IsValid.
 */
#include "core/Config.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "core/Singleton.h"

namespace Velmora {

namespace {
std::unique_ptr<Config>& Slot() {
    static std::unique_ptr<Config> config;
    return config;
}

// Leaves out untouched when the key is absent or not a string, which is how the defaults in Config
// survive.
void ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

// A candidate file's text, or nothing when missing or empty.
std::optional<std::string> ReadNonEmpty(const std::string& path) {
    auto text = Engine::Files::ReadText(path);
    if (!text || text->empty()) return std::nullopt;
    return text;
}
}  // namespace

std::optional<Config> Config::Parse(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Config> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // These flags make a syntax error return a discarded value instead of throwing, and allow
    // comments in the file.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    Config c;
    ReadText(j, "GameTypeStr", c.GameTypeStr);
    ReadText(j, "RegionTypeStr", c.RegionTypeStr);
    auto game = ParseEnum<eGameType>(c.GameTypeStr);
    if (!game) return fail("unknown GameTypeStr \"" + c.GameTypeStr.substr(0, 40) + "\"");
    auto region = ParseEnum<eRegionType>(c.RegionTypeStr);
    if (!region) return fail("unknown RegionTypeStr \"" + c.RegionTypeStr.substr(0, 40) + "\"");
    c.GameType = *game;
    c.RegionType = *region;
    // Derived, not read from the file: XianFeng gives High, every other edition Normal.
    c.UserType = c.GameType == eGameType::XianFeng ? eUserType::High : eUserType::Normal;
    ReadText(j, "HttpHostCN", c.HttpHostCN);
    ReadText(j, "HttpHostTW", c.HttpHostTW);
    ReadText(j, "HttpHostSG", c.HttpHostSG);
    ReadText(j, "HttpHostInside", c.HttpHostInside);
    ReadText(j, "CrashAppId", c.CrashAppId);
    ReadText(j, "SecretKey", c.SecretKey);
    ReadText(j, "ScriptPublicKeyPem", c.ScriptPublicKeyPem);
    c.valid_ = true;
    return c;
}

Config Config::Load() {
    const std::string name = "Config.json";
    auto shipped = Engine::Files::ContentPath(name);
    auto text = shipped ? ReadNonEmpty(*shipped) : std::nullopt;
    if (!text) {
        Engine::Log::Error("Config.json: the build configuration is missing; the client cannot start");
        // The hosts hold their defaults here too, so only IsValid tells this from a real
        // configuration.
        return Config{};
    }
    std::string why;
    auto c = Parse(*text, &why);
    if (!c) {
        Engine::Log::Error("Config.json: the build configuration is invalid (" + why + "); the client cannot start");
        return Config{};
    }
    // Keys, hosts and salts stay those of the shipped file: whoever serves the update must not choose
    // the key that checks downloaded scripts. A downloaded copy may only switch edition and region.
    c->source_ = *shipped;
    // A missing or empty copy passes the turn to the next path, but an invalid one ends the
    // search, even if the second folder holds a good copy.
    for (const std::string& path : {Engine::Files::PersistentFolder() + "/" + name,
                                    Engine::Files::PlatformFolder(Engine::Application::platform()) + "/" + name}) {
        auto copy = ReadNonEmpty(path);
        if (!copy) continue;
        auto d = Parse(*copy, &why);
        if (!d) {
            Engine::Log::Warning("Config.json: the downloaded copy " + path + " is ignored: " + why);
            break;
        }
        Engine::Log::Warning("Config.json: using the downloaded copy " + path + " (" + d->GameTypeStr + ", " +
                             d->RegionTypeStr + ")");
        // Parsed again because Config does not record which keys were present. Only key names are
        // collected for the warning, not their values.
        nlohmann::json j = nlohmann::json::parse(*copy, nullptr, false, true);
        std::string others;
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "GameTypeStr" && it.key() != "RegionTypeStr")
                    others += (others.empty() ? "" : ", ") + it.key();
        if (!others.empty())
            Engine::Log::Warning("Config.json: the downloaded copy may change only the edition and the region; "
                                 "ignored " + Engine::QuoteInput(others));
        c->GameTypeStr = d->GameTypeStr;
        c->RegionTypeStr = d->RegionTypeStr;
        c->GameType = d->GameType;
        c->RegionType = d->RegionType;
        // Follows GameType, so a copy that switches to XianFeng also brings High.
        c->UserType = d->UserType;
        c->override_ = path;
        break;
    }
    return *c;
}

Config& Config::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<Config>(Load());
        // Registered at each load; once the reset has run, references from Instance are dead and
        // the next call reads the files again.
        Detail::RegisterSingletonReset([] { Slot().reset(); });
    }
    return *slot;
}

void Config::ResetForTests() { Slot().reset(); }

void Config::SetForTests(const Config& config) {
    const bool had = static_cast<bool>(Slot());
    Slot() = std::make_unique<Config>(config);
    // Forced, so even a default-built Config counts as valid.
    Slot()->valid_ = true;
    // A slot that was already filled had its reset registered by whoever filled it.
    if (!had) Detail::RegisterSingletonReset([] { Slot().reset(); });
}

}  // namespace Velmora
