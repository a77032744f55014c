// A whole battle played in the client binary by dragging its card widgets through the automation channel,
// set against the same battle (setup, seed, first-playable choices) on the headless screen with the
// client's own start-up wiring: the same states round by round, the same result, HP and rounds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/BattleScreenShots.h"
#include "app/ClientWiring.h"
#include "battle/BattleDriver.h"
#include "battle/BattleInitData.h"
#include "battle/HeadlessBattleScreen.h"
#include "ClientHooksReset.h"
#include "engine/Files.h"
#include "support/ClientProcess.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {
namespace {

const std::string kPanel = "main/UICanvas/UIParent/MapBattlingUICtr";
const std::string kHand = kPanel + "/Left/HandCardInfo";
constexpr const char* kTag = "sample battle: ";

// The lines the client logged for its sample battle, in order.
std::vector<std::string> ClientLines(const std::string& logFile) {
    std::vector<std::string> lines;
    std::istringstream in(Engine::Files::ReadText(logFile).value_or(""));
    for (std::string line; std::getline(in, line);)
        if (auto at = line.find(kTag); at != std::string::npos) lines.push_back(line.substr(at + std::string(kTag).size()));
    return lines;
}

// The lines up to and with the result's.
std::vector<std::string> ToResult(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        out.push_back(l);
        if (l.rfind("BattleResult", 0) == 0) return out;
    }
    return {};
}

bool Ended(const std::vector<std::string>& lines) { return !ToResult(lines).empty(); }

// The hand's shown widgets in the fan's order, each with whether its playable glow shows.
std::vector<std::pair<std::string, bool>> Hand(ClientProcess& client) {
    std::vector<std::pair<std::string, bool>> out;
    auto kids = client.Command("children " + kHand);
    if (!kids || !kids->value("ok", false)) return out;
    const auto& names = (*kids)["names"];
    const auto& active = (*kids)["active"];
    for (size_t i = 0; i < names.size() && i < active.size(); ++i) {
        const std::string name = names[i].get<std::string>();
        if (!active[i].get<bool>() || name.rfind("CardItem", 0) != 0) continue;
        auto glow = client.Command("find " + kHand + "/" + name + "/imgNormal");
        out.emplace_back(name, glow && glow->value("active", false));
    }
    return out;
}

std::string FirstGlowing(const std::vector<std::pair<std::string, bool>>& hand) {
    for (const auto& [name, glows] : hand)
        if (glows) return name;
    return {};
}

bool Active(ClientProcess& client, const std::string& path) {
    auto a = client.Command("find " + path);
    return a && a->value("ok", false) && a->value("active", false);
}

class WholeBattleDrag : public EngineFixture {
protected:
    void TearDown() override {
        ResetClientHooks();
        EngineFixture::TearDown();
    }
};

TEST_F(WholeBattleDrag, TheSampleBattleDraggedInTheClientEndsAsOnTheHeadlessScreen) {
    // The headless battle, over the wiring the client's start-up installs.
    Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
    ResetClientHooks();
    InstallProviders();
    InstallSampleBattleServices();
    BattleSetup setup = SampleBattleSetup();
    const BattleInitData* input = nullptr;
    auto edit = setup.editInput;
    setup.editInput = [&](BattleInitData& in) {
        edit(in);
        input = &in;
    };
    std::vector<std::string> headlessLines;
    auto rec = std::make_shared<RecordingChoicePolicy>(std::make_shared<FirstChoicePolicy>());
    setup.choice = rec;
    size_t seen = 0;
    setup.onState = [&](eBattleState state) {
        for (; seen < rec->plays.size(); ++seen) {
            std::string l = "  plays";
            for (int id : rec->plays[seen]) l += " " + std::to_string(id);
            headlessLines.push_back(l + " -> " + std::to_string(rec->playChoices[seen]));
        }
        headlessLines.push_back(BattleDriver::StateLine(state, *input));
    };
    const BattleOutcome headless = BattleDriver::Run(setup);
    // The policy's questions stay in the file only: the client logs no such line.
    std::vector<std::string> headlessStates;
    for (const std::string& l : headlessLines)
        if (l.rfind("  plays", 0) != 0) headlessStates.push_back(l);
    headlessStates = ToResult(headlessStates);
    ASSERT_TRUE(headless.finished);
    ASSERT_TRUE(headless.playerWon);

    const std::string dir = FreshFolder("whole-battle-drag");
    const std::string log = dir + "/client.log";
    // Kept beside the client's log, to read the two battles side by side.
    std::string headlessText;
    for (const std::string& l : headlessLines) headlessText += l + "\n";
    ASSERT_TRUE(Engine::Files::WriteText(dir + "/headless.log", headlessText));
    ClientProcess client(VELMORA_CLIENT_BIN, {"--offscreen", "--screen", "battle_start", "--stay"}, dir, log,
                         {{"XDG_DATA_HOME", dir + "/data"}});
    ASSERT_TRUE(client.Started()) << "see " << log;
    ASSERT_TRUE(client.Ok("waitactive " + kPanel + "/BtnEndRound 3000")) << "see " << log;

    int drags = 0, ends = 0;
    for (int step = 0; step < 3000 && !Ended(ClientLines(log)); ++step) {
        // A player acts on a hand at rest: a deal, a death or a new target still redraws the glows.
        const auto before = Hand(client);
        ASSERT_TRUE(client.Ok("frames 6"));
        const auto hand = Hand(client);
        if (hand != before) continue;
        if (const std::string card = FirstGlowing(hand); !card.empty()) {
            ASSERT_TRUE(client.Ok("drag " + kHand + "/" + card + " " + kPanel + "/ZhenFaWait 6")) << card;
            ++drags;
            continue;
        }
        // Nothing to play: the round ends once that holds over a second with the button shown.
        if (!Active(client, kPanel + "/BtnEndRound")) continue;
        ASSERT_TRUE(client.Ok("frames 30"));
        if (Hand(client) != hand || !Active(client, kPanel + "/BtnEndRound")) continue;
        ASSERT_TRUE(client.Ok("click " + kPanel + "/BtnEndRound"));
        ++ends;
    }
    std::vector<std::string> clientLines = ClientLines(log);
    ASSERT_TRUE(Ended(clientLines)) << drags << " drags, " << ends << " round ends; see " << log;
    // The readouts have run to their values.
    ASSERT_TRUE(client.Ok("frames 60"));
    auto hp = client.Command("text " + kPanel + "/PlayerBar/texLeftHp");
    ASSERT_TRUE(hp);
    EXPECT_EQ(client.Quit(), 0);
    clientLines = ToResult(ClientLines(log));

    EXPECT_GT(drags, 0);
    // The first line that differs is the first state where the two battles part.
    const size_t n = std::min(clientLines.size(), headlessStates.size());
    for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(clientLines[i], headlessStates[i]) << "state " << i << "; see " << dir << "/headless.log";
    EXPECT_EQ(clientLines.size(), headlessStates.size());
    EXPECT_EQ(hp->value("text", ""), std::to_string(headless.playerHp) + "/60");
    // The result's line holds the round count and every side's HP.
    EXPECT_EQ(clientLines.back().rfind("BattleResult round " + std::to_string(headless.rounds) + " ", 0), 0u)
        << clientLines.back();
}

}  // namespace
}  // namespace Velmora::Test
