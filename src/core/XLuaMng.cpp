/*
 * Hosts the script engine: it finds, checks and deciphers module files, runs the entry modules and
 * passes game calls on to script globals. Init installs CustomLoader as the module loader and a
 * factory for script panels, then LoadMain requires the entry modules, which come back through
 * CustomLoader. The factory wraps a script table in LuaPanel, so the panel code sees an ordinary
 * ILuaPanel. Calls into the script test luaEnv first and do nothing, or return an empty result,
 * without it.
 */
#include "core/XLuaMng.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "core/QApp.h"
#include "core/QUIPanel.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace Velmora {

namespace {
// A script panel object seen through the panel contract.
class LuaPanel : public ILuaPanel {
public:
    explicit LuaPanel(std::shared_ptr<Engine::ScriptObject> obj) : obj_(std::move(obj)) {}
    // The script gets the name of the panel's object, or an empty string for a null panel.
    void Init(QLuaUIPanel* panel) override { Call("Init", {panel ? panel->gameObject()->name() : std::string()}); }
    // Only the number of arguments crosses into the script, not their values.
    void Enter(const PanelArgs& args) override { Call("Enter", {static_cast<int>(args.size())}); }
    void UpdatePanel() override { Call("UpdatePanel"); }
    void Exit() override { Call("Exit"); }
    void End() override { Call("End"); }

private:
    // A method the script object lacks is skipped, so a script panel may define just the steps it
    // needs.
    void Call(const char* name, const Engine::ScriptArgs& args = {}) {
        if (obj_ && obj_->HasMethod(name)) obj_->Call(name, args);
    }
    std::shared_ptr<Engine::ScriptObject> obj_;
};
}  // namespace

XLuaMng::XLuaMng() : luaEnv(std::make_unique<Engine::ScriptHost>()) {}

std::string XLuaMng::ModuleFile(const std::string& module) {
    // Checked before the dots become slashes, because the result is used as a path below the
    // content folders.
    if (!QLuaUIPanel::IsDottedIdentifier(module)) return {};
    std::string path = module;
    for (char& c : path)
        if (c == '.') c = '/';
    return "Data/" + path + ".qen";
}

bool XLuaMng::VerifySignature(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& signature,
                              const std::string& publicKeyPem) {
    // An Ed25519 signature is 64 bytes long; other sizes and an empty key fail before OpenSSL is
    // called.
    if (publicKeyPem.empty() || signature.size() != 64) return false;
    BIO* bio = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    if (bio) BIO_free(bio);
    if (!key) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Ed25519 hashes the message itself, so the digest type must be null and the whole message
    // goes into one EVP_DigestVerify call. Only a result of 1 means a match; 0 and negative values
    // are failures.
    bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
              EVP_DigestVerify(ctx, signature.data(), signature.size(), bytes.data(), bytes.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

std::optional<std::vector<uint8_t>> XLuaMng::Decrypt(const std::vector<uint8_t>& bytes, const std::string& key) {
    if (key.size() != 16) {
        Engine::Log::Error("XLuaMng: the build has no 16-character file key");
        return std::nullopt;
    }
    // One spare block, since OpenSSL may write up to a block more than it is given; the buffer is
    // cut to the real length at the end.
    std::vector<uint8_t> out(bytes.size() + 16);
    int len = 0, total = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx &&
              EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                 nullptr) == 1 &&
              EVP_DecryptUpdate(ctx, out.data(), &len, bytes.data(), static_cast<int>(bytes.size())) == 1;
    // Saved now because the final call overwrites len with the size of the last block.
    total = len;
    // The padding is checked here, so a wrong key or a damaged file usually shows up at this step.
    ok = ok && EVP_DecryptFinal_ex(ctx, out.data() + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        Engine::Log::Error("XLuaMng: a module file does not decipher");
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(total));
    return out;
}

std::optional<std::string> XLuaMng::CustomLoader(const std::string& filepath) {
    const std::string file = ModuleFile(filepath);
    if (file.empty()) {
        Engine::Log::Error("XLuaMng: refused module name \"" + filepath.substr(0, 80) + "\"");
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes;
    // A downloaded copy counts only with a verified signature.
    for (const std::string& root : {Engine::Files::PersistentFolder(),
                                    Engine::Files::PlatformFolder(Engine::Application::platform())}) {
        auto path = Engine::Files::Join(root, file);
        if (!path || !Engine::Files::IsFile(*path)) continue;
        const std::string& pem = Config::Instance().ScriptPublicKeyPem;
        if (pem.empty()) {
            Engine::Log::Warning("XLuaMng: downloaded module " + file + " ignored: the build names no signing key");
            break;
        }
        auto data = Engine::Files::ReadBytes(*path);
        auto sig = Engine::Files::ReadBytes(*path + ".sig");
        if (data && sig && VerifySignature(*data, *sig, pem)) {
            bytes = std::move(data);
        } else {
            Engine::Log::Warning("XLuaMng: downloaded module " + file + " ignored: its signature does not verify");
        }
        // The first folder that holds the file decides. A copy that fails its check is not looked
        // for in the next folder: the search goes straight to the shipped content.
        break;
    }
    if (!bytes) {
        auto shipped = Engine::Files::ContentPath(file);
        if (shipped) bytes = Engine::Files::ReadBytes(*shipped);
    }
    if (!bytes) return std::nullopt;
    // The signature covers the file as stored, so deciphering comes after the check. Shipped files
    // pass through the same step.
    auto clear = Decrypt(*bytes, QApp::SecretKey());
    if (!clear) return std::nullopt;
    return std::string(clear->begin(), clear->end());
}

void XLuaMng::Init() {
    if (!luaEnv || !luaEnv->valid()) return;
    // Must be set before LoadMain, whose require calls need the loader.
    luaEnv->SetModuleLoader([this](const std::string& name) { return CustomLoader(name); });
    inited_ = true;
    // The factory is static and would outlive this instance, so it is cleared along with the
    // singletons.
    Detail::RegisterSingletonReset([] { QLuaUIPanel::factory = nullptr; });
    QLuaUIPanel::factory = [](const std::string& className) -> std::shared_ptr<ILuaPanel> {
        // Looked up at each call instead of capturing this, so the factory follows the current
        // instance.
        XLuaMng& mng = XLuaMng::Instance();
        // The class name is pasted into the source text below, so anything but a dotted identifier
        // is refused first.
        if (!mng.luaEnv || !QLuaUIPanel::IsDottedIdentifier(className)) return nullptr;
        Engine::ScriptResults r = mng.luaEnv->Eval("return " + className + ".new()", "QLuaUIPanel");
        // Only a table with an object behind it can serve as a panel; any other result gives null.
        if (r.empty() || r.front().kind != Engine::ScriptValue::Kind::Table || !r.front().object) return nullptr;
        return std::make_shared<LuaPanel>(r.front().object);
    };
    LoadMain();
}

void XLuaMng::LoadMain() {
    if (!luaEnv) return;
    luaEnv->Eval("require('main')", "chunk");
    luaEnv->Eval("require('hotfix.hotfix')", "chunk");
}

Engine::ScriptValue XLuaMng::GetLuaFunction(const std::string& _Name) {
    auto it = luaFunctions.find(_Name);
    if (it != luaFunctions.end()) return it->second;
    if (!luaEnv) return {};
    Engine::ScriptValue v = luaEnv->GetGlobal(_Name);
    // A nil is not stored, so a function the script defines later is still found. Once stored, the
    // value is returned even if the script reassigns the global.
    if (!v.isNil()) luaFunctions.emplace(_Name, v);
    return v;
}

std::optional<std::vector<std::string>> XLuaMng::GetExtraBundleNames(eSceneType sceneType) {
    // An absent result says that the script does not define the function, which a caller can tell
    // apart from an empty list.
    if (!luaEnv || !luaEnv->HasGlobal("GetExtraBundleNames")) return std::nullopt;
    return luaEnv->CallGlobalForStringList("GetExtraBundleNames", {static_cast<int>(sceneType)});
}

std::optional<std::vector<std::string>> XLuaMng::GetExtraPrefabNames(eABType bundleType) {
    if (!luaEnv || !luaEnv->HasGlobal("GetExtraPrefabNames")) return std::nullopt;
    return luaEnv->CallGlobalForStringList("GetExtraPrefabNames", {static_cast<int>(bundleType)});
}

void XLuaMng::NetworkCallback(const std::string& funcName, const std::string& msg) {
    if (!luaEnv || !luaEnv->HasGlobal("NetworkCallback")) return;
    luaEnv->CallGlobal("NetworkCallback", {funcName, msg});
}

void XLuaMng::Update() {
    if (luaEnv) luaEnv->Tick();
}

}  // namespace Velmora
