#!/usr/bin/env python3
"""Writes the object templates of the run-mode selection, laid out for 1280x720, with their entries in the
bundle indexes: the normal-run panel, the challenge panel (daily, faction, limited area, rune maps), the
conquest panel, the peak panel, the difficulty and progress popup with its row, and the start-floor picker.
Run from anywhere; it rewrites only its own files and index entries. Shares the sample look of
tools/make_login_panels.py and the team strip of tools/make_team_panels.py."""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_login_panels import (CLEAR, DIM, GOLD, GREY, INK, PAPER, RED, WHITE, body, btn, button, image, label,  # noqa: E402
                               node, panel_root, rect, root_paths, sliced, text, write_index)
import make_team_panels as T  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "bundles")
ROW_BG = [0.26, 0.22, 0.19, 1]
SHADE = [0, 0, 0, 0.25]


def red_dot(name, pos):
    return node(name, rect(pos, (22, 22)), [image(WHITE, "redPoint", False, (22, 22))], active=False)


def strip(name, pos, with_component):
    """The team strip; on the normal panels its component is the panel's own (added at start)."""
    s = T.team_strip(name, pos)
    if not with_component:
        s["components"] = [c for c in s["components"] if c.get("type") != "ArmyCommon"]
    return s


def events_block(pos):
    """The area's first three achievement events and the button to the whole list."""
    return node("events", rect(pos, (420, 250)), [image(SHADE, raycast=False)], [
        label("texEventName", "幻境挑战", (0, 100), (400, 40), 26, GOLD),
        label("texEvent0", "", (0, 50), (400, 40), 20, PAPER, 3),
        label("texEvent1", "", (0, 5), (400, 40), 20, PAPER, 3),
        label("texEvent2", "", (0, -40), (400, 40), 20, PAPER, 3),
        node("btnMoreEvent", rect((0, -95), (180, 48)), [sliced("btnNormal"), button()], [
            label("texMoreEvent", "更多挑战", (0, 0), (180, 48), 22, PAPER),
            red_dot("imgRedPoint", (82, 18)),
        ]),
    ])


def food(pos):
    return node("food", rect(pos, (200, 48)), [], [
        node("imgFood", rect((-70, 0), (40, 40)), [image(WHITE, "foodMeat", False, (40, 40))]),
        label("texFoodName", "食物", (10, 0), (120, 40), 22, PAPER, 3),
    ])


def army_change(pos):
    return node("armyChange", rect(pos, (200, 56)), [], [
        btn("btnChangeArmy", "更换阵容", (0, 0), (180, 52), textName="texChangeArmy", fs=22),
        label("goChangeFighting", "点击更换出战阵容", (0, -42), (220, 30), 16, GREY),
    ])


def base_children(title, start=True):
    """What every normal-run-based panel holds: title, food, team strip, event lines, the buttons."""
    kids = [
        label("texDreamName", title, (0, 270), (400, 50), 34, PAPER),
        food((360, 270)),
        btn("btnClose", "关闭", (490, 270), (96, 48), textName="closeText", fs=22),
        strip("ArmyStrip", (-270, 40), False),
        army_change((-270, -170)),
        events_block((270, 100)),
    ]
    if start:
        kids += [
            node("BtnServer", rect((270, -170), (240, 72)), [sliced("btnNormal"), button()], [
                label("texServer", "开始探险", (0, 0), (240, 72), 30, PAPER),
                red_dot("imgServerPoint", (110, 28)),
            ]),
        ]
    kids += [
        btn("btnMapModel", "藏宝图", (150, -260), (160, 52), textName="texMap", fs=22),
        btn("btnTutrialModel", "试炼", (330, -260), (160, 52), textName="texTutor", fs=22),
        btn("btnSuitView", "套装预览", (-270, -260), (180, 52), textName="texSuit", fs=22),
    ]
    return kids


def normal_panel():
    return panel_root("DreamModelSelectUICtr", "DreamModelSelectUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (1120, 620)), [], base_children("少林")),
    ])


def job(i, pos):
    return node("job%d" % i, rect(pos, (200, 60)), [image(SHADE, raycast=False)], [
        node("iconBg", rect((-70, 0), (52, 52)), [image(GOLD, raycast=False)], active=False),
        node("icon1", rect((-70, 0), (44, 44)), [image(GREY, raycast=False)]),
        node("icon2", rect((-70, 0), (44, 44)), [image(RED, raycast=False)], active=False),
        node("tex", rect((30, 0), (140, 52)), [text("尚无战绩", 20, PAPER, 3), {"type": "Outline", "values": {"enabled": False}}]),
    ])


def challenge_panel():
    kids = base_children("历练", start=False)
    tabs = node("tabs", rect((-640, 0), (160, 420)), [], [
        btn("Btn%d" % (i + 1), t, (0, 150 - 100 * i), (150, 84), textName="texTab", fs=26)
        for i, t in enumerate(["每日", "职业", "限时", "符文"])])
    daily = node("Daily", rect((270, 90), (420, 270)), [image(SHADE, raycast=False)], [
        label("texTitle", "每日历练", (0, 110), (400, 40), 28, GOLD),
        label("texSubTitle", "", (-80, 70), (220, 36), 22, PAPER, 3),
        label("texSubTitle2", "今日次数  0/1", (110, 70), (180, 36), 20, PAPER, 5),
    ], active=False)
    faction = node("Faction", rect((270, 90), (420, 270)), [image(SHADE, raycast=False)], [
        label("texFactionTitle", "", (0, 110), (400, 40), 28, GOLD),
        label("texFactionSubTitle", "", (0, 72), (400, 34), 22, PAPER),
        job(1, (-105, 20)), job(2, (105, 20)), job(3, (-105, -50)), job(4, (105, -50)),
    ], active=False)
    kids += [
        tabs, daily, faction,
        label("texContent", "", (270, 40), (400, 120), 18, PAPER, 0),
        label("texContent2", "", (270, -70), (400, 60), 18, PAPER, 1),
        node("ChallengeJobIcon", rect((90, 200), (44, 44)), [image(GOLD, raycast=False)], active=False),
        node("Challenge", rect((270, -170), (420, 90)), [], [
            btn("btnChallenge", "挑战", (0, 0), (220, 72), textName="texChallenge", fs=30),
        ]),
        btn("btnShangHang", "商店", (470, -170), (110, 52), textName="texShop", fs=22),
        btn("btnHelpFaction", "?", (470, 200), (44, 44), textName="texHelp", fs=24),
    ]
    # The events block sits under the tab's content; the limit tab shows it through the panel's lines.
    for k in kids:
        if k["name"] == "events":
            k["rect"]["anchoredPosition"] = [270, -300]
            k["active"] = False
    return panel_root("DreamModelSelectChallengeEventUICtr", "DreamModelSelectChallengeEventUICtr", [image(DIM)], [
        body("bg", rect((80, 0), (1120, 620)), [], kids),
    ])


def conquest_panel():
    kids = base_children("讨伐秘境", start=False)
    for k in kids:
        if k["name"] == "events":
            k["rect"]["anchoredPosition"] = [270, -40]
            k["rect"]["sizeDelta"] = [420, 200]
    kids += [
        node("btnBossHead", rect((180, 200), (110, 110)), [image(ROW_BG), button()], [
            node("ImgIconBoss", rect((0, 0), (96, 96)), [image(WHITE, None, False)]),
            red_dot("bossImgRedPoint", (46, 46)),
        ]),
        label("ConquestLvText", "(Lv.1)", (320, 220), (160, 40), 26, GOLD),
        label("TimeText1", "", (410, 180), (300, 32), 16, PAPER, 3),
        label("TimeText2", "", (410, 150), (300, 32), 16, PAPER, 3),
        btn("btnHelpConquest", "?", (490, 210), (44, 44), textName="texHelp", fs=24),
        btn("ConquestRewardBtn", "奖励预览", (180, 110), (150, 48), textName="texReward", fs=20),
        btn("btnChallenge", "挑战", (300, -235), (220, 72), textName="texChallenge", fs=30),
        btn("btnShangHang", "商店", (470, -235), (110, 52), textName="texShop", fs=22),
    ]
    return panel_root("DreamModelSelectConquestUICtr", "DreamModelSelectConquestUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (1120, 620)), [], kids),
    ])


def peak_panel():
    info = strip("info", (-270, 40), True)
    info["children"].append(btn("btnChangeArmy", "更换阵容", (0, -200), (180, 52), textName="texChangeArmy", fs=22))
    stars = [node("goStar%d" % i, rect((270, 190 - 50 * i), (400, 44)), [image(SHADE, raycast=False)], [
        label("tex", "", (0, 0), (380, 44), 24, PAPER, 3)]) for i in range(1, 5)]
    return panel_root("DreamSpecialModelSelectUICtr", "DreamSpecialModelSelectUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (1120, 620)), [], [
            label("texTitle", "巅峰秘境", (0, 270), (400, 50), 34, PAPER),
            btn("btnClose", "关闭", (490, 270), (96, 48), textName="closeText", fs=22),
            btn("btnHelp", "?", (420, 270), (44, 44), textName="texHelp", fs=24),
            info,
        ] + stars + [
            label("texEndTime", "", (270, -60), (400, 40), 22, GOLD),
            btn("btnReward", "巅峰奖励", (160, -130), (180, 52), textName="texReward", fs=22),
            btn("btnTeamReward", "阵容奖励", (380, -130), (180, 52), textName="texTeamReward", fs=22, active=False),
            btn("btnChallenge", "挑战", (160, -220), (200, 72), textName="texChallenge", fs=30),
            btn("btnArmyFighting", "阵容挑战", (380, -220), (200, 72), textName="texArmyFighting", fs=26, active=False),
        ]),
    ])


def progress_panel():
    ratio_buttons = [node("Btn%d" % r, rect((-210 + 140 * (r - 2), 0), (130, 48)), [], [
        node("btn%d" % r, rect((0, 0), (130, 48)), [image(WHITE, "xuezhan_a1", True, (130, 48)), button()], [
            label("texXueZhan", "x%d" % r, (0, 0), (130, 48), 22, PAPER)])]) for r in range(2, 6)]
    scroll = node("scroll", rect((0, -60), (700, 400)), [image(SHADE), {"type": "ScrollRect", "values": {
        "content": {"path": "Viewport/Parent", "component": "RectTransform"},
        "viewport": {"path": "Viewport", "component": "RectTransform"},
        "horizontal": False, "vertical": True}}], [
        node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
            node("Parent", rect((0, 0), (0, 90), (0, 1), (1, 1), (0.5, 1)),
                 [{"type": "VerticalLayoutGroup", "values": {
                     "spacing": 4, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
                     "childForceExpandWidth": False, "childForceExpandHeight": False,
                     "padding": {"left": 0, "right": 0, "top": 6, "bottom": 4}}}]),
        ]),
    ])
    return panel_root("DreamlandProgressRewardUICtr", "DreamlandProgressRewardUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (780, 640)), [], [
            label("texDreamland", "", (0, 280), (500, 50), 32, PAPER),
            btn("btnClose", "关闭", (330, 280), (96, 48), textName="closeText", fs=22),
            node("btnNormal", rect((-90, 220), (160, 56)), [image(WHITE, "diffselectputong", True, (160, 56)), button()], [
                label("texNormal", "普通", (0, 0), (160, 56), 26, WHITE)], active=False),
            node("btnXueZhan", rect((90, 220), (160, 56)), [image(WHITE, "diffselectxuezhan1", True, (160, 56)), button()], [
                label("texXueZhan", "血战", (0, 0), (160, 56), 26, PAPER)], active=False),
            node("btnList", rect((0, 160), (700, 50)), [], ratio_buttons, active=False),
            node("textList", rect((0, 118), (700, 34)), [], [
                label("TextItemChance", "", (-170, 0), (320, 34), 20, GOLD),
                label("TextMapChance", "", (170, 0), (320, 34), 20, GOLD),
            ], active=False),
            scroll,
        ]),
    ])


def progress_row():
    return node("DreamProgressGetItem", rect((0, 0), (680, 76)),
                [image(CLEAR), button(), {"type": "ProgressGetItemUICtr"}], [
        node("imgBg", rect((0, 0), (680, 76)), [image(WHITE, "diffBg_normal", False, (680, 76))]),
        label("texTitleName", "", (-150, 0), (300, 70), 22, PAPER, 3),
        label("texFloor", "", (80, 0), (220, 40), 20, PAPER),
        node("imgAp", rect((220, 0), (32, 32)), [image(WHITE, "apIcon", False, (32, 32))]),
        label("texApNum", "", (268, 0), (60, 40), 24, WHITE, 3),
        label("texOver", "已通关", (250, 0), (120, 40), 22, GREY),
        node("imgTe", rect((310, 20), (30, 30)), [image(WHITE, "redPoint", False, (30, 30))], [
            node("btnTe", rect((0, 0), (40, 40)), [image(CLEAR), button()]),
        ], active=False),
    ])


def floor_picker():
    item = node("floorItem", rect((0, 0), (300, 64)), [], [
        node("btn", rect((0, 0), (300, 64)), [sliced("btnNormal"), button()]),
        label("texFloor", "", (0, 0), (300, 64), 28, PAPER),
    ], active=False)
    scroll = node("Scroll View", rect((0, -30), (340, 450)), [image(SHADE), {"type": "ScrollRect", "values": {
        "content": {"path": "Viewport/Content", "component": "RectTransform"},
        "viewport": {"path": "Viewport", "component": "RectTransform"},
        "horizontal": False, "vertical": True}}], [
        node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
            node("Content", rect((0, 0), (0, 450), (0, 1), (1, 1), (0.5, 1)),
                 [{"type": "VerticalLayoutGroup", "values": {
                     "spacing": 11, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
                     "childForceExpandWidth": False, "childForceExpandHeight": False,
                     "padding": {"left": 0, "right": 0, "top": 8, "bottom": 8}}}], [item]),
        ]),
    ])
    return panel_root("DreamFloorSelectUICtr", "DreamFloorSelectUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (420, 580)), [], [
            label("texTitle", "选择起始层", (0, 250), (300, 50), 30, PAPER),
            btn("btnClose", "关闭", (150, 250), (90, 44), textName="closeText", fs=20),
            scroll,
        ]),
    ])


PANELS = {
    "game/prefab": [("DreamModelSelectUICtr", normal_panel),
                    ("DreamModelSelectChallengeEventUICtr", challenge_panel),
                    ("DreamModelSelectConquestUICtr", conquest_panel),
                    ("DreamSpecialModelSelectUICtr", peak_panel),
                    ("DreamlandProgressRewardUICtr", progress_panel),
                    ("DreamProgressGetItem", progress_row)],
    "dreamandgame/prefab": [("DreamFloorSelectUICtr", floor_picker)],
}


def main():
    for bundle, panels in PANELS.items():
        entries = []
        for name, build in panels:
            with open(os.path.join(ROOT, bundle, name + ".json"), "w", encoding="utf-8") as f:
                json.dump(root_paths(copy.deepcopy(build())), f, ensure_ascii=False, indent=1)
                f.write("\n")
            entries.append({"name": name, "type": "template", "file": name + ".json"})
        write_index(bundle, entries)
    return 0


if __name__ == "__main__":
    sys.exit(main())
