#!/usr/bin/env python3
"""Writes the object templates of the run's map screen (the node grid's holder, the four corner groups
with the run player's readouts, the weapons, the contract view, the portrait with its alignment details
and the buttons), of one node view (tile, icon, level, light spot, exit marker, path-line variants) and
of the stat bar over a node event and of one event option row, and the first area's scene map, laid out for 1280x720, with their entries in the bundle index. Run
from anywhere; it rewrites only its own files and index entries, then run tools/make_art.py."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_kit import (CLEAR, GOLD, INK, PAPER, WHITE, button, image, label, node, rect, sliced,  # noqa: E402
                       write_panels)

BAR = [0.10, 0.09, 0.08, 0.78]
SHADE = [0.05, 0.05, 0.08, 0.22]


def comp(kind, values=None):
    c = {"type": kind}
    if values:
        c["values"] = values
    return c


def pic(sprite, size, raycast=False, color=WHITE):
    return image(color, sprite, raycast, size)


def filled(sprite):
    return {"type": "Image", "values": {"sprite": sprite, "type": 3, "fillMethod": 0, "fillOrigin": 0,
                                        "fillAmount": 1, "color": WHITE, "raycastTarget": False}}


def stat(name, tname, sprite, pos, t="0", icon=None, size=(48, 48)):
    """A readout: its icon button and its number beside it."""
    # The icon takes its picture's own size (up to 64): the number starts clear of it.
    kids = [label(tname, t, (size[0] / 2 + 50, 0), (80, 36), 24, PAPER, 3)]
    if icon:
        kids.insert(0, node(icon, rect((0, 0), size), [pic(sprite, size)]))
        return node(name, rect(pos, size), [pic(sprite, size, True, CLEAR), button()], kids)
    return node(name, rect(pos, size), [pic(sprite, size, True), button()], kids)


def corner(name, amin, children):
    return node(name, rect((0, 0), (0, 0), amin, amin, amin), [], children)


def weapon(i):
    return node("weapon%d" % i, rect((i * 70, 0), (60, 60)), [pic("weaponSlotBg", (60, 60), True), button(),
                                                              comp("WeaponItemUICtr")], [
        # The widget sets the icon's native size (100); the slot shows it at the slot's size.
        node("ImgInfo", dict(rect((0, 0), (52, 52)), localScale=0.52), [pic(None, (52, 52))]),
        label("TexCdCool", "", (0, 0), (60, 30), 22, PAPER),
        node("lock", rect((0, 0), (30, 30)), [pic("weaponLock", (30, 30))], active=False),
    ])


def more_info():
    """The alignment details over the portrait: two scales, four end labels, the experience."""
    def scale(y, line, ext, lo, hi, wlo, whi):
        return [
            node("scale%s" % line, rect((0, y), (120, 8)), [pic("alignBar", (120, 8))]),
            node(line, rect((0, y), (6, 22)), [pic("alignMarker", (6, 22))]),
            label(lo, wlo + " ", (-120, y), (110, 30), 20, PAPER, 5),
            label(hi, whi + " ", (120, y), (110, 30), 20, PAPER, 3),
            node(ext, rect((0, y), (90, 34)), [pic("alignMarkFrame", (90, 34))]),
        ]
    return node("moreInfo", rect((260, 120), (380, 170)), [sliced("panelBg", False), comp("MapHeroMoreInfo")],
                scale(40, "imgLine1", "imgRed", "texChar1", "texChar2", "混乱", "守序") +
                scale(-10, "imgLine2", "imgGreen", "texChar3", "texChar4", "邪恶", "善良") +
                [label("texExp", "经验:0/0", (0, -55), (300, 30), 20, PAPER)], active=False)


def map_select():
    top_left = corner("traTopLeft", (0, 1), [
        node("titleBg", rect((230, -40), (420, 56)), [sliced("titleBarBg", False)]),
        label("texDreamName", "少林寺·一层", (230, -40), (400, 50), 30, PAPER),
        node("btnBoss", rect((480, -40), (56, 56)), [pic("btnMapInfo", (56, 56), True), button()]),
        node("imgAffix", rect((540, -40), (44, 44)), [pic("mapAffixMark", (44, 44))], [
            node("imgAffixBg", rect((0, 0), (56, 56)), [pic("mapAffixGlow", (56, 56))])], active=False),
        node("imgAffix2", rect((540, -40), (44, 44)), [pic("mapAffixMark2", (44, 44))], [
            node("imgAffixBg2", rect((0, 0), (56, 56)), [pic("mapAffixGlow", (56, 56))])], active=False),
        node("imgFoodState", rect((600, -40), (44, 44)), [pic("ZeroFood", (44, 44))], active=False),
        node("goStar", rect((230, -92), (160, 40)), [], [
            node("imgStarIcon", rect((-40, 0), (36, 36)), [pic("star", (36, 36))]),
            label("texStar", "0", (20, 0), (80, 36), 24, PAPER, 3)], active=False),
        node("taskUICtr", rect((50, -160), (72, 72)), [pic("taskBg", (72, 72), True), button(), comp("MapTaskUICtr")], [
            node("imgInfo", rect((0, 0), (60, 60)), [pic("taskHeTong", (60, 60))]),
            node("imgState", rect((24, 24), (28, 28)), [pic("hetong_tanhao", (28, 28))])], active=False),
    ])
    top_right = corner("traTopRight", (1, 1), [
        node("topBar", rect((-290, -40), (560, 64)), [sliced("statBarBg", False)]),
        stat("btnFood", "texFood1", "foodMeat", (-520, -40)),
        stat("btnGold", "texGold1", "Gold", (-380, -40)),
        stat("btnPower", "texPower", "HeroAp", (-240, -40), icon="imgPower"),
        node("btnGM", rect((-60, -40), (70, 50)), [sliced("btnNormal"), button()], [
            label("Text", "GM", (0, 0), (70, 50), 22, PAPER)], active=False),
    ])
    bottom_left = corner("traBottomLeft", (0, 0), [
        node("bottomBar", rect((330, 60), (640, 110)), [sliced("statBarBg", False)]),
        node("imgCharBg", rect((70, 70), (104, 104)), [pic("headFrame", (104, 104))]),
        node("imgChar", rect((70, 70), (92, 92)), [pic("char05", (92, 92), True), comp("EventTrigger")]),
        node("lvBg", rect((70, 18), (90, 28)), [pic("levelPlateBg", (90, 28))], [
            label("texLv", "1", (-12, 0), (40, 28), 20, PAPER, 5),
            label("texLvTitle", "级", (30, 0), (40, 28), 20, PAPER, 3)]),
        node("imgHpBg", rect((260, 95), (220, 22)), [sliced("hpBarTrack", False)], [
            node("imgHp", rect((0, 0), (0, 0), (0, 0), (1, 1)), [filled("hpFill")])]),
        label("texHp", "0/0", (260, 95), (220, 26), 20, PAPER),
        stat("btnAtk", "texAtk", "HeroAtk", (170, 45)),
        stat("btnDef", "texDef", "AddDef", (300, 45)),
        node("weapons", rect((430, 60), (210, 60)), [], [weapon(i) for i in range(3)]),
        more_info(),
    ])
    bottom_right = corner("traBottomRight", (1, 0), [
        node("btnCard", rect((-370, 84), (88, 88)), [pic("btnDeck", (88, 88), True), button()], [
            label("Text", "武学", (0, -52), (90, 28), 22, PAPER)]),
        node("btnEquip", rect((-270, 84), (88, 88)), [pic("btnEquipment", (88, 88), True), button()], [
            label("Text", "装备", (0, -52), (90, 28), 22, PAPER),
            node("imgTanHao", rect((30, 30), (28, 28)), [pic("redPoint", (28, 28))], active=False)]),
        node("btnChange", rect((-170, 84), (88, 88)), [pic("btnChangeTeam", (88, 88), True), button()], [
            label("Text", "换人", (0, -52), (90, 28), 22, PAPER)], active=False),
        node("btnBack", rect((-70, 84), (88, 88)), [pic("btnBackHome", (88, 88), True), button()], [
            label("Text", "返回", (0, -52), (90, 28), 22, PAPER)]),
    ])
    full = rect((0, 0), (0, 0), (0, 0), (1, 1))
    return node("MapSelectUICtr", full, [comp("MapSelectUICtr"), comp("MapSelectAnimUICtr")], [
        node("imgMapBg", full, [image(WHITE, "mapshaolin_bg", False)]),
        node("imgMapInfo", rect((0, 40), (1100, 480)), [pic("mapshaolin", (1100, 480))]),
        node("imgMapBottomLeft", rect((0, 0), (360, 180), (0, 0), (0, 0), (0, 0)), [pic("mapshaolin1", (360, 180))]),
        node("imgMapBottomRight", rect((0, 0), (360, 180), (1, 0), (1, 0), (1, 0)), [pic("mapshaolin2", (360, 180))]),
        node("imgMask", full, [image(SHADE, None, False)]),
        node("traMapParent", rect((0, 0), (0, 0)), [], [node("tarStartpoint", rect((-270, -150), (10, 10)), [])]),
        node("peopleParent", rect((0, 0), (0, 0)), []),
        top_left, top_right, bottom_left, bottom_right,
    ])


LINE_LEN = math.hypot(90, 75)
LINE_ANGLE = math.degrees(math.atan2(75, 90))
DIRS = [("TopLeft", 180 - LINE_ANGLE), ("TopRight", LINE_ANGLE), ("BottomLeft", 180 + LINE_ANGLE),
        ("BottomRight", -LINE_ANGLE)]


def line_variant(i):
    kids = []
    for name, angle in DIRS:
        r = rect((0, 0), (LINE_LEN, 8), pivot=(0, 0.5))
        r["localEulerAngles"] = [0, 0, round(angle, 3)]
        n = node(name, r, [image(WHITE, "mapPathLine%d" % i, False, (LINE_LEN, 8))])
        kids.append(n)
    return node("line%d" % i, rect((0, 0), (0, 0)), [comp("MapLine")], kids)


def map_item():
    return node("MapItemUICtr", rect((0, 0), (140, 90)), [comp("MapItemUICtr")], [
        node("traNeighboursParent", rect((0, 0), (0, 0)), [comp("MapLineCtr")], [line_variant(i) for i in range(2)]),
        node("imgCube", rect((0, 0), (120, 70)), [pic("PlotsBg_0", (120, 70))], [
            node("imgMask", rect((0, 0), (120, 70)), [pic("nodeLightMask", (120, 70))], active=False)]),
        # The ground shadow under a figure standing on the node: the figures' own shadow picture.
        node("imgShader", rect((0, -18), (90, 26)), [pic("figureShadow", (90, 26))], active=False),
        node("btnEventIcon", rect((0, 6), (84, 84)), [pic("Fighting", (84, 84), True), button()]),
        label("texLevel", "", (0, -40), (110, 28), 20, PAPER),
        node("imgInfo", rect((0, 60), (120, 36)), [pic("titlewuxia", (120, 36))], active=False),
        node("traNext", rect((0, 10), (120, 120)), [], [
            node("imgNext", rect((0, 0), (110, 110)), [pic("nextxiayiceng", (110, 110))]),
            node("texNext", rect((0, 0), (120, 120)), [pic("shandian00", (120, 120), True)]),
        ], active=False),
    ])


def map_common():
    def readout(icon, sprite, tname, x, scale=None):
        r = rect((x, 0), (40, 40))
        if scale:
            r["localScale"] = scale
        return [node(icon, r, [pic(sprite, (40, 40))]), label(tname, "0", (x + 50, 0), (70, 34), 22, PAPER, 3)]
    kids = [node("bar", rect((0, 0), (0, 0), (0, 0), (1, 1)), [sliced("statBarBg", False)])]
    kids += [node("imgHead", rect((-400, 0), (56, 56)), [pic(None, (56, 56))]),
             node("imgHpBg", rect((-290, 0), (150, 20)), [sliced("hpBarTrack", False)], [
                 node("imgHp", rect((0, 0), (0, 0), (0, 0), (1, 1)), [filled("hpFill")])]),
             label("texHp", "0/0", (-290, 0), (150, 26), 20, PAPER)]
    # The food icon takes its picture's own size (64): drawn at the readouts' 40.
    kids += readout("imgFood", "foodMeat", "TexFood", -180, 0.625)
    kids += readout("imgGold", "Gold", "TexGold", -70)
    kids += readout("imgAtk", "HeroAtk", "texAtk", 40)
    kids += readout("imgDef", "AddDef", "texDef", 150)
    # The cost icon (AP or MP, at its own size 64) is the ring behind the AP readout's icon.
    use = rect((260, 0), (36, 36))
    use["localScale"] = 0.8
    kids += [node("imgUsePrice", use, [pic("useAp", (36, 36))])]
    kids += readout("imgAp", "HeroAp", "texAp", 260)
    # The bar stands over the event panel opened after it (and its dimming), just above the UI canvas.
    return node("MapCommonUICtr", rect((0, 0), (0, 0), (0, 0), (1, 1)), [comp("MapCommonUICtr")], [
        node("content", rect((0, -6), (900, 64), (0.5, 1), (0.5, 1), (0.5, 1)),
             [comp("Canvas", {"overrideSorting": True, "sortingOrder": 101})], kids)])


def option_row():
    """One option row of the event panels: the icon group (round or square ground, quality ground, icon,
    owned mark, text), the card holder, the new-card mark, the genre tags, the confirm button with its
    price icon, the discount tag and the re-roll button."""
    other = node("goOther", rect((0, 20), (200, 240)), [], [
        node("imgYuan", rect((0, 50), (120, 120)), [pic("optionRoundBg", (120, 120))]),
        node("imgFang", rect((0, 50), (120, 120)), [pic("optionSquareBg", (120, 120))], active=False),
        node("imgBgIndex", rect((0, 50), (100, 100)), [pic("itemBg1", (100, 100))]),
        node("imgInfo", rect((0, 50), (64, 64)), [pic(None, (64, 64))]),
        node("imgEquipHave", rect((62, 100), (44, 24)), [pic("equipHaveBg", (44, 24))], [
            label("texHave", "已有", (0, 0), (44, 24), 16, GOLD)], active=False),
        label("texDesc", "", (0, -60), (190, 96), 20, PAPER),
    ])
    # The genre tags stand between the card and the confirm button, clear of both.
    genre = node("position_genre", rect((0, -80), (190, 26)), [{"type": "HorizontalLayoutGroup", "values": {
        "spacing": 4, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}], active=False)
    bottom = node("btnBottom", rect((0, -120), (160, 50)), [sliced("btnNormal"), button()], [
        # The price icon takes its picture's own size (64): drawn at 38, left of the number.
        node("imgPrice", dict(rect((-52, 0), (32, 32)), localScale=0.6), [pic("Gold", (32, 32))], active=False),
        label("texPrice", "选 择", (0, 0), (150, 50), 24, PAPER),
    ])
    price = node("goPriceInfo", rect((68, 128), (60, 30)), [pic("discountBg", (60, 30))], [
        label("texPriceNum", "", (0, 0), (60, 30), 20, PAPER)], active=False)
    return node("MapSelectItemUICtr", rect((0, 0), (200, 300)), [sliced("panelBg"), comp("MapSelectItemUICtr")], [
        other,
        # The card face (180x250) at 0.85 leaves room under it for the genre tags above the button.
        node("goCard", dict(rect((0, 40), (198, 268)), localScale=0.85), [], [], active=False),
        node("goIfNew", rect((-66, 128), (56, 28)), [pic("newCardBg", (56, 28))], [
            label("texNew", "新", (0, 0), (56, 28), 18, GOLD)], active=False),
        genre, bottom, price,
        node("btnRefresh", rect((70, -72), (44, 44)), [pic("btnRefresh", (44, 44), True), button()], active=False),
    ])


def scene_map():
    """The run area's scene map behind the run's scene window (events, battles): a background layer
    that sorts under the UI and a front layer; neither takes pointer hits."""
    # Twice the screen's width: the window slides after a walk and the ground must not end in view.
    full = rect((0, 0), (0, 0), (0, 0), (1, 1))
    return node("shaolinMap", rect((0, 0), (2560, 760)), [comp("DreamConMapUICtr")], [
        node("bg", full, [], [node("imgSceneBg", rect((0, 0), (2560, 760)), [image(WHITE, "shaolinSceneBg", False)])]),
        node("font", full, []),
    ])


PANELS = [("MapSelectUICtr", map_select), ("MapItemUICtr", map_item), ("MapCommonUICtr", map_common),
          ("MapSelectItemUICtr", option_row)]


def main():
    os.makedirs(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "bundles", "dream",
                             "map", "shaolin"), exist_ok=True)
    return write_panels({"dream/prefab": PANELS, "dream/map/shaolin": [("shaolinMap", scene_map)]})


if __name__ == "__main__":
    sys.exit(main())
