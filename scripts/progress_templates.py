#!/usr/bin/env python3
"""Writes the achievement screen's and the attendance book's templates and atlases.

The achievement list holds a pool of rows with ten stars each, and the attendance book twenty
day tiles: written out by hand that is thousands of repeated lines, so both templates and their
atlases are generated here. The achievement atlas copies the item icons from the common atlas and
reads the play pack's achievements, so run it after changing the layout, those icons or that list,
and commit what it writes:

    scripts/progress_templates.py            # writes under resources/
    scripts/progress_templates.py --out DIR  # writes under DIR instead
"""

import json
import os

from resource_writer import RESOURCES, output_root, write_json

FONT = "Font_GodoM"

ROW_POOL = 8          # achievement rows in the pool: the list shows six at a time
ROW_W, ROW_H = 650, 128
ROW_STEP = 135        # rows hang this far apart (the screen's row step)
LIST_CENTER_Y = -135
LIST_CLIP = (672, 884)
STAR_SIZE = 15


def node(name, position=(0, 0), components=(), children=(), active=True):
    out = {"name": name}
    if not active:
        out["active"] = False
    out["position"] = [position[0], position[1], 0]
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def sprite(atlas, name, w, h, depth, **extra):
    out = {"type": "UISprite", "atlas": atlas, "sprite": name, "width": w, "height": h, "depth": depth}
    out.update(extra)
    return out


def sliced(atlas, name, w, h, depth, **extra):
    return sprite(atlas, name, w, h, depth, spriteType="Sliced", **extra)


def label(text, w, h, depth, size, color, key=None, effect="None", effect_color=None, alignment="Center",
          overflow="ShrinkContent", **extra):
    out = {"type": "UILabel", "text": text, "font": FONT, "fontSize": size, "color": color, "effect": effect,
           "alignment": alignment, "width": w, "height": h, "depth": depth, "overflow": overflow}
    if effect_color:
        out["effectColor"] = effect_color
    out.update(extra)
    comps = [out]
    if key:
        comps.append({"type": "LabelTextKey", "key": key})
    return comps


def anchor(side="Center", offset=(0, 0), container=None, once=True):
    out = {"type": "UIAnchor", "side": side, "pixelOffset": [offset[0], offset[1]], "runOnlyOnce": once}
    if container:
        out["container"] = container
    return out


def button(tag, target, function="OnClickFunc"):
    return [{"type": "UIButton", "duration": 0.1, "disabledColor": "#8C8C8CFF"},
            {"type": "UIButtonMessage", "target": target, "functionName": function, "tag": tag}]


def title(key):
    return node("01. Title", (0, 540), children=[
        node("_spTitleBG", components=[sliced("Atlas_Social", "Image_Title_Ribbon", 420, 90, 2)]),
        node("_lbTitle", (0, 2), label("", 380, 64, 3, 42, "#FFFFFFFF", key=key, effect="Outline",
                                       effect_color="#8A4B14FF")),
        node("_btClose", (318, 34), [sliced("Atlas_Common", "Button_Close", 72, 72, 9)] +
             button("CLOSE", "../..", "OnClickClose")),
    ])


def background():
    return node("00. BG", (0, -10), [sliced("Atlas_Common", "Image_Panel_Center_01", 730, 1210, 0)])


# ---- achievements ----

def achievement_row(i):
    stars = []
    for s in range(10):
        container = ".." if s == 0 else "../_spStar_%02d" % (s - 1)
        stars.append(node("_spStar_%02d" % s, components=[
            sprite("Atlas_Common", "Icon_STAR", STAR_SIZE, STAR_SIZE, 50 - s),
            anchor(side="Left" if s == 0 else "Right", offset=(14, 0), container=container),
        ]))
    grade = node("_wgGrade", (-110, 2), [sprite("Atlas_Achievement", "Blank", 170, 22, 3)], [
        node("_lbTitle", (-105, -42), label("0", 30, 26, 7, 20, "#7A4A00FF"), [
            node("_spBadge", components=[sprite("Atlas_Achievement", "Image_Achievement_Star_Badge", 40, 40, 6)]),
        ]),
    ] + stars)
    gauge = node("_spGaugeFrame", (-30, -34), [sliced("Atlas_Achievement", "Image_Achievement_Gauge_Frame", 330, 32, 3)], [
        node("_spGaugeBG", (-160, 0), [sliced("Atlas_Achievement", "Image_Achievement_Gauge_BG", 320, 22, 4,
                                              pivot="Left")]),
        node("_spGauge", (-160, 0), [sliced("Atlas_Achievement", "Image_Achievement_Gauge", 320, 22, 5,
                                            pivot="Left")]),
        node("_lbValue", (0, 0), label("0 / 0", 300, 26, 6, 20, "#FFFFFFFF", effect="Outline",
                                       effect_color="#5A3A12FF")),
    ])
    reward = node("_btReward", (240, 0), [sliced("Atlas_Common", "Button_Green", 140, 104, 3)] +
                  button("REQUEST_REWARD", "..") + [{"type": "UIDragScrollView"}], [
        node("_lbCaption", (0, 24), label("", 128, 30, 5, 22, "#FFFFFFFF", key="Text_Achievement_Reward",
                                          effect="Outline", effect_color="#1E5E28FF")),
        node("_wgReward", (0, -18), [sprite("Atlas_Achievement", "Blank", 124, 40, 4)], [
            node("_spIcon", (-24, 0), [sprite("Atlas_Common", "Icon_DIAMOND", 34, 34, 5)]),
            node("_lbValue", (20, 0), label("0", 60, 36, 6, 28, "#FFFFFFFF", effect="Outline",
                                            effect_color="#1E5E28FF", overflow="ResizeFreely")),
            node("_lbMAX", (0, 0), label("MAX", 120, 36, 6, 28, "#FFF1A8FF", effect="Outline",
                                         effect_color="#5A3A12FF"), active=False),
        ]),
    ])
    return node("Slot_Achievement_%02d" % (i + 1), (0, LIST_CENTER_Y + LIST_CLIP[1] / 2 - ROW_H / 2 - 4 - i * ROW_STEP),
                [{"type": "SlotAchievement"}], [
        node("_spBG", components=[sliced("Atlas_Social", "HUD_Panel_6", ROW_W, ROW_H, 1),
                                  {"type": "UITouchArea"}, {"type": "UIDragScrollView"}]),
        node("_spDottedLine", (0, ROW_H / 2), [sliced("Atlas_Social", "Image_Dotted_Line", 600, 4, 2)], active=False),
        node("_spUnderDottedLine", (0, -ROW_H / 2), [sliced("Atlas_Social", "Image_Dotted_Line", 600, 4, 2)],
             active=False),
        node("_spFrameIcon", (-255, 0), [sprite("Atlas_Achievement", "Image_Achievement_Icon_Frame", 104, 104, 2)], [
            node("_spIcon", components=[sprite("Atlas_Achievement", "Icon_Achievement_CLEAR_STAGE", 84, 84, 3)]),
        ]),
        node("_lbTitle", (-30, 36), label("", 330, 38, 3, 24, "#5A3A12FF", alignment="Left")),
        grade,
        gauge,
        reward,
    ])


def achievement_screen():
    portrait = node("_txProfile", (-262, 0), [sprite("Atlas_Social", "Image_Portrait_BG", 110, 110, 3)], [
        node("_spHead", (0, 13), [sprite("Atlas_Social", "Image_Portrait_Head", 46, 46, 4)]),
        node("_spBody", (0, -28), [sprite("Atlas_Social", "Image_Portrait_Body", 76, 38, 4)]),
    ])
    player = node("_spPlayer", (0, 398), [sliced("Atlas_Achievement", "Image_Achievement_Player_Panel", 690, 150, 1)], [
        portrait,
        node("_lbNick", (-70, 32), label("", 260, 44, 3, 32, "#5A3A12FF", alignment="Left")),
        node("_wgMainStar", (-70, -28), [sprite("Atlas_Achievement", "Blank", 260, 40, 3)], [
            node("_lbCaption", (-40, 0), label("", 180, 34, 3, 22, "#8A6A3AFF", key="Text_Profile_Achievement",
                                               alignment="Right")),
            node("_spStar", (70, 0), [sprite("Atlas_Common", "Icon_STAR", 34, 34, 3)]),
            node("_lbStarCount_Achievement", (110, 0), label("0", 50, 34, 3, 28, "#B07A10FF", alignment="Left")),
        ]),
        node("_btChangeNick", (210, 34), [sliced("Atlas_Common", "Button_Blue", 190, 58, 3)] +
             button("CHANGE_NICK_NAME", "../../.."), [
            node("_lbText", (0, 0), label("", 176, 40, 4, 24, "#FFFFFFFF", key="Text_Achievement_Change_Nick",
                                  effect="Outline", effect_color="#1F4688FF")),
        ]),
        node("_btProfile", (210, -34), [sliced("Atlas_Common", "Button_Yellow", 190, 58, 3)] +
             button("SHOW_PROFILE", "../../.."), [
            node("_lbText", (0, 0), label("", 176, 40, 4, 24, "#FFFFFFFF", key="Text_Achievement_My_Profile",
                                  effect="Outline", effect_color="#9A7413FF")),
        ]),
    ])
    first_row_y = LIST_CENTER_Y + LIST_CLIP[1] / 2 - ROW_H / 2 - 4
    content = node("02. Content", children=[
        player,
        node("_spListBG", (0, LIST_CENTER_Y), [sliced("Atlas_Common", "Image_Panel_Inner_19_01", 690, LIST_CLIP[1] + 16, 1)]),
        node("_obAnchorContainer", (0, first_row_y + ROW_STEP)),
        node("_pnList", components=[
            {"type": "UIPanel", "depth": 11, "clipping": "Clip", "clipCenter": [0, LIST_CENTER_Y],
             "clipSize": list(LIST_CLIP)},
            {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "MomentumAndSpring",
             "restrictWithinPanel": True},
        ], children=[achievement_row(i) for i in range(ROW_POOL)]),
    ])
    return {"name": "Menu_Achievement",
            "components": [{"type": "UIPanel", "depth": 10}, {"type": "MenuAchievement"}],
            "children": [background(), title("Title_Menu_Achievement"), content]}


# Icon forms: (kind, target) -> (shape, fill, border, glyph)
BALL_COLOURS = ["#E8453C", "#F08A24", "#F2C230", "#4DB548", "#3C7BD9", "#4B3FA8", "#9B4FC9"]
ITEM_ICONS = {"200": "01", "210": "10", "220": "02", "230": "15", "300": "07", "310": "04", "320": "03",
              "330": "14", "340": "12", "350": "05", "360": "08"}
PLAIN = {
    "COMBINE_DROP": ("Star", "#FFD23F", "#B08B10", "+"),
    "USE_CLOUD": ("Ellipse", "#FF5C7A", "#A0213A", "♥"),
    "GET_COIN": ("Ellipse", "#F5C842", "#A07A10", "C"),
    "GET_DIAMOND": ("Diamond", "#46D2F0", "#1B7F99", ""),
    "EXTEND_CLOUD": ("Ellipse", "#FF8FA3", "#A0213A", "+"),
    "PICK_NORMAL_CARD": ("RoundedRect", "#8FC6F0", "#2E6DA4", "N"),
    "PICK_PREMIUM_CARD": ("RoundedRect", "#F4B860", "#A4652E", "P"),
    "GET_MANA": ("Ellipse", "#7FD0C8", "#2E8078", "M"),
    "UPGRADE_CARD": ("RoundedRect", "#9ED07A", "#4D8030", "UP"),
    "EVOLVE_CARD": ("RoundedRect", "#C9A0DC", "#6E3D8A", "EV"),
    "MAKE_GAME_FRIEND": ("Ellipse", "#5B8DB8", "#2C4E6E", "F"),
    "INVITE_FRIEND": ("Ellipse", "#7EB7E8", "#2C4E6E", "+F"),
    "SEND_CLOUD": ("Ellipse", "#FFB3C1", "#A0213A", "♥"),
    "CLEAR_STAGE": ("Star", "#FFCC33", "#B8860B", "1"),
    "CLEAR_STAGE_WITH_ITEM": ("Star", "#E2E567", "#8A8C20", "I"),
    "CLEAR_STAGE_WITH_CARD": ("Star", "#8FC6F0", "#2E6DA4", "C"),
    "FAIL_STAGE": ("Ellipse", "#B0B0B0", "#5A5A5A", "X"),
    "PLAY_TIME": ("Ellipse", "#F4EBD9", "#8A6A3A", "T"),
    "PLAY_LOGIN": ("RoundedRect", "#BFE3FA", "#3C7BD9", "L"),
    "PLAY_ATTENDANCE": ("RoundedRect", "#F6B6C8", "#A0213A", "D"),
}


def icon(shape, fill, border, glyph, glyph_color="#FFFFFF", scale=0.45):
    out = {"shape": shape, "fill": fill, "size": [84, 84], "border": border, "borderWidth": 4}
    if shape == "RoundedRect":
        out["radius"] = 16
    if glyph:
        out["glyph"] = glyph
        out["glyphColor"] = glyph_color
        out["glyphScale"] = scale if len(glyph) < 3 else 0.3
    return out


def achievement_atlas(pack):
    common = json.load(open(os.path.join(RESOURCES, "Atlas", "Atlas_Common.json"), encoding="utf-8"))["sprites"]
    sprites = {
        # An empty box for the groups whose size their children lay out against.
        "Blank": {"shape": "Rect", "fill": "#00000000", "size": [4, 4]},
        "Image_Achievement_Icon_Frame": {"shape": "RoundedRect", "fill": "#FFFFFF", "size": [104, 104],
                                         "border": "#E3C58C", "borderWidth": 4, "radius": 20},
        "Image_Achievement_Star_Badge": {"shape": "Star", "fill": "#FFD23F", "size": [40, 40],
                                         "border": "#B08B10", "borderWidth": 2},
        "Image_Achievement_Gauge_Frame": {"shape": "RoundedRect", "fill": "#8A6A3A", "size": [60, 32],
                                          "radius": 14, "slice": [14, 14, 14, 14]},
        "Image_Achievement_Gauge_BG": {"shape": "RoundedRect", "fill": "#4A3A22", "size": [40, 22],
                                       "radius": 10, "slice": [10, 10, 10, 10]},
        "Image_Achievement_Gauge": {"shape": "RoundedRect", "fill": "#6CC644", "size": [40, 22],
                                    "border": "#3E8A22", "borderWidth": 2, "radius": 10, "slice": [10, 10, 10, 10]},
        "Image_Achievement_Player_Panel": {"shape": "RoundedRect", "fill": "#FFF7E2", "size": [120, 80],
                                           "border": "#D9A441", "borderWidth": 4, "radius": 22,
                                           "slice": [24, 24, 24, 24]},
    }
    for kind, target in sorted({(a["type"], a.get("target", "")) for a in pack}):
        if kind in PLAIN:
            sprites["Icon_Achievement_" + kind] = icon(*PLAIN[kind])
            continue
        name = "Icon_Achievement_%s_%s" % (kind, target.replace("/", "_"))
        if kind == "MAKE_DROP":
            sprites[name] = icon("Ellipse", "#5BB8F0", "#1F6FA8", str(2 ** (int(target) - 101)))
        elif kind == "MAKE_STAR":
            sprites[name] = icon("Star", "#FFD23F", "#B08B10", str(2 ** (int(target) - 200)), "#7A4A00")
        elif kind == "COMBO_CONSECUTION":
            sprites[name] = icon("RoundedRect", "#F08A24", "#9A4A10", "x" + target)
        elif kind == "COMBO_SIMULTANEITY":
            sprites[name] = icon("Ellipse", "#9B4FC9", "#5A2A80", target + "!")
        elif kind == "REMOVE_COOKIE_SIMULTANEITY":
            sprites[name] = icon("Ellipse", "#C08A50", "#6E4520", target)
        elif kind == "REMOVE_DISTURB":
            sprites[name] = icon("RoundedRect", "#9AA5B1", "#4B5563", "!")
        elif kind == "USE_ITEM":
            form = dict(common["Icon_Item_" + ITEM_ICONS[target]])
            form["size"] = [84, 84]
            sprites[name] = form
        elif kind == "UPGRADE_BALL":
            sprites[name] = icon("Ellipse", BALL_COLOURS[int(target)], "#FFFFFF", "+")
        elif kind == "KILL_MONSTER":
            sprites[name] = icon("Ellipse", "#7E8FD6", "#3A4590", str(int(target) - 1000))
        else:
            sprites[name] = icon("RoundedRect", "#CCCCCC", "#666666", "?")
    return {"sprites": sprites}


# ---- attendance book ----

TILE_W, TILE_H = 128, 190
COLUMNS = [-268, -134, 0, 134, 268]
ROWS = [307, 102, -103, -308]


def day_tile(i):
    x, y = COLUMNS[i % 5], ROWS[i // 5]
    last = i == 19
    return node("Slot_Day_%02d" % (i + 1), (x, y),
                [sliced("Atlas_Attendance", "Image_Day_Tile_Last" if last else "Image_Day_Tile", TILE_W, TILE_H, 2)], [
        node("_spDate", (0, 70), [sliced("Atlas_Attendance", "Image_Day_Ribbon", 96, 34, 3)], [
            node("_lbDateNumber", (0, 1), label(str(i + 1), 80, 30, 4, 24, "#FFFFFFFF", effect="Outline",
                                                effect_color="#8A4B14FF")),
        ]),
        node("_spIcon", (0, 8), [sprite("Atlas_Common", "Icon_Coin_1", 64, 64, 3)]),
        node("_lbDesc", (0, -58), label("", 124, 30, 4, 21, "#5A3A12FF")),
        node("_spBG", components=[sliced("Atlas_Attendance", "Image_Day_Done", TILE_W, TILE_H, 6)]),
        node("_spStamp", (0, 4), [
            sprite("Atlas_Attendance", "Image_Attendance_Stamp", 100, 100, 7),
            {"type": "TweenScale", "from": [2.2, 2.2, 1], "to": [1, 1, 1], "duration": 0.35, "method": "EaseOutBack",
             "playOnStart": False, "callWhenFinished": "OnFinishedTweenScale"},
        ], [
            node("_lbStamp", (0, 0), label("", 90, 36, 8, 26, "#D63A2FFF", key="Text_Attendance_Stamp")),
        ]),
    ])


def attendance_screen():
    body = node("02. Body", children=[
        node("_lbInfo", (0, 462), label("", 640, 40, 3, 26, "#5A3A12FF", key="Text_Attendance_Info")),
        node("_spBackground", (0, -10), [sliced("Atlas_Common", "Image_Panel_Inner_19_01", 690, 880, 1)], [
            node("_spBodyBoard", children=[day_tile(i) for i in range(20)]),
        ]),
    ])
    bottom = node("03. Bottom", (0, -522), children=[
        node("_btClaim", (-160, 0), [sliced("Atlas_Common", "Button_Green", 300, 96, 3)] + button("CLAIM", "../.."), [
            node("_lbText", (0, 0), label("", 270, 48, 4, 32, "#FFFFFFFF", key="Text_Attendance_Claim", effect="Outline",
                                  effect_color="#1E5E28FF")),
        ]),
        node("_btBonus", (160, 0), [sliced("Atlas_Common", "Button_Yellow", 300, 96, 3)] +
             button("ONE_MORE_BONUS", "../.."), [
            node("_spAd", (-108, 0), [sprite("Atlas_Attendance", "Image_Ad_Icon", 48, 48, 4)]),
            node("_lbText", (26, 0), label("", 206, 48, 4, 28, "#FFFFFFFF", key="Text_Attendance_Bonus",
                                           effect="Outline", effect_color="#9A7413FF")),
        ]),
    ])
    return {"name": "Menu_Attendance_Book",
            "components": [{"type": "UIPanel", "depth": 10}, {"type": "MenuAttendanceBook"}],
            "children": [background(), title("Title_Menu_Attendance_Book"), body, bottom]}


def attendance_atlas():
    return {"sprites": {
        "Image_Day_Tile": {"shape": "RoundedRect", "fill": "#FFF7E2", "size": [80, 80], "border": "#E3C58C",
                           "borderWidth": 3, "radius": 16, "slice": [18, 18, 18, 18]},
        "Image_Day_Tile_Last": {"shape": "RoundedRect", "fill": "#FFE7A8", "size": [80, 80], "border": "#D9A441",
                                "borderWidth": 4, "radius": 16, "slice": [18, 18, 18, 18]},
        "Image_Day_Ribbon": {"shape": "RoundedRect", "fill": "#F08A24", "size": [60, 34], "border": "#9A4A10",
                             "borderWidth": 2, "radius": 12, "slice": [14, 14, 14, 14]},
        "Image_Day_Done": {"shape": "RoundedRect", "fill": "#3A2A1466", "size": [80, 80], "radius": 16,
                           "slice": [18, 18, 18, 18]},
        "Image_Attendance_Stamp": {"shape": "Ellipse", "fill": "#FFFFFFD9", "size": [100, 100],
                                   "border": "#D63A2F", "borderWidth": 6},
        "Image_Ad_Icon": {"shape": "RoundedRect", "fill": "#E8453C", "size": [48, 48], "border": "#FFFFFF",
                          "borderWidth": 3, "radius": 10, "glyph": "▶", "glyphScale": 0.5},
    }}


def main():
    out = output_root(__doc__)
    pack = json.load(open(os.path.join(RESOURCES, "server", "play", "achievements.json"), encoding="utf-8"))
    write_json(out, os.path.join("Prefabs", "Menu", "Menu_Achievement.json"), achievement_screen())
    write_json(out, os.path.join("Atlas", "Atlas_Achievement.json"), achievement_atlas(pack["achievements"]))
    write_json(out, os.path.join("Prefabs", "Menu", "Menu_Attendance_Book.json"), attendance_screen())
    write_json(out, os.path.join("Atlas", "Atlas_Attendance.json"), attendance_atlas())


if __name__ == "__main__":
    main()
