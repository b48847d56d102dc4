#!/usr/bin/env python3
"""Writes the lobby map's templates and atlases from one description.

The lobby world screen holds a pool of world panels with twenty stage nodes each: written out
by hand that is thousands of repeated lines, so the screen template, the portrait marker and the
map's atlases are generated here. Run it after changing the layout and commit what it writes:

    scripts/world_templates.py            # writes under resources/
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

POOL_SIZE = 4              # world panels in the chain
NODE_COUNT = 20            # stage nodes per panel, one per stage of a world
WORLD_W, WORLD_H = 1028, 1491
COLUMN_LEFT = (WORLD_W - 768) / 2 / WORLD_W   # the visible column's left edge, as a share
# A node's art hangs below its point (the stage's place); its body's middle is here from it, so
# the path dots, which the stage lists place between the points, line up with the bodies.
BODY_OFFSET = (-8, -30)
FONT = "Font_GodoM"
GAP = 360                  # the gap spacer: where a world's middle goes when the map jumps to it
DEFAULT_CONTAINER_Y = 438  # above the screen's bottom edge

# Map pictures: "Background_World_{n}" in "Atlas_Background_{(n - 1) // 3 + 1}".
BACKGROUNDS = [
    "#9BD770",  # 1 spring meadow
    "#F2D17A",  # 2 wheat fields
    "#8FD0E8",  # 3 lakeside
    "#C9A0DC",  # 4 lavender hills
    "#F4A98A",  # 5 sunset canyon
    "#7FC7A6",  # 6 jungle
    "#DDEBF5",  # 7 snowfield
    "#F6B6C8",  # 8 candy town
    "#E3C48A",  # 9 desert dunes
    "#7E8FD6",  # 10 starry night
    "#A7D9B5",  # 11 mint valley
    "#D98B8B",  # 12 ember peaks
]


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


def world_sprite(name, w, h, depth, **extra):
    return sprite("Atlas_World", name, w, h, depth, **extra)


def label(text, w, h, depth, size, color, key=None, effect="None", effect_color=None, alignment="Center"):
    out = [{"type": "UILabel", "text": text, "font": FONT, "fontSize": size, "color": color, "effect": effect,
            "alignment": alignment, "width": w, "height": h, "depth": depth, "overflow": "ShrinkContent"}]
    if effect_color:
        out[0]["effectColor"] = effect_color
    if key:
        out.append({"type": "LabelTextKey", "key": key})
    return out


def anchor(side="Center", offset=(0, 0), container=None, relative=None, once=True):
    out = {"type": "UIAnchor", "side": side, "pixelOffset": [offset[0], offset[1]], "runOnlyOnce": once}
    if container:
        out["container"] = container
    if relative:
        out["relativeOffset"] = list(relative)
    return out


DRAG = {"type": "UIDragScrollView"}


def stage_node(i):
    stars = []
    for n in (1, 2, 3):
        stars.append(node("_obStar%d" % n, components=[
            world_sprite("Image_Stage_Star_%d" % n, 96, 34, 1108),
            anchor(container="../.."),
        ], children=[
            node("_spFlag", (0, -1), [world_sprite("Image_Stage_Ribbon_1", 104, 30, 1107)]),
        ], active=False))
    button = node("_btButton", (-8, -30), [
        world_sprite("Image_Stage_Node", 99, 84, 1100),
        {"type": "UIButton", "duration": 0.1},
        {"type": "UIButtonMessage", "functionName": "OnClickFunc", "tag": "STAGE"},
        DRAG,
    ], [
        node("_lbStageIndex", (0, 0), label("1", 64, 38, 1104, 32, "#1F4A86FF", effect="Outline",
                                            effect_color="#FFFFFFFF") +
             [anchor(offset=(-10, -40.9), container="../..")]),
        node("_spTimer", (42, 28), [world_sprite("Image_Stage_Timer", 30, 30, 1106)], active=False),
        node("_spLock", (0, 0), [world_sprite("Image_Stage_Lock", 30, 24, 1105),
                                 anchor(offset=(-6, -58), container="../..")], [
            node("_spShackle", (0, 11), [world_sprite("Image_Stage_Shackle", 20, 24, 1104)]),
        ], active=False),
        node("_spFlag", (0, 0), [world_sprite("Image_Stage_Flag_Pole", 5, 56, 1103),
                                 anchor(offset=(5, 36), container="../..")], [
            node("_spFlagCloth", (16, 13), [world_sprite("Image_Stage_Flag", 26, 32, 1103, alpha=1)]),
        ], active=False),
    ] + stars)
    return node("Stage_%02d" % (i + 1), components=[
        anchor(side="TopLeft", relative=(COLUMN_LEFT, 0)),
        {"type": "PrefabStage"},
    ], children=[
        node("_saAura", (-8, -30), [
            world_sprite("Image_Stage_Aura", 143, 121, 1095),
            anchor(offset=(-8, -30), container=".."),
            {"type": "TweenScale", "from": [0.9, 0.9, 1], "to": [1.08, 1.08, 1], "duration": 0.9,
             "style": "PingPong", "method": "EaseInOutSine", "playOnStart": True},
        ], active=False),
        button,
        node("_obAttachedPoint", (-58, 6), [anchor(offset=(-58, 6), container="..")]),
        node("_obWay", children=[
            node("_spWay_%d" % n, components=[
                world_sprite("Image_Stage_Way", 16, 16, 1090),
                anchor(side="TopLeft", relative=(COLUMN_LEFT + BODY_OFFSET[0] / WORLD_W, BODY_OFFSET[1] / WORLD_H)),
            ], active=False)
            for n in (1, 2)
        ]),
    ])


def lock_cloud(name, at, to, size):
    return node(name, at, [
        world_sprite("Image_World_Lock_Cloud", size[0], size[1], 1301),
        {"type": "TweenPosition", "from": [at[0], at[1], 0], "to": [to[0], to[1], 0], "duration": 1.0,
         "method": "EaseInQuad", "tweenGroup": 1},
    ])


def world_panel(i):
    decorations = node("_obDeco", children=[
        node("_spDeco_Hill", (-250, -380), [world_sprite("Image_World_Deco_Shade", 560, 280, 1001)]),
        node("_spDeco_Light", (270, 250), [world_sprite("Image_World_Deco_Light", 560, 300, 1001)]),
        node("_spDeco_Field", (-140, 430), [world_sprite("Image_World_Deco_Light", 320, 170, 1001)]),
        node("_spDeco_Pond", (250, -170), [world_sprite("Image_World_Deco_Pond", 230, 120, 1002)]),
        node("_spDeco_Tree_0", (-320, 110), [world_sprite("Image_World_Deco_Tree", 56, 80, 1003)]),
        node("_spDeco_Tree_1", (-268, 140), [world_sprite("Image_World_Deco_Tree", 46, 66, 1003)]),
        node("_spDeco_Tree_2", (310, -420), [world_sprite("Image_World_Deco_Tree", 56, 80, 1003)]),
        node("_spDeco_Tree_3", (350, -390), [world_sprite("Image_World_Deco_Tree", 44, 62, 1003)]),
    ])
    clouds = node("_obAnimation", (-384, -WORLD_H / 2), children=[
        node("_spCloud_%d" % n, components=[
            world_sprite("Image_World_Cloud_%d" % n, 240, 90, 1010),
            {"type": "TweenPosition", "duration": 2.0, "style": "PingPong", "method": "EaseInOutSine"},
        ], children=[
            node("_spPuff_0", (-40, 30), [world_sprite("Image_World_Cloud_Puff", 110, 90, 1011)]),
            node("_spPuff_1", (35, 38), [world_sprite("Image_World_Cloud_Puff", 130, 110, 1011)]),
        ], active=False)
        for n in range(1, 7)
    ])
    # The veil starts a little inside the band the world below covers, so the first stage's
    # node is under it whole.
    lock = node("_spLock", (0, 70), [
        world_sprite("Image_World_Lock_Veil", WORLD_W, WORLD_H - 140, 1300),
        anchor(offset=(0, 70), container=".."),
        {"type": "Animator", "controller": "Animators/WorldLock"},
        {"type": "TweenGroupPlayer"},
        {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 1.0, "delay": 0.3, "tweenGroup": 1},
    ], [
        lock_cloud("_obCloud_Left_00", (-330, 330), (-760, 330), (420, 230)),
        lock_cloud("_obCloud_Left_01", (-300, -230), (-760, -230), (380, 210)),
        lock_cloud("_obCloud_Right_00", (320, 120), (760, 120), (420, 230)),
        lock_cloud("_obCloud_Right_01", (300, -560), (760, -560), (360, 200)),
        node("_obData", (0, -400), children=[
            node("_spBoard", (0, 0), [world_sprite("Image_World_Lock_Board", 400, 230, 1310)]),
            node("_spPadlock", (0, 118), [world_sprite("Image_World_Padlock", 70, 56, 1312)], [
                node("_spShackle", (0, 26), [world_sprite("Image_World_Padlock_Shackle", 46, 50, 1311)]),
            ]),
            node("_spStarIcon", (-94, 52), [world_sprite("Image_World_Star_Icon", 50, 50, 1312)]),
            node("_lbOpenStar", (22, 50), label("0 / 0", 170, 52, 1312, 42, "#3A3760FF", alignment="Left")),
            node("_lbOpenDesc", (0, 2), label("Collect stars to open", 360, 40, 1312, 26, "#4A4A6AFF",
                                              key="TEXT_WORLD_LOCK_DESC")),
            node("_spHandPoint", (0, -62), [
                world_sprite("Image_World_HandPoint", 200, 68, 1314),
                anchor(offset=(0, -62), container=".."),
                {"type": "UIButton", "duration": 0.1},
                {"type": "UIButtonMessage", "functionName": "OnClickFunc", "tag": "UNLOCK_WORLD"},
                DRAG,
            ], [
                node("_lbHandPoint", (0, 0), label("Open", 150, 44, 1316, 32, "#FFFFFFFF", key="TEXT_WORLD_UNLOCK",
                                                    effect="Outline", effect_color="#B2530AFF")),
                node("_spHand", (96, -26), [
                    world_sprite("Image_World_Hand", 44, 52, 1317),
                    {"type": "TweenPosition", "from": [96, -26, 0], "to": [104, -36, 0], "duration": 0.5,
                     "style": "PingPong", "method": "EaseInOutSine", "playOnStart": True},
                ]),
            ], active=False),
        ]),
    ], active=False)
    return node("World_%d" % (i + 1), components=[
        sprite("Atlas_Background_1", "Background_World_1", WORLD_W, WORLD_H, 1000),
        anchor(),
        {"type": "UITouchArea"},
        DRAG,
        {"type": "UIButtonMessage", "functionName": "OnClickFunc", "tag": "NONE"},
        {"type": "PrefabWorld", "scrollSpringStrength": 1},
    ], children=[decorations, clouds, node("_obStage", children=[stage_node(n) for n in range(NODE_COUNT)]), lock])


def start_marker():
    return node("_spStartWorld", components=[
        world_sprite("Image_World_Start_Ground", WORLD_W, 700, 1005),
        anchor(side="Bottom", offset=(0, -340)),
        {"type": "UITouchArea"},
        DRAG,
    ], children=[
        node("_spSign", (40, 230), [world_sprite("Image_World_Start_Sign", 240, 84, 1007)], [
            node("_lbStart", (0, 2), label("Start!", 210, 50, 1008, 36, "#FFFFFFFF", key="TEXT_WORLD_START",
                                           effect="Outline", effect_color="#6A3E12FF")),
            node("_spPost", (0, -70), [world_sprite("Image_World_Start_Post", 14, 70, 1006)]),
        ]),
        node("_spFlower_0", (-330, 150), [world_sprite("Image_World_Flower_1", 26, 26, 1006)]),
        node("_spFlower_1", (260, 190), [world_sprite("Image_World_Flower_2", 22, 22, 1006)]),
        node("_spFlower_2", (-90, 110), [world_sprite("Image_World_Flower_2", 24, 24, 1006)]),
        node("_spFlower_3", (320, 80), [world_sprite("Image_World_Flower_1", 28, 28, 1006)]),
    ], active=False)


def limit_marker():
    return node("_spLockWorld", components=[
        world_sprite("Background_World_Lock", WORLD_W, 600, 1005),
        anchor(side="Top", offset=(0, 100)),
        {"type": "UITouchArea"},
        DRAG,
    ], children=[
        node("_spLock", components=[
            world_sprite("Image_World_Soon_Sign", 460, 120, 1006),
            anchor(side="Bottom", offset=(0, 260), container=".."),
        ], children=[
            node("_lbSoon", (0, 0), label("More worlds are on the way!", 420, 48, 1007, 32, "#5A4A8AFF",
                                          key="TEXT_WORLD_COMING_SOON")),
        ]),
    ], active=False)


def lobby_world():
    return node("Menu_Lobby_World", components=[
        {"type": "UIPanel", "depth": 10},
        {"type": "MenuLobbyWorld"},
        {"type": "LobbyWorldList"},
    ], children=[
        node("00. BG", components=[world_sprite("Image_Lobby_Sky", 768, 1366, 0)]),
        node("_obDefaultContainer_World", (0, -683 + DEFAULT_CONTAINER_Y),
             [anchor(side="Bottom", offset=(0, DEFAULT_CONTAINER_Y), once=False)]),
        node("01. WorldList", components=[
            {"type": "UIPanel", "depth": 11, "clipping": "Clip", "clipCenter": [0, 0], "clipSize": [768, 1366]},
            {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "MomentumAndSpring",
             "momentumAmount": 35, "restrictWithinPanel": True},
        ], children=[
            node("_obWorld", children=[world_panel(i) for i in range(POOL_SIZE)]),
            start_marker(),
            limit_marker(),
        ]),
        # The lobby shell fills the bars; the map reads the top side's place and the gap below.
        node("02. Top", components=[{"type": "UIPanel", "depth": 12}], children=[
            node("_spSide_Top", (0, 623), [world_sprite("Image_Lobby_Bar", 768, 120, 0, alpha=0)]),
        ]),
        node("04. Bottom", components=[{"type": "UIPanel", "depth": 12}], children=[
            node("_spSide_Bottom", (0, -618), [world_sprite("Image_Lobby_Bar", 768, 130, 0, alpha=0)], [
                node("_obGab", (0, 0), [world_sprite("Image_Lobby_Bar", 10, GAP, 0, alpha=0)]),
            ]),
        ]),
    ])


def stage_profile():
    return {
        "name": "MenuItem_World_Stage_Profile",
        "components": [
            {"type": "UITexture", "width": 62, "height": 62, "depth": 1502, "placeholderAtlas": "Atlas_World",
             "placeholderSprite": "Image_Lobby_Portrait_Face"},
            anchor(),
            {"type": "Tag"},
            {"type": "TweenPosition", "duration": 1.5, "method": "EaseInOutSine"},
            {"type": "TweenPosition", "duration": 0.8, "style": "PingPong", "method": "EaseInOutSine"},
            {"type": "UIButtonMessage", "functionName": "OnClickFunc", "tag": "STAGE"},
            {"type": "UITouchArea", "size": [84, 84]},
            DRAG,
            {"type": "StageProfile"},
        ],
        "children": [
            node("_spBG", (0, 0), [world_sprite("Image_Lobby_Portrait_Background", 70, 70, 1501)]),
            node("_spFrame", (0, 0), [world_sprite("Image_Lobby_Portrait_2", 88, 88, 1503)]),
        ],
    }


def shape(kind, fill, size, border=None, width=0, radius=0, glyph=None, glyph_color=None, scale=None,
          rotation=0, slice_=None):
    out = {"shape": kind, "fill": fill, "size": list(size)}
    if border:
        out["border"] = border
        out["borderWidth"] = width
    if radius:
        out["radius"] = radius
    if rotation:
        out["rotation"] = rotation
    if glyph:
        out["glyph"] = glyph
        out["glyphColor"] = glyph_color or "#FFFFFF"
        if scale:
            out["glyphScale"] = scale
    if slice_:
        out["slice"] = slice_
    return out


def world_atlas():
    sprites = {
        "Image_Lobby_Sky": shape("Rect", "#CBEBFA", (768, 1366)),
        "Image_Lobby_Bar": shape("RoundedRect", "#2F6FB3", (768, 120), radius=24),
        "Background_World_Plain": shape("Rect", "#C5D1BE", (WORLD_W, WORLD_H)),
        "Background_World_Lock": shape("RoundedRect", "#F4F7FF", (WORLD_W, 600), "#DCE4F5", 6, radius=200),
        "Background_World_Soon": shape("RoundedRect", "#FFF7E6", (WORLD_W, 600), "#F2E0B8", 6, radius=200),
        "Image_World_Soon_Sign": shape("RoundedRect", "#FFFFFF", (460, 120), "#A99BD8", 5, radius=40),
        "Image_World_Deco_Shade": shape("Ellipse", "#0000001A", (560, 280)),
        "Image_World_Deco_Light": shape("Ellipse", "#FFFFFF2E", (560, 300)),
        "Image_World_Deco_Pond": shape("Ellipse", "#FFFFFF55", (230, 120), "#FFFFFF80", 4),
        "Image_World_Deco_Tree": shape("Triangle", "#2E5E2E55", (56, 80)),
        "Image_World_Lock_Veil": shape("Rect", "#1B2440A6", (WORLD_W, WORLD_H - 140)),
        "Image_World_Lock_Cloud": shape("Ellipse", "#F3F6FF", (420, 230), "#D5DDF0", 5),
        "Image_World_Lock_Board": shape("RoundedRect", "#FFFFFFF0", (400, 230), "#7C8DB5", 5, radius=32),
        "Image_World_Padlock": shape("RoundedRect", "#F5B942", (70, 56), "#A8760E", 4, radius=10, glyph="●",
                                     glyph_color="#7A5208", scale=0.35),
        "Image_World_Padlock_Shackle": shape("Ellipse", "#00000000", (46, 50), "#8C96AA", 8),
        "Image_World_Star_Icon": shape("Star", "#FFC83D", (50, 50), "#C48A00", 3),
        "Image_World_HandPoint": shape("RoundedRect", "#FF8C2B", (200, 68), "#B85A0A", 4, radius=30),
        "Image_World_Hand": shape("Rect", "#00000000", (44, 52), glyph="☝", glyph_color="#FFFFFF", scale=0.9),
        "Image_World_Start_Ground": shape("RoundedRect", "#6DBB5A", (WORLD_W, 700), "#4F9A40", 6, radius=90),
        "Image_World_Start_Sign": shape("RoundedRect", "#C98B4A", (240, 84), "#7A4E1E", 5, radius=16),
        "Image_World_Start_Post": shape("Rect", "#7A4E1E", (14, 70)),
        "Image_World_Flower_1": shape("Star", "#FFF27A", (26, 26), "#E0A800", 2),
        "Image_World_Flower_2": shape("Ellipse", "#FF9EC4", (22, 22), "#E0568E", 2),
        "Image_Stage_Node": shape("RoundedRect", "#FFFFFF", (99, 84), "#3F7FD9", 5, radius=34),
        "Image_Stage_Aura": shape("Ellipse", "#FFF3A0B8", (143, 121)),
        "Image_Stage_Lock": shape("RoundedRect", "#8A93A8", (30, 24), "#4F5870", 3, radius=6, glyph="●",
                                  glyph_color="#3C4356", scale=0.4),
        "Image_Stage_Shackle": shape("Ellipse", "#00000000", (20, 24), "#4F5870", 4),
        "Image_Stage_Flag_Pole": shape("Rect", "#6B4A2B", (5, 56)),
        "Image_Stage_Flag": shape("Triangle", "#FF5A5A", (26, 32), "#B82E2E", 2, rotation=-90),
        "Image_Stage_Timer": shape("Ellipse", "#FF9F43", (30, 30), "#B86A1D", 3, glyph="◑", glyph_color="#FFFFFF",
                                   scale=0.62),
        "Image_Stage_Way": shape("Ellipse", "#FFFFFF", (16, 16), "#B98E55", 3),
        # Pictures by address are not fetched: the face on the background shows through the
        # picture's empty placeholder.
        "Image_Lobby_Portrait_Default": shape("Ellipse", "#FFE08A", (70, 70), glyph="^_^", glyph_color="#6A3E12"),
        "Image_Lobby_Portrait_Background": shape("Ellipse", "#CFE6FF", (70, 70), glyph="^o^",
                                                 glyph_color="#24508A"),
        "Image_Lobby_Portrait_1": shape("Ellipse", "#00000000", (98, 98), "#FF8C2B", 8),
        "Image_Lobby_Portrait_2": shape("Ellipse", "#00000000", (88, 88), "#3F7FD9", 6),
        "Image_Lobby_Portrait_Face": shape("Ellipse", "#00000000", (62, 62)),
    }
    glyphs = {1: "★☆☆", 2: "★★☆", 3: "★★★"}
    for n, text in glyphs.items():
        sprites["Image_Stage_Star_%d" % n] = shape("Rect", "#00000000", (96, 34), glyph=text, glyph_color="#FFC83D",
                                                   scale=0.95)
    ribbons = ["#E8505B", "#3F7FD9", "#45B36B", "#9B59B6"]
    for n, fill in enumerate(ribbons, start=1):
        sprites["Image_Stage_Ribbon_%d" % n] = shape("RoundedRect", fill, (104, 30), "#00000040", 2, radius=12)
    for n in range(1, 7):
        sprites["Image_World_Cloud_%d" % n] = shape("RoundedRect", "#FFFFFF", (240, 90), radius=45)
    sprites["Image_World_Cloud_Puff"] = shape("Ellipse", "#FFFFFF", (120, 100))
    return {"sprites": sprites}


def background_atlases():
    atlases = {}
    for n, fill in enumerate(BACKGROUNDS, start=1):
        k = (n - 1) // 3 + 1
        atlases.setdefault(k, {})["Background_World_%d" % n] = shape("Rect", fill, (WORLD_W, WORLD_H))
    return atlases


WORLD_LOCK_ANIMATOR = {
    "parameters": {"Active_Unlock": "bool"},
    "layers": [{
        "name": "Base Layer",
        "default": "AniClip_MenuLobby_WorldMap_Unlocked",
        "states": {
            "AniClip_MenuLobby_WorldMap_Unlocked": {
                "length": 0,
                "transitions": [{"to": "AniClip_MenuLobby_WorldMap_Unlock",
                                 "conditions": [{"bool": "Active_Unlock", "value": True}]}],
            },
            "AniClip_MenuLobby_WorldMap_Unlock": {
                "length": 1.3,
                "events": [{"time": 0, "method": "PlayTweenGroup", "int": 1}],
            },
        },
        "anyState": [],
    }],
}


def dump_object(data, level):
    """One line per object of the tree: its fields and components, then its children below."""
    pad = " " * level
    head = {key: value for key, value in data.items() if key != "children"}
    text = pad + json.dumps(head, ensure_ascii=False)[:-1]
    children = data.get("children")
    if not children:
        return text + "}"
    inner = ",\n".join(dump_object(child, level + 1) for child in children)
    return text + ', "children": [\n' + inner + "\n" + pad + "]}"


def write(path, data, tree=False):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        if tree:
            out.write(dump_object(data, 0))
        else:
            json.dump(data, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    write("Prefabs/Menu/World/Menu_Lobby_World.json", lobby_world(), tree=True)
    write("Prefabs/Menu/World/MenuItem_World_Stage_Profile.json", stage_profile(), tree=True)
    write("Atlas/Atlas_World.json", world_atlas())
    for k, sprites in background_atlases().items():
        write("Atlas/Atlas_Background_%d.json" % k, {"sprites": sprites})
    write("Animators/WorldLock.json", WORLD_LOCK_ANIMATOR)


if __name__ == "__main__":
    main()
