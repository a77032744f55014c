// What a saved team would bring to a run: the team strip's sums and the start-deck preview with its
// hero-specific card swaps.
#include <gtest/gtest.h>

#include "cards/CardModel.h"
#include "heroes/ArmyUICtr.h"
#include "player/CardServices.h"
#include "player/PlayerFixture.h"
#include "run/RunServices.h"

namespace Velmora::Test {
namespace {

using P = ePlayerProperty;

// Heroes 1, 10 (HaoXia), 55 (HaoXia), 20 (QiZong); every card a plain template.
const char* kHeroes = R"([
 {"id":1,"quality":2,"star":1,"faction":1,"card":101,"hp":120,"ap":2,"atk":5},
 {"id":10,"quality":2,"star":1,"faction":1,"card":110,"hp":80,"ap":1,"atk":3},
 {"id":55,"quality":2,"star":1,"faction":1,"card":155,"hp":10},
 {"id":20,"quality":2,"star":1,"faction":4,"card":120,"hp":50,"mp":4}
])";
// Faction 1's deck holds card 3 twice and also 501 and 2, so a swap has to reach both copies of 3,
// keep the order and leave a 2 that was there already.
const char* kDeck = R"([{"id":1,"faction":1,"deck":[3,1,3,501,2]},{"id":4,"faction":4,"deck":[1]}])";

// One row for each card the tests expect, including 601, which is in no deck and only appears
// through a swap. The text starts as "[", so a size above 1 means a row is already written and a
// comma is due.
std::string Cards() {
    std::string s = "[";
    for (int id : {1, 2, 3, 501, 601, 101, 110, 155, 120}) {
        if (s.size() > 1) s += ",";
        s += R"({"id":)" + std::to_string(id) + R"(,"name":"c)" + std::to_string(id) +
             R"(","type":1,"subType":11,"faction":101,"quality":1})";
    }
    return s + "]";
}

class TeamPreviewTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ResetCardServices();
        ResetRunServices();
        // No star, talent or meridian rows are given here, so the expected sums below come
        // straight from the numbers in kHeroes.
        Load({{eTplType::HeroInfo, kHeroes}, {eTplType::OriginDeck, kDeck}, {eTplType::CardInfo, Cards()}});
        InstallPlayerTplHooks();
    }
    void TearDown() override {
        ResetRunServices();
        ResetCardServices();
        PlayerFixture::TearDown();
    }
    // Logs in with all four heroes and weapon 7 owned and one saved team at index 0. Both
    // arguments are JSON arrays of three slots, where 0 leaves a slot empty.
    void Team(const std::string& heroIds, const std::string& weapons = "[0,0,0]") {
        Login(R"({"Heroes":{"1":{"Tid":1,"Star":1},"10":{"Tid":10,"Star":1},"55":{"Tid":55,"Star":1},"20":{"Tid":20,"Star":1}},)"
              R"("Weapons":{"7":{"Tid":7,"Star":1,"Durability":5}},"Teams":[{"Index":0,"HeroIds":)" +
              heroIds + R"(,"WeaponIds":)" + weapons + "}]}");
    }
    // Keeps order and duplicates, since the deck tests compare both.
    static std::vector<int> Ids(const std::vector<std::shared_ptr<CardModel>>& cards) {
        std::vector<int> out;
        for (const auto& c : cards) out.push_back(c->GetTid());
        return out;
    }
};

TEST_F(TeamPreviewTest, TwoHeroesAndAWeaponAddUpTheirHitPoints) {
    // Gives any weapon 30 Hp and nothing else, so the weapon share is known without a weapon
    // template.
    RunHooks().WeaponProperty = [](const JsonWeaponModel&, P p) { return p == P::Hp ? 30 : 0; };
    Team("[1,10,0]", "[7,0,0]");
    auto team = Mng().GetTeam(0);
    // Hp is 120 + 80 from the heroes plus 30 from the weapon, 230 in total. The breakdown's 3 and
    // 8 are 2 + 1 ap and 5 + 3 atk; properties that sum to zero get no entry.
    const TeamStats s = SumTeam(*team, 0, true);
    EXPECT_EQ(s.total[0], 230);
    EXPECT_EQ(s.role[0], 200);
    EXPECT_EQ(s.weapon[0], 30);
    EXPECT_EQ(s.faction, 1);
    EXPECT_FALSE(s.isMp);
    // The breakdown: the heroes' line, then the weapons' (no talents here).
    EXPECT_EQ(s.Breakdown("怒气"),
              "<color=#C14A00FF>武侠</color>:\r\n<size=20>气血+200 怒气+3 攻击+8 \r\n</size>"
              "<color=#C14A00FF>神兵</color>:\r\n<size=20>气血+30 \r\n</size>");
}

TEST_F(TeamPreviewTest, AnMpTeamCountsTrueQi) {
    Team("[20,0,0]");
    const TeamStats s = SumTeam(*Mng().GetTeam(0), 0, true);
    EXPECT_TRUE(s.isMp);
    // Slot 6 holds the mp sum, here the 4 of hero 20.
    EXPECT_EQ(s.total[6], 4);
    EXPECT_EQ(s.Breakdown("真气"), "<color=#C14A00FF>武侠</color>:\r\n<size=20>气血+50 真气+4 \r\n</size>");
}

TEST_F(TeamPreviewTest, HeroOneTurnsEveryCardThreeIntoTwoInPlace) {
    Team("[1,10,0]");
    // The hero cards lead in team order, then the deck 3,1,3,501,2 becomes 2,1,2,501,2; 501 stays
    // because hero 55 is not in the team.
    EXPECT_EQ(Ids(TeamDeckPreview(0)), (std::vector<int>{101, 110, 2, 1, 2, 501, 2}));
}

TEST_F(TeamPreviewTest, HeroFiftyFiveTurnsCard501Into601) {
    Team("[55,10,0]");
    EXPECT_EQ(Ids(TeamDeckPreview(0)), (std::vector<int>{155, 110, 3, 1, 3, 601, 2}));
}

TEST_F(TeamPreviewTest, AFactionWithoutAStartDeckPreviewsTheHeroCardsOnly) {
    // Loaded again before the login with an empty deck table, so hero 10's faction 1 finds no row.
    Load({{eTplType::HeroInfo, kHeroes}, {eTplType::OriginDeck, R"([])"}, {eTplType::CardInfo, Cards()}});
    Team("[10,0,0]");
    EXPECT_EQ(Ids(TeamDeckPreview(0)), (std::vector<int>{110}));
}

}  // namespace
}  // namespace Velmora::Test
