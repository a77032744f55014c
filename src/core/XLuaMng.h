#pragma once
// The host of the script layer. Nothing at start-up calls Init: until something does, no module is
// loaded and every global lookup finds nothing. Modules come from the shipped content; a module from
// the downloaded folder runs only when its detached Ed25519 signature (the file + ".sig") verifies with
// the build configuration's public key. Module files are deciphered with the build's file key.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppTypes.h"
#include "core/Singleton.h"
#include "engine/ScriptHost.h"

namespace Velmora {

class XLuaMng : public MonoSingleton<XLuaMng> {
public:
    std::unique_ptr<Engine::ScriptHost> luaEnv;
    std::map<std::string, Engine::ScriptValue> luaFunctions;

    XLuaMng();

    void Init();
    void LoadMain();
    // The deciphered text of a module ("ui.main" -> "Data/ui/main.qen"); nothing when the name is not
    // a dotted identifier, no file is found or it does not verify or decipher.
    std::optional<std::string> CustomLoader(const std::string& filepath);
    Engine::ScriptHost* LuaEnv() { return luaEnv.get(); }
    Engine::ScriptValue GetLuaFunction(const std::string& _Name);
    std::optional<std::vector<std::string>> GetExtraBundleNames(eSceneType sceneType);
    std::optional<std::vector<std::string>> GetExtraPrefabNames(eABType bundleType);
    void NetworkCallback(const std::string& funcName, const std::string& msg);
    bool IsInited() const { return inited_; }

    void Update() override;

    // The module file of a module name ("Data/ui/main/panel.qen"); "" when the name is refused.
    static std::string ModuleFile(const std::string& module);
    // Whether a detached Ed25519 signature over the bytes verifies with the PEM public key.
    static bool VerifySignature(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& signature,
                                const std::string& publicKeyPem);
    // AES-128-ECB with PKCS#7 padding; nothing (logged) when the key is not 16 bytes or the padding is bad.
    static std::optional<std::vector<uint8_t>> Decrypt(const std::vector<uint8_t>& bytes, const std::string& key);

private:
    bool inited_ = false;
};

}  // namespace Velmora
