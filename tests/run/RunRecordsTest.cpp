// The saved halves written byte for byte as the server and the other screens read them.
#include <gtest/gtest.h>

#include <functional>

#include "core/JsonRecord.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "map/MapItemData.h"
#include "run/RunRecords.h"
#include "RunFixture.h"
#include "support/RunWorld.h"
#include "templates/TplItem.h"
#include "templates/TplTool.h"

namespace Velmora::Test {
namespace {

CacheMapCard HeroCard() {
    CacheMapCard c;
    c.id = 3;
    c.star = 1;
    c.haveLevel = true;
    c.addEffects = {2};
    c.addBuffs = {CardExtraBuff(7, 2, eActorType::Self)};
    c.wuxingEffects.emplace();
    c.Seed = 4294967301LL;
    c.belongToHero = 1;
    c.isStartCard = true;
    return c;
}

CacheMapCard DeckCard() {
    CacheMapCard c;
    c.id = 12;
    c.star = 2;
    c.awakenLevel = 1;
    c.addEffects.emplace();
    c.addBuffs.emplace();
    c.wuxingEffects = {4};
    c.status = 2;
    c.yinyang = 1;
    c.Seed = 9007199254740993LL;  // not representable as a double
    c.extraBaseValue = 3;
    c.dicEffectTypeTo = std::map<int, int>{{3, 5}};
    return c;
}

CacheDreamlandPlayerData FixturePlayerHalf() {
    CacheDreamlandPlayerData p(std::make_shared<std::vector<std::vector<int>>>(std::vector<std::vector<int>>{{1, 2}, {3}}));
    p.charInfo1 = 5;
    p.charInfo2 = -3;
    p.star = 2;
    p.seeBonfire = true;
    p.foodType = eFoodType::Ice;
    p.cutFoodNum = 2;
    p.extraBuffStack = 1;
    auto& b = p.baseInfo;
    b.Level = 3;
    b.CurExp = 12;
    b.Food = 7;
    b.Gold = 120;
    b.UserHp = 100;
    b.UserAp = 3;
    b.UserAtk = -2;
    b.UserDef = 1;
    b.CutHp = -15;
    b.StartHp = 130;
    b.Name = "少侠";
    b.Area = ePowerArea::All;
    b.DicSpecialEffects.Set(eMapEventEffectType::AddAtk, 5);
    b.DicSpecialEffects.Set(eMapEventEffectType::CurHp, 1);
    b.GetGold = 155;
    b.UseGold = 35;
    b.GetFood = 9;
    b.UseFood = 2;
    b.UseCards.Set(12, 3);
    b.dicEventCount.Set(100, 2);
    b.dicEventCount.Set(4, 1);
    b.haveHeTong = true;
    b.extraGold = 30;
    CacheMapHeroInfo hero;
    hero.id = 1;
    hero.listEquip.push_back({5001, 50, eEquipPos::Helmet, 2, 1234567890123LL});
    hero.card = std::make_shared<CacheMapCard>(HeroCard());
    hero.skillCd = 2;
    p.heros.push_back(hero);
    p.cards.push_back(DeckCard());
    p.equips.push_back({5002, 50, eEquipPos::Ornament, 0, -9007199254740993LL});
    p.weapons = {{0, 0}, {12, 1}, {0, 0}};
    p.dicItem.Set(3101, std::make_shared<JsonItemModel>(3101, 2));
    auto map = std::make_shared<CacheMapItem>();
    map->Tid = 105;
    map->Num = 1;
    map->SetQuality(3);
    map->Star = 3;
    map->Seed = 77;
    map->Time = 1700000000;
    map->Type = 1;
    map->Faction = static_cast<eHeroFaction>(2);
    p.maps.push_back(map);
    auto win = std::make_shared<MapBattteInfo>();
    win->npcId = 3001;
    win->level = 3;
    win->dropGold = 20;
    win->exp = 5;
    win->eventType = eMapEventType::Fighting;
    win->goldMin = 10;
    win->goldMax = 30;
    win->npc1 = 1;
    p.listWin.push_back(win);
    p.counts = {1, 1};
    p.disableWeaponList = {1};
    p.RuneEffectCount.Set(23, 1);
    return p;
}

std::shared_ptr<MapItemData> Node(int x, int y, bool valid, eMapEventType type, eMapEventState state) {
    auto n = std::make_shared<MapItemData>(MapItemPos(x, y));
    n->SetValid(valid);
    if (type != eMapEventType::None) {
        n->EventData = std::make_shared<MapEventData>();
        n->EventData->Type = type;
        n->EventData->State = state;
    }
    return n;
}

CacheDreamlandMapData FixtureMapHalf() {
    CacheDreamlandMapData m;
    m.dreamlandId = 1;
    m.dreamlandType = 2;
    m.floor = 2;
    m.star = 3;
    m.diff = 0.4f;
    m.seed = 8589934597LL;
    m.apRatio = 1;
    m.progress = 2;
    m.Map = std::make_shared<CacheMapItem>();
    m.Map->Tid = 101;
    m.Map->Num = 1;
    m.Map->SetQuality(3);
    m.Map->Star = 3;
    m.Map->Seed = 8589934597LL;
    m.Map->Type = 1;
    auto start = Node(0, 0, true, eMapEventType::Altar, eMapEventState::FinishSusCanClick);
    start->EventData->FinshCount = 1;
    auto shop = Node(1, 1, true, eMapEventType::BusinessPeople, eMapEventState::Opened);
    shop->EventData->dicIds = std::make_shared<MapShopIds>();
    shop->EventData->dicIds->Set(eMapEventEffectType::AddEquip, {5001, 5002});
    shop->EventData->dicIds->Set(eMapEventEffectType::ConCard, {12});
    shop->EventData->dicLeftCount = std::make_shared<MapShopLeftCount>();
    shop->EventData->dicLeftCount->Set(eMapEventEffectType::ConCard, std::make_shared<dreamShopHelp>());
    auto fight = Node(2, 1, true, eMapEventType::Fighting, eMapEventState::NoOpen);
    fight->isDouble = true;
    auto battle = std::make_shared<MapBattteInfo>();
    battle->npcId = 3001;
    battle->level = 2;
    battle->dropGold = 15;
    battle->exp = 4;
    battle->eventType = eMapEventType::Fighting;
    battle->goldMin = 10;
    battle->goldMax = 20;
    battle->npc1 = 1;
    battle->npc2 = 2;
    fight->EventData->BattleInfo = battle;
    auto empty = Node(4, 3, false, eMapEventType::None, eMapEventState::None);
    m.SetOp({MakeCacheOpInfo(*start), MakeCacheOpInfo(*shop), MakeCacheOpInfo(*fight), MakeCacheOpInfo(*empty)});
    return m;
}

// A fight record's number columns (its event type aside), each changed in place by the tests of kept texts.
constexpr std::int32_t MapBattteInfo::* kFightNumberColumns[] = {
    &MapBattteInfo::npcId,       &MapBattteInfo::level,  &MapBattteInfo::dropGold, &MapBattteInfo::exp,
    &MapBattteInfo::heroEventId, &MapBattteInfo::hpInfo, &MapBattteInfo::goldMin,  &MapBattteInfo::goldMax,
    &MapBattteInfo::npc1,        &MapBattteInfo::npc2,   &MapBattteInfo::npc3};
}  // namespace

TEST(RunRecordsTest, PlayerHalfGoldenWritesReadsAndWritesAgain) {
    const std::string golden = ReadFixture("run/player_half.json");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(FixturePlayerHalf().ToJsonText(), golden);

    auto back = CacheDreamlandPlayerData::FromJsonText(golden);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJsonText(), golden);
    EXPECT_EQ(back->baseInfo.Name, "少侠");
    EXPECT_EQ(back->baseInfo.UserAtk, -2);
    EXPECT_EQ(back->cards[0].Seed, 9007199254740993LL);
    EXPECT_EQ(back->equips[0].seed, -9007199254740993LL);
    EXPECT_EQ(back->baseInfo.DicSpecialEffects.Keys(),
              (std::vector<eMapEventEffectType>{eMapEventEffectType::AddAtk, eMapEventEffectType::CurHp}));
    EXPECT_EQ(back->baseInfo.dicEventCount.Keys(), (std::vector<int>{100, 4}));
    ASSERT_TRUE(back->heros[0].card);
    EXPECT_FALSE(back->heros[0].card->dicEffectTypeTo.has_value());
    EXPECT_EQ(back->heros[0].card->addBuffs->at(0), CardExtraBuff(7, 2, eActorType::Self));
}

TEST(RunRecordsTest, MapHalfGoldenWritesReadsAndWritesAgain) {
    const std::string golden = ReadFixture("run/map_half.json");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(FixtureMapHalf().ToJsonText(), golden);

    auto back = CacheDreamlandMapData::FromJsonText(golden);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJsonText(), golden);
    EXPECT_EQ(back->seed, 8589934597LL);
    EXPECT_EQ(back->diff, 0.4f);
    ASSERT_EQ(back->Ops().size(), 4u);
    EXPECT_EQ(back->Ops()[1].pos, MapItemPos(1, 1));
    ASSERT_TRUE(back->Ops()[1].dicLeftCount);
    EXPECT_EQ((*back->Ops()[1].dicLeftCount->Find(eMapEventEffectType::ConCard))->seeds,
              (std::vector<std::int64_t>{0, 0, 0}));
    ASSERT_TRUE(back->Ops()[2].battleInfo);
    EXPECT_EQ(back->Ops()[2].battleInfo->npc2, 2);
    EXPECT_FALSE(back->Ops()[3].valid);
}

TEST(RunRecordsTest, MissingKeysKeepDefaultsAndEmptyStatsReadZero) {
    auto p = CacheDreamlandPlayerData::FromJsonText(
        R"({"baseInfo":{"Level":{},"Gold":{"fakeValue":3},"Food":null},"unknown":[1,2],"star":4})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cutFoodNum, 1);
    EXPECT_TRUE(p->autoChangeEquip);
    EXPECT_EQ(p->changeHeroCount, 2);
    EXPECT_EQ(p->weapons.size(), 3u);
    EXPECT_EQ(p->baseInfo.Level, 0);
    EXPECT_EQ(p->baseInfo.Gold, 3);
    EXPECT_EQ(p->star, 4);
    EXPECT_FALSE(p->dreamlandAchieve);
    // A new half writes the contract as null and altar effects by member name.
    CacheDreamlandPlayerData fresh;
    fresh.baseInfo.DicSpecialEffects.Set(eMapEventEffectType::AddAtk, 5);
    fresh.dicItem.Set(3101, std::make_shared<JsonItemModel>(3101, 2));
    const std::string text = fresh.ToJsonText();
    EXPECT_NE(text.find(R"("hetongInfo":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("DicSpecialEffects":{"AddAtk":5})"), std::string::npos);
    EXPECT_NE(text.find(R"("dicItem":{"3101":{"Tid":3101,"Num":2}})"), std::string::npos);
    EXPECT_NE(text.find(R"("Level":{"fakeValue":0})"), std::string::npos);
}

TEST(RunRecordsTest, UnreadableHalvesMeanNoStoredRun) {
    EXPECT_FALSE(CacheDreamlandPlayerData::FromJsonText(""));
    EXPECT_FALSE(CacheDreamlandPlayerData::FromJsonText("{not json"));
    EXPECT_FALSE(CacheDreamlandPlayerData::FromJsonText("[1,2]"));
    EXPECT_FALSE(CacheDreamlandMapData::FromJsonText(""));
    EXPECT_FALSE(CacheDreamlandMapData::FromJsonText("{\"opInfo\":"));
}

// Reading a half from its text maps what the document reader maps, for texts the fast reading takes as
// they are (keys given twice, nulls, escapes, numbers with exponents, keys of another case, a wrong type).
TEST(RunRecordsTest, HalvesReadFromTextAsTheDocumentReaderReadsThem) {
    const std::string player = ReadFixture("run/player_half.json");
    const std::string map = ReadFixture("run/map_half.json");
    ASSERT_FALSE(player.empty());
    ASSERT_FALSE(map.empty());
    auto edited = [](std::string text, const std::string& extra) { return text.insert(1, extra); };
    const std::string playerTexts[] = {
        player,
        edited(player, R"("STAR":3,"star":7,)"),
        edited(player, R"("seeBonfire":null,"foodType":1e1,)"),
        edited(player, R"("cutFoodNum":"two",)"),
        edited(player, R"("baseInfo":{"Name":"\u5c11\"x\""},)"),
        " " + player + " \n",
    };
    for (const auto& text : playerTexts) {
        auto fast = CacheDreamlandPlayerData::FromJsonText(text);
        auto doc = std::make_shared<CacheDreamlandPlayerData>();
        ASSERT_TRUE(Json::ReadRecordText(text, *doc));
        ASSERT_TRUE(fast) << text.substr(0, 80);
        EXPECT_EQ(fast->ToJsonText(), doc->ToJsonText()) << text.substr(0, 80);
    }
    const std::string mapTexts[] = {map, edited(map, R"("floor":2.5,"diff":1.25e-1,)"), edited(map, R"("opInfo":null,)")};
    for (const auto& text : mapTexts) {
        auto fast = CacheDreamlandMapData::FromJsonText(text);
        auto doc = std::make_shared<CacheDreamlandMapData>();
        ASSERT_TRUE(Json::ReadRecordText(text, *doc));
        ASSERT_TRUE(fast) << text.substr(0, 80);
        EXPECT_EQ(fast->ToJsonText(), doc->ToJsonText()) << text.substr(0, 80);
    }
    // Text after the object is not a half, nor is a number JSON does not allow.
    EXPECT_FALSE(CacheDreamlandMapData::FromJsonText(map + "{}"));
    EXPECT_FALSE(CacheDreamlandMapData::FromJsonText(R"({"dreamlandId": 1, "dreamlandType": 011e39})"));
    EXPECT_FALSE(CacheDreamlandPlayerData::FromJsonText(edited(player, R"("star":07,)")));
    // One column in two spellings of case, the first repeated after the second: both roads read the same.
    const std::string twice = edited(map, R"("sEed":1e-00,"seed":2e-0,"sEed":1e-00,)");
    auto fast = CacheDreamlandMapData::FromJsonText(twice);
    auto doc = std::make_shared<CacheDreamlandMapData>();
    ASSERT_EQ(fast != nullptr, Json::ReadRecordText(twice, *doc));
    if (fast) {
        EXPECT_EQ(fast->ToJsonText(), doc->ToJsonText());
    }
}

// A half read without a document only when its text is exactly what the writer makes of it; every other
// text is refused there without a log line and read by the document reader as before.
TEST(RunRecordsTest, OnlyAHalfAsTheWriterWroteItReadsWithoutADocument) {
    const auto player = CacheDreamlandPlayerData::FromJsonText(ReadFixture("run/player_half.json"));
    const auto map = CacheDreamlandMapData::FromJsonText(ReadFixture("run/map_half.json"));
    ASSERT_TRUE(player && map);
    const std::string playerText = player->ToJsonText(), mapText = map->ToJsonText();
    {
        Engine::LogCapture log;
        auto p = CacheDreamlandPlayerData::FromWrittenText(playerText);
        auto m = CacheDreamlandMapData::FromWrittenText(mapText);
        ASSERT_TRUE(p && m);
        EXPECT_EQ(p->ToJsonText(), playerText);
        EXPECT_EQ(m->ToJsonText(), mapText);
        EXPECT_TRUE(log.Texts().empty());
    }
    auto edited = [](std::string text, const std::string& extra) { return text.insert(1, extra); };
    const std::string others[] = {
        edited(mapText, R"("sEed":1e-00,"seed":2e-0,"sEed":1e-00,)"),  // one column in two spellings
        edited(mapText, R"("Floor":3,)"),
        edited(mapText, R"("star":07,)"),          // a number JSON does not allow
        edited(mapText, R"("floor":"two",)"),      // a wrong type, default kept
        edited(mapText, R"("floor":2.5,)"),        // a fraction dropped
        edited(mapText, R"("unknown":[1,{"a":2}],)"),
        " " + mapText,
        mapText + "\n",
        mapText + "{}",
        mapText.substr(0, mapText.size() - 1),
        "null",
        "[]",
        "",
        std::string("{\"floor\":") + std::string(300, '[') + std::string(300, ']') + "}",
    };
    for (const auto& text : others) {
        Engine::LogCapture log;
        EXPECT_FALSE(CacheDreamlandMapData::FromWrittenText(text)) << text.substr(0, 80);
        EXPECT_TRUE(log.Texts().empty()) << text.substr(0, 80);
        // The reading that does take it reads what the document reader reads.
        auto doc = std::make_shared<CacheDreamlandMapData>();
        const bool docRead = [&] {
            Engine::LogCapture quiet;
            return Json::ReadRecordText(text, *doc);
        }();
        auto read = CacheDreamlandMapData::FromJsonText(text);
        ASSERT_EQ(read != nullptr, docRead && !text.empty()) << text.substr(0, 80);
        if (read) {
            EXPECT_EQ(read->ToJsonText(), doc->ToJsonText()) << text.substr(0, 80);
        }
    }
    EXPECT_FALSE(CacheDreamlandPlayerData::FromWrittenText(edited(playerText, R"("STAR":3,)")));
    EXPECT_FALSE(CacheDreamlandPlayerData::FromWrittenText(mapText));
}

// A text the writer made, and the same text edited, cut short or of the other half, read without a
// document only when the document reader reads it too and then to the same record, whatever the depth of
// the values kept whole: the indexed walk leaves what nests deeper than it goes to the stream, and the
// shared depth limit still holds.
TEST(RunRecordsTest, TextsTheWriterMadeOrNotReadAsTheDocumentReaderReadsThemAtAnyDepth) {
    auto nested = [](int depth) {
        Json::Value v = 1;
        for (int i = 0; i < depth; ++i) v = Json::Value::array({v});
        return v;
    };
    auto edited = [](std::string text, const std::string& extra) { return text.insert(1, extra); };
    auto check = [](const std::string& text, bool writerMade) {
        SCOPED_TRACE(text.substr(0, 60) + " ... " + std::to_string(text.size()) + " bytes");
        CacheDreamlandMapData doc;
        const bool docRead = [&] {
            Engine::LogCapture quiet;
            return Json::ReadRecordText(text, doc);
        }();
        Engine::LogCapture log;
        auto written = CacheDreamlandMapData::FromWrittenText(text);
        EXPECT_TRUE(log.Texts().empty());
        if (writerMade) {
            EXPECT_EQ(written != nullptr, docRead);
        } else {
            EXPECT_FALSE(written);
        }
        if (written) {
            EXPECT_EQ(written->ToJsonText(), doc.ToJsonText());
        }
        return written != nullptr;
    };
    const auto fixture = CacheDreamlandMapData::FromJsonText(ReadFixture("run/map_half.json"));
    ASSERT_TRUE(fixture);
    // Depths of the kept-whole value around the walk's 64 levels and the shared limit (the half adds one).
    for (const int depth : {3, 63, 64, 65, 200, Engine::kMaxJsonDepth - 1, Engine::kMaxJsonDepth, 300}) {
        CacheDreamlandMapData half = *fixture;
        half.daily = std::make_shared<Json::Value>(nested(depth));
        const std::string text = half.ToJsonText();
        const bool withinLimit = depth + 1 <= Engine::kMaxJsonDepth;
        EXPECT_EQ(check(text, true), withinLimit) << depth;
        // Read again unchanged, it reads the same.
        EXPECT_EQ(check(text, true), withinLimit) << depth;
        const std::string deepKey = R"("unknown":)" + nested(depth).dump() + ",";
        const std::string others[] = {
            edited(text, deepKey),
            edited(text, R"("floor":"two",)"),
            text.substr(0, text.size() / 2),
            text + " ",
            std::string(depth, '[') + std::string(depth, ']'),
            ReadFixture("run/player_half.json"),
        };
        for (const auto& other : others) check(other, false);
    }
}

// Some columns of a half, the other members skipped, from a text of the writer's own form: one it just
// made, or one read and found to be such. Each column reads as the whole reading gives it and the rest
// stay at their defaults; any other text is left to the whole reading.
TEST(RunRecordsTest, SomeColumnsOfAHalfTheWriterMadeReadAsTheWholeReadingGivesThem) {
    const auto playerHalf = CacheDreamlandPlayerData::FromJsonText(ReadFixture("run/player_half.json"));
    const auto mapHalf = CacheDreamlandMapData::FromJsonText(ReadFixture("run/map_half.json"));
    ASSERT_TRUE(playerHalf && mapHalf);
    // Halves changed after they were read: their texts are the writer's, none read yet.
    playerHalf->star += 1;
    mapHalf->floor += 1;
    const std::string playerText = playerHalf->ToJsonText(), mapText = mapHalf->ToJsonText();
    const auto mapColumns = CacheDreamlandMapData::Columns({"dreamlandType", "floor", "seed", "Map", "opInfo"});
    CacheDreamlandMapData expectedMap;
    expectedMap.dreamlandType = mapHalf->dreamlandType, expectedMap.floor = mapHalf->floor;
    expectedMap.seed = mapHalf->seed, expectedMap.Map = mapHalf->Map, expectedMap.opInfo = mapHalf->opInfo;
    auto mapPart = CacheDreamlandMapData::ColumnsFromText(mapText, mapColumns);
    ASSERT_TRUE(mapPart);
    EXPECT_EQ(mapPart->ToJsonText(), expectedMap.ToJsonText());
    EXPECT_FALSE(mapPart->Ops().empty());

    // Once the writer has made other texts since, the same text is taken again after a reading found it
    // to be the writer's.
    for (int floor = 1; floor <= 5; ++floor) {
        CacheDreamlandMapData other;
        other.floor = floor;
        (void)other.ToJsonText();
    }
    EXPECT_FALSE(CacheDreamlandMapData::ColumnsFromText(mapText, mapColumns));
    ASSERT_TRUE(CacheDreamlandMapData::FromWrittenText(mapText));
    mapPart = CacheDreamlandMapData::ColumnsFromText(mapText, mapColumns);
    ASSERT_TRUE(mapPart);
    EXPECT_EQ(mapPart->ToJsonText(), expectedMap.ToJsonText());

    auto edited = [](std::string text, const std::string& extra) { return text.insert(1, extra); };
    const std::string others[] = {
        edited(mapText, R"("Floor":3,)"),
        edited(mapText, R"("unknown":[1,{"a":2}],)"),
        R"({"floor":2,"Floor":"two","opInfo":null})",
        " " + mapText,
        mapText + "{}",
        mapText.substr(0, mapText.size() - 1),
        "null",
        "",
    };
    for (const auto& text : others) {
        Engine::LogCapture log;
        EXPECT_FALSE(CacheDreamlandMapData::ColumnsFromText(text, mapColumns)) << text.substr(0, 80);
        EXPECT_TRUE(log.Texts().empty()) << text.substr(0, 80);
    }

    // The player half's holdings alone, as the end-of-run request takes them; a name the half does not
    // have is left out.
    const auto playerColumns = CacheDreamlandPlayerData::Columns({"heros", "cards", "equips", "weapons", "none"});
    EXPECT_EQ(playerColumns.Columns().size(), 4u);
    const auto part = CacheDreamlandPlayerData::ColumnsFromText(playerText, playerColumns);
    ASSERT_TRUE(part);
    CacheDreamlandPlayerData expected;
    expected.heros = playerHalf->heros, expected.cards = playerHalf->cards;
    expected.equips = playerHalf->equips, expected.weapons = playerHalf->weapons;
    EXPECT_EQ(part->ToJsonText(), expected.ToJsonText());
    EXPECT_FALSE(part->heros.empty());
    EXPECT_FALSE(part->cards.empty());
}

// Columns of a writer's text read as the whole reading gives them, whatever the members after the last
// column hold: nesting the index walk refuses, nesting past the shared limit (then none, as the whole
// reading gives none), numbers the walk leaves to the stream.
TEST(RunRecordsTest, ColumnsOfAWrittenHalfReadAsTheWholeReadingWhateverFollowsThem) {
    auto nested = [](int depth) {
        Json::Value v = 7;
        for (int i = 0; i < depth; ++i) {
            Json::Value a = Json::Value::array();
            a.push_back(std::move(v));
            v = std::move(a);
        }
        return v;
    };
    struct Case {
        const char* what;
        Json::Value faction;
    };
    const Case cases[] = {
        {"plain", Json::Value::parse(R"({"a":[1,2.5,"x\"y"],"b":{}})")},
        {"long numbers", Json::Value::parse(R"({"big":1234567890123456789,"fine":0.14444444444444444444})")},
        {"deeper than the walk", nested(70)},
        {"deeper than the limit", nested(Engine::kMaxJsonDepth + 10)},
    };
    const auto first = CacheDreamlandMapData::Columns({"dreamlandId"});
    const auto some = CacheDreamlandMapData::Columns({"dreamlandType", "seed", "Map"});
    for (const auto& c : cases) {
        CacheDreamlandMapData half;
        half.dreamlandId = 12, half.dreamlandType = 3, half.seed = 987654321987LL, half.floor = 4;
        half.Map = std::make_shared<CacheMapItem>();
        half.Faction = std::make_shared<Json::Value>(c.faction);
        half.SetOp({});
        const std::string text = half.ToJsonText();
        auto idPart = CacheDreamlandMapData::ColumnsFromText(text, first);
        auto somePart = CacheDreamlandMapData::ColumnsFromText(text, some);
        const auto whole = CacheDreamlandMapData::FromWrittenText(text);
        ASSERT_EQ(static_cast<bool>(idPart), static_cast<bool>(whole)) << c.what;
        ASSERT_EQ(static_cast<bool>(somePart), static_cast<bool>(whole)) << c.what;
        if (!whole) continue;
        EXPECT_EQ(idPart->dreamlandId, whole->dreamlandId) << c.what;
        EXPECT_EQ(idPart->dreamlandType, 0) << c.what;
        EXPECT_FALSE(idPart->Faction) << c.what;
        EXPECT_EQ(somePart->dreamlandType, whole->dreamlandType) << c.what;
        EXPECT_EQ(somePart->seed, whole->seed) << c.what;
        ASSERT_TRUE(somePart->Map && whole->Map) << c.what;
        EXPECT_EQ(Json::WriteRecord(*somePart->Map), Json::WriteRecord(*whole->Map)) << c.what;
        EXPECT_EQ(somePart->dreamlandId, 0) << c.what;
        EXPECT_FALSE(somePart->Faction || somePart->opInfo) << c.what;
    }
}

TEST(RunRecordsTest, NullsARecordCanHoldAreWrittenBackAsNull) {
    // A card record the text left without lists, a youth without a name; "extraEffectType" is never read.
    const std::string card = R"({"id":5,"star":1,"haveLevel":false,"awakenLevel":0,"addEffects":null,)"
                             R"("addBuffs":null,"wuxingEffects":null,"status":0,"yinyang":0,"Seed":0,"extraBaseValue":0,)"
                             R"("extraEffectType":%,"dicEffectTypeTo":null,"belongToHero":0,"isStartCard":false})";
    auto with = [&card](const char* v) { return card.substr(0, card.find('%')) + v + card.substr(card.find('%') + 1); };
    auto p = CacheDreamlandPlayerData::FromJsonText(R"({"baseInfo":{"Name":null},"cards":[)" + with("7") + "]}");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->baseInfo.Name);
    ASSERT_EQ(p->cards.size(), 1u);
    EXPECT_FALSE(p->cards[0].addEffects);
    const std::string text = p->ToJsonText();
    EXPECT_NE(text.find(with("0")), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Name":null)"), std::string::npos) << text;
    // A record of a card always has its lists.
    EXPECT_EQ(Json::WriteRecord(CacheMapCard(CardModel(5)))["addEffects"], Json::Value::array());
}

TEST(RunRecordsTest, AMapHalfWithoutNodesOrWithAnUnknownEffectNameKeepsTheRest) {
    Engine::LogCapture log;
    // Without "opInfo" the rest is read, the floor has no saved node, and none is written back.
    auto bare = CacheDreamlandMapData::FromJsonText(R"({"dreamlandId":3,"floor":2,"seed":9})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->floor, 2);
    EXPECT_TRUE(bare->Ops().empty());
    EXPECT_NE(bare->ToJsonText().find(R"("opInfo":null})"), std::string::npos);
    // An effect name this client does not know: that entry is left out with a warning, the node and the
    // half are kept, and what was read is written back.
    const std::string golden = ReadFixture("run/map_half.json");
    std::string unknown = golden;
    unknown.insert(unknown.find(R"("ConCard":[12])"), R"("ZiXiaShenGong":[4],)");
    auto half = CacheDreamlandMapData::FromJsonText(unknown);
    ASSERT_TRUE(half);
    ASSERT_EQ(half->Ops().size(), 4u);
    EXPECT_EQ(half->Ops()[1].dicIds->Keys(),
              (std::vector<eMapEventEffectType>{eMapEventEffectType::AddEquip, eMapEventEffectType::ConCard}));
    EXPECT_EQ(half->ToJsonText(), golden);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ZiXiaShenGong"));
}

TEST(RunRecordsTest, AMapsQualityIsWrittenFromItsStar) {
    auto half = CacheDreamlandMapData::FromJsonText(
        R"({"Map":{"Quality":2,"Star":5,"Seed":1,"Time":0,"Type":1,"Faction":0,"Tid":105,"Num":1}})");
    ASSERT_TRUE(half && half->Map);
    EXPECT_EQ(half->Map->_Quality, 2);
    const std::string map =
        R"({"Quality":5,"Star":5,"Seed":1,"Time":0,"Type":1,"Faction":0,"Tpl":null,"Tid":105,"Num":1})";
    EXPECT_NE(half->ToJsonText().find(R"("Map":)" + map), std::string::npos) << half->ToJsonText();
    // The same record alone, as the end-of-run request carries it.
    EXPECT_EQ(Json::WriteRecord(*half->Map).dump(), map);
}

TEST(RunRecordsTest, AMapCarriesItsItemTemplateInFullThatReadingIgnores) {
    ASSERT_TRUE(LoadContentTemplates([](const std::string& name, nlohmann::json& rows) {
        if (name == TplTool::GetTplPath(eTplType::Item) && rows.is_array())
            rows.push_back({{"id", 105}, {"type", 4}, {"name", "藏宝图"}, {"quality", 3}, {"desc", "寻宝"}});
    }));
    // Tid 5 is the dreamland id: the template is the one MapAdd above it.
    auto half = CacheDreamlandMapData::FromJsonText(
        R"({"Map":{"Quality":2,"Star":5,"Seed":1,"Time":0,"Type":1,"Faction":0,"Tpl":{"id":9,"name":"旧"},)"
        R"("Tid":5,"Num":1}})");
    ASSERT_TRUE(half && half->Map);
    const Json::Value written = Json::WriteRecord(*half->Map);
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Quality", "Star", "Seed", "Time", "Type", "Faction", "Tpl", "Tid", "Num"}));
    EXPECT_EQ(written["Tpl"], Json::WriteRecord(*TplItem::GetTpl(105)));
    EXPECT_EQ(written["Tpl"]["name"], "藏宝图");
    EXPECT_EQ(written["Tid"], 5);
    TplTool::ResetInstance();
}

// A floor's nodes are written again after every node change. Each text follows the node as it changes in
// place, through its fight record too, and so does a node that shares the place of another in the order.
TEST(RunRecordsTest, ANodeWrittenAgainFollowsEveryChangeOfItsValues) {
    auto fight = std::make_shared<MapBattteInfo>();
    fight->npcId = 3001, fight->level = 2, fight->dropGold = 15, fight->exp = 4, fight->eventType = eMapEventType::Fighting;
    CacheOpInfo node;
    node.pos = MapItemPos(2, 1);
    node.type = 100;
    node.battleInfo = fight;
    CacheOpInfo other;  // (3, -7) and (2, 1) are one place in the writer's order of places
    other.pos = MapItemPos(3, -7);
    other.type = 4;

    using Change = std::pair<std::string, std::function<void()>>;
    std::vector<Change> changes = {
        {"none", [] {}},
        {"X", [&] { node.pos.X = 5; }},
        {"Y", [&] { node.pos.Y = 0; }},
        {"valid", [&] { node.valid = false; }},
        {"isDouble", [&] { node.isDouble = true; }},
        {"isHidden", [&] { node.isHidden = true; }},
        {"type", [&] { node.type = 2000; }},
        {"state", [&] { node.state = 3; }},
        {"finshCount", [&] { node.finshCount = 1; }},
        {"eventType", [&] { fight->eventType = eMapEventType::Boss; }},
    };
    for (auto column : kFightNumberColumns) changes.push_back({"fight column", [&fight, column] { *fight.*column += 7; }});
    changes.insert(changes.end(),
                   {{"fight gone", [&] { node.battleInfo = nullptr; }},
                    {"fight of zeros", [&] { node.battleInfo = std::make_shared<MapBattteInfo>(); }},
                    {"fight back", [&] { node.battleInfo = fight; }},
                    {"shop ids", [&] { node.dicIds = std::make_shared<MapShopIds>(); }},
                    {"shop id added", [&] { node.dicIds->Set(eMapEventEffectType::ConCard, {12}); }},
                    {"shop ids gone", [&] { node.dicIds = nullptr; }},
                    {"left counts", [&] { node.dicLeftCount = std::make_shared<MapShopLeftCount>(); }},
                    {"left counts gone", [&] { node.dicLeftCount = nullptr; }},
                    {"back to the first place", [&] { node.pos = MapItemPos(2, 1); }}});
    for (const auto& [what, change] : changes) {
        change();
        for (int pass = 0; pass < 2; ++pass) {
            CacheDreamlandMapData half;
            half.SetOp({node, other, node});
            const std::string expected = Json::WriteRecord(half)["opInfo"].dump();
            EXPECT_EQ(OpInfoListText(half.Ops()), expected) << what << ", pass " << pass;
            EXPECT_EQ(OpInfoListText({other}), "[" + Json::WriteRecord(half)["opInfo"][1].dump() + "]") << what;
        }
    }
}

// A stat is written as the document writer writes it, whatever its value.
TEST(RunRecordsTest, StatsAreWrittenAsTheDocumentWriterWritesThem) {
    for (const std::int32_t v : {0, 7, -1, 10, -200, INT32_MAX, INT32_MIN}) {
        CachePlayerBase base;
        base.Level = v;
        base.CutHp = v;
        EXPECT_EQ(Json::RecordText(base), Json::WriteRecord(base).dump()) << v;
        EXPECT_NE(Json::RecordText(base).find(R"("Level":{"fakeValue":)" + std::to_string(v) + "}"), std::string::npos);
        // Within the player half too, with every stat and the columns after them set.
        CacheDreamlandPlayerData half;
        half.baseInfo = base;
        half.baseInfo.StartHp = v;
        half.baseInfo.CurExp = ~v;
        half.baseInfo.Name = "a \"quoted\" name";
        half.baseInfo.extraGold = v;
        half.baseInfo.dicEventCount.Set(3, v);
        EXPECT_EQ(half.ToJsonText(), Json::WriteRecord(half).dump()) << v;
    }
}

// A decimal dictionary is written as the document writer writes it: empty, with the extremes, and with
// more pairs than one buffer of them holds.
TEST(RunRecordsTest, DecimalDictionariesAreWrittenAsTheDocumentWriterWritesThem) {
    std::vector<std::vector<std::pair<int, int>>> cases = {
        {},
        {{0, 0}},
        {{7, -1}, {-3, 12}, {1001, 5}},
        {{INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}},
    };
    std::vector<std::pair<int, int>> many;
    for (int i = 0; i < 40; ++i) many.push_back({INT32_MIN + i, INT32_MAX - i * 7});
    cases.push_back(many);
    for (const auto& pairs : cases) {
        RunDecimalDict dict;
        for (const auto& [k, v] : pairs) dict.Set(k, v);
        CachePlayerBase base;
        base.UseCards = dict;
        base.dicEventCount = dict;
        EXPECT_EQ(Json::RecordText(base), Json::WriteRecord(base).dump()) << pairs.size() << " pairs";
        CacheDreamlandPlayerData half;
        half.baseInfo = base;
        half.RuneEffectCount = dict;
        half.dicRuneLeftCount = dict;
        EXPECT_EQ(half.ToJsonText(), Json::WriteRecord(half).dump()) << pairs.size() << " pairs";
    }
}

// A node's members read where they lie in the index take the same values, with the same warnings, as the
// stream's reading, which reads each member the general way: whatever the order, spelling, type or repeats.
TEST(RunRecordsTest, NodesReadFromTheIndexAsTheStreamReadsThem) {
    const std::string fight = R"({"npcId":3001,"level":2,"dropGold":15,"exp":4,"heroEventId":0,"eventType":100,)"
                              R"("hpInfo":0,"goldMin":10,"goldMax":20,"npc1":1,"npc2":2,"npc3":0})";
    const std::string nodes[] = {
        R"({"pos":{"X":0,"Y":0},"type":4,"state":3,"finshCount":1,"battleInfo":null,"valid":true,"isDouble":false,)"
        R"("isHidden":false,"dicIds":null,"dicLeftCount":null})",
        R"({"pos":{"X":-2,"Y":7},"type":100,"state":1,"finshCount":0,"battleInfo":)" + fight +
            R"(,"valid":false,"isDouble":true,"isHidden":true,"dicIds":{"AddEquip":[5001]},"dicLeftCount":null})",
        R"({"valid":false,"dicLeftCount":{"ConCard":{"leftCount":2,"seeds":[1,2,3]}},"type":3,"pos":{"Y":4,"X":1}})",
        // Repeats: a later value that reads replaces, a later bad one keeps the earlier; a null fight is none.
        R"({"type":5,"type":"six","state":1,"state":2,"battleInfo":)" + fight +
            R"(,"battleInfo":null,"valid":false,"valid":true,"pos":{"X":1},"pos":{"Y":2}})",
        R"({"battleInfo":null,"battleInfo":)" + fight + R"(,"dicIds":null,"dicIds":{"ConCard":[12]},"dicIds":null})",
        // Values read with a loss, nulls, numbers beyond the members' range or not integers.
        R"({"type":99999999999,"state":2.7,"finshCount":1e1,"valid":null,"isDouble":1,"isHidden":0.5,)"
        R"("pos":{"X":-3000000000,"Y":1.5}})",
        R"({"type":-0,"state":-2147483648,"finshCount":2147483647,"valid":"yes","isDouble":[],"dicIds":7})",
        // Keys spelt with escapes or in another case, unknown keys, other shapes of pos.
        R"({"typ\u0065":7,"Type":8,"p\u006fs":{"\u0058":3,"Y":4},"extra":{"type":9,"valid":false},"state":4})",
        R"({"pos":null,"type":1})",
        R"({"pos":[1,2],"type":2,"pos":{"X":1,"Z":{"X":9},"X":2}})",
        R"({ "type" : 3 , "valid" : false , "pos" : { "X" : 6 , "Y" : 5 } , "battleInfo" : null })",
        R"({})",
    };
    for (const auto& node : nodes) {
        SCOPED_TRACE(node);
        const std::string text = R"({"dreamlandId":1,"opInfo":[)" + node + "," + node + "]}";
        auto read = [&text](Json::PullMode mode, std::vector<std::string>& log) {
            Engine::LogCapture capture;
            CacheDreamlandMapData half;
            Json::PullReader in(text, mode);
            EXPECT_TRUE(CacheDreamlandMapData::Fields().Pull(in, half));
            EXPECT_TRUE(in.AtEnd());
            log = capture.Texts();
            return Json::WriteRecord(half).dump();
        };
        std::vector<std::string> indexedLog, streamLog;
        const std::string indexed = read(Json::PullMode::Indexed, indexedLog);
        const std::string stream = read(Json::PullMode::Stream, streamLog);
        EXPECT_EQ(indexed, stream);
        EXPECT_EQ(indexedLog, streamLog);
    }
}

// The player half is written after most steps of a run. Each text follows its cards as they change in
// place, column by column, and so does a card that shares the place of another in the writer's order.
TEST(RunRecordsTest, APlayerHalfWrittenAgainFollowsEveryChangeOfItsCards) {
    CacheDreamlandPlayerData half;
    CacheMapCard card;
    card.id = 1;
    card.addEffects = std::vector<int>{};
    card.addBuffs = std::vector<CardExtraBuff>{};
    card.wuxingEffects = std::vector<int>{};
    CacheMapCard other = card;
    other.id = 2;
    half.cards = {card, other};
    half.cards.reserve(3);

    auto& c = half.cards[0];
    using Change = std::pair<std::string, std::function<void()>>;
    const std::vector<Change> changes = {
        {"none", [] {}},
        {"star", [&] { c.star = 3; }},
        {"haveLevel", [&] { c.haveLevel = true; }},
        {"awakenLevel", [&] { c.awakenLevel = 2; }},
        {"addEffects added", [&] { c.addEffects->push_back(4); }},
        {"addEffects changed", [&] { c.addEffects->back() = 5; }},
        {"addEffects gone", [&] { c.addEffects.reset(); }},
        {"addBuffs added", [&] { c.addBuffs->emplace_back(301, 2, eActorType::Other); }},
        {"addBuffs stack", [&] { c.addBuffs->back().stack = 3; }},
        {"addBuffs side", [&] { c.addBuffs->back().type = eActorType::Self; }},
        {"wuxingEffects", [&] { c.wuxingEffects->push_back(1); }},
        {"status", [&] { c.status = 1; }},
        {"yinyang", [&] { c.yinyang = 2; }},
        {"extraBaseValue", [&] { c.extraBaseValue = 6; }},
        {"dicEffectTypeTo", [&] { c.dicEffectTypeTo = std::map<int, int>{{1, 2}}; }},
        {"dicEffectTypeTo changed", [&] { (*c.dicEffectTypeTo)[1] = 3; }},
        {"belongToHero", [&] { c.belongToHero = 501; }},
        {"isStartCard", [&] { c.isStartCard = true; }},
        {"Seed", [&] { c.Seed = 8589934597; }},
        {"id", [&] { c.id = 12; }},
        {"other card", [&] { half.cards[1].star = 1; }},
        {"back to the first card", [&] { c.id = 1, c.Seed = 0; }},
        // (id 1, seed 0) and (id 0, seed 31) are one place in the writer's order of cards.
        {"a card in the same place", [&] { half.cards.push_back(other), half.cards[2].id = 0, half.cards[2].Seed = 31; }},
        {"that card changed", [&] { half.cards[2].star = 4; }},
        {"the first card changed", [&] { c.star = 5; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(half.ToJsonText(), Json::WriteRecord(half).dump()) << what << ", pass " << pass;
    }
}

// The won fights of the player half are written after most steps of a run too: each text follows every
// column of every fight, a fight gone or repeated, and fights that share a place in the writer's order.
TEST(RunRecordsTest, APlayerHalfWrittenAgainFollowsEveryChangeOfItsWonFights) {
    auto fight = std::make_shared<MapBattteInfo>();
    fight->npcId = 3001, fight->level = 2, fight->dropGold = 15, fight->exp = 4, fight->eventType = eMapEventType::Fighting;
    auto other = std::make_shared<MapBattteInfo>(*fight);
    other->npcId = 3002;
    CacheDreamlandPlayerData half;
    half.listWin = {fight, other};

    using Change = std::pair<std::string, std::function<void()>>;
    std::vector<Change> changes = {{"none", [] {}}, {"event type", [&] { fight->eventType = eMapEventType::Boss; }}};
    for (auto column : kFightNumberColumns) changes.push_back({"fight column", [&fight, column] { *fight.*column += 7; }});
    changes.insert(changes.end(),
                   {{"a fight gone", [&] { half.listWin[1] = nullptr; }},
                    {"the same fight twice", [&] { half.listWin = {fight, fight, other}; }},
                    {"a fight like the first", [&] { half.listWin.push_back(std::make_shared<MapBattteInfo>(*fight)); }},
                    // Alike but for npc 0 at level 40 and npc 1 at level 9: one place in the writer's order.
                    {"a fight in the same place",
                     [&] {
                         *other = *fight;
                         fight->npcId = 0, fight->level = 40;
                         other->npcId = 1, other->level = 9;
                     }},
                    {"that fight changed", [&] { other->dropGold = 99; }},
                    {"none left", [&] { half.listWin.clear(); }}});
    for (const auto& [what, change] : changes) {
        change();
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(half.ToJsonText(), Json::WriteRecord(half).dump()) << what << ", pass " << pass;
    }
}

TEST(RunRecordsTest, NodeRecordListIsTheChangeMessageText) {
    auto n = Node(3, 2, true, eMapEventType::Boss, eMapEventState::Opened);
    EXPECT_EQ(OpInfoListText({MakeCacheOpInfo(*n)}),
              R"([{"pos":{"X":3,"Y":2},"type":2000,"state":2,"finshCount":0,"battleInfo":null,"valid":true,)"
              R"("isDouble":false,"isHidden":false,"dicIds":null,"dicLeftCount":null}])");
}

// A text read while the writer still holds it is taken as it was: once the writer has made other texts
// since, it is still the one taken, until another text is read and taken.
TEST(RunRecordsTest, AWrittenTextReadStaysTakenAfterTheWriterMovesOn) {
    auto half = [](int floor) {
        CacheDreamlandMapData d;
        d.floor = floor;
        d.seed = 1000 + floor;
        return d.ToJsonText();
    };
    const auto columns = CacheDreamlandMapData::Columns({"floor", "seed"});
    auto floorOf = [&](const std::string& text) {
        const auto part = CacheDreamlandMapData::ColumnsFromText(text, columns);
        return part ? part->floor : -1;
    };
    const std::string first = half(101);
    ASSERT_TRUE(CacheDreamlandMapData::FromWrittenText(first));
    // Enough texts to write over every kept one twice: the text taken is kept through both.
    for (int floor = 1; floor <= 9; ++floor) {
        (void)half(floor);
        EXPECT_EQ(floorOf(first), 101) << floor;
    }
    // Another text read, still held by the writer, is taken instead.
    const std::string second = half(102);
    ASSERT_TRUE(CacheDreamlandMapData::FromWrittenText(second));
    EXPECT_EQ(floorOf(first), -1);
    for (int floor = 1; floor <= 9; ++floor) {
        (void)half(floor);
        EXPECT_EQ(floorOf(second), 102) << floor;
        EXPECT_EQ(floorOf(first), -1) << floor;
    }
    // Read again once the writer no longer holds it, it is taken again, unchanged.
    const auto again = CacheDreamlandMapData::FromWrittenText(second);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToJsonText(), second);
    EXPECT_EQ(floorOf(second), 102);
}

// Weapon slots are written as the document writer writes them, at the extremes too.
TEST(RunRecordsTest, WeaponSlotsAreWrittenAsTheDocumentWriterWritesThem) {
    for (const std::int32_t v : {0, 9, 10, -1, -10, 123456, INT32_MAX, INT32_MIN}) {
        const CacheMapWeapon w(v, ~v);
        EXPECT_EQ(Json::RecordText(w), Json::WriteRecord(w).dump()) << v;
        CacheDreamlandPlayerData half;
        half.weapons = {{v, 0}, {1, v}, {INT32_MIN, INT32_MAX}};
        EXPECT_EQ(half.ToJsonText(), Json::WriteRecord(half).dump()) << v;
    }
}

// The deck's text follows the list as a whole: cards added, gone, reordered, the list emptied and filled
// again, halves with other decks written in turn, and the same cards in the other card lists.
TEST(RunRecordsTest, APlayerHalfWrittenAgainFollowsEveryChangeOfItsDeck) {
    auto card = [](int id, std::int64_t seed) {
        CacheMapCard c;
        c.id = id;
        c.Seed = seed;
        c.addEffects = std::vector<int>{};
        c.addBuffs = std::vector<CardExtraBuff>{};
        c.wuxingEffects = std::vector<int>{};
        return c;
    };
    const CacheMapCard a = card(1, 10), b = card(2, 20), c = card(3, 30);
    const std::vector<std::vector<CacheMapCard>> decks = {
        {a, b}, {a, b, c}, {a, b}, {b, a}, {a}, {}, {a}, {a, a}, {c, b, a}, {c, b, a},
    };
    CacheDreamlandPlayerData half, other;
    other.cards = {c};
    for (size_t i = 0; i < decks.size(); ++i) {
        half.cards = decks[i];
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(half.ToJsonText(), Json::WriteRecord(half).dump()) << i << ", pass " << pass;
            EXPECT_EQ(other.ToJsonText(), Json::WriteRecord(other).dump()) << i << ", pass " << pass;
        }
        other.peakCards = decks[i];
        other.extraCards = decks[(i + 1) % decks.size()];
    }
}

// The party's text follows every column of every hero, its equipment and its card, also a card changed in
// place behind the hero's pointer, and heroes added, gone or reordered.
TEST(RunRecordsTest, APlayerHalfWrittenAgainFollowsEveryChangeOfItsParty) {
    CacheDreamlandPlayerData half;
    auto card = std::make_shared<CacheMapCard>();
    card->id = 7;
    card->addEffects = std::vector<int>{};
    card->addBuffs = std::vector<CardExtraBuff>{};
    card->wuxingEffects = std::vector<int>{};
    CacheMapHeroInfo hero;
    hero.id = 101;
    hero.card = card;
    hero.listEquip = {CacheMapEquip{}};
    half.heros = {hero};
    half.heros.reserve(4);
    auto& h = half.heros[0];
    using Change = std::pair<std::string, std::function<void()>>;
    const std::vector<Change> changes = {
        {"none", [] {}},
        {"id", [&] { h.id = 102; }},
        {"skillCd", [&] { h.skillCd = 2; }},
        {"equip id", [&] { h.listEquip[0].id = 5; }},
        {"equip suit", [&] { h.listEquip[0].suit = 1; }},
        {"equip pos", [&] { h.listEquip[0].pos = static_cast<eEquipPos>(2); }},
        {"equip level", [&] { h.listEquip[0].level = 3; }},
        {"equip seed", [&] { h.listEquip[0].seed = 8589934597; }},
        {"equip added", [&] { h.listEquip.push_back(CacheMapEquip{}); }},
        {"equip gone", [&] { h.listEquip.clear(); }},
        {"card in place", [&] { card->star = 4; }},
        {"card effects in place", [&] { card->addEffects->push_back(3); }},
        {"card gone", [&] { h.card.reset(); }},
        {"card back", [&] { h.card = card; }},
        {"another card", [&] { h.card = std::make_shared<CacheMapCard>(*card), h.card->id = 8; }},
        {"hero added", [&] { half.heros.push_back(hero); }},
        {"hero changed", [&] { half.heros[1].skillCd = 9; }},
        {"reordered", [&] { std::swap(half.heros[0], half.heros[1]); }},
        {"hero gone", [&] { half.heros.pop_back(); }},
        {"none left", [&] { half.heros.clear(); }},
        {"one again", [&] { half.heros.push_back(hero); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(half.ToJsonText(), Json::WriteRecord(half).dump()) << what << ", pass " << pass;
    }
}

}  // namespace Velmora::Test
