#!/usr/bin/env python3
"""Writes the object templates of the battle result popups (win panel, loss panel, keep-and-retry panel),
the card detail popup and the deck genre counters, laid out for 1280x720, with their entries in the bundle
indexes. Run from anywhere; it rewrites only its own files and index entries, then run tools/make_art.py
for the pictures."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_kit import (CLEAR, DIM, GOLD, GREY, INK, PAPER, RED, WHITE, body, btn, button, image,  # noqa: E402
                       label, node, panel_root, rect, sliced, stretch, text, write_panels)

GREEN = [0.35, 0.91, 0.0, 1]
SHADE = [0, 0, 0, 0.85]
STRIP = [0.12, 0.10, 0.09, 0.92]


def pic(name, sprite, pos, size, active=True, raycast=False):
    return node(name, rect(pos, size), [image(WHITE, sprite, raycast, size)], [], active)


def group(name, pos=(0, 0), size=(1280, 720), children=(), comps=(), active=True):
    return node(name, rect(pos, size), list(comps), list(children), active)


# ---------------------------------------------------------------- battle result popups

def win_panel():
    strip = node("goBg", rect((0, 40), (1280, 300)), [image(STRIP, raycast=False)], [
        node("goPeople", rect((-400, 10), (180, 240)), [image(WHITE, "winHeroIcon", False, (180, 240))]),
        label("texDesc", "", (90, 70), (760, 90), 28, PAPER),
        node("goItem1", rect((-60, -60), (220, 70)), [], [
            pic("imgGold", "imgGold", (-70, 0), (56, 56)),
            label("TexGold", "0", (40, 0), (140, 60), 32, GOLD, 3),
        ]),
        node("goItem2", rect((220, -60), (260, 70)), [], [
            label("expText", "经验", (-70, 0), (100, 60), 28, PAPER),
            label("TexExp", "0", (60, 0), (140, 60), 32, GREEN, 3),
        ]),
    ])
    return panel_root("MapBattleWinUICtr", "MapBattleWinUICtr", [image(SHADE)], [
        strip,
        node("imgAnim", rect((0, 60), (300, 300)), [image(WHITE, None, False)]),
        node("BtnSure", rect((0, -220), (240, 76)), [sliced("btnNormal"), button()], [
            label("texSure", "确定", (0, 0), (240, 76), 32, PAPER)]),
    ])


def loser_panel():
    return panel_root("MapBattleLoserUICtr", "MapBattleLoserUICtr", [image(SHADE)], [
        body("goBody", rect((0, 0), (820, 440)), [], [
            label("title", "败北", (0, 170), (300, 60), 40, RED),
            label("TexDesc", "", (0, 50), (740, 170), 26, PAPER),
            btn("BtnTwo", "结算", (-160, -140), (240, 76), GOLD, "texTwo", 30),
            btn("BtnThree", "查看攻略", (160, -140), (240, 76), GOLD, "tex3", 30),
            btn("BtnOne", "退出", (160, -140), (240, 76), GOLD, "texOne", 30),
            btn("btnBackPeak", "返回地图", (160, -140), (240, 76), GOLD, "texBackPeak", 30),
        ]),
    ])


def loser_select():
    ap = node("goAp", rect((60, 0), (40, 40)), [image(WHITE, "HeroAp", False, (40, 40))], [
        label("texApNum", "X0", (46, 0), (80, 40), 24, PAPER, 3)])
    other = node("goOtherBtn", rect((0, -250), (700, 90)), [{"type": "CanvasGroup"}], [
        btn("btnAgain", "", (-150, 0), (260, 76), GOLD, "againText", 30),
        node("apHolder", rect((-150, -54), (200, 40)), [], [ap]),
        btn("btnExit", "", (150, 0), (260, 76), GOLD, "exitText", 30),
    ], active=False)
    stage1 = node("go52", rect((0, -120), (700, 120)), [], [
        btn("btnOne", "", (-150, 0), (260, 76), GOLD, "texOne", 30),
        btn("btnTwo", "离开幻境", (150, 0), (260, 76), GOLD, "texTwo", 30),
    ])
    stage2 = node("go53", rect((0, 0), (1280, 720)), [], [
        node("itemParent", rect((0, -20), (760, 300)), [{"type": "HorizontalLayoutGroup", "values": {
            "spacing": 60, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False}}]),
        other,
    ], active=False)
    return panel_root("LoserSelectUICtr", "LoserSelectUICtr", [image(SHADE)], [
        node("imgAnim", rect((0, 230), (1060, 260)), [image([1, 0.85, 0.5, 0.35], "loserGlow", False)]),
        node("imgContentBg", rect((0, 230), (1000, 220)), [sliced("panelBg"), button()], [
            label("TexMainDesc", "", (0, 0), (920, 190), 25, PAPER)]),
        node("imgUp", rect((470, 150), (40, 40)), [image(WHITE, "imgUp", False, (40, 40))]),
        node("goInfo", rect((0, 0), (1280, 720)), [], [stage1, stage2]),
        node("imgMaskBg", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image([0, 0, 0, 1], None, False)]),
    ])


# ---------------------------------------------------------------- card detail popup

def masked(name, pos, size, children=()):
    """A clipping rectangle that grows to the right from its top-left corner."""
    return node(name, rect(pos, size, (0, 1), pivot=(0, 1)), [image(CLEAR, None, False), {"type": "RectMask2D"}],
                children)


def roller(name, height):
    """The rod of a scroll, standing at the scroll's opening edge."""
    return node(name, rect((20, 10), (18, height + 20), (0, 1), pivot=(0.5, 1)), [image(GOLD, None, False)])


def card_info():
    top_buttons = [btn(n, t, (420, 300), (120, 56), GOLD, "Text", 22, PAPER, active=(n == "btnSeal"))
                   for n, t in (("btnSeal", "封印"), ("btnUnSeal", "解封"), ("btnLock", "阴阳封"), ("btnYin", "阴"),
                                ("btnYang", "阳"))]
    lock = node("Lock", rect((-230, 200), (90, 90)), [], [
        node("LockColor%d" % i, rect((0, 0), (80, 80)), [image(WHITE, "lockColor%d" % i, False, (80, 80))], [],
             active=(i == 1)) for i in (1, 2, 3)], active=False)
    yinyang = node("goLock2", rect((420, 230), (130, 60)), [], [
        btn("btnYin2", "看阳", (0, 0), (120, 56), GOLD, "Text", 22),
        btn("btnYang2", "看阴", (0, 0), (120, 56), GOLD, "Text", 22, active=False)], active=False)
    scroll = node("TexScrollView", rect((80, 70), (360, 340)), [image(CLEAR), {"type": "ScrollRect", "values": {
        "content": {"path": "Viewport/tex1Parnet", "component": "RectTransform"},
        "viewport": {"path": "Viewport", "component": "RectTransform"}, "horizontal": False, "vertical": True}}], [
        node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
            node("tex1Parnet", rect((0, 0), (0, 340), (0, 1), (1, 1), (0.5, 1)), [], [
                label("TexInfo1Scroll", "", (0, 0), (380, 340), 22, PAPER, 1, (0, 0), (1, 1))])])], active=False)
    return panel_root("BattleCardInfoUICtr", "BattleCardInfoUICtr", [image(SHADE), button()], [
        node("cardHolder", rect((-250, 0), (180, 250)), [], [node("goCard", rect((0, -20), (180, 250)), [], [])]),
        node("imgZhong", rect((-250, 200), (60, 60)), [image(WHITE, "imgZhongIcon", False, (60, 60))]),
        node("goNew", rect((-340, 130), (90, 90)), [], [
            node("hou", rect((0, 0), (90, 90)), [image(WHITE, "cardNew", False, (90, 90))])], active=False),
        node("targetPoint", rect((560, -300), (10, 10))),
        # The scrolls unroll from the left: the paper sits inside two masks that open to 360 wide, and a
        # roller runs along the opening edge.
        node("infoScroll", rect((-100, 240), (0, 0), pivot=(0, 1)), [], [
            masked("imgInfoMask", (0, 0), (0, 300), [
                masked("imgInfoMask2", (0, 0), (0, 300), [
                    node("One", rect((0, 0), (360, 300), (0, 1), pivot=(0, 1)), [sliced("scrollPaperBg", False)], [
                        node("TexInfo1", rect((0, 0), (-40, -20), (0, 0), (1, 1)), [text("", 22, PAPER, 1)])])])]),
            roller("imgRoller1", 300)]),
        scroll,
        node("parentExplore", rect((80, -70), (360, 140), pivot=(0.5, 1)), [], [
            masked("imgExploreMask", (0, 0), (0, 140), [
                masked("imgExploreMask2", (0, 0), (0, 140), [
                    node("imgExplore", rect((0, 0), (360, 140), (0, 1), pivot=(0, 1)), [sliced("scrollPaperBg", False)], [
                        label("texExplore", "", (0, 0), (320, 120), 18, PAPER, 0)])])]),
            roller("imgRoller2", 140)],
             active=False),
        node("goUpgrade", rect((-250, -210), (260, 90)), [], [
            node("imgQuaInfo", rect((-105, 20), (40, 40)), [image(WHITE, "starQuality", False, (40, 40))]),
            node("StarSlider", rect((20, 20), (180, 20)), [{"type": "Slider"}], [
                node("Fill", rect((0, 0), (0, 0), (0, 0), (1, 1)), [sliced("starBarFill", False)])]),
            label("TexSliderInfo", "0/0", (20, 20), (180, 30), 18, PAPER),
            btn("btnUpgrade", "", (0, -25), (160, 44), GOLD, "texUpgradeName", 22)], active=False),
        btn("btnExtra", "", (110, -270), (200, 64), GOLD, "texExtra", 28, active=False),
        btn("btnNext", "预览", (-60, -200), (110, 48), GOLD, "Text", 22, active=False),
        btn("btnScore", "评分", (-420, -120), (110, 48), GOLD, "Text", 22, active=False),
        lock, yinyang] + top_buttons)


# ---------------------------------------------------------------- deck genre counters

def genre_display():
    def column(name, pos, active):
        return node(name, rect(pos, (170, 400), pivot=(0.5, 1)), [{"type": "VerticalLayoutGroup", "values": {
            "spacing": 6, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False}}], [], active)
    return node("CardGenreDisplay", rect((0, 0), (200, 460)), [{"type": "CardGenreDisplay"}], [
        node("bg2", rect((0, 0), (200, 460)), [image([0.12, 0.10, 0.09, 0.7], None, False)], [], active=False),
        node("toggleGenre", rect((0, 200), (160, 40)), [image(CLEAR), {"type": "Toggle", "values": {"isOn": True}}], [
            node("checkBg", rect((-60, 0), (30, 30)), [image(WHITE, "genreCheck", False, (30, 30))]),
            label("Label", "显示流派", (20, 0), (120, 36), 20, PAPER, 3)], active=False),
        column("Content_List_1", (0, 170), True),
        column("Content_List_2", (0, 220), False),
    ])


PANELS = {
    "dream/prefab": [("MapBattleWinUICtr", win_panel), ("MapBattleLoserUICtr", loser_panel),
                     ("LoserSelectUICtr", loser_select), ("CardGenreDisplay", genre_display)],
    "dreamandgame/prefab": [("BattleCardInfoUICtr", card_info)],
}


def main():
    return write_panels(PANELS)


if __name__ == "__main__":
    sys.exit(main())
