/*
 * Holds the playback options and the handle of the current routine; the option setters return the
 * component, so they can be chained ahead of PlayAnim.
 */
#pragma once
// Plays a list of sprites frame by frame on one image.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class Image;
struct Sprite;
}  // namespace Engine

namespace Velmora {

enum class eCustomMaterial : int;

enum class Space : int { World = 0, Self = 1 };

class QTexsCtr : public Engine::Behaviour {
public:
    using SpriteList = std::vector<std::shared_ptr<Engine::Sprite>>;

    float timer = 0.06f;
    Engine::Ref<Engine::Image> imgInfo;
    // When false, a run that ends on its own destroys the image and this component.
    bool isSave = false;
    bool isLoop = false;
    // Applied as the local scale only above 1; at 1 or less the image keeps the scale it has.
    float nativeSize = 1.0f;
    // Not called for single-sprite lists, endless loops or runs stopped by ShowOrHide.
    std::function<void()> delFinsh;
    Engine::RoutineHandle cor;
    // Independent of nativeSize: with both in use a frame is sized natively, then scaled.
    bool haveNativeSize = true;

    QTexsCtr* PlayAnim(const SpriteList& _Sprs, Engine::Image* _Img = nullptr, int _StartIndex = 0);
    void AddImgae(Engine::GameObject* _Go = nullptr);
    void ShowOrHide(bool _Value);
    Engine::Routine IeAnim(SpriteList _Sprs, int _StartIndex);

    QTexsCtr* SetTimer(float _Timer) { timer = _Timer; return this; }
    QTexsCtr* SetLoop(bool _Value) { isLoop = _Value; return this; }
    QTexsCtr* SetHavaNativeSize(bool _Value) { haveNativeSize = _Value; return this; }
    QTexsCtr* SetNoNativeSize(float _Scale) { nativeSize = _Scale; return this; }
    QTexsCtr* SetImage(Engine::Image* _Img);
    QTexsCtr* SetFinsh(std::function<void()> _Finsh) { delFinsh = std::move(_Finsh); return this; }
    QTexsCtr* SetSave(bool _Value = true) { isSave = _Value; return this; }
    void SetMaterial(eCustomMaterial _Materical);
    void SetParent(Engine::Transform* _Parent, bool _Change);
    void SetPos(Engine::Vector3 _Pos, Space _Space);
    Engine::Vector3 GetPos(Space _Space) const;

private:
    void ShowFrame(const std::shared_ptr<Engine::Sprite>& frame);
};

}  // namespace Velmora
