#pragma once
// The items subsystem's providers: the run's equipment stats, weapon stats and rune values, the reward
// popup's icon cells, the item-info popup and the run's weapon buttons. The client's start-up calls it.
namespace Velmora {

void InstallItemsProviders();
// The widget and panel classes of the items subsystem by name (templates name their classes).
void RegisterItemsComponents();

}  // namespace Velmora
