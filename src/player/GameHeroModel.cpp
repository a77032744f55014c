#include "player/GameHeroModel.h"

#include <algorithm>

#include "player/PlayerClamp.h"
#include "player/PlayerServices.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {
std::shared_ptr<const TplHero> HeroTpl(int id) { return TplTool::FindTpl<TplHero>(eTplType::HeroInfo, id); }
}  // namespace

GameHeroModel::GameHeroModel(std::shared_ptr<JsonHeroModel> record)
    : id_(record ? record->Tid : 0), record_(std::move(record)) {}

GameHeroModel::GameHeroModel(int heroId) : id_(heroId), record_(std::make_shared<JsonHeroModel>()) {
    record_->Tid = heroId;
    if (auto t = HeroTpl(heroId)) record_->Star = t->star;
}

std::shared_ptr<const TplHero> GameHeroModel::GetBaseTpl() const { return HeroTpl(id_); }

std::shared_ptr<const TplHero> GameHeroModel::GetTplHero() const {
    if (IsJueXingSkin())
        if (auto t = HeroTpl(id_ + TplHero::HeroItemAdd)) return t;
    return GetBaseTpl();
}

bool GameHeroModel::IsJueXingSkin() const {
    if (!record_) return false;
    const auto& list = TplHero::JueXingSkinList;
    return std::find(list.begin(), list.end(), record_->CurrentSkin) != list.end();
}

int GameHeroModel::GetDataTalentId() const {
    auto t = GetBaseTpl();
    return t ? t->talent : 1;
}

int GameHeroModel::GetTalentLevel() const {
    auto t = GetTplHero();
    if (!t) return 1;
    return GetStar() - static_cast<int>(t->quality) + 1;
}

eHeroFaction GameHeroModel::GetFaction() const {
    auto t = GetTplHero();
    return t ? t->faction : eHeroFaction::None;
}

bool GameHeroModel::BelongToFaction(eHeroFaction f) const {
    if (f == eHeroFaction::None) return false;
    if (f == eHeroFaction::All) return true;
    auto t = GetTplHero();
    return t && t->faction == f;
}

int GameHeroModel::GetQuality() const {
    auto t = GetTplHero();
    return t ? static_cast<int>(t->quality) : 1;
}

int GameHeroModel::GetStar() const {
    if (record_) return record_->Star;
    if (auto t = GetTplHero()) return t->star;
    return 1;
}

void GameHeroModel::UpdateStar(int star) {
    if (record_) record_->Star = star;
}

void GameHeroModel::UpgradeHun(int level) {
    if (record_) record_->ZhanHunLevel = level;
}

int GameHeroModel::GetHeroFameLv() const { return PlayerHooks().GetHeroFameLv(*this); }
void GameHeroModel::AddHeroFameExp(int exp) {
    if (record_) record_->FameExp = PlayerDetail::Clamp32(static_cast<std::int64_t>(record_->FameExp) + exp);
}
int GameHeroModel::GetOpenedMeridianNum() const { return PlayerHooks().GetOpenedMeridianNum(*this); }

}  // namespace Velmora
