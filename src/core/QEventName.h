/*
 * Holds the texts under which handlers are registered and events are raised. The bus compares
 * names by their text and case, so what a constant's value says counts, not what the member is
 * called, and two constants with equal text would share one handler list.
 */
#pragma once
// The shared names of the event bus.

namespace Velmora {

struct QEventName {
    static constexpr const char* GuideStart = "guideStart";
    static constexpr const char* GuideEnd = "guideEnd";
    static constexpr const char* HeroMaiOpen = "heroMaiOpen";
    static constexpr const char* cardUpgradeStar = "cardUpgradeStar";
    static constexpr const char* DiamondUpdate = "DiamondUpdate";
    static constexpr const char* YuanbaoUpdate = "YuanbaoUpdate";
    static constexpr const char* reelUpdate = "reelUpdate";
    static constexpr const char* robotStartRotate = "robotStartRotate";
    static constexpr const char* NpcChangeStart = "NpcChangeStart";
    // The key is "creatHero", unlike the member's name. Code that passes a literal must use this
    // spelling, or it reaches another list.
    static constexpr const char* createPlayer = "creatHero";
    static constexpr const char* SDKLoginResult = "SDKLoginResult";
    static constexpr const char* SDKLoginCallBack = "SDKLoginCallBack";
    static constexpr const char* FetchDreamlandAwardRes = "FetchDreamlandAwardRes";
    static constexpr const char* SdkTopUpRes = "SdkTopUpRes";
    static constexpr const char* endRoundSelectEquip = "endRoundSelectEquip";
    static constexpr const char* GetServerList = "GetServerList";
    static constexpr const char* saveRuneSus = "saveRuneSus";
    static constexpr const char* eHeroFactionAll = "eHeroFactionAll";
};

}  // namespace Velmora
