#pragma once
// Sect tables: treasures (with their per-star bonus and loot rows), sect levels, donations, mystery
// realms and their levels, and hero fame levels.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "templates/TplData.h"
#include "templates/TplServices.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

class TplSectTreasure : public TplData {
public:
    int type = 0;  // 1 sect, 2 mystery realm, 3, 4
    std::string name;
    int quality = 0;
    int cost = 0;  // realm energy taken when placed in a mystery realm

    // The four type names, translated when the row is made.
    std::vector<std::string> typeNames;

    TplSectTreasure();

    static std::shared_ptr<const TplSectTreasure> GetTpl(int id);
    int GetItemId() const { return id + 60000; }
    SpriteRef GetIcon() const;
    // The type name followed by "秘宝"; empty (with an error line) for a type outside 1 to 4.
    std::string GetTypeDesc() const;

    static const Json::FieldTable<TplSectTreasure>& Fields();
};

class TplSectTreasure1 : public TplData {
public:
    int treasureId = 0;
    int star = 0;
    int needFameLevel = 0;
    int value = 0;  // 101 health, 102 gold, 103 food, 104 attack, 105 defence
    std::string desc;

    // By treasure id and star (the last row of a pair wins).
    static std::shared_ptr<const TplSectTreasure1> GetTpl(int treasureId, int star);
    // Only the placeholder "[needFrameLevel]" (and "[value]") is replaced.
    std::string GetDesc() const;

    // Drops the index (test kit only; the game builds it once per process).
    static void ResetIndex();

    static const Json::FieldTable<TplSectTreasure1>& Fields();
};

class TplSectTreasure2 : public TplData {
public:
    int treasureId = 0;
    int star = 0;
    int extraLootType = 0;
    int extraLootValue = 0;
    int extraLootQuality = 0;
    int lootTime = 0;
    int lootIcons = 0;  // the item standing for the loot
    std::string desc;

    static std::shared_ptr<const TplSectTreasure2> GetTpl(int treasureId, int star);
    std::string GetDesc() const;

    static void ResetIndex();

    static const Json::FieldTable<TplSectTreasure2>& Fields();
};

class TplSectLevel : public TplData {
public:
    int level = 0;
    int exp = 0;
    int viceMasterCount = 0;
    int guardCount = 0;
    int memberCount = 0;
    int mysteryCount = 0;
    int sectTreasureId = 0;

    static std::shared_ptr<const TplSectLevel> GetTpl(int id);
    // The first level row whose `mysteryCount` is index + 1.
    static std::shared_ptr<const TplSectLevel> GetTarLevelByMysterIndex(int index);
    // One value per row: 0 vice masters, 1 guards, 2 members; any other type empty.
    static std::vector<int> GetPeopleList(int type);

    static void ResetIndex();

    static const Json::FieldTable<TplSectLevel>& Fields();
};

class TplSectDonate : public TplData {
public:
    int type = 0;  // 1 medicinal materials, 2 card fragments, 3 hero spirits
    int quality = 0;
    int count = 0;
    int fameExp = 0;

    static std::vector<std::shared_ptr<const TplSectDonate>> GetTpls(int type);

    static const Json::FieldTable<TplSectDonate>& Fields();
};

class TplSectMystery : public TplData {
public:
    int dreamlandId = 0;  // 1 to 8
    int type = 0;         // 1 to 3
    std::vector<int> lootIcons;

    // Fixed name lists, translated when the row is made.
    std::vector<std::string> dreamlands;
    std::vector<std::string> types;

    TplSectMystery();

    static std::shared_ptr<const TplSectMystery> GetTpl(int id);
    // The world name followed by "秘境"; empty (with an error line) outside 1 to 8.
    std::string GetDreamName() const;
    // The type name followed by "秘境"; empty (with an error line) outside 1 to 3.
    std::string GetTypeName() const;

    static const Json::FieldTable<TplSectMystery>& Fields();
};

class TplSectMysteryLevel : public TplData {
public:
    int level = 0;
    int cost = 0;  // realm energy cap

    static std::shared_ptr<const TplSectMysteryLevel> GetTpl(int id);

    static const Json::FieldTable<TplSectMysteryLevel>& Fields();
};

class TplSectHeroLv : public TplData {
public:
    int exp = 0;

    // The last row whose `exp` is at most the fame; nothing below every row.
    static std::shared_ptr<const TplSectHeroLv> GetTpl(int exp);
    static std::shared_ptr<const TplSectHeroLv> GetTplById(int id);

    static const Json::FieldTable<TplSectHeroLv>& Fields();
};

}  // namespace Velmora
