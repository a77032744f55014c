#!/usr/bin/env python3
"""Writes the object template of the home screen (top bar, feature buttons, page tabs and its three
pages: buildings, run areas, secret realms) and the GM popup, laid out for 1280x720, with their entries
in the bundle indexes. Run from anywhere; it rewrites only its own files and index entries. Then run
tools/make_art.py for the pictures the templates name."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_kit import (CLEAR, FIELD, GOLD, GREY, INK, PAPER, RED, WHITE, body, button, image,  # noqa: E402
                       input_field, label, node, panel_root, rect, sliced, stretch, text, write_panels)

SHADE = [0.08, 0.07, 0.06, 0.72]


def red_dot(name, pos=(0, 0)):
    return node(name, rect(pos, (26, 26), (1, 1)), [image(WHITE, "redPoint", False, (26, 26))])


def feature(name, t, pos, amin, dot=None, size=(112, 64), active=True, extra=()):
    kids = [label("Text", t, (0, 0), size, 24, PAPER)]
    if dot:
        kids.append(red_dot(dot, (-6, -6)))
    kids.extend(extra)
    return node(name, rect(pos, size, amin), [sliced("btnNormal"), button()], kids, active)


def counter(name, icon, tex, pos, add=None, timer=None):
    kids = [node(icon, rect((-80, 0), (40, 40)), [image(WHITE, icon, False, (40, 40))]),
            label(tex, "0", (0 if not timer else -20, 0), (110 if not timer else 70, 40), 24, PAPER, 3)]
    if timer:
        kids.append(label(timer, " ", (55, 0), (96, 40), 20, GOLD, 3))
    if add:
        kids.append(node(add, rect((82, 0), (36, 36)), [image(WHITE, "btnAdd", True, (36, 36)), button()],
                         [label("Text", "+", (0, 0), (36, 36), 26, PAPER)]))
    return node(name, rect(pos, (210, 48), (1, 1)), [image(SHADE, raycast=False)], kids)


def top_bar():
    user = node("userInfo", rect((0, 0), (300, 110), (0, 1), pivot=(0, 1)), [image(SHADE, raycast=False)], [
        node("headFrame", rect((66, -58), (100, 100), (0, 1)), [image(WHITE, "headFrame", False, (100, 100))]),
        node("imgHead", rect((66, -58), (88, 88), (0, 1)), [image(WHITE), button()]),
        label("texName", "", (215, -40), (160, 40), 28, PAPER, 3, (0, 1)),
        node("btnVip", rect((190, -84), (120, 36), (0, 1)), [sliced("btnNormal"), button()], [
            label("texVip", "", (0, 0), (116, 36), 20, GOLD),
            red_dot("imgVipPoint", (-4, -4)),
        ]),
    ])
    common = node("common", rect((0, 0), (0, 0), (0, 0), (1, 1)), [], [
        counter("power", "apIcon", "TexPower", (-820, -40), timer="TexPowerTimer"),
        counter("diamond", "diamondIcon", "TexDiamond", (-590, -40), "btnAddDiamond"),
        counter("yuanbao", "yuanbaoIcon", "TexYuanbao", (-360, -40), "btnAddYuanbao"),
    ])
    return [common, user]


def feature_buttons():
    bottom = [("btnHero", "英雄", "imgHeroPoint"), ("btnBag", "背包", None), ("btnArmy", "队伍", None),
              ("btnEmail", "邮件", "imgEmailPoint"), ("btnAchieve", "成就", "imgAchievePoint"),
              ("btnStore", "商城", "imgStorePoint"), ("btnSect", "门派", None)]
    out = []
    for i, (name, t, dot) in enumerate(bottom):
        out.append(feature(name, t, (-375 + i * 125, 44), (0.5, 0), dot))
    glow = node("eventGlow", rect((0, 0), (124, 76)), [image([1.0, 0.85, 0.4, 0.55], "eventGlow", False, (124, 76))])
    side = [("btnEvent", "活动", None, True, [glow]), ("btnFirstTopUp", "首充", None, True, []),
            ("btnSecondTopUp", "续充", None, False, []), ("btnNewPeopleTask", "新手", None, True, []),
            ("btnWalkthrough", "攻略", None, True, []),
            ("btnCommunity", "社区", "communityRedDot", False, [])]
    for i, (name, t, dot, active, extra) in enumerate(side):
        out.append(feature(name, t, (70, -170 - i * 76), (0, 1), dot, active=active, extra=extra))
    return out


def tabs():
    out = []
    for i, (name, t, dot) in enumerate([("btnChange", "市井", "imgChangePoint"), ("btnVelmora", "幻境", "imgVelmoraPoint"),
                                        ("btnMijing", "秘境", "imgMijingPoint")]):
        out.append(node(name, rect((-35, 110 - i * 84), (150, 70), (1, 0.5), pivot=(1, 0.5)),
                        [sliced("tabNormal"), button()],
                        [label("Text", t, (-10, 0), (120, 70), 28, PAPER), red_dot(dot, (-8, -6))]))
    return out


def entry(child, pos, size, btn_name, plate, tex, dot, daily=None):
    """A place of a page: the button shows the locked picture; its figure (shown when open) the lit one."""
    w, h = size
    kids = [
        node("anim", rect((0, 0), (0, 0), (0, 0), (1, 1)), [{"type": "SkeletonGraphic",
                                                              "values": {"raycastTarget": False}}], [
            node("pic", rect((0, 0), (0, 0), (0, 0), (1, 1)), [sliced("btnPlaceLight", False)])]),
        node(plate, rect((0, -h / 2 - 4), (w - 10, 38)), [sliced("namePlateBg", False)], [
            label(tex, "", (0, 0), (w - 14, 38), 24, PAPER)]),
        red_dot(dot, (-4, -4)),
    ]
    if daily:
        kids.append(node(daily, rect((4, -4), (40, 40), (0, 1), pivot=(0, 1)),
                         [image(WHITE, "dailyIcon", False, (40, 40))], active=False))
    return node(btn_name, rect(pos, size), [
        {"type": "Image", "values": {"sprite": "btnPlaceGray", "type": 1, "color": WHITE, "raycastTarget": True}},
        {"type": "QImage", "values": {"alpha": 0.1, "canNoColor": True}}, {"type": "QButton"}], kids)


def page(name, cls, entries, active=True):
    return node(name, rect((-40, -20), (980, 520)), [{"type": "CanvasGroup"}, {"type": cls}], entries, active)


def buildings():
    places = [("Draw", "btnDraw", "imgDrawBg", "texDrawName", "imgDrawPoint", (-330, 120)),
              ("Shop", "btnShop", "imgShopBg", "texShopName", None, (-110, 120)),
              ("ShiBei", "btnShiBei", "imgShiBeiBg", "texShiBeiName", "imgShiBeiPoint", (110, 120)),
              ("Anim", "btnAnim", "imgAnimBg", "texAnimName", None, (330, 120)),
              ("Weapon", "btnWeapon", "imgWeaponBg", "texWeaponName", "imgWeaponPoint", (-220, -90)),
              ("Task", "btnTask", "imgTaskBg", "texTaskName", "imgTaskPoint", (0, -90)),
              ("Doll", "btnDoll", "imgDollBg", "texDollName", None, (220, -90))]
    out = []
    for key, btn_name, plate, tex, dot, pos in places:
        e = entry(key, pos, (180, 120), btn_name, plate, tex, dot or ("img" + key + "Mark"))
        if not dot:  # only four buildings carry a dot
            e["children"] = [c for c in e["children"] if c["name"] != "img" + key + "Mark"]
        out.append(e)
    return page("left", "MainMenuLeftUICtr", out, active=False)


def run_areas():
    spots = [("shaolin", (-330, 120)), ("huashan", (-110, 150)), ("damo", (110, 120)), ("shandong", (330, 150)),
             ("binghuodao", (-220, -100)), ("zhulin", (120, -100))]
    out = [entry(c, pos, (180, 120), c, "img" + c, "tex" + c, "img" + c + "RedPoint", "img" + c + "Daily")
           for c, pos in spots]
    return page("right", "MainMenuRightUICtr", out)


def secret_realms():
    spots = [("yulin", (-330, 120)), ("caoyuan", (-110, 150)), ("taohuadao", (110, 120)), ("conquest", (330, 150)),
             ("xihu", (-220, -100)), ("dianfeng", (120, -100))]
    out = [entry(c, pos, (180, 120), c, "img" + c, "tex" + c, "img" + c + "RedPoint") for c, pos in spots]
    return page("mijing", "MainMenuMijingUICtr", out, active=False)


def home():
    return panel_root("MainMenuUICtr", "MainMenuUICtr", [image(INK)], [
        node("bgInfo", rect((0, 0), (1280, 720)), [image(WHITE, "homeMapBg", False, (1280, 720))]),
        buildings(), run_areas(), secret_realms(),
        *top_bar(), *feature_buttons(), *tabs(),
    ])


# ---------------------------------------------------------------- GM popup

def gm_panel():
    rows = [
        ("btn", "胜利", None, ""), ("btn (1)", "失败", None, ""), ("btn (2)", "十字架", None, ""),
        ("btn (3)", "可逃跑", None, ""), ("btn (4)", "全开", None, ""),
        ("btn (5)", "装备", "InputUserName (7)", "装备编号"), ("btn (6)", "卡牌", "InputUserName", "卡牌编号"),
        ("btn (7)", "金币", "InputUserName (1)", "数量"), ("btn (8)", "粮食", "InputUserName (2)", "数量"),
        ("btn (9)", "词缀", "InputUserName (3)", "编号,编号"), ("btn (10)", "阵营", "InputUserName (4)", "值1,值2"),
        ("btn (11)", "血量", "InputUserName (5)", "血量"), ("btn (12)", "饱食", "InputUserName (6)", "饱食"),
        ("btn (16)", "增益", "InputUserName (11)", "增益编号"),
    ]
    kids = [label("title", "GM", (0, 290), (300, 50), 32, PAPER)]
    for i, (name, t, field, hint) in enumerate(rows):
        col, row = i % 2, i // 2
        x, y = -300 + col * 440, 220 - row * 66
        kids.append(node(name, rect((x + 130, y), (120, 52)), [sliced("btnNormal"), button()],
                         [label("Text", t, (0, 0), (120, 52), 22, PAPER)]))
        if field:
            kids.append(input_field(field, (x - 50, y), (220, 52), "Placeholder", hint))
    y = 220 - 7 * 66
    for j, field in enumerate(["InputUserName (8)", "InputUserName (9)", "InputUserName (10)"]):
        kids.append(input_field(field, (-380 + j * 170, y), (150, 52), "Placeholder", ("种类", "编号", "等级")[j]))
    kids.append(node("btn (15)", rect((170, y), (150, 52)), [sliced("btnNormal"), button()],
                     [label("Text", "事件", (0, 0), (150, 52), 22, PAPER)]))
    kids.append(node("btnClose", rect((420, 290), (80, 50)), [sliced("btnNormal"), button()],
                     [label("Text", "关闭", (0, 0), (80, 50), 22, PAPER)]))
    return panel_root("GMUI", "GMUI", [], [body("bg", rect((0, 0), (980, 660)), [], kids)], size=(980, 660), full=False)


PANELS = {
    "game/prefab": [("MainMenuUICtr", home)],
    "dream/prefab": [("GMUI", gm_panel)],
}


def main():
    return write_panels(PANELS)


if __name__ == "__main__":
    sys.exit(main())
