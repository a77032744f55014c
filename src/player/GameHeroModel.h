#pragma once
// The runtime hero over an owned hero's server record (the slice the player data needs; the hero
// subsystem builds on it).
#include <memory>

#include "player/PlayerRecords.h"

namespace Velmora {

enum class eHeroFaction : int;

class GameHeroModel {
public:
    // Over the hero's server record.
    explicit GameHeroModel(std::shared_ptr<JsonHeroModel> record);
    // A hero of that id at its template's star, with a fresh record.
    explicit GameHeroModel(int heroId);
    virtual ~GameHeroModel() = default;

    int GetId() const { return id_; }
    const std::shared_ptr<JsonHeroModel>& Record() const { return record_; }

    // The template of the current form: the awakened id's while the awakened skin is worn.
    std::shared_ptr<const TplHero> GetTplHero() const;
    std::shared_ptr<const TplHero> GetBaseTpl() const;
    bool IsJueXingSkin() const;
    int GetDataTalentId() const;
    int GetTalentLevel() const;
    eHeroFaction GetFaction() const;
    bool BelongToFaction(eHeroFaction f) const;
    int GetQuality() const;
    int GetStar() const;
    void UpdateStar(int star);
    void UpgradeHun(int level);
    int GetHeroFameLv() const;
    // The hero's fame experience (its record's; 0 without a record) and a gain of it.
    int GetHeroFameExp() const { return record_ ? record_->FameExp : 0; }
    void AddHeroFameExp(int exp);
    int GetOpenedMeridianNum() const;

private:
    int id_ = 0;
    std::shared_ptr<JsonHeroModel> record_;
};

}  // namespace Velmora
