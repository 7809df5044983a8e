#!/usr/bin/env python3
"""Writes the child's skin models, content/meshes/skins/skin_NN.json: one body
(the bones of templates/props/child) dressed fifteen ways, each with its own
colours and its own shape (hair, clothes, a hat or an accessory), in the order
of the price list. Run from the repository's root; the shop's pictures of them
are rendered afterwards by the stretch-rescue-skin-pictures program.
"""

import json
import os

SKIN = [1, 0.8, 0.64]
DARK = [0.12, 0.1, 0.12]


def part(name, primitive, bone, colour, offset=(0, 0, 0), **extra):
    p = {"name": name, "primitive": primitive}
    p.update(extra)
    p["offset"] = list(offset)
    p["color"] = list(colour)
    p["bone"] = bone
    return p


def body(look):
    """The parts every skin shares, coloured by the look."""
    shirt, pants, shoes = look["shirt"], look["pants"], look["shoes"]
    sleeves = shirt if look.get("longSleeves") else look.get("skin", SKIN)
    legs = pants if look.get("longPants") else look.get("skin", SKIN)
    skin = look.get("skin", SKIN)
    parts = [
        part("shorts", "box", "Pelvis", pants, size=[0.32, 0.2, 0.22]),
        part("torso", "capsule", "Spine", shirt, (0, 0.2, 0), radius=0.16, height=0.44),
        part("head", "sphere", "Head", skin, (0, 0.13, 0), radius=0.21),
        part("eyeL", "sphere", "Head", DARK, (-0.075, 0.15, 0.19), radius=0.035),
        part("eyeR", "sphere", "Head", DARK, (0.075, 0.15, 0.19), radius=0.035),
        part("mouth", "sphere", "Head", [0.85, 0.3, 0.3], (0, 0.05, 0.195), radius=0.04, scale=[1.3, 0.6, 0.5]),
    ]
    for side in "LR":
        parts += [
            part("upperArm" + side, "capsule", "UpperArm_" + side, shirt, (0, -0.1, 0), radius=0.06, height=0.26),
            part("lowerArm" + side, "capsule", "LowerArm_" + side, sleeves, (0, -0.1, 0), radius=0.052,
                 height=0.24),
            part("hand" + side, "sphere", "LowerArm_" + side, look.get("gloves", skin), (0, -0.23, 0),
                 radius=0.065),
            part("upperLeg" + side, "capsule", "UpperLeg_" + side, pants, (0, -0.12, 0), radius=0.075,
                 height=0.28),
            part("lowerLeg" + side, "capsule", "LowerLeg_" + side, legs, (0, -0.11, 0), radius=0.065,
                 height=0.26),
            part("foot" + side, "box", "Foot_" + side, shoes, (0, -0.02, 0.04), size=[0.12, 0.08, 0.2]),
        ]
    return parts


# Hair styles, on the head bone (the head's centre is 0.13 above it, its radius 0.21, the face toward +z).
def hair_round(c):
    return [part("hair", "sphere", "Head", c, (0, 0.2, -0.03), radius=0.22, scale=[1, 0.75, 1])]


def hair_long(c):
    return hair_round(c) + [part("hairBack", "capsule", "Head", c, (0, 0.02, -0.12), radius=0.17, height=0.5,
                                 scale=[1.15, 1, 0.6])]


def hair_pigtails(c):
    return hair_round(c) + [part("pigtail" + s, "sphere", "Head", c, (x, 0.12, -0.06), radius=0.09)
                            for s, x in (("L", -0.22), ("R", 0.22))]


def hair_mohawk(c):
    return [part("mohawk%d" % i, "cone", "Head", c, (0, 0.42 - 0.03 * abs(i - 2), 0.12 - 0.09 * i), radius=0.075,
                 height=0.3, rotation=[-20 + 12 * i, 0, 0]) for i in range(5)]


def hair_spiky(c):
    return hair_round(c) + [part("spike%d" % i, "cone", "Head", c, (x, 0.36, z), radius=0.06, height=0.16,
                                 rotation=[z * 150, 0, -x * 150])
                            for i, (x, z) in enumerate(((-0.1, 0.05), (0.1, 0.05), (0, -0.08), (0, 0.1)))]


# Hats and accessories.
def cap(c, brim):
    return [part("cap", "sphere", "Head", c, (0, 0.24, -0.01), radius=0.225, scale=[1, 0.6, 1]),
            part("brim", "box", "Head", brim, (0, 0.24, 0.2), size=[0.26, 0.03, 0.16])]


def party_hat(c, tip):
    return [part("partyHat", "cone", "Head", c, (0, 0.46, 0), radius=0.13, height=0.3),
            part("pompom", "sphere", "Head", tip, (0, 0.63, 0), radius=0.05)]


def wizard_hat(c, star):
    return [part("wizardBrim", "cylinder", "Head", c, (0, 0.3, 0), radius=0.3, height=0.03),
            part("wizardHat", "cone", "Head", c, (0, 0.52, -0.03), radius=0.2, height=0.45, rotation=[-8, 0, 0]),
            part("wizardStar", "star", "Head", star, (0, 0.5, 0.17), outerRadius=0.07, innerRadius=0.03,
                 depth=0.02)]


def top_hat(c, band):
    return [part("hatBrim", "cylinder", "Head", c, (0, 0.32, 0), radius=0.27, height=0.03),
            part("hatCrown", "cylinder", "Head", c, (0, 0.47, 0), radius=0.16, height=0.28),
            part("hatBand", "cylinder", "Head", band, (0, 0.37, 0), radius=0.165, height=0.05)]


def cowboy_hat(c, band):
    return [part("cowboyBrim", "cylinder", "Head", c, (0, 0.3, 0), radius=0.36, height=0.03, scale=[1, 1, 0.85]),
            part("cowboyCrown", "sphere", "Head", c, (0, 0.36, 0), radius=0.18, scale=[1, 0.75, 1.1]),
            part("cowboyBand", "cylinder", "Head", band, (0, 0.33, 0), radius=0.185, height=0.04)]


def chef_hat(c):
    return [part("chefBand", "cylinder", "Head", c, (0, 0.33, 0), radius=0.2, height=0.12),
            part("chefPuff", "sphere", "Head", c, (0, 0.5, 0), radius=0.24, scale=[1, 0.8, 1])]


def crown(c, gem):
    parts = [part("crownBand", "cylinder", "Head", c, (0, 0.35, 0), radius=0.17, height=0.09)]
    for i, (x, z) in enumerate(((0, 0.15), (0.13, 0.07), (0.13, -0.07), (0, -0.15), (-0.13, -0.07), (-0.13, 0.07))):
        parts.append(part("crownPoint%d" % i, "cone", "Head", c, (x, 0.44, z), radius=0.04, height=0.1))
    parts.append(part("crownGem", "sphere", "Head", gem, (0, 0.36, 0.17), radius=0.035))
    return parts


def helmet(c, plume):
    return [part("helmet", "sphere", "Head", c, (0, 0.16, 0), radius=0.235),
            part("visor", "box", "Head", DARK, (0, 0.14, 0.2), size=[0.3, 0.05, 0.04]),
            part("plume", "capsule", "Head", plume, (0, 0.42, -0.05), radius=0.05, height=0.28, rotation=[-30, 0, 0])]


def space_helmet(c, visor):
    return [part("spaceHelmet", "sphere", "Head", c, (0, 0.14, -0.02), radius=0.26),
            part("spaceVisor", "sphere", "Head", visor, (0, 0.15, 0.12), radius=0.17, scale=[1.1, 0.85, 0.6]),
            part("backpack", "box", "Spine", c, (0, 0.22, -0.2), size=[0.3, 0.36, 0.14]),
            part("antennaSpace", "cylinder", "Head", [0.8, 0.8, 0.85], (0.14, 0.42, -0.05), radius=0.012, height=0.16)]


def pirate(c, patch):
    return [part("bandana", "sphere", "Head", c, (0, 0.22, -0.01), radius=0.222, scale=[1, 0.7, 1]),
            part("bandanaKnot", "sphere", "Head", c, (0, 0.16, -0.23), radius=0.06),
            part("eyePatch", "cylinder", "Head", patch, (-0.075, 0.15, 0.2), radius=0.05, height=0.02,
                 rotation=[90, 0, 0]),
            part("patchStrap", "box", "Head", patch, (0, 0.19, 0.15), size=[0.36, 0.02, 0.12], rotation=[0, 0, 12])]


def cape(c, emblem):
    return [part("cape", "box", "Spine", c, (0, 0.08, -0.19), size=[0.38, 0.62, 0.03], rotation=[-6, 0, 0]),
            part("emblem", "star", "Spine", emblem, (0, 0.24, 0.16), outerRadius=0.09, innerRadius=0.04, depth=0.03),
            part("mask", "box", "Head", [0.1, 0.2, 0.65], (0, 0.15, 0.17), size=[0.3, 0.08, 0.1])]


def ninja(c, band):
    return [part("hood", "sphere", "Head", c, (0, 0.13, -0.005), radius=0.222),
            part("eyeSlit", "box", "Head", SKIN, (0, 0.15, 0.17), size=[0.26, 0.07, 0.1]),
            part("headband", "cylinder", "Head", band, (0, 0.24, 0), radius=0.215, height=0.05),
            part("bandTail", "box", "Head", band, (0.04, 0.2, -0.26), size=[0.04, 0.16, 0.02], rotation=[20, 0, 15])]


def bunny(c, inner):
    parts = []
    for s, x, tilt in (("L", -0.08, 10), ("R", 0.08, -10)):
        parts += [part("ear" + s, "capsule", "Head", c, (x, 0.48, -0.02), radius=0.055, height=0.34,
                       rotation=[0, 0, tilt]),
                  part("earInner" + s, "capsule", "Head", inner, (x * 1.02, 0.48, 0.025), radius=0.03, height=0.26,
                       rotation=[0, 0, tilt])]
    parts.append(part("tail", "sphere", "Pelvis", c, (0, 0, -0.14), radius=0.08))
    parts.append(part("nose", "sphere", "Head", inner, (0, 0.1, 0.205), radius=0.03))
    return parts


def robot(c, light):
    return [part("robotHead", "box", "Head", c, (0, 0.14, 0), size=[0.42, 0.4, 0.4]),
            part("robotEyeL", "sphere", "Head", light, (-0.09, 0.17, 0.2), radius=0.045),
            part("robotEyeR", "sphere", "Head", light, (0.09, 0.17, 0.2), radius=0.045),
            part("antenna", "cylinder", "Head", [0.5, 0.5, 0.55], (0, 0.4, 0), radius=0.015, height=0.14),
            part("antennaBall", "sphere", "Head", light, (0, 0.48, 0), radius=0.04),
            part("chestPanel", "box", "Spine", [0.35, 0.35, 0.4], (0, 0.24, 0.15), size=[0.16, 0.12, 0.04])]


def skirt(c):
    return [part("skirt", "cone", "Pelvis", c, (0, -0.08, 0), radius=0.27, height=0.36)]


def robe(c):
    return [part("robe", "cone", "Pelvis", c, (0, -0.2, 0), radius=0.3, height=0.62)]


def scarf(c):
    return [part("scarf", "cylinder", "Spine", c, (0, 0.42, 0), radius=0.15, height=0.06),
            part("scarfTail", "box", "Spine", c, (0.07, 0.3, 0.14), size=[0.06, 0.2, 0.03], rotation=[-15, 0, 0])]


# One look per entry of the price list: 0 and 1 are free, 2 to 9 for coins, 10 to 14 only through the skin window.
SKINS = [
    ("classic", {"shirt": [1, 0.42, 0.2], "pants": [0.2, 0.45, 0.9], "shoes": [0.95, 0.2, 0.25]},
     hair_round([0.45, 0.26, 0.12])),
    ("cap", {"shirt": [0.9, 0.15, 0.2], "pants": [0.35, 0.35, 0.4], "shoes": [1, 1, 1]},
     cap([0.9, 0.15, 0.2], [0.95, 0.95, 0.95])),
    ("party", {"shirt": [0.35, 0.85, 0.35], "pants": [0.95, 0.8, 0.2], "shoes": [0.3, 0.3, 0.9]},
     hair_round([0.95, 0.8, 0.35]) + party_hat([1, 0.4, 0.75], [1, 1, 0.3])),
    ("pirate", {"shirt": [0.96, 0.96, 0.92], "pants": [0.15, 0.15, 0.2], "shoes": [0.35, 0.22, 0.1],
                "longPants": True},
     pirate([0.85, 0.1, 0.12], DARK)),
    ("wizard", {"shirt": [0.45, 0.2, 0.75], "pants": [0.45, 0.2, 0.75], "shoes": [0.3, 0.15, 0.5],
                "longSleeves": True},
     hair_long([0.8, 0.8, 0.85]) + wizard_hat([0.35, 0.15, 0.65], [1, 0.85, 0.2]) + robe([0.45, 0.2, 0.75])),
    ("knight", {"shirt": [0.72, 0.75, 0.8], "pants": [0.5, 0.52, 0.58], "shoes": [0.4, 0.42, 0.48],
                "longSleeves": True, "longPants": True, "gloves": [0.6, 0.62, 0.68]},
     helmet([0.78, 0.8, 0.85], [0.9, 0.1, 0.15])),
    ("chef", {"shirt": [1, 1, 1], "pants": [0.2, 0.2, 0.25], "shoes": [0.2, 0.2, 0.25], "longPants": True},
     hair_round([0.3, 0.18, 0.1]) + chef_hat([1, 1, 1]) + scarf([0.9, 0.2, 0.2])),
    ("cowboy", {"shirt": [0.6, 0.38, 0.2], "pants": [0.25, 0.4, 0.7], "shoes": [0.4, 0.25, 0.12],
                "longPants": True},
     hair_round([0.3, 0.18, 0.1]) + cowboy_hat([0.7, 0.48, 0.25], [0.3, 0.18, 0.1]) + scarf([0.85, 0.15, 0.15])),
    ("punk", {"shirt": [0.12, 0.12, 0.14], "pants": [0.3, 0.1, 0.35], "shoes": [0.9, 0.1, 0.5], "longPants": True},
     hair_mohawk([0.2, 0.95, 0.4])),
    ("gentleman", {"shirt": [0.15, 0.2, 0.45], "pants": [0.15, 0.2, 0.45], "shoes": [0.1, 0.1, 0.1],
                   "longSleeves": True, "longPants": True},
     hair_round([0.15, 0.12, 0.1]) + top_hat([0.1, 0.1, 0.12], [0.85, 0.1, 0.2])),
    ("astronaut", {"shirt": [0.95, 0.95, 0.97], "pants": [0.95, 0.95, 0.97], "shoes": [0.5, 0.5, 0.55],
                   "longSleeves": True, "longPants": True, "gloves": [0.5, 0.5, 0.55]},
     space_helmet([0.95, 0.95, 0.97], [0.2, 0.55, 0.95])),
    ("superhero", {"shirt": [0.15, 0.3, 0.9], "pants": [0.9, 0.1, 0.12], "shoes": [0.9, 0.1, 0.12],
                   "longSleeves": True, "longPants": True, "gloves": [0.9, 0.1, 0.12]},
     hair_spiky([0.1, 0.08, 0.08]) + cape([0.9, 0.1, 0.12], [1, 0.85, 0.1])),
    ("ninja", {"shirt": [0.1, 0.1, 0.12], "pants": [0.1, 0.1, 0.12], "shoes": [0.1, 0.1, 0.12],
               "longSleeves": True, "longPants": True, "gloves": [0.1, 0.1, 0.12]},
     ninja([0.1, 0.1, 0.12], [0.9, 0.15, 0.15])),
    ("bunny", {"shirt": [1, 0.75, 0.85], "pants": [1, 1, 1], "shoes": [1, 0.55, 0.7], "skin": [1, 0.85, 0.72]},
     hair_pigtails([1, 0.95, 0.95]) + bunny([1, 1, 1], [1, 0.6, 0.75]) + skirt([1, 0.55, 0.7])),
    ("robot", {"shirt": [1, 0.78, 0.2], "pants": [0.9, 0.65, 0.15], "shoes": [0.4, 0.4, 0.45],
               "longSleeves": True, "longPants": True, "skin": [0.75, 0.75, 0.8], "gloves": [0.45, 0.45, 0.5]},
     robot([1, 0.8, 0.25], [0.3, 0.95, 1])),
]


def main():
    folder = os.path.join("content", "meshes", "skins")
    os.makedirs(folder, exist_ok=True)
    for index, (name, look, extras) in enumerate(SKINS):
        model = {"parts": body(look) + extras}
        path = os.path.join(folder, "skin_%02d.json" % index)
        with open(path, "w") as out:
            out.write("// Skin %d, \"%s\": written by tools/make_skins.py.\n" % (index, name))
            json.dump(model, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
