#!/usr/bin/env python3
"""Writes the object templates of the card face ("Card": cost, name and type lines, quality and awakening
marks, art, number badges, level marks, the battle widget's glow, frost and border) and of one number badge
("CardRightItem"), with their entries in the dreamandgame prefab index; also gives the battle panel its
hand (imported by tools/make_battle_panels.py). Run from anywhere, then run tools/make_art.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_kit import (BROWN, GOLD, INK, PAPER, WHITE, button, image, label, node, rect, sliced,  # noqa: E402
                       text, write_panels)


CARD_W, CARD_H = 180, 250
GLOW = [1, 1, 1, 1]
ICE = [0.62, 0.84, 0.98, 0.55]


def pic(name, pos, size, sprite=None, color=WHITE, active=True, raycast=False):
    return node(name, rect(pos, size), [image(color, sprite, raycast, size)], active=active)


def outlined(name, t, pos, size, fs, color=WHITE, align=4):
    return node(name, rect(pos, size), [text(t, fs, color, align), {"type": "Outline", "values": {"effectColor": INK}}])


def card():
    # The star marks take their picture's own size (64): their holder draws them at about a third of it.
    star_rect = rect((0, -106), (200, 64))
    star_rect["localScale"] = 0.34
    stars = [node("StarGroup", star_rect, [], [pic("imgStar%d" % i, (-66 + 66 * (i - 1), 0), (64, 64), "starNone")
                                              for i in (1, 2, 3)])]
    return node("Card", rect((0, 0), (CARD_W, CARD_H)), [{"type": "BattleCardUICtr"}], [
        node("imgNormal", rect((0, 0), (CARD_W + 18, CARD_H + 18)), [sliced("cardLan", False)], active=False),
        node("btnInfo", rect((0, 0), (CARD_W, CARD_H)), [image(WHITE, "cardFaceBg", True, (CARD_W, CARD_H)), button()]),
        pic("Img_icon", (0, 38), (150, 112), "cardArtBg"),
        node("iconSpine", rect((0, 38), (150, 112)), [], active=False),
        pic("ImgTop", (0, 100), (CARD_W, 50)),
        pic("ImgBottom", (0, -72), (CARD_W, 106)),
        node("imgBorder", rect((0, 0), (CARD_W, CARD_H)), [sliced("cardBorder", False)]),
        node("ImgPrice", rect((-70, 102), (46, 46)), [image(WHITE, "useAp", False, (46, 46))], [
            outlined("TexPrice", "", (0, 0), (46, 40), 28)]),
        node("TexName", rect((0, -40), (164, 32)), [text("", 24, INK, 4)]),
        node("TexType", rect((0, -68), (164, 24)), [text("", 17, BROWN, 4)]),
        node("AwakenGo", rect((60, 102), (60, 16)), [], [
            pic("awaken%d" % i, (-20 + 20 * (i - 1), 0), (14, 14), "awakenMark", active=False) for i in (1, 2, 3)]),
        node("AwakenEffectAnim", rect((0, 0), (CARD_W, CARD_H)), [sliced("awakenGlowFrame", False)], active=False),
        # The badges draw at 1.2 times their 40-unit height: the spacing keeps two apart.
        node("right", rect((70, 50), (44, 110)),
             [{"type": "VerticalLayoutGroup", "values": {"spacing": 12, "childAlignment": 1,
                                                         "childForceExpandWidth": False,
                                                         "childForceExpandHeight": False}}]),
        node("haveLevelPar", rect((-70, -100), (30, 30)), [], [pic("haveLv%d" % i, (0, 14 * (i - 1)), (18, 18), "levelStar")
                                                               for i in (1, 2, 3)]),
        node("position_genre", rect((0, -8), (170, 26)),
             [{"type": "HorizontalLayoutGroup", "values": {"spacing": 4, "childAlignment": 4,
                                                           "childForceExpandWidth": False,
                                                           "childForceExpandHeight": False}}]),
        node("imgIce", rect((0, 0), (CARD_W, CARD_H)), [image(ICE, "cardIce", False, (CARD_W, CARD_H))], active=False),
    ] + stars)


def genre_tag():
    """One genre label on a card face: the icon (its button shows the description) and the name."""
    return node("GenreTag", rect((0, 0), (82, 26)), [{"type": "GenreTag"}], [
        node("bg", rect((-28, 0), (24, 24)), [image(WHITE, "icon_genre_1", True, (24, 24)), button()]),
        node("plate", rect((12, 0), (58, 24)), [image([0.10, 0.08, 0.07, 0.72], None, False)]),
        outlined("text", "", (12, 0), (58, 24), 18, PAPER),
    ])


def card_right_item():
    return node("CardRightItem", rect((0, 0), (40, 40)), [{"type": "CardRightItemUICtr"}], [
        # The icon above, its number below: neither covers the other's glyph.
        pic("imgInfo", (0, 9), (24, 24), "damage"),
        outlined("texNum", "", (0, -12), (44, 20), 18),
    ])


def select_bar():
    return node("SelectCardUICtr", rect((0, 230), (900, 320)), [{"type": "SelectCardUICtr"}], [
        node("shade", rect((0, 95), (760, 200)), [image([0, 0, 0, 0.25], None, False)]),
        node("Pos", rect((0, 95), (10, 10))),
        node("descBg", rect((0, 196), (456, 44)), [sliced("panelBg", False)], [
            label("texDesc", "", (0, 0), (440, 40), 24, PAPER)]),
        node("btnSure", rect((300, 95), (140, 56)), [image(WHITE, "btnNormal", True, (140, 56)), button()], [
            label("texBtnDesc", "确定", (0, 0), (140, 56), 26, PAPER)]),
    ], active=False)


def hand():
    """The player's hand on the battle panel (the panel's child "Left")."""
    return node("Left", rect((0, -250), (900, 220)), [{"type": "BattleActorLeftUICtr"}], [
        node("traRoundPoint", rect((0, 50), (10, 10))),
        node("Position_CardOutUp", rect((0, 110), (10, 10))),
        node("HandCardInfo", rect((0, 50), (10, 10))),
        node("WaitPlay", rect((0, 250), (640, 180)),
             [{"type": "LeftWaitPlayCtr"},
              {"type": "GridLayoutGroup", "values": {"cellSize": [160, 180], "spacing": [0, 0], "childAlignment": 4,
                                                     "constraint": 2, "constraintCount": 1}}]),
        select_bar(),
    ])


def formation_choice():
    """The formation count chooser: a prompt and four choices, each a button with its description."""
    choices = [node("btn%d" % i, rect((0, 120 - 80 * i), (560, 68)), [image(WHITE, "btnNormal", True, (560, 68)), button()], [
        node("tex%d" % i, rect((0, 0), (520, 60)), [text("", 22, PAPER, 4)])]) for i in (1, 2, 3, 4)]
    return node("ZhenFaSelectUICtr", rect((0, 0), (640, 460)), [sliced("panelBg"), {"type": "ZhenFaSelectUICtr"}], [
        label("texDesc", "请选择阵法卡计数", (0, 185), (600, 50), 28, GOLD)] + choices)


def card_preview():
    """The press preview of a hand card: the card detail panel's tree under its own class, without the shade
    and its close button, letting every pointer through to the hand beneath."""
    from make_card_views import card_info
    tree = card_info()
    tree["name"] = "BattleCardInfoShowUICtr"
    # No review button: the preview lets every pointer through, so it could not be pressed, and it would
    # stand over the battle's own buttons.
    tree["children"] = [c for c in tree["children"] if c.get("name") != "btnScore"]
    tree["components"] = [c for c in tree["components"] if c.get("type") not in ("Image", "Button", "BattleCardInfoUICtr")]
    tree["components"] += [{"type": "CanvasGroup", "values": {"blocksRaycasts": False, "interactable": False}},
                           {"type": "BattleCardInfoShowUICtr"}]
    return tree


PANELS = {"dreamandgame/prefab": [("Card", card), ("CardRightItem", card_right_item), ("GenreTag", genre_tag),
                                  ("BattleCardInfoShowUICtr", card_preview)],
          "dream/prefab": [("ZhenFaSelectUICtr", formation_choice)]}


def main():
    return write_panels(PANELS)


if __name__ == "__main__":
    sys.exit(main())
