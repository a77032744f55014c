#!/usr/bin/env python3
"""Writes the object templates of the run's own pages, laid out for 1280x720, with their entries in the
bundle indexes: the end-of-run screen with its score and goal rows, and the run deck page. Run from
anywhere; it rewrites only its own files and index entries. Shares the sample look of
tools/panel_kit.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_kit import (CLEAR, DIM, GOLD, GREY, INK, PAPER, WHITE, body, btn, image, label, node,  # noqa: E402
                       panel_root, rect, sliced, text, write_panels)

ROW = [0.26, 0.22, 0.19, 1]
TRACK = [0.12, 0.11, 0.10, 1]
GREEN = [0.35, 0.75, 0.30, 1]
CARD = [0.93, 0.88, 0.76, 1]


def vertical(spacing, pad_top=0):
    return {"type": "VerticalLayoutGroup", "values": {
        "spacing": spacing, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False,
        "padding": {"left": 0, "right": 0, "top": pad_top, "bottom": 0}}}


def scroll(name, pos, size, content_name, content_height, layout, children=()):
    return node(name, rect(pos, size), [image([0, 0, 0, 0.25]), {"type": "ScrollRect", "values": {
        "content": {"path": "Viewport/" + content_name, "component": "RectTransform"},
        "viewport": {"path": "Viewport", "component": "RectTransform"},
        "horizontal": False, "vertical": True}}], [
        node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
            node(content_name, rect((0, 0), (0, content_height), (0, 1), (1, 1), (0.5, 1)), [layout], list(children)),
        ]),
    ])


# ---------------------------------------------------------------- end of run

def end_dreamland():
    score_page = node("scoreUI", rect((0, 20), (820, 520)), [], [
        label("texScoreTitle", "幻境结算", (0, 230), (400, 50), 34, GOLD),
        # Five rows show at once: the reveal moves the list up by four rows for the last two.
        node("scroll", rect((0, 0), (640, 306)), [image([0, 0, 0, 0.25]), {"type": "ScrollRect", "values": {
            "content": {"path": "Viewport/Content", "component": "RectTransform"},
            "viewport": {"path": "Viewport", "component": "RectTransform"},
            "horizontal": False, "vertical": False}}], [
            node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
                # Content sits at local (0, 0) with its top at the viewport's top, so the reveal's moves are
                # whole rows.
                node("Content", rect((0, 0), (640, 306)), [], [
                    node("goScoreParent", rect((0, 0), (600, 560), (0.5, 1), (0.5, 1), (0.5, 1)), [vertical(4, 4)]),
                ]),
            ]),
        ]),
    ])
    event_page = node("eventUI", rect((0, 20), (820, 520)), [], [
        label("texEventTitle", "挑战进度", (0, 230), (400, 50), 34, GOLD),
        node("goEventParent", rect((0, 190), (780, 460), (0.5, 0.5), (0.5, 0.5), (0.5, 1)), [vertical(4)]),
    ], active=False)
    good_page = node("goodUI", rect((0, 20), (820, 520)), [], [
        label("titleWinner", "探索成功", (0, 230), (400, 50), 34, GOLD),
        label("titleLoser", "探索失败", (0, 230), (400, 50), 34, [0.75, 0.35, 0.30, 1]),
        label("texGoodTitle", "获得物品", (0, 185), (300, 36), 24, GREY),
        scroll("scroll", (0, -30), (600, 380), "Parent", 260, {"type": "GridLayoutGroup", "values": {
            "cellSize": [100, 100], "spacing": [15, 15], "constraint": 1, "constraintCount": 5,
            "padding": {"left": 15, "right": 15, "top": 15, "bottom": 15}}}),
    ], active=False)
    return panel_root("EndDreamlandUICtr", "EndDreamlandUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (900, 660)), [], [
            score_page, event_page, good_page,
            btn("btnSure", "确定", (0, -280), (220, 64), textName="texBtnInfo", fs=28),
        ]),
    ])


def score_item():
    return node("scoreItem", rect((0, 0), (600, 56)), [image(ROW, raycast=False), {"type": "EndScoreItemUICtr"}], [
        label("texName", "", (-130, 0), (300, 50), 26, PAPER, 3),
        label("texScore", "", (180, 0), (200, 50), 26, GOLD, 5),
    ])


def dream_event_item():
    return node("dreamEventItem", rect((0, 0), (760, 60)), [image(ROW, raycast=False), {"type": "EndEventItemUICtr"}], [
        label("texName", "", (-150, 0), (440, 56), 22, PAPER, 3),
        node("imgBg", rect((220, 0), (220, 22)), [image(TRACK, raycast=False)], [
            node("imgSlider", rect((0, 0), (0, 0), (0, 0), (1, 1)),
                 [{"type": "Image", "values": {"color": GREEN, "raycastTarget": False, "type": 3, "fillMethod": 0,
                                               "fillAmount": 0}}]),
            label("texProgress", "0/1", (0, 0), (220, 22), 18, WHITE),
        ]),
    ])


# ---------------------------------------------------------------- deck page

def tab(name, textName, t, pos):
    return node(name, rect(pos, (150, 56)), [sliced("btnNormal"), {"type": "Button"}], [
        node(textName, rect((0, 0), (150, 56)), [text(t, 24, PAPER),
                                                 {"type": "Outline", "values": {"effectColor": [0.45, 0.25, 0.08, 1]}}]),
    ])


def card_cell():
    return node("cardCell", rect((0, 0), (130, 170)), [image(CARD), {"type": "Button"}], [
        node("frame", rect((0, 0), (0, 0), (0, 0), (1, 1)), [sliced("headFrame", False)]),
        label("texName", "", (0, 15), (116, 100), 22, INK),
        label("texStar", "", (0, -60), (116, 30), 20, [0.75, 0.45, 0.10, 1]),
    ], active=False)


def cards_page():
    return panel_root("MapCardsPageUICtr", "MapCardsPageUICtr", [image(CLEAR, raycast=False)], [
        body("bg", rect((0, 0), (960, 640)), [], [
            node("RectSize", rect((0, 0), (960, 640)), [image(CLEAR, raycast=False)]),
            label("texTitle", "", (0, 285), (700, 50), 30, GOLD),
            label("texCount", "卡牌数量:0", (250, 285), (220, 40), 22, PAPER, 5),
            node("goLeft", rect((-400, 170), (160, 140)), [], [
                tab("btnOne", "texOne", "牌库", (0, 36)),
                tab("btnTwo", "texTwo", "弃牌库", (0, -36)),
            ], active=False),
            node("goPeek", rect((0, 0), (10, 10)), [], [
                btn("btnNormal", "牌库", (-400, -150), (150, 56), textName="texNormal", fs=22),
                btn("btnSpecial", "备用", (-400, -220), (150, 56), textName="texSpecial", fs=22),
            ], active=False),
            node("position_genre", rect((380, 0), (10, 10)), [], active=False),
            node("scroll", rect((60, -30), (780, 540)), [image([0, 0, 0, 0.25]), {"type": "ScrollRect", "values": {
                "content": {"path": "Viewport/Parent", "component": "RectTransform"},
                "viewport": {"path": "Viewport", "component": "RectTransform"},
                "horizontal": False, "vertical": True}}], [
                node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
                    node("Parent", rect((0, 0), (0, 1200), (0, 1), (1, 1), (0.5, 1)),
                         [{"type": "GridLayoutGroup", "values": {
                             "cellSize": [130, 170], "spacing": [14, 16], "constraint": 1, "constraintCount": 5,
                             "padding": {"left": 20, "right": 20, "top": 14, "bottom": 14}}}], [card_cell()]),
                ]),
            ]),
            btn("btnClose", "关闭", (420, 285), (96, 52), textName="closeText", fs=24),
        ]),
    ])


# ---------------------------------------------------------------- blessing selection

def bless_row():
    """One offered entry: two alternating backgrounds (both buttons), the toggle, the text, the star badge."""
    return node("item", rect((0, 0), (700, 52)), [image(CLEAR, raycast=False), {"type": "mapAffixSelectItem"}], [
        node("imgBg1", rect((0, 0), (700, 52)), [image(ROW), {"type": "Button"}]),
        node("imgBg2", rect((0, 0), (700, 52)), [image([0.22, 0.19, 0.16, 1]), {"type": "Button"}], active=False),
        node("togEffect", rect((-320, 0), (40, 40)), [image(TRACK), {"type": "Toggle", "values": {
            "graphic": {"path": "Checkmark", "component": "Image"}}}], [
            node("Checkmark", rect((0, 0), (28, 28)), [image(GOLD, raycast=False)]),
        ]),
        label("texDesc", "", (20, 0), (560, 48), 20, PAPER, 3),
        node("imgStar", rect((320, 0), (44, 36)), [image(GOLD, raycast=False)], [
            label("texStar", "1", (0, 0), (44, 36), 20, INK),
        ]),
    ])


def bless_page(name, title, list_name, switch_text, with_fixed):
    children = [
        label("texPageTitle", title, (0, 215), (400, 44), 28, GOLD),
        btn("btn", switch_text, (300, 215), (160, 48), textName="texSwitch", fs=22),
        scroll(list_name, (0, -20) if not with_fixed else (0, -50), (720, 380 if not with_fixed else 320), "Content", 56,
               vertical(4)),
    ]
    if with_fixed:
        fixed = bless_row()
        fixed["rect"] = rect((0, 160), (700, 52))
        children.insert(1, fixed)
    return node(name, rect((0, 10), (760, 480)), [], children, active=(name == "go1"))


def affix_select():
    return panel_root("mapAffixSelectUICtr", "mapAffixSelectUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (820, 660)), [], [
            bless_page("go1", "赐福", "sr1", "灾祸", False),
            bless_page("go2", "灾祸", "sr2", "赐福", True),
            label("texDesc1", "", (-150, -260), (440, 40), 24, PAPER, 3),
            label("texDesc2", "", (-150, -296), (440, 36), 22, GOLD, 3),
            btn("btnSure", "开始战斗", (250, -275), (200, 60), textName="texSure", fs=26),
            btn("btnClose", "关闭", (360, 290), (96, 52), textName="closeText", fs=24),
        ]),
    ])


# ---------------------------------------------------------------- battle preview, first clear

def npc_view(i):
    """One enemy: its hero's square icon over its name, level and first skill."""
    return node("NpcPreviewItem%d" % i, rect((-230 + 230 * (i - 1), 95), (220, 190)),
                [image(ROW, raycast=False), {"type": "NpcPreviewItem"}], [
        node("head", rect((0, 45), (84, 84)), [image(WHITE, None, False)]),
        label("text", "", (0, -50), (208, 84), 17, PAPER, 1),
    ])


def good_slot(name, pos):
    return node(name, rect(pos, (100, 100)), [image(TRACK, raycast=False)], [])


def battle_preview():
    return panel_root("DreamlandBattlePreviewUICtr", "DreamlandBattlePreviewUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (760, 600)), [], [
            label("texDreamland", "战斗事件", (0, 255), (500, 50), 32, GOLD),
            npc_view(1), npc_view(2), npc_view(3),
            label("texWarning", "你的等级低于敌人，战斗会十分凶险", (0, -20), (700, 36), 22, [0.85, 0.45, 0.35, 1]),
            # Three reward cells in a row, each with its number under it. The second cell (goItem1) holds
            # good1, which only a challenge hero fight fills; elsewhere the gold coin (goldItem, drawn over
            # it) stands in its place with the gold range under it.
            node("rewards", rect((0, -110), (700, 150)), [], [
                label("texRewardTitle", "战斗奖励", (-270, 50), (160, 36), 22, GREY),
                node("goItem1", rect((-150, -5), (100, 100)), [], [
                    label("TexGold", "", (0, -66), (180, 30), 22, PAPER),
                    node("imgGet1", rect((30, 30), (60, 30)), [image(GOLD, raycast=False)], [
                        label("texGet1", "已获得", (0, 0), (60, 30), 16, INK)], active=False),
                ]),
                node("items", rect((0, 0), (700, 150)), [], [
                    node("goldItem", rect((-150, -5), (104, 104)), [image(TRACK, raycast=False)], [
                        node("imgGoldIcon", rect((0, 6), (64, 64)), [image(WHITE, "Gold", False, (64, 64))]),
                        label("texGoldName", "铜钱", (0, -34), (100, 28), 18, GREY),
                    ]),
                    node("goItem2", rect((0, -5), (104, 104)), [image(TRACK, raycast=False)], [
                        label("texExpName", "经验", (0, 0), (100, 40), 26, GREY),
                        label("TexExp", "", (0, -66), (180, 30), 22, PAPER),
                    ]),
                ]),
                node("cell0", rect((150, -5), (100, 100)), [], [
                    node("imgGet0", rect((30, 30), (60, 30)), [image(GOLD, raycast=False)], [
                        label("texGet0", "已获得", (0, 0), (60, 30), 16, INK)], active=False),
                ]),
                label("TexFirst", "", (150, -71), (180, 30), 22, GOLD),
                label("texRewardsMax", "奖励已达上限", (150, 50), (300, 30), 18, GREY),
            ]),
            btn("BtnEnter", "进入战斗", (0, -250), (220, 64), textName="texEnter", fs=28),
        ]),
    ])


def first_pass():
    return panel_root("FirstPassDreamUICtr", "FirstPassDreamUICtr", [image(DIM)], [
        label("texTitle", "首通奖励", (0, 170), (400, 50), 34, GOLD),
        node("imgGuang", rect((0, -30), (300, 300)), [image([0.95, 0.80, 0.40, 0.45], raycast=False)]),
    ])


# ---------------------------------------------------------------- run area goals and rewards

def reward_track(prefix, y, color):
    return [
        node("img" + prefix, rect((0, y), (96, 110)), [image(color), {"type": "Button"}]),
        node("good" + prefix, rect((0, y), (80, 80)), [], []),
        node("img%sBlack" % prefix, rect((0, y), (96, 110)), [image([0, 0, 0, 0.45], raycast=False)]),
        node("img%sGeted" % prefix, rect((0, y), (70, 30)), [image(GREEN, raycast=False)], [
            label("texGeted", "已领取", (0, 0), (70, 30), 16, INK)], active=False),
        node("img%sRedPoint" % prefix, rect((36, y + 44), (20, 20)), [image([0.85, 0.15, 0.12, 1], raycast=False)],
             active=False),
    ]


def event_item():
    return node("eventItem", rect((0, 0), (100, 300)), [image(CLEAR, raycast=False), {"type": "EventGetItemUICtr"}], [
        label("texNowPoint", "10", (0, 130), (90, 30), 22, GOLD),
    ] + reward_track("Normal", 55, ROW) + reward_track("Special", -75, [0.32, 0.22, 0.14, 1]) + [
        node("imgLock", rect((0, -75), (96, 110)), [image([0, 0, 0, 0.01]), {"type": "Button"}], [
            label("texLock", "锁", (0, 0), (40, 40), 24, GREY)], active=False),
    ])


def goal_row():
    return node("DreamEventItem", rect((0, 0), (520, 46)), [image(ROW, raycast=False), {"type": "EvenItemtUICtr"}], [
        label("texName", "", (-40, 0), (420, 44), 20, PAPER, 3),
        label("texPoint", "", (215, 0), (70, 44), 22, GOLD),
        node("imgLock", rect((0, 0), (520, 46)), [image([0, 0, 0, 0.5]), {"type": "Button"}], [
            label("texLock", "未解锁", (200, 0), (100, 40), 18, GREY)], active=False),
    ])


def goal_list(name, pos, title):
    return node(name + "Box", rect(pos, (540, 470)), [image([0, 0, 0, 0.2], raycast=False)], [
        label(name + "Title", title, (0, 212), (300, 36), 24, GOLD),
        node("scroll", rect((0, -20), (530, 420)), [image(CLEAR), {"type": "ScrollRect", "values": {
            "content": {"path": "Viewport/" + name, "component": "RectTransform"},
            "viewport": {"path": "Viewport", "component": "RectTransform"},
            "horizontal": False, "vertical": True}}], [
            node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
                node(name, rect((0, 0), (0, 5), (0, 1), (1, 1), (0.5, 1)), [vertical(4)]),
            ]),
        ]),
    ])


def dreamland_event():
    token = [
        node("imgSpecialInfo", rect((-430, 230), (56, 56)), [image(WHITE, "tiaozhan1", False, (56, 56))]),
        node("imgSpecialInfoMask", rect((-430, 230), (56, 56)), [image([1, 1, 1, 0.01], raycast=False)]),
        label("texSpecialInfo", "", (-330, 230), (140, 40), 22, PAPER, 3),
        label("ownText", "拥有", (-230, 230), (60, 40), 20, GREY),
        label("texNormalInfo", "挑战令", (-330, 190), (140, 36), 20, GREY, 3),
    ]
    rewards = node("goReward", rect((60, -20), (1020, 520)), [], token + [
        label("texNowPointName", "挑战点", (120, 230), (120, 40), 22, GREY),
        label("texNowPoint", "0", (210, 230), (80, 40), 26, GOLD),
        node("imgSpecialMask", rect((0, -75), (1010, 130)), [image([0, 0, 0, 0.25], raycast=False)]),
        node("Parent", rect((0, 0), (1000, 300)), [{"type": "GridLayoutGroup", "values": {
            "cellSize": [100, 300], "spacing": [0, 0], "constraint": 2, "constraintCount": 1,
            "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0}}}]),
        btn("btnBuyLin1", "购买", (400, 230), (140, 48), textName="buyText", fs=22),
    ], active=False)
    events = node("goEvent", rect((60, -20), (1120, 520)), [], [
        node("imgTiaoZhanInfo", rect((-480, 230), (56, 56)), [image(WHITE, "tiaozhan1", False, (56, 56))]),
        label("texTiaoZhanInfo", "", (-380, 230), (140, 40), 22, PAPER, 3),
        label("ownText2", "拥有", (-280, 230), (60, 40), 20, GREY),
        label("texNormalTiaoZhanInfo", "挑战令", (-150, 230), (140, 36), 20, GREY),
        label("texNexNowPointName", "挑战点", (150, 230), (120, 40), 22, GREY),
        label("texNexNowPoint", "0", (240, 230), (80, 40), 26, GOLD),
        goal_list("NormalParent", (-280, -30), "普通挑战"),
        goal_list("SpecialParent", (280, -30), "英雄令挑战"),
        btn("btnBuyLin2", "购买", (440, 230), (140, 48), textName="Text", fs=22),
        node("imgEventLock", rect((280, -30), (540, 470)), [image([0, 0, 0, 0.01]), {"type": "Button"}]),
    ])
    return panel_root("DreamlandEventUICtr", "DreamlandEventUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (1240, 680)), [], [
            label("texTitle", "幻境挑战", (0, 305), (300, 44), 30, GOLD),
            node("tabs", rect((-560, 100), (100, 200)), [], [
                node("btn2", rect((0, 50), (96, 80)), [sliced("btnNormal"), {"type": "Button"}], [
                    label("tex1", "挑战", (0, 0), (96, 80), 24, PAPER)]),
                node("btn1", rect((0, -40), (96, 80)), [sliced("btnNormal"), {"type": "Button"}], [
                    label("tex2", "奖励", (0, 0), (96, 80), 24, PAPER),
                    node("imgRedPoint", rect((38, 30), (20, 20)), [image([0.85, 0.15, 0.12, 1], raycast=False)],
                         active=False)]),
            ]),
            rewards, events,
            btn("btnHelp", "?", (470, 305), (44, 44), textName="texHelp", fs=24),
            btn("btnClose", "关闭", (580, 305), (80, 44), textName="closeText", fs=22),
        ]),
    ])


# ---------------------------------------------------------------- run equipment page

SLOT_NAMES = ["头盔", "饰品", "衣服", "手套", "鞋子"]
SLOT_POS = [(-120, 120), (120, 120), (-120, 0), (120, 0), (0, -120)]


def equip_page():
    # Hero places rather than buttons: a place without a run hero shows empty.
    heroes = [node("heroBtn%d" % i, rect((-520, 200 - 110 * i), (96, 96)), [image(TRACK), {"type": "Button"}], [
        node("frame", rect((0, 0), (0, 0), (0, 0), (1, 1)), [sliced("headFrame", False)]),
        node("ImgIcon", rect((0, 0), (84, 84)), [image(WHITE, None, False)], active=False),
    ]) for i in range(3)]
    slots = []
    for k in range(5):
        x, y = SLOT_POS[k]
        slots.append(node("slot%d" % (k + 1), rect((x, y), (100, 100)), [image(TRACK, raycast=False)], [
            node("default%d" % (k + 1), rect((0, 0), (100, 100)), [image(CLEAR, raycast=False)], [
                label("texSlot", SLOT_NAMES[k], (0, 0), (100, 40), 20, GREY)]),
        ]))
    marks = [node("tz1", rect((0, 160), (180, 24)), [image([0.30, 0.55, 0.90, 0.8], raycast=False)], [
                 label("texTz1", "套装一", (0, 0), (180, 24), 16, WHITE)], active=False),
             node("tz2", rect((-120, -62), (100, 20)), [image([0.90, 0.55, 0.20, 0.8], raycast=False)], [
                 label("texTz2", "套装二", (0, 0), (100, 20), 14, WHITE)], active=False),
             node("tz3", rect((120, -62), (100, 20)), [image([0.90, 0.55, 0.20, 0.8], raycast=False)], [], active=False)]
    hero = node("Hero", rect((-200, 0), (520, 600)), [image([0, 0, 0, 0.2], raycast=False)], [
        label("texHeroName", "", (0, 270), (300, 40), 28, GOLD),
        node("Info", rect((0, 30), (400, 400)), [], slots + marks),
        node("BtnWeapon", rect((205, 250), (100, 100)), [image(TRACK), {"type": "Button"}], [
            node("imgWeapon", rect((0, 0), (100, 100)), [image(WHITE, None, False)], active=False)]),
        label("texSkillTitle", "技能", (-210, -200), (80, 36), 22, GREY),
        label("texSkill", "", (30, -230), (400, 110), 18, PAPER, 0),
    ])
    bag = node("Bag", rect((330, 10), (440, 580)), [], [
        label("texOut", "战利品", (-110, 270), (140, 36), 22, GOLD),
        btn("btnHelpOut", "?", (-30, 270), (36, 36), textName="texHelpOut", fs=20),
        scroll("scrollOut", (-110, 20), (210, 460), "dreamOut", 460, {"type": "GridLayoutGroup", "values": {
            "cellSize": [90, 90], "spacing": [10, 10], "constraint": 1, "constraintCount": 2,
            "padding": {"left": 5, "right": 5, "top": 5, "bottom": 5}}}),
        label("texOn", "幻境道具", (110, 270), (140, 36), 22, GOLD),
        btn("btnHelpOn", "?", (200, 270), (36, 36), textName="texHelpOn", fs=20),
        scroll("scrollOn", (110, 20), (210, 460), "dreamOn", 460, {"type": "GridLayoutGroup", "values": {
            "cellSize": [90, 90], "spacing": [10, 10], "constraint": 1, "constraintCount": 2,
            "padding": {"left": 5, "right": 5, "top": 5, "bottom": 5}}}),
        node("togAuto", rect((-60, -250), (40, 40)), [image(TRACK), {"type": "Toggle", "values": {
            "graphic": {"path": "Checkmark", "component": "Image"}}}], [
            node("Checkmark", rect((0, 0), (28, 28)), [image(GOLD, raycast=False)])]),
        label("texAuto", "自动换装", (40, -250), (140, 40), 22, PAPER, 3),
    ])
    return panel_root("MapEquipPageUICtr", "MapEquipPageUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (1180, 660)), [], heroes + [hero, bag,
            btn("BtnOther", "关闭", (540, 290), (96, 52), textName="closeText", fs=24)]),
    ])


def dream_army():
    """The teams screen's layout with the run's change count and its description."""
    import make_team_panels as T
    tree = T.teams_panel()
    tree["name"] = "DreamArmyUICtr"
    tree["components"] = [c if c.get("type") != "GameArmyUICtr" else {"type": "DreamArmyUICtr"} for c in tree["components"]]
    bg = tree["children"][0]
    for c in bg["children"]:
        if c["name"] == "titleText":
            c["components"][0]["values"]["text"] = "幻境队伍"
    # Where the set-as-default button stands on the teams screen (hidden during a run).
    bg["children"].append(label("changeCountText", "剩余更换次数:2", (-80, -205), (440, 36), 24, GOLD))
    bg["children"].append(label("changeDescText", "点击武侠可更换为同门派的其他武侠", (-80, -250), (440, 36), 20, GREY))
    return tree


PANELS = {
    "dreamandgame/prefab": [("EndDreamlandUICtr", end_dreamland), ("scoreItem", score_item),
                            ("dreamEventItem", dream_event_item)],
    "dream/prefab": [("MapCardsPageUICtr", cards_page), ("mapAffixSelectUICtr", affix_select),
                     ("DreamlandBattlePreviewUICtr", battle_preview), ("FirstPassDreamUICtr", first_pass),
                     ("DreamArmyUICtr", dream_army), ("MapEquipPageUICtr", equip_page)],
    "game/prefab": [("DreamlandEventUICtr", dreamland_event), ("eventItem", event_item), ("DreamEventItem", goal_row)],
}


def main():
    return write_panels(PANELS)


if __name__ == "__main__":
    sys.exit(main())
