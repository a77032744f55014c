/*
 * Ties the template kinds a run draws on, such as items, enemies, weapons, runes, map events, loot
 * and dreamland tables, to their row classes in the factory the caller passes in.
 */
#include "templates/TplDream.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "templates/TplRegister.h"
#include "templates/TplWeapon.h"

namespace Velmora {

void RegisterTplRowsRun(TplRowFactory& f) {
    // The default ItemBgIndex hook asks for this kind as TplItem and reads its quality, so the two
    // must keep naming the same class.
    f.Register<TplItem>(eTplType::Item);
    f.Register<TplFormula>(eTplType::Formula);
    // Enemy data is split over seven kinds, each with a row class of its own, so a new enemy
    // column belongs to just one of these tables.
    f.Register<TplNpc>(eTplType::Npc);
    f.Register<TplNpcProps>(eTplType::NpcProps);
    f.Register<TplNpcDeck>(eTplType::NpcDeck);
    f.Register<TplNpcCards>(eTplType::NpcCards);
    f.Register<TplNpcModel>(eTplType::NpcModel);
    f.Register<TplNpcSkillDesc>(eTplType::NpcSkillDesc);
    f.Register<TplNpcCardsDesc>(eTplType::NpcCardsDesc);
    f.Register<TplWeapon>(eTplType::Weapon);
    f.Register<TplRuneWords>(eTplType::RuneWords);
    f.Register<TplRuneSplit>(eTplType::RuneSplit);
    f.Register<TplRuneReset>(eTplType::RuneReset);
    f.Register<TplMapEvent>(eTplType::MapEvent);
    f.Register<TplDrop>(eTplType::Drop);
    f.Register<TplFloor>(eTplType::Floor);
    f.Register<TplEquipProp>(eTplType::EquipProp);
    f.Register<TplSuit>(eTplType::Suit);
    f.Register<TplMapAffix>(eTplType::MapAffix);
    f.Register<TplMapLoot>(eTplType::MapLoot);
    f.Register<TplBless>(eTplType::bless);
    f.Register<TplDreamland>(eTplType::Dreamland);
    f.Register<TplDreamlandProgress>(eTplType::DreamlandProgress);
    f.Register<TplDreamlandEvent>(eTplType::DreamlandEvent);
    f.Register<TplDreamlandReward>(eTplType::DreamlandReward);
}

}  // namespace Velmora
