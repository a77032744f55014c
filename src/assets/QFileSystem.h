#pragma once
// File access of the client: the shipped folder, the persistent data folder and its platform folder,
// whole-file reads and writes, and the file cipher (AES-128-ECB with PKCS7 padding) of the script files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetEnums.h"

namespace Velmora {

using Bytes = std::vector<uint8_t>;

class QPlatform {
public:
    static bool IsSimple() { return false; }
    static bool IsAndroid();
    static bool IsIOS();
    // "Windows", "iOS", "Android"; "" on any other platform.
    static std::string GetPlatformName();
    static std::string GetVersionFileName(bool which) { return which ? "versionInfo.txt" : "fileInfo.txt"; }
};

class QFileSystem {
public:
    // Folders without a trailing "/".
    static std::string PersistentDataPath();
    static std::string StreamingAssetsPath();
    static std::string StreamingAssetsPathForWWW();
    // persistent + "/" + platform name.
    static std::string LocalPlatformPath();
    // The shipped bundle folder (bundles are folders with an index).
    static std::string StreamingBundlePath();

    // The downloaded bundle when it is there, else the shipped one (not checked).
    static std::string GetAssetBundleFullPath(std::string_view name);

    // Nothing when missing. With decrypt the bytes pass through the cipher; a failed decryption gives
    // nothing too.
    static std::optional<Bytes> ReadFileData(std::string_view path, ePathType type, bool decrypt = false);
    static std::optional<std::string> ReadFileText(std::string_view path, ePathType type);

    // folder + "/" + name, written with the text (an empty file for an empty text).
    static std::string SetFileData(const std::string& folder, const std::string& name, std::string_view text);
    // Replaces the file; a file standing where its folder should be is deleted, missing folders made.
    static bool WriteData(const std::string& path, const Bytes& bytes);
    static bool CopyData(const std::string& oldPath, const std::string& newPath);
    static bool CreateFileWithBytes(const std::string& path, const Bytes& bytes, bool encrypt);
    static bool CreateFile(const std::string& path, std::string_view text, bool encrypt);
    static bool IsDirectoryExists(const std::string& path);
    static void CreateDirectory(const std::string& path);
    // Every entry inside the folder; the folder itself stays.
    static void DeleteDirectory(const std::string& path);
    static void DeleteFile(const std::string& path);
    // folder + file, joined without a separator.
    static void DeleteFile(const std::string& folder, const std::string& file) { DeleteFile(folder + file); }

    // The cipher. Nothing (logged) on a bad length, bad padding or a key that is not 16 bytes; an empty
    // input gives an empty output.
    static std::optional<Bytes> DecryptData(const Bytes& data);
    static std::optional<Bytes> EncryptData(const Bytes& data);
    // The key: the UTF-8 bytes of a 16-character setting of the build.
    static void SetSecretKey(std::string key);
    static bool HasSecretKey();

private:
    static std::optional<Bytes> ReadPersistentPathSync(std::string_view path);
    static std::optional<Bytes> ReadStreamingAssetsPathSync(std::string_view path);
};

}  // namespace Velmora
