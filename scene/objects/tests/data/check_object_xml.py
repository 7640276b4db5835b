#!/usr/bin/python3
"""Checks the golden object files of GLBasicObjectXml_test.cpp and
GLPrimitiveTreeXml_test.cpp with Python's XML parser: each file is
well-formed, and every object element holds the common keys in the order of
the key tables of its form, followed by the keys of its class.

Run: /usr/bin/python3 check_object_xml.py   (exit status 0 when all pass)
"""
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))

# The common keys in writing order; the children element closes them.
CURRENT_KEYS = ["ShowReferenceFrame", "DrawSolo", "DrawHidden", "ID", "Name",
                "SceneryFileName", "Position", "Orientation", "Scale",
                "HasDuplicates", "NrDuplicates", "DuplPosOffset",
                "DuplOriOffset", "DuplScaleOffset", "LockX", "LockY", "LockZ",
                "LockXPitch", "LockYYaw", "LockZRoll", "ChildObjects3D"]
CURRENT_ALWAYS = ["ID", "Name", "Orientation", "ChildObjects3D"]
OLDER_KEYS = ["ShowReferenceFrame", "DrawSolo", "DrawHidden", "ID", "Name",
              "SceneryFileName", "Position", "Orientation", "HasDuplicates",
              "NrDuplicates", "DuplPosOffset", "DuplOriOffset",
              "DuplScaleOffset", "LockX", "LockY", "LockZ", "LockXPitch",
              "LockYYaw", "LockZRoll", "Childs"]
OLDER_ALWAYS = ["ShowReferenceFrame", "Name", "Position", "Orientation",
                "LockX", "LockY", "LockZ", "LockXPitch", "LockYYaw",
                "LockZRoll"]
CURRENT_KINDS = {"Frame3D", "Cube3D", "Cylinder3D", "Square3D", "Circle3D",
                 "Sphere3D", "Torus3D", "Spiral3D", "STLFile3D",
                 "VectorArrow3D", "Line3D", "Spring3D", "Camera3D"}
OLDER_KINDS = {"Frame", "File", "Cube", "Cylinder", "Cone", "Square",
               "Circle", "Sphere", "Torus", "Spiral", "VectorArrow", "Line",
               "Spring", "Camera", "Light"}
# Keys a class writes before the common ones.
LEADING = {"Frame": ["ScaleValue"]}
# In the older form a mesh writes its keys before the common ones (each only
# when it has them, in this order), and a primitive writes its shape keys
# before those.
MESH_OLDER_KEYS = ["ScaleValue", "OverrideColor", "MeshColor", "Alpha", "AlphaValue",
                   "MeshColorMultipliers", "MeshColorOffsets", "Direct3DColorRange",
                   "SpecularColor", "EmissiveColor", "ShininessPower", "OverrideQuality",
                   "MeshEnvironmentMap", "RenderQuality", "ColorMap", "Texture"]
MESH_OLDER_KINDS = {"File", "Cube", "Cylinder", "Cone", "Square", "Circle", "Sphere",
                    "Torus", "Spiral", "VectorArrow", "Spring"}
PRIMITIVE_OLDER_KEYS = {
    "Square": ["CornerInOrigin", "XLength", "YLength", "BothSides", "Accuracy", "Waves"],
    "Spiral": ["NrTurns", "SpiralRadius", "TubeRadius", "Height", "Segments",
               "PointsPerSegment", "CenterInOrigin", "SpiralClosed", "SprialShowInnerSide"],
    "Torus": ["TorusRadius", "TubeRadius", "Segments", "PointsPerSegment", "CenterInOrigin"],
}
BOOLEAN = {"ShowReferenceFrame", "DrawSolo", "DrawHidden", "HasDuplicates",
           "LockX", "LockY", "LockZ", "LockXPitch", "LockYYaw", "LockZRoll"}

failures = []


def strip_ordered(tags, allowed):
    """The tags after the leading run that appears in `allowed` in its order."""
    position = 0
    while tags and tags[0] in allowed[position:]:
        position = allowed.index(tags[0], position) + 1
        tags = tags[1:]
    return tags


def check_object(element, keys, always, children, kinds, where):
    tags = [child.tag for child in element]
    leading = LEADING.get(element.tag, []) if children == "Childs" else []
    if tags[:len(leading)] != leading:
        failures.append("%s: %s does not start with %s" % (where, element.tag, leading))
    tags = tags[len(leading):]
    if children == "Childs" and element.tag in MESH_OLDER_KINDS:
        tags = strip_ordered(tags, PRIMITIVE_OLDER_KEYS.get(element.tag, []))
        tags = strip_ordered(tags, MESH_OLDER_KEYS)
    common = [t for t in tags if t in keys]
    # The common keys lead the element and keep the table's order.
    if tags[:len(common)] != common:
        failures.append("%s: %s has class keys among the common ones: %s" % (where, element.tag, tags))
    if common != sorted(common, key=keys.index):
        failures.append("%s: %s keys out of order: %s" % (where, element.tag, common))
    for key in always:
        if key not in common:
            failures.append("%s: %s lacks %s" % (where, element.tag, key))
    for child in element:
        if child.tag in BOOLEAN and child.text not in ("true", "false"):
            failures.append("%s: %s/%s is %r" % (where, element.tag, child.tag, child.text))
    holder = element.find(children)
    if holder is None:
        return
    for child in holder:
        if child.tag not in kinds:
            failures.append("%s: unknown kind %s" % (where, child.tag))
            continue
        check_object(child, keys, always, children, kinds, where + "/" + child.tag)


def load(name, wrap=False):
    with open(os.path.join(HERE, name), "rb") as f:
        text = f.read()
    if wrap:
        text = b"<All>" + text + b"</All>"
    try:
        return ET.fromstring(text)
    except ET.ParseError as error:
        failures.append("%s: not well-formed: %s" % (name, error))
        return None


def main():
    current = load("object_tree_current.xml")
    if current is not None:
        # The root has no kind element of its own: "MainFrame" holds its keys.
        check_object(current, CURRENT_KEYS, CURRENT_ALWAYS, "ChildObjects3D", CURRENT_KINDS, "current")
        if current.find(".//Light3D") is not None:
            failures.append("current: a light is stored in the tree")
    older = load("object_tree_older.xml")
    if older is not None:
        check_object(older, OLDER_KEYS, OLDER_ALWAYS, "Childs", OLDER_KINDS, "older")
    export = load("object_export.xml", wrap=True)
    if export is not None:
        for element in export:
            check_object(element, OLDER_KEYS, OLDER_ALWAYS, "Childs", OLDER_KINDS, "export")
    primitives = load("primitives_current.xml")
    if primitives is not None:
        check_object(primitives, CURRENT_KEYS, CURRENT_ALWAYS, "ChildObjects3D", CURRENT_KINDS, "primitives")
    primitives = load("primitives_older.xml")
    if primitives is not None:
        check_object(primitives, OLDER_KEYS, OLDER_ALWAYS, "Childs", OLDER_KINDS, "primitives older")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
