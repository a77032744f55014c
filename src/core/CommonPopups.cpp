/*
 * Opens and drives three popups: a confirm dialog, a description tooltip and a row of reward
 * cells. Static openers pack their arguments into PanelArgs, ask QUISingleton for the panel and
 * cast the result, so a failed open or a panel of another class gives null. Enter reads the
 * arguments back by index and type, which makes the packing order and the stored types a contract
 * between the two sides. Init has to run before Enter, because it fetches the widgets that Enter
 * fills.
 */
#include "core/CommonPopups.h"

#include "core/AppServices.h"
#include "core/CoreText.h"
#include "core/Hooks.h"
#include "core/QExtend.h"
#include "core/QUISingleton.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace Velmora {

// ---------------------------------------------------------------- confirm dialog

CommonSureUICtr* CommonSureUICtr::ShowInfo(const std::string& _Info, const std::string& _One,
                                           std::function<void()> _DelOne, bool _CloseSelf1, const std::string& _Two,
                                           std::function<void()> _DelTwo, bool _CloseSelf2) {
    // Texts and callbacks travel as one shared object in argument 0; Enter keeps that same object,
    // and a click handler can hold it beyond the closing.
    auto info = std::make_shared<CommonInfo>();
    info->info = _Info;
    info->oneInfo = _One;
    info->delOne = std::move(_DelOne);
    info->closeSelf1 = _CloseSelf1;
    info->twoInfo = _Two;
    info->delTwo = std::move(_DelTwo);
    info->closeSelf2 = _CloseSelf2;
    QUIPanel* panel = QUISingleton::Instance().OpenPopup(
        eABType::CommonPrefab, EnumName(QUIName_Common::CommonSureUICtr),
        std::make_shared<const PopupTypes>(PopupTypes{ePopupType::EnterAnim, ePopupType::MaxTop}), {info});
    return dynamic_cast<CommonSureUICtr*>(panel);
}

// Returns null without opening anything when GetCheckTips already holds for _Type. Neither
// callback runs then, so a caller that needs the action must handle null itself.
CommonSureUICtr* CommonSureUICtr::ShowCheckBoxInfo(int _Type, const std::string& _Info, const std::string& _One,
                                                   std::function<void()> _DelOne, bool _CloseSelf1,
                                                   const std::string& _Two, std::function<void()> _DelTwo,
                                                   bool _CloseSelf2) {
    if (AppHooks().GetCheckTips(_Type)) return nullptr;
    CommonSureUICtr* dialog =
        ShowInfo(_Info, _One, std::move(_DelOne), _CloseSelf1, _Two, std::move(_DelTwo), _CloseSelf2);
    // Has to follow ShowInfo, because Enter hides the checkbox and resets checkType.
    if (dialog) dialog->ShowCheckBox(_Type);
    return dialog;
}

void CommonSureUICtr::Init() {
    imgSelf = gameObject()->GetComponent<Engine::Image>();
    texInfo = GetTex("texInfo");
    texOne = GetTex("TexOne");
    texTwo = GetTex("TexTwo");
    Engine::Ref<CommonSureUICtr> self(this);
    btnOne = InitBtnHaveSound("BtnOne", [self] {
        if (self) self->BtnOneClick();
    });
    btnTwo = InitBtnHaveSound("BtnTwo", [self] {
        if (self) self->BtnTwoClick();
    });
    checkbox = GetGo("CheckBox");
    btnCheck = getTog("BtnCheck");
    if (btnCheck) {
        btnCheck->SetIsOnWithoutNotify(false);
        btnCheck->onValueChanged.AddListener([self](bool v) {
            if (self) self->BtnCheckBox(v);
        });
    }
    // Keeps the x that button one has beside button two; Enter moves it to 0 for a one-button
    // dialog and needs this value to put it back.
    if (btnOne) xTwo = btnOne->transform()->localPosition().x;
}

void CommonSureUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    const auto* given = PanelArg<std::shared_ptr<CommonInfo>>(args, 0);
    // A missing or null argument becomes an empty CommonInfo, so info is set from here on; with
    // both labels empty, both buttons stay hidden.
    info = given && *given ? *given : std::make_shared<CommonInfo>();
    if (texInfo) texInfo->SetText(info->info);
    if (texOne) texOne->SetText(info->oneInfo);
    if (texTwo) texTwo->SetText(info->twoInfo);
    if (imgSelf) imgSelf->raycastTarget = false;
    if (checkbox) checkbox->SetActive(false);
    checkType = kCheckNone;
    if (btnOne) {
        Engine::Transform* t = btnOne->transform();
        Engine::Vector3 p = t->localPosition();
        // An empty second label means a one-button dialog, with button one at x 0; otherwise it
        // returns to xTwo.
        t->SetLocalPosition({info->twoInfo.empty() ? 0.0f : xTwo, p.y, p.z});
        btnOne->gameObject()->SetActive(!info->oneInfo.empty());
    }
    if (btnTwo) btnTwo->gameObject()->SetActive(!info->twoInfo.empty());
}

void CommonSureUICtr::SetNoClick() {
    if (imgSelf) imgSelf->raycastTarget = true;
}

void CommonSureUICtr::ShowCheckBox(int _Type) {
    checkType = _Type;
    if (checkbox) checkbox->SetActive(!AppHooks().GetCheckTips(_Type));
}

void CommonSureUICtr::BtnOneClick() {
    // The local copy keeps the CommonInfo alive if closing, or a dialog opened by the callback,
    // replaces info while delOne is still running.
    auto keep = info;
    if (!keep) return;
    // Closing comes before the callback, so a callback that opens this dialog again does not have
    // it closed by the same click.
    if (keep->closeSelf1) CloseSelf();
    if (keep->delOne) keep->delOne();
}

void CommonSureUICtr::BtnTwoClick() {
    auto keep = info;
    if (!keep) return;
    if (keep->closeSelf2) CloseSelf();
    if (keep->delTwo) keep->delTwo();
}

// Stores each change at once under checkType, whichever button is pressed afterwards.
void CommonSureUICtr::BtnCheckBox(bool value) { AppHooks().SetCheckTips(checkType, value); }

// ---------------------------------------------------------------- tooltip

SkillInfoDescUICtr* SkillInfoDescUICtr::OpInfo(const PanelArgs& args) {
    // Both OpenInfo overloads end here; Enter tells them apart by the type of argument 0,
    // std::string or int.
    QUIPanel* panel = QUISingleton::Instance().OpenPopupNoMask(
        eABType::UnlessLoginPrefab, EnumName(QUIName_UnLessLogin::SkillInfoDescUICtr), args);
    return dynamic_cast<SkillInfoDescUICtr*>(panel);
}

SkillInfoDescUICtr* SkillInfoDescUICtr::OpenInfo(const std::string& _Info, Engine::Vector3 _Pos,
                                                 Engine::Vector2 _Offset) {
    return OpInfo({_Info, _Pos, _Offset});
}

SkillInfoDescUICtr* SkillInfoDescUICtr::OpenInfo(int _WeaponId, Engine::Vector3 _Pos, std::function<void()> _Del) {
    return OpInfo({_WeaponId, _Pos, std::move(_Del)});
}

void SkillInfoDescUICtr::Init() {
    if (Engine::Transform* t = GetTra("parent")) parent = t->gameObject()->rectTransform();
    texDesc = GetTex("texDesc");
    Engine::Ref<SkillInfoDescUICtr> self(this);
    btnUse = InitBtnHaveSound("btnUse", [self] {
        if (self) self->BtnUseClick();
    });
    if (Engine::Text* use = GetTex("useText")) use->SetText(CoreText::GetText("使用"));
    sr = getScroll("Scroll View");
    texDesc1 = GetTex("texDesc1");
    if (Engine::Transform* t = GetTra("Scroll View/Viewport/Content")) srParent = t->gameObject()->rectTransform();
}

void SkillInfoDescUICtr::Align(bool centre) {
    const auto anchor = centre ? Engine::TextAnchor::UpperCenter : Engine::TextAnchor::UpperLeft;
    if (texDesc) texDesc->alignment = anchor;
    if (texDesc1) texDesc1->alignment = anchor;
}

void SkillInfoDescUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // Cleared first, so that an early return below cannot leave the callback of an earlier opening
    // behind the use button.
    del = nullptr;
    if (texDesc) texDesc->alignment = Engine::TextAnchor::UpperCenter;
    const Engine::Vector3 pos = PanelArg<Engine::Vector3>(args, 1) ? *PanelArg<Engine::Vector3>(args, 1) : Engine::Vector3{};
    if (const auto* text = PanelArg<std::string>(args, 0); text && !text->empty() && args.size() > 2) {
        if (texDesc) texDesc->SetText(*text);
        const auto* offset = PanelArg<Engine::Vector2>(args, 2);
        // Pivot y 1 puts the top edge at pos, so a plain text hangs down from it; the weapon tip
        // further down uses 0 and grows upwards.
        UpdatePos({0.5f, 1.0f}, pos, offset ? *offset : Engine::Vector2{}, false);
        return;
    }
    const auto* id = PanelArg<int>(args, 0);
    if (!id || *id <= 0) return;
    AppServices::WeaponTip tip;
    if (!AppHooks().GetWeaponTip(*id, tip)) {
        Engine::Log::Warning("tooltip: the player holds no weapon " + std::to_string(*id));
        return;
    }
    if (const auto* action = PanelArg<std::function<void()>>(args, 2)) del = *action;
    std::string desc = tip.desc;
    // The number is joined between two separate lookups, so the lookup keys stay the same whatever
    // the cooldown is.
    if (tip.curCdCool > 0)
        desc += CoreText::GetText("\r\n冷却时间:") + std::to_string(tip.curCdCool) + CoreText::GetText("场战斗");
    if (texDesc) texDesc->SetText(desc);
    UpdatePos({0.5f, 0.0f}, pos, tip.canUse ? Engine::Vector2{0.0f, 70.0f} : Engine::Vector2{0.0f, 10.0f}, tip.canUse);
}

// Measures the text already in texDesc, so SetText must come first. The height is the preferred
// height plus 78: a text of 400 gives 478 and stays plain, while one of 500 gives 578, which
// exceeds kMaxHeight, so it moves to the scroll view and the box stops at 520.
void SkillInfoDescUICtr::UpdatePos(Engine::Vector2 pivot, Engine::Vector3 pos, Engine::Vector2 offset, bool showUse) {
    if (!texDesc) return;
    float h = texDesc->preferredHeight() + 78.0f;
    // An earlier long text may have left it disabled.
    texDesc->SetEnabled(true);
    if (sr) {
        if (h > kMaxHeight) {
            sr->gameObject()->SetActive(true);
            if (texDesc1) texDesc1->SetText(texDesc->text());
            if (auto* dp = texDesc->transform()->parent()) {
                if (auto* rect = dp->gameObject()->rectTransform()) {
                    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, kMaxHeight);
                    rect->SetAnchoredPosition({0.0f, 0.0f});
                }
            }
            // Only disabled, not emptied, because its preferred width is still read below.
            texDesc->SetEnabled(false);
            if (srParent && texDesc1)
                srParent->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                                    texDesc1->preferredHeight() + 5.0f);
            h = kMaxHeight;
        } else {
            sr->gameObject()->SetActive(false);
        }
    }
    // A preferred width of 200 gives 250, so the text is centred in a box 250 wide; 400 gives 450,
    // so it is left-aligned and the box stays at NormalWidth, 370.
    float w = texDesc->preferredWidth() + 50.0f;
    if (NormalWidth > w) {
        Align(true);
    } else {
        Align(false);
        w = NormalWidth;
    }
    if (!parent) return;
    parent->SetPivot(pivot);
    parent->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, h);
    parent->SetPosition(pos);
    if (btnUse) {
        btnUse->gameObject()->SetActive(showUse);
        btnUse->transform()->SetLocalPosition({0.0f, -(h * 0.5f + 30.0f), 0.0f});
    }
    parent->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, w);
    // The offset is added last, to the anchored position that pos produced; a later SetPosition
    // would discard it.
    Engine::Vector2 ap = parent->anchoredPosition();
    parent->SetAnchoredPosition({ap.x + offset.x, ap.y + offset.y});
}

// Call this after opening, because UpdatePos sets both the alignment and the width again. It gives
// even a short text the full width.
void SkillInfoDescUICtr::SetMapDescExtra() {
    Align(false);
    if (parent) parent->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, NormalWidth);
}

void SkillInfoDescUICtr::BtnUseClick() {
    if (!del) return;
    // Copied because closing, or reopening the tooltip from inside the callback, may reset del
    // while it runs.
    auto action = del;
    QUISingleton::Instance().ClosePopupPanel(eABType::UnlessLoginPrefab,
                                             EnumName(QUIName_UnLessLogin::SkillInfoDescUICtr), false);
    action();
}

// ---------------------------------------------------------------- reward popup

GetNormalRewardUICtr* GetNormalRewardUICtr::NormalShowInfo(const std::vector<std::shared_ptr<JsonItemModel>>* items,
                                                           const std::vector<std::shared_ptr<JsonMapModel>>* maps,
                                                           const std::vector<std::shared_ptr<JsonEquipModel>>* equips,
                                                           const std::vector<std::shared_ptr<JsonAvatarModel>>* avatars) {
    // A null list becomes an empty one, so that indices 0 to 3 keep their meaning for Gather. The
    // vectors are copied and share their elements, so the caller's lists need not outlive the
    // call.
    PanelArgs args;
    args.emplace_back(items ? *items : std::vector<std::shared_ptr<JsonItemModel>>{});
    args.emplace_back(maps ? *maps : std::vector<std::shared_ptr<JsonMapModel>>{});
    args.emplace_back(equips ? *equips : std::vector<std::shared_ptr<JsonEquipModel>>{});
    args.emplace_back(avatars ? *avatars : std::vector<std::shared_ptr<JsonAvatarModel>>{});
    QUIPanel* panel = QUISingleton::Instance().OpenPopupNormal(
        eABType::UnlessLoginPrefab, EnumName(QUIName_UnLessLogin::GetNormalRewardUICtr), args);
    return dynamic_cast<GetNormalRewardUICtr*>(panel);
}

GetNormalRewardUICtr* GetNormalRewardUICtr::DreamShowInfo(const std::vector<std::shared_ptr<JsonItemModel>>* items,
                                                          const std::vector<std::shared_ptr<JsonMapModel>>* maps) {
    return NormalShowInfo(items, maps, nullptr, nullptr);
}

// Flattens the lists in argument order: two items and one equip give three goods, with the equip
// at index 2. An argument that is absent or of another type adds nothing; a null element is kept
// and takes a cell.
std::vector<RewardGood> GetNormalRewardUICtr::Gather(const PanelArgs& args) {
    std::vector<RewardGood> goods;
    // The unnamed pointer only carries the type, so that T can be deduced at each call.
    auto add = [&]<class T>(size_t i, const T*) {
        if (const auto* list = PanelArg<std::vector<std::shared_ptr<T>>>(args, i))
            for (const auto& g : *list) goods.emplace_back(g);
    };
    add(0, static_cast<const JsonItemModel*>(nullptr));
    add(1, static_cast<const JsonMapModel*>(nullptr));
    add(2, static_cast<const JsonEquipModel*>(nullptr));
    add(3, static_cast<const JsonAvatarModel*>(nullptr));
    return goods;
}

namespace {
// The reward cells come from the items layer; the start-up test sees them through the registry.
const Hooks::Slot kRewardCells{"GetNormalRewardUICtr.cellUI", "items", "core",
                               [] { return !GetNormalRewardUICtr::cellUI; },
                               [] { GetNormalRewardUICtr::cellUI = nullptr; }};
}  // namespace

void GetNormalRewardUICtr::Init() {
    goPrefab = AppHooks().load->LoadGo(eABType::UnlessLoginPrefab, "GoodUICtr");
    if (Engine::Transform* t = GetTra("parent")) parent = t->gameObject()->rectTransform();
    lists.clear();
}

void GetNormalRewardUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // kMaxShown is the tighter limit: 45 goods pass the first min as 45 and the second as 30, and
    // the last 15 get no cell.
    maxCount = 100;
    const std::vector<RewardGood> goods = Gather(args);
    showCount = std::min(maxCount, static_cast<int>(goods.size()));
    showCount = std::min(showCount, kMaxShown);
    Engine::Transform* row = parent ? static_cast<Engine::Transform*>(parent.get()) : transform();
    // Cells of earlier openings are reused, so lists may be longer than showCount.
    while (static_cast<int>(lists.size()) < showCount) {
        Engine::GameObject* cell = goPrefab.empty() ? Engine::GameObject::CreateUI("GoodUICtr", row)
                                                    : Engine::Instantiate(goPrefab, row, false);
        // Leaves fewer cells than showCount, which is why the later loops also check lists.size().
        if (!cell) break;
        // Bound once at creation, so a reused cell is not bound a second time.
        if (cellUI) cellUI->Bind(cell);
        lists.emplace_back(cell);
    }
    for (size_t i = static_cast<size_t>(showCount); i < lists.size(); ++i) {
        if (!lists[i]) continue;
        if (cellUI) cellUI->Clear(lists[i].get());
        lists[i]->SetActive(false);
    }
    for (int i = 0; i < showCount && i < static_cast<int>(lists.size()); ++i) {
        Engine::GameObject* cell = lists[static_cast<size_t>(i)].get();
        if (!cell) continue;
        // Exit reverses the sibling order and hands the cells to FlyToBag, so parent, scale and
        // order are all set again here.
        cell->transform()->SetParent(row, false);
        cell->transform()->SetLocalScale(1.0f);
        cell->transform()->SetAsLastSibling();
        cell->SetActive(true);
    }
    if (parent) QExtend::ForceRebuildLayoutImmediate(parent.get());
    for (int i = 0; i < showCount && i < static_cast<int>(lists.size()); ++i)
        if (cellUI && lists[static_cast<size_t>(i)]) cellUI->Show(lists[static_cast<size_t>(i)].get(), goods[static_cast<size_t>(i)]);
    // Four cells give 4 * 105 = 420.
    if (parent)
        parent->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                          static_cast<float>(showCount) * kCellWidth);
}

void GetNormalRewardUICtr::Exit() {
    QUIPanel::Exit();
    // Outside a run, or during a battle, the cells stay as they are for the next Enter.
    if (!AppHooks().OnDreaming() || AppHooks().IsBattling()) return;
    bool triggered = false;
    Engine::Transform* row = parent ? static_cast<Engine::Transform*>(parent.get()) : transform();
    for (int i = std::min(showCount, static_cast<int>(lists.size())) - 1; i >= 0; --i) {
        Engine::GameObject* cell = lists[static_cast<size_t>(i)].get();
        if (!cell) continue;
        // Once one cell has triggered a guide, the rest are not tested, but they still fly to the
        // bag.
        if (!triggered && cellUI) triggered = cellUI->GuideTest(cell);
        if (cellUI) cellUI->HideName(cell);
        cell->transform()->SetParent(row, false);
        cell->transform()->SetLocalScale(1.0f);
        cell->transform()->SetAsLastSibling();
        if (cellUI) cellUI->FlyToBag(cell, row);
    }
}

void GetNormalRewardUICtr::End() {
    // Covers the hidden spare cells too, which Exit leaves in place for reuse.
    for (auto& cell : lists)
        if (cell) Engine::Destroy(cell.get());
    lists.clear();
}

}  // namespace Velmora
