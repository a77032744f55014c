// The client's start-up replaces every service default for which a provider exists.
#include <gtest/gtest.h>

#include "app/Providers.h"
#include "assets/QFileSystem.h"
#include "core/AppServices.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {
namespace {

class WiringTest : public EngineFixture {};

TEST_F(WiringTest, AssetLayerProvidersAreInstalled) {
    ResetAppServices();
    InstallProviders();
    AppServices& app = AppHooks();
    ASSERT_NE(app.loading, nullptr);
    ASSERT_NE(app.downHelp, nullptr);
    ASSERT_NE(app.load, nullptr);
    EXPECT_EQ(dynamic_cast<NullLoadingMng*>(app.loading.get()), nullptr);
    EXPECT_EQ(dynamic_cast<NoDownload*>(app.downHelp.get()), nullptr);
    EXPECT_EQ(dynamic_cast<BundleQLoad*>(app.load.get()), nullptr);
    ResetAppServices();
}

}  // namespace
}  // namespace Velmora::Test
