#pragma once
// A fresh player-data world per test: templates from inline JSON, neutral hooks, a record built in code
// or read from the login fixture.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/Singleton.h"
#include "engine/Log.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerJson.h"
#include "player/PlayerServices.h"
#include "templates/TplRegister.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "templates/TplFixtures.h"
#include "templates/TplTool.h"
#include "text/I18n.h"

namespace Velmora::Test {

inline std::string ReadFixture(const std::string& relative) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset() {
        Detail::ResetAllSingletons();
        FreshTplState();
        TplSideHooks().Region = [] { return static_cast<eRegionType>(I18n::GetRegion()); };
        ResetPlayerServices();
        I18n::SetRegion(eRegionType::CN);
        PlayerHooks().GetNowTimeLong = [this] { return now; };
    }

    void Load(const std::map<eTplType, std::string>& files) {
        LoadTplKinds(files, factory_);
    }

    // A record read from JSON text of the player object.
    static std::shared_ptr<JsonPlayerModel> Player(const std::string& json) {
        auto p = std::make_shared<JsonPlayerModel>();
        EXPECT_TRUE(Json::ReadRecordText(json, *p)) << json;
        return p;
    }
    // Init with the record read from the text.
    std::shared_ptr<JsonPlayerModel> Login(const std::string& json) {
        auto p = Player(json);
        Mng().Init(p);
        return p;
    }
    static GamePlayerMng& Mng() { return GamePlayerMng::Instance(); }

    int64_t now = 1700000000;

private:
    std::unique_ptr<TplRowFactory> factory_;
};

}  // namespace Velmora::Test
