#!/usr/bin/env python3
"""Writes the lobby map's templates and atlases from one description.

The lobby world screen holds a pool of world panels with twenty stage nodes each: written out
by hand that is thousands of repeated lines, so the screen template, the portrait marker and the
map's atlases are generated here. Run it after changing the layout and commit what it writes:

    scripts/world_templates.py            # writes under resources/
    scripts/world_templates.py --out DIR  # writes under DIR instead
"""

import json

from resource_writer import output_root, write_json, write_text

POOL_SIZE = 4              # world panels in the chain
NODE_COUNT = 20            # stage nodes per panel, one per stage of a world
WORLD_W, WORLD_H = 1028, 1491
# The gate's board sits above every portrait marker (1489 to 1603), so none covers its button.
GATE_DEPTH = 1710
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
            node("_spBoard", (0, 0), [world_sprite("Image_World_Lock_Board", 400, 230, GATE_DEPTH + 0)]),
            node("_spPadlock", (0, 118), [world_sprite("Image_World_Padlock", 70, 56, GATE_DEPTH + 2)], [
                node("_spShackle", (0, 26), [world_sprite("Image_World_Padlock_Shackle", 46, 50, GATE_DEPTH + 1)]),
            ]),
            node("_spStarIcon", (-94, 52), [world_sprite("Image_World_Star_Icon", 50, 50, GATE_DEPTH + 2)]),
            node("_lbOpenStar", (22, 50), label("0 / 0", 170, 52, GATE_DEPTH + 2, 42, "#3A3760FF", alignment="Left")),
            node("_lbOpenDesc", (0, 2), label("Collect stars to open", 360, 40, GATE_DEPTH + 2, 26, "#4A4A6AFF",
                                              key="TEXT_WORLD_LOCK_DESC")),
            node("_spHandPoint", (0, -62), [
                world_sprite("Image_World_HandPoint", 200, 68, GATE_DEPTH + 4),
                anchor(offset=(0, -62), container=".."),
                {"type": "UIButton", "duration": 0.1},
                {"type": "UIButtonMessage", "functionName": "OnClickFunc", "tag": "UNLOCK_WORLD"},
                DRAG,
            ], [
                node("_lbHandPoint", (0, 0), label("Open", 150, 44, GATE_DEPTH + 6, 32, "#FFFFFFFF", key="TEXT_WORLD_UNLOCK",
                                                    effect="Outline", effect_color="#B2530AFF")),
                node("_spHand", (96, -26), [
                    world_sprite("Image_World_Hand", 44, 52, GATE_DEPTH + 7),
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
        node("_spSign", (40, 340), [
            world_sprite("Image_World_Start_Sign", 240, 84, 1007),
            {"type": "UIButton", "duration": 0.1},
            {"type": "UIButtonMessage", "functionName": "OnClickStartWorld", "target": "../../.."},
            DRAG,
        ], [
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
        top_bar(),
        bottom_bar(),
        chat_strip(),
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


# ---- the lobby shell: top bar, minimap, bottom bar; the unlock and rank reward popups ----

MINIMAP_TILES = 5
TILE_W, TILE_H = 96, 84


def lobby_sprite(name, w, h, depth, **extra):
    return sprite("Atlas_Lobby", name, w, h, depth, **extra)


def common_sprite(name, w, h, depth, **extra):
    return sprite("Atlas_Common", name, w, h, depth, **extra)


def click(tag, target=None, function="OnClickFunc", tag_int=None):
    out = {"type": "UIButtonMessage", "functionName": function, "tag": tag}
    if target is not None:
        out["target"] = target
    if tag_int is not None:
        out["tagInt"] = tag_int
    return out


BUTTON = {"type": "UIButton", "duration": 0.1}


def chat_anchor(side, offset, container):
    """An anchor that follows its container every frame (the chat list grows and scrolls)."""
    return {"type": "UIAnchor", "side": side, "pixelOffset": list(offset), "container": container}


def chat_strip():
    """The lobby chat: its list over a translucent strip, the input line and its buttons below.
    It sits under the worlds' start signs (depth 13 to 15), so a sign keeps its touches."""
    return node("05. Chat", (-70, -548), children=[
        node("_pnChat", components=[{"type": "UIPanel", "depth": 13}], children=[
            node("_spBG", components=[lobby_sprite("Image_Lobby_Chat_BG", 580, 96, 1, pivot="Bottom",
                                                   spriteType="Sliced")]),
            node("_pnList", components=[
                {"type": "UIPanel", "depth": 14, "clipping": "Clip", "clipCenter": [0, 48], "clipSize": [560, 76]},
                {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "MomentumAndSpring",
                 "momentumAmount": 35, "restrictWithinPanel": True},
            ], children=[
                node("_wgList", components=[
                    lobby_sprite("Image_Lobby_Chat_BG", 560, 96, 2, pivot="Bottom", alpha=0),
                    chat_anchor("Bottom", (0, 0), "../../_spBG"),
                ], children=[
                    node("_obDefaultContainer", components=[chat_anchor("BottomLeft", (15, 22), "../../../_spBG")]),
                ]),
            ]),
            node("_obBottomDesc", (-30, 72), label("", 500, 30, 4, 20, "#E8EEF8FF", alignment="Left") + [
                {"type": "UITouchArea"}, click("CHAT_BOTTOM_DESC", "../../.."),
                chat_anchor("Bottom", (-30, 72), "../_spBG")]),
            node("_obBottomWhisperDesc", (-30, 72), label("", 460, 30, 4, 20, "#FFE08AFF", alignment="Left") + [
                {"type": "UITouchArea"}, click("CHAT_BOTTOM_DESC", "../../..")], active=False),
            node("_btCancelWhisper", (252, 72), [lobby_sprite("Button_Lobby_Chat_Cancel", 34, 34, 5), BUTTON,
                                                 click("CHAT_WHISPER_CANCEL", "../../..")], active=False),
        ]),
        node("_pnButton", components=[{"type": "UIPanel", "depth": 15}], children=[
            node("_ipChat", (-50, 28), [lobby_sprite("Image_Lobby_Chat_Input", 440, 40, 1, spriteType="Sliced"),
                                        {"type": "UIInput", "label": "_lbInput", "characterLimit": 60}], [
                node("_lbInput", components=label("", 420, 30, 2, 20, "#2B3440FF", alignment="Left")),
            ]),
            node("_btEnter", (200, 28), [lobby_sprite("Button_Lobby_Chat_Enter", 60, 40, 3), BUTTON,
                                         click("CHAT_ENTER", "../../..")]),
            node("_btWindow", (255, 28), [lobby_sprite("Button_Lobby_Chat_Window", 40, 40, 3), BUTTON,
                                          click("CHAT_WINDOW", "../../..")]),
        ]),
    ])


def currency(name, x, icon, plus_tag, extra=()):
    children = [
        node("_spIcon", (-62, 0), [icon]),
        node("_lbValue", (6, 0), label("0", 90, 40, 24, 24, "#FFFFFFFF", effect="Outline",
                                        effect_color="#173B66FF")),
    ] + list(extra)
    if plus_tag:
        children.append(node("_btPlus", (70, 0), [lobby_sprite("Button_Lobby_Plus", 36, 36, 26), BUTTON,
                                                   click(plus_tag, "../../..")]))
    return node(name, (x, 628), [lobby_sprite("Image_Lobby_Pill", 176, 56, 22)], children)


def minimap():
    tiles = []
    for i in range(MINIMAP_TILES):
        tiles.append(node("_obMap%d" % i, (0, -i * TILE_H * 0.875), [
            anchor(container=".."),
            {"type": "UITouchArea", "size": [TILE_W, TILE_H]},
            DRAG,
            click("MOVE", "../../.."),
        ], [
            node("_spMap", (0, 0), [sprite("Atlas_Background_1", "Background_World_1", TILE_W, TILE_H, 40)]),
            node("_spCloud", (0, 0), [lobby_sprite("Image_Minimap_Cloud", TILE_W, TILE_H, 41)], active=False),
            node("_lbStage", (0, 20), label("20", 70, 30, 42, 22, "#FFFFFFFF", effect="Outline",
                                             effect_color="#203050FF")),
        ]))
    strip = node("_spScrollOpen", (0, -236), [lobby_sprite("Image_Minimap_Strip", 124, 380, 30)], [
        node("_srViewRect", (0, 14), [
            {"type": "UIPanel", "depth": 13, "clipping": "Clip", "clipCenter": [0, 0], "clipSize": [108, 320]},
            {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "MomentumAndSpring",
             "momentumAmount": 20, "restrictWithinPanel": False},
        ], tiles),
        node("_obCurrent", (0, -168), [lobby_sprite("Button_Minimap_Current", 112, 40, 32), BUTTON,
                                      click("CURRENT", "../..")], [
            node("_lbCurrent", (0, 0), label("My world", 104, 32, 33, 20, "#FFFFFFFF",
                                            key="TEXT_LOBBY_MINIMAP_CURRENT")),
        ], active=False),
    ], active=False)
    handle = node("_obScrollClose", (0, 0), [lobby_sprite("Button_Minimap_Handle", 92, 64, 30), BUTTON,
                                            click("CLICK", "..")], [
        node("_lbMap", (0, 0), label("Map", 84, 40, 31, 26, "#FFFFFFFF", key="TEXT_LOBBY_MINIMAP",
                                        effect="Outline", effect_color="#1F4A86FF")),
    ])
    return node("_obMinimap", (318, 548), [{"type": "WorldMinimap"}], [handle, strip])


def top_bar():
    heart = currency("_spHeart", -282, common_sprite("Icon_Heart_1", 60, 56, 24), "BUY_CLOUD", [
        node("_lbCount", (-62, 2), label("5", 48, 34, 25, 26, "#FFFFFFFF", effect="Outline",
                                         effect_color="#A3203AFF")),
        node("_lbUnlimited", (-62, 2), label("∞", 48, 34, 25, 30, "#FFFFFFFF", effect="Outline",
                                             effect_color="#A3203AFF"), active=False),
    ])
    return node("02. Top", components=[{"type": "UIPanel", "depth": 12}], children=[
        node("_spSide_Top", (0, 623), [lobby_sprite("Image_Lobby_Top_Bar", 768, 120, 20)]),
        heart,
        currency("_spCoin", -94, common_sprite("Icon_COIN", 46, 46, 24), "BUY_STAR"),
        currency("_spDiamond", 94, common_sprite("Icon_DIAMOND", 46, 46, 24), "BUY_DIAMOND"),
        currency("_spRedStar", 282, lobby_sprite("Icon_Red_Star", 50, 50, 24), None),
        minimap(),
    ])


BOTTOM_BUTTONS = [
    ("_btShop", "BUY_DIAMOND", "Button_Lobby_Shop", "TEXT_LOBBY_BUTTON_SHOP", "Shop"),
    ("_btCard", "CARD_MANAGEMENT", "Button_Lobby_Card", "TEXT_LOBBY_BUTTON_CARD", "Cards"),
    ("_btFriend", "FRIEND_MANAGEMENT", "Button_Lobby_Friend", "TEXT_LOBBY_BUTTON_FRIEND", "Friends"),
    ("_btMail", "MESSAGE_MANAGEMENT", "Button_Lobby_Mail", "TEXT_LOBBY_BUTTON_MAIL", "Mail"),
    ("_btAchievement", "ACHIEVEMENT", "Button_Lobby_Achievement", "TEXT_LOBBY_BUTTON_ACHIEVEMENT", "Trophies"),
    ("_btHelp", "TUTORIAL_BEGINNER", "Button_Lobby_Help", "TEXT_LOBBY_BUTTON_HELP", "Tips"),
    ("_btOption", "OPTION", "Button_Lobby_Option", "TEXT_LOBBY_BUTTON_OPTION", "Settings"),
]


def bottom_bar():
    buttons = []
    for n, (name, tag, art, key, text) in enumerate(BOTTOM_BUTTONS):
        extra = []
        if name == "_btHelp":
            extra.append({"type": "TweenScale", "from": [1, 1, 1], "to": [1, 1.25, 1], "duration": 0.3,
                          "style": "PingPong"})
        buttons.append(node(name, (-318 + n * 106, -606), [lobby_sprite(art, 92, 80, 22), BUTTON, click(tag, "../..")]
                            + extra, [
            node("_lbText", (0, -50), label(text, 104, 28, 23, 21, "#FFFFFFFF", key=key, effect="Outline",
                                            effect_color="#173B66FF")),
        ]))
    chest = node("_btChest", (300, -470), [lobby_sprite("Button_Lobby_Chest", 124, 104, 24), BUTTON,
                                           click("STAR_BONUS", "../..")], [
        node("_saAura", (0, 0), [lobby_sprite("Image_Lobby_Chest_Aura", 190, 170, 21),
                                 {"type": "TweenScale", "from": [0.92, 0.92, 1], "to": [1.08, 1.08, 1],
                                  "duration": 0.8, "style": "PingPong", "playOnStart": True}], active=False),
        node("_lbText1", (0, 72), label("Star chest", 170, 32, 26, 22, "#FFFFFFFF", key="TEXT_LOBBY_BOX",
                                        effect="Outline", effect_color="#7A3A0AFF")),
        node("_lbText2", (0, -66), label("0 / 5", 170, 34, 26, 26, "#FFE66BFF", effect="Outline",
                                         effect_color="#7A3A0AFF") +
             [{"type": "TweenScale", "from": [1, 1, 1], "to": [1.15, 1.15, 1], "duration": 0.5,
               "style": "PingPong"}]),
    ])
    return node("04. Bottom", components=[{"type": "UIPanel", "depth": 12}], children=[
        node("_spSide_Bottom", (0, -618), [lobby_sprite("Image_Lobby_Bottom_Bar", 768, 130, 20)], [
            node("_obGab", (0, 0), [world_sprite("Image_Lobby_Bar", 10, GAP, 0, alpha=0)]),
        ]),
        chest,
    ] + buttons + [
        node("_adPanel", (0, -633), [lobby_sprite("Image_Lobby_Banner", 768, 100, 30),
                                     anchor(side="Bottom", offset=(0, 50), container="..")], [
            node("_lbBanner", (0, 0), label("Advertisement", 400, 40, 31, 24, "#9AA4B8FF", key="TEXT_LOBBY_BANNER")),
        ], active=False),
    ])


def popup_title(text, key, y):
    return node("_spTitle", (0, y), [sprite("Atlas_Social", "Image_Title_Ribbon", 400, 84, 4, spriteType="Sliced")], [
        node("_lbTitle", (0, 2), label(text, 360, 60, 5, 36, "#FFFFFFFF", key=key, effect="Outline",
                                       effect_color="#8A4B14FF")),
    ])


def footer_button(name, tag, art, text, key, children=(), active=True):
    return node(name, (0, 0), [common_sprite(art, 300, 92, 20, spriteType="Sliced"), BUTTON, click(tag, "../../..")],
                [node("_lbText", (0, 0), label(text, 270, 50, 21, 32, "#FFFFFFFF", key=key, effect="Outline",
                                               effect_color="#00000066"))] + list(children), active=active)


def unlock_world():
    time_body = node("_spBodyTime", (0, 0), children=[
        node("_spFaceOpen", (0, 90), [lobby_sprite("Image_Unlock_Face_Open", 180, 180, 12)]),
        node("_spMessageOpen", (0, -40), [lobby_sprite("Image_Unlock_Bubble", 420, 70, 12)], [
            node("_lbMessage", (0, 0), label("Ready to go!", 390, 46, 13, 30, "#2F6F2FFF",
                                             key="TEXT_UNLOCK_WORLD_MESSAGE_OPEN")),
        ]),
        node("_lbDescOpen", (0, -120), label("The clouds are gone. Open the next world now!", 480, 70, 12, 26,
                                             "#4A4A6AFF", key="TEXT_UNLOCK_WORLD_TIME_OPEN")),
        node("_spFaceNot", (0, 90), [lobby_sprite("Image_Unlock_Face_Wait", 180, 180, 12)], active=False),
        node("_spMessageNot", (0, -40), [lobby_sprite("Image_Unlock_Bubble", 420, 70, 12)], [
            node("_spClock", (-150, 0), [lobby_sprite("Icon_Unlock_Clock", 44, 44, 13)]),
            node("_lbTime", (20, 0), label("24:00:00", 300, 50, 13, 38, "#C0562AFF")),
        ], active=False),
        node("_lbDescNot", (0, -120), label("The clouds clear in a day. Or skip the wait!", 480, 70, 12, 26,
                                            "#4A4A6AFF", key="TEXT_UNLOCK_WORLD_TIME_NOT"), active=False),
    ])
    star_body = node("_spBodyStar", (0, 0), children=[
        node("_spStar", (0, 100), [lobby_sprite("Image_Unlock_Star", 170, 160, 12)]),
        node("_lbCurrent", (-56, -20), label("0", 110, 60, 13, 48, "#E08A00FF")),
        node("_lbHurdle", (60, -20), label("/ 0", 120, 60, 13, 40, "#6A6A8AFF")),
        node("_lbDescOpen", (0, -120), label("You have enough stars. Open the next world!", 480, 70, 12, 26,
                                             "#4A4A6AFF", key="TEXT_UNLOCK_WORLD_STAR_OPEN"), active=False),
        node("_lbDescNot", (0, -120), label("Collect more stars than this to open the next world.", 480, 70,
                                            12, 26, "#4A4A6AFF", key="TEXT_UNLOCK_WORLD_STAR_NOT")),
    ], active=False)
    buy = footer_button("_btButton_buy", "OPEN_WITH_PURCHASE", "Button_Yellow", "Open for", "TEXT_UNLOCK_WORLD_BUY", [
        node("_spButtonImage", (36, 0), [common_sprite("Icon_COIN", 40, 40, 21)], [
            node("_lbCoinCount", (62, 0), label("0", 84, 44, 22, 32, "#FFFFFFFF", effect="Outline",
                                               effect_color="#8A5A00FF")),
        ]),
    ], active=False)
    buy["children"][0]["position"] = [-50, 0, 0]
    buy["children"][0]["components"][0]["width"] = 170
    return node("Menu_Unlock_World", components=[{"type": "UIPanel", "depth": 10}, {"type": "MenuUnlockWorld"}],
                children=[
        node("02. Body", (0, 40), children=[
            node("_spBackground", (0, 0), [common_sprite("Image_Panel_Center_01", 600, 620, 1, spriteType="Sliced")], [
                popup_title("Next world", "Title_Menu_Unlock_World", 300),
                node("_btClose", (262, 292), [common_sprite("Button_Close", 72, 72, 19), BUTTON,
                                              click("CLOSE", "../../..")]),
                time_body,
                star_body,
            ]),
        ]),
        node("03. Footer", (0, -220), children=[
            node("_spFooter", (0, 0), children=[
                footer_button("_btButton_open", "OPEN", "Button_Green", "Open", "TEXT_UNLOCK_WORLD_OPEN"),
                footer_button("_btButton_ads", "SEE_ADS", "Button_Blue", "Watch an ad", "TEXT_UNLOCK_WORLD_ADS",
                              active=False),
                buy,
            ]),
        ]),
    ])


def rank_row(i):
    return node("Slot_%d" % i, (0, 0), [
        sprite("Atlas_Social", "HUD_Panel_6", 540, 116, 3, spriteType="Sliced"),
        anchor(offset=(0, -124), container=None),
        {"type": "PrefabSlotWorldRankReward"},
    ], [
        node("_spGrade", (-150, 0), children=[
            node("_spGradeIcon", (-60, 0), [sprite("Atlas_Social", "Image_Grade_13", 80, 80, 5)]),
            node("_lbCount", (40, 0), label("0", 110, 50, 6, 36, "#3A3760FF")),
        ]),
        node("_wgReward", (130, 0), children=[
            node("_spIcon", (-60, 0), [common_sprite("Icon_COIN", 52, 52, 5)]),
            node("_lbValue", (40, 0), label("0", 150, 50, 6, 36, "#C07800FF")),
        ]),
        node("_spUnderDottedLine", (0, -62), [sprite("Atlas_Social", "Image_Dotted_Line", 520, 6, 4)], active=False),
    ])


def world_rank_reward():
    return node("Menu_World_Rank_Reward", components=[{"type": "UIPanel", "depth": 10},
                                                      {"type": "MenuWorldRankReward"}], children=[
        node("00. BG", (0, 0), [common_sprite("Image_Panel_Center_01", 620, 760, 0, spriteType="Sliced")], [
            node("_pnPettern_Trickle", (0, 0), [{"type": "UIPanel", "depth": 11}], [
                node("_spPattern", (0, -20), [sprite("Atlas_Social", "Image_Pattern_Trickle", 560, 600, 0,
                                                     spriteType="Sliced")]),
            ]),
            popup_title("World rank", "Title_Menu_World_Rank_Reward", 350),
        ]),
        node("_obContentsPanel", (0, 0), [{"type": "UIPanel", "depth": 12}], [
            node("01. Header", (0, 240), children=[
                node("_lbGrade", (-150, 18), label("Clears", 200, 40, 3, 26, "#6A6A8AFF",
                                                  key="TEXT_WORLD_RANK_GRADE")),
                node("_lbReward", (130, 18), label("Coins", 200, 40, 3, 26, "#6A6A8AFF",
                                                  key="TEXT_WORLD_RANK_REWARD")),
            ]),
            node("_wgDefaultContaniner", (0, 300)),
            node("02. Contents", (0, 0), children=[rank_row(i) for i in range(3)]),
            node("03. Desc", (0, -200), children=[
                node("_lbValue", (0, 0), label("Your friends' world ranks earned you coins!", 520, 60, 3, 26,
                                               "#4A4A6AFF", key="TEXT_WORLD_RANK_DESC")),
            ]),
            node("_btOK", (0, -300), [common_sprite("Button_Green", 260, 88, 3, spriteType="Sliced"), BUTTON,
                                      click("NONE", "../..", function="OnClickClose")], [
                node("_lbText", (0, 0), label("OK", 220, 50, 4, 34, "#FFFFFFFF", key="TEXT_WORLD_RANK_OK",
                                              effect="Outline", effect_color="#00000066")),
            ]),
        ]),
    ])


def lobby_atlas():
    s = {
        "Image_Lobby_Top_Bar": shape("RoundedRect", "#1F4A86", (768, 120), "#123060", 3, radius=28),
        "Image_Lobby_Bottom_Bar": shape("RoundedRect", "#1F4A86", (768, 130), "#123060", 3, radius=28),
        "Image_Lobby_Pill": shape("RoundedRect", "#0E2748CC", (176, 56), "#6FA8E8", 3, radius=28),
        "Button_Lobby_Plus": shape("Ellipse", "#45B36B", (40, 40), "#2A7A44", 3, glyph="+", glyph_color="#FFFFFF",
                                   scale=0.8),
        "Icon_Red_Star": shape("Star", "#FF4D5E", (50, 50), "#A3203A", 3),
        "Button_Lobby_Shop": shape("RoundedRect", "#FF9F43", (92, 80), "#B86A1D", 4, radius=20, glyph="$",
                                   glyph_color="#FFFFFF", scale=0.6),
        "Button_Lobby_Card": shape("RoundedRect", "#9B59B6", (92, 80), "#6C3483", 4, radius=20, glyph="♠",
                                   glyph_color="#FFFFFF", scale=0.6),
        "Button_Lobby_Friend": shape("RoundedRect", "#45B36B", (92, 80), "#2A7A44", 4, radius=20, glyph="♥",
                                     glyph_color="#FFFFFF", scale=0.65),
        "Button_Lobby_Mail": shape("RoundedRect", "#3F7FD9", (92, 80), "#24508A", 4, radius=20, glyph="@",
                                   glyph_color="#FFFFFF", scale=0.6),
        "Button_Lobby_Achievement": shape("RoundedRect", "#F5B942", (92, 80), "#A8760E", 4, radius=20, glyph="★",
                                          glyph_color="#FFFFFF", scale=0.6),
        "Button_Lobby_Help": shape("RoundedRect", "#2EC4B6", (92, 80), "#1A7F76", 4, radius=20, glyph="?",
                                   glyph_color="#FFFFFF", scale=0.65),
        "Button_Lobby_Option": shape("RoundedRect", "#7F8C8D", (92, 80), "#4D5656", 4, radius=20, glyph="≡",
                                     glyph_color="#FFFFFF", scale=0.7),
        "Button_Lobby_Chest": shape("RoundedRect", "#C98B4A", (124, 104), "#7A4E1E", 5, radius=18, glyph="★",
                                    glyph_color="#FFE66B", scale=0.55),
        "Image_Lobby_Chest_Aura": shape("Ellipse", "#FFF3A0B0", (190, 170)),
        "Image_Lobby_Banner": shape("Rect", "#F2F4F8", (768, 100), "#C9CED8", 2),
        "Button_Minimap_Handle": shape("RoundedRect", "#2F6FB3", (92, 64), "#FFFFFF", 3, radius=18),
        "Image_Minimap_Strip": shape("RoundedRect", "#0E2748D9", (124, 380), "#6FA8E8", 3, radius=20),
        "Image_Minimap_Cloud": shape("RoundedRect", "#E8EEF8E6", (96, 84), "#B8C4DA", 2, radius=14),
        "Button_Minimap_Current": shape("RoundedRect", "#FF8C2B", (112, 40), "#B85A0A", 3, radius=18),
        "Image_Unlock_Face_Open": shape("Ellipse", "#FFE08A", (180, 180), "#E0A800", 5, glyph="^o^",
                                        glyph_color="#6A3E12", scale=0.4),
        "Image_Unlock_Face_Wait": shape("Ellipse", "#CFE0F5", (180, 180), "#7C8DB5", 5, glyph="-_-",
                                        glyph_color="#24508A", scale=0.4),
        "Image_Unlock_Bubble": shape("RoundedRect", "#FFFFFF", (420, 70), "#B8C4DA", 3, radius=30),
        "Icon_Unlock_Clock": shape("Ellipse", "#FF9F43", (44, 44), "#B86A1D", 3, glyph="◑", glyph_color="#FFFFFF",
                                   scale=0.7),
        "Image_Unlock_Star": shape("Star", "#FFC83D", (170, 160), "#C48A00", 5),
        "Image_Lobby_Chat_BG": shape("RoundedRect", "#16223CB8", (120, 96), "#0C1428D0", 3, radius=16,
                                     slice_=[20, 20, 20, 20]),
        "Image_Lobby_Chat_Input": shape("RoundedRect", "#F4F7FB", (120, 40), "#7D8CA3", 2, radius=10,
                                        slice_=[12, 12, 12, 12]),
        "Button_Lobby_Chat_Enter": shape("RoundedRect", "#3F7FD9", (60, 40), "#24508A", 3, radius=10, glyph=">",
                                         glyph_color="#FFFFFF", scale=0.7),
        "Button_Lobby_Chat_Window": shape("RoundedRect", "#5C6F8E", (40, 40), "#37465E", 3, radius=10, glyph="^",
                                          glyph_color="#FFFFFF", scale=0.7),
        "Button_Lobby_Chat_Cancel": shape("Ellipse", "#C8514A", (34, 34), "#7E2B26", 2, glyph="x",
                                          glyph_color="#FFFFFF", scale=0.6),
    }
    return {"sprites": s}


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


def main():
    out = output_root(__doc__)
    write_text(out, "Prefabs/Menu/World/Menu_Lobby_World.json", dump_object(lobby_world(), 0))
    write_text(out, "Prefabs/Menu/World/MenuItem_World_Stage_Profile.json", dump_object(stage_profile(), 0))
    write_json(out, "Atlas/Atlas_World.json", world_atlas())
    for k, sprites in background_atlases().items():
        write_json(out, "Atlas/Atlas_Background_%d.json" % k, {"sprites": sprites})
    write_json(out, "Animators/WorldLock.json", WORLD_LOCK_ANIMATOR)
    write_text(out, "Prefabs/Menu/World/Menu_Unlock_World.json", dump_object(unlock_world(), 0))
    write_text(out, "Prefabs/Menu/World/Menu_World_Rank_Reward.json", dump_object(world_rank_reward(), 0))
    write_json(out, "Atlas/Atlas_Lobby.json", lobby_atlas())


if __name__ == "__main__":
    main()
