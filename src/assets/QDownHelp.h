#pragma once
// The hot-update downloader: compares the shipped, local and online "versionInfo.txt" and "fileInfo.txt",
// downloads the changed files into the local platform folder (each checked by its MD5 before it takes
// the place of the old copy), and answers the content version.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Routine.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

struct QVersionInfo {
    int BigVersion = 0;
    int SmallVersion = 0;
    std::string realUrl;
    QVersionInfo() = default;
    QVersionInfo(int big, int small, std::string url) : BigVersion(big), SmallVersion(small), realUrl(std::move(url)) {}
    static const Json::FieldTable<QVersionInfo>& Fields();
    std::string ToJson() const;
    // Nothing (logged) for text that holds no version record.
    static std::shared_ptr<QVersionInfo> Parse(const std::string& text);
};

struct QFileInfo {
    std::int64_t Length = 0;
    std::optional<std::string> Hash;
    std::string FileName;
    std::string Md5;
    QFileInfo() = default;
    QFileInfo(std::string name, std::string md5, std::int64_t length, std::optional<std::string> hash)
        : Length(length), Hash(std::move(hash)), FileName(std::move(name)), Md5(std::move(md5)) {}
    static const Json::FieldTable<QFileInfo>& Fields();
};

struct QFileInfos {
    std::vector<QFileInfo> info;
    QFileInfos() = default;
    explicit QFileInfos(std::vector<QFileInfo> list) : info(std::move(list)) {}
    const QFileInfo* GetFileInfo(const std::string& name) const;
    static const Json::FieldTable<QFileInfos>& Fields();
    std::string ToJson() const;
    static std::shared_ptr<QFileInfos> Parse(const std::string& text);
};

struct DownFileHelp {
    std::int64_t Length = 0;
    std::string Url;
    DownFileHelp(std::int64_t length, std::string url) : Length(length), Url(std::move(url)) {}
};

class QDownHelp : public MonoSingleton<QDownHelp> {
public:
    std::function<void()> delFinsh;
    std::string localPath;
    std::int64_t allDonwLength = 0;
    std::int64_t curLength = 0;
    std::shared_ptr<QFileInfos> fileInfos;
    std::shared_ptr<QVersionInfo> versionInfo;
    bool sus = true;
    std::optional<QFileInfo> failFile;
    std::vector<QFileInfo> onLineUrl;
    std::vector<std::string> localUrl;

    void Init() {}
    void StartDown(std::function<void()> finish);
    std::string GetVersionInfo() const;
    std::optional<std::vector<int>> GetVersions() const;
    bool CheckIsNeedUpdate(const std::shared_ptr<QVersionInfo>& online);
    std::string GetUpdateUrl() const;
    std::string GetVersionFilePath(bool online) const;
    std::string GetFileInfoFilePath(bool online) const;
    std::string GetDefaultPath(bool which) const;
    std::string GetPathUrl() const;
    std::shared_ptr<QVersionInfo> CreatOneLocalFile();

    // Where the hot-fix patch file lands below the platform folder. It is downloaded and checked like
    // any file, but this client does not patch methods at run time.
    static constexpr const char* kPatchFileName = "Data/hotfix.patch";
    // The update host of the build's region (a setting; empty by default).
    static inline std::string updateHost;

    // A name from the online list that may become a path below the platform folder: relative, no empty,
    // "." or ".." component, no backslash, NUL or control character.
    static bool IsSafeFileName(const std::string& name);

    void StartUpdateCor();
    Engine::Routine StartUpdate();
    Engine::Routine DownloadUpdateFiles();
    // A bound on every download's whole time, and on the size of one listed without a length.
    static constexpr float kDownloadDeadlineSeconds = 600.0f;
    static constexpr std::int64_t kMaxUnlistedBytes = std::int64_t{256} << 20;
    // The body, or nothing (logged) on failure or when it is longer than maxBytes (-1: any).
    static std::optional<std::vector<uint8_t>> DownloadFile(const std::string& url, std::int64_t maxBytes = -1);
    std::optional<std::string> DownloadVersionInfoFile() const;
    std::optional<std::string> DownloadFileInfoFile() const;
    void RecoreDownData(const QFileInfo& entry, const std::string& targetPath, std::int64_t length);
    void DownFinsh();
    void UpdateLocalVersionInfo(const QVersionInfo& record);
    void UpdateLocalFleInfo(const QFileInfos& list);
    // The entries of the online list to fetch (into onLineUrl / localUrl): new or changed, with a safe
    // name, never the build configuration or a folder file.
    void ChooseFetches(const QFileInfos& online, const QFileInfos* local);

private:
    void ShowRetry();
    Engine::RoutineHandle running_;
};

}  // namespace Velmora
