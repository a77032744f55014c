/*
 * Keeps the local settings in memory and in one JSON file: audio switches, speeds, the remembered
 * login and a small record per player. Init loads the file, and most setters change one field and
 * rewrite the whole file at once. SetPlayer picks the record that info points to; it has to follow
 * Init, which clears that pointer. The remembered password is stored only in sealed form, under a
 * random key kept in a file of its own in the same folder.
 */
#include "core/QGameSetupSingleton.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "core/AppServices.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace Velmora {

namespace {
constexpr int kMaxUsers = 10000;  // bound on the records read from the file
constexpr int kMaxServers = 10000;
// The sizes belong to AES-256-GCM: a 32-byte key, the cipher's default 12-byte IV, so no call to
// set its length is needed, and the full 16-byte tag.
constexpr size_t kKeyBytes = 32;
constexpr size_t kIvBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr const char* kSealPrefix = "v1:";

std::string SettingsPath() { return Engine::Files::PersistentFolder() + "/" + QGameSetupSingleton::keyName; }
std::string KeyPath() { return Engine::Files::PersistentFolder() + "/" + QGameSetupSingleton::keyFileName; }

// Sealed bytes are arbitrary and need not be valid UTF-8, which the JSON writer demands of
// strings; hex digits always are.
std::string ToHex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[p[i] >> 4]);
        out.push_back(digits[p[i] & 15]);
    }
    return out;
}

std::optional<std::vector<unsigned char>> FromHex(std::string_view s) {
    // An odd length cannot be whole bytes. Empty text passes and gives an empty vector, which
    // Unprotect then refuses by its size.
    if (s.size() % 2) return std::nullopt;
    auto val = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<unsigned char> out(s.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const int hi = val(s[2 * i]), lo = val(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return out;
}

// The device key: read from the key file, or made and written (mode 0600) when create is set.
std::optional<std::vector<unsigned char>> DeviceKey(bool create) {
    const std::string path = KeyPath();
    // A file of any other length counts as no key. With create set it is overwritten by a new key,
    // and text sealed under an earlier key no longer opens.
    if (auto bytes = Engine::Files::ReadBytes(path); bytes && bytes->size() == kKeyBytes)
        return std::vector<unsigned char>(bytes->begin(), bytes->end());
    if (!create) return std::nullopt;
    std::vector<unsigned char> key(kKeyBytes);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        Engine::Log::Error("customInfo: no random bytes for the device key");
        return std::nullopt;
    }
    // Created with mode 0600 from the start, never readable by others.
    Engine::Files::MakeDirs(Engine::Files::PersistentFolder());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The mode given to open applies only to a file it creates, so fchmod sets it on an existing
    // one too. A short write counts as failure, and fsync pushes the key to disk before anything
    // sealed with it is returned.
    bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
              ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; the other way round the
    // descriptor would leak.
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (!ok) {
        Engine::Log::Error("customInfo: cannot write the device key file");
        return std::nullopt;
    }
    return key;
}

// Null means the key is absent. A key holding JSON null still gives a pointer, so callers test the
// type as well.
const nlohmann::json* Find(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
}  // namespace

// ---------------------------------------------------------------- CustomInfos

void CustomInfos::LoginServer(int _Id) {
    // The last server changes on each login, while the list takes an id only once. Starting from
    // an empty list, logins to 3, 5 and 3 leave 3 as the last server and the list 3, 5.
    preServerId = _Id;
    if (std::find(connectedServerId.begin(), connectedServerId.end(), _Id) == connectedServerId.end())
        connectedServerId.push_back(_Id);
}

// emplace keeps a record that is already there, so adding the same id again changes nothing.
void CustomInfos::AddInfo(const std::string& _Id, const CustomInfo& record) { allUserInfo.emplace(_Id, record); }

std::string CustomInfos::ToJsonText() const {
    // The ordered type writes the fields in the order they are set here.
    nlohmann::ordered_json j;
    nlohmann::ordered_json users = nlohmann::ordered_json::object();
    for (const auto& [id, rec] : allUserInfo)
        users[id] = nlohmann::ordered_json{{"preArmyIndex", rec.preArmyIndex}, {"adRedPointTime", rec.adRedPointTime}};
    j["allUserInfo"] = std::move(users);
    j["preUserName"] = preUserName ? nlohmann::ordered_json(*preUserName) : nlohmann::ordered_json(nullptr);
    // This is the sealed text from Protect. An absent value is written as null, which FromJsonText
    // reads back as absent because it is not a string.
    j["prePwd"] = prePwd ? nlohmann::ordered_json(*prePwd) : nlohmann::ordered_json(nullptr);
    j["preServerId"] = preServerId;
    j["music"] = music;
    j["effect"] = effect;
    j["audioPower"] = audioPower;
    j["connectedServerId"] = connectedServerId;
    j["preRobotSpeed"] = preRobotSpeed;
    j["genre"] = genre;
    j["battleSpeedUp"] = battleSpeedUp;
    return j.dump();
}

std::optional<CustomInfos> CustomInfos::FromJsonText(const std::string& text) {
    // With exceptions off, broken text yields a discarded value. Only that, or a top level that is
    // not an object, fails the load; a missing field or one of the wrong type just keeps its
    // default.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    CustomInfos c;
    if (const auto* users = Find(j, "allUserInfo"); users && users->is_object()) {
        int n = 0;
        // n also counts the entries skipped for not being objects, so the bound holds for the
        // entries visited, not the records kept.
        for (auto it = users->begin(); it != users->end() && n < kMaxUsers; ++it, ++n) {
            if (!it->is_object()) continue;
            CustomInfo rec;
            if (const auto* v = Find(*it, "preArmyIndex"); v && v->is_number_integer()) rec.preArmyIndex = v->get<int>();
            if (const auto* v = Find(*it, "adRedPointTime"); v && v->is_number_integer())
                rec.adRedPointTime = v->get<std::int64_t>();
            c.allUserInfo.emplace(it.key(), rec);
        }
    }
    auto text_ = [&](const char* key, std::optional<std::string>& out) {
        if (const auto* v = Find(j, key); v && v->is_string()) out = v->get<std::string>();
    };
    text_("preUserName", c.preUserName);
    text_("prePwd", c.prePwd);
    if (const auto* v = Find(j, "preServerId"); v && v->is_number_integer()) c.preServerId = v->get<int>();
    if (const auto* v = Find(j, "music"); v && v->is_boolean()) c.music = v->get<bool>();
    if (const auto* v = Find(j, "effect"); v && v->is_boolean()) c.effect = v->get<bool>();
    // is_number takes whole numbers too, so both 1 and 0.5 are read.
    if (const auto* v = Find(j, "audioPower"); v && v->is_number()) c.audioPower = v->get<float>();
    if (const auto* v = Find(j, "connectedServerId"); v && v->is_array()) {
        for (size_t i = 0; i < v->size() && i < static_cast<size_t>(kMaxServers); ++i)
            if ((*v)[i].is_number_integer()) c.connectedServerId.push_back((*v)[i].get<int>());
    }
    if (const auto* v = Find(j, "preRobotSpeed"); v && v->is_number_integer()) c.preRobotSpeed = v->get<int>();
    if (const auto* v = Find(j, "genre"); v && v->is_boolean()) c.genre = v->get<bool>();
    if (const auto* v = Find(j, "battleSpeedUp"); v && v->is_boolean()) c.battleSpeedUp = v->get<bool>();
    return c;
}

// ---------------------------------------------------------------- protection

std::optional<std::string> QGameSetupSingleton::Protect(const std::string& clear) {
    // The first call makes the key file. The result is the prefix, then IV, ciphertext and tag in
    // hex: an 8-byte password gives 3 + 2 * (12 + 8 + 16) = 75 characters.
    auto key = DeviceKey(true);
    if (!key) return std::nullopt;
    unsigned char iv[kIvBytes];
    // A fresh IV for each call is essential, since GCM loses its protection when one repeats under
    // the same key. It also makes equal passwords seal to different texts.
    if (RAND_bytes(iv, sizeof iv) != 1) return std::nullopt;
    std::vector<unsigned char> out(clear.size() + 16);
    unsigned char tag[kTagBytes];
    int len = 0, total = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key->data(), iv) == 1 &&
              EVP_EncryptUpdate(ctx, out.data(), &len, reinterpret_cast<const unsigned char*>(clear.data()),
                                static_cast<int>(clear.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, out.data() + total, &len) == 1;
    total += len;
    // The tag exists only once the final step has run.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) == 1;
    // Reached on success and failure alike; freeing a null context does nothing.
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        Engine::Log::Error("customInfo: the password could not be protected");
        return std::nullopt;
    }
    return std::string(kSealPrefix) + ToHex(iv, sizeof iv) + ToHex(out.data(), static_cast<size_t>(total)) +
           ToHex(tag, sizeof tag);
}

std::optional<std::string> QGameSetupSingleton::Unprotect(const std::string& sealed) {
    if (sealed.rfind(kSealPrefix, 0) != 0) return std::nullopt;
    auto bytes = FromHex(std::string_view(sealed).substr(std::strlen(kSealPrefix)));
    // 28 bytes is the size for an empty password. Anything shorter would make n below negative.
    if (!bytes || bytes->size() < kIvBytes + kTagBytes) return std::nullopt;
    // No key is created here, as a new one could not open text sealed under the old.
    auto key = DeviceKey(false);
    if (!key) {
        Engine::Log::Warning("customInfo: the device key is missing; the remembered password is lost");
        return std::nullopt;
    }
    const unsigned char* iv = bytes->data();
    const unsigned char* data = iv + kIvBytes;
    // What lies between IV and tag: 36 bytes in all leave 8 of ciphertext.
    const int n = static_cast<int>(bytes->size() - kIvBytes - kTagBytes);
    unsigned char tag[kTagBytes];
    std::memcpy(tag, data + n, kTagBytes);
    std::vector<unsigned char> out(static_cast<size_t>(n) + 16);
    int len = 0, total = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key->data(), iv) == 1 &&
              EVP_DecryptUpdate(ctx, out.data(), &len, data, n) == 1;
    total = len;
    // The tag has to be set before the final step, which checks it and fails if the key, IV,
    // ciphertext or tag differs. The bytes already in out are unverified until then and are
    // returned only after it succeeds.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag) == 1 &&
         EVP_DecryptFinal_ex(ctx, out.data() + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        Engine::Log::Warning("customInfo: the remembered password does not open with this device's key");
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(total));
}

// ---------------------------------------------------------------- the settings

void QGameSetupSingleton::Init() {
    // info points into the settings replaced below and would dangle. SetPlayer must be called
    // again after each Init.
    info = nullptr;
    const std::string path = SettingsPath();
    auto text = Engine::Files::ReadText(path);
    if (!text) {
        // Directly in the persistent folder, else in its platform sub-folder.
        const std::string alt = Engine::Files::PlatformFolder(Engine::Application::platform()) + "/" + keyName;
        text = Engine::Files::ReadText(alt);
    }
    // No file, or an empty one, is a normal start: defaults, without a log line or a write.
    if (!text || text->empty()) {
        infos = CustomInfos{};
        return;
    }
    infos = CustomInfos::FromJsonText(*text);
    if (!infos) {
        const std::string aside = path + ".bad";
        Engine::Log::Error(std::string("customInfo: ") + keyName + " is not valid JSON; moved aside to " + aside +
                           " and the defaults are used");
        // Moving the file keeps its text from being overwritten by the next SaveInfo. Text that
        // came from the platform sub-folder stays where it is, as path is then no file.
        if (Engine::Files::IsFile(path)) Engine::Files::Rename(path, aside);
        infos = CustomInfos{};
    }
}

void QGameSetupSingleton::SaveInfo() {
    if (!infos) return;
    // Always writes to the persistent folder, even if Init read the sub-folder, and the next Init
    // looks here first. On failure the change lives on in memory only.
    if (!Engine::Files::WriteText(SettingsPath(), infos->ToJsonText()))
        Engine::Log::Error(std::string("customInfo: cannot write ") + keyName);
}

// Works before Init too, starting from defaults. A new player's record is not written to disk here
// but with the next save.
void QGameSetupSingleton::SetPlayer(const std::string& playerId) {
    if (!infos) infos = CustomInfos{};
    auto it = infos->allUserInfo.find(playerId);
    if (it == infos->allUserInfo.end()) it = infos->allUserInfo.emplace(playerId, CustomInfo{}).first;
    info = &it->second;
}

void QGameSetupSingleton::SetPlayer(const JsonPlayerModel& _Play) { SetPlayer(AppHooks().PlayerId(_Play)); }

void QGameSetupSingleton::ChangeAudioSetting(bool _Open, bool _Music) {
    if (!infos) return;
    (_Music ? infos->music : infos->effect) = _Open;
    SaveInfo();
}

bool QGameSetupSingleton::GetAudioSetting(bool _Music) const {
    // Before the settings exist both switches read as off.
    if (!infos) return false;
    return _Music ? infos->music : infos->effect;
}

void QGameSetupSingleton::SetPreUserName(const std::string& _PreName, const std::string& Pwd, int _ServerId) {
    if (!infos) infos = CustomInfos{};
    infos->preUserName = _PreName;
    // If sealing fails this clears the stored password, so an earlier one never stays beside the
    // new user name.
    infos->prePwd = Protect(Pwd);
    infos->LoginServer(_ServerId);
    SaveInfo();
}

const std::vector<int>& QGameSetupSingleton::GetConnectedIds() const {
    // Static, so the returned reference outlives the call when there are no settings.
    static const std::vector<int> none;
    return infos ? infos->connectedServerId : none;
}

std::optional<std::string> QGameSetupSingleton::GetPrePwdInfo() const {
    // No settings, no stored password and one that cannot be opened all look the same to the
    // caller.
    if (!infos || !infos->prePwd) return std::nullopt;
    return Unprotect(*infos->prePwd);
}

void QGameSetupSingleton::SetArmyIndex(int _Index) {
    // Without a player chosen by SetPlayer the index is dropped. Otherwise info lies inside infos,
    // so SaveInfo writes the change.
    if (!info) return;
    info->preArmyIndex = _Index;
    SaveInfo();
}

void QGameSetupSingleton::SetRobotSpeed(int _Index) {
    if (!infos) return;
    infos->preRobotSpeed = _Index;
    SaveInfo();
}

int QGameSetupSingleton::GetRobotSpeed() const {
    if (!infos) return 0;
    // The setter stores any number and the limit is applied on reading: -1, 0 and 1 give 1, while
    // 3 gives 3. A result of 0 therefore means there are no settings yet.
    return infos->preRobotSpeed < 2 ? 1 : infos->preRobotSpeed;
}

void QGameSetupSingleton::setGenre(bool value) {
    if (!infos) return;
    infos->genre = value;
    SaveInfo();
}

void QGameSetupSingleton::setBattleSpeedUp(bool value) {
    // Dropped without a log line when no settings exist; otherwise each call rewrites the file,
    // even if the value is unchanged.
    if (!infos) return;
    infos->battleSpeedUp = value;
    SaveInfo();
}

}  // namespace Velmora
