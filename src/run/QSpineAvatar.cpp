/*
 * Builds the masked avatar of a hero as a skeleton object of its own, parented to a shared panel
 * root rather than to the controller. Init picks the skeleton asset by body type, and LoadAvatar
 * replaces any earlier object, lists the controller with the panel and hands the renderer over for
 * its pictures to be swapped. Because the object is not a child of its anchor, LateUpdate copies
 * position and facing each frame, and the enable, disable and destroy callbacks pass on what
 * parenting would otherwise give.
 */
#include "run/QSpineAvatar.h"

#include <cmath>

#include "assets/QLoad.h"
#include "assets/QResourceMng.h"
#include "engine/Log.h"
#include "run/QSpineMng.h"
#include "templates/TplAvatar.h"

namespace Velmora {

// ---- names ----

int QSpineAvatarCtr::BodyType(const TplAvatar& avatar) { return avatar.body / 100; }

// Takes only the fourth character: a face of "abc7" gives 7. A shorter string or a non-digit there
// gives 0, the same face number that changeToAnonymous shows.
int QSpineAvatarCtr::FaceId(const TplAvatar& avatar) {
    const std::string& f = avatar.face;
    return f.size() > 3 && f[3] >= '0' && f[3] <= '9' ? f[3] - '0' : 0;
}

std::string QSpineAvatarCtr::SkeletonBundle(const TplAvatar& avatar) {
    return "avatars/spine/hun" + std::to_string(BodyType(avatar));
}

std::string QSpineAvatarCtr::PictureBundle(const TplAvatar& avatar) {
    return "avatars/pic/hun" + std::to_string(BodyType(avatar));
}

// ---- the avatar ----

void QSpineAvatarCtr::Init(std::shared_ptr<const TplAvatar> avatar) {
    if (!avatar) {
        clean();
        return;
    }
    tplAvatar = std::move(avatar);
    // Cleared before the load, so a missing bundle leaves no asset and LoadAvatar then only
    // removes the old avatar instead of building the new one on the previous skeleton.
    spineDataAsset = nullptr;
    // One use of the avatar bundle, never given back: it goes with the scene.
    if (auto bundle = QSpineMng::Instance().LoadAssetBundle(SkeletonBundle(*tplAvatar)))
        spineDataAsset = bundle->GetAsset<Engine::SkeletonData>("hun" + std::to_string(BodyType(*tplAvatar)) + "_SkeletonData");
    LoadAvatar();
}

void QSpineAvatarCtr::LoadAvatar() {
    // Runs before the check below, so the old object goes even when there is nothing to build in
    // its place.
    clean();
    if (!spineDataAsset || !tplAvatar) return;
    auto* go = Engine::GameObject::Create("avatar_" + std::to_string(tplAvatar->id));
    auto* renderer = go->AddComponent<Engine::SkeletonAnimation>();
    renderer->Initialize(spineDataAsset);
    QSpineAvatarPanel& panel = QSpineAvatarPanel::Instance();
    panel.addAvatar(this);
    go->transform()->SetParent(panel.Root(), false);
    go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    go->transform()->SetLocalScale(_vector3);
    // The world position comes after parenting and scaling, so the avatar starts on its anchor and
    // not at the panel root's origin.
    go->transform()->SetPosition(transform()->position());
    renderer->animationState().SetAnimation(0, "standby", true);
    spineSkeleton = renderer;
    QSpineAvatarPartChange::Instance().Change(renderer, *tplAvatar);
    // The object sits under the panel and does not inherit this controller's active state, so an
    // avatar built while its anchor is hidden has to start hidden too.
    go->SetActive(gameObject()->activeInHierarchy());
}

void QSpineAvatarCtr::clean() {
    if (spineSkeleton) Engine::Destroy(spineSkeleton->gameObject());
    spineSkeleton = nullptr;
}

void QSpineAvatarCtr::ChangeScale(float scale) {
    if (spineSkeleton) spineSkeleton->transform()->SetLocalScale(_vector3 * scale);
}

void QSpineAvatarCtr::changeToAnonymous() {
    if (spineSkeleton && tplAvatar) QSpineAvatarPartChange::Instance().changeToAnonymous(spineSkeleton.get(), *tplAvatar);
}

void QSpineAvatarCtr::LateUpdate() {
    if (!spineSkeleton) return;
    // The avatar stands on its anchor and turns with the figure it belongs to.
    Engine::Transform* t = spineSkeleton->transform();
    const Engine::Vector3 at = transform()->position();
    // Depth is fixed at 100 whatever the anchor's own z is.
    t->SetPosition({at.x, at.y, 100.0f});
    Engine::Vector3 s = t->localScale();
    // Taking the absolute value first keeps the sign from flipping back each frame: under a
    // mirrored anchor 25 becomes -25, and -25 stays -25. The lossy scale is read so that a
    // mirrored parent further up counts as well.
    s.x = std::abs(s.x) * (transform()->lossyScale().x < 0.0f ? -1.0f : 1.0f);
    t->SetLocalScale(s);
}

void QSpineAvatarCtr::OnEnable() {
    if (spineSkeleton) spineSkeleton->gameObject()->SetActive(true);
}

void QSpineAvatarCtr::OnDisable() {
    if (spineSkeleton) spineSkeleton->gameObject()->SetActive(false);
}

void QSpineAvatarCtr::OnDestroy() { clean(); }

// ---- the panel ----

QSpineAvatarPanel& QSpineAvatarPanel::Instance() {
    static QSpineAvatarPanel panel;
    return panel;
}

Engine::Transform* QSpineAvatarPanel::Root() {
    if (!root_) root_ = Engine::GameObject::Create("QSpineAvatarPanel");
    return root_->transform();
}

void QSpineAvatarPanel::addAvatar(QSpineAvatarCtr* avatar) { list.emplace_back(avatar); }

void QSpineAvatarPanel::clean() {
    // A controller listed twice is harmless, since its second clean finds no skeleton left.
    for (auto& a : list)
        if (a) a->clean();
    list.clear();
}

// ---- the pictures ----

QSpineAvatarPartChange& QSpineAvatarPartChange::Instance() {
    static QSpineAvatarPartChange change;
    return change;
}

bool QSpineAvatarPartChange::Swap(const std::string& slot, const std::string& bundle, const std::string& picture) {
    if (!skeleton) return false;
    Engine::Skeleton& sk = skeleton->skeleton();
    const std::string kind = sk.GetAttachmentType(slot);
    const std::string shown = sk.GetAttachment(slot);
    // Only a picture or a mesh can take another picture.
    if (shown.empty() || (kind != "region" && kind != "mesh")) return false;
    // The avatar pictures' bundle is read when an avatar first needs it.
    if (!QNormalAssetMng::IsLoaded(bundle)) QNormalAssetMng::Instance().LoadAssetBundles({bundle}, nullptr, nullptr);
    auto sprite = QLoad::LoadSprite(bundle, picture);
    if (!sprite) return false;
    // The picture is set under the attachment name already shown, so the slot keeps its attachment
    // and only the image changes.
    return sk.SetAttachmentRegion(slot, shown, std::move(sprite), nullptr);
}

void QSpineAvatarPartChange::Change(Engine::SkeletonAnimation* renderer, const TplAvatar& avatar) {
    skeleton = renderer;
    if (!renderer || !renderer->skeleton().data()) return;
    const std::string bundle = QSpineAvatarCtr::PictureBundle(avatar);
    const std::string body = std::to_string(QSpineAvatarCtr::BodyType(avatar));
    for (const auto& slot : renderer->skeleton().data()->slots) {
        // With a body of 203 and a face id of 7, slot "l" asks for "l2_7" and a slot named "arm"
        // asks for "203_arm".
        const std::string picture = slot.name == "l" ? "l" + body + "_" + std::to_string(QSpineAvatarCtr::FaceId(avatar))
                                                     : std::to_string(avatar.body) + "_" + slot.name;
        // The result is ignored on purpose of the loop: one slot without a picture does not stop
        // the slots after it.
        Swap(slot.name, bundle, picture);
    }
}

void QSpineAvatarPartChange::changeToAnonymous(Engine::SkeletonAnimation* renderer, const TplAvatar& avatar) {
    skeleton = renderer;
    if (!renderer) return;
    Swap("l", QSpineAvatarCtr::PictureBundle(avatar), "l" + std::to_string(QSpineAvatarCtr::BodyType(avatar)) + "_0");
}

}  // namespace Velmora
