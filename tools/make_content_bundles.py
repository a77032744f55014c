#!/usr/bin/env python3
"""Writes the sample bundle tree under content/bundles: one index per bundle the scenes load, the
platform manifest with the dependencies, the template bundle's index over its template files, and the
built-in resources of the loading screen. Run from the repository root after adding template files."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
BUNDLES = os.path.join(ROOT, "bundles")
PLATFORMS = ["Windows", "Android", "iOS"]

PATHS = ["login/prefab", "login/sprite", "login/spine", "dream/prefab", "dream/sprite/common",
         "dream/sprite/eventicon", "dream/sprite/buff", "dream/sprite/texanim", "dream/spine",
         "dreamandgame/sprite/bullet", "dreamandgame/sprite/hit", "game/anim", "game/prefab",
         "game/sprite/common", "game/sprite/event", "game/sprite/firsttopup", "unlesslogin/sprite/deng",
         "game/sprite/robotanim", "game/sprite/sect", "game/sprite/fuwen", "unlesslogin/sprite/topup",
         "dreamandgame/sprite/heromai", "dreamandgame/sprite/heroseniormai", "game/commonspine",
         "dreamandgame/anim", "dreamandgame/prefab", "dreamandgame/sprite/common", "dreamandgame/spine/common",
         "unlesslogin/sprite/hero/fang", "unlesslogin/sprite/hero/yuan", "unlesslogin/sprite/hero/buou",
         "unlesslogin/sprite/item", "dreamandgame/sprite/weapon", "dreamandgame/sprite/heroshow",
         "dreamandgame/sprite/card", "unlesslogin/tpl", "guide/data", "common/prefab", "common/sprite",
         "common/font", "common/hotfix", "robot/prefab", "robot/sprite/common", "robot/sprite/buff",
         "robot/sprite/rorateanim", "robotandgame/sprite/skill", "robot/sprite/specialanim",
         "robot/spine/common", "sound", "draw/prefab", "draw/spine", "draw/sprite", "robotandgame/prefab",
         "robotandgame/spine/common", "robotandgame/sprite/common", "unlesslogin/anim", "unlesslogin/prefab",
         "unlesslogin/spine", "unlesslogin/sprite/common", "unlesslogin/sprite/texanim",
         "unlesslogin/sprite/avatar", "unlesslogin/sprite/avatarbighead", "dream/map/shaolin"]
AVATARS = ["avatars/pic/hun%d" % n for n in range(1, 6)]

# Bundles of no group reach a scene as dependencies.
DEPENDENCIES = {
    "game/prefab": ["game/sprite/firsttopup", "common/sprite"],
    "dreamandgame/prefab": ["unlesslogin/sprite/hero/buou", "common/sprite"],
    "robotandgame/prefab": ["robot/sprite/buff"],
    "login/prefab": ["common/sprite"],
}

SOUNDS = ["comomn_Click", "comomn_PanelOpen", "comomn_PanelClose", "game_heroUpdrade", "dream_get_Good",
          "dream_remove_Good", "dream_get_Gold", "dream_remove_Gold", "dream_get_Food", "dream_remove_Food",
          "dream_people_run", "dream_loser", "dream_win", "dream_add_buff", "dream_add_debuff",
          "dream_damage_daojian", "dream_damage_quanzang", "dream_damage_gunbang", "dream_damage_anqi",
          "dream_damage_zhenqi", "dream_damage_bing", "dream_damage_huo", "dream_damage_du", "game_bgSound",
          "dream_map_bgsound", "dream_battling_bgsound", "dream_btnskilleffect", "dream_addhp",
          "dream_addextrahp", "dream_addhandcard", "dream_people_move", "dream_yuan_atk", "game_drawCard",
          "game_getCardItem", "game_shibeiAnim", "common_getHero", "cardBorn"]
MUSIC = {"game_bgSound", "dream_map_bgsound", "dream_battling_bgsound"}


def sprite(name, w=64, h=64):
    return {"name": name, "type": "sprite", "width": w, "height": h}


def load_ids(kind, key="id"):
    path = os.path.join(BUNDLES, "unlesslogin", "tpl", "tpl_%s.json" % kind)
    with open(path, encoding="utf-8") as f:
        return [r[key] for r in json.load(f) if isinstance(r, dict) and key in r]


def hero_bundles():
    """The skeleton bundle of every hero model ("heros/" + model): tools/make_art.py fills them."""
    return sorted({"heros/" + m for m in load_ids("hero", "model") if isinstance(m, str) and m.isidentifier()})


def hero_sounds():
    """The sounds the heroes' attacks and skills name: their model rows', and each hero's skill sound
    ("1_01" when its row names none, as the client plays then)."""
    names = [n for n in load_ids("npc_model", "sound") if isinstance(n, str) and n]
    names += [n if isinstance(n, str) and n else "1_01" for n in load_ids("hero", "skillEffect")]
    heroes_without = len(load_ids("hero")) > len(load_ids("hero", "skillEffect"))
    if heroes_without:
        names.append("1_01")
    return sorted(set(names) - set(SOUNDS))


def contents():
    out = {p: [] for p in PATHS + AVATARS + hero_bundles()}
    out["common/font"] = [{"name": "Num", "type": "font"}, {"name": "Word", "type": "font"}]
    out["sound"] = [{"name": n, "type": "audio", "length": 60.0 if n in MUSIC else 0.5} for n in SOUNDS + hero_sounds()]
    out["unlesslogin/sprite/deng"] = [sprite("heroItemBg_%d_%d" % (q, f), 128, 128) for q in (1, 2, 3) for f in range(1, 5)]
    out["unlesslogin/sprite/texanim"] = [sprite("xuanyun_%d" % n, 96, 96) for n in range(1, 17)]
    common = [sprite(n) for n in ("Default", "Blue", "Purple", "Orange", "None")]
    common += [sprite(n) for n in ("White", "Green", "Red", "Red1")]
    common += [sprite("itemBg%d" % n, 100, 100) for n in range(1, 8)]
    common += [sprite("herosuipian%d" % n) for n in (3, 4, 5)]
    common.append(sprite("cubeMaskBg", 100, 100))
    out["unlesslogin/sprite/common"] = common
    kinds = ["ZhongLi", "HaoXia", "CiKe", "YouXia", "QiZong", "Null", "DaoJian", "QuangZhang", "GunBang", "AnQi",
             "ZhenQi", "Bing", "Huo", "Du"]
    frames = [sprite("%sFrame%d" % (k, n), 200, 280) for k in kinds for n in (1, 2)]
    frames += [sprite("heroSelectBg%d" % n, 300, 500) for n in range(0, 6)]
    out["dreamandgame/sprite/common"] = frames
    out["game/sprite/common"] = [sprite("achieveBtnNormal", 200, 80), sprite("achieveBtnPress", 200, 80)]
    cards = sorted(set(load_ids("card")) | {1001})
    out["dreamandgame/sprite/card"] = [sprite(str(c), 180, 180) for c in cards] + [sprite("b%d" % c, 200, 280) for c in cards]
    heroes = load_ids("hero")
    out["unlesslogin/sprite/hero/fang"] = [sprite(str(h), 120, 120) for h in heroes]
    out["unlesslogin/sprite/hero/yuan"] = [sprite(str(h), 120, 120) for h in heroes]
    out["unlesslogin/sprite/hero/buou"] = [sprite(str(h), 160, 240) for h in heroes] + [sprite("other", 160, 240)]
    out["unlesslogin/sprite/item"] = [sprite(str(i), 100, 100) for i in load_ids("item")]
    out["dreamandgame/sprite/weapon"] = [sprite(str(w), 100, 100) for w in load_ids("weapon")]
    tpl_dir = os.path.join(BUNDLES, "unlesslogin", "tpl")
    out["unlesslogin/tpl"] = [{"name": f[:-5], "type": "text", "file": f}
                              for f in sorted(os.listdir(tpl_dir)) if f.startswith("tpl_") and f.endswith(".json")]
    return out


def write_json(path, value):
    """One line per asset or per bundle, so diffs stay readable."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    key = next(iter(value))
    items = value[key]
    dump = lambda v: json.dumps(v, ensure_ascii=False)
    if isinstance(items, list):
        body = ",\n  ".join(dump(a) for a in items)
        text = '{"%s": [%s]}\n' % (key, ("\n  " + body + "\n") if items else "")
    else:
        body = ",\n  ".join("%s: %s" % (dump(k), dump(v)) for k, v in items.items())
        text = '{"%s": {\n  %s\n}}\n' % (key, body)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def merged(path, generated):
    """Assets already in an index (made by hand or by other tools) stay, in their order; the generated
    ones are added, or update by name the keys this tool writes (the pictures tools/make_art.py adds to
    an entry stay)."""
    mine = {a["name"]: a for a in generated}
    out = []
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as f:
            for a in json.load(f).get("assets", []):
                out.append(dict(a, **mine.pop(a["name"])) if a["name"] in mine else a)
    out.extend(a for a in generated if a["name"] in mine)
    return {"assets": out}


def loading_resources():
    res = os.path.join(ROOT, "Resources")
    assets = [{"name": "Prefabs/DownApp", "type": "template", "file": "Prefabs/DownApp.json"},
              {"name": "Prefabs/Loading/LoadingUICtr", "type": "template", "file": "Prefabs/Loading/LoadingUICtr.json"}]
    for n in ["1", "2", "3", "4", "5", "6", "7", "8", "600", "700"]:
        assets.append(sprite("Texture/loading/loading_bg" + n, 1280, 720))
    mats = ["Mat_NoColor", "mask", "SkeletonGraphicDefault", "spineNoColor", "Addtive", "Frosted", "Burn"]
    mats += ["InvertColor%d" % n for n in range(1, 8)] + ["InvertCardColor%d" % n for n in range(1, 8)]
    for m in mats:
        floats = {"_Destroyer_Value_1": 0} if m == "Burn" else {}
        assets.append({"name": "Material/" + m, "type": "material", "shader": "Custom/" + m, "floats": floats})
    path = os.path.join(res, "index.json")
    write_json(path, merged(path, assets))


def main():
    for name, assets in contents().items():
        path = os.path.join(BUNDLES, name, "index.json")
        write_json(path, merged(path, assets))
    manifest = {"bundles": {name: DEPENDENCIES.get(name, []) for name in PATHS + AVATARS + hero_bundles()}}
    for p in PLATFORMS:
        write_json(os.path.join(BUNDLES, p, "manifest.json"), manifest)
        write_json(os.path.join(BUNDLES, p, "index.json"),
                   {"assets": [{"name": "AssetBundleManifest", "type": "manifest", "file": "manifest.json"}]})
    loading_resources()
    return 0


if __name__ == "__main__":
    sys.exit(main())
