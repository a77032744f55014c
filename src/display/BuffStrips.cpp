/*
 * Shows a side's buffs in two ways: as a strip of icons and as a popup with one described line per
 * entry. Both take the entries from the side's GetBuffAddSpecial, keep those that are BuffModels,
 * and reuse a pool of widgets that grows on demand and hides its surplus. SetInfo ties a strip to
 * a side and UpdateBuffInfo rebuilds it from there, while the popup receives its side as the
 * argument of Open and is filled in Enter. The entries are handled as plain pointers, so the list
 * they came from has to outlive their use.
 */
#include "display/BuffStrips.h"

#include <cmath>

#include "battle/BattleActorCtr.h"
#include "battle/buffs/BuffModel.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "display/BattleSprites.h"
#include "display/MapBattlingUICtr.h"
#include "display/QHudTextMng.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "run/DreamMapMng.h"
#include "templates/TplMap.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
// Null for a buff that is not a BuffModel; callers skip those, so they take no place in the strip
// or popup. The result does not own the buff.
BuffModel* AsModel(const BuffPtr& b) { return dynamic_cast<BuffModel*>(b.get()); }
}  // namespace

// ---- one icon ----

void BuffItemUICtr::Init(float width) {
    imgIcon = GetImg("ImgIcon");
    texDesc = GetTex("TexDesc");
    normalLength = width;
    // New icons start hidden, and UpdateBuffInfo switches them on once they have an entry.
    gameObject()->SetActive(false);
}

void BuffItemUICtr::SetBuffInfo(BuffModel* entry) {
    buff = entry;
    UpdateUI();
}

void BuffItemUICtr::UpdateUI() {
    // Without an entry the icon keeps its last text and sprite, so hiding it is left to the strip.
    if (!buff) return;
    if (texDesc) texDesc->SetText(buff->GetBuffCountInfo());
    const std::string icon = buff->GetIconStr();
    if (imgIcon && !icon.empty())
        if (auto s = LoadBattleSprite(eABType::DreamSprite, icon)) imgIcon->SetSprite(s);
    if (imgIcon) imgIcon->gameObject()->SetActive(true);
}

float BuffItemUICtr::GetWidth() const {
    const float w = (texDesc ? texDesc->preferredWidth() : 0.0f) + normalLength;
    // Equality holds when the text has no width, and such an icon gets 12 extra as a gap to its
    // neighbour. With a base width of 40, text 15 wide gives 55 and no text gives 52.
    return w == normalLength ? w + 12.0f : w;
}

void BuffItemUICtr::ShowOrHide(bool show) { gameObject()->SetActive(show); }

// ---- a strip ----

void BuffUICtr::Init() {
    listItem.clear();
    // The template is asked for once, even when it comes back empty; later calls of Init do not
    // retry.
    if (!tplLoaded_) {
        tplLoaded_ = true;
        itemTpl_ = LoadBattleTemplate(eABType::DreamPrefab, "BuffItem");
    }
}

void BuffUICtr::SetInfo(BattleActorCtr* side) {
    ctr = side;
    UpdateBuffInfo();
}

void BuffUICtr::updateTopCountInfo(int n) {
    // Items whose object has gone are dropped first, so that the count is right and the loops
    // below can use the rest without a check.
    std::erase_if(listItem, [](const Engine::Ref<BuffItemUICtr>& r) { return !r; });
    while (static_cast<int>(listItem.size()) < n) {
        // Without a template a bare object stands in for the icon. It is created without a parent
        // and has to be attached by hand, whereas Instantiate is given the strip as parent.
        Engine::GameObject* go = itemTpl_.empty() ? Engine::GameObject::Create("BuffItem")
                                                  : Engine::Instantiate(itemTpl_, transform());
        if (!go) return;
        if (itemTpl_.empty()) go->transform()->SetParent(transform(), false);
        auto* item = go->GetComponent<BuffItemUICtr>();
        if (!item) item = go->AddComponent<BuffItemUICtr>();
        item->Init(static_cast<float>(normalLength));
        listItem.emplace_back(item);
    }
    for (size_t i = static_cast<size_t>(std::max(n, 0)); i < listItem.size(); ++i) listItem[i]->ShowOrHide(false);
}

int BuffUICtr::UpdateBuffInfo() {
    BattleActorCtr* side = ctr.get();
    if (!side) return 0;
    std::vector<BuffModel*> entries;
    // Kept in a member because the icons go on pointing at these entries after this method
    // returns; a local list would let go of them at its end.
    shown_ = side->GetBuffAddSpecial(true);
    for (const BuffPtr& b : shown_)
        if (BuffModel* m = AsModel(b)) entries.push_back(m);
    const int n = static_cast<int>(entries.size());
    updateTopCountInfo(n);
    // The entries of hidden icons may have gone with the previous list, so their pointers are
    // cleared. UpdateUI then does nothing for them.
    for (size_t i = static_cast<size_t>(n); i < listItem.size(); ++i)
        if (listItem[i]) listItem[i]->buff = nullptr;
    // The player's strip grows to the right, an enemy's to the left with its first entry rightmost.
    const bool user = side->IsUser();
    float x = static_cast<float>(user ? leftStartPos : rightStartPos);
    for (int i = 0; i < n && i < static_cast<int>(listItem.size()); ++i) {
        BuffItemUICtr* item = listItem[static_cast<size_t>(i)].get();
        item->SetBuffInfo(entries[static_cast<size_t>(i)]);
        item->ShowOrHide(true);
        item->UpdateUI();
        // The width depends on the count text, so it is read after the icon has been filled.
        const float w = item->GetWidth();
        if (user) {
            item->transform()->SetLocalPosition({x, 0, 0});
            x += w;
        } else {
            // The width is taken off before placing, the reverse of the player's side, so that the
            // first icon ends at the start position. With start 0 and widths 52 and 55, the
            // player's icons stand at 0 and 52, an enemy's at -52 and -107.
            x -= w;
            item->transform()->SetLocalPosition({x, 0, 0});
        }
    }
    return n;
}

// The strip is rebuilt whole rather than extended by one icon. The floating note over the figure
// follows only if the strip has an entry, the buff wants to be shown, and a current battle panel
// knows the figure's point.
void BuffUICtr::AddBuffInfo(BuffModel& buff, bool) {
    const int n = UpdateBuffInfo();
    BattleActorCtr* side = ctr.get();
    if (n < 1 || !side || !buff.IsShowBuffUIAndEffect()) return;
    if (MapBattlingUICtr* panel = MapBattlingUICtr::Current())
        if (Engine::Transform* at = panel->FigurePoint(*side))
            QHudTextMng::Instance().ShowIconInfoByBuff(at, buff, {0, 50, 0});
}

void BuffUICtr::Hide() {
    for (auto& item : listItem)
        if (item) item->ShowOrHide(false);
}

// ---- a popup line ----

void BuffDescItem::Init() {
    if (Engine::GameObject* go = GetGo("parent")) tra = go->rectTransform();
    imgIcon = GetImg("imgIcon");
    texDesc = GetTex("texDesc");
    // The text's place in the template is taken as the place beside an icon; a line without one
    // sits 20 further left. This has to be read before a ShowInfo moves the text, or the shifted
    // place would become the new base.
    if (auto* r = RectOf(texDesc.get())) haveImagePos = r->anchoredPosition();
    noImagePos = {haveImagePos.x - 20.0f, haveImagePos.y};
}

void BuffDescItem::ShowOrHide(bool value) { gameObject()->SetActive(value); }

void BuffDescItem::ShowInfo(const std::string& text, const std::string& icon) {
    ShowOrHide(true);
    if (texDesc) texDesc->SetText(text);
    if (imgIcon) {
        if (!icon.empty())
            if (auto s = LoadBattleSprite(eABType::DreamSprite, icon)) imgIcon->SetSprite(s);
        // Lines are reused, so the icon's visibility and the text's place are set on each call and
        // undo what an earlier line left.
        imgIcon->gameObject()->SetActive(!icon.empty());
    }
    if (auto* r = RectOf(texDesc.get())) r->SetAnchoredPosition(icon.empty() ? noImagePos : haveImagePos);
    if (tra && texDesc) tra->SetSizeDelta({texDesc->preferredWidth() + 50.0f, tra->sizeDelta().y});
}

int BuffDescItem::ShowInfo(BuffModel& entry) {
    ShowOrHide(true);
    if (imgIcon) {
        const std::string icon = entry.GetIconStr();
        if (!icon.empty())
            if (auto s = LoadBattleSprite(eABType::DreamSprite, icon)) imgIcon->SetSprite(s);
        imgIcon->SetNativeSize();
        imgIcon->gameObject()->SetActive(true);
    }
    if (texDesc) texDesc->SetText(entry.GetDesc());
    if (auto* r = RectOf(texDesc.get())) r->SetAnchoredPosition(haveImagePos);
    // Measured once the description is set, with 50 for the margins. The width is also returned,
    // as Enter needs the widest line to place an enemy's popup.
    const float w = (texDesc ? texDesc->preferredWidth() : 0.0f) + 50.0f;
    if (tra) tra->SetSizeDelta({w, tra->sizeDelta().y});
    return QTool::FloatCelling(w);
}

// ---- the popup ----

void BuffConUICtr::Open(BattleActorCtr* side) {
    if (!side) return;
    // The argument must be stored as exactly BattleActorCtr*, the type Enter asks for.
    QUISingleton::Instance().OpenPopupNoMask(eABType::DreamPrefab, "BuffConUICtr", {std::any(side)});
}

void BuffConUICtr::Close() { QUISingleton::Instance().ClosePopupPanel(eABType::DreamPrefab, "BuffConUICtr", false); }

void BuffConUICtr::Init() {
    if (Engine::GameObject* go = GetGo("parent")) parent = go->rectTransform();
    list.clear();
    goPrefab = LoadBattleTemplate(eABType::DreamPrefab, "buffDescItem");
}

void BuffConUICtr::InsInfo(int n) {
    std::erase_if(list, [](const Engine::Ref<BuffDescItem>& r) { return !r; });
    while (static_cast<int>(list.size()) < n) {
        // Lines hang under the popup's inner parent when the template has one, otherwise under the
        // popup itself.
        Engine::Transform* under = parent ? static_cast<Engine::Transform*>(parent.get()) : transform();
        Engine::GameObject* go = goPrefab.empty() ? Engine::GameObject::Create("buffDescItem") : Engine::Instantiate(goPrefab, under);
        if (!go) return;
        if (goPrefab.empty()) go->transform()->SetParent(under, false);
        auto* item = go->GetComponent<BuffDescItem>();
        if (!item) item = go->AddComponent<BuffDescItem>();
        item->Init();
        list.emplace_back(item);
    }
    for (size_t i = static_cast<size_t>(std::max(n, 0)); i < list.size(); ++i) list[i]->Hide();
}

void BuffConUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    BattleActorCtr* const* arg = PanelArg<BattleActorCtr*>(args, 0);
    BattleActorCtr* side = arg ? *arg : nullptr;
    if (!side) return;
    std::vector<BuffModel*> entries;
    // Held while the rows are filled: the made-up entries live only in this list.
    const std::vector<BuffPtr> all = side->GetBuffAddSpecial(false);
    for (const BuffPtr& b : all)
        if (BuffModel* m = AsModel(b)) entries.push_back(m);
    // Map traits and blessings are listed for the player's side alone, ahead of the buffs. They
    // are collected first because the number of lines has to be known before any line is filled.
    std::vector<std::string> traits, blessings;
    const bool user = side->IsUser();
    auto& run = DreamMapMng::Instance();
    if (user && run.HaveMapAffix())
        if (auto affix = run.GetDreamAffix())
            for (const auto& [id, tpl] : *affix)
                if (tpl) traits.push_back(QTool::ChangeStrColor(I18n::GetText("地图特性："), "#C14A00FF") + tpl->desc);
    if (user && run.isPeak())
        for (const auto& bless : run.getBattleShowPeaks())
            if (bless) blessings.push_back(QTool::ChangeStrColor(I18n::GetText("赐福灾祸："), "#C14A00FF") + bless->getDesc());
    // One line per text of the three lists, so the running index below passes from traits to
    // blessings to buffs without a gap.
    InsInfo(static_cast<int>(traits.size() + blessings.size() + entries.size()));
    size_t at = 0;
    for (const std::string& t : traits) list[at++]->ShowInfo(t, "");
    for (const std::string& t : blessings) list[at++]->ShowInfo(t, "");
    int widest = 0;
    for (BuffModel* e : entries) widest = std::max(widest, list[at++]->ShowInfo(*e));
    // The player's popup moves 50 to the right of the head. An enemy's moves left by its widest
    // line plus 50, so that it ends beside the head instead of covering it: a widest line of 300
    // gives 350. Traits and blessings need no measuring, as an enemy has none.
    const float f = user ? 50.0f : (entries.empty() ? 50.0f : static_cast<float>(widest) + 50.0f);
    MapBattlingUICtr* panel = MapBattlingUICtr::Current();
    Engine::RectTransform* head = panel ? (user ? panel->GetLeftHead() : panel->GetRightHead()) : nullptr;
    if (parent && head) {
        // First put on the head in world coordinates, then shifted in the parent's own units.
        // Starting from the head each time keeps the shift from adding up over several openings.
        parent->SetPosition(head->position());
        const Engine::Vector2 a = parent->anchoredPosition();
        parent->SetAnchoredPosition({a.x + (user ? f : -f), a.y - 20.0f});
    }
}

std::vector<std::string> BuffConUICtr::Lines() const {
    std::vector<std::string> out;
    // Hidden lines still hold the text of an earlier opening, so the active ones alone are read.
    for (const auto& l : list)
        if (l && l->gameObject()->activeSelf() && l->texDesc) out.push_back(l->texDesc->text());
    return out;
}

}  // namespace Velmora
