#pragma once
// The runtime hero over an owned hero's server record: which template answers in the current form, star,
// talent, open meridian points and senior acupoints and what they grant, the active avatar links and the
// hero's property totals. The skill and the hero card are built by the heroes folder (heroes/HeroSkills.h)
// into the caches kept here.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/PlayerRecords.h"
#include "templates/IGoodUI.h"

namespace Velmora {

enum class eHeroFaction : int;
enum class eHeroIconType : int;
enum class eHeroMaiType : int;
enum class ePlayerProperty : int;
class TplTalent;
class TplStory;
class TplAvatar;
class TplAvatarLink;
class TplMeridianAwakening;
class TplSectHeroLv;
class SkillModel;
class CardModel;

class GameHeroModel : public IGoodUI {
public:
    // Does nothing; a subclass calls Init with its record.
    GameHeroModel() = default;
    // Over the hero's server record (shared with the player record).
    explicit GameHeroModel(std::shared_ptr<JsonHeroModel> record);
    // A hero the player need not own: a fresh record at its base template's star, no avatars, no points.
    explicit GameHeroModel(int heroId);
    ~GameHeroModel() override;

    void Init(std::shared_ptr<JsonHeroModel> record);
    void Init(int heroId);

    // ---- identity and form ----
    bool IsJueXingSkin() const;
    int GetNewHeroId() const;
    std::shared_ptr<const TplHero> GetTplHero() const;
    std::shared_ptr<const TplHero> GetOldTplHero() const;
    std::shared_ptr<const TplHero> GetBaseTpl() const { return GetOldTplHero(); }
    int GetId() const;
    int GetOldId() const;
    int GetSkin() const;
    void SetSkin(int skin);
    const std::shared_ptr<JsonHeroModel>& GetJosnModel() const { return jsonModel; }
    const std::shared_ptr<JsonHeroModel>& Record() const { return jsonModel; }

    // ---- template answers ----
    std::string GetName() const;
    std::string GetSource() const;
    std::string GetDesc() const;
    int GetQuality() const;
    eHeroFaction GetFaction() const;
    bool BelongToFaction(eHeroFaction f) const;
    bool SameFaction(const GameHeroModel& other) const;
    SpriteRef GetHeroIcon(eHeroIconType t) const;
    SpriteRef GetHeroMaskBg() const;
    int GetShowTalentId() const;
    int GetDataTalentId() const;
    // IGoodUI
    SpriteRef GetIcon() const override;
    std::string GetGoodName() const override;
    std::string GetGoodNum() const override { return ""; }
    int GetBgIndex() const override { return GetQuality() + 2; }

    // ---- star, level and talent ----
    int GetStar() const;
    void UpdateStar(int star);
    std::shared_ptr<const TplTalent> GetTalent() const { return talent; }
    int GetTalentLevel() const;
    int GetHunLevel() const;
    void UpgradeHun(int level);
    int GetRobotLevel() const;

    // ---- meridians ----
    bool GetMaiState(eHeroMaiType type, int index) const;
    bool MaiCanOpen(eHeroMaiType type, int index) const;
    std::optional<std::vector<int>> GetMaiProp(eHeroMaiType type, int index) const;
    // Through the player hooks (whose default counts the open points: CountOpenedMeridians).
    int GetOpenedMeridianNum() const;
    int CountOpenedMeridians() const;

    // ---- senior acupoints ----
    bool GetSeniorMaiState(int index) const;
    bool IsAnySeniorMaiOpen() const;
    std::shared_ptr<const TplMeridianAwakening> GetSeniorMaiConfig(int index) const;
    bool IsFinalSeniorMaiUpNotMax() const;
    bool SeniorMaiCanOpen(int index) const;
    int GetNewCanOpenSeniorIndex() const;
    bool IsHeroHaveSeniorMai() const;
    void OpenOneSeniorMai(int index);

    // ---- extra values of meridians and acupoints ----
    int GetExtraInfo(ePlayerProperty p) const;
    void OpenExtraInfo(ePlayerProperty p, int value);
    void UpdateMeridianExtraInfo();
    int GetCardStar() const;
    int GetCardAwakenLevel() const;
    bool IsSKillAwaken() const;

    // ---- avatar links ----
    std::vector<std::shared_ptr<const TplAvatarLink>> GetAvatarLinksTpl() const;
    bool IsSkillEnhanced() const;

    // ---- stories and fame ----
    void SetStroy(std::shared_ptr<const TplStory> story);
    void SetStroy(const std::vector<std::shared_ptr<const TplStory>>& stories);
    const std::vector<std::shared_ptr<const TplStory>>& GetStroys() const { return listStory; }
    bool IsAllStoryFinish() const;
    int GetHeroFameExp() const { return jsonModel ? jsonModel->FameExp : 0; }
    void AddHeroFameExp(int exp);
    std::shared_ptr<const TplSectHeroLv> GetHeroFameConfig() const;
    int GetHeroFameLv() const;

    // ---- properties ----
    // The hero's total of a property; with isZhanhun the hero's own share is multiplied by the war-soul
    // factor (run equipment and link bonuses are added after it).
    int GetPlayerProperty(ePlayerProperty p, bool isZhanhun) const;
    int GetSkinProperty(ePlayerProperty p) const;
    int GetAvatarProperty(ePlayerProperty p) const;
    std::vector<int> GetSkins() const;
    std::string GetInfoDesc() const;
    std::string GetInfoDesc2() const;

    // ---- avatars ----
    // One entry per slot of the record's avatar list; an id that names no avatar gives a null entry.
    PtrList<JsonAvatarModel> GetAvatars() const;
    std::map<int, int> GetAvatarStat() const;
    std::shared_ptr<JsonAvatarModel> GetFirstAvatar() const;
    int GetAvatarType() const;
    PtrList<JsonAvatarModel> GetAvatarSelfWearable() const;
    PtrList<JsonAvatarModel> GetAvatarLinkPairFirst(int id) const;
    PtrList<JsonAvatarModel> GetAvailableAvatars() const;
    std::shared_ptr<const TplAvatar> GetAvatarSample() const;

    using LinkList = std::vector<std::shared_ptr<const TplAvatarLink>>;
    // Entry 1 the links gained, entry 0 the links lost.
    static std::map<int, LinkList> CompareAvatarLinkDiff(const LinkList& before, const LinkList& after);
    static std::map<int, int> CompareStatDiff(const std::map<int, int>& before, const std::map<int, int>& after);
    // One coloured toast per entry (red for a loss, green with a plus sign otherwise).
    static void showDiff(const std::map<int, int>& diff);
    static void showDiffAvatarLink(const std::map<int, LinkList>& diff);
    // The texts showDiff would toast, in order.
    static std::vector<std::string> DiffTexts(const std::map<int, int>& diff);
    static std::vector<std::string> AvatarLinkDiffTexts(const std::map<int, LinkList>& diff);

    // Caches of the hero's skill, avatar-link skill and card (heroes/HeroSkills.h fills them); Init
    // clears them so the next ask builds them from the new extra values.
    mutable std::shared_ptr<SkillModel> skill;
    mutable std::shared_ptr<SkillModel> skillNew;
    mutable std::shared_ptr<CardModel> gameCard;

protected:
    int heroId = 0;
    std::shared_ptr<JsonHeroModel> jsonModel;
    std::shared_ptr<const TplTalent> talent;
    std::vector<std::shared_ptr<const TplStory>> listStory;
    std::map<ePlayerProperty, int> dicExtraInfo;

private:
    void UpdateMeridianExtraInfo(eHeroMaiType type);
    void UpdateSeniorMeridianExtraInfo();
    void AddOneSeniorMaiExtraInfo(int index);
};

}  // namespace Velmora
