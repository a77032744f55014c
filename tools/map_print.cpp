// Prints the map of one floor as a floor generator makes it from the template tables:
//   map_print [--tpl DIR] [--area ID] [--floor N] [--seed RUNSEED] [--oblivion-shop] [--no-fighting]
//             [--mode base|faction|rune|conquest|peak] [--star N] [--season TYPE] [--difficulty N]
// The floor seed is the run seed + 2000 x floor. --star is the rune map's star, --season and --difficulty
// choose the conquest table. A peak floor counts no enemies as met before. Log lines go to stderr.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "map/MapEventGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapGenToolVariants.h"
#include "map/MapPrint.h"
#include "map/MapServices.h"
#include "templates/TplItem.h"
#include "templates/TplTool.h"

namespace {

// Returns the exit code 2 so that callers can write "return Usage()"; failures after the arguments
// are accepted return 1.
int Usage() {
    std::cerr << "usage: map_print [--tpl DIR] [--area ID] [--floor N] [--seed RUNSEED] [--oblivion-shop]"
                 " [--no-fighting] [--mode base|faction|rune|conquest|peak] [--star N] [--season TYPE]"
                 " [--difficulty N]\n";
    return 2;
}

// Accepts a decimal number only if it uses up the whole text: "12x" leaves end at the x and is
// refused, and so is an empty string. On failure out keeps its old value.
bool ParseInt(const char* text, std::int64_t& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!text[0] || *end) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Velmora;
    std::string folder = std::string(VELMORA_CONTENT_DIR) + "/tpl";
    std::int64_t area = 1, floor = 1, seed = 0, star = 0, season = 0, difficulty = 0;
    bool obliShop = false, noFighting = false;
    std::string mode = "base";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the option's value, so the loop doesn't read that value as an option. When
        // the option is the last argument, i stays put and the result is false.
        auto value = [&](std::int64_t& out) { return i + 1 < argc && ParseInt(argv[++i], out); };
        // Without a following argument this condition fails and the chain falls through to Usage;
        // --mode works the same way.
        if (a == "--tpl" && i + 1 < argc) {
            folder = argv[++i];
        } else if (a == "--area") {
            if (!value(area)) return Usage();
        } else if (a == "--floor") {
            if (!value(floor)) return Usage();
        } else if (a == "--seed") {
            if (!value(seed)) return Usage();
        } else if (a == "--oblivion-shop") {
            obliShop = true;
        } else if (a == "--no-fighting") {
            noFighting = true;
        } else if (a == "--mode" && i + 1 < argc) {
            mode = argv[++i];
        } else if (a == "--star") {
            if (!value(star)) return Usage();
        } else if (a == "--season") {
            if (!value(season)) return Usage();
        } else if (a == "--difficulty") {
            if (!value(difficulty)) return Usage();
        } else {
            return Usage();
        }
    }

    TplTool& tool = TplTool::Instance();
    tool.SetTextSource(std::make_shared<TplFolderTextSource>(folder));
    bool done = false;
    tool.StartLoading(nullptr, [&done] { done = true; });
    // Loading advances only as Update is called, and the callback ends the loop by setting done.
    // The cap of 10000 calls turns a load that never finishes into the error below instead of a
    // hang.
    for (int i = 0; i < 10000 && !done; ++i) tool.Update();
    if (!done) {
        std::cerr << "templates in " << folder << " did not load\n";
        return 1;
    }
    // Makes the run appear to own this one item and no other.
    if (obliShop) MapHooks().HaveGood = [](int id) { return id == TplItem::obliShop; };
    MapEventLoadMng::Instance().Init();
    MapEventGenMng::Instance().Init();

    auto& hooks = MapHooks();
    std::unique_ptr<MapGenTool> maker;
    if (mode == "base") {
        maker = std::make_unique<MapGenTool>();
    } else if (mode == "faction" || mode == "rune") {
        // Both modes use the same generator and differ only in what the hooks answer: kind 0 holds
        // for both, kind 2 for rune alone.
        const bool rune = mode == "rune";
        hooks.IsChallengeEvent = [rune](int kind) { return kind == 0 || (kind == 2 && rune); };
        // An empty optional means there is no rune star at all, which differs from a rune map with
        // the default star of 0.
        hooks.RunMapStar = [rune, star] { return rune ? std::optional<int>(static_cast<int>(star)) : std::nullopt; };
        maker = std::make_unique<MapGenToolChallengeEvent>();
    } else if (mode == "conquest") {
        // The hooks are set before the generator's Init below, so they are in place while the
        // floor is made.
        hooks.IsConquest = [] { return true; };
        hooks.IsChallengeEvent = [](int kind) { return kind == 0; };
        hooks.ConquestTypeId = [season] { return static_cast<int>(season); };
        maker = std::make_unique<MapGenToolConquest>();
    } else if (mode == "peak") {
        hooks.isPeak = [] { return true; };
        maker = std::make_unique<MapGenToolPeek>();
    } else {
        // A mode name is checked only here, so a misspelt one is reported after the templates have
        // loaded.
        return Usage();
    }
    auto run = std::make_shared<MapRunInfo>(static_cast<int>(area), static_cast<int>(floor), seed,
                                            static_cast<float>(difficulty));
    MapGenTool& gen = *maker;
    // Captures the generator by reference, so this hook may be called only while maker is alive,
    // that is, until main returns.
    hooks.CurrentMapTool = [&gen] { return &gen; };
    // Holds its own shared pointer, which keeps the run info alive as long as the hook is set.
    hooks.CurrentFloorSeed = [run] { return run->GetFloorSeed(); };
    gen.Init(run, noFighting);
    // An empty map is how a floor that could not be made shows itself after Init.
    if (gen.DicMapInfo().Empty()) {
        std::cerr << "no map for floor " << floor << "\n";
        return 1;
    }
    // The map goes to stdout and errors to stderr, so the output can be saved or compared on its
    // own.
    std::cout << "area " << area << " floor " << floor << " run seed " << seed << " floor seed "
              << run->GetFloorSeed() << "\n"
              << DescribeFloor(gen);
    return 0;
}
