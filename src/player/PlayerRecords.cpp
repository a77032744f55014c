/*
 * Maps the player's record classes to their JSON keys and implements the short queries that work
 * on the loaded data. Each Fields() builds its column table once, in a function-local static, and
 * hands out a reference to it. ReadPlayerFromLogin and ReadPlayerText create an empty
 * JsonPlayerModel and fill it from JSON, and the columns of its table lead on to the sub-records.
 * Records kept as raw JSON have no columns here; their few typed values are picked out by scanning
 * the keys without regard to case. Template rows are found by id, and some records remember the
 * row after the first search.
 */
#include "player/PlayerRecords.h"

#include <algorithm>

#include "engine/Log.h"
#include "player/PlayerJson.h"
#include "player/PlayerServices.h"
#include "templates/TplAvatar.h"
#include "templates/TplCard.h"
#include "templates/TplGuide.h"
#include "templates/TplHero.h"
#include "templates/TplItem.h"
#include "templates/TplRobot.h"
#include "templates/TplSect.h"
#include "templates/TplTool.h"

namespace Velmora {

using namespace Json;

const Value& RawRecord::Data() const {
    // One shared empty object stands in for a record that was never read, so callers can loop over
    // the result without a null test. It is static because the method returns a reference, which
    // must outlive the call.
    static const Value empty = Value::object();
    return data ? *data : empty;
}

// ---- goods --------------------------------------------------------------------------------------

const FieldTable<JsonItemModel>& JsonItemModel::Fields() {
    // The string is the key in the JSON and the pointer is the member behind it, so renaming a
    // member leaves the format alone while editing the string changes it. The static is
    // initialised on the first call and shared by later ones.
    static const auto t = MakeFields<JsonItemModel>("JsonItemModel", Col("Tid", &JsonItemModel::Tid),
                                                    Col("Num", &JsonItemModel::Num));
    return t;
}

// The expiry second itself still counts: with Time 1000 the map is usable when the clock reads
// 1000 and no longer at 1001. A map whose Time was never set holds 0 and so counts as expired
// under any present-day clock.
bool JsonMapModel::IsCan() const { return Time >= PlayerHooks().GetNowTimeLong(); }
std::shared_ptr<const TplItem> JsonMapModel::Tpl() const {
    // Both ways of storing the id end at the same item row: Tid 5 becomes 105, and 105 stays 105.
    // An unset Tid of 0 is treated as area 1 and gives 101. Tid itself is not changed.
    const int t = Tid == 0 ? 1 : Tid;
    return LookUp(t >= MapAdd ? t : t + MapAdd);
}
std::string JsonMapModel::GetGoodNum() const {
    auto t = Tpl();
    // Without an item row there is neither alias nor name, so the text is empty.
    if (!t) return {};
    // More than one character (code point) of alias: the alias, else the name. Counted by lead bytes, not
    // Utf8::Length: stray continuation bytes count nothing here.
    size_t chars = 0;
    // In UTF-8 a continuation byte has the top bits 10, which the mask 0xC0 isolates as 0x80; any
    // other byte starts a character. The unsigned type keeps bytes above 127 positive. A single
    // three-byte character therefore counts as 1, where the byte size would say 3 and wrongly pass
    // the test below.
    for (unsigned char c : t->alias)
        if ((c & 0xC0) != 0x80) ++chars;
    // An alias that is empty or one character long gives way to the full name.
    return chars > 1 ? t->alias : t->name;
}
const FieldTable<JsonMapModel>& JsonMapModel::Fields() {
    // Reading and writing differ for Quality: the incoming value goes to _Quality, while the
    // outgoing one comes from Star. After SetQuality(3) on a map with Star 5, the JSON still says
    // 5. Tid and Num belong to the base class and are listed again because this table stands by
    // itself.
    static const auto t = MakeFields<JsonMapModel>(
        "JsonMapModel", ColWrittenFrom("Quality", &JsonMapModel::_Quality, &JsonMapModel::Star),
        Col("Star", &JsonMapModel::Star), Col("Seed", &JsonMapModel::Seed), Col("Time", &JsonMapModel::Time),
        Col("Type", &JsonMapModel::Type), Col("Faction", &JsonMapModel::Faction),
        ColWrittenBy<JsonMapModel>("Tpl",
                                   [](const JsonMapModel& m) {
                                       auto t = m.Tpl();
                                       // A map without an item row writes an explicit null for
                                       // this key.
                                       return t ? Json::Codec<TplItem>::Write(*t) : Json::Value(nullptr);
                                   }),
        Col("Tid", &JsonItemModel::Tid),
        Col("Num", &JsonItemModel::Num));
    return t;
}

const FieldTable<RuneModel>& RuneModel::Fields() {
    // This table names the inherited Tid and Num beside the rune's own columns. The template id of
    // a rune follows from WeaponId, not from Tid, so both have to be carried.
    static const auto t = MakeFields<RuneModel>(
        "RuneModel", Col("Tid", &JsonItemModel::Tid), Col("Num", &JsonItemModel::Num), Col("id", &RuneModel::id),
        Col("WeaponId", &RuneModel::WeaponId), Col("Quality", &RuneModel::Quality),
        Col("RuneWordsList", &RuneModel::RuneWordsList), Col("IsLocked", &RuneModel::IsLocked),
        Col("FixedRuneWords", &RuneModel::FixedRuneWords));
    return t;
}

const FieldTable<RuneReformStoneModel>& RuneReformStoneModel::Fields() {
    static const auto t = MakeFields<RuneReformStoneModel>(
        "RuneReformStoneModel", Col("Tid", &JsonItemModel::Tid), Col("Num", &JsonItemModel::Num),
        Col("Id", &RuneReformStoneModel::Id), Col("WeaponId", &RuneReformStoneModel::WeaponId),
        Col("RuneWord", &RuneReformStoneModel::RuneWord), Col("Quality", &RuneReformStoneModel::Quality));
    return t;
}

std::shared_ptr<const TplAvatar> JsonAvatarModel::tplAvatar() const {
    // The flag, not the pointer, records that the search was done, so a missing row is remembered
    // too and not searched for again. The row belongs to the Tid held at the first call; a later
    // change of Tid does not refresh it, so set Tid before asking.
    if (!avatarLooked_) {
        avatarTpl_ = TplTool::FindTpl<TplAvatar>(eTplType::Avatar, Tid);
        avatarLooked_ = true;
    }
    return avatarTpl_;
}
int JsonAvatarModel::Star() const {
    // Zero means that no star was set. With a template quality of 4 the first call stores and
    // returns 4, and later calls return the stored value without touching the template. If the row
    // is missing the result stays 0. SetStar(0) brings the template's value back on the next call.
    if (star_ == 0)
        if (auto t = tplAvatar()) star_ = t->quality;
    return star_;
}
// Avatar ids and item ids are separate ranges joined by this offset: avatar 12 has item row 40012.
// It must stay equal to AvatarAdd in JsonItemModel.
std::shared_ptr<const TplItem> JsonAvatarModel::Tpl() const { return LookUp(Tid + 40000); }
const FieldTable<JsonAvatarModel>& JsonAvatarModel::Fields() {
    // The Star column is bound to star_ itself, not to Star(), so an unset star passes through as
    // 0 until Star() has been called and has filled it in.
    static const auto t = MakeFields<JsonAvatarModel>(
        "JsonAvatarModel", Col("Tid", &JsonItemModel::Tid), Col("Num", &JsonItemModel::Num),
        Col("Id", &JsonAvatarModel::Id), Col("HeroId", &JsonAvatarModel::HeroId),
        Col("Star", &JsonAvatarModel::star_));
    return t;
}

const FieldTable<JsonWeaponModel>& JsonWeaponModel::Fields() {
    // The cooldown and use counters, curCdCool and useTimes, have no column on purpose of their
    // role: they live in the client only and start at 0 in a freshly read weapon.
    static const auto t = MakeFields<JsonWeaponModel>(
        "JsonWeaponModel", Col("Tid", &JsonWeaponModel::Tid), Col("Star", &JsonWeaponModel::Star),
        Col("Durability", &JsonWeaponModel::Durability), Col("LastTime", &JsonWeaponModel::LastTime),
        Col("Runes", &JsonWeaponModel::Runes));
    return t;
}

// ---- heroes and cards ---------------------------------------------------------------------------

const FieldTable<JsonHeroModel>& JsonHeroModel::Fields() {
    static const auto t = MakeFields<JsonHeroModel>(
        "JsonHeroModel", Col("Tid", &JsonHeroModel::Tid), Col("Exp", &JsonHeroModel::Exp),
        Col("Star", &JsonHeroModel::Star), Col("ZhanHunLevel", &JsonHeroModel::ZhanHunLevel),
        Col("Meridian", &JsonHeroModel::Meridian), Col("Story", &JsonHeroModel::Story),
        Col("Skins", &JsonHeroModel::Skins), Col("CurrentSkin", &JsonHeroModel::CurrentSkin),
        Col("Avatars", &JsonHeroModel::Avatars), Col("FameExp", &JsonHeroModel::FameExp),
        Col("SeniorMeridian", &JsonHeroModel::SeniorMeridian),
        Col("UltimateLevel", &JsonHeroModel::UltimateLevel));
    return t;
}

// A vector is built at run time during program start, so initialisers of globals in other source
// files must not count on it being filled already.
const std::vector<int> JsonTeamModel::huobanId{501, 502};

bool JsonTeamModel::ChangeWeapon(int slot, int weaponId) {
    // The duplicate test comes before any change, so a refused call leaves the list as it was. It
    // covers the target slot as well, and moving a weapon to another slot needs RemoveWeapon
    // first. Since 0 marks an empty slot, a weaponId of 0 is refused whenever some slot is empty.
    if (std::find(WeaponIds.begin(), WeaponIds.end(), weaponId) != WeaponIds.end()) return false;
    // This must precede the casts below: as a size_t, -1 would become the largest possible value.
    if (slot < 0) return false;
    // A short list (the server may send fewer than three) grows to the slot.
    if (static_cast<size_t>(slot) >= WeaponIds.size()) WeaponIds.resize(static_cast<size_t>(slot) + 1, 0);
    // A weapon already in the slot is simply replaced. For example, [11, 0, 0] with slot 4 and
    // weapon 12 first grows and ends as [11, 0, 0, 0, 12].
    WeaponIds[static_cast<size_t>(slot)] = weaponId;
    return true;
}

void JsonTeamModel::RemoveWeapon(int slot) {
    // The slot is set to 0 and not erased, so the weapons behind it keep their positions. A slot
    // outside the list is ignored.
    if (slot >= 0 && static_cast<size_t>(slot) < WeaponIds.size()) WeaponIds[static_cast<size_t>(slot)] = 0;
}

int JsonTeamModel::GetWeapon(int slot) {
    // Only a completely empty list is repaired, which is why this getter cannot be const. A list
    // of one or two entries keeps its length, and the range test below answers 0 for its absent
    // slots.
    if (WeaponIds.empty()) WeaponIds.assign(3, 0);
    if (slot < 0 || static_cast<size_t>(slot) >= WeaponIds.size()) return 0;
    return WeaponIds[static_cast<size_t>(slot)];
}

int JsonTeamModel::GetWeaponCount() {
    if (WeaponIds.empty()) WeaponIds.assign(3, 0);
    // This is the number of slots, not of weapons carried: [11, 0, 0] gives 3.
    return static_cast<int>(WeaponIds.size());
}
const FieldTable<JsonTeamModel>& JsonTeamModel::Fields() {
    static const auto t = MakeFields<JsonTeamModel>("JsonTeamModel", Col("Index", &JsonTeamModel::Index),
                                                    Col("HeroIds", &JsonTeamModel::HeroIds),
                                                    Col("WeaponIds", &JsonTeamModel::WeaponIds));
    return t;
}

const FieldTable<JsonStoryModel>& JsonStoryModel::Fields() {
    static const auto t = MakeFields<JsonStoryModel>(
        "JsonStoryModel", Col("Open", &JsonStoryModel::Open), Col("TargetNum", &JsonStoryModel::TargetNum),
        Col("FinishNum", &JsonStoryModel::FinishNum), Col("CurrentHero", &JsonStoryModel::CurrentHero),
        Col("Fetch", &JsonStoryModel::Fetch));
    return t;
}

// ---- runs ---------------------------------------------------------------------------------------

const FieldTable<JsonDreamlandModel>& JsonDreamlandModel::Fields() {
    static const auto t = MakeFields<JsonDreamlandModel>(
        "JsonDreamlandModel", Col("Progress", &JsonDreamlandModel::Progress),
        Col("AwardFetch", &JsonDreamlandModel::AwardFetch), Col("LimitTime", &JsonDreamlandModel::LimitTime));
    return t;
}

std::vector<std::string>& JsonDreamlandDataModel::GetDreamlandData() {
    // Growing keeps what is there and appends empty strings, so ["a"] becomes ["a", ""]; a longer
    // list is not cut. Callers may then index 0 and 1 directly. They receive the member itself, so
    // what they assign changes the record.
    if (DreamlandData.size() < 2) DreamlandData.resize(2);
    return DreamlandData;
}
const FieldTable<JsonDreamlandDataModel>& JsonDreamlandDataModel::Fields() {
    static const auto t = MakeFields<JsonDreamlandDataModel>(
        "JsonDreamlandDataModel", Col("DreamlandData", &JsonDreamlandDataModel::DreamlandData),
        Col("Temporary", &JsonDreamlandDataModel::Temporary));
    return t;
}

const FieldTable<FactionDreamlandModel>& FactionDreamlandModel::Fields() {
    static const auto t = MakeFields<FactionDreamlandModel>(
        "FactionDreamlandModel", Col("DreamlandId", &FactionDreamlandModel::DreamlandId),
        Col("Seed", &FactionDreamlandModel::Seed), Col("History", &FactionDreamlandModel::History),
        Col("MaxLevel", &FactionDreamlandModel::MaxLevel), Col("StarOfMaxLevel", &FactionDreamlandModel::StarOfMaxLevel),
        Col("RefreshTime", &FactionDreamlandModel::RefreshTime), Col("LastTime", &FactionDreamlandModel::LastTime),
        Col("MaxStar", &FactionDreamlandModel::MaxStar), Col("Status", &FactionDreamlandModel::Status),
        Col("Map", &FactionDreamlandModel::Map), Col("RewardStatus", &FactionDreamlandModel::RewardStatus));
    return t;
}

std::vector<std::vector<int>> PeakDreamlandModel::GetGlobalBlesses() const {
    std::vector<std::vector<int>> out;
    const Value& d = Data();
    // The list is decoded anew on each call, so callers that need it often should keep the result.
    // The loop relies on the kept value being an object, because iterator keys exist for object
    // members only.
    for (auto it = d.begin(); it != d.end(); ++it) {
        if (LowerAscii(it.key()) != "globalblesses") continue;
        // A malformed list is given up as a whole, so callers never see the part that was decoded
        // before the error. The loop does not stop at a match, so a later key differing only in
        // case is read as well.
        if (Codec<std::vector<std::vector<int>>>::Read(it.value(), out) == ReadStatus::Bad) out.clear();
    }
    return out;
}

bool PeakDreamlandModel::IsTeamChallenge() const {
    const Value& d = Data();
    // Only a real JSON bool is accepted: 1 or "true" does not count, and the search goes on past
    // such a value. The first bool found under the key decides.
    for (auto it = d.begin(); it != d.end(); ++it)
        if (LowerAscii(it.key()) == "isteamchallenge" && it.value().is_boolean()) return it.value().get<bool>();
    return false;
}

const FieldTable<JsonConquestShopModel>& JsonConquestShopModel::Fields() {
    static const auto t = MakeFields<JsonConquestShopModel>("JsonConquestShopModel",
                                                            Col("BuyInfo", &JsonConquestShopModel::BuyInfo),
                                                            Col("RefreshTime", &JsonConquestShopModel::RefreshTime));
    return t;
}

// ---- guide, tasks, mail -------------------------------------------------------------------------

std::shared_ptr<const TplTask> JsonMissonModel::Tpl() const {
    // The same look-once rule as in JsonAvatarModel: a task without a row is remembered as such,
    // and TaskId has to be final before the first call.
    if (!looked_) {
        tpl_ = TplTool::FindTpl<TplTask>(eTplType::Task, TaskId);
        looked_ = true;
    }
    return tpl_;
}
const FieldTable<JsonMissonModel>& JsonMissonModel::Fields() {
    // The cached row and its flag have no columns; they are rebuilt from TaskId on demand.
    static const auto t = MakeFields<JsonMissonModel>("JsonMissonModel", Col("TaskId", &JsonMissonModel::TaskId),
                                                      Col("Progress", &JsonMissonModel::Progress),
                                                      Col("Status", &JsonMissonModel::Status));
    return t;
}
const FieldTable<JsonTaskModel>& JsonTaskModel::Fields() {
    static const auto t = MakeFields<JsonTaskModel>("JsonTaskModel", Col("Task", &JsonTaskModel::Task),
                                                    Col("RefreshTime", &JsonTaskModel::RefreshTime));
    return t;
}
const FieldTable<JsonMailModel>& JsonMailModel::Fields() {
    static const auto t = MakeFields<JsonMailModel>(
        "JsonMailModel", Col("Id", &JsonMailModel::Id), Col("Title", &JsonMailModel::Title),
        Col("From", &JsonMailModel::From), Col("Time", &JsonMailModel::Time), Col("Desc", &JsonMailModel::Desc),
        Col("ItemList", &JsonMailModel::ItemList));
    return t;
}
const FieldTable<JsonMailModelBig>& JsonMailModelBig::Fields() {
    static const auto t = MakeFields<JsonMailModelBig>("JsonMailModelBig", Col("Mail", &JsonMailModelBig::Mail));
    return t;
}
const FieldTable<NewbeeTaskModel>& NewbeeTaskModel::Fields() {
    static const auto t = MakeFields<NewbeeTaskModel>(
        "NewbeeTaskModel", Col("Tid", &NewbeeTaskModel::Tid), Col("TaskType", &NewbeeTaskModel::TaskType),
        Col("FinishNum", &NewbeeTaskModel::FinishNum), Col("RequestCount", &NewbeeTaskModel::RequestCount),
        Col("Status", &NewbeeTaskModel::Status));
    return t;
}
const FieldTable<NewbeeSectionModel>& NewbeeSectionModel::Fields() {
    static const auto t = MakeFields<NewbeeSectionModel>(
        "NewbeeSectionModel", Col("Tasks", &NewbeeSectionModel::Tasks), Col("Status", &NewbeeSectionModel::Status));
    return t;
}
const FieldTable<AchieveInfo>& AchieveInfo::Fields() {
    static const auto t = MakeFields<AchieveInfo>("AchieveInfo", Col("Achievement", &AchieveInfo::Achievement),
                                                  Col("DreamlandAchieve", &AchieveInfo::DreamlandAchieve),
                                                  Col("AchievePoint", &AchieveInfo::AchievePoint));
    return t;
}
const FieldTable<RollingMsgModel>& RollingMsgModel::Fields() {
    static const auto t = MakeFields<RollingMsgModel>("RollingMsgModel", Col("Message", &RollingMsgModel::Message),
                                                      Col("BeginTime", &RollingMsgModel::BeginTime),
                                                      Col("EndTime", &RollingMsgModel::EndTime));
    return t;
}

// ---- shops --------------------------------------------------------------------------------------

const FieldTable<JsonVipModel>& JsonVipModel::Fields() {
    static const auto t = MakeFields<JsonVipModel>("JsonVipModel", Col("VipFetch", &JsonVipModel::VipFetch));
    return t;
}
const FieldTable<GiftPackModel>& GiftPackModel::Fields() {
    static const auto t =
        MakeFields<GiftPackModel>("GiftPackModel", Col("Num", &GiftPackModel::Num),
                                  Col("LeftDays", &GiftPackModel::LeftDays), Col("LastFetch", &GiftPackModel::LastFetch));
    return t;
}
const FieldTable<TopUpStatModel>& TopUpStatModel::Fields() {
    static const auto t = MakeFields<TopUpStatModel>("TopUpStatModel", Col("TopUpId", &TopUpStatModel::TopUpId),
                                                     Col("GiftPackId", &TopUpStatModel::GiftPackId),
                                                     Col("DirectCharge", &TopUpStatModel::DirectCharge));
    return t;
}

const FieldTable<EventGiftPackModel>& EventGiftPackModel::Fields() {
    static const auto t = MakeFields<EventGiftPackModel>("EventGiftPackModel", Col("Id", &EventGiftPackModel::Id),
                                                         Col("Count", &EventGiftPackModel::Count));
    return t;
}
const FieldTable<EventGiftPacksModel>& EventGiftPacksModel::Fields() {
    // The two lists belong together by index: Status[i] is the count bought of GiftPacks[i], so
    // neither may be sorted or filtered alone.
    static const auto t = MakeFields<EventGiftPacksModel>("EventGiftPacksModel",
                                                          Col("GiftPacks", &EventGiftPacksModel::GiftPacks),
                                                          Col("Status", &EventGiftPacksModel::Status));
    return t;
}
void Json::RawLoaded(EventsModel& m) {
    // Cleared first, so that an events record without the key does not keep the packs of an
    // earlier load. The raw JSON must already be in place when this runs. The typed packs are a
    // separate copy, and changing them does not alter what Data() returns.
    m.YuanbaoGiftPacks.reset();
    const Value& d = m.Data();
    for (auto it = d.begin(); it != d.end(); ++it)
        if (LowerAscii(it.key()) == "yuanbaogiftpacks") Codec<Ptr<EventGiftPacksModel>>::Read(it.value(), m.YuanbaoGiftPacks);
}

// ---- mech ---------------------------------------------------------------------------------------

std::shared_ptr<const TplRobotEquip> JsonEquipModel::Tpl() const {
    // Unlike the avatar and task rows, this one is searched for on every call and so follows a
    // change of EquipId.
    return TplTool::FindTpl<TplRobotEquip>(eTplType::RobotEquip, EquipId);
}
const FieldTable<JsonEquipModel>& JsonEquipModel::Fields() {
    static const auto t = MakeFields<JsonEquipModel>(
        "JsonEquipModel", Col("EquipId", &JsonEquipModel::EquipId), Col("Quality", &JsonEquipModel::Quality),
        Col("AddOnProp", &JsonEquipModel::AddOnProp), Col("RecastProp", &JsonEquipModel::RecastProp),
        Col("Lock", &JsonEquipModel::Lock));
    return t;
}
const FieldTable<JosnEquipListModel>& JosnEquipListModel::Fields() {
    static const auto t = MakeFields<JosnEquipListModel>("JosnEquipListModel",
                                                         Col("Capacity", &JosnEquipListModel::Capacity),
                                                         Col("SlotList", &JosnEquipListModel::SlotList));
    return t;
}

// ---- sect ---------------------------------------------------------------------------------------

const FieldTable<SectMysteryModel>& SectMysteryModel::Fields() {
    static const auto t = MakeFields<SectMysteryModel>("SectMysteryModel", Col("Tid", &SectMysteryModel::Tid),
                                                       Col("Level", &SectMysteryModel::Level));
    return t;
}
const FieldTable<SectTreasureModel>& SectTreasureModel::Fields() {
    static const auto t = MakeFields<SectTreasureModel>("SectTreasureModel", Col("Tid", &SectTreasureModel::Tid),
                                                        Col("Star", &SectTreasureModel::Star),
                                                        Col("MysteryId", &SectTreasureModel::MysteryId));
    return t;
}
std::vector<int> SectModel::GetAllMembers() const {
    std::vector<int> out;
    // Positions come in ascending order because the map is sorted by key, and ids keep their order
    // within a position. Ids below 1 are empty places and are left out: {1: [5, 0], 2: [7]} gives
    // [5, 7]. A hero listed under two positions appears twice.
    for (const auto& [pos, ids] : Members)
        for (int id : ids)
            if (id >= 1) out.push_back(id);
    return out;
}
const FieldTable<SectModel>& SectModel::Fields() {
    static const auto t = MakeFields<SectModel>(
        "SectModel", Col("FameExp", &SectModel::FameExp), Col("Members", &SectModel::Members),
        Col("DonateState", &SectModel::DonateState), Col("Mysteries", &SectModel::Mysteries),
        Col("Treasures", &SectModel::Treasures));
    return t;
}

// ---- the player's own sub-records ---------------------------------------------------------------

const FieldTable<JsonApModel>& JsonApModel::Fields() {
    // One table serves two counters of the player, Ap and Energy, which share this type.
    static const auto t = MakeFields<JsonApModel>(
        "JsonApModel", Col("Num", &JsonApModel::Num), Col("LastTime", &JsonApModel::LastTime),
        Col("MaxNum", &JsonApModel::MaxNum), Col("RecoveryTime", &JsonApModel::RecoveryTime),
        Col("BuyApNum", &JsonApModel::BuyApNum), Col("BuyEnergyNum", &JsonApModel::BuyEnergyNum));
    return t;
}
const FieldTable<StatModel>& StatModel::Fields() {
    static const auto t = MakeFields<StatModel>(
        "StatModel", Col("OnlineTime", &StatModel::OnlineTime), Col("TopUp", &StatModel::TopUp),
        Col("DrawHero", &StatModel::DrawHero), Col("FirstTopUpHero", &StatModel::FirstTopUpHero),
        Col("SecondTopUp", &StatModel::SecondTopUp), Col("TopUpGiftPack", &StatModel::TopUpGiftPack));
    return t;
}
const FieldTable<SeniorSkinFragmentConfig>& SeniorSkinFragmentConfig::Fields() {
    static const auto t = MakeFields<SeniorSkinFragmentConfig>(
        "SeniorSkinFragmentConfig", Col("FragmentId", &SeniorSkinFragmentConfig::FragmentId),
        Col("StartTime", &SeniorSkinFragmentConfig::StartTime));
    return t;
}
const FieldTable<NerfAvatarModel>& NerfAvatarModel::Fields() {
    static const auto t = MakeFields<NerfAvatarModel>("NerfAvatarModel", Col("BeginTime", &NerfAvatarModel::BeginTime),
                                                      Col("EndTime", &NerfAvatarModel::EndTime),
                                                      Col("AvatarIds", &NerfAvatarModel::AvatarIds));
    return t;
}

int ConfigModel::GetSeniorSkinFragmentId() const {
    int64_t now = PlayerHooks().GetNowTimeLong();
    // Starting from 0 with a strict comparison means that an entry with StartTime 0 is never
    // chosen, and that of two entries with the same start the first listed wins.
    int64_t best = 0;
    // This fallback is returned for an empty list as well as for one in which nothing has started
    // yet.
    int result = 8033;
    for (const auto& e : SeniorSkinFragments) {
        // The null test has to come first, since list entries are pointers. An entry starting
        // exactly now already counts. With now at 500 and starts at 100, 900 and 400, the 900 is
        // passed over and the 400 wins, whatever the order of the list.
        if (!e || e->StartTime > now) continue;
        if (e->StartTime > best) {
            best = e->StartTime;
            result = e->FragmentId;
        }
    }
    return result;
}
const FieldTable<ConfigModel>& ConfigModel::Fields() {
    static const auto t = MakeFields<ConfigModel>(
        "ConfigModel", Col("ResetTopUpTime", &ConfigModel::ResetTopUpTime), Col("RollingMsg", &ConfigModel::RollingMsg),
        Col("Events", &ConfigModel::Events), Col("NerfAvatars", &ConfigModel::NerfAvatars),
        Col("SeniorSkinFragments", &ConfigModel::SeniorSkinFragments));
    return t;
}

// A member takes part in loading only if it has a column here, so a new one needs both the
// declaration and a line in this table. Take care with the dreamland names, as the suffix does not
// tell the type: RuneDreamland and PeakDreamlandData hold the saved halves of a run,
// RuneDreamlandData is a FactionDreamlandModel, and PeakDreamland and ConquestDreamlandData are
// raw records.
const FieldTable<JsonPlayerModel>& JsonPlayerModel::Fields() {
    using P = JsonPlayerModel;
    static const auto t = MakeFields<P>(
        "JsonPlayerModel", Col("Id", &P::Id), Col("Account", &P::Account), Col("ServerId", &P::ServerId),
        Col("CreateTime", &P::CreateTime), Col("LoginTime", &P::LoginTime), Col("LogoutTime", &P::LogoutTime),
        Col("Name", &P::Name), Col("Level", &P::Level), Col("Diamond", &P::Diamond), Col("Yuanbao", &P::Yuanbao),
        Col("Gold", &P::Gold), Col("HeadId", &P::HeadId), Col("AvatarId", &P::AvatarId), Col("Ap", &P::Ap),
        Col("Items", &P::Items), Col("Heroes", &P::Heroes), Col("Cards", &P::Cards), Col("Weapons", &P::Weapons),
        Col("Runes", &P::Runes), Col("Teams", &P::Teams), Col("Dreamlands", &P::Dreamlands), Col("Maps", &P::Maps),
        Col("Tasks", &P::Tasks), Col("ConquestDreamland", &P::ConquestDreamland),
        Col("NormalDreamland", &P::NormalDreamland), Col("FactionDreamland", &P::FactionDreamland),
        Col("RuneDreamland", &P::RuneDreamland), Col("Achievement", &P::Achievement),
        Col("DreamlandAchieve", &P::DreamlandAchieve), Col("AchieveFetch", &P::AchieveFetch),
        Col("DreamlandFetch", &P::DreamlandFetch), Col("Stele", &P::Stele), Col("SteleMaxNum", &P::SteleMaxNum),
        Col("MailInfo", &P::MailInfo), Col("Guide", &P::Guide), Col("DefeatBoss", &P::DefeatBoss),
        Col("Vip", &P::Vip), Col("AchievePoint", &P::AchievePoint), Col("DrawHeroInfo", &P::DrawHeroInfo),
        Col("Gundam", &P::Gundam), Col("Equips", &P::Equips), Col("Energy", &P::Energy), Col("Explore", &P::Explore),
        Col("StoryInfo", &P::StoryInfo), Col("Replay", &P::Replay), Col("ArenaInfo", &P::ArenaInfo),
        Col("Expedition", &P::Expedition), Col("Teaching", &P::Teaching), Col("TrialLevel", &P::TrialLevel),
        Col("SevenDayLastFetch", &P::SevenDayLastFetch), Col("CanSignIn", &P::CanSignIn),
        Col("GiftPackShopInfo", &P::GiftPackShopInfo), Col("TopUpInfo", &P::TopUpInfo),
        Col("SpecialShopInfo", &P::SpecialShopInfo), Col("RebateCheck", &P::RebateCheck),
        Col("DailyDreamland", &P::DailyDreamland), Col("ServerConfig", &P::ServerConfig),
        Col("Statistics", &P::Statistics), Col("GuideReward", &P::GuideReward),
        Col("FactionDreamlands", &P::FactionDreamlands), Col("RuneDreamlandData", &P::RuneDreamlandData),
        Col("ConquestDreamlandData", &P::ConquestDreamlandData), Col("CheckTips", &P::CheckTips),
        Col("ConquestShop", &P::ConquestShop), Col("Avatars", &P::Avatars), Col("AvatarMakers", &P::AvatarMakers),
        Col("Sect", &P::Sect), Col("RuneReformStones", &P::RuneReformStones), Col("RuneWorkshop", &P::RuneWorkshop),
        Col("NewbeeTask", &P::NewbeeTask), Col("PeakDreamland", &P::PeakDreamland),
        Col("PeakDreamlandData", &P::PeakDreamlandData));
    return t;
}

std::shared_ptr<JsonPlayerModel> ReadPlayerFromLogin(const Value& replyBody) {
    // A body that is not an object skips the loop and ends at the same error line as a missing
    // member.
    if (replyBody.is_object())
        for (auto it = replyBody.begin(); it != replyBody.end(); ++it) {
            if (LowerAscii(it.key()) != "player") continue;
            // Leaving the loop here leads to the error below, so a null or otherwise unusable
            // player is reported and not turned into an empty record.
            if (!it.value().is_object()) break;
            auto p = std::make_shared<JsonPlayerModel>();
            // The record is filled in place. From this point the caller gets a non-null pointer,
            // so a null result means that no player object was found.
            ReadRecord(it.value(), *p);
            return p;
        }
    Engine::Log::Error("login reply without a Player record");
    return nullptr;
}

std::shared_ptr<JsonPlayerModel> ReadPlayerText(const std::string& text) {
    auto p = std::make_shared<JsonPlayerModel>();
    // The text must be the player object itself, without the surrounding reply that
    // ReadPlayerFromLogin expects. On failure the partly filled record is dropped with its
    // pointer, and the caller sees only null.
    if (!ReadRecordText(text, *p)) return nullptr;
    return p;
}

}  // namespace Velmora
