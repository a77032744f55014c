// The battle screen's side of the player's hand: what the battle tells of the player's cards goes to the
// hand, and while the hand plays (the policy does not) the player's rounds and picks are the hand's.
#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/BattleScreenInstall.h"
#include "display/CardGenreDisplay.h"
#include "display/CardWidgets.h"
#include "display/GenreTag.h"
#include "display/MapBattlingUICtr.h"
#include "display/ZhenFaSelectUICtr.h"
#include "player/JsonCardModel.h"

namespace Velmora {

namespace {
CardPtr HandCard(BattleActorCtr& side, const JsonCardModel& card) {
    for (const CardPtr& c : side.GetListHand())
        if (c.get() == &card) return c;
    return nullptr;
}
// The screen the hand's prompt route answers to.
MapBattlingScreen* routedBy = nullptr;
}  // namespace

MapBattlingScreen::~MapBattlingScreen() {
    if (routedBy == this) {
        routedBy = nullptr;
        BattleActorLeftUICtr::PromptRoute() = nullptr;
    }
}

BattleActorLeftUICtr* MapBattlingScreen::Hand() {
    MapBattlingUICtr* p = panel_.get();
    if (!p) return nullptr;
    BattleActorLeftUICtr* hand = HandOf(p);
    if (hand && routedBy != this) {
        routedBy = this;
        // The end-of-round prompt is the hand's while it plays, else the policy's.
        BattleActorLeftUICtr::PromptRoute() = [this](BattleActorLeftUICtr* h, int value) {
            if (HandPlays()) h->SelectHandCard(value);
            else EndRoundPrompt(value);
        };
    }
    return hand;
}

bool MapBattlingScreen::HandPlays() { return handPlays && !autoPlay && Entered() && Hand(); }

void MapBattlingScreen::AddCardAnim(BattleActorCtr& side, JsonCardModel& card) {
    auto& mng = DreamBattleMng::Instance();
    if (!mng.IsLeftSide(&side)) {
        UpdateAITopNum();
        return;
    }
    BattleActorLeftUICtr* hand = Entered() ? Hand() : nullptr;
    if (!hand || card.Tid <= 0) return;
    if (CardPtr c = HandCard(side, card)) hand->AddCardAnim(c);
}

void MapBattlingScreen::GiveupCardAnim(BattleActorCtr& side, JsonCardModel& card, bool removed) {
    if (!DreamBattleMng::Instance().IsLeftSide(&side)) {
        UpdateAITopNum();
        return;
    }
    BattleActorLeftUICtr* hand = Entered() ? Hand() : nullptr;
    if (!hand) return;
    if (BattleCardUICtr* w = hand->WidgetOf(&card)) hand->GiveUpCardAnim(w, removed, false);
}

void MapBattlingScreen::UpdateCardNumInfo() {
    if (BattleActorLeftUICtr* hand = Entered() ? Hand() : nullptr) hand->UpdateCardNumInfo();
}

void MapBattlingScreen::StartPlayCard(BattleActorCtr& side, JsonCardModel& card) {
    if (!DreamBattleMng::Instance().IsLeftSide(&side)) return;
    BattleActorLeftUICtr* hand = Entered() ? Hand() : nullptr;
    if (!hand) return;
    // A card played without a widget of its own (a mixed copy) shows no play.
    BattleCardUICtr* w = hand->WidgetOf(&card);
    if (!w) return;
    w->SetDragInfo(0);
    hand->PlayCardAnim(w, card.HaveBattleSpeicalEffect(eCardSpeicalType::NeedRemove), false);
}

void MapBattlingScreen::StopLeftAction(bool stop) {
    if (BattleActorLeftUICtr* hand = Entered() ? Hand() : nullptr) hand->StopAction(stop);
}

void MapBattlingScreen::LeftEndRound() {
    if (BattleActorLeftUICtr* hand = Entered() ? Hand() : nullptr) hand->EndRound();
}

void MapBattlingScreen::PlayerStartSelectCard(eSelectCardType kind, int cardType) {
    if (!HandPlays()) return HeadlessBattleScreen::PlayerStartSelectCard(kind, cardType);
    Hand()->StartSelectCard(kind, cardType);
}

void MapBattlingScreen::PlayerSelectCardAddPower(int cardType, const BattleEffectModel& power) {
    if (!HandPlays()) return HeadlessBattleScreen::PlayerSelectCardAddPower(cardType, power);
    Hand()->SelectCardAddPower(cardType, power);
}

void MapBattlingScreen::OpenZhenFa(const std::shared_ptr<JsonCardModel>& card, BattleActorCtr& side) {
    // The player chooses the count while the hand plays; the policy's battles take the longest wait.
    if (!HandPlays()) return HeadlessBattleScreen::OpenZhenFa(card, side);
    ZhenFaSelectUICtr::OpenZhenFa(card, side);
}

void MapBattlingScreen::CloseZhenFa() {
    HeadlessBattleScreen::CloseZhenFa();
    ZhenFaSelectUICtr::CloseZhenFa();
}

void MapBattlingScreen::PlayerSelectCardMix(JsonCardModel& card, int count, eVariType kind, int cardId) {
    if (!HandPlays()) return HeadlessBattleScreen::PlayerSelectCardMix(card, count, kind, cardId);
    Hand()->SelectCardMix(card, count, kind, cardId);
}

}  // namespace Velmora

namespace Velmora {

void InstallHandProviders() {
    // In the client the player plays the rounds in the window: the hand answers them, not the policy.
    if (auto* screen = dynamic_cast<MapBattlingScreen*>(&BattleScreen())) screen->autoPlay = false;
    // The genre-display switch shows or hides the genre tags on every card face.
    CardGenreDisplay::GenreTagsVisible() = [](bool on) { GenreTag::SetAllVisible(on); };
    // A pressed hand card opens its preview panel.
    BattleCardInfoShowUICtr::Open() = BattleCardInfoShowUICtr::OpenPopupPanel;
    BattleCardInfoShowUICtr::Hide() = BattleCardInfoShowUICtr::ClosePopupPanel;
}

}  // namespace Velmora
