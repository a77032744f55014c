#pragma once
// The strips of cards that stay in play (summoned pets, formation cards, breeding cards) at the top of a
// battle, one per side: one small card face per card.
#include <memory>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Template.h"

namespace Velmora {

class CardModel;
class IOtherCard;

class BaseCardUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Button> btnInfo;
    Engine::Ref<Engine::Image> imgBg, imgInfo, imgBgInfo;
    Engine::Ref<Engine::Text> texNum, texLin;
    std::shared_ptr<CardModel> card;
    IOtherCard* other = nullptr;

    void Init();
    void HideInfo();
    void ShowInfo(IOtherCard& record);
    void BtnInfoClick();
};

class TopCardInfoUICtr : public QUIBase {
public:
    std::vector<Engine::Ref<BaseCardUICtr>> listCardBuff;

    void Init();
    void BattleStart() { updateTopInfo(0); }
    void UpdateCardBuff(const std::vector<IOtherCard*>& cards);
    void updateTopInfo(int n);
    int GetShowCount() const;
    Engine::Vector3 GetNextPos();

private:
    Engine::ObjectTemplate cellTpl_;
};

}  // namespace Velmora
