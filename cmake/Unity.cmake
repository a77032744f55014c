# Sources compiled on their own in a unity build (VELMORA_UNITY): each has a helper with internal linkage
# (anonymous namespace or static) named as one in a neighbour of its target, which one batch cannot hold twice.
set(VELMORA_UNITY_ALONE
  src/assets/QLoad.cpp
  src/battle/DreamBattleMng.cpp
  src/battle/DreamBattlePlay.cpp
  src/battle/DreamBattleResult.cpp
  src/battle/LeftBACHooks.cpp
  src/battle/LeftBACStart.cpp
  src/battle/LeftBACValues.cpp
  src/battle/effects/CardPowerEV.cpp
  src/battle/effects/DealCardPower.cpp
  src/battle/effects/DealCardPowers101to119.cpp
  src/battle/effects/DealCardPowers21to29.cpp
  src/battle/effects/DealCardPowers30to51.cpp
  src/battle/effects/DealCardPowers52to73.cpp
  src/battle/effects/DealCardPowersLow.cpp
  src/core/Config.cpp
  src/display/BattleResultPanels.cpp
  src/display/MapBattlingUICtr.cpp
  src/engine/Prefs.cpp
  src/engine/Scene.cpp
  src/heroes/TeamRules.cpp
  src/login/LoginInstall.cpp
  src/login/LoginRecords.cpp
  src/login/LoginUICtr.cpp
  src/login/MainMenuUICtr.cpp
  src/login/QSDKManager.cpp
  src/login/QSDKPay.cpp
  src/login/SettingUICtr.cpp
  src/map/events/MapEventDealMng.cpp
  src/map/events/MapEventMoreUICtr.cpp
  src/map/events/MapEventUICtr.cpp
  src/player/GoodRecords.cpp
  src/player/PlayerRecords.cpp
  src/run/DreamMapAnim.cpp
  src/run/DreamMapBattle.cpp
  src/run/DreamMapFloors.cpp
  src/run/DreamMapMng.cpp
  src/run/RunHookAdapters.cpp
  src/runui/DifficultyPicker.cpp
  src/runui/DreamlandEventUICtr.cpp
  src/runui/MapHeroMoreInfo.cpp
  src/runui/MapItemUICtr.cpp
  src/runui/ModeSelect.cpp
  src/templates/TplSideServices.cpp
  tests/battle/CardPlayTest.cpp
  tests/battle/EffectsHighTest.cpp
  tests/battle/EnemyTurnTest.cpp
  tests/battle/LowEffectsTest.cpp
  tests/battle/SuitHandlerTest.cpp
  tests/cards/DealPowerResultModelTest.cpp
  tests/e2e/FirstSessionTest.cpp
  tests/e2e/LoginLoopbackTest.cpp
  tests/e2e/RunEndScreenTest.cpp
  tests/e2e/RunFromTheClientTest.cpp
  tests/fuzz/FuzzTargets.cpp
  tests/heroes/TeamPreviewTest.cpp
  tests/heroes/TeamRulesTest.cpp
  tests/login/QSDKManagerTest.cpp
  tests/login/QSDKPayTest.cpp
  tests/map/MapEventDealTest.cpp
  tests/map/MapGenToolEventsTest.cpp
  tests/map/MapGenToolVariantsTest.cpp
  tests/net/QNetMngHandlerTest.cpp
  tests/net/QNetMngHostilePeerTest.cpp
  tests/net/QNetMngRequestTest.cpp
  tests/run/DreamPlayerMngTest.cpp
  tests/runui/MapScreenRulesTest.cpp
  tests/text/QLangeageMapTest.cpp
  tests/text/QLangeageTest.cpp
)

function(velmora_unity_alone)
  if(NOT VELMORA_UNITY)
    return()
  endif()
  set(dirs ${CMAKE_SOURCE_DIR})
  foreach(d server src/app tests/support)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${d}/CMakeLists.txt)
      list(APPEND dirs ${CMAKE_SOURCE_DIR}/${d})
    endif()
  endforeach()
  foreach(f IN LISTS VELMORA_UNITY_ALONE)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
