/*
 * Works out the two base folders and does the file work under them, through std::filesystem and,
 * for writes, raw POSIX calls. Both folders sit in one mutex-guarded static; each is decided at
 * its first read and stays until it is set again or reset. Names taken from data become paths
 * through Join, while the read and write functions take a finished path and do not check its name
 * again. Failures come back as values, often with a log line.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

// Stops at one character so that the root survives: "/a//" becomes "/a", while "/" stays "/".
std::string StripTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string DefaultContentFolder() {
    if (const char* env = std::getenv("VELMORA_CONTENT_DIR"); env && *env) return StripTrailingSlash(env);
    std::error_code ec;
#ifdef VELMORA_SOURCE_CONTENT_DIR
    // The build names the source tree's content folder (a compiler cache may hand __FILE__ over relative).
    if (fs::is_directory(VELMORA_SOURCE_CONTENT_DIR, ec)) return VELMORA_SOURCE_CONTENT_DIR;
#endif
    // This file lives in <repo>/src/engine/.
    fs::path here(__FILE__);
    if (here.is_absolute()) {
        // Each parent_path drops one element: /repo/src/engine/Files.cpp goes to /repo/src/engine,
        // /repo/src and then /repo, which gives /repo/content.
        fs::path content = here.parent_path().parent_path().parent_path() / "content";
        if (fs::is_directory(content, ec)) return content.string();
    }
    return "content";
}

std::string DefaultPersistentFolder() {
    // A relative or empty value is passed over, because the data folder would then move with the
    // working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return StripTrailingSlash(xdg) + "/velmora";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return StripTrailingSlash(home) + "/.local/share/velmora";
    }
    return "velmora-data";
}

struct Folders {
    std::mutex mutex;
    std::optional<std::string> content;
    std::optional<std::string> persistent;
};

Folders& F() {
    static Folders f;
    return f;
}

// An unset folder takes its default on first use.
std::string GetFolder(std::optional<std::string> Folders::*slot, std::string (*fallback)()) {
    // The fallback runs with the lock held, so it must not ask for a folder itself: the mutex is
    // not recursive. Its answer is stored, so a later change of the environment shows only after
    // Reset.
    auto& f = F();
    std::lock_guard lock(f.mutex);
    if (!(f.*slot)) f.*slot = fallback();
    return *(f.*slot);
}

void SetFolder(std::optional<std::string> Folders::*slot, std::string folder) {
    auto& f = F();
    std::lock_guard lock(f.mutex);
    f.*slot = StripTrailingSlash(std::move(folder));
}

// Control bytes in a logged name would garble the log.
std::string Printable(std::string_view s) {
    std::string out;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // turn into '?'.
    for (char c : s) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return out;
}

std::string ErrText(const std::error_code& ec) { return ec.message(); }

// write may take fewer bytes than asked: when 4 of 10 are taken, p moves on by 4 and n drops to 6
// for the next round. After false, errno still holds the cause, and WriteBytes reads it at once.
bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// A rename changes the folder and not the file, so the folder is flushed too, or a power cut could
// bring the old entry back. Failure is ignored because the new file is already in place.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string Files::ContentFolder() { return GetFolder(&Folders::content, DefaultContentFolder); }

void Files::SetContentFolder(std::string folder) { SetFolder(&Folders::content, std::move(folder)); }

std::string Files::PersistentFolder() { return GetFolder(&Folders::persistent, DefaultPersistentFolder); }

void Files::SetPersistentFolder(std::string folder) { SetFolder(&Folders::persistent, std::move(folder)); }

std::string Files::PlatformFolder(std::string_view platform) {
    return PersistentFolder() + "/" + std::string(platform);
}

void Files::Reset() {
    auto& f = F();
    std::lock_guard lock(f.mutex);
    f.content.reset();
    f.persistent.reset();
}

bool Files::IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    size_t start = 0;
    // Runs up to start == size, so the piece after the last '/' is checked too. Only a whole
    // segment counts: "a/../b" fails at its second segment, while "a..b" and "..." pass.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Files::Join(std::string_view root, std::string_view name) {
    if (!IsSafeRelativeName(name)) {
        Log::Error("Files: rejected the name \"" + Printable(name) + "\" under " + std::string(root));
        return std::nullopt;
    }
    std::string out(root);
    // An empty root means the working folder, never the file-system root.
    if (!out.empty() && out.back() != '/') out += '/';
    out.append(name);
    return out;
}

namespace {
template <class Bytes>
std::optional<Bytes> ReadWhole(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Files: cannot open " + path);
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty container, not nullopt.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("Files: cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

std::optional<std::vector<uint8_t>> Files::ReadBytes(const std::string& path) { return ReadWhole<std::vector<uint8_t>>(path); }

std::optional<std::string> Files::ReadText(const std::string& path) { return ReadWhole<std::string>(path); }

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool Files::IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

int64_t Files::Size(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return -1;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(n);
}

bool Files::WriteBytes(const std::string& path, const void* data, size_t size) {
    // Shared by the threads of this process; together with the process id it keeps two writers off
    // the same temporary name.
    static std::atomic<unsigned> counter{0};
    if (path.empty()) {
        Log::Error("Files: cannot write a file without a name");
        return false;
    }
    fs::path target(path);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    std::string name = target.filename().string();
    // Checked before MakeDirs, so a path such as "x/" is refused without creating a folder.
    if (name.empty() || name == "." || name == "..") {
        Log::Error("Files: cannot write " + path + ": not a file name");
        return false;
    }
    if (!MakeDirs(folder)) {
        Log::Error("Files: cannot write " + path + ": cannot create the folder " + folder);
        return false;
    }
    // Short and unique, so that the longest allowed target name still leaves room for it.
    std::string tmp = folder + "/.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_TRUNC empties a leftover of the same name. The target ends up with the mode of this new
    // file, 0644 less the umask, whatever the old one had.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
    // Saved at each failing step, because close and unlink below may overwrite errno; the first
    // error is the one logged.
    int err = ok ? 0 : errno;
    // Must come before the rename, or a crash could leave the target's name on a file whose data
    // never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // close stands first in the condition so that the descriptor is released after a failure too.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("Files: cannot write " + path + ": " + std::strerror(err));
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    // Looks at a link itself, so a link to a folder is deleted like a file and its target stays.
    auto st = fs::symlink_status(path, ec);
    if (ec || !fs::exists(st)) return false;
    if (fs::is_directory(st)) {
        Log::Error("Files: " + path + " is a folder, not a file");
        return false;
    }
    if (!fs::remove(path, ec)) {
        Log::Error("Files: cannot delete " + path + ": " + ErrText(ec));
        return false;
    }
    return true;
}

bool Files::ClearFolder(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return true;
    bool ok = true;
    for (auto it = fs::directory_iterator(path, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // An entry's error gets its own code: in ec it would end the loop and leave the remaining
        // entries in place.
        std::error_code rec;
        fs::remove_all(it->path(), rec);
        if (rec) {
            Log::Error("Files: cannot delete " + it->path().string() + ": " + ErrText(rec));
            ok = false;
        }
    }
    if (ec) {
        Log::Error("Files: cannot list " + path + ": " + ErrText(ec));
        ok = false;
    }
    return ok;
}

bool Files::DeleteTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        Log::Error("Files: cannot delete " + path + ": " + ErrText(ec));
        return false;
    }
    return true;
}

bool Files::MakeDirs(const std::string& path) {
    std::error_code ec;
    if (path.empty() || fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    // The final state decides, not the call above, as another thread or process may have made the
    // folder meanwhile.
    if (fs::is_directory(path)) return true;
    Log::Error("Files: cannot create the folder " + path + (ec ? ": " + ErrText(ec) : std::string()));
    return false;
}

bool Files::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        Log::Error("Files: cannot rename " + from + " to " + to + ": " + ErrText(ec));
        return false;
    }
    return true;
}

std::vector<std::string> Files::List(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return names;
    // If the listing breaks off, the names found so far are still returned.
    for (auto it = fs::directory_iterator(path, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine
