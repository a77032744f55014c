/*
 * Brings the local content up to the online version before the game starts. StartDown resets the
 * counters and starts the StartUpdate coroutine, which fetches the online version and file list
 * and compares them with the shipped and local ones. ChooseFetches queues the files that differ,
 * DownloadUpdateFiles fetches and checks them, and DownFinsh saves the records and calls the
 * finish callback. The steps share versionInfo, fileInfos, the two queue lists and sus, which
 * turns false at the first file that fails.
 */
#include "assets/QDownHelp.h"

#include <cctype>

#include "assets/AssetHooks.h"
#include "assets/LoadingMng.h"
#include "assets/QFileSystem.h"
#include "assets/QFileSystemJson.h"
#include "core/JsonRecord.h"
#include "core/QCommonViewMng.h"
#include "core/QTool.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "text/I18n.h"

namespace Velmora {

using Engine::Files;

namespace {
constexpr size_t kLogQuote = 200;

// Cuts text at 200 bytes, so that an overlong name from the downloaded list cannot fill the log.
std::string Quote(const std::string& s) { return "\"" + (s.size() > kLogQuote ? s.substr(0, kLogQuote) + "..." : s) + "\""; }

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    const auto a = s.find_first_not_of(ws);
    // Text made of white space alone has no first character to keep and becomes empty.
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

std::string LastComponent(const std::string& name) {
    const auto slash = name.find_last_of('/');
    // "a/b/config.json" gives "config.json", and a name without a slash is returned whole.
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The build configuration and the folder files of one desktop system; matched without case, since a
// case-insensitive file system stores "config.json" as the same file.
bool IsNeverFetched(const std::string& last) {
    std::string lower = last;
    // tolower is undefined for negative values, which a plain char above 0x7f can be, hence the
    // cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == ".ds_store" || lower == "config.json";
}

// The flag passed to GetVersionFileName picks the file: true the version record, false the file
// list.
std::shared_ptr<QVersionInfo> ReadVersion(ePathType type) {
    return QFileJson::GetFileData<QVersionInfo>(QPlatform::GetVersionFileName(true), type);
}
std::shared_ptr<QFileInfos> ReadFileList(ePathType type) {
    return QFileJson::GetFileData<QFileInfos>(QPlatform::GetVersionFileName(false), type);
}
std::string T(const char* text) { return I18n::GetText(text); }
}  // namespace

// ---- records ----

const Json::FieldTable<QVersionInfo>& QVersionInfo::Fields() {
    using namespace Json;
    // The strings are the keys in the JSON text, used for both reading and writing, so renaming
    // one makes existing version files lose that field.
    static const auto table = MakeFields<QVersionInfo>("QVersionInfo", Col("BigVersion", &QVersionInfo::BigVersion),
                                                       Col("SmallVersion", &QVersionInfo::SmallVersion),
                                                       Col("realUrl", &QVersionInfo::realUrl));
    return table;
}
std::string QVersionInfo::ToJson() const { return Json::WriteRecord(*this).dump(); }
std::shared_ptr<QVersionInfo> QVersionInfo::Parse(const std::string& text) {
    return QFileJson::DeserializeObject<QVersionInfo>(text);
}

const Json::FieldTable<QFileInfo>& QFileInfo::Fields() {
    using namespace Json;
    static const auto table = MakeFields<QFileInfo>("QFileInfo", Col("Length", &QFileInfo::Length),
                                                    Col("Hash", &QFileInfo::Hash), Col("FileName", &QFileInfo::FileName),
                                                    Col("Md5", &QFileInfo::Md5));
    return table;
}

const Json::FieldTable<QFileInfos>& QFileInfos::Fields() {
    using namespace Json;
    static const auto table = MakeFields<QFileInfos>("QFileInfos", Col("info", &QFileInfos::info));
    return table;
}
std::string QFileInfos::ToJson() const { return Json::WriteRecord(*this).dump(); }
std::shared_ptr<QFileInfos> QFileInfos::Parse(const std::string& text) {
    return QFileJson::DeserializeObject<QFileInfos>(text);
}

// Searches from the front and returns the first match, or null. The pointer goes into info and is
// valid only while that list is neither changed nor destroyed.
const QFileInfo* QFileInfos::GetFileInfo(const std::string& name) const {
    for (const auto& f : info) {
        if (f.FileName == name) return &f;
    }
    return nullptr;
}

// ---- queries ----

std::string QDownHelp::GetVersionInfo() const {
    if (!versionInfo) return "0.01";
    // Big version 3 with small version 12 gives "3.12".
    return std::to_string(versionInfo->BigVersion) + "." + std::to_string(versionInfo->SmallVersion);
}

std::optional<std::vector<int>> QDownHelp::GetVersions() const {
    if (!versionInfo) return std::nullopt;
    // The first number is 1 on iOS, 2 on Android and 0 elsewhere.
    const int platform = QPlatform::IsIOS() ? 1 : QPlatform::IsAndroid() ? 2 : 0;
    return std::vector<int>{platform, versionInfo->BigVersion, versionInfo->SmallVersion};
}

bool QDownHelp::CheckIsNeedUpdate(const std::shared_ptr<QVersionInfo>& online) {
    // The check also replaces versionInfo with the local record. With local 1.5, online 1.6 and
    // 2.0 need an update, while 1.4 and 0.9 do not: a higher small version counts only if the big
    // one is not lower.
    versionInfo = ReadVersion(ePathType::Default);
    if (!versionInfo || !online) return false;
    return online->BigVersion > versionInfo->BigVersion ||
           (online->SmallVersion > versionInfo->SmallVersion && online->BigVersion >= versionInfo->BigVersion);
}

std::string QDownHelp::GetUpdateUrl() const {
    std::string base;
    // The record in memory wins, so once StartUpdate has taken over the online record the files
    // come from the address named there. The address has to end in "/", since the folder name is
    // appended directly.
    if (versionInfo) {
        base = versionInfo->realUrl;
    } else if (auto text = QFileSystem::ReadFileText(QPlatform::GetVersionFileName(true), ePathType::Default)) {
        if (auto local = QVersionInfo::Parse(*text)) base = local->realUrl;
        else Engine::Log::Error(T("获取资源失败"));
    }
    return base + "AssetBundles/";
}

std::string QDownHelp::GetVersionFilePath(bool online) const {
    const std::string name = QPlatform::GetVersionFileName(true);
    // The online form is a full address with the platform folder; the local form is the bare file
    // name.
    return online ? GetUpdateUrl() + QPlatform::GetPlatformName() + "/" + name : name;
}
std::string QDownHelp::GetFileInfoFilePath(bool online) const {
    const std::string name = QPlatform::GetVersionFileName(false);
    return online ? GetUpdateUrl() + QPlatform::GetPlatformName() + "/" + name : name;
}
std::string QDownHelp::GetDefaultPath(bool which) const {
    return QFileSystem::StreamingAssetsPathForWWW() + "/" + QPlatform::GetVersionFileName(which);
}
std::string QDownHelp::GetPathUrl() const { return updateHost; }

std::shared_ptr<QVersionInfo> QDownHelp::CreatOneLocalFile() {
    // A small version of -1 is below any shipped one from 0 up, so when StartUpdate reads it back
    // and compares it with the shipped record, the local copies are discarded.
    auto record = std::make_shared<QVersionInfo>(versionInfo ? versionInfo->BigVersion : 0, -1,
                                                 versionInfo ? versionInfo->realUrl : "");
    UpdateLocalVersionInfo(*record);
    return record;
}

bool QDownHelp::IsSafeFileName(const std::string& name) {
    if (!Files::IsSafeRelativeName(name)) return false;
    // front() and back() need at least one character, so the check before them has to refuse an
    // empty name.
    if (name.front() == '/' || name.back() == '/') return false;
    for (unsigned char c : name) {
        // Refuses control characters. Bytes from 0x80 up pass, so names in UTF-8 are accepted; the
        // unsigned type keeps those bytes from comparing as negative.
        if (c < 0x20 || c == 0x7f) return false;
    }
    // Tests the parts between slashes one by one: "a/b.txt" passes, while "a//b" fails on its
    // empty part and "a/../b" on "..".
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// ---- the update ----

void QDownHelp::StartDown(std::function<void()> finish) {
    // Clears what an earlier attempt left behind; an old queue or a false sus would otherwise
    // carry over into this run.
    sus = true;
    allDonwLength = 0;
    curLength = 0;
    onLineUrl.clear();
    localUrl.clear();
    delFinsh = std::move(finish);
    localPath = QFileSystem::PersistentDataPath() + "/";
    StartUpdateCor();
}

// Also used for retries, which skip the reset in StartDown. They happen before anything is queued,
// so the counters are still zero and the finish callback is kept.
void QDownHelp::StartUpdateCor() { running_ = StartCoroutine(StartUpdate()); }

// Blocks the calling thread until the request ends, so no frame is drawn meanwhile. maxBytes
// limits the body and the deadline limits the time; a failure is logged and gives no value.
std::optional<std::vector<uint8_t>> QDownHelp::DownloadFile(const std::string& url, std::int64_t maxBytes) {
    Engine::HttpOptions options = Engine::Http::DefaultOptions();
    options.maxBodyBytes = maxBytes;
    options.deadlineSeconds = kDownloadDeadlineSeconds;
    Engine::HttpResult r = Engine::Http::GetBlocking(url, options);
    if (!r.ok()) {
        Engine::Log::Warning("QDownHelp: download failed: " + r.error);
        return std::nullopt;
    }
    return r.bytes();
}

std::optional<std::string> QDownHelp::DownloadVersionInfoFile() const {
    auto bytes = DownloadFile(GetVersionFilePath(true));
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}
std::optional<std::string> QDownHelp::DownloadFileInfoFile() const {
    auto bytes = DownloadFile(GetFileInfoFilePath(true));
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void QDownHelp::ShowRetry() {
    // The button may be pressed after this object is gone, so the callback holds a Ref and tests
    // it before use.
    Engine::Ref<QDownHelp> self = this;
    QCommonViewMng::Instance()
        .ShowInfo(T("无法获得最新版本信息，请检查网络后重试"))
        .SetBtnInfo(T("重试"), [self] {
            if (self) self->StartUpdateCor();
        });
}

Engine::Routine QDownHelp::StartUpdate() {
    co_await Engine::NextFrame{};
    // A build whose version file names no update address has no hot update: the shipped content is
    // current (the address of a real edition always ends in "/").
    if (auto record = versionInfo ? versionInfo : ReadVersion(ePathType::Default); record && record->realUrl.empty()) {
        Engine::Log::Info("QDownHelp: no update address, the shipped content is used");
        // DownFinsh saves these two records, so both are set before the call.
        versionInfo = record;
        fileInfos = ReadFileList(ePathType::Default);
        DownFinsh();
        co_return;
    }
    const auto versionText = DownloadVersionInfoFile();
    // An empty answer is treated like a failed download and leads to the retry dialog.
    std::shared_ptr<QVersionInfo> online = versionText && !versionText->empty() ? QVersionInfo::Parse(*versionText) : nullptr;
    std::shared_ptr<QFileInfos> onlineList;
    if (online) {
        const auto listText = DownloadFileInfoFile();
        if (listText && !listText->empty()) onlineList = QFileInfos::Parse(*listText);
    }
    if (!online || !onlineList) {
        ShowRetry();
        co_return;
    }
    // Set only when both records could be read, so a retry still takes its address from the
    // earlier record.
    versionInfo = online;
    fileInfos = onlineList;
    auto shipped = ReadVersion(ePathType::StreamingAssets);
    auto local = ReadVersion(ePathType::Default);
    auto localList = ReadFileList(ePathType::Default);
    if (!shipped) Engine::Log::Error("QDownHelp: the shipped versionInfo.txt is missing or unreadable");
    // An empty record stands in for a missing one, so the comparisons below need no null test.
    if (!local) local = std::make_shared<QVersionInfo>();

    // A higher big version online needs a new install. The dialog offers only to quit, and the
    // finish callback is not called.
    if (shipped && shipped->BigVersion < online->BigVersion) {
        QCommonViewMng::Instance()
            .ShowInfo(T("游戏版本有更新，请下载最新的版本"))
            .SetBtnInfo(T("退出"), [] { AssetHooks::Instance().QuitGame(); });
        co_return;
    }
    if (shipped && (local->SmallVersion < shipped->SmallVersion || local->BigVersion < shipped->BigVersion)) {
        // The local content is older than the shipped one: start again from the shipped copies.
        QFileSystem::DeleteDirectory(QFileSystem::LocalPlatformPath());
        // versionInfo holds the online record by now. Clearing it makes the new run read its
        // version and address from disk again.
        versionInfo = nullptr;
        StartUpdateCor();
        co_return;
    }
    LoadingMng::Instance().SetDescInfo(T("正在进入游戏，请稍候..."));
    LoadingMng::Instance().UpdateProgress(0.0f, "");
    co_await Engine::NextFrame{};

    // Local 1.4 with online 1.6 compares the file lists; local 1.6 with online 1.6 keeps the local
    // content.
    if (local->SmallVersion < online->SmallVersion && online->BigVersion >= local->BigVersion) {
        ChooseFetches(*onlineList, localList.get());
        // Entries listed with length 0 are fetched too: what decides is whether anything is to fetch.
        if (!onLineUrl.empty()) {
            LoadingMng::Instance().SetDescInfo(T("正在下载更新资源，请稍候..."));
            co_await DownloadUpdateFiles();
        }
    } else {
        // versionInfo and fileInfos were set to the online records above. They go back to the
        // local ones, since DownFinsh saves whatever they hold.
        versionInfo = local;
        fileInfos = localList ? localList : std::make_shared<QFileInfos>();
    }
    DownFinsh();
}

// Queues each listed file that is new or differs from the local list; a null local list makes
// every accepted entry new. Files found only in the local list are left alone.
void QDownHelp::ChooseFetches(const QFileInfos& online, const QFileInfos* local) {
    for (const QFileInfo& entry : online.info) {
        // The name is used as listed: one that trimming would change is refused, so the never-fetch
        // check below sees the very name the file gets.
        const std::string& name = entry.FileName;
        if (Trim(name) != name) {
            Engine::Log::Error("QDownHelp: refused the file name " + Quote(name) + " (white space around it)");
            continue;
        }
        if (IsNeverFetched(LastComponent(name))) continue;
        if (!IsSafeFileName(name)) {
            Engine::Log::Error("QDownHelp: refused the file name " + Quote(entry.FileName));
            continue;
        }
        const auto target = Engine::AssetBundles::Resolve(QFileSystem::LocalPlatformPath(), name);
        if (!target) continue;
        const QFileInfo* mine = local ? local->GetFileInfo(entry.FileName) : nullptr;
        // The Hash decides when the online entry has one, and Md5 only when it does not. Equal
        // hashes mean no fetch even if the Md5 values differ, and a local entry without a hash is
        // fetched again.
        bool fetch = !mine;
        if (mine) {
            if (!entry.Hash || entry.Hash->empty()) fetch = entry.Md5 != mine->Md5;
            else fetch = !mine->Hash || *entry.Hash != *mine->Hash;
        }
        if (fetch) RecoreDownData(entry, *target, entry.Length);
    }
}

void QDownHelp::RecoreDownData(const QFileInfo& entry, const std::string& targetPath, std::int64_t length) {
    // Lengths come from the list: a negative one counts nothing and the sum saturates.
    if (length > 0) allDonwLength = length > INT64_MAX - allDonwLength ? INT64_MAX : allDonwLength + length;
    // Both lists grow together, because DownloadUpdateFiles pairs an entry with its target path by
    // index.
    onLineUrl.push_back(entry);
    localUrl.push_back(targetPath);
}

// Stops at the first failure and leaves the reason in failFile and sus. Files already moved into
// place stay, but since the records are not saved, the next run compares against the old list and
// fetches them again.
Engine::Routine QDownHelp::DownloadUpdateFiles() {
    LoadingMng::Instance().UpdateProgress(curLength, allDonwLength);
    int perFrame = 0;
    const std::string base = GetUpdateUrl() + QPlatform::GetPlatformName() + "/";
    for (size_t i = 0; i < onLineUrl.size(); ++i) {
        const QFileInfo& entry = onLineUrl[i];
        const std::string& target = localUrl[i];
        // A listed length bounds the body; an entry listed without one gets the general bound.
        auto bytes = DownloadFile(Trim(base + entry.FileName), entry.Length > 0 ? entry.Length : kMaxUnlistedBytes);
        if (!bytes) {
            failFile = entry;
            sus = false;
            co_return;
        }
        // Written beside its place and moved there only once its digest matches, so a corrupt
        // download never stands in for the shipped copy.
        const std::string temp = target + ".download";
        bool ok = QFileSystem::WriteData(temp, *bytes);
        // The digest is taken from the file on disk, not from the bytes in memory, so an
        // incomplete write is noticed as well.
        if (ok && QTool::GetFileMd5(temp) != entry.Md5) {
            Engine::Log::Error("QDownHelp: MD5 mismatch of " + Quote(entry.FileName));
            ok = false;
        }
        if (ok) ok = Files::Rename(temp, target);
        if (!ok) {
            // Removes the partial file, so a failed attempt leaves no ".download" behind.
            QFileSystem::DeleteFile(temp);
            failFile = entry;
            sus = false;
            co_return;
        }
        if (entry.FileName == kPatchFileName) {
            Engine::Log::Warning("QDownHelp: the hot-fix patch " + Quote(entry.FileName) + " is kept as data and not applied");
        }
        // Adds the bytes actually received rather than the listed length.
        curLength += static_cast<std::int64_t>(bytes->size());
        LoadingMng::Instance().UpdateProgress(curLength, allDonwLength);
        // Every third file gives up a frame, so the progress bar can be redrawn between the
        // blocking downloads.
        if (++perFrame >= 3) {
            perFrame = 0;
            co_await Engine::NextFrame{};
        }
    }
}

void QDownHelp::DownFinsh() {
    if (sus) {
        // The file list is saved before the version. If the run ends between the two, the old
        // version number makes the next run compare the lists again, and files already listed as
        // current are not fetched twice.
        UpdateLocalFleInfo(fileInfos ? *fileInfos : QFileInfos());
        if (versionInfo) UpdateLocalVersionInfo(*versionInfo);
        if (delFinsh) delFinsh();
        return;
    }
    // Reached only after a failed file. The finish callback is not called; the button starts the
    // whole game setup again through AssetHooks.
    const std::string name = failFile ? failFile->FileName : "";
    QCommonViewMng::Instance()
        .ShowInfo(T("下载资源文件失败，请重新下载") + "\r\n" + name)
        .SetBtnInfo(T("重新下载"), [] { AssetHooks::Instance().InitGame(); });
}

// Writes into the local platform folder, the same one StartUpdate deletes when the shipped content
// is newer.
void QDownHelp::UpdateLocalVersionInfo(const QVersionInfo& record) {
    QFileSystem::SetFileData(QFileSystem::LocalPlatformPath(), QPlatform::GetVersionFileName(true), record.ToJson());
}
void QDownHelp::UpdateLocalFleInfo(const QFileInfos& list) {
    QFileSystem::SetFileData(QFileSystem::LocalPlatformPath(), QPlatform::GetVersionFileName(false), list.ToJson());
}

}  // namespace Velmora
