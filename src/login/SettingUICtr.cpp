/*
 * Runs the settings panel and the popups it opens for renaming, choosing a head icon and typing a
 * gift code. A popup hands its input back through a callback or sends the request itself; the
 * server's reply comes later as a named network event. Replies are read only for their Result, so
 * the requested name or head id is kept in a member until a Result of 1 lets it be written to the
 * player data. Handlers registered in Init are removed in End with the same name and method. Gift
 * codes, help and the account button are passed on to QSDKManager.
 */
#include "login/SettingUICtr.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "assets/QAudioSingleton.h"
#include "assets/QFileSystem.h"
#include "assets/QLoad.h"
#include "core/AppServices.h"
#include "core/QApp.h"
#include "core/QGameSetupSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "login/LoginCells.h"
#include "login/LoginInstall.h"
#include "login/LoginMng.h"
#include "login/QSDKManager.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "templates/TplServices.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

using Value = nlohmann::ordered_json;

void Toast(const std::string& source) { QMoveInfoMng::Instance().ShowInfo(I18n::GetText(source)); }

// Accepts null, so a label can be looked up and filled in one step even where the prefab does not
// have it.
void SetText(Engine::Text* t, const std::string& source) {
    if (t) t->SetText(I18n::GetText(source));
}

void Hide(Engine::Component* c) {
    if (c) c->gameObject()->SetActive(false);
}

// A reply that is no object, or whose Result is missing or not an integer, reads as 0. Both
// callers accept only 1, so a malformed reply counts as a refusal.
int ResultOf(const Value& reply) {
    auto it = reply.is_object() ? reply.find("Result") : reply.end();
    return it != reply.end() && it->is_number_integer() ? it->get<int>() : 0;
}

const char* PanelName(QUIName_Game name) { return EnumName(name); }

}  // namespace

// ---------------------------------------------------------------- settings panel

void SettingUICtr::Init() {
    // The second argument picks the channel, true for music and false for effects; GetAudioSetting
    // in UpdatePanel uses the same flag.
    togMusic = initTog("togMusic", [](bool on) { QAudioSingleton::Instance().ChangeSetting(on, true); });
    togEffect = initTog("togEffect", [](bool on) { QAudioSingleton::Instance().ChangeSetting(on, false); });
    imgHead = GetImg("imgHead");
    texName = GetTex("texName");
    auto openHead = [] {
        QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, PanelName(QUIName_Game::SettingChangeIconUICtr));
    };
    InitBtnHaveSound("btnHeadBg", openHead);
    InitBtnHaveSound("btnChangeIcon", openHead);
    InitBtnHaveSound("btnClose", [this] { CloseSelf(); });
    btnReward = InitBtnHaveSound("btnReward", [] {
        // The hint is translated here because the input popup shows the text it is given
        // unchanged.
        InputPanelCtr::Show(I18n::GetText("请输入兑换码"),
                            [](const std::string& code) { QSDKManager::Instance().ExchangeCDKey(code); });
    });
    btnActivity = InitBtnHaveSound("btnActivity", [] { LoginHooks().OpenActivity(LoginMng::Instance().GetServerId()); });
    btnExit = InitBtnHaveSound("btnExit", [this] { BtnExitClick(); });
    // The check is handed to another popup and may be called when this panel is gone, so it holds
    // a reference that is tested first; a lost panel answers false. The button handlers above
    // belong to the panel itself and use this directly.
    Engine::Ref<SettingUICtr> self(this);
    InitBtnHaveSound("btnChangeName", [self] {
        SettingChangeNameUICtr::Open(1, [self](const std::string& name) { return self && self->GetNeedName(name); });
    });
    btnHelp = InitBtnHaveSound("btnHelp", [] { QSDKManager::Instance().ShowFAQ(); });

    const bool cn = QApp::IsRegionType(eRegionType::CN);
    SetText(GetTex("titleText"), "设置");
    SetText(GetTex("rewardText"), "兑换码");
    SetText(GetTex("activityText"), "公告");
    SetText(GetTex("exitText"), cn && !QPlatform::IsIOS() ? "账号/福利" : "账号");
    SetText(GetTex("helpText"), "帮助");
    SetText(GetTex("changeNameText"), "改名");
    SetText(GetTex("changeIconText"), "更换头像");

    // The rules from here to the RezUda line only ever hide buttons, so they add up and their
    // order does not matter. In CN under review four buttons go; for RezUda the account button
    // goes in every region.
    if (QApp::IsRegionType(eRegionType::SG)) Hide(btnReward.get());
    if (QApp::IsRegionType(eRegionType::TW) && QApp::IsReviewing()) Hide(btnReward.get());
    if (cn && (QApp::IsReviewing() || QApp::IsAndroidReviewing())) {
        Hide(btnReward.get());
        Hide(btnHelp.get());
        Hide(btnExit.get());
        Hide(btnActivity.get());
    }
    if (QApp::IsGameType(eGameType::RezUda)) Hide(btnExit.get());
    QNetMng::Instance().OpEvent("SetNameRes", NetHandler(this, &SettingUICtr::CallBackSetName), false);
}

// Name, object and method must be the same as in Init for the registration to be found; left in
// place, it would still point at this panel after its end.
void SettingUICtr::End() { QNetMng::Instance().RemoveEvent("SetNameRes", NetHandler(this, &SettingUICtr::CallBackSetName)); }

void SettingUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    UpdatePanel();
}

void SettingUICtr::UpdatePanel() {
    auto& player = GamePlayerMng::Instance();
    if (texName) texName->SetText(player.GetName());
    if (imgHead) {
        const SpriteRef head = player.GetHeadIcon();
        // The sprite is set before the native size, which is taken from the sprite.
        imgHead->SetSprite(AppHooks().load->LoadSprite(static_cast<eABType>(head.group), head.name));
        imgHead->SetNativeSize();
    }
    const auto& setup = QGameSetupSingleton::Instance();
    // Set without notifying: otherwise showing the stored state would run the toggle callbacks
    // from Init and write the setting back as if the player had changed it.
    if (togMusic) togMusic->SetIsOnWithoutNotify(setup.GetAudioSetting(true));
    if (togEffect) togEffect->SetIsOnWithoutNotify(setup.GetAudioSetting(false));
}

// True means only that the request was sent, not that the server took the name; the rename popup
// closes on it. On false the player has already seen a toast with the reason.
bool SettingUICtr::GetNeedName(const std::string& name) {
    if (name.empty()) {
        Toast("请输入名字");
        return false;
    }
    if (!QTool::NameIsSuitable(name)) {
        Toast("名字不合法，请重新输入");
        return false;
    }
    // Kept for CallBackSetName, which gets no name from the reply and applies this one.
    tarName = name;
    Value body = Value::object();
    body["Name"] = name;
    QNetMng::Instance().RequireInfo("SetNameReq", body, true);
    return true;
}

void SettingUICtr::CallBackSetName(const nlohmann::ordered_json& reply) {
    if (ResultOf(reply) == 1) GamePlayerMng::Instance().SetName(tarName);
}

// With an SDK the logout is left to its own account page; without one, the handler the host would
// call back is run directly.
void SettingUICtr::BtnExitClick() {
    auto& sdk = QSDKManager::Instance();
    if (QApp::HaveSdk()) sdk.ShowSdkMainUI();
    else sdk.LogoutCall();
}

// ---------------------------------------------------------------- rename popup

SettingChangeNameUICtr* SettingChangeNameUICtr::Open(int kind, Check check) {
    // The arguments are read by position in Enter: 0 is the kind, 1 the check. The check must be
    // passed as the type Check, since Enter asks for exactly that type. The result is null when
    // the opened panel is not this class.
    return dynamic_cast<SettingChangeNameUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::GamePrefab, PanelName(QUIName_Game::SettingChangeNameUICtr), {kind, std::move(check)}));
}

void SettingChangeNameUICtr::Init() {
    input = GetInput("InputName");
    texPrice = GetTex("texPrice");
    goUse = GetGo("goUse");
    InitBtnHaveSound("btnChange", [this] { BtnChangeClick(); });
    SetText(GetTex("Placeholder"), "输入名字");
    SetText(GetTex("changeText"), "确定修改");
}

void SettingChangeNameUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    const int kind = args.empty() ? 0 : QTool::TranToInt(args[0]);
    const Check* check = PanelArg<Check>(args, 1);
    // Replaced at every opening, also by an empty check, so that a reused popup never calls the
    // check of an earlier opener. Without arguments the kind is 0 and goUse stays hidden.
    delFinsh = check ? *check : Check();
    if (goUse) goUse->SetActive(kind == 1);
    if (input) input->SetText("");
    if (texPrice) texPrice->SetText(std::to_string(price));
}

void SettingChangeNameUICtr::BtnChangeClick() {
    const std::string name = input ? input->text() : "";
    // An accepted name closes the popup. A refused one, or a popup without a check, clears the
    // field and stays open for another try.
    if (delFinsh && delFinsh(name)) {
        CloseSelf();
        return;
    }
    if (input) input->SetText("");
}

// ---------------------------------------------------------------- head popup

void ChangeIconItem::Init(std::function<void(int)> click) {
    del = std::move(click);
    // The id is read at the moment of the click, so a cell is wired once and can be given another
    // head by Show later.
    btnInfo = InitBtnHaveSound("imgIcon", [this] {
        if (del) del(heroId);
    });
}

void ChangeIconItem::Show(int id, std::shared_ptr<Engine::Sprite> icon) {
    heroId = id;
    if (auto* img = btnInfo ? btnInfo->gameObject()->GetComponent<Engine::Image>() : nullptr) {
        img->SetSprite(std::move(icon));
        img->SetNativeSize();
    }
    gameObject()->SetActive(true);
}

void ChangeIconItem::Hide() { gameObject()->SetActive(false); }

void SettingChangeIconUICtr::Init() {
    goPrefab = AppHooks().load->LoadGo(eABType::GamePrefab, "ChangeIconItem");
    if (auto* t = GetTra("Parent")) traParent = t->gameObject()->rectTransform();
    QNetMng::Instance().OpEvent("SetHeadIdRes", NetHandler(this, &SettingChangeIconUICtr::CallBackSetHead), false);
    SetText(GetTex("titleText"), "更换头像");
}

void SettingChangeIconUICtr::End() {
    // Stopped first, so that a fill still under way does not go on handling cells after the end of
    // the popup.
    cor.Stop();
    QNetMng::Instance().RemoveEvent("SetHeadIdRes", NetHandler(this, &SettingChangeIconUICtr::CallBackSetHead));
}

void SettingChangeIconUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // Fill runs over many frames; reopening during one must end it, or two fills would write to
    // the same cells.
    cor.Stop();
    cor = StartCoroutine(Fill());
}

// Collects the usable icons, brings the cell list up to their number, then shows one cell per
// frame and sizes the scroll content last. With 30 icons the showing takes 30 frames, which
// spreads the cost of setting the images.
Engine::Routine SettingChangeIconUICtr::Fill() {
    co_await Engine::NextFrame{};
    std::vector<std::pair<int, std::shared_ptr<Engine::Sprite>>> icons;
    for (const auto& sprite : QLoad::LoadSprites(eABType::DreamAndGameSpriteHeroFang)) {
        if (!sprite) continue;
        int id = 0;
        const std::string& name = sprite->name;
        auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
        // The whole name must be a number: "1001" is taken, "1001_a" and an empty name are not.
        if (name.empty() || ec != std::errc() || ptr != name.data() + name.size()) {
            // Only heads named by their id can be chosen.
            Engine::Log::Warning("head icon " + Engine::QuoteInput(name) + " is not named by an id; left out");
            continue;
        }
        icons.emplace_back(id, sprite);
    }
    Engine::Ref<SettingChangeIconUICtr> self(this);
    GrowCells(listInfo, icons.size(), goPrefab, traParent.get(), [self](ChangeIconItem* item) {
        item->Init([self](int id) {
            if (self) self->ClickIcon(id);
        });
        // Cells start hidden and appear only when Show has given them an id and image, so no empty
        // cell can be seen or clicked.
        item->Hide();
    });
    // A list grown for a longer set keeps its cells; those beyond the present number are hidden
    // here.
    for (size_t i = icons.size(); i < listInfo.size(); ++i)
        if (listInfo[i]) listInfo[i]->Hide();
    // Bounded by both sizes, since the list may hold more cells than icons and is not taken on
    // trust to hold as many.
    for (size_t i = 0; i < icons.size() && i < listInfo.size(); ++i) {
        co_await Engine::EndOfFrame{};
        if (listInfo[i]) listInfo[i]->Show(icons[i].first, icons[i].second);
    }
    if (traParent) {
        Engine::Vector2 size = traParent->sizeDelta();
        // Only the height follows the number of icons; the width is kept. The forced rebuild
        // applies the new size at once instead of at the next layout pass.
        size.y = ContentHeight(static_cast<int>(icons.size()));
        traParent->SetSizeDelta(size);
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(traParent.get());
    }
}

void SettingChangeIconUICtr::ClickIcon(int id) {
    const auto& record = GamePlayerMng::Instance().model();
    // Choosing the head already worn sends nothing and leaves the popup open.
    if (record && record->HeadId == id) return;
    wantId = id;
    Value body = Value::object();
    body["HeadId"] = id;
    QNetMng::Instance().RequireInfo("SetHeadIdReq", body, true);
}

void SettingChangeIconUICtr::CallBackSetHead(const nlohmann::ordered_json& reply) {
    // On a refusal the popup stays open for another choice. On success it closes even without a
    // player record; then there is just nothing to update.
    if (ResultOf(reply) != 1) return;
    if (const auto& record = GamePlayerMng::Instance().model()) record->HeadId = wantId;
    CloseSelf();
}

// ---------------------------------------------------------------- text-input popup

InputPanelCtr* InputPanelCtr::Show(const std::string& placeholderText, Callback callback) {
    return dynamic_cast<InputPanelCtr*>(QUISingleton::Instance().OpenPopup(
        eABType::CommonPrefab, EnumName(QUIName_Common::InputPanelCtr), ePopupType::EnterAnim,
        {placeholderText, std::move(callback)}));
}

void InputPanelCtr::Init() {
    input = GetInput("input");
    placeholder = GetTex("placeholder");
    confirmText = GetTex("confirmText");
    InitBtnHaveSound("confirmBtn", [this] { ConfirmClick(); });
    SetText(confirmText.get(), "确定");
}

void InputPanelCtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    if (const std::string* text = PanelArg<std::string>(args, 0); text && placeholder) placeholder->SetText(*text);
    const Callback* cb = PanelArg<Callback>(args, 1);
    // Taken anew at each opening, so without a callback argument an earlier one is dropped,
    // whereas a missing hint leaves the placeholder as it was.
    callback = cb ? *cb : Callback();
}

void InputPanelCtr::ConfirmClick() {
    const std::string text = input ? input->text() : "";
    if (text.empty()) {
        // An empty input is answered with the popup's own hint as a toast, for gift codes the
        // request to enter one, and the callback is not run.
        QMoveInfoMng::Instance().ShowInfo(placeholder ? placeholder->text() : std::string());
        return;
    }
    // The popup is not closed here, so the player can correct the text and confirm again; each
    // confirmation runs the callback once more.
    if (callback) callback(text);
}

}  // namespace Velmora
