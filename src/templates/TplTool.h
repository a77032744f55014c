#pragma once
// The template loader and registry.
//
// Files: each kind's rows come from the text asset "tpl_" + file name (group UnlessLoginTpl) read through
// an ITplTextSource; TplFolderTextSource reads "<folder>/tpl_<file>.json" (the shipped sample is
// content/tpl/). The loader reads one file per frame: the app calls TplTool::Instance().Update() once per
// frame and may set the engine's frame counter as the frame source (by default every Update call is a
// new frame).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "templates/TplListCtr.h"

namespace Velmora {

class TplRowFactory;

class ITplTextSource {
public:
    virtual ~ITplTextSource() = default;
    // The text of the named asset, or nothing when it is missing.
    virtual std::optional<std::string> LoadText(const std::string& name) = 0;
};

// Reads "<folder>/<name>.json".
class TplFolderTextSource : public ITplTextSource {
public:
    explicit TplFolderTextSource(std::string folder) : folder_(std::move(folder)) {}
    std::optional<std::string> LoadText(const std::string& name) override;

private:
    std::string folder_;
};

// Holds texts in memory (tests, generated sets).
class TplMemoryTextSource : public ITplTextSource {
public:
    void Set(const std::string& name, std::string text) { texts_[name] = std::move(text); }
    void Remove(const std::string& name) { texts_.erase(name); }
    std::optional<std::string> LoadText(const std::string& name) override;
    int Reads() const { return reads_; }

private:
    std::map<std::string, std::string> texts_;
    int reads_ = 0;
};

// Raised by lookups of a kind that is not registered.
class TplNotLoadedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TplTool {
public:
    // Reached many times a battle: the live instance is a pointer read inline, its making out of line.
    static TplTool& Instance() {
        if (TplTool* live = live_) [[likely]]
            return *live;
        return CreateInstance();
    }
    // Drops the instance (test kit only).
    static void ResetInstance();

    // Loads every registered kind, or calls finish at once when the registry is loaded. While a loading
    // runs, a second call only replaces the callbacks.
    void StartLoading(std::function<void(float)> progress, std::function<void()> finish);
    // Forgets every kind; queued files and a running loading go on into the dropped holders.
    void ClearInfo();

    static std::string GetTplPath(eTplType kind);

    // Registers a holder for the kind (its row class from the factory) and requests its file.
    void LoadTpl(eTplType kind);
    // Puts one asset into the read queue; starts the loading routine when it is not running.
    void LoadInfo(const std::string& assetName, std::function<void(std::string_view)> handler);

    // The registry's own holder, valid until the registry changes (copy it to keep it): a row lookup
    // must not pay for a counted copy.
    const std::shared_ptr<ITplList>& GetTplList(eTplType kind);
    TplDataPtr GetTplData(eTplType kind, int id);
    // The same row without a count of its own; raises like GetTplData.
    const TplData* GetTplRow(eTplType kind, int id);
    // nullptr while the registry is absent.
    std::shared_ptr<TplDataList> GetTplDatas(eTplType kind);

    // The kind's holder as its typed class; raises like GetTplList, nullptr when it holds another class.
    template <class T>
    std::shared_ptr<TplListCtr<T>> GetHolder(eTplType kind) {
        return std::dynamic_pointer_cast<TplListCtr<T>>(GetTplList(kind));
    }
    // The kind's rows in file order (the shared list of all rows may have been reordered by a screen);
    // raises like GetTplList, empty when the holder holds another class.
    template <class T>
    static std::vector<std::shared_ptr<const T>> FileRows(eTplType kind) {
        auto holder = Instance().GetHolder<T>(kind);
        return holder ? holder->List() : std::vector<std::shared_ptr<const T>>();
    }
    // The row of that id when it is a T.
    template <class T>
    static std::shared_ptr<const T> GetTpl(eTplType kind, int id) {
        return TplRowAs<T>(Instance().GetTplData(kind, id));
    }
    // Like GetTpl, without a count of its own: for reading the row at once (valid until the registry changes).
    template <class T>
    static const T* GetTplPtr(eTplType kind, int id) {
        return TplRowAs<T>(Instance().GetTplRow(kind, id));
    }
    // Like GetTpl, but nothing (no error) when the kind is not registered; for lookups between tables.
    template <class T>
    static std::shared_ptr<const T> FindTpl(eTplType kind, int id) {
        return TplRowAs<T>(Instance().FindTplData(kind, id));
    }
    // The row of that id, or nullptr (no error) when there is none or the kind is not registered.
    TplDataPtr FindTplData(eTplType kind, int id);
    bool HasKind(eTplType kind) const { return Held(kind) != nullptr; }

    // All rows of the kind that are T, in list order; raises like GetTplList when the kind is not
    // registered (before the first loading and after ClearInfo included).
    template <class T>
    static std::vector<std::shared_ptr<const T>> ListRows(eTplType kind) {
        std::vector<std::shared_ptr<const T>> out;
        if (auto all = Instance().GetTplList(kind)->GetDatas())
            for (const auto& r : *all)
                if (auto t = TplRowAs<T>(r)) out.push_back(std::move(t));
        return out;
    }
    // All rows of the kind that are T, in list order (empty when none or the kind is not registered); for
    // lookups between tables.
    template <class T>
    static std::vector<std::shared_ptr<const T>> GetTpls(eTplType kind) {
        std::vector<std::shared_ptr<const T>> out;
        EachTpl<T>(kind, [&](const auto& held, const T& row) { out.push_back(std::shared_ptr<const T>(held, &row)); });
        return out;
    }
    // The same rows handed to `f(held, row)` in place (`held` the list's pointer to the row), without a list
    // of them made or a count taken.
    template <class T, class F>
    static void EachTpl(eTplType kind, F&& f) {
        if (!Instance().HasKind(kind)) return;
        if (auto all = Instance().GetTplDatas(kind))
            for (const auto& r : *all)
                if (const auto* t = TplRowAs<T>(r.get())) f(r, *t);
    }

    // One frame of the loading routine.
    void Update();
    // Runs Update from the engine's frame loop (a frame hook before Update) and counts frames with the
    // engine's frame counter. The app calls it once; ResetInstance detaches.
    void AttachToFrameLoop();

    void SetTextSource(std::shared_ptr<ITplTextSource> source) { source_ = std::move(source); }
    const std::shared_ptr<ITplTextSource>& TextSource() const { return source_; }
    void SetFrameSource(std::function<int64_t()> frame) { frameSource_ = std::move(frame); }
    void SetFactory(const TplRowFactory* factory) { factory_ = factory; }

    bool loadFinsh() const { return loadFinsh_; }
    bool isLoading() const { return isLoading_; }
    int maxLength() const { return maxLength_; }
    bool HasRegistry() const { return dicAllInfo_ != nullptr; }
    // Files that could not be found since the registry was last cleared.
    int MissingCount() const { return missing_; }

private:
    TplTool() = default;
    [[gnu::noinline]] static TplTool& CreateInstance();
    static inline TplTool* live_ = nullptr;  // the slot's instance, cleared when it goes
public:
    ~TplTool();

private:
    int64_t Frame() const;
    void Step(bool first);
    void RequestAll();
    [[noreturn]] void RaiseNotLoaded(eTplType kind) const;

    std::unique_ptr<std::map<eTplType, std::shared_ptr<ITplList>>> dicAllInfo_;
    // The registry's entries by kind number, for the lookups (the tree's nodes stay in place).
    std::array<const std::shared_ptr<ITplList>*, kTplKindCount> byKind_{};
    const std::shared_ptr<ITplList>* Held(eTplType kind) const {
        const auto k = static_cast<unsigned>(kind);
        if (k < byKind_.size()) return byKind_[k];
        if (!dicAllInfo_) return nullptr;
        auto it = dicAllInfo_->find(kind);
        return it == dicAllInfo_->end() ? nullptr : &it->second;
    }
    std::function<void()> delFinsh_;
    std::function<void(float)> delProgress_;
    int maxLength_ = 0;
    bool loadFinsh_ = false;
    std::deque<std::string> quePath_;
    std::deque<std::function<void(std::string_view)>> queSus_;
    bool isLoading_ = false;

    // routine state
    int handled_ = 0;
    bool haveTaken_ = false;
    std::string takenName_;
    std::function<void(std::string_view)> takenHandler_;
    std::optional<std::string> takenText_;
    int64_t waitFrame_ = 0;
    int64_t updates_ = 0;
    int missing_ = 0;

    int frameHook_ = -1;
    std::shared_ptr<ITplTextSource> source_;
    std::function<int64_t()> frameSource_;
    const TplRowFactory* factory_ = nullptr;
};

}  // namespace Velmora
