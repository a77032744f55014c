#!/usr/bin/env python3
"""Writes the object templates of the team screens, laid out for 1280x720, with their entries in the
game bundle's index: the teams panel (eight team tabs on the left; on the right the team strip, the
start-deck preview and the set-as-default button), the team picker and its row. Run from anywhere; it
rewrites only its own files and index entries. Shares the sample look of tools/panel_kit.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_kit import (CLEAR, DIM, GOLD, GREY, INK, PAPER, WHITE, body, btn, button, image, label,  # noqa: E402
                       node, panel_root, rect, sliced, text, write_panels)

SLOT = [0.12, 0.11, 0.10, 1]
CELL = [0.26, 0.22, 0.19, 1]
CARD = [0.93, 0.88, 0.76, 1]


def hidden(n):
    """Hidden until the code shows it (a strip that does not change weapons never does)."""
    n["active"] = False
    return n


def hero_cell(name, pos, size=(130, 150)):
    """One hero cell of a strip: the head button with the hero's round icon, the change marker, the weapon
    button with its icon and its add marker."""
    w, h = size
    return node(name, rect(pos, size), [{"type": "ArmyHeroHeadUICtr"}], [
        node("btnHead", rect((0, 18), (112, 112)), [image(SLOT), button()], [
            label("texEmpty", "+", (0, 0), (112, 112), 48, GREY),
            node("goHead", rect((0, 0), (112, 112)), [image(CLEAR, raycast=False)], [
                node("imgIcon", rect((0, 0), (100, 100)), [image(WHITE, None, False)]),
            ], active=False),
            node("goChange", rect((40, 40), (32, 32)), [image(GOLD, raycast=False)], [
                label("texChange", "换", (0, 0), (32, 32), 20, INK),
            ], active=False),
        ]),
        node("btnWeapon", rect((0, -(h // 2) + 16), (56, 32)), [image(CELL), button()], [
            node("imgWeapon", rect((0, 0), (28, 28)), [image(WHITE, None, False)], active=False),
            hidden(label("imgAdd", "+神兵", (0, 0), (56, 32), 16, PAPER)),
        ], active=False),
    ])


def stat(prefix_label, label_text, value_name, pos):
    return node("stat" + value_name, rect(pos, (140, 36)), [], [
        label(prefix_label, label_text, (-30, 0), (80, 36), 22, GREY, 5),
        label(value_name, "0", (40, 0), (60, 36), 22, PAPER, 3),
    ])


def team_strip(name, pos, width=460):
    """The team strip: three hero cells, the faction icon, five stats and the power stat, the help."""
    return node(name, rect(pos, (width, 330)), [image(CLEAR, raycast=False), {"type": "ArmyCommon"}], [
        node("imgFaction", rect((-width // 2 + 36, 140), (48, 48)), [image(WHITE, None, False)]),
        label("texTeamTitle", "出战武侠", (0, 140), (220, 40), 26, PAPER),
        node("btnHelpDetail", rect((width // 2 - 30, 140), (40, 40)), [image(GOLD), button()], [
            label("texHelp", "?", (0, 0), (40, 40), 26, INK),
        ]),
        node("Heros", rect((0, 30), (width, 160)), [], [
            hero_cell("head0", (-150, 0)), hero_cell("head1", (0, 0)), hero_cell("head2", (150, 0)),
        ]),
        stat("hText", "气血", "texHp", (-140, -82)),
        stat("aText", "攻击", "texAtk", (10, -82)),
        stat("dText", "防御", "texDef", (160, -82)),
        stat("fText", "食物", "texFood", (-140, -124)),
        stat("gText", "铜钱", "texGold", (10, -124)),
        node("power", rect((160, -124), (140, 36)), [], [
            node("imgPower", rect((-52, 0), (30, 30)), [image(WHITE, None, False)]),
            label("texPowerName", "怒气", (-10, 0), (56, 36), 22, GREY, 4),
            label("texPower", "0", (40, 0), (60, 36), 22, PAPER, 3),
        ]),
    ])


def card_cell():
    """The start-deck preview's card: a face with the card's name and its stars (copied per card)."""
    return node("MapCard", rect((0, 0), (124, 170)), [image(CARD, raycast=False)], [
        node("frame", rect((0, 0), (0, 0), (0, 0), (1, 1)), [sliced("headFrame", False)]),
        label("texName", "", (0, 10), (110, 90), 22, INK),
        label("texStar", "", (0, -60), (110, 30), 20, [0.75, 0.45, 0.10, 1]),
    ], active=False)


def deck_scroll(pos, size):
    """A vertical list of card cells, three a row, its content "Parent" grown by the pane."""
    return node("scroll", rect(pos, size), [image([0, 0, 0, 0.25]), {"type": "ScrollRect", "values": {
        "content": {"path": "Viewport/Parent", "component": "RectTransform"},
        "viewport": {"path": "Viewport", "component": "RectTransform"},
        "horizontal": False, "vertical": True}}], [
        node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
            node("Parent", rect((0, 0), (0, 200), (0, 1), (1, 1), (0.5, 1)),
                 [{"type": "GridLayoutGroup", "values": {
                     "cellSize": [124, 170], "spacing": [12, 20], "constraint": 1, "constraintCount": 3,
                     "padding": {"left": 12, "right": 12, "top": 10, "bottom": 10}}}], [card_cell()]),
        ]),
    ])


def team_tab(i):
    return node("tab%d" % i, rect((0, 252 - 72 * i), (220, 64)), [{"type": "ArmyBtnUICtr"}], [
        # A team slot rather than a button: an unused team shows an empty slot.
        node("btnInfo", rect((0, 0), (220, 64)), [image(CELL), button()], [
            node("frame", rect((0, 0), (0, 0), (0, 0), (1, 1)), [sliced("headFrame", False)]),
            node("imgIcon", rect((-78, 0), (52, 52)), [image(WHITE, None, False)], active=False),
            label("texName1", "", (20, 0), (140, 56), 24, PAPER),
            node("imgDeault", rect((88, 18), (40, 24)), [image(GOLD, raycast=False)], [
                label("texDefault", "默认", (0, 0), (40, 24), 16, INK),
            ], active=False),
        ]),
    ])


def teams_panel():
    right = node("Right", rect((130, -20), (900, 590)), [image(CLEAR, raycast=False), {"type": "GameArmyRightUICtr"}], [
        team_strip("ArmyCommon", (-210, 120)),
        label("texDeckTitle", "初始卡组", (230, 268), (300, 40), 26, PAPER),
        node("btnHelp", rect((420, 268), (40, 40)), [image(GOLD), button()], [
            label("texHelp", "?", (0, 0), (40, 40), 26, INK),
        ]),
        deck_scroll((230, -26), (440, 540)),
        btn("btnSet", "设为默认", (-210, -220), (220, 64), textName="texSet", fs=26),
        label("texDefaultDesc", "默认队伍", (-210, -220), (220, 64), 26, GOLD),
    ])
    left = node("Left", rect((-460, -20), (240, 590)), [image([0, 0, 0, 0.2], raycast=False)],
                [team_tab(i) for i in range(8)])
    return panel_root("GameArmyUICtr", "GameArmyUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (1200, 680)), [], [
            label("titleText", "队伍", (0, 300), (300, 50), 34, PAPER),
            left, right,
            btn("BtnClose", "关闭", (540, 300), (96, 52), textName="closeText", fs=24),
        ]),
    ])


def army_item():
    """One row of the team picker: the filled view (faction, three hero cells, the confirm button) or the
    empty one (the new-team button)."""
    return node("AymyItem", rect((0, 0), (860, 190)), [image(CELL, raycast=False), {"type": "ArmyItemUICtr"}], [
        node("goHave", rect((0, 0), (860, 190)), [], [
            node("imgFaction", rect((-380, 50), (48, 48)), [image(WHITE, None, False)]),
            hero_cell("cell0", (-220, 0)), hero_cell("cell1", (-70, 0)), hero_cell("cell2", (80, 0)),
            btn("btnSure", "选择", (320, 0), (180, 64), textName="okText", fs=26),
        ], active=False),
        node("goNew", rect((0, 0), (860, 190)), [], [
            btn("btnNew", "新建阵容", (0, 0), (260, 72), textName="newText", fs=28),
        ]),
    ])


def army_select():
    return panel_root("ArmySelectUICtr", "ArmySelectUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (940, 660)), [], [
            label("titleText", "选择阵容", (0, 290), (300, 50), 34, PAPER),
            btn("BtnClose", "关闭", (400, 290), (96, 52), textName="closeText", fs=24),
            node("scroll", rect((0, -30), (900, 570)), [image([0, 0, 0, 0.25]), {"type": "ScrollRect", "values": {
                "content": {"path": "Viewport/Parent", "component": "RectTransform"},
                "viewport": {"path": "Viewport", "component": "RectTransform"},
                "horizontal": False, "vertical": True}}], [
                node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
                    node("Parent", rect((0, 0), (0, 8 * 200), (0, 1), (1, 1), (0.5, 1)),
                         [{"type": "VerticalLayoutGroup", "values": {"spacing": 10, "childAlignment": 1,
                                                                     "padding": {"left": 0, "right": 0, "top": 10, "bottom": 10}}}]),
                ]),
            ]),
        ]),
    ])


PANELS = {"game/prefab": [("GameArmyUICtr", teams_panel), ("ArmySelectUICtr", army_select), ("AymyItem", army_item)]}


def main():
    return write_panels(PANELS)


if __name__ == "__main__":
    sys.exit(main())
