/*
 * Answers what a hero is and how strong it is by combining the saved record in jsonModel with
 * template rows. Init derives the state that is kept: it sums the bonuses of opened meridians and
 * senior acupoints into dicExtraInfo, drops the built skill and looks up the talent, so it has to
 * run again when the meridian bits change. GetPlayerProperty adds up the other sources on each
 * ask. Two template rows are in play: one follows the worn skin, the other belongs to the plain
 * heroId and keys senior acupoints, skins and the avatar sample.
 */
#include "player/GameHeroModel.h"

#include <algorithm>

#include "core/QExtend.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerClamp.h"
#include "player/PlayerServices.h"
#include "templates/TplAvatar.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplMeridian.h"
#include "templates/TplRowMemo.h"
#include "templates/TplSect.h"
#include "templates/TplSystemConfig.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

// Every property query of a hero asks for its row; the row of an id is fixed while the registry is.
// Constant-initialized: an ask reads it without a first-use guard.
constinit TplRowMemo<TplHero> g_heroRows(eTplType::HeroInfo);
std::shared_ptr<const TplHero> HeroTpl(int id) { return g_heroRows.Find(id); }
// The same row uncounted, for a read made at once (the registry does not change during it).
const TplHero* HeroRow(int id) { return g_heroRows.FindPtr(id); }

// GetAvatarLinksTpl's first test: without three avatar ids set there is no link, and nothing is asked.
bool MayHaveAvatarLinks(const JsonHeroModel* record) {
    // Has to let through whatever GetAvatarLinksTpl accepts; a stricter test here would drop link
    // bonuses from GetPlayerProperty.
    if (!record || !record->Avatars) return false;
    const auto& ids = *record->Avatars;
    return ids.size() >= 3 && ids[0] != 0 && ids[1] != 0 && ids[2] != 0;
}

// Layout of the Meridian field: bits 0 to 9 hold Ren, 10 to 19 hold Du and bit 20 holds Lase.
constexpr int kMeridianBitDu = 10;
constexpr int kMeridianBitLast = 20;
// Senior acupoints have their own field, SeniorMeridian, with bits 0 to 12. Index 12 is the only
// one that has further levels, kept in UltimateLevel.
constexpr int kSeniorCount = 13;
constexpr int kFinalSenior = 12;
// The faction number whose AP bonus from meridians is turned into MP.
constexpr int kQiZong = 4;
constexpr int kMpIsApPower = 4;  // one point of AP counts as four of MP

// A shift by a negative count or by the full width is undefined, so such indexes answer false, and
// so does the sign bit 31. With bits = 5, bits 0 and 2 are set and bit 1 is not.
bool Has(int bits, int bit) { return bit >= 0 && bit < 31 && (bits >> bit & 1) != 0; }

}  // namespace

GameHeroModel::GameHeroModel(std::shared_ptr<JsonHeroModel> record) { Init(std::move(record)); }

// Init has to come first because it sets heroId, which GetOldTplHero reads. It runs without a
// record here, so no meridian counts as open. A hero without a template row starts with star 0.
GameHeroModel::GameHeroModel(int id) {
    Init(id);
    auto base = GetOldTplHero();
    jsonModel = std::make_shared<JsonHeroModel>(id, base ? base->star : 0);
}

GameHeroModel::~GameHeroModel() = default;

// The record is stored before the other overload runs, since that one reads the meridian bits and
// the skin from it. A null record leaves hero id 0.
void GameHeroModel::Init(std::shared_ptr<JsonHeroModel> record) {
    jsonModel = std::move(record);
    Init(jsonModel ? jsonModel->Tid : 0);
}

// Rebuilds what is derived from the id and the current record. Stories are dropped as well, so
// those handed to SetStroy have to be added again afterwards. The talent follows the skin worn at
// this moment and stays until the next Init.
void GameHeroModel::Init(int id) {
    heroId = id;
    listStory.clear();
    UpdateMeridianExtraInfo();
    // The skill is built on the next ask from the new extra values.
    skill.reset();
    talent = TplTool::FindTpl<TplTalent>(eTplType::Talent, GetShowTalentId());
}

// ---- identity and form --------------------------------------------------------------------------

bool GameHeroModel::IsJueXingSkin() const {
    if (!jsonModel) return false;
    const auto& list = TplHero::JueXingSkinList;
    return std::find(list.begin(), list.end(), jsonModel->CurrentSkin) != list.end();
}

// A skin on the JueXing list has a hero row of its own, HeroItemAdd above the plain id. Wearing
// one therefore switches name, faction, quality, skill and base values to that row.
int GameHeroModel::GetNewHeroId() const { return IsJueXingSkin() ? heroId + TplHero::HeroItemAdd : heroId; }

std::shared_ptr<const TplHero> GameHeroModel::GetTplHero() const {
    return HeroTpl(jsonModel ? GetNewHeroId() : heroId);
}

std::shared_ptr<const TplHero> GameHeroModel::GetOldTplHero() const { return HeroTpl(heroId); }

// Read from the row, not from heroId: -1 means that there is no template, and a JueXing skin can
// make the answer differ from GetOldId.
int GameHeroModel::GetId() const {
    auto t = GetTplHero();
    return t ? t->id : -1;
}

int GameHeroModel::GetOldId() const {
    auto t = GetOldTplHero();
    return t ? t->id : -1;
}

int GameHeroModel::GetSkin() const { return jsonModel ? jsonModel->CurrentSkin : 0; }

void GameHeroModel::SetSkin(int skin) {
    if (jsonModel) jsonModel->CurrentSkin = skin;
}

// ---- template answers ---------------------------------------------------------------------------

std::string GameHeroModel::GetName() const {
    auto t = GetTplHero();
    return t ? t->GetName() : "";
}
std::string GameHeroModel::GetSource() const {
    auto t = GetTplHero();
    return t ? t->source : "";
}
std::string GameHeroModel::GetDesc() const {
    auto t = GetTplHero();
    return t ? t->desc : "";
}
int GameHeroModel::GetQuality() const {
    auto t = GetTplHero();
    return t ? static_cast<int>(t->quality) : 1;
}
eHeroFaction GameHeroModel::GetFaction() const {
    auto t = GetTplHero();
    return t ? t->faction : eHeroFaction::None;
}
// None matches no hero, and All matches even a hero without a template row.
bool GameHeroModel::BelongToFaction(eHeroFaction f) const {
    if (f == eHeroFaction::None) return false;
    if (f == eHeroFaction::All) return true;
    auto t = GetTplHero();
    return t && t->faction == f;
}
bool GameHeroModel::SameFaction(const GameHeroModel& other) const {
    auto t = GetTplHero();
    // A hero without a row asks for None, which is refused, so two heroes without rows do not
    // count as the same faction.
    return other.BelongToFaction(t ? t->faction : eHeroFaction::None);
}
SpriteRef GameHeroModel::GetHeroIcon(eHeroIconType type) const {
    auto t = GetTplHero();
    return t ? t->GetHeroIcon(type) : SpriteRef{};
}
SpriteRef GameHeroModel::GetHeroMaskBg() const {
    auto t = GetTplHero();
    return t ? t->GetHeroMaskBg() : SpriteRef{};
}
SpriteRef GameHeroModel::GetIcon() const {
    auto t = GetTplHero();
    return t ? t->GetIcon() : SpriteRef{};
}
std::string GameHeroModel::GetGoodName() const {
    auto t = GetTplHero();
    return t ? t->GetGoodName() : "";
}
int GameHeroModel::GetShowTalentId() const {
    auto t = GetTplHero();
    return t ? t->talent : 1;
}
int GameHeroModel::GetDataTalentId() const {
    auto t = GetOldTplHero();
    return t ? t->talent : 1;
}

// ---- star, level and talent ---------------------------------------------------------------------

int GameHeroModel::GetStar() const {
    if (jsonModel) return jsonModel->Star;
    if (auto t = GetTplHero()) return t->star;
    return 1;
}

void GameHeroModel::UpdateStar(int star) {
    if (jsonModel) jsonModel->Star = star;
}

int GameHeroModel::GetTalentLevel() const {
    auto t = GetTplHero();
    if (!t) return 1;
    // The talent starts at level 1 when the star equals the quality and gains one level per star
    // above it: quality 3 with star 5 gives 3. Nothing is clamped, so a star below the quality
    // gives 0 or less.
    return GetStar() - static_cast<int>(t->quality) + 1;
}

int GameHeroModel::GetHunLevel() const { return jsonModel ? jsonModel->ZhanHunLevel : 1; }

void GameHeroModel::UpgradeHun(int level) {
    if (jsonModel) jsonModel->ZhanHunLevel = level;
}

int GameHeroModel::GetRobotLevel() const { return TplZhanHunUpgrade::GetInfo(ePlayerProperty::SkillLevel, GetHunLevel()) + 1; }

// ---- meridians ----------------------------------------------------------------------------------

bool GameHeroModel::GetMaiState(eHeroMaiType type, int index) const {
    if (!jsonModel) return false;
    switch (type) {
        case eHeroMaiType::Ren: return Has(jsonModel->Meridian, index);
        case eHeroMaiType::Du: return Has(jsonModel->Meridian, index + kMeridianBitDu);
        case eHeroMaiType::Lase: return Has(jsonModel->Meridian, kMeridianBitLast);
        default: return Has(jsonModel->Meridian, 0);
    }
}

// Points open one after another: index 4 needs 3 open and 4 still closed. Lase looks at point 9 of
// both lines only, which is enough as long as the points before it were opened in order.
bool GameHeroModel::MaiCanOpen(eHeroMaiType type, int index) const {
    if (type == eHeroMaiType::Lase) return GetMaiState(eHeroMaiType::Ren, 9) && GetMaiState(eHeroMaiType::Du, 9);
    if (index == 0) return true;
    return GetMaiState(type, index - 1) && !GetMaiState(type, index);
}

std::optional<std::vector<int>> GameHeroModel::GetMaiProp(eHeroMaiType type, int index) const {
    if (type != eHeroMaiType::Ren && type != eHeroMaiType::Du && type != eHeroMaiType::Lase) return std::nullopt;
    if (type != eHeroMaiType::Lase && (index < 0 || index > 9)) return std::nullopt;
    // Keyed by heroId, so a JueXing skin does not change what the meridians give.
    return TplMeridianProps::GetMaiProp(heroId, type, index);
}

// Counts each open point, up to 10 + 10 + 1 = 21, even behind a gap, whereas
// UpdateMeridianExtraInfo stops at the first closed one.
int GameHeroModel::CountOpenedMeridians() const {
    int n = GetMaiState(eHeroMaiType::Lase, 0) ? 1 : 0;
    for (int i = 0; i < 10; ++i) n += (GetMaiState(eHeroMaiType::Ren, i) ? 1 : 0) + (GetMaiState(eHeroMaiType::Du, i) ? 1 : 0);
    return n;
}

int GameHeroModel::GetOpenedMeridianNum() const { return PlayerHooks().GetOpenedMeridianNum(*this); }

// ---- senior acupoints ---------------------------------------------------------------------------

bool GameHeroModel::GetSeniorMaiState(int index) const { return jsonModel && Has(jsonModel->SeniorMeridian, index); }

bool GameHeroModel::IsAnySeniorMaiOpen() const {
    for (int i = 0; i < kSeniorCount; ++i)
        if (GetSeniorMaiState(i)) return true;
    return false;
}

std::shared_ptr<const TplMeridianAwakening> GameHeroModel::GetSeniorMaiConfig(int index) const {
    auto base = GetOldTplHero();
    if (!base) return nullptr;
    // The row id is made of faction, quality and index. Faction 2 with quality 5 starts at 0 +
    // 2000 + 500 + 1 = 2501, and its final acupoint, index 12, is 2513. The base row is used, so
    // the worn skin has no influence.
    const int id = index + static_cast<int>(base->faction) * 1000 + static_cast<int>(base->quality) * 100 + 1;
    return TplMeridianAwakening::GetTpl(id);
}

bool GameHeroModel::IsFinalSeniorMaiUpNotMax() const {
    auto cfg = GetSeniorMaiConfig(kFinalSenior);
    const int ultimate = jsonModel ? jsonModel->UltimateLevel : 0;
    // UltimateLevel 1 means opened without any advance, hence the minus 1. With advanceNum 3,
    // levels 1 to 3 can still go up and level 4 cannot.
    return cfg && ultimate - 1 < cfg->advanceNum;
}

bool GameHeroModel::SeniorMaiCanOpen(int index) const {
    // An acupoint that is already open passes only if it is the final one with levels left.
    if (GetSeniorMaiState(index)) return index == kFinalSenior && IsFinalSeniorMaiUpNotMax();
    auto cfg = GetSeniorMaiConfig(index);
    if (!cfg) return false;
    // Type 4 needs the first twelve, indexes 0 to 11, to be open, whatever its predecessor list
    // says.
    if (cfg->meridianType == 4) {
        for (int i = 0; i < kFinalSenior; ++i)
            if (!GetSeniorMaiState(i)) return false;
        return true;
    }
    // The list holds row ids, which are turned into bit indexes first. An empty list means no
    // precondition.
    for (int id : cfg->lastAcupoint)
        if (!GetSeniorMaiState(TplMeridianAwakening::GetSeniorMaiIndex(id))) return false;
    return true;
}

// Answers the lowest index that can be opened or raised. It falls back to 12 when there is none,
// so a 12 alone does not prove that the final acupoint can be opened; ask SeniorMaiCanOpen for
// that.
int GameHeroModel::GetNewCanOpenSeniorIndex() const {
    for (int i = 0; i < kSeniorCount; ++i)
        if (SeniorMaiCanOpen(i)) return i;
    return kFinalSenior;
}

bool GameHeroModel::IsHeroHaveSeniorMai() const {
    return GetMaiState(eHeroMaiType::Lase, 0) && TplSystemConfig::IsHeroInSeniorList(GetOldId());
}

void GameHeroModel::OpenOneSeniorMai(int index) {
    // Only a closed acupoint is confirmed this way; upgrades of the final one come as a whole record.
    if (!jsonModel || index < 0 || index >= kSeniorCount || GetSeniorMaiState(index)) return;
    // The range test above keeps the shift within bits 0 to 12.
    jsonModel->SeniorMeridian |= 1 << index;
    // Opening the final acupoint takes UltimateLevel from 0 to 1, which adds no advance step yet.
    if (index == kFinalSenior) jsonModel->UltimateLevel += 1;
    // The record has changed in place, so the extra values, skill and talent are derived again.
    // This also empties the story list.
    Init(heroId);
}

// ---- extra values -------------------------------------------------------------------------------

int GameHeroModel::GetExtraInfo(ePlayerProperty p) const {
    auto it = dicExtraInfo.find(p);
    return it == dicExtraInfo.end() ? 0 : it->second;
}

// A missing entry starts at 0, so several points that give the same property add up.
void GameHeroModel::OpenExtraInfo(ePlayerProperty p, int value) { dicExtraInfo[p] += value; }

void GameHeroModel::UpdateMeridianExtraInfo() {
    // Without the clear, a second run would add the same bonuses on top of the first.
    dicExtraInfo.clear();
    UpdateMeridianExtraInfo(eHeroMaiType::Ren);
    UpdateMeridianExtraInfo(eHeroMaiType::Du);
    UpdateMeridianExtraInfo(eHeroMaiType::Lase);
    UpdateSeniorMeridianExtraInfo();
}

void GameHeroModel::UpdateMeridianExtraInfo(eHeroMaiType type) {
    // The kind numbers in the meridian rows start at 1 and index this table at kind - 1, so 1 is
    // Hp and 8 is Ap. The order must not change.
    static const ePlayerProperty kKinds[] = {ePlayerProperty::Hp,         ePlayerProperty::CardLevel, ePlayerProperty::Gold,
                                             ePlayerProperty::Food,       ePlayerProperty::SkillLevel, ePlayerProperty::Atk,
                                             ePlayerProperty::Def,        ePlayerProperty::Ap};
    const int length = TplMeridianProps::MaxLength(type);
    for (int i = 0; i < length; ++i) {
        // Points count only up to the first closed one: with Ren 0, 1 and 3 open, 0 and 1 give
        // their bonus and 3 does not. A missing or short row below only skips its own point.
        if (!GetMaiState(type, i)) break;
        auto pair = GetMaiProp(type, i);
        if (!pair || pair->size() < 2) continue;
        const int kind = (*pair)[0];
        int value = (*pair)[1];
        if (kind < 1 || kind > 8) continue;
        ePlayerProperty p = kKinds[kind - 1];
        // A hero of faction 4 gets MP in place of AP, so a bonus of 2 AP becomes 8 MP. The faction
        // comes from the row of the worn skin.
        if (kind == 8) {
            auto t = GetTplHero();
            if (t && static_cast<int>(t->faction) == kQiZong) {
                p = ePlayerProperty::Mp;
                value *= kMpIsApPower;
            }
        }
        OpenExtraInfo(p, value);
    }
}

void GameHeroModel::UpdateSeniorMeridianExtraInfo() {
    for (int i = 0; i < kSeniorCount; ++i)
        if (GetSeniorMaiState(i)) AddOneSeniorMaiExtraInfo(i);
}

void GameHeroModel::AddOneSeniorMaiExtraInfo(int index) {
    auto cfg = GetSeniorMaiConfig(index);
    if (!cfg) return;
    switch (cfg->propType) {
        // Prop is taken directly as a property number, without the kind table of the ordinary
        // meridians and without the change from AP to MP.
        case 1: OpenExtraInfo(static_cast<ePlayerProperty>(cfg->acupointProp.Prop), cfg->acupointProp.Num); break;
        case 2: OpenExtraInfo(ePlayerProperty::CardAwakenLevel, 1); break;
        case 3: OpenExtraInfo(ePlayerProperty::SkillAwakenLevel, 1); break;
        case 4:
            OpenExtraInfo(cfg->acupointProp.AdvanceType == 1 ? ePlayerProperty::CardAwakenLevel : ePlayerProperty::SkillAwakenLevel, 1);
            break;
        default: break;
    }
    if (cfg->meridianType != 4) return;
    const int ultimate = jsonModel ? jsonModel->UltimateLevel : 0;
    // Level 1 is the opening itself, so the steps begin at level 2. UltimateLevel 3 runs k = 0 and
    // 1, and an advanceProp of {1, 2} then gives one card step and one skill step. Levels 0 and 1
    // run no step.
    for (int k = 0; k <= ultimate - 2; ++k) {
        // Entries past the end of the list count as skill steps, as any value other than 1 does.
        const bool card = k < static_cast<int>(cfg->advanceProp.size()) && cfg->advanceProp[k] == 1;
        OpenExtraInfo(card ? ePlayerProperty::CardAwakenLevel : ePlayerProperty::SkillAwakenLevel, 1);
    }
}

// Cards start at star 1; the extra value counts only what the meridians add.
int GameHeroModel::GetCardStar() const { return GetExtraInfo(ePlayerProperty::CardLevel) + 1; }
int GameHeroModel::GetCardAwakenLevel() const { return GetExtraInfo(ePlayerProperty::CardAwakenLevel); }
bool GameHeroModel::IsSKillAwaken() const { return GetExtraInfo(ePlayerProperty::SkillAwakenLevel) > 0; }

// ---- avatar links -------------------------------------------------------------------------------

std::vector<std::shared_ptr<const TplAvatarLink>> GameHeroModel::GetAvatarLinksTpl() const {
    std::vector<std::shared_ptr<const TplAvatarLink>> out;
    if (!jsonModel || !jsonModel->Avatars) return out;
    const auto& ids = *jsonModel->Avatars;
    if (ids.size() < 3 || ids[0] == 0 || ids[1] == 0 || ids[2] == 0) return out;
    auto& gp = GamePlayerMng::Instance();
    auto main = gp.GetAvatar(ids[0]);
    auto mainTpl = main ? main->tplAvatar() : nullptr;
    // The first slot is the main avatar and has to belong to this hero. The other two may belong
    // to others but must share its link type, which is tested below.
    if (!mainTpl || mainTpl->heroId != jsonModel->Tid) return out;
    const int q = mainTpl->quality;
    auto sub1 = gp.GetAvatar(ids[1]);
    auto sub2 = gp.GetAvatar(ids[2]);
    if (!sub1 || !sub2) return out;
    auto t1 = sub1->tplAvatar();
    auto t2 = sub2->tplAvatar();
    const bool sameLink = t1 && t2 && t1->linkType == mainTpl->linkType && t2->linkType == mainTpl->linkType;
    if (!sameLink) return out;
    const int s0 = main->Star(), s1 = sub1->Star(), s2 = sub2->Star();
    // All three stars must reach the main avatar's quality for the first link and exceed it for
    // the second. At quality 4, stars 4, 5, 5 give the first link only, and 5, 5, 5 give both.
    if (s0 >= q && s1 >= q && s2 >= q)
        if (auto link = mainTpl->GetAvatarLinks(0)) out.push_back(link);
    if (s0 > q && s1 > q && s2 > q)
        if (auto link = mainTpl->GetAvatarLinks(1)) out.push_back(link);
    return out;
}

bool GameHeroModel::IsSkillEnhanced() const {
    auto t = GetTplHero();
    if (!t) return false;
    int id = t->skill;
    // The links work as a chain: each one gets the skill id left by the one before it, and only
    // the final id is compared with the template's.
    for (const auto& link : GetAvatarLinksTpl()) id = link->ChangeSkill(id, heroId, false);
    return id != t->skill;
}

// ---- stories and fame ---------------------------------------------------------------------------

void GameHeroModel::SetStroy(std::shared_ptr<const TplStory> story) { listStory.push_back(std::move(story)); }

void GameHeroModel::SetStroy(const std::vector<std::shared_ptr<const TplStory>>& stories) {
    listStory.insert(listStory.end(), stories.begin(), stories.end());
}

// A hero of faction ZhongLi answers false whatever its stories are. For others each story needs a
// record with status 2, and a hero with an empty story list counts as finished.
bool GameHeroModel::IsAllStoryFinish() const {
    auto t = GamePlayerMng::Instance().GetHeroConfig(GetId());
    if (!t || t->faction == eHeroFaction::ZhongLi) return false;
    for (int id : t->story) {
        auto rec = GamePlayerMng::Instance().GetStroyModel(id);
        if (!rec || rec->GetStatus() != 2) return false;
    }
    return true;
}

void GameHeroModel::AddHeroFameExp(int exp) {
    // The sum is made in 64 bits because two int values could overflow before the clamp sees them.
    if (jsonModel) jsonModel->FameExp = PlayerDetail::Clamp32(static_cast<std::int64_t>(jsonModel->FameExp) + exp);
}

std::shared_ptr<const TplSectHeroLv> GameHeroModel::GetHeroFameConfig() const {
    return TplSectHeroLv::GetTpl(GetHeroFameExp());
}

int GameHeroModel::GetHeroFameLv() const { return PlayerHooks().GetHeroFameLv(*this); }

// ---- properties ---------------------------------------------------------------------------------

int GameHeroModel::GetPlayerProperty(ePlayerProperty p, bool isZhanhun) const {
    // Asked for every hero on each maximum-HP read of a run: the rows are read uncounted, and the link list
    // is made only where GetAvatarLinksTpl could find one.
    const TplHero* t = HeroRow(jsonModel ? GetNewHeroId() : heroId);
    int total = t ? t->GetPlayerProperty(p) : 0;
    total += GetExtraInfo(p);
    // Every table is in once the templates are read; a kind missing adds nothing.
    if (TplTool::Instance().HasKind(eTplType::Star_Props)) total += TplStarProps::GetProp(p, GetStar());
    total += GetSkinProperty(p);
    total += GetAvatarProperty(p);
    // The factor applies to everything added so far, and link values come after it unmultiplied. A
    // sum of 100 with a GetInfo value of 1 and a link worth 30 gives 100 * 2 + 30 = 230, so moving
    // the link step up would change the result.
    if (isZhanhun) {
        // Only Atk, Hp, Def and SkillLevel have war-soul rows; every other property keeps a factor of 1.
        total *= TplZhanHunUpgrade::GetInfo(p, GetHunLevel()) + 1;
    }
    if (MayHaveAvatarLinks(jsonModel.get()))
        for (const auto& link : GetAvatarLinksTpl()) total += link->GetProp(static_cast<int>(p));
    return total;
}

namespace {
// A skin row of a hero: its item id, and the first row of that item id (what TplHeroSkin::GetTpl answers).
struct HeroSkinRow {
    int itemId = 0;
    const TplHeroSkin* first = nullptr;
};

// The skin rows of a hero, in row order, or none when no skin table is registered. A holder makes its list
// once and keeps it, and a new holder is a new registry generation, so while the generation, the list and
// its length are the same the rows are the same: they are walked once per hero, not on every property
// query. The list holds the rows the answer points at. The answer stays valid until the next call.
const std::vector<HeroSkinRow>* SkinRowsOf(int hero) {
    auto& tool = TplTool::Instance();
    if (!tool.HasKind(eTplType::HeroSkin)) return nullptr;
    const auto all = tool.GetTplDatas(eTplType::HeroSkin);
    if (!all) return nullptr;
    struct Memo {
        uint64_t generation = 0;
        const TplDataList* list = nullptr;
        size_t size = 0;
        std::vector<std::pair<int, std::vector<HeroSkinRow>>> heroes;
    };
    // One memo per thread, so it needs no lock.
    thread_local Memo memo;
    const uint64_t generation = TplRegistryGeneration();
    if (memo.generation != generation || memo.list != all.get() || memo.size != all->size()) {
        memo.generation = generation;
        memo.list = all.get();
        memo.size = all->size();
        memo.heroes.clear();
    }
    for (const auto& [id, rows] : memo.heroes)
        if (id == hero) return &rows;
    std::vector<HeroSkinRow> rows;
    for (const auto& r : *all) {
        const auto* row = TplRowAs<TplHeroSkin>(r.get());
        if (!row || row->heroId != hero) continue;
        HeroSkinRow kept{row->itemId, nullptr};
        // The search starts at the top of the list rather than at the current row, since rows can
        // share an item id. If rows 2 and 5 do, the entries of both point at row 2.
        for (const auto& q : *all)
            if (const auto* s = TplRowAs<TplHeroSkin>(q.get()); s && s->itemId == row->itemId) {
                kept.first = s;
                break;
            }
        rows.push_back(kept);
    }
    // Growing this list can move the row vectors of other heroes, and a changed registry clears
    // them. That is why a pointer returned earlier must not be used after another call, and why a
    // callback of EachOwnedSkin must not ask for skin rows.
    memo.heroes.emplace_back(hero, std::move(rows));
    return &memo.heroes.back().second;
}

// The skins of a hero the player owns, in row order, each handed to f with its item id and the first row
// of that id. f asks no skin rows itself.
template <class F>
void EachOwnedSkin(int hero, F&& f) {
    const auto* rows = SkinRowsOf(hero);
    if (!rows) return;
    for (const HeroSkinRow& row : *rows)
        if (GamePlayerMng::Instance().GetGoodNum(row.itemId) >= 1) f(row);
}
}  // namespace

int GameHeroModel::GetSkinProperty(ePlayerProperty p) const {
    // Skin rows are read for these four properties only, so the others return before any row is
    // walked.
    if (p != ePlayerProperty::Hp && p != ePlayerProperty::Ap && p != ePlayerProperty::Atk && p != ePlayerProperty::Def)
        return 0;
    int sum = 0;
    const TplHero* old = HeroRow(heroId);  // GetOldId, uncounted
    // Owned skins count whether worn or not: two with hp 10 and 20 add 30.
    EachOwnedSkin(old ? old->id : -1, [&](const HeroSkinRow& skin) {
        const TplHeroSkin* row = skin.first;
        if (!row) return;
        switch (p) {
            case ePlayerProperty::Hp: sum += row->hp; break;
            case ePlayerProperty::Ap: sum += row->ap; break;
            case ePlayerProperty::Atk: sum += row->atk; break;
            case ePlayerProperty::Def: sum += row->def; break;
            default: break;
        }
    });
    return sum;
}

int GameHeroModel::GetAvatarProperty(ePlayerProperty p) const {
    // GetAvatarStat's entry for p alone: the same avatars asked in the same order, their values of p added
    // in that order, without the table of every property (none at all for a hero without avatars).
    if (!jsonModel || !jsonModel->Avatars) return 0;
    const int key = static_cast<int>(p);
    int sum = 0;
    for (int id : *jsonModel->Avatars) {
        const auto a = GamePlayerMng::Instance().GetAvatar(id);
        if (!a) continue;
        const auto stats = PlayerHooks().AvatarStats(*a);
        if (auto it = stats.find(key); it != stats.end()) sum += it->second;
    }
    return sum;
}

std::vector<int> GameHeroModel::GetSkins() const {
    std::vector<int> out;
    EachOwnedSkin(GetOldId(), [&out](const HeroSkinRow& skin) { out.push_back(skin.itemId); });
    return out;
}

namespace {
std::string DescLines(const GameHeroModel& h, std::initializer_list<std::pair<ePlayerProperty, const char*>> rows) {
    std::string out;
    for (const auto& [p, label] : rows) {
        const int v = h.GetPlayerProperty(p, false);
        // Zero and negative values get no line. The values are asked without the ZhanHun factor,
        // and each line, the last one included, ends with a line break.
        if (v > 0) out += I18n::GetText(label) + std::to_string(v) + "\r\n";
    }
    return out;
}
}  // namespace

std::string GameHeroModel::GetInfoDesc() const {
    return DescLines(*this, {{ePlayerProperty::Atk, "攻击+"},
                             {ePlayerProperty::Hp, "气血+"},
                             {ePlayerProperty::Mp, "真气+"},
                             {ePlayerProperty::Ap, "怒气+"}});
}

std::string GameHeroModel::GetInfoDesc2() const {
    return DescLines(*this, {{ePlayerProperty::Gold, "铜钱+"}, {ePlayerProperty::Def, "防御+"}, {ePlayerProperty::Food, "食物+"}});
}

// ---- avatars ------------------------------------------------------------------------------------

PtrList<JsonAvatarModel> GameHeroModel::GetAvatars() const {
    PtrList<JsonAvatarModel> out;
    if (!jsonModel || !jsonModel->Avatars) return out;
    // An id that finds no avatar leaves a null entry, which keeps positions in step with the
    // record's slots; GetAvatarStat skips those.
    for (int id : *jsonModel->Avatars) out.push_back(GamePlayerMng::Instance().GetAvatar(id));
    return out;
}

std::map<int, int> GameHeroModel::GetAvatarStat() const {
    std::map<int, int> out;
    for (const auto& a : GetAvatars()) {
        if (!a) continue;
        for (const auto& [k, v] : PlayerHooks().AvatarStats(*a)) out[k] += v;
    }
    return out;
}

std::shared_ptr<JsonAvatarModel> GameHeroModel::GetFirstAvatar() const {
    if (!jsonModel || !jsonModel->Avatars || jsonModel->Avatars->empty()) return nullptr;
    return GamePlayerMng::Instance().GetAvatar(jsonModel->Avatars->front());
}

// The first matching row in table order stands for the hero. It is matched by the base id, so a
// JueXing skin finds the same sample.
std::shared_ptr<const TplAvatar> GameHeroModel::GetAvatarSample() const {
    for (const auto& row : TplTool::GetTpls<TplAvatar>(eTplType::Avatar))
        if (row && row->heroId == GetOldId()) return row;
    return nullptr;
}

int GameHeroModel::GetAvatarType() const {
    auto sample = GetAvatarSample();
    return sample ? sample->type : 1;
}

namespace {
PtrList<JsonAvatarModel> AvatarsOfType(int type) {
    PtrList<JsonAvatarModel> out;
    for (const auto& a : GamePlayerMng::Instance().GetAvatars()) {
        auto t = a ? a->tplAvatar() : nullptr;
        if (t && t->type == type) out.push_back(a);
    }
    return out;
}
}  // namespace

PtrList<JsonAvatarModel> GameHeroModel::GetAvatarSelfWearable() const { return AvatarsOfType(GetAvatarType()); }

// The type comes from the avatar in the first slot; the argument is not used. An empty slot gives
// an empty list.
PtrList<JsonAvatarModel> GameHeroModel::GetAvatarLinkPairFirst(int /*id*/) const {
    auto first = GetFirstAvatar();
    auto t = first ? first->tplAvatar() : nullptr;
    if (!t) return {};
    return AvatarsOfType(t->type);
}

PtrList<JsonAvatarModel> GameHeroModel::GetAvailableAvatars() const {
    PtrList<JsonAvatarModel> out;
    for (const auto& a : GamePlayerMng::Instance().GetAvatars())
        if (a && a->HeroId == 0) out.push_back(a);
    return out;
}

// Key 1 holds the links gained and key 0 those lost, and both keys are present even when empty.
// Going from links 1 and 2 to links 2 and 3 gives 1 under key 0 and 3 under key 1.
std::map<int, GameHeroModel::LinkList> GameHeroModel::CompareAvatarLinkDiff(const LinkList& before, const LinkList& after) {
    auto contains = [](const LinkList& list, const std::shared_ptr<const TplAvatarLink>& l) {
        // Equal ids count as the same link even when the row objects differ; the pointer test
        // comes first and also pairs two nulls.
        return std::any_of(list.begin(), list.end(), [&](const auto& x) { return x == l || (x && l && x->id == l->id); });
    };
    std::map<int, LinkList> out{{0, {}}, {1, {}}};
    for (const auto& l : after)
        if (!contains(before, l)) out[1].push_back(l);
    for (const auto& l : before)
        if (!contains(after, l)) out[0].push_back(l);
    return out;
}

// A key missing on one side counts as 0 and unchanged values are left out. From {1: 10, 2: 5} to
// {1: 15, 3: 2} the result is {1: 5, 2: -5, 3: 2}.
std::map<int, int> GameHeroModel::CompareStatDiff(const std::map<int, int>& before, const std::map<int, int>& after) {
    std::map<int, int> out;
    for (const auto& [k, v] : before) {
        auto it = after.find(k);
        if (it == after.end()) out[k] = -v;
        else if (it->second != v) out[k] = it->second - v;
    }
    for (const auto& [k, v] : after)
        if (!before.count(k)) out[k] = v;
    return out;
}

std::vector<std::string> GameHeroModel::DiffTexts(const std::map<int, int>& diff) {
    std::vector<std::string> out;
    for (const auto& [k, v] : diff) {
        const std::string name = QLangeage::TranInfoToStr(static_cast<ePlayerProperty>(k));
        // A negative number brings its own minus sign, so only the other branch adds a sign.
        if (v < 0) out.push_back(QExtend::ChangeStrColor(name + std::to_string(v), "#BC0303FF"));
        else out.push_back(QExtend::ChangeStrColor(name + "+" + std::to_string(v), "#59E800FF"));
    }
    return out;
}

std::vector<std::string> GameHeroModel::AvatarLinkDiffTexts(const std::map<int, LinkList>& diff) {
    std::vector<std::string> out;
    auto add = [&](int key, const char* label, const char* colour) {
        auto it = diff.find(key);
        if (it == diff.end()) return;
        for (const auto& l : it->second)
            if (l) out.push_back(QExtend::ChangeStrColor(I18n::GetText(label) + l->GetDescription(), colour));
    };
    // Lost links are listed before gained ones, and a key missing from the map adds nothing.
    add(0, "失去羁绊:", "#BC0303FF");
    add(1, "获得羁绊:", "#59E800FF");
    return out;
}

void GameHeroModel::showDiff(const std::map<int, int>& diff) {
    for (const auto& text : DiffTexts(diff)) PlayerHooks().ShowToast(text);
}

void GameHeroModel::showDiffAvatarLink(const std::map<int, LinkList>& diff) {
    for (const auto& text : AvatarLinkDiffTexts(diff)) PlayerHooks().ShowToast(text);
}

}  // namespace Velmora
