/*
 * Drives one loading screen object that is built once and then shown and hidden. Init creates it
 * from a template and looks up its widgets by name. StartLoading then shows it with a background
 * and a tip, the UpdateProgress overloads move the bar, and HideLoading deactivates it for the
 * next use. Widgets are tested before use, so calls made before Init, or with a widget missing
 * from the template, skip that widget.
 */
#include "assets/LoadingMng.h"

#include "assets/AssetHooks.h"
#include "assets/QResourceMng.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "text/I18n.h"

namespace Velmora {

using namespace Engine;

namespace {
// The order matters: GetNextTips draws from the first 17 entries outside CN and from all 18 in CN,
// so the last entry is shown in CN alone. Changing the number of tips means changing those counts
// too.
const char* const kTips[] = {
    "花费300铜币在幻境商店购买【入场券】可开启【商行】。",
    "击败幻境每层的带头大哥可获得武侠碎片。",
    "武侠满星后的多余碎片可在【商行-武侠】处进行兑换。",
    "卡牌的【攻击相关】为我方攻击力减去对方的防御力。",
    "卡牌的【防御相关】为我方防御力减去对方的攻击力。",
    "每个幻境都可以在商城购买特殊【英雄令】。",
    "完成【英雄令】挑战可领取【传奇武侠】。",
    "金叶、草药、矿石、神兵图纸、武侠碎片可以在结算后带出幻境副本。",
    "幻境中获得的装备、卡牌会在结算后自动重置消失。",
    "幻境中【食物】不足时，每次探索会扣除血量上限5%的生命值。",
    "紫色武侠满星后将不会在图书馆内出现，除非所有紫色武侠都满星。",
    "橙色武侠满星后将不会在图书馆内出现，除非所有橙色武侠都满星。",
    "每个武侠的天赋不需要上阵也会生效。",
    "【狮王】天赋可以降低【武魂卷轴】出售价格，最高20%。",
    "石碑拓印后的武学才会出现在幻境中。",
    "武学可以通过碎片进行突破，提升效果。",
    "遇到无法击败的敌人，可点击【头像】-【帮助】查看游戏攻略。",
    "点击【头像】-【账号福利】，可以领取各种超值礼包码。",
};
constexpr const char* kQuietText = "请稍候……";

template <class T>
T* Child(GameObject* root, const char* name) {
    Transform* t = root->transform()->FindRecursive(name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

LoadingMng::LoadingMng() {
    for (const char* tip : kTips) GameTips.push_back(I18n::GetText(tip));
    // Name suffixes appended to kBackgroundPath. "600" and "700" are the names StartLoading forms
    // from type * 100 for types 6 and 7.
    LoadSprites = {"1", "2", "3", "4", "5", "6", "7", "8", "600", "700"};
}

bool LoadingMng::IsQuiet() {
    const eRegionType region = I18n::GetRegion();
    return region == eRegionType::SG || (region == eRegionType::TW && AssetHooks::Instance().IsReviewing());
}

void LoadingMng::ApplyQuiet() {
    if (sliderProgram) sliderProgram->gameObject()->SetActive(false);
    if (texLoading) texLoading->SetText(I18n::GetText(kQuietText));
}

void LoadingMng::Init() {
    // A second call keeps the existing screen instead of building another. After a failure go
    // stays null, so Init can be tried again.
    if (go) return;
    auto tpl = QResourceMng::LoadResource<ObjectTemplate>(kTemplatePath);
    if (!tpl) {
        Log::Error(std::string("LoadingMng: no built-in template ") + kTemplatePath);
        return;
    }
    GameObject* root = Instantiate(*tpl, AssetHooks::Instance().GetUIParent());
    if (!root) return;
    go = root;
    sliderProgram = Child<Slider>(root, "sliderProgram");
    if (sliderProgram) {
        if (Transform* t = sliderProgram->transform()->FindRecursive("texProgram")) {
            texProgram = t->gameObject()->GetComponent<Text>();
        }
    }
    texLoading = Child<Text>(root, "texLoading");
    imgBg = Child<Image>(root, "imgBg");
    texTips = Child<Text>(root, "texTips");
    if (imgBg) imgBg->transform()->SetLocalScale(AssetHooks::Instance().GetSuitScale());
    if (texLoading) texLoading->SetText(I18n::GetText("正在进入游戏，请稍候..."));
    if (IsQuiet()) ApplyQuiet();
}

void LoadingMng::SetDescInfo(const std::string& _Info) {
    // The quiet state is tested on each call, so the fixed line replaces whatever text the caller
    // passes while it applies.
    if (IsQuiet()) {
        ApplyQuiet();
        return;
    }
    if (texLoading) texLoading->SetText(_Info);
}

// The background is chosen on every call but the second: enterCount goes 0 to 1 with an image, 1
// to 2 keeping that image, then 2 to 3 with a new one. Type 6 with id 3 gives "600", type 1 with
// id 3 gives "3", and id 9 gives a random one, as does -1 in either argument.
void LoadingMng::StartLoading(bool _ChangeProgress, int type, int id) {
    if (enterCount == 1) {
        enterCount = 2;
    } else {
        if (id == 0) id = 1;
        std::string name;
        if (id > 8 || type == -1 || id == -1) name = GetNextLoadingImg();
        else if (type == 6 || type == 7) name = std::to_string(type * 100);
        else name = std::to_string(id);
        if (imgBg) imgBg->SetSprite(QResourceMng::LoadResource<Sprite>(kBackgroundPath + name));
        ++enterCount;
    }
    if (go) {
        go->SetActive(true);
        go->transform()->SetAsLastSibling();
    }
    if (sliderProgram) sliderProgram->SetMaxValue(1.0f);
    if (_ChangeProgress) {
        if (sliderProgram) sliderProgram->SetValue(0.0f);
        if (texProgram) texProgram->SetText("0%");
    }
    if (texTips) texTips->SetText(GetNextTips());
}

std::string LoadingMng::GetNextLoadingImg() const {
    return LoadSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(LoadSprites.size())))];
}

std::string LoadingMng::GetNextTips() const {
    const int count = I18n::GetRegion() == eRegionType::CN ? 18 : 17;
    return GameTips[static_cast<size_t>(Random::Range(0, count))];
}

void LoadingMng::HideLoading() {
    if (go) go->SetActive(false);
}

void LoadingMng::UpdateProgress(float _Progress, const std::string& _Str) {
    if (sliderProgram) sliderProgram->SetValue(_Progress);
    if (texProgram) {
        // An empty _Str stands for the percentage, rounded down: 0.256 shows "25%".
        texProgram->SetText(!_Str.empty() ? _Str : std::to_string(QTool::FloatFloor(_Progress * 100.0f)) + "%");
    }
    if (go) go->transform()->SetAsLastSibling();
}

void LoadingMng::UpdateProgress(std::int64_t _Cur, std::int64_t _All) {
    const std::int64_t cur = QTool::TransByteToM(_Cur);
    const std::int64_t all = QTool::TransByteToM(_All);
    // A total too small to reach 1M would make the division below divide by zero, so the bar stays
    // at 0 and the text counts in K, such as "2K/10K".
    if (all != 0) {
        UpdateProgress(static_cast<float>(cur) / static_cast<float>(all),
                       std::to_string(cur) + "M/" + std::to_string(all) + "M");
    } else {
        UpdateProgress(0.0f, std::to_string(_Cur / 1024) + "K/" + std::to_string(_All / 1024) + "K");
    }
}

float LoadingMng::GetSliderInfo() const { return sliderProgram ? sliderProgram->value() : 0.0f; }

}  // namespace Velmora
