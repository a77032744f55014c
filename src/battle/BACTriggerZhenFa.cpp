// The holder's formations: laying them down, taking them off, copying and destroying them.
#include <algorithm>

#include "battle/BACTriggerCtr.h"
#include "battle/BattleZhenFaCtr.h"
#include "core/QTool.h"

namespace Velmora {

// The formation gets its owner and its slot in listZhenFa before CheckDeal runs, so a formation
// that fires at once is already listed. The local pointer keeps it alive through that call even if
// firing takes it off the list.
void BACTriggerCtr::AddZhenFa(CardPtr _Card, std::shared_ptr<const TplCardFormation> _Formation, int _Num) {
    auto zhenfa = std::make_shared<BattleZhenFaCtr>();
    zhenfa->Init(isLeft, std::move(_Card), std::move(_Formation), _Num);
    zhenfa->SetOwner(owner_);
    listZhenFa.push_back(zhenfa);
    others_ |= kOthersHeld;
    UpdateTopCard();
    UpdateCardNumInfo();
    // A formation laid down at 0 fires at once.
    zhenfa->CheckDeal(nullptr);
}

// Matches by object address, so a copy made from the same card is not taken off in its place. The
// displays are refreshed even when nothing matched; the result tells whether something was
// removed.
bool BACTriggerCtr::RemoveZhenFa(BattleZhenFaCtr* _Zhenfa) {
    const auto it = std::find_if(listZhenFa.begin(), listZhenFa.end(),
                                 [_Zhenfa](const std::shared_ptr<BattleZhenFaCtr>& z) { return z.get() == _Zhenfa; });
    const bool found = it != listZhenFa.end();
    if (found) {
        listZhenFa.erase(it);
        NoteOthers();
    }
    UpdateTopCard();
    UpdateCardNumInfo();
    return found;
}

std::vector<std::shared_ptr<BattleZhenFaCtr>> BACTriggerCtr::GetNoCopyZhenFa() const {
    std::vector<std::shared_ptr<BattleZhenFaCtr>> out;
    for (const auto& z : listZhenFa)
        if (z && !z->IsCopy()) out.push_back(z);
    return out;
}

void BACTriggerCtr::CopyAllZhenFa() {
    // The originals are gathered into a separate list first, because appending to listZhenFa while
    // walking it could invalidate the iterators. Two originals among three formations add two
    // entries, making five.
    const auto originals = GetNoCopyZhenFa();
    if (originals.empty()) return;
    for (const auto& z : originals) listZhenFa.push_back(z->Copy());
    others_ |= kOthersHeld;
    UpdateTopCard();
    UpdateCardNumInfo();
}

void BACTriggerCtr::RangeCopyZhenFa(int _Num) {
    const auto originals = GetNoCopyZhenFa();
    if (originals.empty()) return;
    const int count = static_cast<int>(originals.size());
    // The request is capped at the number of originals: asking for 5 with 3 laid down passes 3.
    // The range test below guards the indexing against whatever indexes come back.
    for (int index : QTool::RangeIntMore(count, std::min(_Num, count)))
        if (index >= 0 && index < count) {
            listZhenFa.push_back(originals[static_cast<size_t>(index)]->Copy());
            others_ |= kOthersHeld;
        }
    UpdateTopCard();
    UpdateCardNumInfo();
}

// Picks among all laid formations, copies included, unlike the copying methods, which start from
// originals only.
void BACTriggerCtr::RangeKillZhenFa() {
    if (listZhenFa.empty()) return;
    const int index = QTool::RandomNext(nullptr, 0, static_cast<int>(listZhenFa.size()));
    if (index < 0 || index >= static_cast<int>(listZhenFa.size())) return;
    // Holding a pointer of its own keeps the formation alive while RemoveSelf runs, since the list
    // may drop its entry during that call.
    const auto victim = listZhenFa[static_cast<size_t>(index)];
    victim->RemoveSelf(false);
}

}  // namespace Velmora
