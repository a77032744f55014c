#pragma once
// Avatars (transformation masks) worn by a hero: a scene skeleton of the avatar's body type whose slot
// pictures are swapped for the avatar's own, kept under the avatar panel and following its UI anchor.
#include <memory>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Figure.h"
#include "engine/Ref.h"

namespace Velmora {

class TplAvatar;

class QSpineAvatarCtr : public QUIBase {
public:
    std::shared_ptr<const TplAvatar> tplAvatar;
    std::shared_ptr<const Engine::SkeletonData> spineDataAsset;
    Engine::Ref<Engine::SkeletonAnimation> spineSkeleton;
    static inline const Engine::Vector3 _vector3{25.0f, 25.0f, 1.0f};

    // None cleans the avatar; otherwise the avatar's skeleton (one use of its bundle, kept) is built.
    void Init(std::shared_ptr<const TplAvatar> avatar);
    void LoadAvatar();
    void clean();
    void ChangeScale(float scale);
    // The anonymous face in place of the avatar's own.
    void changeToAnonymous();

    // Body type and face id of an avatar: its body / 100, the fourth character of its face as a digit.
    static int BodyType(const TplAvatar& avatar);
    static int FaceId(const TplAvatar& avatar);
    static std::string SkeletonBundle(const TplAvatar& avatar);
    static std::string PictureBundle(const TplAvatar& avatar);

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// The avatars built, in build order (one built twice is listed twice), under one panel object.
class QSpineAvatarPanel {
public:
    static QSpineAvatarPanel& Instance();
    std::vector<Engine::Ref<QSpineAvatarCtr>> list;
    // The object the renderers live under, made on first use.
    Engine::Transform* Root();
    void addAvatar(QSpineAvatarCtr* avatar);
    void clean();

private:
    Engine::Ref<Engine::GameObject> root_;
};

// Swaps a skeleton's slot pictures for an avatar's: slot "l" takes the face, every other slot the picture
// named after the avatar's body and the slot; a missing picture leaves the slot as it was.
class QSpineAvatarPartChange {
public:
    static QSpineAvatarPartChange& Instance();
    Engine::SkeletonAnimation* skeleton = nullptr;
    void Change(Engine::SkeletonAnimation* renderer, const TplAvatar& avatar);
    void changeToAnonymous(Engine::SkeletonAnimation* renderer, const TplAvatar& avatar);

private:
    // False when the slot shows nothing it could swap or the picture is missing.
    bool Swap(const std::string& slot, const std::string& bundle, const std::string& picture);
};

}  // namespace Velmora
