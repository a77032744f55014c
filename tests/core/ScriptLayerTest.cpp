/*
 * Drives the black-screen fade and the Lua script layer inside a test app world. The fade tests
 * advance engine time and check when the two callbacks of Hide run and what the image looks like
 * then. The script tests write enciphered modules below the persistent folder and load them back
 * through CustomLoader or Init. Encrypt makes the module bytes, and Keys makes a signature over
 * them with the matching public key. The file key and the public key reach the loader through
 * Config, so SetForTests has to run before the load that depends on them.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

#include "AppWorld.h"
#include "core/BlackMng.h"
#include "core/QUIPanel.h"
#include "core/XLuaMng.h"
#include "engine/Files.h"
#include "engine/Time.h"

namespace Velmora::CoreTest {
namespace {

// The base SetUp runs before BuildMain, which works on the world it prepares. The script tests
// further down use AppWorld without BuildMain.
class BlackMngTest : public AppWorld {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        BuildMain();
    }
};

// With no Show before it, Hide runs both callbacks before it returns, the covered one first; no
// time is advanced here.
TEST_F(BlackMngTest, HideWithoutASequenceCallsBothAtOnce) {
    std::vector<std::string> seen;
    BlackMng::Instance().Hide([&] { seen.push_back("black"); }, [&] { seen.push_back("finish"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"black", "finish"}));
}

TEST_F(BlackMngTest, CoveredAfterOneAndAHalfSecondsFinishedAfterTwoAndAHalf) {
    std::vector<std::pair<std::string, float>> seen;
    auto& black = BlackMng::Instance();
    black.Show(true);
    // The expected times are absolute engine times, so they hold only because the clock is still
    // near zero when the fade starts.
    black.Hide([&] { seen.emplace_back("black", Engine::Time::time()); },
               [&] { seen.emplace_back("finish", Engine::Time::time()); });
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(black.imgBlack->raycastTarget);
    // The image is already opaque at 1.0 s, half a second before the covered callback is due. The
    // next step ends at 2.6 s, just past the finish at 2.5 s.
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(black.imgBlack->alpha(), 1.0f, 1e-4f);
    AdvanceSeconds(1.6f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].second, 1.5f, 0.05f);
    EXPECT_NEAR(seen[1].second, 2.5f, 0.05f);
    EXPECT_FALSE(black.imgBlack->raycastTarget);
    EXPECT_FLOAT_EQ(black.imgBlack->alpha(), 0.0f);
}

TEST_F(BlackMngTest, ShowAgainRestartsFromAlphaZeroWithTheLatestRoutines) {
    std::vector<std::string> seen;
    auto& black = BlackMng::Instance();
    black.Show(false);
    black.Hide([&] { seen.push_back("old"); }, nullptr);
    AdvanceSeconds(1.0f);
    // The first run would have called "old" at 1.5 s, half a second after this restart. The empty
    // list a full second later shows that the second Show dropped it, and "new" counts its 1.5 s
    // from here.
    black.Show(false);
    EXPECT_FLOAT_EQ(black.imgBlack->alpha(), 0.0f);
    // A red channel of 1 means that the image is not black after Show(false).
    EXPECT_FLOAT_EQ(black.imgBlack->color().r, 1.0f);
    black.Hide([&] { seen.push_back("new"); }, nullptr);
    AdvanceSeconds(1.0f);
    EXPECT_TRUE(seen.empty());
    AdvanceSeconds(0.6f);
    EXPECT_EQ(seen, (std::vector<std::string>{"new"}));
}

class XLuaMngTest : public AppWorld {};

// Dots become slashes, with Data/ in front and .qen behind. A name with an empty part, a
// separator, a blank or a leading digit gives an empty path, so a name such as ".." cannot lead
// out of the Data folder. IsDottedIdentifier has to refuse the same names.
TEST_F(XLuaMngTest, ModuleNamesAndClassNames) {
    EXPECT_EQ(XLuaMng::ModuleFile("ui.main.panel"), "Data/ui/main/panel.qen");
    EXPECT_EQ(XLuaMng::ModuleFile("main"), "Data/main.qen");
    for (const char* bad : {"", "..", "a..b", "/etc/passwd", "a/b", "a.", ".a", "1a", "a b", "a\\b"}) {
        EXPECT_EQ(XLuaMng::ModuleFile(bad), "") << bad;
        EXPECT_FALSE(QLuaUIPanel::IsDottedIdentifier(bad)) << bad;
    }
    EXPECT_TRUE(QLuaUIPanel::IsDottedIdentifier("ui.Panel_2"));
}

TEST_F(XLuaMngTest, NothingLoadsBeforeInit) {
    auto& lua = XLuaMng::Instance();
    EXPECT_FALSE(lua.IsInited());
    EXPECT_FALSE(lua.GetExtraBundleNames(eSceneType::Game));
    EXPECT_FALSE(lua.GetExtraPrefabNames(eABType::GamePrefab));
    EXPECT_TRUE(lua.GetLuaFunction("main").isNil());
    // Nothing is asserted about this call; it only has to return quietly while no script is
    // loaded.
    lua.NetworkCallback("a", "b");
    EXPECT_FALSE(QLuaUIPanel::factory);
}

// AES-128 in ECB mode with OpenSSL's default padding. OpenSSL reads 16 key bytes without knowing
// the string's length, so the key must hold at least 16 characters.
std::vector<uint8_t> Encrypt(const std::string& text, const std::string& key) {
    // Padding adds at most one 16-byte block, so 32 spare bytes are enough, and the resize at the
    // end trims the rest. "return 'shipped'" has exactly 16 characters and still grows to 32
    // bytes.
    std::vector<uint8_t> out(text.size() + 32);
    int len = 0, total = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr);
    EVP_EncryptUpdate(ctx, out.data(), &len, reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
    total = len;
    // The padded last block goes behind what the update wrote, so the offset must be the length so
    // far and not zero.
    EVP_EncryptFinal_ex(ctx, out.data() + total, &len);
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(total));
    return out;
}

// Holds a fresh Ed25519 key pair for one test: the private half signs, and the public half is
// exported as PEM text for Config. The struct owns the OpenSSL key and frees it in its destructor.
struct Keys {
    std::string publicPem;
    std::vector<uint8_t> Sign(const std::vector<uint8_t>& bytes) const {
        // An Ed25519 signature is always 64 bytes long; n passes that capacity in.
        std::vector<uint8_t> sig(64);
        size_t n = sig.size();
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        // The digest argument stays null because Ed25519 does its own hashing, and for the same
        // reason the data is signed in one call instead of in pieces.
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(ctx, sig.data(), &n, bytes.data(), bytes.size());
        EVP_MD_CTX_free(ctx);
        return sig;
    }
    Keys() {
        EVP_PKEY_CTX* pctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(pctx);
        EVP_PKEY_keygen(pctx, &key);
        EVP_PKEY_CTX_free(pctx);
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key);
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        // The data pointer leads into the BIO's own buffer, so the text must be copied before the
        // BIO is freed.
        publicPem.assign(data, static_cast<size_t>(n));
        BIO_free(bio);
    }
    ~Keys() { EVP_PKEY_free(key); }
    // Starts as null so that key generation allocates a new key. Member initialisers run before
    // the constructor body, even though this one stands below it.
    EVP_PKEY* key = nullptr;
};

// Walks one module through four states: no public key, a bad signature, a good signature, and a
// wrong file key. The shipped copy is used until the downloaded one verifies.
TEST_F(XLuaMngTest, DownloadedModulesRunOnlyWithAVerifiedSignature) {
    const std::string fileKey = "0123456789abcdef";  // a made-up key
    Keys keys;
    Config c = *Config::Parse(R"({"GameTypeStr": "Dev", "RegionTypeStr": "CN"})");
    c.SecretKey = fileKey;
    Config::SetForTests(c);
    // The shipped root is a subfolder of the persistent one, so both copies share the relative
    // name Data/ui/m.qen and differ only in their root and their text.
    Engine::Files::SetContentFolder(persistentFolder() + "/shipped");
    ASSERT_TRUE(Engine::Files::WriteBytes(persistentFolder() + "/shipped/Data/ui/m.qen", Encrypt("return 'shipped'", fileKey)));
    const auto downloaded = Encrypt("return 'downloaded'", fileKey);
    ASSERT_TRUE(Engine::Files::WriteBytes(persistentFolder() + "/Data/ui/m.qen", downloaded));
    auto& lua = XLuaMng::Instance();
    // No signing key in the build: the downloaded copy is ignored.
    EXPECT_EQ(lua.CustomLoader("ui.m"), "return 'shipped'");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "names no signing key"));
    c.ScriptPublicKeyPem = keys.publicPem;
    Config::SetForTests(c);
    // A bad signature: ignored.
    auto sig = keys.Sign(downloaded);
    auto bad = sig;
    // One flipped bit keeps the length at 64, so the refusal has to come from the verification and
    // not from a size check.
    bad[0] ^= 1;
    ASSERT_TRUE(Engine::Files::WriteBytes(persistentFolder() + "/Data/ui/m.qen.sig", bad));
    EXPECT_EQ(lua.CustomLoader("ui.m"), "return 'shipped'");
    ASSERT_TRUE(Engine::Files::WriteBytes(persistentFolder() + "/Data/ui/m.qen.sig", sig));
    EXPECT_EQ(lua.CustomLoader("ui.m"), "return 'downloaded'");
    // A wrong file key fails instead of handing back the bytes.
    c.SecretKey = "fedcba9876543210";
    Config::SetForTests(c);
    // The signature covers the enciphered bytes, so it still matches. What fails is the
    // deciphering, and the result is no value, not garbled text.
    EXPECT_FALSE(lua.CustomLoader("ui.m"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "does not decipher"));
    EXPECT_FALSE(log.Contains(fileKey));
}

// Init must carry on after the hot-fix module fails to load: main still runs, its global function
// answers GetExtraPrefabNames, and the panel factory is set.
TEST_F(XLuaMngTest, InitLoadsMainAndScriptPanels) {
    const std::string fileKey = "0123456789abcdef";
    Config c = *Config::Parse(R"({"GameTypeStr": "Dev", "RegionTypeStr": "CN"})");
    c.SecretKey = fileKey;
    Config::SetForTests(c);
    Engine::Files::SetContentFolder(persistentFolder() + "/shipped");
    ASSERT_TRUE(Engine::Files::WriteBytes(
        persistentFolder() + "/shipped/Data/main.qen",
        Encrypt("function GetExtraPrefabNames(g) return {'LuaPanel'} end\n"
                "ui = {P = {new = function() return {Init = function(self, name) initName = name end} end}}",
                fileKey)));
    auto& lua = XLuaMng::Instance();
    lua.Init();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "hotfix"));  // the hot-fix module is absent
    EXPECT_EQ(lua.GetExtraPrefabNames(eABType::GamePrefab), (std::vector<std::string>{"LuaPanel"}));
    ASSERT_TRUE(QLuaUIPanel::factory);
    // No file is written for ui.P. The factory finds the name through the global table that main
    // defined, and gives nothing for a name missing from it.
    EXPECT_TRUE(QLuaUIPanel::factory("ui.P"));
    EXPECT_FALSE(QLuaUIPanel::factory("ui.Missing"));
    // The factory is static and would outlive this test, while NothingLoadsBeforeInit expects it
    // to be empty.
    QLuaUIPanel::factory = nullptr;
}

}  // namespace
}  // namespace Velmora::CoreTest
