#!/usr/bin/env python3
"""Writes the object templates of the goods views: the icon cell of any good, the item-info popup with its
views (common, run equipment, weapon) and the popup of one good, laid out for 1280x720, with their
entries in the bundle indexes. Run from anywhere; it rewrites only its own files and index entries."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import panel_kit as ui  # noqa: E402  (shared layout helpers)

from panel_kit import (CLEAR, DIM, GOLD, GREY, INK, PAPER, WHITE, body, button, image, label, node,  # noqa: E402
                       rect, sliced, stretch, text, write_panels)

RED = [0.74, 0.01, 0.01, 1]


def good_cell(name="GoodUICtr", pos=(0, 0), size=(100, 100), with_name=True):
    """The icon cell: frame button, the five looks, the marks, the count and the name lines."""
    w, h = size
    full = rect((0, 0), (0, 0), (0, 0), (1, 1))
    inner = rect((0, 0), (w - 16, h - 16))
    # The card look takes its pictures' own size (a card face is 280 high): drawn scaled into the frame.
    card_pic = dict(inner, localScale=round((h - 12) / 280, 3))
    children = [
        node("btnBg", full, [image(WHITE, "itemBg1", True, size), button()]),
        node("goNormal", full, [], [node("imgIcon", inner, [image(WHITE, raycast=False)])]),
        node("goHero", full, [], [
            node("imgHero", inner, [image(WHITE, raycast=False)]),
            node("imgHeroItem", inner, [image(WHITE, "herosuipian3", False, (w - 16, h - 16))]),
        ], active=False),
        node("goCard", full, [], [
            node("imgCardBg", card_pic, [image(WHITE, raycast=False)]),
            node("imgCardInfo", card_pic, [image(WHITE, raycast=False)]),
            node("imgCardItem", rect((w / 2 - 16, h / 2 - 16), (28, 28)), [image(GOLD, raycast=False)]),
            node("imgCardYinYang", rect((-w / 2 + 16, h / 2 - 16), (28, 28)), [image(INK, raycast=False)],
                 active=False),
        ], active=False),
        node("goAvatar", full, [], [node("imgAvatar", inner, [image(WHITE, raycast=False)])], active=False),
        node("imgJueXingBg", full, [image(WHITE, "juexingpifu", False, size)], active=False),
        node("imgShangZhen", rect((-w / 2 + 14, h / 2 - 14), (24, 24)), [image(RED, raycast=False)], active=False),
        node("imgChoose", full, [image(WHITE, "chooseFrame", False, size)], active=False),
        label("texCount", "", (w / 2 - 6, -h / 2 + 4), (w - 8, 26), 20, PAPER, 8, pivot=(1, 0)),
        label("texNameUpper", "", (0, h / 2 + 14), (w + 40, 24), 18, PAPER),
    ]
    if with_name:
        children.append(label("texGoodName", "", (0, -h / 2 - 16), (w + 60, 28), 20, PAPER))
    return node(name, rect(pos, size), [{"type": "GoodUICtr"}], children)


def good_cell_template():
    return good_cell()


def view_one():
    return node("One", rect((0, 40), (600, 300)), [{"type": "EquipOneUICtr"}], [
        good_cell("GoodUICtr", (-220, 80), (110, 110), False),
        label("TexOne", "", (60, 110), (380, 44), 30, GOLD, 3),
        label("TexTwo", "", (60, -10), (380, 180), 22, PAPER, 0),
    ], active=False)


def view_three():
    return node("Three", rect((0, 40), (600, 300)), [{"type": "EquipThreeUICtr"}], [
        good_cell("GoodUICtr", (-220, 80), (110, 110), False),
        label("TexOne", "", (60, 120), (380, 40), 30, GOLD, 3),
        label("TexTwo", "", (60, 66), (380, 60), 20, PAPER, 0),
        label("texLevel", "", (-220, -2), (160, 28), 20, GOLD),
        label("TexThree", "", (60, -30), (380, 120), 20, PAPER, 0),
        label("texFourName", "", (-150, -106), (300, 28), 20, GOLD, 3),
        label("TexFour", "", (-150, -150), (300, 60), 18, PAPER, 0),
        label("suitText", "套装效果", (150, -106), (260, 28), 20, GOLD, 3),
        label("texFive", "", (150, -150), (260, 60), 18, PAPER, 0),
        ui.btn("BtnUp", "确定", (0, -205), (200, 60), GOLD, "Text", 26, PAPER),
    ], active=False)


def view_six(name="Six", cls="EquipSixUICtr", runes=False):
    children = [
        good_cell("GoodUICtr", (-220, 80), (110, 110), False),
        label("texName", "", (60, 110), (380, 44), 30, GOLD, 3),
        label("texOneName", "属性", (-200, -10), (120, 30), 22, GOLD, 3),
        label("texOneInfo", "", (60, -30), (400, 80), 20, PAPER, 0),
        label("texTwoName", "技能", (-200, -90), (120, 30), 22, GOLD, 3),
        label("texTwoInfo", "", (60, -120), (400, 80), 20, PAPER, 0),
    ]
    if runes:
        children.append(good_cell("GoodUICtr1", (-250, -190), (70, 70), False))
        children.append(good_cell("GoodUICtr2", (-160, -190), (70, 70), False))
    return node(name, rect((0, 40), (600, 300)), [{"type": cls}], children, active=False)


def item_info_popup():
    frame = body("bg", rect((0, 0), (680, 560)), [button()], [
        view_one(), view_three(), view_six(), view_six("weaponInfo", "EquipWeaponInfo", True),
        ui.btn("BtnOne", "", (-130, -235), (220, 64), GOLD, "TexOne", 25, PAPER, active=False),
        ui.btn("BtnTwo", "", (130, -235), (220, 64), GOLD, "TexTwo", 25, PAPER, active=False),
        node("ThreeBtnGo", rect((0, -235), (660, 64)), [], [
            ui.btn("BtnOne", "", (-220, 0), (200, 60), GOLD, "TexOne", 25, PAPER),
            ui.btn("BtnTwo", "", (0, 0), (200, 60), GOLD, "TexTwo", 25, PAPER),
            ui.btn("BtnThree", "", (220, 0), (200, 60), GOLD, "TexThree", 25, PAPER),
        ], active=False),
    ])
    # The root covers the screen but lets taps beside the frame through to the popup's mask, which closes it.
    return node("EquipItemCommonUICtr", rect((0, 0), (0, 0), (0, 0), (1, 1)),
                [image(CLEAR, raycast=False), {"type": "EquipItemUICtr"}, {"type": "GameBagLeftUICtr"}], [frame])


def good_show_popup():
    return node("GoodShowUICtr", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "GoodShowUICtr"}], [
        body("bg", rect((0, 0), (420, 320)), [button()], [
            label("title", "通关奖励", (0, 120), (360, 50), 32, GOLD),
            good_cell("GoodUICtr", (0, 0), (120, 120)),
        ]),
    ])


PANELS = {
    "unlesslogin/prefab": [("GoodUICtr", good_cell_template), ("EquipItemCommonUICtr", item_info_popup)],
    "dreamandgame/prefab": [("GoodShowUICtr", good_show_popup)],
}


def main():
    return write_panels(PANELS)


if __name__ == "__main__":
    sys.exit(main())
