/*
 * Connects the run pages to the systems that open them. Page classes go into the component
 * registry by name, the deck page's card taps lead to the card detail popup, and weapon use and
 * map events lead to the deck page. PagesChoosers wraps the chooser found in the map event hooks,
 * answers two of its calls itself and passes the others on. It wraps what is installed at that
 * moment, so the chooser it should forward to has to be in place before InstallRunPages runs.
 */
#include "runui/RunPagesInstall.h"

#include <memory>
#include <type_traits>

#include "cards/CardModel.h"
#include "display/BattleCardInfoUICtr.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "items/WeaponItemUICtr.h"
#include "map/events/MapEventRun.h"
#include "login/HomeServices.h"
#include "runui/DreamArmyUICtr.h"
#include "runui/DreamlandBattlePreviewUICtr.h"
#include "runui/DreamlandEventUICtr.h"
#include "runui/EndDreamlandUICtr.h"
#include "runui/MapEquipPageUICtr.h"
#include "runui/mapAffixSelectUICtr.h"
#include "runui/MapCardsPageUICtr.h"
#include "runui/RunPages.h"

namespace Velmora {

namespace {

// The run's choosers with the deck page and the equipment page of these screens; everything else is
// asked of the choosers installed before.
class PagesChoosers : public IMapEventChoosers {
public:
    // inner must not be null, since the forwarding methods use it unchecked. InstallRunPages
    // ensures this by passing a plain IMapEventChoosers when no chooser is installed.
    explicit PagesChoosers(std::shared_ptr<IMapEventChoosers> inner) : inner_(std::move(inner)) {}

    // This and OpenEquipPage are answered here; the wrapped chooser is not told about them.
    void OpenCardsPage(eMapCardPageType mode, PageDone done, int specialId) override {
        RunPages::OpenCardsPage(mode, std::move(done), specialId);
    }
    void OpenEquipPage() override { RunPages::OpenEquipPage(); }

    // From here on the methods only forward. The base class has usable defaults of its own, so a
    // virtual method added to it without a forward here would still compile, but would answer with
    // the default instead of asking inner_.
    void RealShowCardInfo(int count, std::int64_t seed, bool high, eMapEventEffectType effectType,
                          const std::string& btnText, bool closeSelf, CardChosen chosen) override {
        inner_->RealShowCardInfo(count, seed, high, effectType, btnText, closeSelf, std::move(chosen));
    }
    void CloseCardFind() override { inner_->CloseCardFind(); }
    void RealShowEquipInfo(EquipChosen chosen, std::int64_t seed, int count, int kind) override {
        inner_->RealShowEquipInfo(std::move(chosen), seed, count, kind);
    }
    void UpgeadeEquip(bool upgrade, EquipDone done) override { inner_->UpgeadeEquip(upgrade, std::move(done)); }
    void GetGuideReward(int index) override { inner_->GetGuideReward(index); }
    int GetEventAddOneRange(eMapEventType type) const override { return inner_->GetEventAddOneRange(type); }
    std::string GetCardEffectRuleText(int id) const override { return inner_->GetCardEffectRuleText(id); }
    void ShowGamble(std::int64_t seed, std::shared_ptr<const TplMapEvent> tpl, int choiceId,
                    std::function<void(bool)> done) override {
        inner_->ShowGamble(seed, std::move(tpl), choiceId, std::move(done));
    }
    std::optional<std::string> GetPowerEffectName(int powerId) const override { return inner_->GetPowerEffectName(powerId); }
    int GetCurProgress() const override { return inner_->GetCurProgress(); }
    void SeeOblivion() override { inner_->SeeOblivion(); }
    int GetTalentAltarEffectNum(eMapEventEffectType type) const override { return inner_->GetTalentAltarEffectNum(type); }
    int GetCardShopPrice(int cardId) const override { return inner_->GetCardShopPrice(cardId); }
    int GetEquipShopPrice(int itemId, std::int64_t seed) const override { return inner_->GetEquipShopPrice(itemId, seed); }
    int GetCorpseCardIndex() const override { return inner_->GetCorpseCardIndex(); }
    void FinshCorpseCardIndex() override { inner_->FinshCorpseCardIndex(); }
    bool ShowAds() const override { return inner_->ShowAds(); }
    bool Have68MonthCard() const override { return inner_->Have68MonthCard(); }
    void StartLookAds(int kind, std::function<void()> watched) override { inner_->StartLookAds(kind, std::move(watched)); }
    int GetGuideStepId() const override { return inner_->GetGuideStepId(); }
    void SetHuoban() override { inner_->SetHuoban(); }
    void ShowEquipUpgrade(std::shared_ptr<IMapEquipPiece> piece, std::function<void()> confirm) override {
        inner_->ShowEquipUpgrade(std::move(piece), std::move(confirm));
    }

private:
    // Shared ownership keeps the wrapped chooser alive after its place in the hooks is taken by
    // this object.
    std::shared_ptr<IMapEventChoosers> inner_;
};

template <class T>
void Reg(const char* name) {
    // The first class registered under a name stays, which lets the install run more than once.
    if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<T>(name);
}

}  // namespace

// The strings are lookup keys, so an odd spelling such as EvenItemtUICtr must stay the same
// wherever that name is used.
void InstallRunPages() {
    Reg<EndDreamlandUICtr>("EndDreamlandUICtr");
    Reg<EndScoreItemUICtr>("EndScoreItemUICtr");
    Reg<EndEventItemUICtr>("EndEventItemUICtr");
    Reg<MapCardsPageUICtr>("MapCardsPageUICtr");
    Reg<MapEquipPageUICtr>("MapEquipPageUICtr");
    Reg<DreamArmyUICtr>("DreamArmyUICtr");
    Reg<mapAffixSelectUICtr>("mapAffixSelectUICtr");
    Reg<mapAffixSelectItem>("mapAffixSelectItem");
    Reg<DreamlandBattlePreviewUICtr>("DreamlandBattlePreviewUICtr");
    Reg<FirstPassDreamUICtr>("FirstPassDreamUICtr");
    Reg<DreamlandEventUICtr>("DreamlandEventUICtr");
    Reg<EventGetItemUICtr>("EventGetItemUICtr");
    Reg<EvenItemtUICtr>("EvenItemtUICtr");
    // The red dot of an area's claimable goal rewards.
    HomeHooks().DreamlandEventHaveInfo = [](int area) { return DreamlandEventUICtr::HaveInfo(area); };
    // The deck page's cards open the card detail popup, whose action button carries the page's action out.
    MapCardsPageUICtr::openDetail = [](CardDetailRequest r) {
        auto* popup = BattleCardInfoUICtr::ShowInfoNormal(r.card, nullptr, r.displayMode, false, false, r.owned);
        if (!popup) {
            Engine::Log::Error("deck page: no card detail popup; the action is carried out at once");
            // A request without an action only wanted to show the card, so there is nothing to
            // carry out without the popup.
            if (r.action == eMapCardPageType::None) return;
            // The action itself runs even when no confirm is set. Confirm is called only if
            // CarryOut gives a result, whose two parts are the card and its report text.
            if (auto done = MapCardsPageUICtr::CarryOut(r.action, r.card, r.specialId); done && r.confirm)
                r.confirm(done->first, done->second);
            return;
        }
        if (r.showYinYang) popup->ShowYinYang();
        // The popup gets its action button only when there is both an action to offer and a
        // receiver for its result.
        if (r.action != eMapCardPageType::None && r.confirm) {
            // The request is a by-value parameter that is gone once this lambda returns, while the
            // button may be pressed much later, so the callback is copied out for the inner lambda
            // to own.
            auto confirm = r.confirm;
            popup->ShowExtraInfo(r.action, [confirm](std::shared_ptr<CardModel> c, std::string text) { confirm(std::move(c), text); },
                                 r.specialId);
        }
    };
    // This copy holds the present chooser while its slot in the hooks is overwritten below.
    auto inner = MapEventHooks().choosers;
    // The cast keeps a second install from wrapping a PagesChoosers in another one. An empty slot
    // also fails the cast, and then a plain IMapEventChoosers becomes the inner chooser.
    if (!std::dynamic_pointer_cast<PagesChoosers>(inner))
        MapEventHooks().choosers = std::make_shared<PagesChoosers>(inner ? inner : std::make_shared<IMapEventChoosers>());
    // A weapon's use during a run: the deck page in its upgrade (3) or removal (4) mode.
    WeaponUseHooks().OpenCardPage = [](int pageType, std::function<void(std::shared_ptr<CardModel>, const std::string&)> done) {
        // The page type arrives as an int and is cast unchecked, so it must be a value of
        // eMapCardPageType. The special id is unused on this path and passed as 0.
        RunPages::OpenCardsPage(static_cast<eMapCardPageType>(pageType), std::move(done), 0);
    };
}

}  // namespace Velmora
