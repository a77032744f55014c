#!/usr/bin/env python3
"""Writes the object templates of the battle screen of a run (the panel with its player bar, three enemy
bars, readouts, strips, buttons and the intro), its widgets (intent entry and explanation row, the cell of
the strip of cards in play, the buff icon, the buff popup and its line, the flying card back) and the
floating text item, laid out for 1280x720, with their entries in the bundle indexes. Run from anywhere;
it rewrites only its own files and index entries, then run tools/make_art.py for the pictures."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_kit import (CLEAR, DIM, GOLD, GREY, INK, PAPER, RED, WHITE, button, image, label, node,  # noqa: E402
                       rect, sliced, stretch, text, write_panels)
from make_hand_panels import hand  # noqa: E402


TRAIL = [1.0, 0.82, 0.45, 1]
ARMOUR = [0.42, 0.84, 0.93, 1]
SHADE = [0.08, 0.07, 0.07, 0.72]


def filled(sprite, color=WHITE):
    """A horizontal fill from the left (the HP layers)."""
    return {"type": "Image", "values": {"sprite": sprite, "type": 3, "fillMethod": 0, "fillOrigin": 0,
                                        "fillAmount": 1, "color": color, "raycastTarget": False}}


def pic(sprite, size, raycast=False, color=WHITE):
    return image(color, sprite, raycast, size)


def comp(kind):
    return {"type": kind}


def hp_bar(prefix, pos, size, pivot=(0.5, 0.5), trail="2"):
    """Track, trailing layer behind the front layer."""
    return node(prefix + "HpBg" if prefix != "imgRight" else "imgRightHpBg", rect(pos, size, pivot=pivot),
                [sliced("hpBarTrack", False)], [
        node(prefix + "Hp" + trail, rect((0, 0), (0, 0), (0, 0), (1, 1)), [filled("hpFill", TRAIL)]),
        node(prefix + "Hp", rect((0, 0), (0, 0), (0, 0), (1, 1)), [filled("hpFill")]),
    ])


def haloed(n, halo=PAPER):
    """A label that reads over the light sky and over a dark run backdrop alike: an outline round its letters."""
    n["components"].append({"type": "Outline", "values": {"effectColor": halo}})
    return n


def readout(name, tname, sprite, pos, t="0", below=42):
    return node(name, rect(pos, (56, 56)), [pic(sprite, (56, 56), True), button()], [
        haloed(label(tname, t, (0, -below), (90, 30), 26, INK))])


def player_bar():
    return node("PlayerBar", rect((0, 0), (0, 0), (0, 0), (1, 1)), [], [
        node("imgLeftHeadBg", rect((-570, 292), (112, 112)), [pic("headFrame", (112, 112))]),
        node("imgLeftHead", rect((-570, 292), (100, 100)), [image(WHITE, None, True), comp("EventTrigger")]),
        hp_bar("imgLeft", (-505, 305), (321, 21), (0, 0.5)),
        haloed(label("texLeftHp", "0/0", (-345, 280), (200, 30), 22, INK)),
        node("imgLeftExtraHp", rect((-490, 270), (36, 36)), [pic("dun1", (36, 36))]),
        haloed(label("texLeftExtraHp", "0", (-446, 270), (40, 30), 22, INK, 3)),
        # Under the head, clear of the column above the player's figure where the floating numbers rise.
        readout("btnLeftAtk", "texLeftAtk", "HeroAtk", (-598, 195)),
        readout("btnLeftDef", "texLeftDef", "AddDef", (-528, 195)),
        node("imgFactionBg", rect((-585, -175), (96, 96)), [pic("powerBg", (96, 96), True), button()], [
            node("imgPower", rect((0, 8), (56, 56)), [pic("HeroAp", (56, 56))]),
            label("texPower", "0", (0, -30), (80, 34), 28, PAPER)]),
        # The first enemy's fallback bar, used while no enemy is selected (hidden behind the bars).
        node("RightFallback", rect((560, 300), (0, 0)), [], [
            node("imgRightHead", rect((0, 0), (100, 100)), [image(CLEAR, None, False)]),
            hp_bar("imgRight", (-60, 10), (321, 21), (1, 0.5)),
            label("texRightHp", "", (-220, -15), (200, 30), 22, CLEAR),
            node("imgRightExtraHp", rect((-370, -28), (1, 1)), [image(CLEAR, None, False)], [
                label("texRightExtraHp", "", (0, 0), (40, 30), 20, CLEAR)]),
        ], active=False),
        # Above the row where the enemies' intents stand over their heads.
        readout("btnRightAtk", "texRightAtk", "HeroAtk", (93, 268), below=34),
        readout("btnRightDef", "texRightDef", "AddDef", (158, 268), below=34),
        node("LeftBuffInfo", rect((-500, 122), (0, 40)), [comp("BuffUICtr")]),
        label("texTitleName", "", (0, 325), (600, 40), 30, INK),
        label("texTips", "", (0, 290), (700, 30), 20, INK),
    ])


def top_bar(i, y, x=560):
    return node("TopBar%d" % i, rect((x, y), (0, 0)), [comp("DisplayTopBar")], [
        node("imgHeadBg", rect((0, 0), (112, 112)), [pic("headFrame", (112, 112))]),
        node("imgRightHead", rect((0, 0), (100, 100)), [image(WHITE, None, True), comp("EventTrigger")]),
        # Track, trailing and front layer side by side, so that a size change resizes each.
        node("imgRightHpBg", rect((-60, 10), (321, 21), pivot=(1, 0.5)), [sliced("hpBarTrack", False)]),
        node("imgRightHp2", rect((-60, 10), (321, 21), pivot=(1, 0.5)), [filled("hpFill", TRAIL)]),
        node("imgRightHp", rect((-60, 10), (321, 21), pivot=(1, 0.5)), [filled("hpFill")]),
        haloed(label("texRightHp", "0/0", (-250, -15), (200, 30), 22, INK)),
        node("imgRightExtraHp", rect((-370, 10), (36, 36)), [pic("dun1", (36, 36))]),
        label("texRightExtraHp", "0", (-369, 10), (40, 30), 20, PAPER),
        node("RightBuffInfo", rect((-250, -50), (0, 40)), [comp("BuffUICtr")]),
    ])


def button_with(name, tname, t, pos, size, fs=28, sprite="btnNormal", children=()):
    return node(name, rect(pos, size), [sliced(sprite), button()],
                [label(tname, t, (0, 0), size, fs, PAPER)] + list(children))


def start_anim():
    values = []
    for n, x, y in (("texStartLeftAtk", -180, 30), ("texStartLeftDef", -180, -30),
                    ("texStartRightAtk", 180, 30), ("texStartRightDef", 180, -30)):
        values.append(label(n, "0", (x, y), (120, 50), 40, PAPER))
    return node("startAnim", rect((0, 60), (560, 200)), [comp("StartAnimCtr")], [
        node("bg", rect((0, 0), (0, 0), (0, 0), (1, 1)), [sliced("panelBg", False)]),
        label("atkLabel", "攻", (-60, 30), (60, 50), 32, GOLD),
        label("defLabel", "防", (-60, -30), (60, 50), 32, GOLD),
        label("vsLabel", "对", (60, 0), (60, 50), 32, RED),
    ] + values, active=False)


def battle_panel():
    return node("MapBattlingUICtr", rect((0, 0), (0, 0), (0, 0), (1, 1)), [comp("MapBattlingUICtr")], [
        stretch("mapFont"),
        node("AllActor", rect((0, 0), (0, 0), (0, 0), (1, 1)), []),
        # The marker lies flat at the selected enemy's feet; its ring turns inside it.
        node("Select", rect((0, 0), (160, 160)), [], [
            node("SelectCircle", rect((0, 0), (160, 160)), [pic("selectMask", (160, 160), color=[0.86, 0.66, 0.30, 0.55])])]),
        player_bar(),
        node("pos_top1", rect((560, 300), (10, 10))),
        # The other enemies' small bars stand in the middle, clear of the intents over the enemies' heads.
        node("pos_top2", rect((95, 145), (10, 10))),
        node("pos_top3", rect((95, 89), (10, 10))),
        top_bar(3, 89, 95), top_bar(2, 145, 95), top_bar(1, 300),
        node("leftAttackCard", rect((-560, 110), (0, 100)), [comp("TopCardInfoUICtr")]),
        node("rightCardInfo", rect((120, 200), (0, 100)), [comp("TopCardInfoUICtr")]),
        node("rightAttackCard", rect((0, 0), (150, 50)), [comp("AITopAttackInfoUICtr")], active=False),
        node("ChallengeTurn", rect((0, 250), (400, 40)), [], [
            label("ChallengeTurnText", "", (-80, 0), (160, 40), 28, GOLD),
            label("ChallengeNameText", "", (80, 0), (240, 40), 26, PAPER)], active=False),
        node("ZhenFaWait", rect((0, 120), (300, 100)),
             [comp("ZhenFaWaitUICtr"),
              {"type": "GridLayoutGroup", "values": {"cellSize": [160, 180], "spacing": [0, 0], "childAlignment": 4,
                                                     "constraint": 2, "constraintCount": 1}}]),
        node("traRightCardPoint", rect((300, 0), (10, 10))),
        hand(),
        node("DragParent", rect((0, 0), (0, 0), (0, 0), (1, 1))),
        node("CardPool", rect((0, 0), (10, 10)), [comp("BattleCardUIPool")], active=False),
        node("btnPool", rect((-590, -300), (80, 100)), [pic("cardPile", (80, 100), True), button()], [
            haloed(label("texPoolCards", "0", (0, 62), (80, 30), 26, PAPER), INK)]),
        node("btnGiveUpPool", rect((590, -300), (80, 100)), [pic("cardPileGiveUp", (80, 100), True), button()], [
            haloed(label("texGiveUpPoolCards", "0", (0, 62), (80, 30), 26, PAPER), INK)]),
        button_with("BtnEndRound", "endText", "结束回合", (440, -300), (190, 72), 30, children=[
            node("imgEndRoundEffect", rect((0, 0), (200, 82)), [pic("endRoundGlow", (200, 82))], active=False)]),
        button_with("BtnEscape", "texEscape", "逃跑", (440, -222), (130, 52), 24),
        button_with("BtnSpeed1", "speed1Text", "x1", (440, -222), (90, 52), 24),
        button_with("BtnSpeed2", "speed2Text", "x2", (440, -222), (90, 52), 24, sprite="btnSelect"),
        button_with("BtnGM", "gmText", "GM", (600, 330), (70, 40), 20),
        node("roundAnimCtr", rect((0, 0), (10, 10)), [comp("RoundAnimCtr")]),
        node("ShuffleCardCtr", rect((0, 0), (0, 0), (0, 0), (1, 1)), [comp("ShuffleCardCtr")]),
        bullet_screen(),
        node("mask", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(DIM), button()], active=False),
        start_anim(),
    ])


def bullet_screen():
    """The comment layer "word" at the right edge (comments fly left from there over a band of 350 below it)
    and its switch "toggle/toggle", off at first."""
    return node("bulletScreen", rect((0, 200), (1280, 120)), [], [
        node("toggle", rect((-560, -300), (150, 44)), [], [
            node("toggle", rect((0, 0), (150, 44)), [image(CLEAR), {"type": "Toggle", "values": {
                "isOn": False, "graphic": {"path": "box/check", "component": "Image"}}}], [
                node("box", rect((-52, 0), (34, 34)), [image(PAPER)], [
                    node("check", rect((0, 0), (22, 22)), [image(RED, raycast=False)])]),
                label("Label", "弹幕", (18, 0), (90, 44), 22, INK, 3)]),
        ]),
        node("word", rect((640, 130), (10, 10))),
    ], active=False)


def bullet_item():
    return node("bulletItem", rect((0, 0), (10, 40), pivot=(0, 0.5)), [comp("BulletItem")], [
        node("texCon", rect((0, 0), (640, 40), pivot=(0, 0.5)), [text("", 26, WHITE, 3),
                                                                {"type": "Outline", "values": {"effectColor": INK}}]),
    ])


def battling_people():
    """The figure info popup: faction icon and name over the skill box, the sets or intents box under it."""
    return node("BattlingPeopleUICtr", rect((0, 0), (0, 0), (0, 0), (1, 1)), [comp("BattlingPeopleUICtr")], [
        node("parent", rect((0, 0), (420, 0), pivot=(0, 1)), [], [
            node("imgFaction", rect((24, 24), (40, 40), (0, 1)), [image(WHITE, None, False)]),
            node("texName", rect((56, 24), (300, 40), (0, 1), pivot=(0, 0.5)), [text("", 26, PAPER, 3)]),
            node("skillDesc", rect((0, 0), (420, 0), (0, 1), pivot=(0, 1)), [], [
                node("imgSkillBg", rect((0, 0), (420, 50), (0, 1), pivot=(0, 1)), [image(SHADE, raycast=False)]),
                node("texSkillDesc", rect((20, -25), (380, 0), (0, 1), pivot=(0, 1)), [text("", 20, PAPER, 0)]),
            ]),
            node("suitDesc", rect((0, -80), (420, 0), (0, 1), pivot=(0, 1)), [], [
                node("imgSuitBg", rect((0, 0), (420, 50), (0, 1), pivot=(0, 1)), [image(SHADE, raycast=False)]),
                node("imgSuitIcon", rect((-16, 0), (40, 40), (0, 1)), [image(WHITE, None, False)]),
                node("texSuitDesc", rect((20, -25), (380, 0), (0, 1), pivot=(0, 1)), [text("", 20, PAPER, 0)]),
                node("traAction", rect((20, -25), (380, 0), (0, 1), pivot=(0, 1)),
                     [{"type": "VerticalLayoutGroup", "values": {"spacing": 0, "childForceExpandWidth": False,
                                                                 "childForceExpandHeight": False}}]),
            ]),
        ]),
    ])


def attack_info_item():
    return node("AttackInfoItem", rect((0, 0), (50, 50)), [comp("AttackInfoItem")], [
        node("ImgAtk", rect((0, 0), (48, 48)), [pic("npcActionState1", (48, 48))]),
        label("texCount", "", (14, -14), (40, 26), 22, PAPER),
        node("ImgStorage", rect((-16, 16), (18, 18)), [pic("npcActionStorage", (18, 18))], active=False),
    ])


def attack_info_show():
    return node("AttackInfoShow", rect((0, 0), (420, 60)), [comp("AttackInfoShow")], [
        node("imgAtk", rect((-180, 0), (44, 44)), [pic("npcActionState1", (44, 44))]),
        node("ImgStorage", rect((-196, 16), (18, 18)), [pic("npcActionStorage", (18, 18))], active=False),
        label("texNum", "", (-180, -22), (44, 24), 20, PAPER),
        node("texInfo", rect((30, 0), (340, 50)), [text("", 20, PAPER, 3)]),
    ])


def use_card_item():
    return node("useCardItem", rect((0, 0), (80, 100)), [comp("BaseCardUICtr")], [
        node("imgBg", rect((0, 0), (80, 100)), [image(WHITE, "itemBg2", True, (80, 100)), button()]),
        node("imgCardBgInfo", rect((0, 6), (66, 66)), [image(WHITE, None, False)]),
        node("imgCardInfo", rect((0, 6), (66, 66)), [image(WHITE, None, False)]),
        label("texRound", "", (24, -36), (36, 28), 22, PAPER),
        label("texLin", "临", (-24, 36), (30, 28), 22, RED),
    ], active=False)


def buff_item():
    return node("BuffItem", rect((0, 0), (30, 30), pivot=(0, 0.5)), [comp("BuffItemUICtr")], [
        node("ImgIcon", rect((15, 0), (30, 30)), [image(WHITE, None, False)]),
        node("TexDesc", rect((30, -6), (40, 24), pivot=(0, 0.5)), [text("", 18, PAPER, 3)]),
    ], active=False)


def buff_desc_item():
    return node("buffDescItem", rect((0, 0), (460, 44), pivot=(0, 1)), [comp("BuffDescItem")], [
        node("parent", rect((0, 0), (460, 44), (0, 1), pivot=(0, 1)), [image(SHADE, raycast=False)], [
            node("imgIcon", rect((24, -22), (32, 32), (0, 1)), [image(WHITE, None, False)]),
            node("texDesc", rect((48, -22), (400, 40), (0, 1), pivot=(0, 0.5)), [text("", 20, PAPER, 3)]),
        ]),
    ])


def buff_con():
    return node("BuffConUICtr", rect((0, 0), (0, 0), (0, 0), (1, 1)), [comp("BuffConUICtr")], [
        node("parent", rect((0, 0), (460, 0), pivot=(0, 1)),
             [{"type": "VerticalLayoutGroup", "values": {"spacing": 4, "childForceExpandWidth": False,
                                                         "childForceExpandHeight": False}}]),
    ])


def shuffle_prefab():
    return node("ShufflePrefab", rect((0, 0), (60, 84)), [pic("cardBack", (60, 84))])


def hud_info():
    return node("HudInfo", rect((0, 0), (10, 10)), [comp("QHudTextItem")], [
        node("wordInfo", rect((0, 0), (10, 10)), [], [
            node("wordStrInfo", rect((0, 0), (300, 40)), [text("", 30, WHITE, 4),
                                                          {"type": "Outline", "values": {"effectColor": INK}}]),
            node("wordNumInfo", rect((0, 0), (200, 40)), [text("", 30, WHITE, 4),
                                                          {"type": "Outline", "values": {"effectColor": INK}}]),
        ]),
        node("iconInfo", rect((0, 0), (10, 10)), [], [
            node("imgInfo", rect((-30, 0), (48, 48)), [image(WHITE, None, False)]),
            node("texInfo", rect((30, 0), (200, 40), pivot=(0, 0.5)), [text("", 25, WHITE, 3),
                                                                        {"type": "Outline", "values": {"effectColor": INK}}]),
        ], active=False),
    ])


PANELS = {
    "dream/prefab": [("MapBattlingUICtr", battle_panel), ("AttackInfoItem", attack_info_item),
                     ("AttackInfoShow", attack_info_show), ("useCardItem", use_card_item), ("BuffItem", buff_item),
                     ("buffDescItem", buff_desc_item), ("BuffConUICtr", buff_con), ("ShufflePrefab", shuffle_prefab),
                     ("bulletItem", bullet_item), ("BattlingPeopleUICtr", battling_people)],
    "unlesslogin/prefab": [("HudInfo", hud_info)],
}


def main():
    return write_panels(PANELS)


if __name__ == "__main__":
    sys.exit(main())
