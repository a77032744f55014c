#pragma once
// The HP bars of a battle: the two-layer animation that the player bar and the enemy bars share, and the
// enemy bar widget (head, HP, armour, buff strip) with its large and small forms.
#include "core/QUIPanel.h"

namespace Velmora {

class BattleActorCtr;
class BuffUICtr;

// A front and a trailing layer that follow a shown HP: a loss drops the front at once and the trailing
// layer after a pause; a gain the other way round. At most one animation runs; a new one stops it where
// it stands.
struct HpBarAnim {
    Engine::Ref<Engine::Image> front, trail;
    Engine::Sequence seq;
    float hpAnimTimer = 1.0f;  // seconds for the whole bar
    float waitHpTimr = 0.5f;   // pause before the second layer moves
    float minTimer = 0.1f;     // shortest move

    bool Running() const { return seq.IsActive(); }
    void Stop() { seq.Kill(false); }
    void SetNow(int cur, int max);
    void Start(int cur, int max);
    // The duration of the move from the smaller layer to cur/max.
    float MoveTime(int cur, int max) const;
};

class DisplayTopBar : public QUIBase {
public:
    Engine::Ref<BattleActorCtr> ctr;
    Engine::Ref<Engine::Image> imgRightHead, imgRightHeadBg, imgHpBg, imgRightExtraHp;
    Engine::Ref<Engine::Text> texRightHp, texRightExtraHp;
    Engine::Ref<BuffUICtr> rightBUff;
    Engine::Sequence se;
    float seTime = 0.5f;
    int rightCurHp = 0;
    HpBarAnim hp;
    bool big = true;

    void init();
    void SetActor(BattleActorCtr* side);
    void updateIcon();
    void UpdateCurHp(bool now);
    void OpUserHp(int amount, bool left, bool now);
    void UpdateExtraHp();
    void UpdateUserHpProgress(int cur, int max, bool isLeft, bool now);
    void UpdateUserHpNow(int cur, int max, bool isLeft);
    void AnimToBig();
    void AnimToSmall();
    void EndUIInfo();
    void BtnRightBuffDownClick();
    void BtnBuffUpClick();
    bool Shown() const;

private:
    void AnimTo(bool toBig);
};

}  // namespace Velmora
