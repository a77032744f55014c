// Run equipment draws and pieces, and the food goods.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/QTool.h"
#include "map/MapEquipGenMng.h"
#include "map/MapTestKit.h"

namespace Velmora::Test {
namespace {

// A run equipment piece whose every level adds 3 hp and 1 attack, up to level 5.
class FakePiece : public IMapEquipPiece {
public:
    FakePiece(int item, std::int64_t seed) : seed_(seed), item_(item) {}
    int ItemId() const override { return item_; }
    int GetLevel() const override { return level_; }
    bool IsMaxLevel() const override { return level_ >= 5; }
    // Item, seed, suit and slot are carried over, while hp and attack are worked out again from
    // the level. Values put in through SetInfo are therefore not copied: a level 2 piece whose hp
    // was set to 1 gives a copy with 6 hp.
    std::shared_ptr<IMapEquipPiece> Copy() const override {
        auto c = std::make_shared<FakePiece>(item_, seed_);
        c->suit_ = suit_;
        c->slot_ = slot_;
        c->SetStarLevel(level_);
        return c;
    }
    IMapEquipPiece& SetSuitTpl(int suit) override {
        suit_ = suit;
        return *this;
    }
    IMapEquipPiece& SetPropsTpl(eEquipPos slot) override {
        slot_ = slot;
        return *this;
    }
    // The level is rebuilt from zero, so calling this twice does not add up. Level 2 gives 6 hp
    // and 2 attack, 7 stops at level 5 with 15 hp and 5 attack, and 0 or less leaves both at 0.
    // ap_ and def_ keep their values.
    IMapEquipPiece& SetStarLevel(int level) override {
        level_ = 0;
        hp_ = atk_ = 0;
        for (int i = 0; i < level && level_ < 5; ++i) {
            ++level_;
            hp_ += 3;
            atk_ += 1;
        }
        return *this;
    }
    // Changes the level number alone; hp and attack stay, so a level 1 piece can carry numbers
    // that do not belong to level 1.
    void SetLevel(int level) override { level_ = level; }
    int hp() const override { return hp_; }
    int atk() const override { return atk_; }
    int ap() const override { return 0; }
    int def() const override { return 0; }
    // Negative inputs become 0, so these stats cannot turn into a loss.
    void SetInfo(int hp, int atk, int ap, int def) override {
        hp_ = std::max(0, hp);
        atk_ = std::max(0, atk);
        ap_ = std::max(0, ap);
        def_ = std::max(0, def);
    }
    int suit_ = 0;
    eEquipPos slot_ = eEquipPos::None;
    std::int64_t seed_;

private:
    int item_;
    int level_ = 0, hp_ = 0, atk_ = 0, ap_ = 0, def_ = 0;
};

// Suit 1 has two pieces, suit 2 has three, and suit 3 has two in the last slots. The dreamland
// column ties suits 1 and 2 to lands 2 and 3; suit 3, with 0, is also offered in lands that do not
// list it.
const char* kSuits = R"([
{"id": 1, "name": "two", "slot1": 11, "slot2": 12, "dreamland": 2, "faction": "1"},
{"id": 2, "name": "three", "slot1": 13, "slot2": 14, "slot3": 15, "dreamland": 3, "faction": "1"},
{"id": 3, "name": "global", "slot4": 21, "slot5": 22, "dreamland": 0, "faction": "1"}
])";
const char* kItems = R"([
{"id": 7, "name": "干粮"}, {"id": 8, "name": "肉"}, {"id": 9, "name": "酒"},
{"id": 11, "name": "a"}, {"id": 12, "name": "b"}, {"id": 13, "name": "c"}, {"id": 14, "name": "d"},
{"id": 15, "name": "e"}, {"id": 21, "name": "f"}, {"id": 22, "name": "g"}
])";
const char* kLands = R"([
{"id": 1, "name": "one", "suits": [1, 2]},
{"id": 2, "name": "two", "suits": []},
{"id": 3, "name": "three", "suits": []},
{"id": 4, "name": "twice", "suits": [1, 1]}
])";

// Tests set dream and held, and the hooks hand both to the equipment manager. The hooks read them
// at call time, so a test may change either between two draws.
class MapEquipTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetMapServices();
        FreshTplState();
        LoadTplKinds({{eTplType::Suit, kSuits}, {eTplType::Item, kItems}, {eTplType::Dreamland, kLands}}, factory);
        MapHooks().GetHeroFac = [] { return 1; };
        MapHooks().GetDreamId = [this] { return dream; };
        // held is a std::map, so the ids come out ascending whatever order Hold was called in.
        MapHooks().GetAllEquipIds = [this] {
            std::vector<int> ids;
            for (const auto& [id, piece] : held) ids.push_back(id);
            return ids;
        };
        // Hands out the held piece itself, not a copy, so a change made through this pointer would
        // show in held.
        MapHooks().GetEquip = [this](int id) -> std::shared_ptr<IMapEquipPiece> {
            auto it = held.find(id);
            return it == held.end() ? nullptr : it->second;
        };
        // A new piece starts at level 0 with no suit and no slot, so whatever a spawned piece
        // shows of these was set after this call.
        MapHooks().NewEquip = [](int item, std::int64_t seed) { return std::make_shared<FakePiece>(item, seed); };
        log.Clear();
    }
    void TearDown() override {
        ResetMapServices();
        TplTool::ResetInstance();
        EngineFixture::TearDown();
    }
    void Hold(int item, int level) {
        auto p = std::make_shared<FakePiece>(item, 5);
        p->SetStarLevel(level);
        held[item] = p;
    }
    // The piece each draw value gives, for every value of the scripted range.
    std::vector<std::optional<int>> AllDraws(eEquipmentType type, int total) {
        // Feeding 0 to total - 1 one by one covers the whole range, so the number of times an item
        // appears in the result is its weight.
        std::vector<std::optional<int>> out;
        for (int r = 0; r < total; ++r) {
            ScriptedSeeded g;
            g.Ints({r});
            out.push_back(MapEquipGenMng::Instance().RangeEquip(&g, type));
            // total is checked too: the draw must ask for one number below exactly this bound, so
            // a changed weight sum fails here.
            EXPECT_EQ(g.calls, std::vector<std::string>{"Next(0," + std::to_string(total) + ")"});
        }
        return out;
    }
    // A draw that finds nothing is counted under -1, which is no item id in these tables.
    static std::map<int, int> Weights(const std::vector<std::optional<int>>& draws) {
        std::map<int, int> w;
        for (const auto& d : draws) ++w[d ? *d : -1];
        return w;
    }
    std::unique_ptr<TplRowFactory> factory;
    int dream = 1;
    std::map<int, std::shared_ptr<FakePiece>> held;
};

TEST_F(MapEquipTest, CandidateSuitsByKind) {
    EXPECT_EQ(MapEquipGenMng::CandidateSuits(eEquipmentType::All), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MapEquipGenMng::CandidateSuits(eEquipmentType::Common), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MapEquipGenMng::CandidateSuits(eEquipmentType::Faction), (std::vector<int>{1, 2, 3}));
    dream = 3;
    EXPECT_EQ(MapEquipGenMng::CandidateSuits(eEquipmentType::Dreamland), (std::vector<int>{2}));
    // Without a land row even suit 3, which is tied to no land, is not offered.
    dream = 9;
    EXPECT_TRUE(MapEquipGenMng::CandidateSuits(eEquipmentType::All).empty());
}

TEST_F(MapEquipTest, WithNothingHeldTheDrawIsUniformInAscendingIds) {
    const auto draws = AllDraws(eEquipmentType::All, 7);
    EXPECT_EQ(draws, (std::vector<std::optional<int>>{11, 12, 13, 14, 15, 21, 22}));
}

TEST_F(MapEquipTest, PiecesThatJoinOrCompleteASuitWeighMore) {
    Hold(11, 1);  // two-piece set: the other piece completes it
    // Six pieces at weight 1 plus 15 for piece 12 make 21. Piece 11 stays in the draw while it is
    // below the top level.
    EXPECT_EQ(Weights(AllDraws(eEquipmentType::All, 21)),
              (std::map<int, int>{{11, 1}, {12, 15}, {13, 1}, {14, 1}, {15, 1}, {21, 1}, {22, 1}}));
    held.clear();
    Hold(13, 2);  // three-piece set: each missing piece joins one held
    // Five pieces at weight 1 plus 7 each for 14 and 15 make 5 + 14 = 19.
    EXPECT_EQ(Weights(AllDraws(eEquipmentType::All, 19)),
              (std::map<int, int>{{11, 1}, {12, 1}, {13, 1}, {14, 7}, {15, 7}, {21, 1}, {22, 1}}));
    Hold(14, 1);  // and the last one completes it
    // Piece 14 falls from 7 to 1 now that it is held, and 15 rises from 7 to 15: 6 + 15 = 21.
    EXPECT_EQ(Weights(AllDraws(eEquipmentType::All, 21)),
              (std::map<int, int>{{11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 15}, {21, 1}, {22, 1}}));
}

TEST_F(MapEquipTest, AMaxedPieceIsNeverDrawn) {
    Hold(11, 5);
    // The full piece leaves the draw but still counts as held for its suit: 12 keeps its weight of
    // 15, and five others at 1 bring the total to 20.
    const auto draws = AllDraws(eEquipmentType::All, 20);
    EXPECT_EQ(draws.front(), 12);
    EXPECT_EQ(Weights(draws).count(11), 0u);
    for (std::int64_t seed = 0; seed < 200; ++seed) {
        SeededRandom g = QTool::GetRandom(seed);
        EXPECT_NE(MapEquipGenMng::Instance().RangeEquip(&g, eEquipmentType::All), 11);
    }
}

TEST_F(MapEquipTest, NothingToDrawIsNothingAndStillTakesItsSample) {
    dream = 9;  // no dreamland row: no candidate suit
    ScriptedSeeded g;
    EXPECT_EQ(MapEquipGenMng::Instance().RangeEquip(&g, eEquipmentType::All), std::nullopt);
    // The generator is asked even for an empty range, so the number of samples taken does not
    // depend on whether a piece was found.
    EXPECT_EQ(g.calls, std::vector<std::string>{"Next(0,0)"});
    dream = 2;
    Hold(11, 5);
    Hold(12, 5);
    EXPECT_EQ(MapEquipGenMng::Instance().RangeEquip(&g, eEquipmentType::Dreamland), std::nullopt);
    EXPECT_EQ(g.calls, (std::vector<std::string>{"Next(0,0)", "Next(0,0)"}));
    EXPECT_TRUE(MapEquipGenMng::Instance().RangeEquip(1, 3, eEquipmentType::Dreamland).empty());
}

TEST_F(MapEquipTest, ASuitListedTwiceCountsItsBonusTwiceAndCanDrawNothing) {
    dream = 4;
    Hold(11, 1);
    // 11: 1, 12: 15 counted twice, 21 and 22: 1 each -> total 33 over weights summing to 18.
    const auto draws = AllDraws(eEquipmentType::All, 33);
    EXPECT_EQ(Weights(draws), (std::map<int, int>{{-1, 15}, {11, 1}, {12, 15}, {21, 1}, {22, 1}}));
}

TEST_F(MapEquipTest, SeveralPiecesKeepWhatWasFoundWhenOneDrawFindsNothing) {
    dream = 4;
    Hold(11, 1);
    // Four different pieces can be drawn (11, 12, 21, 22), though almost half the single draws find nothing.
    for (std::int64_t seed = 1; seed <= 200; ++seed) {
        const auto three = MapEquipGenMng::Instance().RangeEquip(3, seed, eEquipmentType::All);
        ASSERT_EQ(three.size(), 3u) << seed;
        const std::set<int> distinct(three.begin(), three.end());
        EXPECT_EQ(distinct.size(), 3u) << seed;
        for (int piece : three) EXPECT_TRUE(piece == 11 || piece == 12 || piece == 21 || piece == 22) << piece;
    }
    EXPECT_TRUE(MapEquipGenMng::Instance().RangeEquip(5, 7, eEquipmentType::All).empty()) << "no fifth piece";
}

TEST_F(MapEquipTest, SeveralDifferentPieces) {
    dream = 2;
    // Land 2 offers two pieces, so three different ones cannot be given, and the result is empty
    // rather than partial.
    EXPECT_TRUE(MapEquipGenMng::Instance().RangeEquip(3, 42, eEquipmentType::Dreamland).empty());
    EXPECT_TRUE(MapEquipGenMng::Instance().RangeEquip(0, 42, eEquipmentType::Dreamland).empty());
    dream = 3;
    for (std::int64_t seed : {1LL, 42LL, (1LL << 33) + 42}) {
        const auto three = MapEquipGenMng::Instance().RangeEquip(3, seed, eEquipmentType::Dreamland);
        // Suit 2 has exactly three pieces, so the set is fixed and the seed can affect their order
        // alone.
        EXPECT_EQ(std::set<int>(three.begin(), three.end()), (std::set<int>{13, 14, 15})) << seed;
        // The same seed and holdings give the same pieces in the same order.
        EXPECT_EQ(MapEquipGenMng::Instance().RangeEquip(3, seed, eEquipmentType::Dreamland), three);
    }
    // Both seeds have 42 in their low 32 bits. The equal lists show that the higher part makes no
    // difference here.
    EXPECT_EQ(MapEquipGenMng::Instance().RangeEquip(3, 42, eEquipmentType::Dreamland),
              MapEquipGenMng::Instance().RangeEquip(3, (1LL << 33) + 42, eEquipmentType::Dreamland));
}

TEST_F(MapEquipTest, NewPiecesAndUpgradesOfHeldOnes) {
    auto piece = std::dynamic_pointer_cast<FakePiece>(MapEquipGenMng::Instance().SpawnEquip(14, 77));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->ItemId(), 14);
    EXPECT_EQ(piece->suit_, 2);
    EXPECT_EQ(piece->slot_, eEquipPos::Ornament);
    EXPECT_EQ(piece->GetLevel(), 1);
    EXPECT_EQ(piece->seed_, 77);

    Hold(14, 2);
    // With the piece already held, the spawned one carries a difference instead of full stats:
    // level 3 has 9 hp and 3 attack, level 2 has 6 and 2, leaving 3 and 1. Its own level reads 1,
    // and the held piece is not touched.
    auto gain = MapEquipGenMng::Instance().SpawnEquip(14, 77);
    ASSERT_TRUE(gain);
    EXPECT_EQ(gain->GetLevel(), 1);
    EXPECT_EQ(gain->hp(), 3);  // the gain from level 2 to 3
    EXPECT_EQ(gain->atk(), 1);
    EXPECT_EQ(held[14]->GetLevel(), 2);
    Hold(14, 5);
    auto none = MapEquipGenMng::Instance().SpawnEquip(14, 77);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->hp(), 0);
    EXPECT_EQ(none->atk(), 0);

    // A piece of no suit is the helmet of suit 1; a slot without an item and the "nothing" id give nothing.
    auto helmet = MapEquipGenMng::Instance().SpawnEquip(99, 1);
    ASSERT_TRUE(helmet);
    EXPECT_EQ(helmet->ItemId(), 11);
    EXPECT_FALSE(MapEquipGenMng::Instance().SpawnEquip(1, eEquipPos::Shoes, 1, 1));
    EXPECT_FALSE(MapEquipGenMng::Instance().SpawnEquip(-1, 1));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no equipment piece -1"));
}

TEST_F(MapEquipTest, SuitSlotsToItems) {
    EXPECT_EQ(MapEquipGenMng::GetEquip(1, eEquipPos::Helmet), 11);
    EXPECT_EQ(MapEquipGenMng::GetEquip(3, eEquipPos::Shoes), 22);
    // -1 stands both for a slot that a known suit does not fill and for an unknown suit, as with 5
    // below.
    EXPECT_EQ(MapEquipGenMng::GetEquip(1, eEquipPos::Shoes), -1);
    EXPECT_EQ(MapEquipGenMng::GetEquip(5, eEquipPos::Helmet), -1);
    EXPECT_EQ(MapEquipGenMng::GetEquipLevel(), 1);
}

TEST_F(MapEquipTest, FoodGoods) {
    auto& foods = MapFoodGenMng::Instance();
    foods.Init();
    EXPECT_EQ(foods.ListAllId(), (std::vector<int>{7, 8, 9}));
    ASSERT_TRUE(foods.GetFood(8));
    EXPECT_EQ(foods.GetFood(8)->GetPrice(), 75);
    EXPECT_EQ(foods.GetFood(7)->Power, 2);
    EXPECT_EQ(foods.GetFood(9)->Power, 10);
    EXPECT_EQ(foods.GetFood(8)->GetName(), "肉");
    EXPECT_EQ(foods.GetFood(8)->model.Num, 1);
    EXPECT_FALSE(foods.GetFood(5));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "没有id为: 5的食物"));

    ScriptedSeeded g;
    g.Ints({1});
    // The draw value is a position in the ascending id list, not an id: 1 picks the second of 7, 8
    // and 9.
    EXPECT_EQ(foods.RangeFood(&g), 8);
    EXPECT_EQ(g.calls, std::vector<std::string>{"Next(0,3)"});
    SeededRandom a = QTool::GetRandom(123), b = QTool::GetRandom(123);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(foods.RangeFood(&a), foods.RangeFood(&b));
}

}  // namespace
}  // namespace Velmora::Test
