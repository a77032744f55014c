#pragma once
// A fresh run world per test: card and player fixtures, neutral run hooks, a recording run controller.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cards/CardsFixture.h"
#include "core/JsonRecord.h"
#include "map/MapServices.h"
#include "run/DreamPlayerMng.h"
#include "run/RunServices.h"

namespace Velmora::Test {

// The run controller double: a running run of a type and area, recording ends and animated changes.
class FakeMapRun : public IDreamMapRun {
public:
    bool running = true;
    int type = 1;
    int dreamId = 1;
    bool challenge = false;
    bool peak = false;
    std::vector<std::pair<ePlayerProperty, int>> anims;
    std::vector<int> ends;  // the run types handed to EndDreamGame(lost)

    bool HasRun() const override { return running; }
    int RunType() const override { return type; }
    int DreamId() const override { return dreamId; }
    bool IsChallengeEvent(int) const override { return challenge; }
    bool isPeak() const override { return peak; }
    void EndDreamGame(bool win, bool, int dreamType) override {
        if (!win) ends.push_back(dreamType);
    }
    bool ChangePropertyWithAnim(ePlayerProperty t, int n) override {
        anims.emplace_back(t, n);
        return true;
    }
};

class RunFixture : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        ResetRunServices();
        ResetMapServices();
        RunHooks().PlaySound = [this](const std::string& s, float) { sounds.push_back(s); };
        RunHooks().ShowInfo = [this](const std::string& s) { toasts.push_back(s); };
        RunHooks().Send = [this](const std::string& name, const Json::Value& body) {
            sent.emplace_back(name, body.dump());
        };
        Run().SetMapRun(&map);
    }
    void TearDown() override {
        Run().SetMapRun(nullptr);
        Run().End();
        ResetRunServices();
        ResetMapServices();
        CardsFixture::TearDown();
    }
    static DreamPlayerMng& Run() { return DreamPlayerMng::Instance(); }
    // A run with an empty half.
    CacheDreamlandPlayerData& NewHalf() {
        Run().playerData = std::make_shared<CacheDreamlandPlayerData>();
        Run().playerData->star = 1;
        return *Run().playerData;
    }

    FakeMapRun map;
    std::vector<std::string> sounds;
    std::vector<std::string> toasts;
    std::vector<std::pair<std::string, std::string>> sent;
};

}  // namespace Velmora::Test
