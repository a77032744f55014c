// The holder's summons: calling them, lengthening their stay, their places and their removal.
#include <algorithm>

#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattlePetCtr.h"
#include "battle/BattleServices.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "player/JsonCardModel.h"
#include "templates/TplCardFormation.h"
#include "templates/TplHero.h"
#include "templates/TplRunServices.h"

namespace Velmora {

// Installs a hook that forwards a side's summon card to AddPet on that side's holder. A side
// without a holder ignores the card.
void InstallPetRules() {
    BattleActorCtr::AddPetHook = [](BattleActorCtr& side, const CardPtr& card) {
        if (BACTriggerCtr* holder = side.TriggerCtr()) holder->AddPet(card);
    };
}

// A key in dicPet with a null value means that summon was called before but is not present now.
// Calling one that is present lengthens its stay instead of making a second.
void BACTriggerCtr::AddPet(const CardPtr& _CarInfo) {
    if (!_CarInfo) return;
    const int key = _CarInfo->GetYingYangTid();
    if (!dicPet.ContainsKey(key)) {
        dicPet.Set(key, nullptr);
        others_ |= kOthersHeld;
    }
    const auto tpl = TplCardSummon::GetTpl(key);
    if (!tpl) {
        Engine::Log::Error("召唤模板不存在: " + std::to_string(key));
        return;
    }
    // The stay is the template's rounds for the card's star plus the card's own bonus: 2 and 1
    // give 3 rounds, which are either added to a present summon or given to a new one.
    const int rounds = tpl->GetRealRound(_CarInfo->Star) + _CarInfo->GetZhaoHuanRound();
    if (auto* present = dicPet.Find(key); present && *present) {
        (*present)->AddRoundCount(rounds);
        UpdateTopCard();
        return;
    }
    // Checked after the lengthening above, so a full field still lets a present summon stay longer
    // and only refuses a new one.
    if (static_cast<int>(getPetList().size()) >= TplCardSummon::MaxCount) return;
    const auto hooks = TplRunHooks().GetHeroConfig;
    const auto hero = hooks ? hooks(_CarInfo->Tid) : nullptr;
    if (!hero || !owner_) return;
    const int place = getSuitPetIndex();
    // The figure has to be built first; if that fails, the key keeps its null entry and takes up
    // no place.
    if (!BattleView().BuildPetFigure(*owner_, place, hero->id, hero->GetModelName())) return;
    auto pet = std::make_shared<BattlePetCtr>();
    pet->Init(isLeft, owner_, _CarInfo->Star, tpl, rounds, _CarInfo->GetHaveLevel(), place);
    dicPet.Set(key, pet);
    others_ |= kOthersHeld;
    AddTopCardAnim(*_CarInfo);
}

std::vector<int> BACTriggerCtr::getPetList() const {
    std::vector<int> out;
    for (const auto& [key, pet] : dicPet)
        if (pet) out.push_back(key);
    return out;
}

// Returns the lowest place no present summon uses: with 0 and 2 taken it gives 1. It also gives 0
// when every place is taken, so the caller must check the count first, as AddPet does.
int BACTriggerCtr::getSuitPetIndex() {
    listIndex.clear();
    for (const auto& [key, pet] : dicPet)
        if (pet) listIndex.push_back(pet->GetIndex());
    for (int i = 0; i < TplCardSummon::MaxCount; ++i)
        if (std::find(listIndex.begin(), listIndex.end(), i) == listIndex.end()) return i;
    return 0;
}

void BACTriggerCtr::RemovePet(int _Index, int _Id) {
    (void)_Index;
    // The value is set to null rather than the key erased, which is why getPetList and the loops
    // here test each entry.
    if (dicPet.ContainsKey(_Id)) dicPet.Set(_Id, nullptr);
    UpdateTopCard();
}

void BACTriggerCtr::RangeKillPet() {
    const auto present = getPetList();
    if (present.empty()) return;
    const int pick = QTool::RandomNext(nullptr, 0, static_cast<int>(present.size()));
    if (pick < 0 || pick >= static_cast<int>(present.size())) return;
    if (auto* pet = dicPet.Find(present[static_cast<size_t>(pick)]); pet && *pet) {
        // This copy of the pointer keeps the summon alive until RemoveSelf returns, even if its
        // entry in dicPet is set to null meanwhile.
        const auto keep = *pet;
        keep->RemoveSelf();
    }
    UpdateTopCard();
}

void BACTriggerCtr::PetAddRound(int _Count) {
    for (const auto& [key, pet] : dicPet)
        if (pet) pet->AddRoundCount(_Count);
    if (!dicPet.Empty()) UpdateTopCard();
}

}  // namespace Velmora
