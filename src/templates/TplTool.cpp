/*
 * Loads the template tables one file at a time and keeps the registry that lookups read.
 * StartLoading registers a holder for each kind that has a row class, and each holder queues its
 * file together with a handler. Step takes one text from the queue and, on a later frame, passes
 * it to that handler, which parses it into the holder's rows. A kind therefore counts as
 * registered before its rows arrive. Each change of the registry raises a shared generation
 * number, by which remembered rows can be recognised as outdated.
 */
#include "templates/TplTool.h"

#include "templates/TplGeneralCard.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "templates/TplRegister.h"
#include "templates/TplRowMemo.h"
#include "templates/TplServices.h"
#include "core/Hooks.h"

namespace Velmora {

// ---- text sources -------------------------------------------------------------------------------

std::optional<std::string> TplFolderTextSource::LoadText(const std::string& name) {
    // Names come from the kind list; refuse anything that could leave the folder.
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return std::nullopt;
    std::ifstream in(folder_ + "/" + name + ".json", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> TplMemoryTextSource::LoadText(const std::string& name) {
    // Counted before the search, so requests for missing names are included.
    ++reads_;
    auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

// ---- holders ------------------------------------------------------------------------------------

void TplListBase::LoadData(const std::string& path, eTplType) {
    path_ = path;
    // The queued handler owns the holder, so a clear while the file waits drops nothing in use.
    std::shared_ptr<TplListBase> self = shared_from_this();
    TplTool::Instance().LoadInfo(path, [self](std::string_view text) { self->SetText(text); });
}

void TplListBase::SetText(std::string_view text) {
    TplDataList rows;
    // Rows are parsed into a local list, and a failed parse empties it, so the holder ends up read
    // but without rows rather than with half a table. The class name stands in as the label when
    // no path was given.
    if (!parser_(text, path_.empty() ? std::string_view(className_) : std::string_view(path_), rows)) rows.clear();
    list_ = std::move(rows);
    lenth_ = static_cast<int>(list_.size());
    read_ = true;
    // Card rows tell dispatch where a hand card may answer before any card looks its row up.
    for (const auto& r : list_)
        if (const auto* g = dynamic_cast<const TplGeneralCard*>(r.get())) TplGeneralCard::NoteTiming(*g);
}

TplDataPtr TplListBase::GetData(int id) { return DataRef(id); }

// Finds a row by a linear search once per id and remembers the outcome, misses included, so a
// repeated question for an unknown id costs no second search. With duplicate ids the first row in
// the list wins.
const TplDataPtr& TplListBase::AskRef(int id) {
    auto it = dicInfo_.find(id);
    if (it == dicInfo_.end()) {
        TplDataPtr found;
        for (int i = 0; i < lenth_; ++i) {
            if (list_[static_cast<size_t>(i)]->id == id) {
                found = list_[static_cast<size_t>(i)];
                break;
            }
        }
        it = dicInfo_.emplace(id, std::move(found)).first;
    }
    if (recent_.empty()) recent_.resize(kRecent);
    // The slot is the id modulo kRecent, and the unsigned cast keeps negative ids inside the
    // array. The stored address stays good because std::map does not move its nodes when others
    // are added.
    recent_[static_cast<unsigned>(id) % kRecent] = {id, &it->second};
    return it->second;
}

std::shared_ptr<TplDataList> TplListBase::GetDatas() {
    // Every caller gets this same copy, so sorting it shows up for the others, while list_ keeps
    // the file order.
    if (!listInfo_) listInfo_ = std::make_shared<TplDataList>(list_);
    return listInfo_;
}

const std::map<int, std::shared_ptr<GameHeroModel>>& TplListBase::GetAllHeros() {
    if (!dicHeros_) {
        dicHeros_ = std::make_unique<std::map<int, std::shared_ptr<GameHeroModel>>>();
        // Only ids up to 1000 become models, and ids for which the hook returns nothing are
        // skipped. A duplicate id replaces the earlier model here, whereas GetCards would append
        // both.
        for (const auto& r : list_)
            if (r->id <= 1000)
                if (auto m = TplHooks().MakeHeroModel(r->id)) dicHeros_->insert_or_assign(r->id, std::move(m));
    }
    return *dicHeros_;
}

const std::vector<std::shared_ptr<JsonCardModel>>& TplListBase::GetCards() {
    if (!cards_) {
        cards_ = std::make_unique<std::vector<std::shared_ptr<JsonCardModel>>>();
        for (const auto& r : list_)
            if (r->id <= 1000)
                if (auto m = TplHooks().MakeCardModel(r->id, 1, 0)) cards_->push_back(std::move(m));
    }
    return *cards_;
}

// ---- factory ------------------------------------------------------------------------------------

const TplRowFactory& TplRowFactory::Default() {
    static const TplRowFactory factory = [] {
        TplRowFactory f;
        RegisterTplRowsCore(f);
        RegisterTplRowsRun(f);
        RegisterTplRowsSide(f);
        return f;
    }();
    return factory;
}

// ---- loader -------------------------------------------------------------------------------------

uint64_t TplDetail::registryGeneration = 1;

namespace {
void RegistryChanged() { ++TplDetail::registryGeneration; }

std::unique_ptr<TplTool>& InstanceSlot() {
    static std::unique_ptr<TplTool> slot;
    return slot;
}
}  // namespace

TplTool& TplTool::CreateInstance() {
    auto& s = InstanceSlot();
    if (!s) s.reset(new TplTool());
    live_ = s.get();
    return *s;
}

void TplTool::ResetInstance() {
    InstanceSlot().reset();
    RegistryChanged();
}

namespace {
const Hooks::Slot kTextSourceHook{"TplTool.textSource", "assets", "templates", [] { return !TplTool::Instance().TextSource(); },
                                  [] { TplTool::Instance().SetTextSource(nullptr); }};
}  // namespace

TplTool::~TplTool() {
    if (live_ == this) live_ = nullptr;
    // Pointers to rows may outlive the tool, so its end counts as a registry change as well.
    RegistryChanged();
    if (frameHook_ >= 0) Engine::Loop::RemoveFrameHook(frameHook_);
}

void TplTool::AttachToFrameLoop() {
    if (frameHook_ >= 0) return;
    frameSource_ = [] { return static_cast<int64_t>(Engine::Time::frameCount()); };
    frameHook_ = Engine::Loop::AddFrameHook([] {
        // The hook looks the tool up in the slot instead of capturing this, so it does nothing
        // when no instance exists.
        if (auto& s = InstanceSlot()) s->Update();
    });
}

std::string TplTool::GetTplPath(eTplType kind) {
    return "tpl_" + std::string(TplFileName(kind));
}

int64_t TplTool::Frame() const {
    return frameSource_ ? frameSource_() : updates_;
}

void TplTool::StartLoading(std::function<void(float)> progress, std::function<void()> finish) {
    delProgress_ = std::move(progress);
    delFinsh_ = std::move(finish);
    if (loadFinsh_) {
        if (delFinsh_) delFinsh_();
        return;
    }
    if (isLoading_) {
        // The running loading calls the new callbacks. When the registry was cleared under it, the kinds
        // are requested again behind the files still queued, and the progress restarts after those.
        if (dicAllInfo_ && dicAllInfo_->empty()) {
            // Files of the cleared registry still pass through Step and are counted, so the count
            // starts below zero: with 3 queued and 1 taken it starts at -4, reaches 0 after those
            // four, and the first new file makes it 1. Step reports no progress until then.
            handled_ = -static_cast<int>(quePath_.size() + (haveTaken_ ? 1 : 0));
            missing_ = 0;
            RequestAll();
        }
        return;
    }
    dicAllInfo_ = std::make_unique<std::map<eTplType, std::shared_ptr<ITplList>>>();
    // The array points into the map just replaced, so it has to be emptied with it.
    byKind_.fill(nullptr);
    RegistryChanged();
    missing_ = 0;
    RequestAll();
    // A single LoadInfo call would have set isLoading_, so it is still false only when no file was
    // requested; no Step will follow to call finish.
    if (!isLoading_) {  // nothing to read
        loadFinsh_ = true;
        if (delFinsh_) {
            auto finish = delFinsh_;
            finish();
        }
    }
}

void TplTool::RequestAll() {
    const TplRowFactory& factory = factory_ ? *factory_ : TplRowFactory::Default();
    int unregistered = 0;
    for (eTplType kind : TplLoadOrder()) {
        // Checked here so that kinds without a row class give one summary line instead of an error
        // each from LoadTpl.
        if (!factory.Find(kind)) {
            ++unregistered;
            continue;
        }
        LoadTpl(kind);
    }
    if (unregistered > 0)
        Engine::Log::Debug("TplTool: " + std::to_string(unregistered) + " kinds have no row class and are not loaded");
}

void TplTool::ClearInfo() {
    // The registry is left empty rather than absent. StartLoading recognises a clear during a
    // running loading by this, and GetTplDatas raises for an empty registry but returns nullptr
    // for an absent one.
    if (dicAllInfo_) dicAllInfo_->clear();
    else dicAllInfo_ = std::make_unique<std::map<eTplType, std::shared_ptr<ITplList>>>();
    byKind_.fill(nullptr);
    RegistryChanged();
    loadFinsh_ = false;
    maxLength_ = 0;
    missing_ = 0;
}

void TplTool::LoadTpl(eTplType kind) {
    if (!dicAllInfo_) dicAllInfo_ = std::make_unique<std::map<eTplType, std::shared_ptr<ITplList>>>();
    if (dicAllInfo_->count(kind)) {
        Engine::Log::Error(TplText("已经加载过: ") + TplKindName(kind) + TplText("的tpl数据了"));
        return;
    }
    const TplRowFactory& factory = factory_ ? *factory_ : TplRowFactory::Default();
    const TplRowFactory::Maker* maker = factory.Find(kind);
    if (!maker) {
        Engine::Log::Error("TplTool: no row class for " + TplKindName(kind));
        return;
    }
    ++maxLength_;
    std::shared_ptr<TplListBase> holder = (*maker)();
    auto& entry = (*dicAllInfo_)[kind];
    entry = holder;
    // The address of the map entry is stored for direct lookups and stays valid until the entry is
    // erased. Held searches the map for kinds beyond the array.
    if (static_cast<unsigned>(kind) < byKind_.size()) byKind_[static_cast<unsigned>(kind)] = &entry;
    RegistryChanged();
    holder->LoadData(GetTplPath(kind), kind);
}

void TplTool::LoadInfo(const std::string& assetName, std::function<void(std::string_view)> handler) {
    // The two queues run in parallel and must be pushed and popped together, or a text would reach
    // another file's handler.
    quePath_.push_back(assetName);
    queSus_.push_back(std::move(handler));
    if (!isLoading_) {
        isLoading_ = true;
        // The first file is read within this call, but its handler waits for a later Update.
        Step(true);
    }
}

void TplTool::Update() {
    ++updates_;
    if (!isLoading_ || !haveTaken_) return;
    // A text taken in frame 10 is handled in frame 11 at the earliest, even if Update runs twice
    // in frame 10. Without a frame source the count of Update calls serves as the frame.
    if (Frame() <= waitFrame_) return;
    Step(false);
}

void TplTool::Step(bool first) {
    if (first) {
        handled_ = 0;
    } else if (haveTaken_) {
        // The taken file is moved to locals and marked as done before its handler runs, so the
        // handler can queue more files without touching it. A moved-from optional still holds a
        // value, hence the reset below.
        haveTaken_ = false;
        auto handler = std::move(takenHandler_);
        auto text = std::move(takenText_);
        takenText_.reset();
        if (text) {
            if (handler) handler(*text);
        } else {
            ++missing_;
            Engine::Log::Error(TplText("加载:") + takenName_ + TplText("错误"));
        }
        // Missing files count as handled too, so progress can still reach the end: the second of
        // four files reports 0.5. Assets queued directly through LoadInfo do not raise maxLength_,
        // which is why zero needs its own case.
        ++handled_;
        if (delProgress_ && handled_ > 0)
            delProgress_(maxLength_ > 0 ? static_cast<float>(handled_) / static_cast<float>(maxLength_) : 1.0f);
    }
    if (quePath_.empty()) {
        isLoading_ = false;
        // Marked loaded before the callback, so a StartLoading from inside it finishes at once instead of
        // reading every file again.
        loadFinsh_ = true;
        if (delFinsh_) {
            // The callback is copied because it may call StartLoading, which replaces delFinsh_
            // while it is still running.
            auto finish = delFinsh_;
            finish();
        }
        return;
    }
    takenName_ = std::move(quePath_.front());
    quePath_.pop_front();
    takenHandler_ = std::move(queSus_.front());
    queSus_.pop_front();
    // Without a text source each file is treated as missing.
    takenText_ = source_ ? source_->LoadText(takenName_) : std::nullopt;
    haveTaken_ = true;
    waitFrame_ = Frame();
}

void TplTool::RaiseNotLoaded(eTplType kind) const {
    throw TplNotLoadedError(TplText("没有加载过: ") + TplKindName(kind) + TplText(" 类型的tpl数据"));
}

const std::shared_ptr<ITplList>& TplTool::GetTplList(eTplType kind) {
    const auto* held = Held(kind);
    if (!held) RaiseNotLoaded(kind);
    return *held;
}

TplDataPtr TplTool::GetTplData(eTplType kind, int id) {
    // The holder is used in place: a counted copy of it per row lookup costs as much as the lookup.
    const auto* held = Held(kind);
    if (!held) RaiseNotLoaded(kind);
    return (*held)->GetData(id);
}

const TplData* TplTool::GetTplRow(eTplType kind, int id) {
    const auto* held = Held(kind);
    if (!held) RaiseNotLoaded(kind);
    return (*held)->DataPtr(id);
}

TplDataPtr TplTool::FindTplData(eTplType kind, int id) {
    const auto* held = Held(kind);
    return held ? (*held)->GetData(id) : nullptr;
}

std::shared_ptr<TplDataList> TplTool::GetTplDatas(eTplType kind) {
    if (!dicAllInfo_) return nullptr;
    return GetTplList(kind)->GetDatas();
}

}  // namespace Velmora
