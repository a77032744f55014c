// Every public header of the player, map, template and text folders in one translation unit: two
// headers that declare the same name differently cannot both be included, and the screens and the run
// need several of these folders at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "map/MapBattteInfo.h"
#include "map/MapEnums.h"
#include "map/MapEquipGenMng.h"
#include "map/MapEventData.h"
#include "map/MapEventGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapGenToolVariants.h"
#include "map/MapIntroSort.h"
#include "map/MapItemData.h"
#include "map/MapItemPos.h"
#include "map/MapPrint.h"
#include "map/MapServices.h"
#include "player/CardServices.h"
#include "player/GameHeroModel.h"
#include "player/JsonCardModel.h"
#include "player/GamePlayerMng.h"
#include "player/LocalDataMng.h"
#include "player/PlayerClamp.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "player/PlayerServices.h"
#include "templates/BattleEffectModel.h"
#include "templates/CardEnums.h"
#include "templates/IGoodUI.h"
#include "templates/TplAvatar.h"
#include "templates/TplBuff.h"
#include "templates/TplCard.h"
#include "templates/TplCardFormation.h"
#include "templates/TplCommerce.h"
#include "templates/TplData.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"
#include "templates/TplFormat.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplGuide.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplItem.h"
#include "templates/TplListCtr.h"
#include "templates/TplMap.h"
#include "templates/TplMeridian.h"
#include "templates/TplNpc.h"
#include "templates/TplRegister.h"
#include "templates/TplRobot.h"
#include "templates/TplRunServices.h"
#include "templates/TplSect.h"
#include "templates/TplServices.h"
#include "templates/TplSideModes.h"
#include "templates/TplSideServices.h"
#include "templates/TplSystemConfig.h"
#include "templates/TplTextUtil.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"
#include "text/I18n.h"
#include "text/LocalizationText.h"
#include "text/QLangeage.h"
#include "text/QLangeageDetail.h"
#include "text/QLangeageServices.h"
#include "text/TextEnums.h"
#include "text/TextInstall.h"
#include "text/TwTable.h"

namespace Velmora::Test {
namespace {

// A header added to one of the folders must be added above too.
TEST(AllHeadersTest, EveryHeaderOfTheFoldersIsIncludedHere) {
    // The root comes from a build definition instead of the working directory, so the test finds
    // the sources from wherever it is started.
    const std::filesystem::path root = VELMORA_SOURCE_DIR;
    // The test reads its own source by a path written out here. If this file is moved or renamed,
    // the path has to follow, or the assertion below ends the test before anything is compared.
    std::ifstream self(root / "tests/map/AllHeadersTest.cpp");
    ASSERT_TRUE(self) << "cannot read the test source";
    std::stringstream text;
    text << self.rdbuf();
    const std::string source = text.str();
    std::vector<std::string> missing;
    // directory_iterator does not go into subfolders, so headers such as those under map/events
    // are not asked for. A new top-level folder is checked only once its name stands in this list.
    for (const char* folder : {"player", "map", "templates", "text"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / "src" / folder)) {
            // The extension must be exactly .h, which skips the .cpp files lying next to the
            // headers.
            if (entry.path().extension() != ".h") continue;
            // Builds the directive exactly as it is written above: src/map/MapEnums.h gives
            // #include "map/MapEnums.h". The search is plain text, so an include with other
            // spacing or with angle brackets counts as missing.
            const std::string line = "#include \"" + std::string(folder) + "/" + entry.path().filename().string() + "\"";
            if (source.find(line) == std::string::npos) missing.push_back(line);
        }
    }
    // The directory order is unspecified. Sorting keeps the failure message the same from run to
    // run, and since names are collected first, one failure lists every missing header.
    std::sort(missing.begin(), missing.end());
    EXPECT_TRUE(missing.empty()) << "not included: " << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace Velmora::Test
