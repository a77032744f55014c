// A holder's row lookups answer the same whichever ids were asked before: ids sharing a recent slot,
// ids without a row, negative ids, and a holder loaded again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "templates/TplRegister.h"
#include "templates/TplRowMemo.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"

namespace Velmora {
namespace {

struct RecentRow : TplData {
    std::string name;
    static const Json::FieldTable<RecentRow>& Fields() {
        static const auto t =
            Json::MakeFields<RecentRow>("RecentRow", Json::Col("id", &RecentRow::id), Json::Col("name", &RecentRow::name));
        return t;
    }
};

class TplRecentRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TplTool::ResetInstance();
        ResetTplServices();
        source = std::make_shared<TplMemoryTextSource>();
        TplTool::Instance().SetTextSource(source);
        TplTool::Instance().SetFactory(&factory);
        factory.Register<RecentRow>(eTplType::HeroInfo);
    }
    void TearDown() override { TplTool::ResetInstance(); }
    void Load(const std::string& rows) {
        source->Set("tpl_hero", rows);
        TplTool::Instance().StartLoading(nullptr, nullptr);
        for (int i = 0; i < 1000 && TplTool::Instance().isLoading(); ++i) TplTool::Instance().Update();
    }
    // The name of the row an id finds by every lookup, "-" for none; the lookups must agree.
    static std::string Name(int id) {
        const TplData* row = TplTool::Instance().GetTplRow(eTplType::HeroInfo, id);
        EXPECT_EQ(TplTool::Instance().GetTplData(eTplType::HeroInfo, id).get(), row) << id;
        EXPECT_EQ(TplTool::Instance().FindTplData(eTplType::HeroInfo, id).get(), row) << id;
        EXPECT_EQ(TplTool::GetTplPtr<RecentRow>(eTplType::HeroInfo, id), row) << id;
        return row ? static_cast<const RecentRow*>(row)->name : "-";
    }

    TplRowFactory factory;
    std::shared_ptr<TplMemoryTextSource> source;
};

TEST_F(TplRecentRowsTest, EveryAskAnswersTheFirstRowOfItsIdInAnyOrder) {
    // 1, 257 and 513 share a slot, as do 9 and 265, and 255 and -1; 2 has two rows (the first one wins).
    Load(R"([{"id":1,"name":"one"},{"id":257,"name":"two57"},{"id":2,"name":"first"},{"id":2,"name":"second"},
             {"id":5001,"name":"enemy"},{"id":255,"name":"two55"},{"id":-1,"name":"minus"},{"id":513,"name":"five13"}])");
    const std::vector<std::pair<int, std::string>> asks = {
        {1, "one"},      {257, "two57"}, {1, "one"},       {513, "five13"}, {257, "two57"}, {9, "-"},
        {265, "-"},      {9, "-"},       {265, "-"},       {2, "first"},    {2, "first"},   {5001, "enemy"},
        {5001, "enemy"}, {255, "two55"}, {-1, "minus"},    {255, "two55"},  {-1, "minus"},  {-257, "-"},
        {0, "-"},        {1, "one"},     {513, "five13"},  {5001 + 256, "-"}, {5001, "enemy"},
    };
    for (const auto& [id, name] : asks) EXPECT_EQ(Name(id), name) << id;
}

TEST_F(TplRecentRowsTest, AHolderLoadedAgainAnswersFromItsNewRows) {
    Load(R"([{"id":3,"name":"old"},{"id":259,"name":"old259"}])");
    EXPECT_EQ(Name(3), "old");
    EXPECT_EQ(Name(259), "old259");
    EXPECT_EQ(Name(4), "-");
    TplTool::Instance().ClearInfo();
    Load(R"([{"id":4,"name":"new4"},{"id":259,"name":"new259"}])");
    EXPECT_EQ(Name(3), "-");
    EXPECT_EQ(Name(259), "new259");
    EXPECT_EQ(Name(4), "new4");
    EXPECT_EQ(Name(3), "-");
}

// A memo made before any code runs (as the run's rune words keep theirs) answers as the registry does,
// for a usual id and for one past the flat table, across a reload.
constinit TplRowMemo<RecentRow> g_memo(eTplType::HeroInfo);

TEST_F(TplRecentRowsTest, AConstantMemoAnswersAsTheRegistryAcrossAReload) {
    Load(R"([{"id":2,"name":"a"},{"id":5000,"name":"far"}])");
    const std::vector<std::pair<int, std::string>> first = {{2, "a"}, {5000, "far"}, {7, "-"}, {6000, "-"}, {2, "a"}};
    for (const auto& [id, name] : first) {
        const RecentRow* row = g_memo.FindPtr(id);
        EXPECT_EQ(row, TplTool::GetTplPtr<RecentRow>(eTplType::HeroInfo, id)) << id;
        EXPECT_EQ(row ? row->name : "-", name) << id;
    }
    EXPECT_TRUE(g_memo.KnownWithoutRow(7));
    EXPECT_FALSE(g_memo.KnownWithoutRow(2));
    TplTool::Instance().ClearInfo();
    EXPECT_FALSE(g_memo.KnownWithoutRow(7));
    Load(R"([{"id":7,"name":"seven"},{"id":6000,"name":"farther"}])");
    const std::vector<std::pair<int, std::string>> again = {{2, "-"}, {5000, "-"}, {7, "seven"}, {6000, "farther"}};
    for (const auto& [id, name] : again) {
        const RecentRow* row = g_memo.FindPtr(id);
        EXPECT_EQ(row ? row->name : "-", name) << id;
    }
    EXPECT_TRUE(g_memo.KnownWithoutRow(2));
}

}  // namespace
}  // namespace Velmora
