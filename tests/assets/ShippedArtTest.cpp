// Every shipped bundle and panel template over the real content tree: each sprite has a picture that
// decodes (a sliced one at the size its borders are read against); each sprite a template names is held
// by a bundle that is loaded whenever the template's is, each font it names exists, each attachment a
// skeleton names is a sprite; and the figures the battle and the run play have the animations and frame
// events they listen to.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "AssetsKit.h"
#include "engine/Figure.h"
#include "engine/Template.h"
#include "engine/render/RenderAssets.h"

namespace Velmora::Test {
namespace {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

// Parses with exceptions turned off: a missing or malformed file gives a discarded value instead
// of throwing, so a caller that depends on the content has to check its shape, as the hero test
// does with is_array.
J ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return J::parse(in, nullptr, false);
}

// Keeps the raw index next to the loaded bundle because tests read entry fields such as type and
// art straight from it.
struct Shipped {
    std::string name;  // bundle name ("Resources" for the built-in resources)
    fs::path folder;
    std::shared_ptr<Engine::AssetBundle> bundle;
    J index;
};

// SetUp loads each folder with an index.json as a bundle, adds the built-in resources, and builds
// lookups from the indexes: sprite names by bundle, and font names. From the manifest it then
// works out which bundles each of five scenes has loaded. Tests walk assets with Each, collect the
// names they refer to and check them with Reach and Holds. Faults are mostly gathered in a list
// and reported together, so one run shows them all.
class ShippedArtTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        const fs::path root = fs::path(VELMORA_CONTENT_DIR) / "bundles";
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (e.path().filename() != "index.json") continue;
            // The bundle name is the folder's path below the root with forward slashes on each
            // platform, so bundles/game/prefab/index.json gives "game/prefab", the form used by
            // the manifest and the type table.
            const std::string name = fs::relative(e.path().parent_path(), root).generic_string();
            Add(name, e.path().parent_path());
        }
        Add("Resources", fs::path(VELMORA_CONTENT_DIR) / "Resources");
        for (const Shipped& s : bundles) {
            for (const auto& a : s.index["assets"]) {
                const std::string type = a.value("type", "");
                // Filled only once the bundles are in. A bundle without sprites gets no entry
                // here, which Holds allows for.
                if (type == "sprite") spritesIn[s.name].insert(a.value("name", ""));
                if (type == "font") fontNames.insert(a.value("name", ""));
            }
        }
        manifest = Engine::AssetBundles::LoadManifest("Windows");
        // Must hold before the loop below, because WithDependencies dereferences the manifest.
        ASSERT_NE(manifest, nullptr);
        for (eSceneType scene : {eSceneType::Login, eSceneType::Game, eSceneType::Dream, eSceneType::Robot, eSceneType::Draw}) {
            std::set<std::string> loaded;
            for (eABType t : QResourceMng::GetSceneTypes(scene)) {
                // Dependencies are added for each type because a scene brings them in without
                // listing them in its groups.
                for (const std::string& b : WithDependencies(QResourceMng::AbPath(t))) loaded.insert(b);
            }
            scenes.push_back(std::move(loaded));
        }
    }

    // The result includes the bundle itself, so a template may use sprites of its own bundle.
    std::set<std::string> WithDependencies(const std::string& bundle) const {
        std::set<std::string> out{bundle};
        for (const std::string& d : manifest->GetAllDependencies(bundle)) out.insert(d);
        return out;
    }

    // The bundles surely loaded whenever this one is: every scene that loads it loads them too (the
    // built-in resources are always there).
    std::set<std::string> Reach(const std::string& bundle) const {
        // Stays empty until a scene with the bundle is found, which keeps "no scene yet" apart
        // from "nothing in common". If the bundle is in scenes {a, b, c} and {a, b, d}, the first
        // seeds the set and the second cuts it to {a, b}.
        std::optional<std::set<std::string>> common;
        for (const auto& scene : scenes) {
            if (!scene.count(bundle)) continue;
            if (!common) {
                common = scene;
                continue;
            }
            std::set<std::string> both;
            // set_intersection needs sorted input, which std::set provides. The result goes into a
            // separate set because the inputs must not change while they are read.
            std::set_intersection(common->begin(), common->end(), scene.begin(), scene.end(), std::inserter(both, both.end()));
            common = std::move(both);
        }
        // A bundle that belongs to none of the scenes starts from an empty set and is left with
        // its own dependencies and the built-in resources.
        std::set<std::string> out = common.value_or(std::set<std::string>{});
        for (const std::string& b : WithDependencies(bundle)) out.insert(b);
        out.insert("Resources");
        return out;
    }

    // Uses find because the method is const and a bundle may have no sprite entry at all.
    bool Holds(const std::set<std::string>& where, const std::string& sprite) const {
        for (const std::string& b : where) {
            auto it = spritesIn.find(b);
            if (it != spritesIn.end() && it->second.count(sprite)) return true;
        }
        return false;
    }

    void Add(const std::string& name, const fs::path& folder) {
        auto b = Engine::AssetBundle::LoadFromFolder(folder.string(), name);
        // A fatal check in a helper leaves only the helper: the bundle that failed is not added,
        // SetUp goes on with the other folders, and the test body is then not run.
        ASSERT_NE(b, nullptr) << name;
        bundles.push_back({name, folder, b, ReadJson(folder / "index.json")});
    }

    // Assets of a type, as (bundle, name).
    std::vector<std::pair<const Shipped*, std::string>> Each(const std::string& type) const {
        std::vector<std::pair<const Shipped*, std::string>> out;
        for (const Shipped& s : bundles) {
            for (const auto& a : s.index["assets"]) {
                if (a.value("type", "") == type) out.push_back({&s, a.value("name", "")});
            }
        }
        return out;
    }

    // Returns null for an unknown name, so callers check the result before using it.
    const Shipped* Bundle(const std::string& name) const {
        for (const Shipped& s : bundles) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }

    std::vector<Shipped> bundles;
    std::map<std::string, std::set<std::string>> spritesIn;
    std::set<std::string> fontNames;
    std::shared_ptr<Engine::AssetBundleManifest> manifest;
    std::vector<std::set<std::string>> scenes;
};

// The names a template's components give as values ("sprite", "font"), with the object they sit on.
void Named(const J& node, const std::string& path, const char* key, std::vector<std::pair<std::string, std::string>>& out) {
    // Walks the tree recursively and adds to out, reporting an object by its path from the root: a
    // child imgAnim under Panel becomes "Panel/imgAnim".
    if (!node.is_object()) return;
    const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
    if (auto c = node.find("components"); c != node.end() && c->is_array()) {
        for (const auto& comp : *c) {
            const J* values = comp.is_object() && comp.contains("values") ? &comp["values"] : nullptr;
            // The contains check has to come first, because operator[] on a const object requires
            // the key to exist. Values that are not strings are passed over.
            if (values && values->is_object() && values->contains(key) && (*values)[key].is_string()) {
                out.push_back({here, (*values)[key].get<std::string>()});
            }
        }
    }
    if (auto k = node.find("children"); k != node.end() && k->is_array()) {
        for (const auto& child : *k) Named(child, here, key, out);
    }
}

TEST_F(ShippedArtTest, EverySpriteHasAPictureThatDecodes) {
    std::vector<std::string> bad;
    size_t checked = 0;
    for (const auto& [s, name] : Each("sprite")) {
        auto sprite = s->bundle->LoadAsset<Engine::Sprite>(name);
        const std::string where = s->name + " " + name;
        if (!sprite || sprite->file.empty()) {
            bad.push_back(where + ": no picture");
            continue;
        }
        auto picture = Engine::Render::Pictures::Get(sprite->file);
        if (!picture) {
            bad.push_back(where + ": " + sprite->file + " does not decode");
            continue;
        }
        // One border above zero is enough to make the sprite sliced. Its borders are measured in
        // pixels of the declared size, so the picture must match that size exactly; an unsliced
        // sprite may be drawn at another size.
        const bool sliced = sprite->border[0] + sprite->border[1] + sprite->border[2] + sprite->border[3] > 0.0f;
        if (sliced && (picture->width != sprite->width || picture->height != sprite->height)) {
            bad.push_back(where + ": sliced at " + std::to_string(sprite->width) + "x" + std::to_string(sprite->height) +
                          " but drawn " + std::to_string(picture->width) + "x" + std::to_string(picture->height));
        }
        // Borders 0 and 2 share the width, 1 and 3 the height. With a width of 20, borders of 12
        // and 10 would overlap and be reported.
        if (sprite->border[0] + sprite->border[2] > static_cast<float>(sprite->width) ||
            sprite->border[1] + sprite->border[3] > static_cast<float>(sprite->height)) {
            bad.push_back(where + ": borders wider than the picture");
        }
        ++checked;
    }
    // Without this check the test would pass on an empty sprite list.
    EXPECT_GT(checked, 0u);
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad) << "\n(tools/make_art.py draws the missing ones)";
}

// A bundle lists each asset once: two entries of one name (as a merge of two indexes leaves) load
// whichever comes first, which may be an older picture than the tool draws now.
TEST_F(ShippedArtTest, EveryBundleListsEachAssetOnce) {
    std::vector<std::string> twice;
    for (const Shipped& s : bundles) {
        std::set<std::pair<std::string, std::string>> seen;
        for (const auto& a : s.index["assets"]) {
            // The key is type and name together, so a sprite and a font may share a name; insert
            // reports false only when the same pair comes again.
            if (!seen.insert({a.value("type", ""), a.value("name", "")}).second) {
                twice.push_back(s.name + " " + a.value("type", "") + " " + a.value("name", ""));
            }
        }
    }
    EXPECT_TRUE(twice.empty()) << ::testing::PrintToString(twice) << "\n(tools/make_art.py writes the indexes anew)";
}

TEST_F(ShippedArtTest, EveryNameATemplateOrSkeletonGivesResolves) {
    std::vector<std::string> bad;
    for (const auto& [s, name] : Each("template")) {
        auto tpl = s->bundle->LoadAsset<Engine::ObjectTemplate>(name);
        if (!tpl || tpl->empty()) {
            bad.push_back(s->name + " " + name + ": does not parse");
            continue;
        }
        std::vector<std::pair<std::string, std::string>> sprites, fonts;
        Named(tpl->tree(), "", "sprite", sprites);
        Named(tpl->tree(), "", "font", fonts);
        // Worked out once per template, since its sprites are all checked against the same set of
        // bundles.
        const std::set<std::string> reach = Reach(s->name);
        for (const auto& [object, sprite] : sprites) {
            if (!Holds(reach, sprite)) bad.push_back(s->name + " " + object + ": no sprite " + sprite + " loaded with it");
        }
        for (const auto& [object, font] : fonts) {
            // Fonts are held to less than sprites: the name has to exist in some bundle, not in
            // one loaded along with the template.
            if (!fontNames.count(font)) bad.push_back(s->name + " " + object + ": no font " + font);
        }
    }
    for (const auto& [s, name] : Each("skeleton")) {
        auto data = s->bundle->LoadAsset<Engine::SkeletonData>(name);
        if (!data) {
            bad.push_back(s->name + " " + name + ": does not parse");
            continue;
        }
        // Collects the slots' own attachments and those of the skins in one set, so a sprite used
        // several times is looked up and reported once.
        std::set<std::string> attachments;
        for (const auto& slot : data->slots) {
            if (!slot.attachment.empty()) attachments.insert(slot.attachment);
            // A slot that names no bone is accepted; only a name that the skeleton does not know
            // is reported.
            if (!slot.bone.empty() && !data->FindBone(slot.bone)) bad.push_back(name + ": slot on no bone " + slot.bone);
        }
        for (const auto& skin : data->skins) {
            for (const auto& [slot, names] : skin.attachments) attachments.insert(names.begin(), names.end());
        }
        const std::set<std::string> reach = Reach(s->name);
        for (const std::string& a : attachments) {
            if (!Holds(reach, a)) bad.push_back(s->name + " " + name + ": no sprite " + a + " loaded with it");
        }
    }
    for (const auto& [s, name] : Each("font")) {
        auto font = s->bundle->LoadAsset<Engine::Font>(name);
        if (!font) bad.push_back(s->name + " " + name + ": no font");
        else if (!font->file.empty() && !fs::is_regular_file(font->file)) bad.push_back(name + ": no face " + font->file);
    }
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad) << "\n(tools/make_art.py draws the missing sprites)";
}

// The glow the event panels (and the loss panel, the events button) fade in and out over their content is
// a glow, not a tile that spells the image's name across the panel.
TEST_F(ShippedArtTest, TheFadedGlowsAreDrawnAsGlowsNotAsTheirNames) {
    // Keyed by bundle as well as name, because two bundles may hold different pictures under one
    // name.
    std::map<std::pair<std::string, std::string>, std::string> look;  // (bundle, sprite) -> art
    for (const Shipped& s : bundles)
        for (const auto& a : s.index["assets"])
            if (a.value("type", "") == "sprite") look[{s.name, a.value("name", "")}] = a.value("art", "");
    std::vector<std::string> bad;
    size_t glows = 0;
    for (const auto& [s, name] : Each("template")) {
        auto tpl = s->bundle->LoadAsset<Engine::ObjectTemplate>(name);
        if (!tpl || tpl->empty()) continue;
        std::vector<std::pair<std::string, std::string>> sprites;
        Named(tpl->tree(), "", "sprite", sprites);
        for (const auto& [object, sprite] : sprites) {
            // The last part of the object's path. Without a slash, rfind returns npos, and npos +
            // 1 wraps to 0, so the whole name is taken.
            const std::string leaf = object.substr(object.rfind('/') + 1);
            // A glow is recognised either by its object, imgAnim, or by "Glow" in the sprite's
            // name; other sprites are skipped.
            if (leaf != "imgAnim" && sprite.find("Glow") == std::string::npos) continue;
            const auto it = look.find({s->name, sprite});
            if (it == look.end()) continue;  // a picture of another bundle, drawn by its own rule
            ++glows;
            if (it->second == "standin") bad.push_back(s->name + " " + object + ": " + sprite + " is a name tile");
        }
    }
    // Guards the check itself: if the objects were renamed and nothing matched, the empty fault
    // list would otherwise pass.
    EXPECT_GT(glows, 0u);
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

// The animations a fighter plays (the battle figure's state table) and the events the battle takes from
// them; a multi-part boss plays its attack, idle, roar and buff with its phase digit.
TEST_F(ShippedArtTest, FightersOfEveryHeroRowPlayTheStatesAndEvents) {
    const J heroes = ReadJson(fs::path(VELMORA_CONTENT_DIR) / "bundles/unlesslogin/tpl/tpl_hero.json");
    ASSERT_TRUE(heroes.is_array());
    const std::vector<std::string> states = {"standby", "attack",   "attacked", "skill",  "skill1",  "move",
                                             "dead",    "stun",     "buff",     "assassin", "roar",  "reborn",
                                             "debut",   "called",   "call",     "charge", "superattack"};
    // Takes the test as a predicate because some animations need an exact event name and others
    // accept a name containing a word.
    auto hasEvent = [](const Engine::SkeletonData::Animation* a, auto pred) {
        for (const auto& e : a->events) {
            if (pred(e.name)) return true;
        }
        return false;
    };
    auto contains = [](const char* word) { return [word](const std::string& n) { return n.find(word) != std::string::npos; }; };
    for (const auto& row : heroes) {
        const std::string model = row.value("model", "");
        const int id = row.value("id", 0);
        SCOPED_TRACE(model);
        const Shipped* s = Bundle("heros/" + model);
        // Fatal, since the rest of the loop uses the bundle; the first hero without one ends the
        // whole test.
        ASSERT_NE(s, nullptr) << "no bundle heros/" << model;
        auto body = s->bundle->LoadAsset<Engine::SkeletonData>(model + "_SkeletonData");
        ASSERT_NE(body, nullptr);
        // The effect skeleton may have either of two names; one of them is enough.
        EXPECT_TRUE(s->bundle->Contains("effect_SkeletonData") || s->bundle->Contains("effect1_SkeletonData"));
        EXPECT_NE(body->FindBone("dandao"), nullptr) << "bullets leave from the bone dandao";
        EXPECT_GT(body->width, 0.0f);
        EXPECT_GT(body->height, 0.0f);
        // A figure plays an animation by its name: a second entry of a name never plays.
        std::set<std::string> listed;
        for (const auto& a : body->animations) EXPECT_TRUE(listed.insert(a.name).second) << "animation listed twice: " << a.name;
        std::vector<std::string> names = states;
        // Adds 4 x 3 = 12 names, attack1 to buff3, to the 17 common ones. The plain names stay
        // required, so such a row is checked for 29 animations.
        if (id > 9000) {
            for (const char* base : {"attack", "standby", "roar", "buff"}) {
                for (int phase = 1; phase <= 3; ++phase) names.push_back(base + std::to_string(phase));
            }
        }
        for (const std::string& n : names) {
            const auto* a = body->FindAnimation(n);
            if (!a) {
                // Records the failure and goes on, so one run lists the missing animations of the
                // figure, and the null pointer is not used below.
                ADD_FAILURE() << "no animation " << n;
                continue;
            }
            EXPECT_GT(a->duration, 0.0f) << n;
            // An event timed after the end lies outside what the animation plays.
            for (const auto& e : a->events) EXPECT_LE(e.time, a->duration) << n << " " << e.name;
            // rfind with position 0 tests for a prefix, so attack1 to attack3 count as attacks
            // too. "attacked" shares the prefix but is excluded, and "superattack" does not start
            // with it, so it is named separately below.
            const bool attack = n.rfind("attack", 0) == 0 && n != "attacked";
            if (attack || n == "superattack") {
                EXPECT_TRUE(hasEvent(a, [](const std::string& e) { return e == "hit" || e == "shoot" || e == "shot" ||
                                                                          e.find("combo") != std::string::npos; }))
                    << n << " releases no hit";
            }
            if (n == "skill" || n == "skill1") {
                EXPECT_TRUE(hasEvent(a, [](const std::string& e) { return e == "skill" || e.find("combo") != std::string::npos; }))
                    << n << " releases no hit";
            }
            // The prefix also covers buff1 to buff3, and likewise the roars below, so each phase
            // must carry its own event.
            if (n.rfind("buff", 0) == 0) {
                EXPECT_TRUE(hasEvent(a, contains("buff"))) << n;
            }
            if (n.rfind("roar", 0) == 0) {
                EXPECT_TRUE(hasEvent(a, contains("roar"))) << n;
            }
        }
    }
}

// The sounds the heroes' attacks and skills play (their model rows, or the hero's skill sound, "1_01" when
// the row names none) are in the sound bundle.
TEST_F(ShippedArtTest, EverySoundTheHeroRowsNameIsShipped) {
    const fs::path tpl = fs::path(VELMORA_CONTENT_DIR) / "bundles/unlesslogin/tpl";
    std::set<std::string> named;
    for (const auto& row : ReadJson(tpl / "tpl_npc_model.json"))
        if (row.is_object() && row.value("sound", "") != "") named.insert(row.value("sound", ""));
    for (const auto& row : ReadJson(tpl / "tpl_hero.json")) {
        if (!row.is_object()) continue;
        // The type is tested first because value() with a string default throws when the key holds
        // something else, such as null. A row like that counts as naming no sound.
        const std::string skill = row.contains("skillEffect") && row["skillEffect"].is_string() ? row["skillEffect"].get<std::string>() : "";
        named.insert(skill.empty() ? "1_01" : skill);
    }
    // With no names collected the loop at the end would check nothing and pass.
    ASSERT_FALSE(named.empty());
    const Shipped* sound = Bundle("sound");
    ASSERT_NE(sound, nullptr);
    std::set<std::string> shipped;
    // Only audio entries count, so another kind of asset with the same name cannot stand in for a
    // sound.
    for (const auto& a : sound->index["assets"])
        if (a.value("type", "") == "audio") shipped.insert(a.value("name", ""));
    for (const std::string& n : named) EXPECT_TRUE(shipped.count(n)) << "no sound " << n << " (tools/make_content_bundles.py)";
}

// One expected skeleton: the bundle and name to load, and the animations, events and bones that
// must be found in it. An empty list means nothing is asked of that kind.
struct FixedFigure {
    const char* bundle;
    const char* name;
    std::vector<std::string> animations;
    std::vector<std::string> events;
    std::vector<std::string> bones;
};

TEST_F(ShippedArtTest, TheBattleAndRunEffectFiguresAreShipped) {
    // The names are matched literally, including odd ones such as the event "whatever" and the
    // bones "5" to "8", so they must agree with the shipped skeletons.
    const std::vector<FixedFigure> figures = {
        {"dream/spine", "buff_SkeletonData", {"huixue", "hujia", "jianyi", "zengyi"}, {}, {}},
        {"dream/spine", "podun_SkeletonData", {"pojia"}, {}, {}},
        {"dream/spine", "atkdef_SkeletonData", {"animation"}, {"whatever"}, {"5", "6", "7", "8"}},
        {"dream/spine", "shou_SkeletonData", {"animation"}, {"1"}, {}},
        {"dream/spine", "saodiseng_SkeletonData", {"standby"}, {}, {}},
        {"dreamandgame/spine/common", "card_effect_SkeletonData", {"shengji"}, {}, {}},
    };
    for (const FixedFigure& f : figures) {
        SCOPED_TRACE(f.name);
        const Shipped* s = Bundle(f.bundle);
        ASSERT_NE(s, nullptr);
        auto data = s->bundle->LoadAsset<Engine::SkeletonData>(f.name);
        ASSERT_NE(data, nullptr);
        std::set<std::string> events;
        for (const std::string& a : f.animations) {
            const auto* anim = data->FindAnimation(a);
            ASSERT_NE(anim, nullptr) << a;
            // Events are pooled over the listed animations, so a required event may sit in any one
            // of them.
            for (const auto& e : anim->events) events.insert(e.name);
        }
        for (const std::string& e : f.events) EXPECT_TRUE(events.count(e)) << "event " << e;
        for (const std::string& b : f.bones) EXPECT_NE(data->FindBone(b), nullptr) << "bone " << b;
    }
}

}  // namespace
}  // namespace Velmora::Test
