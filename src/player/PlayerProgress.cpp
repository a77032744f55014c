// Feature gates, run-area progress, saved runs and challenge records.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerClamp.h"
#include "player/PlayerJson.h"
#include "player/PlayerServices.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"
#include "templates/TplGuide.h"
#include "templates/TplItem.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
// Answers which features and run areas are open, and keeps the run texts and challenge records
// held in the player model. The answers draw on the region, on model_ and on the services behind
// PlayerHooks(). A saved run is reached in a fixed order: ResolveRunType settles the type, model_
// is checked, then DreamHolder finds or creates the slot. Each slot stores two texts, the map at
// index 0 and the player at index 1. Their parsed documents sit in a static cache that is compared
// with the stored text on every read.
eRegionType Region() { return I18n::GetRegion(); }
bool InCnTwSg() {
    eRegionType r = Region();
    return r == eRegionType::CN || r == eRegionType::TW || r == eRegionType::SG;
}
// Callers turn 1-based ids into id - 1, so an id of 0 arrives here as -1 and gets the fallback
// instead of reading outside the vector. A list shorter than expected is treated the same way.
int At(const std::vector<int>& v, int index, int fallback = 0) {
    return index >= 0 && static_cast<size_t>(index) < v.size() ? v[static_cast<size_t>(index)] : fallback;
}
}  // namespace

// ---- feature gates ------------------------------------------------------------------------------

int GamePlayerMng::GetMaxDreamlandId() const { return Region() == eRegionType::JP ? 4 : 6; }

// A faction that is not listed counts as closed, so a new enum value stays shut until it gets a
// case here.
bool GamePlayerMng::IsFactionOpen(eHeroFaction faction) const {
    switch (faction) {
    case eHeroFaction::ZhongLi:
    case eHeroFaction::HaoXia:
    case eHeroFaction::CiKe:
    case eHeroFaction::YouXia: return true;
    case eHeroFaction::QiZong: return InCnTwSg();
    default: return false;
    }
}

bool GamePlayerMng::IsSkinOpen() const { return InCnTwSg(); }

float GamePlayerMng::GetSecondTopUpCount() const {
    eRegionType r = Region();
    return r == eRegionType::TW || r == eRegionType::SG ? 4.99f : 30.0f;
}

bool GamePlayerMng::IsAvatarOpen() const { return Region() == eRegionType::CN; }

// Outside CN, or for another game type, the answer is true without a look at the model. Otherwise
// the fourth gift pack entry, index 3, decides: its LastFetch must be non-zero, and a missing
// model, a shorter list or a null entry gives false.
bool GamePlayerMng::ShowAds() const {
    if (Region() != eRegionType::CN || PlayerHooks().GetGameType() != eGameType::RezUda) return true;
    if (!model_ || model_->GiftPackShopInfo.size() < 4 || !model_->GiftPackShopInfo[3]) return false;
    return model_->GiftPackShopInfo[3]->LastFetch != 0;
}

// ---- run-area progress --------------------------------------------------------------------------

int GamePlayerMng::GetDreamlandProgress(int key) const {
    if (!model_) return -1;
    const auto* found = model_->Dreamlands.Find(key);
    // -1 stands for "no record" and must stay apart from a stored progress of 0, because
    // GetIsOpenDream takes any value from 0 up as open.
    return !found || !*found ? -1 : (*found)->Progress;
}

// Ids 7 and 8 have to be tested before the region limit, which is at most 6 and would reject them.
// Id 1 is open even without a record; the others need one. In JP, id 5 is closed even when a
// record exists, since the limit there is 4.
bool GamePlayerMng::GetIsOpenDream(int _Id) const {
    if (_Id == 7 || _Id == 8) return true;
    if (_Id > GetMaxDreamlandId()) return false;
    return _Id == 1 || GetDreamlandProgress(_Id) >= 0;
}

// Scans downwards, so gaps do not matter: with records for 2 and 4 only, the result is 4. Ids 7
// and 8 are not considered although GetIsOpenDream accepts them.
int GamePlayerMng::GetDreamlandMaxOpenId() const {
    for (int id = 6; id >= 1; --id)
        if (GetIsOpenDream(id)) return id;
    return 1;
}

bool GamePlayerMng::IsDailyOpen() const {
    for (int id = 1; id <= 6; ++id)
        if (!GetIsOpenDream(id) || GetDreamlandProgress(id) < TplDreamlandProgress::NormalProgress) return false;
    return true;
}

// One open area at MaxProgress is enough here, whereas IsDailyOpen needs all six areas at
// NormalProgress.
bool GamePlayerMng::IsConquestOpen() const {
    for (int id = 1; id <= 6; ++id)
        if (GetIsOpenDream(id) && GetDreamlandProgress(id) >= TplDreamlandProgress::MaxProgress) return true;
    return false;
}

// The comparison is strict: a progress equal to dataProgress does not count yet.
bool GamePlayerMng::IsOpenDreamlandMaxStar(int dataId, int dataProgress) const {
    return GetIsOpenDream(dataId) && GetDreamlandProgress(dataId) > dataProgress;
}

// Hands out a copy, so changes must go back through SetDreamlandAwardFetch. A missing model or
// record gives an empty list, not an empty optional.
std::optional<std::vector<int>> GamePlayerMng::GetDreamlandAwardFetch(int key) const {
    if (!model_) return std::vector<int>{};
    const auto* found = model_->Dreamlands.Find(key);
    if (!found || !*found) return std::vector<int>{};
    return (*found)->AwardFetch;
}

// Only updates an existing record; for an unknown key the list is dropped and no record is
// created.
void GamePlayerMng::SetDreamlandAwardFetch(int key, std::vector<int> fetch) {
    if (!model_) return;
    if (auto* found = model_->Dreamlands.Find(key); found && *found) (*found)->AwardFetch = std::move(fetch);
}

// DreamlandAchieve is indexed by dreamland id - 1, and the count is the last element of that
// dreamland's list.
int GamePlayerMng::GetEnterDreamCount(int _Dreamland) const {
    if (!model_ || _Dreamland < 1 || model_->DreamlandAchieve.size() < static_cast<size_t>(_Dreamland)) return 0;
    const auto& list = model_->DreamlandAchieve[static_cast<size_t>(_Dreamland - 1)];
    return list.empty() ? 0 : list.back();
}

// Event ids run on from one dreamland to the next in blocks of oneDreamLength. Taking off the
// earlier blocks leaves a 1-based index: in dreamland 2, the id oneDreamLength + 3 gives 3.
int GamePlayerMng::GetDreamlandEventIndex(const TplDreamlandEvent& e) {
    return e.id - (e.dreamland - 1) * TplDreamlandEvent::oneDreamLength;
}

// Both arguments are 1-based. An id or index outside the stored lists reads as 0, the same as an
// event with no count yet.
int GamePlayerMng::GetDreamlandEventInfo(int _Dreamland, int _Index) const {
    if (!model_ || _Dreamland < 1 || model_->DreamlandAchieve.size() < static_cast<size_t>(_Dreamland)) return 0;
    return At(model_->DreamlandAchieve[static_cast<size_t>(_Dreamland - 1)], _Index - 1);
}

int GamePlayerMng::GetDreamlandEventInfoByEvent(const TplDreamlandEvent& e) const {
    return GetDreamlandEventInfo(e.dreamland, GetDreamlandEventIndex(e));
}

// If several events share the type, the first one in the order of GetTpls decides.
int GamePlayerMng::GetDreamlandEventInfoByEvent(int _DreamId, int _Type) const {
    auto count = [this](const TplDreamlandEvent& e) { return GetDreamlandEventInfoByEvent(e); };
    for (const auto& e : TplDreamlandEvent::GetTpls(_DreamId, 1, count))
        if (e->type == _Type) return GetDreamlandEventInfoByEvent(*e);
    return 0;
}

// Adds the points of events whose count has reached num. Events with isSpecial 1 also need the
// good whose id is _Id + tiaozhanlin, looked up once before the loop. The sum is kept in 64 bits
// so that it cannot wrap before Clamp32 brings it into int range.
int GamePlayerMng::GetDreamlandEventPoint(int _Id) const {
    auto count = [this](const TplDreamlandEvent& e) { return GetDreamlandEventInfoByEvent(e); };
    const bool token = HaveGood(_Id + TplItem::tiaozhanlin);
    int64_t sum = 0;
    for (const auto& e : TplDreamlandEvent::GetTpls(_Id, 1, count))
        if (GetDreamlandEventInfoByEvent(*e) >= e->num && (e->isSpecial != 1 || token)) sum += e->point;
    return PlayerDetail::Clamp32(sum);
}

bool GamePlayerMng::GetDreamlandEventState(const TplDreamlandReward& _Reward) const {
    return model_ && At(model_->DreamlandFetch, _Reward.id - 1) == 1;
}

// Sets the mark that GetDreamlandEventState reads, at index _Id - 1. The list is never grown here:
// an id beyond its end is logged and nothing changes.
void GamePlayerMng::SetDreamlandEventState(int _Id) {
    if (!model_ || _Id < 1 || model_->DreamlandFetch.size() < static_cast<size_t>(_Id)) {
        Engine::Log::Info(I18n::GetText("数组长度不对"));
        return;
    }
    model_->DreamlandFetch[static_cast<size_t>(_Id - 1)] = 1;
}

bool GamePlayerMng::HaveGood(int _Id) const { return GetGoodNum(_Id) >= 1; }

int GamePlayerMng::DreamlandGetTutorialProgress(int _Id) const { return model_ ? At(model_->Teaching, _Id - 1) : 0; }

// Without a model the progress reads as 0, so a tutorial remains whenever the templates list at
// least one event for the id.
bool GamePlayerMng::DreamlandHaveTutorial(int _Id) const {
    return DreamlandGetTutorialProgress(_Id) < static_cast<int>(TplTutorialEvent::GetTpls(_Id).size());
}

bool GamePlayerMng::IsExtraTeachLevelPass(int id) {
    if (!model_) return false;
    const auto& v = model_->TrialLevel;
    return std::find(v.begin(), v.end(), id) != v.end();
}

// The check first keeps each id in TrialLevel once, however often the level is passed.
void GamePlayerMng::PassExtraTeachLevel(int id) {
    if (model_ && !IsExtraTeachLevelPass(id)) model_->TrialLevel.push_back(id);
}

// ---- saved runs ---------------------------------------------------------------------------------

int GamePlayerMng::ResolveRunType(int type) const {
    // A type of -1 means "the run that is open now"; any other value passes through unchecked. If
    // no run is open the result stays -1, which is why callers stop on a negative type.
    if (type != -1) return type;
    PlayerServices& s = PlayerHooks();
    if (!s.HasOpenRun()) {
        Engine::Log::Error("run type -1 asked while no run is open");
        return -1;
    }
    return s.OpenRunType();
}

// Dereferences model_ directly, so callers must check it first. Types other than 4 to 7 share the
// NormalDreamland slot. The result refers to the model's own pointer, not to a copy.
std::shared_ptr<JsonDreamlandDataModel>& GamePlayerMng::DreamHolder(int type) {
    JsonPlayerModel& m = *model_;
    std::shared_ptr<JsonDreamlandDataModel>* holder = &m.NormalDreamland;
    switch (type) {
    case 4: holder = &m.FactionDreamland; break;
    case 5: holder = &m.RuneDreamland; break;
    case 6: holder = &m.PeakDreamlandData; break;
    case 7: holder = &m.ConquestDreamland; break;
    default: break;
    }
    // An empty slot is filled on first use, by readers too, so the returned pointer is never null.
    if (!*holder) *holder = std::make_shared<JsonDreamlandDataModel>();
    // Type 6 keeps its run data and its PeakDreamland record in separate fields, so the second one
    // has to be created as well.
    if (type == 6 && !m.PeakDreamland) m.PeakDreamland = std::make_shared<PeakDreamlandModel>();
    return *holder;
}

void GamePlayerMng::SetDreamlandMap(const std::string& _MapStr, int type) {
    int t = ResolveRunType(type);
    if (!model_ || t < 0) return;
    DreamHolder(t)->GetDreamlandData()[0] = _MapStr;
}

void GamePlayerMng::SetDreamlandPlayer(const std::string& _PlayerStr, int type) {
    int t = ResolveRunType(type);
    if (!model_ || t < 0) return;
    DreamHolder(t)->GetDreamlandData()[1] = _PlayerStr;
}

// The move happens only after the checks, so on an early return the caller's string still has its
// text.
void GamePlayerMng::SetDreamlandMap(std::string&& _MapStr, int type) {
    int t = ResolveRunType(type);
    if (!model_ || t < 0) return;
    DreamHolder(t)->GetDreamlandData()[0] = std::move(_MapStr);
}

void GamePlayerMng::SetDreamlandPlayer(std::string&& _PlayerStr, int type) {
    int t = ResolveRunType(type);
    if (!model_ || t < 0) return;
    DreamHolder(t)->GetDreamlandData()[1] = std::move(_PlayerStr);
}

// Afterwards the caller holds the text that was stored before, with neither text copied. If the
// type or model check fails, _MapStr is left as it was.
void GamePlayerMng::SwapDreamlandMap(std::string& _MapStr, int type) {
    int t = ResolveRunType(type);
    if (!model_ || t < 0) return;
    DreamHolder(t)->GetDreamlandData()[0].swap(_MapStr);
}

// Returns null for text that is empty, fails the depth check or does not parse. The last argument
// of parse turns exceptions off, so bad text comes back as a discarded value that has to be tested
// for.
std::shared_ptr<Json::Value> GamePlayerMng::TranMapInfo(const std::string& _Str) {
    if (_Str.empty() || !Engine::CheckJsonDepth(_Str, "TranMapInfo")) return nullptr;
    Json::Value v = Json::Value::parse(_Str, nullptr, false);
    // The text "null" is a stored run of none.
    if (v.is_discarded() || v.is_null()) return nullptr;
    return std::make_shared<Json::Value>(std::move(v));
}

namespace {
// The last document read from each stored half with the exact text it came from: a run reads the same
// unchanged half several times, and the same text always reads as the same document.
struct ParsedHalf {
    std::string text;
    // Null until the first Remember, which CachedCopy treats as a miss.
    std::shared_ptr<const Json::Value> doc;
};
// The type must already be resolved, so that a request with -1 and one with the explicit type
// share an entry. References into a std::map stay valid when other entries are added, so callers
// may hold on to the result.
ParsedHalf& LastParsed(int type, int half) {
    static std::map<std::pair<int, int>, ParsedHalf> cache;
    return cache[{type, half}];
}
// A caller's own copy of the cached document, or null when `text` is not the text it came from.
std::shared_ptr<Json::Value> CachedCopy(const ParsedHalf& p, const std::string& text) {
    // Comparing the whole text means the setters need not clear the cache: a changed text simply
    // misses, and the next good parse replaces the entry.
    if (!p.doc || p.text != text) return nullptr;
    return std::make_shared<Json::Value>(*p.doc);
}
// Stores a deep copy, so a caller may edit its own document without altering what later reads get.
void Remember(ParsedHalf& p, const std::string& text, const Json::Value& doc) {
    p.text = text;
    p.doc = std::make_shared<const Json::Value>(doc);
}
}  // namespace

// Points at the stored string itself, so a later set or swap for the same type shows through it. A
// run never saved gives an empty string, while null means no model or no run type.
const std::string* GamePlayerMng::GetDreamlandMapText(int type) {
    int t = ResolveRunType(type);
    if (!model_ || t < 0) return nullptr;
    return &DreamHolder(t)->GetDreamlandData()[0];
}

const std::string* GamePlayerMng::GetDreamlandPlayerText(int type) {
    int t = ResolveRunType(type);
    if (!model_ || t < 0) return nullptr;
    return &DreamHolder(t)->GetDreamlandData()[1];
}

std::shared_ptr<Json::Value> GamePlayerMng::GetDreamlandMap(int type) {
    int t = ResolveRunType(type);
    if (!model_ || t < 0) return nullptr;
    const std::string& text = DreamHolder(t)->GetDreamlandData()[0];
    ParsedHalf& last = LastParsed(t, 0);
    if (auto copy = CachedCopy(last, text)) return copy;
    auto v = TranMapInfo(text);
    // Only a successful parse is remembered; text that fails is parsed again on the next call.
    if (v) Remember(last, text, *v);
    return v;
}

std::shared_ptr<Json::Value> GamePlayerMng::GetDreamlandPlayer(int type) {
    int t = ResolveRunType(type);
    if (!model_ || t < 0) return nullptr;
    const std::string& text = DreamHolder(t)->GetDreamlandData()[1];
    if (text.empty() || !Engine::CheckJsonDepth(text, "GetDreamlandPlayer")) return nullptr;
    ParsedHalf& last = LastParsed(t, 1);
    if (auto copy = CachedCopy(last, text)) return copy;
    // Unlike TranMapInfo this parse throws, which supplies the reason for the log entry. Both the
    // text and the reason go through QuoteInput before they are logged.
    try {
        Json::Value v = Json::Value::parse(text);
        if (v.is_null()) return nullptr;
        // Must come before the move on the next line, which leaves v without its content.
        Remember(last, text, v);
        return std::make_shared<Json::Value>(std::move(v));
    } catch (const std::exception& e) {
        Engine::Log::Error(I18n::GetText("GetDreamlandPlayer: 解析失败  ") + Engine::QuoteInput(text) + "\r\n" +
                           Engine::QuoteInput(e.what()));
        return nullptr;
    }
}

// ---- challenge records --------------------------------------------------------------------------

std::shared_ptr<FactionDreamlandModel> GamePlayerMng::GetFactionDreamland(eHeroFaction faction) const {
    if (!model_) return nullptr;
    // Faction values start at 1 for the list: value 1 is index 0, and value 0 becomes -1 and gives
    // null.
    int i = static_cast<int>(faction) - 1;
    if (i < 0 || static_cast<size_t>(i) >= model_->FactionDreamlands.size()) return nullptr;
    return model_->FactionDreamlands[static_cast<size_t>(i)];
}

const PtrList<FactionDreamlandModel>* GamePlayerMng::GetFactionDreamland() const {
    return model_ ? &model_->FactionDreamlands : nullptr;
}

// The first hero of the run alone decides the faction; a run without heroes gives null.
std::shared_ptr<FactionDreamlandModel> GamePlayerMng::GetCurrentFactionDreamLand() const {
    std::vector<int> ids = PlayerHooks().RunHeroIds();
    if (ids.empty()) return nullptr;
    GameHeroModel hero(ids[0]);
    return GetFactionDreamland(hero.GetFaction());
}

// Event 1 selects the faction record and event 2 the rune record; 1 is asked first and wins if
// both hold.
std::shared_ptr<FactionDreamlandModel> GamePlayerMng::GetChallengeFactionDream() const {
    PlayerServices& s = PlayerHooks();
    if (s.IsChallengeEvent(1)) return GetCurrentFactionDreamLand();
    if (s.IsChallengeEvent(2)) return model_ ? model_->RuneDreamlandData : nullptr;
    return nullptr;
}

// The number of finished fights is the index of the next one. With three History entries and
// RewardStatus 1, 1, 1, 0, index 3 holds 0, so a reward is left. No record or an empty status list
// also counts as having one, but a non-empty list that ends before that index does not.
bool GamePlayerMng::RewardRule(const FactionDreamlandModel* r) {
    if (!r) return true;
    size_t n = r->History.size();
    if (r->RewardStatus.empty()) return true;
    return n < r->RewardStatus.size() && r->RewardStatus[n] != 1;
}

// Fights are grouped in fives, and the block holding the next fight must be marked 1 throughout.
// With 7 fights done, b is 5 and entries 5 to 9 are checked, so the status list needs at least 10
// entries. After exactly 5 fights it is already the second block that counts.
bool GamePlayerMng::SkipRule(const FactionDreamlandModel* r, bool needBattle) {
    if (!r) return false;
    size_t n = r->History.size();
    if (needBattle && n == 0) return false;
    if (r->RewardStatus.size() < n) return false;
    size_t b = (n / 5) * 5;
    for (size_t i = b; i < b + 5; ++i)
        if (i >= r->RewardStatus.size() || r->RewardStatus[i] != 1) return false;
    return true;
}

bool GamePlayerMng::DoesCurrentFactionBattleHaveReward() const { return RewardRule(GetCurrentFactionDreamLand().get()); }
bool GamePlayerMng::DoesCurrentRuneBattleHaveReward() const {
    return RewardRule(model_ ? model_->RuneDreamlandData.get() : nullptr);
}
bool GamePlayerMng::CanSkipCurrentFactionBattle() const { return SkipRule(GetCurrentFactionDreamLand().get(), true); }
// Passes false, so a rune run can be skipped before its first fight; the faction version needs at
// least one History entry.
bool GamePlayerMng::CanSkipCurrentRuneBattle() const {
    return SkipRule(model_ ? model_->RuneDreamlandData.get() : nullptr, false);
}

bool GamePlayerMng::getFactionMinStar(int _star, eHeroFaction _fac) const {
    auto r = GetFactionDreamland(_fac);
    return r && r->MaxStar >= _star;
}

std::shared_ptr<ConquestDreamlandModel> GamePlayerMng::GetConquestDreamlandModel() const {
    return model_ ? model_->ConquestDreamlandData : nullptr;
}
std::shared_ptr<DailyDreamlandModel> GamePlayerMng::GetDailyDreamland() const {
    return model_ ? model_->DailyDreamland : nullptr;
}
void GamePlayerMng::SetDreamDaily(std::shared_ptr<DailyDreamlandModel> _Daily) {
    if (model_) model_->DailyDreamland = std::move(_Daily);
}
// Replaces the whole list, whose order matters because GetFactionDreamland looks records up by
// faction value - 1.
void GamePlayerMng::SetFactionDream(PtrList<FactionDreamlandModel> _Faction) {
    if (model_) model_->FactionDreamlands = std::move(_Faction);
}
// A null pointer clears the record, after which RewardRule answers true and SkipRule false for
// rune battles.
void GamePlayerMng::SetFuWennDream(std::shared_ptr<FactionDreamlandModel> _Rune) {
    if (model_) model_->RuneDreamlandData = std::move(_Rune);
}
void GamePlayerMng::SetConquestDream(std::shared_ptr<ConquestDreamlandModel> conquest) {
    if (model_) model_->ConquestDreamlandData = std::move(conquest);
}

}  // namespace Velmora
