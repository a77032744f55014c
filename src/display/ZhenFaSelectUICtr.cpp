/*
 * Lets the player pick the starting count of formation cards, one card at a time. OpenZhenFa
 * either plays a card at once or queues it with its side and opens the popup. Enter calls
 * CheckCount, which fills the buttons for the front card; BtnClick applies the choice, removes
 * that card and calls CheckCount again until the queue is empty and the popup closes. The two
 * static queues run in parallel, so every push, pop and clear has to touch both.
 */
#include "display/ZhenFaSelectUICtr.h"

#include "battle/BattleActorCtr.h"
#include "core/AppTypes.h"
#include "core/QUISingleton.h"
#include "engine/ui/UI.h"
#include "player/JsonCardModel.h"
#include "templates/TplCardFormation.h"
#include "text/I18n.h"

namespace Velmora {

std::deque<std::shared_ptr<JsonCardModel>> ZhenFaSelectUICtr::queCards;
std::deque<BattleActorCtr*> ZhenFaSelectUICtr::queCtr;

namespace {
std::shared_ptr<const TplCardFormation> RowOf(const JsonCardModel& c) { return TplCardFormation::GetTpl(c.GetYingYangTid()); }
int Level(const JsonCardModel& c) { return c.GetHaveLevel() ? 1 : 0; }
}  // namespace

std::vector<int> ZhenFaSelectUICtr::Choices(const TplCardFormation& row, int haveLevel) {
    // Integer division counts the whole steps that fit: min 2, max 9, step 3 gives k = 2 and the
    // choices 2, 5, 8. With max 20 the limit of four buttons ends the list at 11, short of the
    // maximum.
    std::vector<int> out;
    const int min = row.GetMin(haveLevel), max = row.GetMax(haveLevel), step = row.numInterval;
    // A row without steps offers nothing to choose.
    if (step < 1) return out;
    const int k = (max - min) / step;
    for (int i = 1; i <= 4 && i - 1 <= k; ++i) out.push_back(min + (i - 1) * step);
    return out;
}

void ZhenFaSelectUICtr::OpenZhenFa(const std::shared_ptr<JsonCardModel>& cardRecord, BattleActorCtr& side) {
    if (!cardRecord) return;
    // A free play skips the popup and takes the row's largest count. The flag is cleared
    // afterwards even when the card has no row, so the next play asks again.
    if (cardRecord->IsFreePlayZhenFa()) {
        if (auto row = RowOf(*cardRecord)) side.AddZhenFa(cardRecord, row, row->GetMax(Level(*cardRecord)));
        cardRecord->SetFreePlayZhenFa(false);
        return;
    }
    // Read before the push: a queue that already held cards has its popup opened already, and
    // CheckCount will reach this card in turn. The push comes before opening because Enter reads
    // the front.
    const bool wasEmpty = queCards.empty();
    queCards.push_back(cardRecord);
    queCtr.push_back(&side);
    if (wasEmpty) QUISingleton::Instance().OpenPopupEnterAnim(eABType::DreamPrefab, kPanelName);
}

void ZhenFaSelectUICtr::CloseZhenFa() {
    if (QUISingleton::Instance().GetUI(eABType::DreamPrefab, kPanelName))
        QUISingleton::Instance().ClosePopupPanel(eABType::DreamPrefab, kPanelName, false);
    // Cleared here as well, since waiting cards must go even if no popup was found.
    queCards.clear();
    queCtr.clear();
}

void ZhenFaSelectUICtr::Init() {
    for (int i = 0; i < 4; ++i) {
        texNum[i] = GetTex("tex" + std::to_string(i + 1));
        Engine::Ref<ZhenFaSelectUICtr> self(this);
        btn[i] = InitBtnHaveSound("btn" + std::to_string(i + 1), [self, i] {
            if (self) self->BtnClick(i + 1);
        });
    }
    if (Engine::Text* d = GetTex("texDesc")) d->SetText(I18n::GetText("请选择阵法卡计数"));
}

void ZhenFaSelectUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    CheckCount();
}

void ZhenFaSelectUICtr::Exit() {
    QUIPanel::Exit();
    // Closed any other way than by a choice: the cards still waiting are dropped.
    queCards.clear();
    queCtr.clear();
}

void ZhenFaSelectUICtr::CheckCount() {
    // Rows a card has no formation data for are passed over.
    while (!queCards.empty() && !(queCards.front() && RowOf(*queCards.front()))) {
        queCards.pop_front();
        if (!queCtr.empty()) queCtr.pop_front();
    }
    if (queCards.empty()) {
        CloseSelf();
        return;
    }
    // The card stays at the front of the queue while it is on offer; BtnClick removes it once the
    // choice is applied.
    cardModel = queCards.front();
    actor = queCtr.empty() ? nullptr : queCtr.front();
    card = RowOf(*cardModel);
    const int level = Level(*cardModel);
    const std::vector<int> choices = Choices(*card, level);
    for (int i = 0; i < 4; ++i) {
        const bool shown = i < static_cast<int>(choices.size());
        if (btn[i]) btn[i]->gameObject()->SetActive(shown);
        if (texNum[i]) texNum[i]->SetText(card->GetDescSelect(shown ? i : -1, level));
    }
}

void ZhenFaSelectUICtr::BtnClick(int i) {
    if (!card || !cardModel) return;
    const std::vector<int> choices = Choices(*card, Level(*cardModel));
    // Buttons count from 1 and choices from 0: with 2, 5, 8 on offer, button 2 gives 5. A button
    // past the end gives 0.
    const int count = i - 1 < static_cast<int>(choices.size()) ? choices[static_cast<size_t>(i - 1)] : 0;
    if (actor) actor->AddZhenFa(cardModel, card, count);
    if (!queCards.empty()) queCards.pop_front();
    if (!queCtr.empty()) queCtr.pop_front();
    CheckCount();
}

}  // namespace Velmora
