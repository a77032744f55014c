// The shipped content/ sample: every table loads without an error line, and the tables agree with
// each other (every id one table names has its row in the table it names).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "templates/TplAvatar.h"
#include "templates/TplCard.h"
#include "templates/TplCommerce.h"
#include "templates/TplDream.h"
#include "templates/TplGuide.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplHero.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "templates/TplRegister.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplSideModes.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

using Test::ContentTplSource;
using Test::FreshTplState;
using Test::RunTplLoading;

// Loading happens once for the whole suite: the static setup runs the loader over the content
// files and keeps its outcome in three statics, because GoogleTest builds a new fixture object for
// each test. The first test judges that outcome. The others walk the rows held by the TplTool
// registry and look up the ids found in them, using fatal checks where a later line dereferences
// or indexes the result. They share the registry, so a test that reloaded or reset it would pull
// the rows from under the tests after it.
class ContentSampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FreshTplState();
        // The callback holds a reference to this local, so it may run only during the loading
        // call; the total is copied to the static afterwards.
        int progressCalls = 0;
        std::vector<Engine::LogLine> lines;
        finished_ = RunTplLoading(ContentTplSource(), nullptr, 300, [&progressCalls](float) { ++progressCalls; }, &lines);
        progressCalls_ = progressCalls;
        // Warnings count as problems too. They are only collected here, so that the first test can
        // report them as its own failures.
        for (const auto& line : lines)
            if (line.level >= Engine::LogLevel::Warning) problems_.push_back(line.text);
    }
    // Drops the loaded tables so that a suite running later in the same program does not start
    // with them.
    static void TearDownTestSuite() { FreshTplState(); }

    // T and kind are given separately, and the caller has to pair the row class with its table.
    // Rows come back as shared pointers to const, so a test can hold them but not change them.
    template <class T>
    static std::vector<std::shared_ptr<const T>> All(eTplType kind) {
        return TplTool::GetTpls<T>(kind);
    }

    static bool finished_;
    static int progressCalls_;
    static std::vector<std::string> problems_;
};

// Starts as false, so a setup that stops before the assignment makes the first test end at its
// opening assertion.
bool ContentSampleTest::finished_ = false;
int ContentSampleTest::progressCalls_ = 0;
std::vector<std::string> ContentSampleTest::problems_;

TEST_F(ContentSampleTest, EveryTableLoadsWithoutAnErrorLine) {
    ASSERT_TRUE(finished_);
    // One failure per collected line, so a single run names each bad table instead of stopping at
    // the first.
    for (const auto& p : problems_) ADD_FAILURE() << p;
    EXPECT_EQ(TplTool::Instance().MissingCount(), 0);
    EXPECT_EQ(progressCalls_, TplTool::Instance().maxLength());
    // With zero tables the progress comparison above would hold as 0 == 0, so this line keeps an
    // empty load from passing.
    EXPECT_GT(TplTool::Instance().maxLength(), 0);
}

TEST_F(ContentSampleTest, EnemiesWearHeroesAndPlayKnownCards) {
    auto npcs = All<TplNpc>(eTplType::Npc);
    // A loop over no rows checks nothing and passes, hence the explicit demand for at least one
    // row.
    ASSERT_FALSE(npcs.empty());
    // Pins the random source until the end of the test, so any draw made while deck texts are
    // turned into cards repeats from run to run.
    Engine::ScopedRandomSource seeded(std::make_shared<Engine::SeededRandom>(7));
    for (const auto& npc : npcs) {
        SCOPED_TRACE("npc " + std::to_string(npc->id));
        EXPECT_TRUE(TplHero::GetTpl(npc->heroId));
        // A fatal check leaves the whole test, so enemies after a failing one stay unchecked until
        // it is mended.
        ASSERT_FALSE(npc->decks.empty());
        for (int deckId : npc->decks) {
            auto deck = TplNpcCards::GetTpl(deckId);
            ASSERT_TRUE(deck) << "deck " << deckId;
            EXPECT_GT(deck->hands, 0);
            for (const auto& text : deck->deckList()) {
                // Empty deck texts are allowed and skipped, but a text that is present has to
                // yield at least one card.
                if (text.empty()) continue;
                std::vector<int> cards;
                TplNpc::TranNpcAction(text, cards);
                EXPECT_FALSE(cards.empty()) << text;
                for (int card : cards) EXPECT_TRUE(TplCard::GetTpl(card)) << text << " card " << card;
            }
            for (int card : deck->part2Action) EXPECT_TRUE(TplCard::GetTpl(card)) << card;
            for (int card : deck->part3Action) EXPECT_TRUE(TplCard::GetTpl(card)) << card;
        }
        for (int ev : npc->events) EXPECT_TRUE(TplMapEvent::GetTpl(ev)) << "event " << ev;
        if (npc->hiddenEvent > 0) { EXPECT_TRUE(TplMapEvent::GetTpl(npc->hiddenEvent)); }
        // The hidden card is stored as an item id, and the card id lies 10000 below it: 10023
        // needs both item 10023 and card 23. Zero or less means there is none.
        if (npc->hiddenCard > 0) {
            EXPECT_TRUE(TplItem::GetTpl(npc->hiddenCard)) << npc->hiddenCard;
            EXPECT_TRUE(TplCard::GetTpl(npc->hiddenCard - 10000)) << npc->hiddenCard;
        }
    }
    // These rows are looked up by faction number, so a gap anywhere in 1 to 4 fails.
    for (int faction = 1; faction <= 4; ++faction) EXPECT_TRUE(TplNpcProps::GetTpl(faction)) << faction;
    for (const auto& m : All<TplNpcModel>(eTplType::NpcModel)) EXPECT_TRUE(TplHero::GetTpl(m->heroId)) << m->id;
    for (const auto& d : All<TplNpcSkillDesc>(eTplType::NpcSkillDesc)) EXPECT_TRUE(TplNpc::GetTpl(d->npcid)) << d->id;
    // Here the row's own id is the card id, while the skill descriptions above carry the enemy id
    // in a separate field.
    for (const auto& d : All<TplNpcCardsDesc>(eTplType::NpcCardsDesc)) EXPECT_TRUE(TplCard::GetTpl(d->id)) << d->id;
}

TEST_F(ContentSampleTest, TheRunAreaNamesRowsThatExist) {
    auto lands = All<TplDreamland>(eTplType::Dreamland);
    ASSERT_FALSE(lands.empty());
    for (const auto& land : lands) {
        SCOPED_TRACE("dreamland " + std::to_string(land->id));
        for (int npc : land->heroes) EXPECT_TRUE(TplNpc::GetTpl(npc)) << npc;
        // randHeroes and minions are stored as ranges and must be expanded before lookup; heroes
        // above is already a plain list of ids.
        for (int npc : TplDreamland::ExpandIdRanges(land->randHeroes)) EXPECT_TRUE(TplNpc::GetTpl(npc)) << npc;
        for (int npc : TplDreamland::ExpandIdRanges(land->minions)) EXPECT_TRUE(TplNpc::GetTpl(npc)) << npc;
        for (int w : land->weapon) EXPECT_TRUE(TplWeapon::GetTpl(w)) << w;
        for (int s : land->suits) EXPECT_TRUE(TplSuit::GetTpl(s)) << s;
        auto stages = TplDreamlandProgress::GetTpls(land->id);
        EXPECT_FALSE(stages.empty());
        // Each stage covers floors 1 up to its own floor value, so a stage with floor 3 checks
        // floors 1, 2 and 3. Stages overlap and recheck the low floors, which costs time but
        // changes no result.
        for (const auto& st : stages)
            for (int f = 1; f <= st->floor; ++f) {
                auto floor = TplFloor::GetTpl(f);
                ASSERT_TRUE(floor) << "floor " << f;
                // None of the four levels may be left at 0 as a way of saying "no drops", unless a
                // drop row with level 0 exists.
                for (int level : {floor->level1, floor->level2, floor->level3, floor->bossLevel})
                    EXPECT_TRUE(TplDrop::GetTpl(level)) << "drop level " << level;
            }
    }
    for (const auto& goal : All<TplDreamlandEvent>(eTplType::DreamlandEvent)) {
        SCOPED_TRACE("goal " + std::to_string(goal->id));
        EXPECT_TRUE(TplDreamland::GetTpl(goal->dreamland));
        // The meaning of value depends on the goal type: an enemy id for 1 and 9, a map event id
        // for 14. For other types it is not looked up.
        if (goal->type == 1 || goal->type == 9) { EXPECT_TRUE(TplNpc::GetTpl(goal->value)); }
        if (goal->type == 14) { EXPECT_TRUE(TplMapEvent::GetTpl(goal->value)); }
        EXPECT_FALSE(goal->GetDesc(0, true).empty());
    }
    for (const auto& r : All<TplDreamlandReward>(eTplType::DreamlandReward)) {
        // A reward is a pair whose first number is the item id; the size is checked first because
        // the next line indexes it.
        ASSERT_EQ(r->reward.size(), 2u) << r->id;
        EXPECT_TRUE(TplItem::GetTpl(r->reward[0])) << r->id;
    }
    // npcId 0 marks a row without an enemy and is skipped.
    for (const auto& b : All<TplBless>(eTplType::bless))
        if (b->npcId != 0) { EXPECT_TRUE(TplNpc::GetTpl(b->npcId)) << b->id; }
}

TEST_F(ContentSampleTest, GoodsNamedByTablesAreItems) {
    for (const auto& suit : All<TplSuit>(eTplType::Suit))
        for (int piece : suit->GetAllId()) EXPECT_TRUE(TplItem::GetTpl(piece)) << "suit " << suit->id << " " << piece;
    for (const auto& w : All<TplWeapon>(eTplType::Weapon)) {
        // A weapon is also an item, under its weapon id plus WeaponItemAdd, so a new weapon row
        // needs a matching item row.
        EXPECT_TRUE(TplItem::GetTpl(w->id + TplWeapon::WeaponItemAdd)) << w->id;
        for (int ore : w->ore) EXPECT_TRUE(TplItem::GetTpl(ore)) << ore;
        // One value per star; the cast avoids comparing signed with unsigned.
        EXPECT_EQ(w->value.size(), static_cast<size_t>(TplWeapon::MaxStar)) << w->id;
    }
    for (const auto& f : All<TplFormula>(eTplType::Formula)) {
        // Only type 1 products and materials are looked up as items; other types pass without a
        // lookup.
        if (f->productType == 1) { EXPECT_TRUE(TplItem::GetTpl(f->GetProductId())) << f->id; }
        for (int slot = 0; slot < f->GetMaterialNum(); ++slot)
            if (f->GetMaterialType(slot) == 1) { EXPECT_TRUE(TplItem::GetTpl(f->GetMaterialInfo(slot)[0])) << f->id; }
    }
    for (const auto& word : All<TplRuneWords>(eTplType::RuneWords))
        if (word->weaponId != 0) { EXPECT_TRUE(TplWeapon::GetTpl(word->weaponId)) << word->id; }
    for (const auto& loot : All<TplMapLoot>(eTplType::MapLoot)) {
        ASSERT_EQ(loot->loot.size(), 2u) << loot->id;
        EXPECT_TRUE(TplItem::GetTpl(loot->loot[0])) << loot->id;
    }
    for (const auto& item : All<TplItem>(eTplType::Item))
        for (int code : item->origin)
            if (code > 50) { EXPECT_TRUE(TplDreamland::GetTpl(code > 100 ? code - 100 : code - 50)) << item->id; }
    for (int slot = 1; slot <= 5; ++slot) EXPECT_TRUE(TplEquipProp::GetEquipProp(slot)) << slot;
}

TEST_F(ContentSampleTest, SideTablesNameHeroesEnemiesAndGoodsThatExist) {
    // Checks a list of two-number goods. A fatal check inside a lambda leaves only the lambda, so
    // the calling test goes on with its next row.
    auto goods = [](const std::vector<std::vector<int>>& list, const std::string& what) {
        for (const auto& g : list) {
            ASSERT_EQ(g.size(), 2u) << what;
            EXPECT_TRUE(TplItem::GetTpl(g[0])) << what << " good " << g[0];
        }
    };
    // Treats 0 as an unfilled place, so optional enemy slots may stay empty.
    auto npcPlace = [](int npc, const std::string& what) {
        if (npc != 0) {
            EXPECT_TRUE(TplNpc::GetTpl(npc)) << what << " npc " << npc;
        }
    };
    for (const auto& a : All<TplAvatar>(eTplType::Avatar)) EXPECT_TRUE(TplHero::GetTpl(a->heroId)) << "avatar " << a->id;
    for (const auto& b : All<TplBulletScreen>(eTplType::BulletScreen))
        EXPECT_TRUE(TplHero::GetTpl(b->heroId)) << "comment " << b->id;
    for (const auto& skin : All<TplHeroSkin>(eTplType::HeroSkin)) {
        EXPECT_TRUE(TplHero::GetTpl(skin->heroId)) << "skin " << skin->id;
        EXPECT_TRUE(TplItem::GetTpl(skin->itemId)) << "skin " << skin->id;
    }
    for (const auto& s : All<TplStoreSkin>(eTplType::StoreSkin)) {
        // The itemId of a store row is looked up as a skin id here, not as an item id, and both
        // rows must name the same hero.
        auto skin = TplHeroSkin::GetTpl(s->itemId);
        ASSERT_TRUE(skin) << "store skin " << s->id;
        EXPECT_EQ(skin->heroId, s->heroId) << "store skin " << s->id;
    }
    Engine::ScopedRandomSource seeded(std::make_shared<Engine::SeededRandom>(11));
    for (const auto& t : All<TplTutorialEvent>(eTplType::Tutorial_Event)) {
        std::string what = "teaching battle " + std::to_string(t->id);
        ASSERT_FALSE(t->heroId.empty()) << what;
        for (int hero : t->heroId) EXPECT_TRUE(TplHero::GetTpl(hero)) << what;
        EXPECT_TRUE(TplNpc::GetTpl(t->npcId)) << what;
        // Both sides' decks use the same text form as enemy decks, so they go through the same
        // conversion.
        for (const std::string& deck : {t->deck, t->npcDeck}) {
            std::vector<int> cards;
            TplNpc::TranNpcAction(deck, cards);
            EXPECT_FALSE(cards.empty()) << what << " " << deck;
            for (int card : cards) EXPECT_TRUE(TplCard::GetTpl(card)) << what << " card " << card;
        }
        goods(t->rewards, what);
    }
    // The leading :: selects the class declared in the global namespace. Its bossId list holds
    // hero ids, whereas bossSummons holds groups of enemy ids.
    for (const auto& c : All<::TplConquest>(eTplType::Conquest)) {
        std::string what = "conquest " + std::to_string(c->id);
        for (int hero : c->bossId) EXPECT_TRUE(TplHero::GetTpl(hero)) << what << " hero " << hero;
        for (const auto& group : c->bossSummons)
            for (int npc : group) npcPlace(npc, what);
        goods(c->reward, what);
    }
    for (const auto& b : All<::TplEventBattle>(eTplType::EventBattle))
        for (int npc : {b->npc1, b->npc2, b->npc3}) npcPlace(npc, "event battle " + std::to_string(b->id));
    // items is a single pair in this table, so it is wrapped into a one-element list to fit the
    // helper.
    for (const auto& s : All<::TplConquestStore>(eTplType::ConquestStore)) goods({s->items}, "conquest store");
    for (const auto& p : All<TplPeakTeamAwards>(eTplType::peak_team_awards)) goods(p->items, "peak award");
}

}  // namespace
}  // namespace Velmora
