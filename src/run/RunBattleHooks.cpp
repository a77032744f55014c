/*
 * Fills the battle's hook table with functions that read the run, so battle code can ask about it
 * without knowing the run classes. Each hook looks up its singleton when called, not at
 * installation, and so answers for the state of that moment. Most go to the run player or its map
 * run; hero ownership comes from the game player, and the guide step and talent value from the run
 * hooks.
 */
#include "run/RunBattleHooks.h"

#include <algorithm>

#include "battle/BattleHistoryModel.h"
#include "battle/BattleServices.h"
#include "player/GamePlayerMng.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "run/RunServices.h"
#include "templates/TplMap.h"

namespace Velmora {

namespace {
DreamPlayerMng& Run() { return DreamPlayerMng::Instance(); }
}  // namespace

void InstallPlayerSideRunHooks() {
    auto& b = BattleHooks();
    b.HaveMapAffixValue = [](int t) { return Run().MapRun().HaveMapAffixValue(t); };
    b.GetMapAffixValue = [](int t) { return Run().MapRun().GetMapAffixValue(t); };
    b.getRuneWordValue1 = [](int w) { return Run().getRuneWordValue1(w); };
    b.getRuneWordValue2 = [](int w) { return Run().getRuneWordValue2(w); };
    b.HaveAltarEffect = [](int e) { return Run().HaveAltarEffect(static_cast<eMapEventEffectType>(e)); };
    b.GetDreamId = [] { return Run().MapRun().DreamId(); };
    b.IsChallengeEvent = [](int kind) { return Run().MapRun().IsChallengeEvent(kind); };
    b.GetAutoCard = [] { return Run().GetAutoCard(); };
    b.SetAutoCard = [](int id) { Run().SetAutoCard(id); };
    b.GetHeroFac = [] { return Run().GetHeroFac(); };
    b.RunIsMpFaction = [] { return Run().GetIsMpFaction(); };
    b.HeroEquipSuits = [] {
        std::vector<std::pair<int, std::vector<int>>> out;
        // A hero without pieces still gets an entry, with an empty list. Empty slots are skipped
        // and repeated suits kept: suit 2, an empty slot and suit 2 give {2, 2}.
        for (const auto& [hero, pieces] : Run().GetHeroEquipped()) {
            std::vector<int> suits;
            for (const auto& p : pieces)
                if (p) suits.push_back(p->suit);
            out.emplace_back(hero, std::move(suits));
        }
        // Sorted by hero id, so the result does not depend on the order of the source container.
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
        return out;
    };
    // The run hook is tested at each call, so it may be set after installation; until then the
    // answer is 4.
    b.GuideProgress = [] { return RunHooks().GuideProgress ? RunHooks().GuideProgress() : 4; };
    b.HaveHero = [](int heroId) { return GamePlayerMng::Instance().HaveHero(heroId); };
    b.HeroTalentValue = [](int heroId) { return RunHooks().HeroTalentValue ? RunHooks().HeroTalentValue(heroId) : 0.0f; };
    // The hand's plays go into the run's current battle history.
    b.AddHistoryCard = [](int round, int cardId) {
        // Without a current history the play is simply not recorded.
        if (auto history = DreamMapMng::Instance().BattleHistory()) history->AddCard(round, cardId);
    };
}

}  // namespace Velmora
