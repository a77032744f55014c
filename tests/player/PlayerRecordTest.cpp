/*
 * Checks how player records are read from JSON and how their small rules behave. The first tests
 * send a stored login reply through ReadPlayerFromLogin, compare the members with the values in
 * it, and write the record back out. Others build records from short texts or by hand to cover
 * missing players, absent lists, counters and the choice of a skin fragment by time. That choice
 * depends on the fixture's clock, which a test moves by assigning now.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace Velmora::Test {
namespace {

class PlayerRecordTest : public PlayerFixture {
protected:
    // The player is not at the top of the stored reply: ReadPlayerFromLogin gets the LoginRes
    // object and finds the player inside it.
    std::shared_ptr<JsonPlayerModel> FromFixture() {
        Json::Value reply = Json::Value::parse(ReadFixture("player/login_reply.json"));
        return ReadPlayerFromLogin(reply["LoginRes"]);
    }
};

TEST_F(PlayerRecordTest, LoginFixtureFillsEveryMember) {
    // Opened before the record is read, so the check at the end of the test covers everything
    // logged during the reading.
    Engine::LogCapture log;
    auto p = FromFixture();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Id, "p77");
    EXPECT_EQ(p->Account, "acc77");
    EXPECT_EQ(p->ServerId, 3);
    EXPECT_EQ(p->CreateTime, 1699900000);
    EXPECT_EQ(p->LoginTime, 1700000000);
    EXPECT_EQ(p->LogoutTime, 1699990000);
    EXPECT_EQ(p->Name, "侠客");
    EXPECT_EQ(p->Level, 5);
    EXPECT_EQ(p->Diamond, 120);  // "diamond"
    EXPECT_EQ(p->Yuanbao, 30);
    EXPECT_EQ(p->Gold, 900);  // "GOLD"
    EXPECT_EQ(p->HeadId, 2);
    // The pointer members are asserted before use, so a missing object ends the test here and is
    // not dereferenced.
    ASSERT_TRUE(p->Ap);
    EXPECT_EQ(p->Ap->Num, 40);
    EXPECT_EQ(p->Ap->RecoveryTime, 6);
    EXPECT_EQ(p->Ap->BuyApNum, 1);
    ASSERT_EQ(p->Items.count(1001), 1u);
    EXPECT_EQ(p->Items.at(1001)->Tid, 1001);
    EXPECT_EQ(p->Items.at(1001)->Num, 3);
    EXPECT_EQ(p->Heroes.Count(), 3u);
    EXPECT_EQ(p->Heroes.At(1)->ZhanHunLevel, 1);
    EXPECT_EQ(p->Cards.at(2)->Status, 1);
    // The slot count is asserted first because an empty slot has to stay in the list as null.
    // Dropping it would shift later runes to other slots.
    ASSERT_EQ(p->Weapons.at(1)->Runes.size(), 2u);
    EXPECT_EQ(p->Weapons.at(1)->Runes[0]->id, 11);
    EXPECT_EQ(p->Weapons.at(1)->Runes[1], nullptr);  // an empty slot
    EXPECT_TRUE(p->Runes.at(12)->IsLocked);
    ASSERT_EQ(p->Teams.size(), 2u);
    EXPECT_EQ(p->Teams[0]->HeroIds, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(p->Dreamlands.At(1)->AwardFetch, std::vector<int>{1});
    ASSERT_EQ(p->Maps.size(), 1u);
    EXPECT_EQ(p->Maps[0]->GetTid(), 21);
    EXPECT_EQ(p->Maps[0]->_Quality, 4);
    EXPECT_EQ(p->Tasks->Task[0]->Progress, 5);
    // The saved run is kept as JSON text and not parsed into a record, so the inner quotes must
    // survive unchanged. Guide below is kept in the same way.
    EXPECT_EQ(p->NormalDreamland->DreamlandData[1], "{\"Heroes\":[1]}");
    ASSERT_TRUE(p->NormalDreamland->Temporary);
    EXPECT_EQ(p->FactionDreamland, nullptr);  // null keeps none
    EXPECT_EQ(p->RuneDreamland, nullptr);     // absent
    EXPECT_EQ(p->Achievement, (std::vector<int>{0, 0, 0, 4}));
    // The rows may differ in length, here three and two, so code reading them cannot assume a
    // fixed width.
    EXPECT_EQ(p->DreamlandAchieve, (std::vector<std::vector<int>>{{1, 0, 4}, {0, 3}}));
    EXPECT_EQ(p->AchieveFetch, (std::vector<int>{1, 0}));
    EXPECT_EQ(p->DreamlandFetch, (std::vector<int>{0, 1}));
    ASSERT_TRUE(p->Stele.at(0));
    // Records such as this one keep their JSON whole and are read by key through Data(), without a
    // typed member for each field.
    EXPECT_EQ(p->Stele.at(0)->Data()["CardId"], 1);
    EXPECT_EQ(p->SteleMaxNum, 9);
    EXPECT_EQ(p->MailInfo->Mail[0]->ItemList[0]->Tid, 1001);
    EXPECT_EQ(p->Guide, "{\"Progress\":3}");
    EXPECT_EQ(p->DefeatBoss, std::vector<int>{1});
    EXPECT_EQ(p->Vip->VipFetch, (std::vector<int>{1, 0}));
    EXPECT_EQ(p->AchievePoint, 15);
    EXPECT_EQ(p->DrawHeroInfo->Data()["Count"], 3);
    EXPECT_EQ(p->Gundam->Data()["power"], 100);
    EXPECT_EQ(p->Equips->SlotList.at(1)->Quality, 3);
    EXPECT_EQ(p->Energy->MaxNum, 10);
    EXPECT_EQ(p->Explore->Data()["EventId"], 3);
    // The same status 2 that a fetched chapter gives.
    EXPECT_EQ(p->StoryInfo.at(1)->GetStatus(), 2);
    EXPECT_EQ(p->Replay[0]->Data()["EnemyName"], "甲");
    EXPECT_EQ(p->ArenaInfo->Data()["MyRank"], 12);
    EXPECT_EQ(p->Expedition->Data()["Stage"], 1);
    EXPECT_EQ(p->Teaching, (std::vector<int>{2, 1}));
    EXPECT_EQ(p->TrialLevel, std::vector<int>{12});
    EXPECT_EQ(p->SevenDayLastFetch, 2);
    EXPECT_EQ(p->CanSignIn, 1);
    EXPECT_EQ(p->GiftPackShopInfo[1]->LeftDays, 12);
    EXPECT_EQ(p->TopUpInfo, (std::vector<int>{1, 0}));
    EXPECT_EQ(p->SpecialShopInfo, (std::vector<int>{4, 0, 2, 1}));
    EXPECT_EQ(p->RebateCheck, 1);
    EXPECT_EQ(p->DailyDreamland->Data()["Seed"], 5);
    EXPECT_EQ(p->ServerConfig->RollingMsg->Message, "维护通知");
    ASSERT_TRUE(p->ServerConfig->Events->YuanbaoGiftPacks);
    EXPECT_EQ(p->ServerConfig->Events->YuanbaoGiftPacks->GiftPacks[0]->Count, 3);
    EXPECT_EQ(p->ServerConfig->NerfAvatars->AvatarIds, std::vector<int>{7});
    EXPECT_EQ(p->ServerConfig->SeniorSkinFragments.size(), 2u);
    EXPECT_EQ(p->Statistics->OnlineTime, 3600);
    EXPECT_EQ(p->Statistics->TopUp[0]->TopUpId, 1);
    EXPECT_EQ(p->Statistics->DrawHero, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_EQ(p->Statistics->TopUpGiftPack, (std::vector<int>{1, 0}));
    EXPECT_EQ(p->GuideReward, 1);
    ASSERT_EQ(p->FactionDreamlands.size(), 2u);
    EXPECT_EQ(p->FactionDreamlands[0]->History.size(), 1u);
    EXPECT_EQ(p->RuneDreamlandData->RewardStatus.size(), 5u);
    EXPECT_EQ(p->ConquestDreamlandData->Data()["Season"], 2);
    EXPECT_EQ(p->CheckTips, std::vector<int>{0});
    EXPECT_EQ(p->ConquestShop->BuyInfo.at(5), 2);
    EXPECT_TRUE(p->Avatars.empty());  // absent list reads as empty
    EXPECT_EQ(p->AvatarMakers.size(), 1u);
    EXPECT_EQ(p->Sect->GetAllMembers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(p->Sect->Treasures.at(104)->Star, 1);
    EXPECT_EQ(p->RuneReformStones.at(5)->RuneWord, (std::vector<int>{3, 1}));
    EXPECT_EQ(p->RuneWorkshop->Data()["Level"], 1);
    // Two map levels come before the task list, and both keys are numbers although JSON stores
    // them as text.
    EXPECT_EQ(p->NewbeeTask.at(1).at(1)->Tasks[0]->RequestCount, 3);
    // A list of pairs and not a map: id 5 occurs twice, with 2 and 3, and both entries are kept in
    // order.
    EXPECT_EQ(p->PeakDreamland->GetGlobalBlesses(), (std::vector<std::vector<int>>{{5, 2}, {5, 3}}));
    EXPECT_EQ(p->PeakDreamlandData->DreamlandData.size(), 2u);
    // Reading the whole reply must not log a warning or worse, so a member that reads with a
    // complaint fails here even if its value looks right.
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Warning), 0u);
}

TEST_F(PlayerRecordTest, RecordsKeptWholeWriteBackAsTheyCame) {
    auto p = FromFixture();
    ASSERT_TRUE(p);
    Json::Value v = Json::WriteRecord(*p);
    // Compares the whole object, so no key may be lost, added or renamed on the way through,
    // including the lower-case power.
    EXPECT_EQ(v["Gundam"], Json::Value::parse(R"({"MainGundam":1,"Level":2,"power":100})"));
    EXPECT_EQ(v["DailyDreamland"], Json::Value::parse(R"({"Seed":5,"Heroes":[1,2]})"));
    // Typed maps are written as objects with the id as a text key, the same shape they are read
    // from.
    EXPECT_EQ(v["Items"]["1001"]["Num"], 3);
}

TEST_F(PlayerRecordTest, LoginReplyWithoutPlayerGivesNone) {
    Engine::LogCapture log;
    EXPECT_EQ(ReadPlayerFromLogin(Json::Value::parse(R"({"Result":0})")), nullptr);
    // Here Player exists but is an array. It is refused like a missing one, and each of the two
    // calls logs one error.
    EXPECT_EQ(ReadPlayerFromLogin(Json::Value::parse(R"({"Player":[1]})")), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

TEST_F(PlayerRecordTest, AvatarAddedToAnAbsentListStays) {
    auto p = Player(R"({"Id":"x"})");
    // The list was absent from the text, yet it must be a real empty list that belongs to the
    // record, or the added avatar would be lost.
    p->Avatars.push_back(std::make_shared<JsonAvatarModel>(101));
    EXPECT_EQ(p->Avatars.size(), 1u);
}

TEST_F(PlayerRecordTest, CounterLimits) {
    JsonApModel ap;
    ap.MaxNum = 5;
    ap.Num = 5;
    // Adding needs Num strictly below MaxNum: 5 of 5 refuses and 4 of 5 allows.
    EXPECT_FALSE(ap.GetCanAdd());
    ap.Num = 4;
    EXPECT_TRUE(ap.GetCanAdd());
    ap.Num = 0;
    EXPECT_FALSE(ap.HaveNum());
    ap.Num = 1;
    EXPECT_TRUE(ap.HaveNum());
}

TEST_F(PlayerRecordTest, SeniorSkinFragmentIsTheLatestStarted) {
    ConfigModel c;
    // With no fragments configured, the default id 8033 is returned.
    EXPECT_EQ(c.GetSeniorSkinFragmentId(), 8033);
    // The start times are deliberately out of order, so taking the last entry of the list would
    // give wrong answers.
    Json::ReadRecord(Json::Value::parse(R"({"SeniorSkinFragments":[{"FragmentId":1,"StartTime":100},
        {"FragmentId":2,"StartTime":300},{"FragmentId":3,"StartTime":200}]})"), c);
    struct Case { int64_t now; int id; };
    // At 250 the entries from 100 and 200 have started, and the later one, 3, wins. At 350 it is
    // 2. At 50 none has started, so the default returns. At 200 the start time itself already
    // counts.
    for (Case k : {Case{250, 3}, Case{350, 2}, Case{50, 8033}, Case{200, 3}}) {
        // Moves the fixture's clock, which the time hook reads; the config is read once and not
        // changed between cases.
        now = k.now;
        EXPECT_EQ(c.GetSeniorSkinFragmentId(), k.id) << k.now;
    }
    ConfigModel same;
    Json::ReadRecord(Json::Value::parse(R"({"SeniorSkinFragments":[{"FragmentId":4,"StartTime":100},
        {"FragmentId":5,"StartTime":100},{"FragmentId":6,"StartTime":0}]})"), same);
    now = 100;
    // Fragments 4 and 5 start at the same time, and the first in the list wins.
    EXPECT_EQ(same.GetSeniorSkinFragmentId(), 4);
    now = 5000;
    EXPECT_EQ(same.GetSeniorSkinFragmentId(), 4);
    ConfigModel zero;
    Json::ReadRecord(Json::Value::parse(R"({"SeniorSkinFragments":[{"FragmentId":6,"StartTime":0}]})"), zero);
    // A StartTime of 0 is not picked even when it is the sole entry and the clock is at 5000, so
    // the default is returned.
    EXPECT_EQ(zero.GetSeniorSkinFragmentId(), 8033);
}

TEST_F(PlayerRecordTest, SavedRunHalvesReadAsTwoTexts) {
    JsonDreamlandDataModel d;
    // A fresh record gives two empty texts and not an empty list, so both halves can be indexed
    // before anything is saved.
    EXPECT_EQ(d.GetDreamlandData(), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace Velmora::Test
