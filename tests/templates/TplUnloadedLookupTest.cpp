// Lookups of a kind that is not registered raise the not-loaded error, before the first loading and after
// ClearInfo alike.
#include <functional>
#include <string>
#include <vector>

#include "TplFixtures.h"
#include "templates/TplAvatar.h"
#include "templates/TplCard.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplSect.h"

namespace Velmora {
namespace {

// One static lookup together with the kind it reads. The call drops its result, because these
// tests look at whether it raises and not at what it answers.
struct Lookup {
    const char* name;
    eTplType kind;
    std::function<void()> call;
};

std::vector<Lookup> Lookups() {
    using P = ePlayerProperty;
    return {
        {"TplHero::GetTpl", eTplType::HeroInfo, [] { TplHero::GetTpl(1); }},
        {"TplHeroSkin::GetTpl", eTplType::HeroSkin, [] { TplHeroSkin::GetTpl(1); }},
        {"TplStarProps::GetProp", eTplType::Star_Props, [] { TplStarProps::GetProp(P::Hp, 1); }},
        {"TplUpgradeStar::GetHeroNum", eTplType::UpgradeStar, [] { TplUpgradeStar::GetHeroNum(1, 1); }},
        {"TplZhanHunUpgrade::GetInfo", eTplType::ZhanHunUpgrade, [] { TplZhanHunUpgrade::GetInfo(P::Hp, 1); }},
        {"TplHero::GetHerosByExchangeType", eTplType::HeroInfo, [] { TplHero::GetHerosByExchangeType(1); }},
        {"TplYinyangCard::GetTplsByOrigin", eTplType::yinyang_card, [] { TplYinyangCard::GetTplsByOrigin(1); }},
        {"TplAvatar::GetTplAvatars", eTplType::Avatar, [] { TplAvatar::GetTplAvatars(1); }},
        {"TplSectTreasure1::GetTpl", eTplType::SectTreasure1, [] { TplSectTreasure1::GetTpl(1, 1); }},
        {"TplSectTreasure2::GetTpl", eTplType::SectTreasure2, [] { TplSectTreasure2::GetTpl(1, 1); }},
    };
}

class TplUnloadedLookupTest : public Test::CoreTplFixture {};

// Covers three states: no registry yet, a registry without the wanted kind, and a registry that
// was cleared. Lookups that keep their own index must not answer from it in any of them.
TEST_F(TplUnloadedLookupTest, BeforeLoadingAndAfterAClearTheyRaise) {
    for (const auto& l : Lookups()) EXPECT_THROW(l.call(), TplNotLoadedError) << l.name << " before loading";
    // Buff is the kind of none of the listed lookups, so a registry exists while each of their
    // kinds is still missing.
    Load({{eTplType::Buff, "[]"}});
    for (const auto& l : Lookups()) EXPECT_THROW(l.call(), TplNotLoadedError) << l.name << " without its kind";
    TplTool::Instance().ClearInfo();
    for (const auto& l : Lookups()) EXPECT_THROW(l.call(), TplNotLoadedError) << l.name << " after a clear";
}

TEST_F(TplUnloadedLookupTest, AnEmptyLoadedKindAnswersNothing) {
    for (const auto& l : Lookups()) {
        // Starts every round from nothing, so the lookup's own kind is the only one loaded. A
        // lookup that also needed a second kind would raise here.
        Velmora::Test::FreshTplState();
        Load({{l.kind, "[]"}});
        EXPECT_NO_THROW(l.call()) << l.name;
    }
}

}  // namespace
}  // namespace Velmora
