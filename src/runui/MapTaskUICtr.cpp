/*
 * Shows the run's current contract as an icon and turns a tap on it into a one-option contract
 * event. Init has to run first, because it finds the images by child name and wires the button.
 * Show then stores the contract in task and hides the whole object when there is none or it is
 * finished. BtnInfoClick later reads the same task, so a tap works on whatever the last Show
 * stored.
 */
#include "runui/MapTaskUICtr.h"

#include "assets/QLoad.h"
#include "core/QExtend.h"
#include "core/QTool.h"
#include "engine/Tween.h"
#include "map/MapEventData.h"
#include "map/MapEventGenMng.h"
#include "map/MapItemData.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"

namespace Velmora {

void MapTaskUICtr::Init() {
    auto child = [this](std::string_view name) {
        Engine::Transform* t = QTool::FindChildRecursive(name, transform());
        return t ? t->gameObject() : nullptr;
    };
    if (auto* go = child("imgInfo")) imgInfo = Engine::Ref<Engine::Image>(go->GetComponent<Engine::Image>());
    if (auto* go = child("imgState")) imgState = Engine::Ref<Engine::Image>(go->GetComponent<Engine::Image>());
    button = Engine::Ref<Engine::Button>(gameObject()->GetComponent<Engine::Button>());
    if (button) {
        Engine::Ref<MapTaskUICtr> self(this);
        QExtend::AddEventOnBtnHaveSound(button.get(), [self] {
            if (self) self->BtnInfoClick();
        });
    }
    sprInfo = {QLoad::LoadSprite(eABType::DreamSprite, "hetong_tanhao"), QLoad::LoadSprite(eABType::DreamSprite, "hetong_wenHao")};
    // Read the scale before zeroing it: it is the tween's target, and reading it afterwards would
    // make the icon grow from zero to zero.
    localScale = transform()->localScale();
    transform()->SetLocalScale(Engine::Vector3::zero());
    Engine::Tweens::Scale(transform(), localScale, 0.3f).SetEase(Engine::Ease::Linear);
}

void MapTaskUICtr::Show(const DreamPlayerMng& player) {
    // Without playerData the contract is not asked for at all, and the null task hides the icon.
    task = player.playerData ? player.GetHeTong() : nullptr;
    if (!task || task->isFinsh) {
        ShowOrHide(false);
        return;
    }
    ShowOrHide(true);
    if (imgInfo) {
        imgInfo->SetSprite(QLoad::LoadSprite(eABType::DreamSprite, "taskHeTong"));
        imgInfo->SetNativeSize();
    }
    if (imgState && sprInfo.size() == 2) {
        imgState->SetSprite(sprInfo[task->isFinsh ? 1 : 0]);
        imgState->SetNativeSize();
    }
}

void MapTaskUICtr::ShowOrHide(bool show) { gameObject()->SetActive(show); }

std::shared_ptr<MapItemData> MapTaskUICtr::ContractNode(const CacheHeTongInfo& t) {
    auto node = std::make_shared<MapItemData>();
    node->SetNoSendServer();
    auto event = MapEventGenMng::Instance().GetEvent(eMapEventType::HeTong);
    if (!event) return nullptr;
    auto option = std::make_shared<MapEventSelectData>();
    // A cardId of -1 marks an equipment contract, so the option carries equipId; with cardId 12 it
    // would be a ConCard option for 12.
    if (t.cardId == -1) option->SetEffectType(static_cast<int>(eMapEventEffectType::AddEquip), t.equipId);
    else option->SetEffectType(static_cast<int>(eMapEventEffectType::ConCard), t.cardId);
    event->AddSelect(std::vector<MapEventSelectPtr>{option});
    event->SetAllSelect();
    node->SetEventData(event);
    return node;
}

void MapTaskUICtr::BtnInfoClick() {
    if (!task) return;
    if (auto node = ContractNode(*task)) DreamMapMng::Instance().MapEventClick(node, 0);
}

}  // namespace Velmora
