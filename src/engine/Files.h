#pragma once
// File access of the engine: the shipped content folder (read-only), the persistent data folder (writable)
// and its platform sub-folders, whole-file reads, atomic whole-file writes, and checked relative names.
// Folders are kept without a trailing '/'. All functions take UTF-8 paths and never throw.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Files {
public:
    // The shipped content folder. Default: $VELMORA_CONTENT_DIR, else the source tree's content/, else
    // "content" in the working folder.
    static std::string ContentFolder();
    static void SetContentFolder(std::string folder);
    // The writable data folder. Default: $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
    // Created on the first write below it.
    static std::string PersistentFolder();
    static void SetPersistentFolder(std::string folder);
    // persistent + "/" + platform; with an empty platform name this is persistent + "/".
    static std::string PlatformFolder(std::string_view platform);
    // Both folders back to their defaults. For tests.
    static void Reset();

    // A relative name taken from data stays under its root: not empty, not absolute, no drive letter,
    // no backslash, no NUL, no ".." segment.
    static bool IsSafeRelativeName(std::string_view name);
    // root + "/" + name, or nothing (with an error line) when the name is not safe.
    static std::optional<std::string> Join(std::string_view root, std::string_view name);
    static std::optional<std::string> ContentPath(std::string_view name) { return Join(ContentFolder(), name); }
    static std::optional<std::string> PersistentPath(std::string_view name) {
        return Join(PersistentFolder(), name);
    }

    // Whole files; nothing when missing or unreadable (a missing file is not an error and logs nothing).
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);

    static bool Exists(const std::string& path);  // file or folder
    static bool IsFile(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // Bytes of a file; -1 when there is no such file.
    static int64_t Size(const std::string& path);

    // Writes the whole file atomically: a temporary file in the same folder, flushed to disk, then renamed
    // over the target, so an interrupted write leaves the previous file intact. Creates missing folders.
    static bool WriteBytes(const std::string& path, const void* data, size_t size);
    static bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        return WriteBytes(path, bytes.data(), bytes.size());
    }
    static bool WriteText(const std::string& path, std::string_view text) {
        return WriteBytes(path, text.data(), text.size());
    }

    // A file (not a folder). True when it was deleted; false when missing or on failure (logged).
    static bool Delete(const std::string& path);
    // Deletes every entry inside the folder; the folder itself stays. False on failure (logged).
    static bool ClearFolder(const std::string& path);
    // Deletes the folder with everything in it.
    static bool DeleteTree(const std::string& path);
    // The folder and its missing parents. True when it exists afterwards.
    static bool MakeDirs(const std::string& path);
    // Renames a file or folder (over an existing file).
    static bool Rename(const std::string& from, const std::string& to);
    // Names of the entries directly inside the folder, sorted; empty when missing.
    static std::vector<std::string> List(const std::string& path);
};

}  // namespace Engine
