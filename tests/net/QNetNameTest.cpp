/*
 * Checks the request and reply name tables against fixed expectations, so a name that is added,
 * dropped or misspelled shows up here. Each table entry pairs a C++ identifier with the text sent
 * on the wire. The tests go from each table alone, through the identifiers that differ from their
 * wire text, to how the two tables match once the suffix is cut off. They need no connection and
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "net/QNetName.h"

namespace Velmora {
namespace {

// Drops three characters, the length of both Req and Res, so LoginReq and LoginRes both give
// Login. The suffix is not checked here; the test of the tables does that.
std::string Stem(std::string_view name) { return std::string(name.substr(0, name.size() - 3)); }

TEST(QNetNameTest, TablesHoldEveryNameOnceWithItsSuffix) {
    auto req = QNetName::Require::All();
    auto res = QNetName::CallBack::All();
    EXPECT_EQ(req.size(), 162u);
    EXPECT_EQ(res.size(), 191u);
    // Kept apart per table because an identifier may occur in both, as DefeatBoss does; it must be
    // unique only within its own.
    std::set<std::string_view> reqWire, resWire, reqIds, resIds;
    for (const auto& e : req) {
        EXPECT_TRUE(e.wire.ends_with("Req")) << e.wire;
        reqWire.insert(e.wire);
        reqIds.insert(e.identifier);
    }
    for (const auto& e : res) {
        EXPECT_TRUE(e.wire.ends_with("Res")) << e.wire;
        resWire.insert(e.wire);
        resIds.insert(e.identifier);
    }
    // A set drops duplicates, so equal sizes prove that no name occurs twice.
    EXPECT_EQ(reqWire.size(), req.size());
    EXPECT_EQ(resWire.size(), res.size());
    EXPECT_EQ(reqIds.size(), req.size());
    EXPECT_EQ(resIds.size(), res.size());
    EXPECT_EQ(req.front().wire, "CreatePlayerReq");
    EXPECT_EQ(req.back().wire, "ConquestBossReq");
    EXPECT_EQ(res.front().wire, "LoginRes");
    EXPECT_EQ(res.back().wire, "ConquestBossRes");
}

TEST(QNetNameTest, IdentifiersThatDifferFromTheWireKeepBoth) {
    struct Row {
        std::string_view id, wire, actual;
    };
    // The id only labels a failure; the comparison is between the constant and its wire text.
    const Row rows[] = {
        {"CreatePlayReq", "CreatePlayerReq", QNetName::Require::CreatePlayReq},
        {"UpgradeCardSraeReq", "UpgradeCardStarReq", QNetName::Require::UpgradeCardSraeReq},
        {"FinishHeTong", "FinishHeTongReq", QNetName::Require::FinishHeTong},
        {"DefeatBoss", "DefeatBossReq", QNetName::Require::DefeatBoss},
        {"DreamlandSighInReq", "DreamlandSignInReq", QNetName::Require::DreamlandSighInReq},
        {"BuyNewBeeGiftPackReq", "BuyNewbeeGiftPackReq", QNetName::Require::BuyNewBeeGiftPackReq},
        {"AddItemRes", "AddItemsRes", QNetName::CallBack::AddItemRes},
        {"RemoveItemRes", "RemoveItemsRes", QNetName::CallBack::RemoveItemRes},
        {"AddMapRes", "AddMapsRes", QNetName::CallBack::AddMapRes},
        {"DefeatBoss", "DefeatBossRes", QNetName::CallBack::DefeatBoss},
        {"RefreshDreamlandAchieve", "RefreshDreamlandAchieveRes", QNetName::CallBack::RefreshDreamlandAchieve},
        {"DreamlandSighInRes", "DreamlandSignInRes", QNetName::CallBack::DreamlandSighInRes},
        {"BuyNewBeeGiftPackRes", "BuyNewbeeGiftPackRes", QNetName::CallBack::BuyNewBeeGiftPackRes},
    };
    for (const auto& r : rows) EXPECT_EQ(r.actual, r.wire) << r.id;

    size_t differing = 0;
    for (const auto& e : QNetName::Require::All()) differing += e.identifier != e.wire;
    for (const auto& e : QNetName::CallBack::All()) differing += e.identifier != e.wire;
    // Closes the list: 6 requests and 7 replies make 13, so a further identifier that differs from
    // its wire text fails here until it gets a row.
    EXPECT_EQ(differing, std::size(rows));
    // The same identifier gives DefeatBossReq in one table and DefeatBossRes in the other. The
    // string_view makes this compare the text, not the pointers.
    EXPECT_NE(std::string_view(QNetName::Require::DefeatBoss), QNetName::CallBack::DefeatBoss);
    EXPECT_STREQ(QNetName::Require::LoginReq, "LoginReq");
    EXPECT_STREQ(QNetName::CallBack::GetServerTimeRes, "GetServerTimeRes");
}

TEST(QNetNameTest, RequestsAndRepliesShareTheirStems) {
    std::set<std::string> reqStems, resStems;
    for (const auto& e : QNetName::Require::All()) reqStems.insert(Stem(e.wire));
    for (const auto& e : QNetName::CallBack::All()) resStems.insert(Stem(e.wire));
    size_t shared = 0;
    std::set<std::string> requestOnly;
    for (const auto& s : reqStems) {
        if (resStems.count(s)) {
            ++shared;
        } else {
            requestOnly.insert(s);
        }
    }
    // Ties in with the table sizes: 150 shared and 12 request-only stems make 162 requests, 150
    // and 41 reply-only stems make 191 replies. A new request with its reply raises only the
    // shared count.
    EXPECT_EQ(shared, 150u);
    const std::set<std::string> expected = {"CompoundFixingScroll", "Draw", "DreamlandBattle", "DreamlandDefeat",
                                            "ExploreBattle", "FinishHeTong", "GetExploreAward",
                                            "GundamEquipTakeOff", "GundamEquipTakeOn", "RebateCheck",
                                            "ResetRune", "TutorialDefeat"};
    EXPECT_EQ(requestOnly, expected);
    EXPECT_EQ(resStems.size() - shared, 41u);
}

}  // namespace
}  // namespace Velmora
