/*
 * Resolves names to the shipped, persistent and platform folders, reads and writes whole files
 * there, and runs the script cipher over their bytes. A read checks the name, picks a folder by
 * path type and, when asked, decrypts the bytes it found; text reads take the same route without
 * the cipher. Writes take full paths instead and end in the engine's file layer. The cipher key is
 * the one piece of shared state, and it has to be set before any non-empty data is encrypted or
 * decrypted.
 */
#include "assets/QFileSystem.h"

#include <openssl/evp.h>

#include <memory>

#include "assets/AssetHooks.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace Velmora {

using Engine::Files;

namespace {
// Built on first use, so the setter and the cipher reach the same string whatever the order of
// static initialisation.
std::string& Key() {
    static std::string key;
    return key;
}

std::optional<Bytes> RunCipher(const Bytes& data, bool encrypt) {
    // Comes before the key check, so empty data succeeds even when no key has been set.
    if (data.empty()) return data;
    const std::string& key = Key();
    if (key.size() != 16) {
        Engine::Log::Error("QFileSystem: the file key is not set to 16 bytes");
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1) {
        Engine::Log::Error("QFileSystem: cipher set-up failed");
        return std::nullopt;
    }
    // One extra block leaves room for padding: 16 input bytes encrypt to 32, 20 also to 32.
    // Decryption never yields more than its input.
    Bytes out(data.size() + 16);
    int n1 = 0;
    int n2 = 0;
    // The final step writes behind the n1 bytes already produced. When decrypting it also checks
    // the padding, so a wrong key usually shows up here and not in the update.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) {
        Engine::Log::Error(encrypt ? "QFileSystem: encryption failed"
                                   : "QFileSystem: decryption failed (wrong length, key or padding)");
        return std::nullopt;
    }
    // Cuts the buffer to the bytes really written; 32 encrypted bytes holding a 20-byte text
    // shrink back to 20.
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}
}  // namespace

bool QPlatform::IsAndroid() { return Engine::Application::platform() == "Android"; }
bool QPlatform::IsIOS() { return Engine::Application::platform() == "iOS"; }
std::string QPlatform::GetPlatformName() {
    const std::string& p = Engine::Application::platform();
    if (p == "Windows" || p == "iOS" || p == "Android") return p;
    return "";
}

std::string QFileSystem::PersistentDataPath() { return Files::PersistentFolder(); }
std::string QFileSystem::StreamingAssetsPath() { return Files::ContentFolder(); }
std::string QFileSystem::StreamingAssetsPathForWWW() {
    return QPlatform::IsIOS() ? "file://" + StreamingAssetsPath() : StreamingAssetsPath();
}
std::string QFileSystem::LocalPlatformPath() { return PersistentDataPath() + "/" + QPlatform::GetPlatformName(); }
std::string QFileSystem::StreamingBundlePath() { return Engine::AssetBundles::Root(); }

std::string QFileSystem::GetAssetBundleFullPath(std::string_view name) {
    const std::string local = LocalPlatformPath() + "/" + std::string(name);
    // The index file marks a downloaded bundle as present; a folder without it is passed over in
    // favour of the shipped one.
    if (Files::IsSafeRelativeName(name) && Files::IsFile(local + "/index.json")) return local;
    return StreamingBundlePath() + "/" + std::string(name);
}

std::optional<Bytes> QFileSystem::ReadPersistentPathSync(std::string_view path) {
    if (!Files::IsSafeRelativeName(path)) return std::nullopt;
    std::string full = PersistentDataPath() + "/" + std::string(path);
    // The persistent root wins over the platform folder, so a file of the same name in the root
    // hides the downloaded copy.
    if (!Files::IsFile(full)) full = LocalPlatformPath() + "/" + std::string(path);
    return Files::ReadBytes(full);
}

std::optional<Bytes> QFileSystem::ReadStreamingAssetsPathSync(std::string_view path) {
    if (!Files::IsSafeRelativeName(path)) return std::nullopt;
    return Files::ReadBytes(StreamingAssetsPath() + "/" + std::string(path));
}

std::optional<Bytes> QFileSystem::ReadFileData(std::string_view path, ePathType type, bool decrypt) {
    std::optional<Bytes> data;
    switch (type) {
        case ePathType::StreamingAssets: data = ReadStreamingAssetsPathSync(path); break;
        case ePathType::PersistentData: data = ReadPersistentPathSync(path); break;
        case ePathType::Default:
            data = ReadPersistentPathSync(path);
            // An empty persistent file counts as missing here and the shipped copy is read
            // instead.
            if (!data || data->empty()) data = ReadStreamingAssetsPathSync(path);
            break;
        default: return std::nullopt;
    }
    // Runs after the folder is chosen: a persistent file that fails to decrypt gives nothing and
    // does not fall back to the shipped copy.
    if (data && decrypt) return DecryptData(*data);
    return data;
}

std::optional<std::string> QFileSystem::ReadFileText(std::string_view path, ePathType type) {
    auto data = ReadFileData(path, type, false);
    // An empty file reads as nothing, the same as a missing one.
    if (!data || data->empty()) return std::nullopt;
    return std::string(data->begin(), data->end());
}

std::string QFileSystem::SetFileData(const std::string& folder, const std::string& name, std::string_view text) {
    const std::string path = folder + "/" + name;
    // A failed write is only logged; the path is returned either way, so it is no proof that the
    // file exists.
    if (!Files::WriteText(path, text)) Engine::Log::Error("QFileSystem: cannot write " + path);
    return path;
}

bool QFileSystem::WriteData(const std::string& path, const Bytes& bytes) {
    if (!Files::IsFile(path)) {
        const auto slash = path.find_last_of('/');
        // Skips a bare name and a file directly below "/", where no parent folder name is left to
        // test. Only the immediate parent is examined.
        if (slash != std::string::npos && slash > 0) {
            const std::string folder = path.substr(0, slash);
            if (Files::IsFile(folder)) Files::Delete(folder);
        }
    }
    // The write is atomic: the old file stays whole until the new one is complete.
    return Files::WriteBytes(path, bytes);
}

bool QFileSystem::CopyData(const std::string& oldPath, const std::string& newPath) {
    auto bytes = Files::ReadBytes(oldPath);
    if (!bytes) return false;
    return WriteData(newPath, *bytes);
}

bool QFileSystem::CreateFileWithBytes(const std::string& path, const Bytes& bytes, bool encrypt) {
    std::optional<Bytes> data = bytes;
    if (encrypt) data = EncryptData(bytes);
    // Empty content is refused with or without encryption, since encrypting nothing yields
    // nothing. A failed encryption ends here too, leaving the old file untouched.
    if (!data || data->empty()) {
        Engine::Log::Error("Error! bytes is empty! can't write file:" + path);
        return false;
    }
    return Files::WriteBytes(path, *data);
}

bool QFileSystem::CreateFile(const std::string& path, std::string_view text, bool encrypt) {
    return CreateFileWithBytes(path, Bytes(text.begin(), text.end()), encrypt);
}

bool QFileSystem::IsDirectoryExists(const std::string& path) { return Files::IsDirectory(path); }
void QFileSystem::CreateDirectory(const std::string& path) { Files::MakeDirs(path); }
void QFileSystem::DeleteDirectory(const std::string& path) {
    if (Files::IsDirectory(path)) Files::ClearFolder(path);
}
void QFileSystem::DeleteFile(const std::string& path) {
    if (Files::IsFile(path)) Files::Delete(path);
}

std::optional<Bytes> QFileSystem::DecryptData(const Bytes& data) { return RunCipher(data, false); }
std::optional<Bytes> QFileSystem::EncryptData(const Bytes& data) { return RunCipher(data, true); }
// Any length is stored without complaint; a wrong one is reported only when the cipher next runs
// on non-empty data.
void QFileSystem::SetSecretKey(std::string key) { Key() = std::move(key); }
bool QFileSystem::HasSecretKey() { return Key().size() == 16; }

}  // namespace Velmora
