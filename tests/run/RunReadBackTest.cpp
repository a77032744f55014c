// A half made from a live record as reading the writer's text of it gives it back: compared column by
// column with the reading itself and with the record, over records built to reach every column's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "core/JsonRecord.h"
#include "engine/Log.h"
#include "run/RunRecords.h"

namespace Velmora::Test {
namespace {

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// A name through every kind of escape the writer makes: quotes, backslash, controls, a slash, two- to
// four-byte UTF-8 and the line separators JSON leaves as they are.
const std::string kOddText = "a\"b\\c/\n\t\r\b\f\x01\x1f\x7f é少侠🐉\u2028\u2029";

std::uint32_t Bits(float f) {
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// ---- column by column ------------------------------------------------------------------------------
// `strict` compares two readings: kept documents by their types as well, dictionaries also by where their
// next insertions go. Against the written record itself, documents compare as reading their text gives
// them and dictionaries by their entries in order. A pointer is never shared between the two sides.

template <class T, class F>
void SamePtr(const char* what, const std::shared_ptr<T>& a, const std::shared_ptr<T>& b, F same) {
    SCOPED_TRACE(what);
    ASSERT_EQ(a != nullptr, b != nullptr);
    if (!a) return;
    EXPECT_NE(a.get(), b.get()) << "an object shared";
    same(*a, *b);
}

template <class K>
K FreshKey() {
    return static_cast<K>(987654321);
}

template <class K, class V, class H, class E, class F>
void SameDict(const char* what, const PlatformDict<K, V, H, E>& a, const PlatformDict<K, V, H, E>& b, bool strict,
              F same) {
    SCOPED_TRACE(what);
    const std::vector<K> keys = a.Keys();
    ASSERT_TRUE(keys == b.Keys());
    for (const K& k : keys) same(*a.Find(k), *b.Find(k));
    if (!strict) return;
    auto ca = a, cb = b;
    ca.Set(FreshKey<K>(), V{});
    cb.Set(FreshKey<K>(), V{});
    ca.Set(static_cast<K>(987654322), V{});
    cb.Set(static_cast<K>(987654322), V{});
    EXPECT_TRUE(ca.Keys() == cb.Keys()) << "the next insertions go elsewhere";
}
const auto kEq = [](const auto& x, const auto& y) { EXPECT_TRUE(x == y); };

void SameDocument(const Json::Value& a, const Json::Value& b) {
    ASSERT_EQ(a.type(), b.type()) << a.dump() << " / " << b.dump();
    if (a.is_structured()) {
        ASSERT_EQ(a.size(), b.size());
        if (a.is_object()) {
            auto ib = b.begin();
            for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
                EXPECT_EQ(ia.key(), ib.key());
                SameDocument(ia.value(), ib.value());
            }
        } else {
            for (size_t i = 0; i < a.size(); ++i) SameDocument(a[i], b[i]);
        }
        return;
    }
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << a.dump();
    } else {
        EXPECT_EQ(a, b);
    }
}

// Against the record: what the document reader makes of the document's own text.
void SameDocumentPtr(const char* what, const std::shared_ptr<Json::Value>& record,
                     const std::shared_ptr<Json::Value>& read, bool strict) {
    SCOPED_TRACE(what);
    if (strict) return SamePtr(what, record, read, SameDocument);
    if (!record || record->is_null()) {
        EXPECT_FALSE(read) << "a null document reads as none";
        return;
    }
    const Json::Value want = Json::Value::parse(record->dump());
    if (want.is_null()) {
        EXPECT_FALSE(read);
        return;
    }
    ASSERT_TRUE(read);
    SameDocument(want, *read);
}

void SameFight(const MapBattteInfo& a, const MapBattteInfo& b, bool strict) {
    EXPECT_EQ(a.npcId, b.npcId);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.dropGold, b.dropGold);
    EXPECT_EQ(a.exp, b.exp);
    EXPECT_EQ(a.heroEventId, b.heroEventId);
    EXPECT_EQ(a.eventType, b.eventType);
    EXPECT_EQ(a.hpInfo, b.hpInfo);
    EXPECT_EQ(a.goldMin, b.goldMin);
    EXPECT_EQ(a.goldMax, b.goldMax);
    EXPECT_EQ(a.npc1, b.npc1);
    EXPECT_EQ(a.npc2, b.npc2);
    EXPECT_EQ(a.npc3, b.npc3);
    if (strict) {
        EXPECT_EQ(a.EventMap, b.EventMap);
    }
    EXPECT_FALSE(b.EventMap) << "a fight read has no template link";
}

void SameEquips(const std::vector<CacheMapEquip>& a, const std::vector<CacheMapEquip>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].id, b[i].id);
        EXPECT_EQ(a[i].suit, b[i].suit);
        EXPECT_EQ(a[i].pos, b[i].pos);
        EXPECT_EQ(a[i].level, b[i].level);
        EXPECT_EQ(a[i].seed, b[i].seed);
    }
}

void SameCards(const std::vector<CacheMapCard>& a, const std::vector<CacheMapCard>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i] == b[i]) << "card " << i;  // every column
}

void SamePlayer(const CacheDreamlandPlayerData& a, const CacheDreamlandPlayerData& b, bool strict) {
    SamePtr("dreamlandAchieve", a.dreamlandAchieve, b.dreamlandAchieve, kEq);
    EXPECT_EQ(a.charInfo1.value, b.charInfo1.value);
    EXPECT_EQ(a.charInfo2.value, b.charInfo2.value);
    EXPECT_EQ(a.star, b.star);
    EXPECT_EQ(a.seeBonfire, b.seeBonfire);
    EXPECT_EQ(a.lookAds, b.lookAds);
    EXPECT_EQ(a.lookAdsCount, b.lookAdsCount);
    EXPECT_EQ(a.buyRuChangJuan, b.buyRuChangJuan);
    EXPECT_EQ(a.foodType, b.foodType);
    EXPECT_EQ(a.foodState, b.foodState);
    EXPECT_EQ(a.cutFoodNum, b.cutFoodNum);
    EXPECT_EQ(a.autoChangeEquip, b.autoChangeEquip);
    EXPECT_EQ(a.extraBuffStack, b.extraBuffStack);
    const CachePlayerBase& x = a.baseInfo;
    const CachePlayerBase& y = b.baseInfo;
    const RunStat CachePlayerBase::* stats[] = {&CachePlayerBase::Level,   &CachePlayerBase::CurExp,
                                                &CachePlayerBase::Food,    &CachePlayerBase::Gold,
                                                &CachePlayerBase::UserHp,  &CachePlayerBase::UserMp,
                                                &CachePlayerBase::UserAp,  &CachePlayerBase::UserAtk,
                                                &CachePlayerBase::UserDef, &CachePlayerBase::CutHp,
                                                &CachePlayerBase::CurHp,   &CachePlayerBase::StartHp};
    for (auto s : stats) EXPECT_EQ((x.*s).value, (y.*s).value);
    EXPECT_EQ(x.Name, y.Name);
    EXPECT_EQ(x.Area, y.Area);
    SameDict("DicSpecialEffects", x.DicSpecialEffects, y.DicSpecialEffects, strict, kEq);
    EXPECT_EQ(x.GetGold, y.GetGold);
    EXPECT_EQ(x.UseGold, y.UseGold);
    EXPECT_EQ(x.GetFood, y.GetFood);
    EXPECT_EQ(x.UseFood, y.UseFood);
    SameDict("UseCards", x.UseCards, y.UseCards, strict, kEq);
    SameDict("dicEventCount", x.dicEventCount, y.dicEventCount, strict, kEq);
    EXPECT_EQ(x.haveHeTong, y.haveHeTong);
    EXPECT_EQ(x.dreamState, y.dreamState);
    EXPECT_EQ(x.extraGold, y.extraGold);
    ASSERT_EQ(a.heros.size(), b.heros.size());
    for (size_t i = 0; i < a.heros.size(); ++i) {
        EXPECT_EQ(a.heros[i].id, b.heros[i].id);
        SameEquips(a.heros[i].listEquip, b.heros[i].listEquip);
        SamePtr("hero card", a.heros[i].card, b.heros[i].card, kEq);
        EXPECT_EQ(a.heros[i].skillCd, b.heros[i].skillCd);
    }
    SameCards(a.cards, b.cards);
    SameCards(a.peakCards, b.peakCards);
    SameEquips(a.equips, b.equips);
    ASSERT_EQ(a.weapons.size(), b.weapons.size());
    for (size_t i = 0; i < a.weapons.size(); ++i) {
        EXPECT_EQ(a.weapons[i].id, b.weapons[i].id);
        EXPECT_EQ(a.weapons[i].cd, b.weapons[i].cd);
    }
    SameDict("dicItem", a.dicItem, b.dicItem, strict, [](const auto& p, const auto& q) {
        SamePtr("item", p, q, [](const JsonItemModel& i, const JsonItemModel& j) {
            EXPECT_EQ(i.Tid, j.Tid);
            EXPECT_EQ(i.Num, j.Num);
            EXPECT_EQ(typeid(j), typeid(JsonItemModel)) << "an item reads as a plain item";
        });
    });
    EXPECT_EQ(a.maps.size(), b.maps.size());
    SamePtr("hetongInfo", a.hetongInfo, b.hetongInfo, [](const CacheHeTongInfo& h, const CacheHeTongInfo& k) {
        EXPECT_EQ(h.cardId, k.cardId);
        EXPECT_EQ(h.equipId, k.equipId);
        EXPECT_EQ(h.isFinsh, k.isFinsh);
    });
    SameCards(a.extraCards, b.extraCards);
    ASSERT_EQ(a.listWin.size(), b.listWin.size());
    for (size_t i = 0; i < a.listWin.size(); ++i)
        SamePtr("won fight", a.listWin[i], b.listWin[i],
                [strict](const MapBattteInfo& f, const MapBattteInfo& g) { SameFight(f, g, strict); });
    EXPECT_EQ(a.nexCardId, b.nexCardId);
    EXPECT_EQ(a.counts, b.counts);
    EXPECT_EQ(a.changeHeroCount, b.changeHeroCount);
    EXPECT_EQ(a.factionMapAffix, b.factionMapAffix);
    EXPECT_EQ(a.disableHeroList, b.disableHeroList);
    EXPECT_EQ(a.disableWeaponList, b.disableWeaponList);
    SameDict("RuneEffectCount", a.RuneEffectCount, b.RuneEffectCount, strict, kEq);
    SameDict("dicRuneLeftCount", a.dicRuneLeftCount, b.dicRuneLeftCount, strict, kEq);
    EXPECT_EQ(a.peakBattleId, b.peakBattleId);
}

void SameMap(const CacheDreamlandMapData& a, const CacheDreamlandMapData& b, bool strict) {
    EXPECT_EQ(a.dreamlandId, b.dreamlandId);
    EXPECT_EQ(a.dreamlandType, b.dreamlandType);
    EXPECT_EQ(a.teamIndex, b.teamIndex);
    EXPECT_EQ(a.floor, b.floor);
    EXPECT_EQ(a.star, b.star);
    EXPECT_EQ(Bits(a.diff), Bits(b.diff)) << a.diff;
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.apRatio, b.apRatio);
    EXPECT_EQ(a.progress, b.progress);
    EXPECT_EQ(a.Map != nullptr, b.Map != nullptr);
    SameDocumentPtr("daily", a.daily, b.daily, strict);
    SameDocumentPtr("Faction", a.Faction, b.Faction, strict);
    SameDocumentPtr("Conquest", a.Conquest, b.Conquest, strict);
    ASSERT_EQ(a.opInfo.has_value(), b.opInfo.has_value());
    if (!a.opInfo) return;
    ASSERT_EQ(a.opInfo->size(), b.opInfo->size());
    for (size_t i = 0; i < a.opInfo->size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        const CacheOpInfo& n = (*a.opInfo)[i];
        const CacheOpInfo& m = (*b.opInfo)[i];
        EXPECT_EQ(n.pos, m.pos);
        EXPECT_EQ(n.valid, m.valid);
        EXPECT_EQ(n.isDouble, m.isDouble);
        EXPECT_EQ(n.isHidden, m.isHidden);
        EXPECT_EQ(n.type, m.type);
        EXPECT_EQ(n.state, m.state);
        EXPECT_EQ(n.finshCount, m.finshCount);
        SamePtr("battleInfo", n.battleInfo, m.battleInfo,
                [strict](const MapBattteInfo& f, const MapBattteInfo& g) { SameFight(f, g, strict); });
        SamePtr("dicIds", n.dicIds, m.dicIds,
                [strict](const MapShopIds& p, const MapShopIds& q) { SameDict("ids", p, q, strict, kEq); });
        SamePtr("dicLeftCount", n.dicLeftCount, m.dicLeftCount, [strict](const MapShopLeftCount& p, const MapShopLeftCount& q) {
            SameDict("left", p, q, strict, [](const auto& h, const auto& k) {
                SamePtr("help", h, k, [](const dreamShopHelp& u, const dreamShopHelp& v) {
                    EXPECT_EQ(u.leftCount, v.leftCount);
                    EXPECT_EQ(u.seeds, v.seeds);
                });
            });
        });
    }
}

// ---- records reaching every column's edges ----------------------------------------------------------

CacheMapCard EdgeCard(int id, int variant) {
    CacheMapCard c;
    c.id = id;
    c.star = variant == 0 ? kMax32 : kMin32;
    c.haveLevel = variant % 2 == 0;
    c.awakenLevel = -variant;
    switch (variant % 3) {
        case 0: break;  // every list none
        case 1:
            c.addEffects.emplace();
            c.addBuffs.emplace();
            c.wuxingEffects.emplace();
            c.dicEffectTypeTo.emplace();
            break;
        default:
            c.addEffects = std::vector<int>{kMin32, 0, kMax32};
            c.addBuffs = std::vector<CardExtraBuff>{{kMax32, kMin32, eActorType::EnemyAlly},
                                                    {0, 1, static_cast<eActorType>(-7)}};
            c.wuxingEffects = std::vector<int>{5, 5};
            c.dicEffectTypeTo = std::map<int, int>{{kMin32, kMax32}, {0, -1}, {kMax32, 0}};
            break;
    }
    c.status = variant;
    c.yinyang = -1;
    c.Seed = variant == 0 ? kMin64 : variant == 1 ? kMax64 : 9007199254740993LL;
    c.extraBaseValue = kMin32 + variant;
    c.belongToHero = 3;
    c.isStartCard = variant == 1;
    return c;
}

CacheDreamlandPlayerData EdgePlayer() {
    CacheDreamlandPlayerData p(std::make_shared<std::vector<std::vector<int>>>(
        std::vector<std::vector<int>>{{}, {kMin32, kMax32}, {0}}));
    p.charInfo1 = kMin32;
    p.charInfo2 = kMax32;
    p.star = -1;
    p.seeBonfire = true;
    p.lookAds = true;
    p.lookAdsCount = kMax32;
    p.buyRuChangJuan = true;
    p.foodType = static_cast<eFoodType>(kMin32);
    p.foodState = -5;
    p.cutFoodNum = 0;
    p.autoChangeEquip = false;
    p.extraBuffStack = kMax32;
    auto& b = p.baseInfo;
    b.Level = kMax32;
    b.CurExp = kMin32;
    b.Food = 0;
    b.Gold = -1;
    b.UserHp = 1;
    b.CutHp = kMin32;
    b.CurHp = kMax32;
    b.Name = kOddText;
    b.Area = static_cast<ePowerArea>(kMax32);
    // Named effects, one outside the names (written as its number), a negative one and a freed slot.
    b.DicSpecialEffects.Set(eMapEventEffectType::AddAtk, kMax32);
    b.DicSpecialEffects.Set(static_cast<eMapEventEffectType>(9999), 1);
    b.DicSpecialEffects.Set(eMapEventEffectType::CurHp, kMin32);
    b.DicSpecialEffects.Set(static_cast<eMapEventEffectType>(-3), 0);
    b.DicSpecialEffects.Remove(eMapEventEffectType::CurHp);
    b.GetGold = kMin32;
    b.UseFood = kMax32;
    b.UseCards.Set(kMin32, kMax32);
    b.UseCards.Set(0, 0);
    b.UseCards.Set(kMax32, kMin32);
    b.UseCards.Remove(0);
    b.haveHeTong = true;
    b.dreamState = -2;
    b.extraGold = kMax32;
    CacheMapHeroInfo bare;
    bare.id = kMin32;
    p.heros.push_back(bare);  // no equipment, no card
    CacheMapHeroInfo full;
    full.id = 7;
    full.listEquip.push_back({kMax32, kMin32, eEquipPos::Helmet, -1, kMin64});
    full.listEquip.push_back({0, 0, static_cast<eEquipPos>(-9), kMax32, kMax64});
    full.card = std::make_shared<CacheMapCard>(EdgeCard(3, 1));
    full.skillCd = kMax32;
    p.heros.push_back(full);
    for (int v = 0; v < 6; ++v) p.cards.push_back(EdgeCard(10 + v, v));
    p.equips.push_back({5002, 50, eEquipPos::Ornament, 0, -9007199254740993LL});
    p.weapons = {{kMax32, kMin32}, {12, 1}, {0, 0}, {-1, -1}};
    p.dicItem.Set(3101, std::make_shared<JsonItemModel>(3101, kMax32));
    p.dicItem.Set(7, nullptr);
    p.dicItem.Set(kMin32, std::make_shared<JsonMapModel>(101, 2));  // written as a plain item
    p.dicItem.Set(8, std::make_shared<JsonItemModel>(8, 1));
    p.dicItem.Remove(7);
    p.hetongInfo = std::make_shared<CacheHeTongInfo>();
    p.hetongInfo->cardId = kMin32;
    p.hetongInfo->equipId = kMax32;
    p.hetongInfo->isFinsh = true;
    p.extraCards.push_back(EdgeCard(99, 2));
    auto win = std::make_shared<MapBattteInfo>();
    win->npcId = kMax32;
    win->level = kMin32;
    win->eventType = static_cast<eMapEventType>(kMax32);
    win->npc3 = -1;
    win->EventMap = std::make_shared<TplMapEvent>();  // a link the text does not carry
    p.listWin = {win, nullptr, std::make_shared<MapBattteInfo>()};
    p.nexCardId = kMin32;
    p.counts = {kMin32, 0, kMax32};
    p.changeHeroCount = 0;
    p.factionMapAffix = {1};
    p.disableHeroList = {kMax32};
    p.RuneEffectCount.Set(23, 1);
    p.dicRuneLeftCount.Set(-1, kMin32);
    p.peakBattleId = {0, 0};
    return p;
}

// Two lists in each of their empty forms, the name empty, the weapon slots none at all.
CacheDreamlandPlayerData EmptyishPlayer() {
    CacheDreamlandPlayerData p;
    p.dreamlandAchieve = std::make_shared<std::vector<std::vector<int>>>();
    p.baseInfo.Name = "";
    p.weapons.clear();
    p.cards.push_back(EdgeCard(1, 1));
    return p;
}

CacheOpInfo EdgeNode(int x, int y, int variant) {
    CacheOpInfo n;
    n.pos = MapItemPos(x, y);
    n.valid = variant != 1;
    n.isDouble = variant == 2;
    n.isHidden = variant == 3;
    n.type = variant == 0 ? kMin32 : variant;
    n.state = variant == 0 ? kMax32 : -variant;
    n.finshCount = variant * 1000;
    if (variant >= 2) {
        n.battleInfo = std::make_shared<MapBattteInfo>();
        n.battleInfo->npcId = 3001;
        n.battleInfo->goldMax = kMax32;
        n.battleInfo->hpInfo = kMin32;
        n.battleInfo->EventMap = std::make_shared<TplMapEvent>();
    }
    if (variant >= 3) {
        n.dicIds = std::make_shared<MapShopIds>();
        n.dicIds->Set(eMapEventEffectType::AddEquip, {5001, kMin32});
        n.dicIds->Set(eMapEventEffectType::ConCard, {});
        n.dicIds->Set(static_cast<eMapEventEffectType>(4242), {kMax32});
        n.dicIds->Remove(eMapEventEffectType::ConCard);
        n.dicLeftCount = std::make_shared<MapShopLeftCount>();
        auto help = std::make_shared<dreamShopHelp>();
        help->leftCount = kMin32;
        help->seeds = {kMin64, kMax64};
        n.dicLeftCount->Set(eMapEventEffectType::ConCard, help);
        n.dicLeftCount->Set(eMapEventEffectType::AddGold, nullptr);
        auto none = std::make_shared<dreamShopHelp>();
        none->seeds.clear();
        n.dicLeftCount->Set(eMapEventEffectType::Lan, none);
        n.dicLeftCount->Remove(eMapEventEffectType::AddGold);
    }
    return n;
}

Json::Value OddDocument() {
    Json::Value d = Json::Value::object();
    d["neg"] = -5;
    d["int"] = Json::Value(static_cast<std::int64_t>(5));  // signed in memory, read back unsigned
    d["big"] = std::numeric_limits<std::uint64_t>::max();
    d["min"] = kMin64;
    d["real"] = 1.5;
    d["tiny"] = 5e-324;
    d["huge"] = 1e300;
    d["negzero"] = -0.0;
    d["whole"] = 2.0;
    d["nan"] = std::nan("");
    d["text"] = kOddText;
    d["empty"] = Json::Value::object();
    d["list"] = Json::Value::array({Json::Value::array(), nullptr, true, false, "", Json::Value::array({1, "x"})});
    return d;
}

CacheDreamlandMapData EdgeMap(float diff) {
    CacheDreamlandMapData m;
    m.dreamlandId = kMax32;
    m.dreamlandType = kMin32;
    m.teamIndex = -1;
    m.floor = 0;
    m.star = kMax32;
    m.diff = diff;
    m.seed = kMin64;
    m.apRatio = kMin32;
    m.progress = kMax32;
    m.daily = std::make_shared<Json::Value>(OddDocument());
    m.Faction = std::make_shared<Json::Value>(nullptr);  // a null document: read as none
    m.Conquest = std::make_shared<Json::Value>(Json::Value::array({kOddText, -0.5, 7}));
    m.SetOp({EdgeNode(0, 0, 0), EdgeNode(kMin32, kMax32, 1), EdgeNode(-1, 3, 2), EdgeNode(2, -2, 3), EdgeNode(5, 5, 4)});
    return m;
}

// The floats a float column is tested with: zeros, the ends of the range, subnormals, and values whose
// shortest texts are long or sit near the middle between two floats.
const float kOddFloats[] = {0.4f,
                            0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.1f,
                            1.0f / 3.0f,
                            16777216.0f,
                            16777218.0f,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::nextafter(std::numeric_limits<float>::min(), 0.0f),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::epsilon(),
                            std::nextafter(1.0f, 2.0f),
                            1e-30f,
                            3.4e38f,
                            9.999999e-5f,
                            123456.79f};

// Written, read back by the reader, and made from the record: the two agree in every column (strictly),
// and both hold the record's own values.
template <class R, class F>
void ExpectReadBackAsRead(const R& record, F same) {
    const std::string text = Json::RecordText(record);
    Engine::LogCapture log;
    auto read = R::FromWrittenText(text);
    auto back = R::ReadBackOf(record, text);
    ASSERT_TRUE(read) << text.substr(0, 120);
    ASSERT_TRUE(back) << text.substr(0, 120);
    {
        SCOPED_TRACE("made against read");
        same(*read, *back, true);
    }
    {
        SCOPED_TRACE("record against read");
        same(record, *read, false);
    }
    EXPECT_EQ(Json::RecordText(*back), text);
    EXPECT_TRUE(log.Texts().empty());
}

}  // namespace

TEST(RunReadBackTest, APlayerHalfMadeFromItsRecordIsTheReadingOfItsTextInEveryColumn) {
    const CacheDreamlandPlayerData records[] = {CacheDreamlandPlayerData{}, EdgePlayer(), EmptyishPlayer()};
    for (const auto& r : records) {
        SCOPED_TRACE(Json::RecordText(r).substr(0, 80));
        ExpectReadBackAsRead(r, SamePlayer);
    }
}

TEST(RunReadBackTest, AMapHalfMadeFromItsRecordIsTheReadingOfItsTextInEveryColumn) {
    for (float diff : kOddFloats) {
        SCOPED_TRACE(diff);
        ExpectReadBackAsRead(EdgeMap(diff), SameMap);
    }
    CacheDreamlandMapData bare;  // no node list at all
    ExpectReadBackAsRead(bare, SameMap);
    CacheDreamlandMapData noNodes;
    noNodes.SetOp({});
    ExpectReadBackAsRead(noNodes, SameMap);
}

// Random float bits: a half is made from its record exactly where the reading gives the float back, and
// then holds its bits.
TEST(RunReadBackTest, AHalfIsMadeForEveryFloatThatReadsBackAsItself) {
    std::mt19937 bits(20261231);
    CacheDreamlandMapData m;
    for (int i = 0; i < 4000; ++i) {
        const std::uint32_t b = bits();
        std::memcpy(&m.diff, &b, sizeof b);
        const std::string text = Json::RecordText(m);
        auto read = CacheDreamlandMapData::FromJsonText(text);
        auto back = CacheDreamlandMapData::ReadBackOf(m, text);
        ASSERT_TRUE(read);
        ASSERT_EQ(back != nullptr, Bits(read->diff) == b) << b;
        if (back) {
            EXPECT_EQ(Bits(back->diff), b);
        }
    }
}

// Records the making leaves to the reading, and texts that are not the writer's text of the record: no
// half is made, nothing is logged, and the reading goes as before.
TEST(RunReadBackTest, NoHalfIsMadeForARecordItCannotMakeOrATextOtherThanTheWritersOfIt) {
    Engine::LogCapture log;
    // Map items, a float written as null, a document nested deep.
    CacheDreamlandPlayerData withMap = EdgePlayer();
    withMap.maps.push_back(std::make_shared<CacheMapItem>(101, 1));
    EXPECT_FALSE(CacheDreamlandPlayerData::ReadBackOf(withMap, Json::RecordText(withMap)));
    CacheDreamlandMapData mapItem = EdgeMap(0.4f);
    mapItem.Map = std::make_shared<CacheMapItem>(101, 1);
    EXPECT_FALSE(CacheDreamlandMapData::ReadBackOf(mapItem, Json::RecordText(mapItem)));
    for (float f : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), std::nanf("")}) {
        const CacheDreamlandMapData m = EdgeMap(f);
        EXPECT_FALSE(CacheDreamlandMapData::ReadBackOf(m, Json::RecordText(m))) << f;
    }
    // The one finite float magnitude whose shortest text, read as a double and narrowed, is its neighbour.
    for (std::uint32_t b : {0x15ae43fdu, 0x95ae43fdu}) {
        CacheDreamlandMapData m = EdgeMap(0.0f);
        std::memcpy(&m.diff, &b, sizeof b);
        const std::string text = Json::RecordText(m);
        auto read = CacheDreamlandMapData::FromJsonText(text);
        ASSERT_TRUE(read);
        EXPECT_NE(Bits(read->diff), b);
        EXPECT_FALSE(CacheDreamlandMapData::ReadBackOf(m, text));
    }
    CacheDreamlandMapData deep = EdgeMap(0.4f);
    Json::Value nest = 1;
    for (int i = 0; i < 40; ++i) nest = Json::Value::array({nest});
    deep.Conquest = std::make_shared<Json::Value>(nest);
    EXPECT_FALSE(CacheDreamlandMapData::ReadBackOf(deep, Json::RecordText(deep)));
    // A name beyond UTF-8 is not written at all: nothing is made, and nothing thrown.
    CacheDreamlandPlayerData badName = EdgePlayer();
    const std::string goodText = Json::RecordText(badName);
    badName.baseInfo.Name = std::string("\xff\xfe", 2);
    EXPECT_NO_THROW(EXPECT_FALSE(CacheDreamlandPlayerData::ReadBackOf(badName, goodText)));

    // Texts of the same records that differ from the writer's: a value changed by hand, laid out
    // otherwise, padded, cut short, not JSON, empty.
    const CacheDreamlandPlayerData player = EdgePlayer();
    const CacheDreamlandMapData map = EdgeMap(0.4f);
    auto variants = [](const std::string& own, const std::string& from, const std::string& to) {
        std::string changed = own;
        const size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) changed.replace(at, from.size(), to);
        return std::vector<std::string>{changed,           Json::Value::parse(own).dump(2), " " + own,
                                        own.substr(0, own.size() / 2), "{garbage", ""};
    };
    for (const std::string& text : variants(Json::RecordText(player), "\"star\":-1", "\"star\":2"))
        EXPECT_FALSE(CacheDreamlandPlayerData::ReadBackOf(player, text)) << text.substr(0, 60);
    for (const std::string& text : variants(Json::RecordText(map), "\"floor\":0", "\"floor\":1"))
        EXPECT_FALSE(CacheDreamlandMapData::ReadBackOf(map, text)) << text.substr(0, 60);
    EXPECT_TRUE(log.Texts().empty());
}

// The end of a run's columns of a stored player half, made from the live record: the column reading's
// columns (strictly, the rest at their defaults), and the whole half ReadBackOf makes holds the same ones.
// Where the stored text lags the record in a later column they are still made, as read; where an asked
// column or one before it differs, where the text is not one the column reading takes, or where a column
// is asked that is not made here, none is made and nothing is logged.
TEST(RunReadBackTest, TheEndColumnsMadeFromTheLiveRecordAreTheColumnsTheStoredTextReadsAs) {
    using P = CacheDreamlandPlayerData;
    const auto columns = P::Columns({"dreamlandAchieve", "heros", "cards", "equips", "weapons"});
    Engine::LogCapture log;
    const P records[] = {P{}, EdgePlayer(), EmptyishPlayer()};
    for (const P& r : records) {
        SCOPED_TRACE(Json::RecordText(r).substr(0, 80));
        const std::string text = r.ToJsonText();  // a text the writer made
        auto made = P::ColumnsBackOf(r, text, columns);
        auto read = P::ColumnsFromText(text, columns);
        ASSERT_TRUE(made);
        ASSERT_TRUE(read);
        SamePlayer(*read, *made, true);
        auto whole = P::ReadBackOf(r, text);
        ASSERT_TRUE(whole);
        P cut;
        cut.dreamlandAchieve = whole->dreamlandAchieve;
        cut.heros = whole->heros;
        cut.cards = whole->cards;
        cut.equips = whole->equips;
        cut.weapons = whole->weapons;
        SamePlayer(cut, *made, true);
        // The live record moved on in later columns only: the stored text's columns, made.
        P later = r;
        later.listWin.push_back(std::make_shared<MapBattteInfo>());
        later.nexCardId = 77;
        later.dicItem.Set(5, std::make_shared<JsonItemModel>(5, 1));
        auto lagging = P::ColumnsBackOf(later, text, columns);
        ASSERT_TRUE(lagging);
        SamePlayer(*read, *lagging, true);
    }
    const P r = EdgePlayer();
    const std::string text = r.ToJsonText();
    // The live record differs in an asked column, in the last asked one, or in one before them.
    const struct {
        const char* name;
        std::function<void(P&)> change;
    } changes[] = {
        {"an achievement", [](P& p) { p.dreamlandAchieve->front().push_back(1); }},
        {"a card's star", [](P& p) { p.cards[2].star += 1; }},
        {"a hero more", [](P& p) { p.heros.emplace_back(); }},
        {"a weapon's cd", [](P& p) { p.weapons.back().cd += 1; }},
        {"a weapon more", [](P& p) { p.weapons.emplace_back(1, 1); }},
        {"the star before them", [](P& p) { p.star += 1; }},
        {"a map item", [](P& p) { p.maps.push_back(std::make_shared<CacheMapItem>(101, 1)); }},
        {"a name beyond UTF-8", [](P& p) { p.baseInfo.Name = std::string("\xff\xfe", 2); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        P changed = r;
        if (changed.dreamlandAchieve)
            changed.dreamlandAchieve = std::make_shared<std::vector<std::vector<int>>>(*r.dreamlandAchieve);
        c.change(changed);
        EXPECT_NO_THROW(EXPECT_FALSE(P::ColumnsBackOf(changed, text, columns)));
    }
    // Texts the column reading does not take: a later value changed by hand (the asked ones unchanged),
    // laid out otherwise, padded, cut short, not JSON, empty.
    std::string byHand = text;
    const std::string from = "\"nexCardId\":-2147483648";
    const size_t at = byHand.find(from);
    ASSERT_NE(at, std::string::npos);
    byHand.replace(at, from.size(), "\"nexCardId\":-2147483647");
    for (const std::string& other : {byHand, Json::Value::parse(text).dump(2), " " + text,
                                     text.substr(0, text.size() / 2), std::string("{garbage"), std::string()}) {
        EXPECT_FALSE(P::ColumnsFromText(other, columns)) << other.substr(0, 60);
        EXPECT_FALSE(P::ColumnsBackOf(r, other, columns)) << other.substr(0, 60);
    }
    // A column this does not make.
    EXPECT_FALSE(P::ColumnsBackOf(r, text, P::Columns({"heros", "star"})));
    EXPECT_TRUE(P::ColumnsBackOf(r, text, P::Columns({"dreamlandAchieve"})));
    EXPECT_TRUE(log.Texts().empty());
}

}  // namespace Velmora::Test
