#pragma once
// The two saved halves of a run, as the server keeps them: the player half (the youth, party, deck,
// equipment, weapons, items and counters) and the map half (the run's identity and every node of the
// current floor). Plain records; their JSON is in RunRecords.cpp (run/RunJson.h reads and writes them).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardModel.h"
#include "core/PlatformDict.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "player/PlayerRecords.h"
#include "templates/TplMap.h"
#include "text/TextEnums.h"  // eFoodType

namespace Velmora {

namespace Json {
using Value = nlohmann::ordered_json;
template <class R>
class FieldTable;
}  // namespace Json

class MapItemData;

// An integer stat of the player half, saved as {"fakeValue": n}; in memory a plain int.
struct RunStat {
    std::int32_t value = 0;
    RunStat() = default;
    RunStat(std::int32_t v) : value(v) {}  // NOLINT: stands for its int
    operator std::int32_t() const { return value; }
    RunStat& operator=(std::int32_t v) { value = v; return *this; }
    RunStat& operator+=(std::int32_t v) { value += v; return *this; }
    RunStat& operator-=(std::int32_t v) { value -= v; return *this; }
};

// A key the halves write as 0 and never read.
struct RunZero {
    bool operator==(const RunZero&) const = default;
};

// A card of the run as saved.
struct CacheMapCard {
    int id = 0;
    int star = 0;
    bool haveLevel = false;
    int awakenLevel = 0;
    // None in a record made empty for reading, until the text fills them; a record of a card has all three.
    std::optional<std::vector<int>> addEffects;
    std::optional<std::vector<CardExtraBuff>> addBuffs;
    std::optional<std::vector<int>> wuxingEffects;
    int status = 0;
    int yinyang = 0;
    std::int64_t Seed = 0;
    int extraBaseValue = 0;
    RunZero extraEffectType;
    std::optional<std::map<int, int>> dicEffectTypeTo;  // none when the card has no effect-type change
    int belongToHero = 0;   // written, never read back
    bool isStartCard = false;

    CacheMapCard() = default;
    explicit CacheMapCard(const CardModel& card);
    // The saved special powers as a card takes them (none without a list).
    std::vector<eCardSpecialPower> SpecialPowers() const;
    static const Json::FieldTable<CacheMapCard>& Fields();
    bool operator==(const CacheMapCard&) const = default;
};

// A run equipment piece as saved.
struct CacheMapEquip {
    int id = 0;
    int suit = 0;
    eEquipPos pos = eEquipPos::None;
    int level = 0;
    std::int64_t seed = 0;
    static const Json::FieldTable<CacheMapEquip>& Fields();
};

// One weapon slot as saved.
struct CacheMapWeapon {
    int id = 0;
    int cd = 0;
    CacheMapWeapon() = default;
    CacheMapWeapon(int i, int c) : id(i), cd(c) {}
    static const Json::FieldTable<CacheMapWeapon>& Fields();
};

// One run hero as saved.
struct CacheMapHeroInfo {
    int id = 0;
    std::vector<CacheMapEquip> listEquip;
    std::shared_ptr<CacheMapCard> card;
    int skillCd = 0;
    static const Json::FieldTable<CacheMapHeroInfo>& Fields();
};

// The contract task of a run.
struct CacheHeTongInfo {
    int cardId = 0;
    int equipId = 0;
    bool isFinsh = false;
    static const Json::FieldTable<CacheHeTongInfo>& Fields();
};

// A map item as the run halves hold it.
using CacheMapItem = JsonMapModel;

using RunDecimalDict = PlatformDict<int, int>;
using RunEffectDict = PlatformDict<eMapEventEffectType, int>;

struct CachePlayerBase {
    RunStat Level;
    RunStat CurExp;
    RunStat Food;
    RunStat Gold;
    RunStat UserHp;
    RunStat UserMp;
    RunStat UserAp;
    RunStat UserAtk;
    RunStat UserDef;
    RunStat CutHp;
    RunStat CurHp;
    RunStat StartHp;
    std::optional<std::string> Name;  // none until set, written as null
    ePowerArea Area = static_cast<ePowerArea>(0);
    RunEffectDict DicSpecialEffects;
    int GetGold = 0;
    int UseGold = 0;
    int GetFood = 0;
    int UseFood = 0;
    RunDecimalDict UseCards;
    RunDecimalDict dicEventCount;
    bool haveHeTong = false;
    int dreamState = 0;
    int extraGold = 0;
    static const Json::FieldTable<CachePlayerBase>& Fields();
};

class DreamPlayerMng;

class CacheDreamlandPlayerData {
public:
    // Shared with the player record at build time; none when the half was read without one.
    std::shared_ptr<std::vector<std::vector<int>>> dreamlandAchieve;
    RunStat charInfo1;
    RunStat charInfo2;
    int star = 0;
    bool seeBonfire = false;
    bool lookAds = false;
    int lookAdsCount = 0;
    bool buyRuChangJuan = false;
    eFoodType foodType = eFoodType::Meat;
    int foodState = 0;
    int cutFoodNum = 1;
    bool autoChangeEquip = true;
    int extraBuffStack = 0;
    CachePlayerBase baseInfo;
    std::vector<CacheMapHeroInfo> heros;
    std::vector<CacheMapCard> cards;
    std::vector<CacheMapCard> peakCards;
    std::vector<CacheMapEquip> equips;
    std::vector<CacheMapWeapon> weapons{{0, 0}, {0, 0}, {0, 0}};
    PlatformDict<int, std::shared_ptr<JsonItemModel>> dicItem;
    std::vector<std::shared_ptr<CacheMapItem>> maps;
    std::shared_ptr<CacheHeTongInfo> hetongInfo;
    std::vector<CacheMapCard> extraCards;
    std::vector<std::shared_ptr<MapBattteInfo>> listWin;
    int nexCardId = 0;
    std::vector<int> counts;
    int changeHeroCount = 2;
    std::vector<int> factionMapAffix;
    std::vector<int> disableHeroList;
    std::vector<int> disableWeaponList;
    RunDecimalDict RuneEffectCount;
    RunDecimalDict dicRuneLeftCount;
    std::vector<int> peakBattleId;

    CacheDreamlandPlayerData() = default;
    explicit CacheDreamlandPlayerData(std::shared_ptr<std::vector<std::vector<int>>> achieve)
        : dreamlandAchieve(std::move(achieve)) {}

    // Refreshes heroes, deck, peak cards, spare equipment and weapon slots from the live run.
    void UpdateHeroes(const DreamPlayerMng& info);

    // ---- queries ----
    std::vector<int> GetAllCard() const;
    std::vector<int> GetAllEquip() const;
    std::vector<int> GetHeros() const;
    std::vector<int> GetWeapons() const;
    // The template faction of the first saved hero; none without one.
    std::optional<eHeroFaction> GetHeroFaction() const;
    int GetSeeDreamlandEventCount(eMapEventType type) const;
    int GetWinCount(eMapEventType type) const;
    int GetEndDreamScore(int index) const;

    // Compact JSON text.
    std::string ToJsonText() const;
    // The same text written over `out`, whose room it keeps.
    void WriteJsonText(std::string& out) const;
    // The same, the text not yet known as the writer's own: MarkWritten(text) makes it so once the text is
    // no longer needed where it lies, taking its bytes instead of copying them (`text` keeps other room).
    // Until then it reads as any other text does.
    void WriteJsonTextUnmarked(std::string& out) const;
    static void MarkWritten(std::string& text);
    // None (with a log line) when the text is empty or not a readable half.
    static std::shared_ptr<CacheDreamlandPlayerData> FromJsonText(const std::string& text);
    // The same from an object already parsed.
    static std::shared_ptr<CacheDreamlandPlayerData> FromJson(const Json::Value& v);
    // The half of a text exactly as ToJsonText writes it, read without a document; none, and no log, for
    // any other text (FromJsonText reads those).
    static std::shared_ptr<CacheDreamlandPlayerData> FromWrittenText(std::string_view text);
    // The half reading `text` gives, made from `r` without reading: only when `text` is byte for byte what
    // the writer writes of `r` now and every column of `r` reads back as it is (see RunRecords.cpp); none
    // for any other text or record (read the text then).
    static std::shared_ptr<CacheDreamlandPlayerData> ReadBackOf(const CacheDreamlandPlayerData& r,
                                                                std::string_view text);
    // Only the given columns (made by Columns) of a half's text, the others left at their defaults and
    // skipped unread: for a text this client's writer made (one of its last few) or one it last read as
    // such; none for any other text (read it whole then).
    static std::shared_ptr<CacheDreamlandPlayerData> ColumnsFromText(
        std::string_view text, const Json::FieldTable<CacheDreamlandPlayerData>& columns);
    // The same columns as ColumnsFromText gives them, made from `r` without reading: only for a text it
    // takes whose columns up to the last asked one are byte for byte what the writer writes of r's, where r
    // reads back (as for ReadBackOf) and the columns are among dreamlandAchieve, heros, cards, equips and
    // weapons; none otherwise (read the columns then). The text is not marked as taken, as that reading
    // does not mark it.
    static std::shared_ptr<CacheDreamlandPlayerData> ColumnsBackOf(
        const CacheDreamlandPlayerData& r, std::string_view text,
        const Json::FieldTable<CacheDreamlandPlayerData>& columns);
    // The columns of these names, for ColumnsFromText; made once by a caller and kept.
    static Json::FieldTable<CacheDreamlandPlayerData> Columns(std::initializer_list<std::string_view> names);
    static const Json::FieldTable<CacheDreamlandPlayerData>& Fields();
};

// The map half.
class CacheDreamlandMapData {
public:
    int dreamlandId = 0;
    int dreamlandType = 0;
    int teamIndex = 0;
    int floor = 0;
    int star = 0;
    float diff = 0.0f;
    std::int64_t seed = 0;
    int apRatio = 0;
    int progress = 0;
    std::shared_ptr<CacheMapItem> Map;
    // Kept whole as they came from the player record.
    std::shared_ptr<Json::Value> daily;
    std::shared_ptr<Json::Value> Faction;
    std::shared_ptr<Json::Value> Conquest;
    // None when the half was read without node records (the floor then comes back as generated).
    std::optional<std::vector<CacheOpInfo>> opInfo;

    void SetOp(std::vector<CacheOpInfo> list) { opInfo = std::move(list); }
    // The node records, none when there are none.
    const std::vector<CacheOpInfo>& Ops() const;

    std::string ToJsonText() const;
    // The same text written over `out`, whose room it keeps.
    void WriteJsonText(std::string& out) const;
    static std::shared_ptr<CacheDreamlandMapData> FromJsonText(const std::string& text);
    // The same from an object already parsed.
    static std::shared_ptr<CacheDreamlandMapData> FromJson(const Json::Value& v);
    // As CacheDreamlandPlayerData::FromWrittenText.
    static std::shared_ptr<CacheDreamlandMapData> FromWrittenText(std::string_view text);
    // As CacheDreamlandPlayerData::ReadBackOf.
    static std::shared_ptr<CacheDreamlandMapData> ReadBackOf(const CacheDreamlandMapData& r, std::string_view text);
    // As CacheDreamlandPlayerData::ColumnsFromText and Columns.
    static std::shared_ptr<CacheDreamlandMapData> ColumnsFromText(std::string_view text,
                                                                  const Json::FieldTable<CacheDreamlandMapData>& columns);
    static Json::FieldTable<CacheDreamlandMapData> Columns(std::initializer_list<std::string_view> names);
    static const Json::FieldTable<CacheDreamlandMapData>& Fields();
};

// The saved record of one node (its event's state, battle and shop stock) at this moment.
CacheOpInfo MakeCacheOpInfo(const MapItemData& node);
// JSON text of a list of node records, as the node-change message carries it.
std::string OpInfoListText(const std::vector<CacheOpInfo>& list);
// The same text written over `out`, whose room it keeps.
void WriteOpInfoListText(const std::vector<CacheOpInfo>& list, std::string& out);

}  // namespace Velmora
