// A run entered from the local game server's sample account, over the shipped content with the start-up's
// providers: the run's party and its first battle carry the heroes' own numbers (template, star rows and
// the rest of their properties) and the skills the runtime heroes give them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "MessageRunFixture.h"
#include "app/ClientWiring.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "cards/CardModel.h"
#include "engine/Files.h"
#include "heroes/HeroSkills.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunDriver.h"
#include "run/RunServices.h"
#include "server/LocalServer.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplSideServices.h"

namespace Velmora::Test {
namespace {

using P = ePlayerProperty;

class HeroPartyRunTest : public MessageRunFixture {
protected:
    RunSetup MakeSetup() {
        RunSetup s;
        s.request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
        s.seed = 1;
        s.pump = [this] { return Pump(); };
        return s;
    }
    // The team's start numbers: the heroes' own properties, the team's weapons and the faction talent.
    static int Expected(const std::vector<int>& heroIds, P p, eHeroFaction faction) {
        auto& gp = GamePlayerMng::Instance();
        int sum = 0;
        for (int id : heroIds)
            if (auto h = gp.GetHero(id)) sum += h->GetPlayerProperty(p, false);
        if (auto team = gp.GetTeam(0))
            for (int w : team->WeaponIds)
                if (auto weapon = w > 0 ? gp.GetWeapon(w) : nullptr) sum += RunHooks().WeaponProperty(*weapon, p);
        return sum + gp.GetPlayerExtraInfo(faction, p, eDreamlandType::Normal);
    }

};

TEST_F(HeroPartyRunTest, TheRunsPartyAndItsFirstBattleCarryTheHeroesNumbersAndSkills) {
    auto& run = DreamPlayerMng::Instance();
    auto& gp = GamePlayerMng::Instance();
    // The sample's first team: heroes 1 (star 3) and 2 (star 2), whose star rows add to their templates.
    const std::vector<int> team = gp.GetArmyHeros(0);
    ASSERT_GE(team.size(), 2u);
    ASSERT_TRUE(gp.GetHero(team[0]) && gp.GetHero(team[1]));

    // The party as entered.
    RunSetup entered = MakeSetup();
    entered.maxNodes = 0;
    ASSERT_TRUE(RunDriver::Play(entered).entered);
    std::vector<int> party;
    for (const auto& h : run.listHero) party.push_back(h->GetOldId());
    ASSERT_FALSE(party.empty());
    const eHeroFaction faction = run.factionType;
    const int hp = Expected(party, P::Hp, faction);
    int templateHp = 0;
    for (int id : party) templateHp += TplHero::GetTpl(id)->hp;
    EXPECT_GT(hp, templateHp) << "the star rows reach the run";
    EXPECT_EQ(run.GetMaxHp(), hp);
    EXPECT_EQ(run.GetAtk(), Expected(party, P::Atk, faction));
    EXPECT_EQ(run.GetDef(), Expected(party, P::Def, faction));
    EXPECT_EQ(run.GetAp(), Expected(party, P::Ap, faction));
    for (const auto& h : run.listHero) {
        auto owned = gp.GetHero(h->GetOldId());
        ASSERT_TRUE(owned);
        auto own = HeroSkills::GetSkill(*owned);
        if (!own) {
            EXPECT_FALSE(h->GetSkill());
            continue;
        }
        ASSERT_TRUE(h->GetSkill()) << h->GetId();
        EXPECT_EQ(h->GetSkill()->id, own->id);
        EXPECT_EQ(h->GetSkill()->GetLevel(), own->GetLevel());
    }

    // The first battle's player side: the run's numbers and the heroes' skills.
    const int maxHp = run.GetMaxHp();
    const int atk = run.GetAtk();
    std::vector<int> runSkills;
    for (const auto& h : run.listHero)
        if (h->GetSkill()) runSkills.push_back(h->GetSkill()->id);
    bool seen = false;
    int battleMaxHp = 0, battleAtk = 0;
    std::vector<int> battleSkills;
    RunSetup rest = MakeSetup();
    rest.pump = [&] {
        if (!seen)
            if (BattleActorCtr* left = DreamBattleMng::Instance().Left(); left && left->Model()) {
                seen = true;
                battleMaxHp = left->Model()->MaxHp;
                battleAtk = left->Model()->BaseAtk;
                for (const auto& s : left->Model()->allSkills())
                    if (s) battleSkills.push_back(s->id);
            }
        return Pump();
    };
    const RunOutcome out = RunDriver::Play(rest);
    ASSERT_TRUE(seen) << out.LogText();
    EXPECT_GE(out.battles, 1);
    EXPECT_EQ(battleMaxHp, maxHp);
    EXPECT_EQ(battleAtk, atk);
    for (int id : runSkills)
        EXPECT_NE(std::find(battleSkills.begin(), battleSkills.end(), id), battleSkills.end()) << "skill " << id;
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

// The start-up's providers answer the run's and the templates' questions about heroes from the real
// heroes, and the teams panel opens through its class operation.
TEST_F(HeroPartyRunTest, TheStartUpPutsTheRealHeroesBehindTheirHooks) {
    auto& gp = GamePlayerMng::Instance();
    auto owned = gp.GetHero(1);
    ASSERT_TRUE(owned);
    DreamHeroModel runHero(*owned);
    EXPECT_EQ(RunHooks().HeroProperty(runHero, P::Hp), owned->GetPlayerProperty(P::Hp, false));
    EXPECT_GT(RunHooks().HeroProperty(runHero, P::Hp), TplHero::GetTpl(1)->hp) << "star rows count";
    auto skill = RunHooks().HeroSkill(runHero);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->id, TplHero::GetTpl(1)->skill);
    EXPECT_FALSE(RunHooks().HeroSkillAvatar(runHero));
    EXPECT_FALSE(RunHooks().HeroSkillEnhanced(1));
    std::vector<int> deck{11, 12};
    RunHooks().ApplyAvatarLinks(1, deck);
    EXPECT_EQ(deck, (std::vector<int>{11, 12})) << "no avatar links are active for the sample's heroes";
    EXPECT_FALSE(TplSideHooks().HeroCardName(1).empty());
    // A companion's template names no skill: its run hero plays none.
    DreamHeroModel companion(501);
    EXPECT_FALSE(RunHooks().HeroSkill(companion));
}

TEST_F(HeroPartyRunTest, ARunHerosCardIsItsHerosOwnCardAtTheHerosCardStar) {
    auto owned = GamePlayerMng::Instance().GetHero(1);
    ASSERT_TRUE(owned);
    DreamHeroModel runHero(*owned);
    // The hero's growth raised its card two stars and awakened it once.
    runHero.OpenExtraInfo(P::CardLevel, 2);
    runHero.OpenExtraInfo(P::CardAwakenLevel, 1);
    runHero.InitCard(false);
    auto card = runHero.GetCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Tid, TplHero::GetTpl(1)->GetCard(false));
    EXPECT_EQ(card->Star, 3);
    EXPECT_EQ(card->AwakenLv, 1);
    EXPECT_EQ(card->belongHero, 1);
    // A copy: what the run does to its card stays off the owned hero's card.
    auto own = RunHooks().HeroCard(runHero, false);
    ASSERT_TRUE(own);
    EXPECT_NE(card, own);
}

}  // namespace
}  // namespace Velmora::Test
