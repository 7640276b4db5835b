#!/usr/bin/env python3
"""Joint-space mass matrices and centres of mass for the generator tests.

Made with Debian's python3-numpy and python3-scipy
(/usr/bin/python3 mass_matrix_reference.py writes mass_matrix_reference.csv).

Each model is a fixed body "Base" (welded to the world at its start pose)
and bodies hanging from it by joints between two hinge points, the joints
in the order of the body tree's coordinates (parents before children,
a body's hinge points in their order). A hinge
point's pose is given in its body's frame, a body's centre-of-mass frame
too. At the joint values of a case:

- a body's absolute pose is H_parent @ P @ Rel(q) @ inv(C), P the parent's
  hinge point, C the child's, Rel the joint's motion: a rotation about the
  hinge frame's axis k by q (Rotation.from_euler), for a free joint the
  given [R x; 0 1], for a weld the identity;
- the unit twists of a joint's coordinates (rotation first, 6 rows, ground
  frame) come from the hinge frame F = H_parent @ P before the motion: a
  rotation about axis k gives (w, p x w) with w = F_R e_k and p = F_p, a
  free joint the six columns of [F_R 0; skew(F_p) F_R F_R];
- the mass matrix comes from the composite-rigid-body recursion: each
  body's spatial inertia in the ground frame (rotation first, about the
  world origin) is summed over its subtree, and the block of joints i and
  j, j an ancestor of i or i itself, is S_i^T Ic_i S_j. The script checks
  it against the kinetic energy form sum over bodies of
  m Jc^T Jc + Jw^T (R I R^T) Jw, Jc and Jw the Jacobians of the centre of
  mass's velocity and of the angular velocity (within 1e-12);
- the centre of mass is the mass-weighted mean of the centres of mass of
  the bodies other than Base.

Lines of mass_matrix_reference.csv, one model after another:
- "model, name"
- "body, name, fixed, start position (3), start rotation (9, row by row),
  mass, Ixx, Iyy, Izz, centre of mass (3), its rotation (9)"
- "hinge, body, name, position (3), rotation (9)" (in the body's frame)
- "joint, name, type (0 rotation, 5 free, 6 weld), axis, parent body,
  parent hinge, child body, child hinge"
- "case, name, joint values: per rotation joint its angle, per free joint
  R (9) and x (3), in joint order", then "mass, m, M (m x m, row by row)"
  and "com, x, y, z".
"""
import numpy as np
from scipy.spatial.transform import Rotation


def skew(v):
    return np.array([[0.0, -v[2], v[1]], [v[2], 0.0, -v[0]], [-v[1], v[0], 0.0]])


def homogeneous(r, p):
    h = np.eye(4)
    h[:3, :3] = r
    h[:3, 3] = p
    return h


def inverse(h):
    r, p = h[:3, :3], h[:3, 3]
    return homogeneous(r.T, -r.T @ p)


def rot(angles):
    return Rotation.from_euler("XYZ", angles).as_matrix()


def numbers(values):
    return ",".join(repr(float(v)) for v in np.asarray(values).flatten())


ROTATION, FREE, WELD = 0, 5, 6
DOF = {ROTATION: 1, FREE: 6, WELD: 0}


class Model:
    def __init__(self, name):
        self.name = name
        self.bodies = {}   # name -> dict
        self.hinges = {}   # (body, hinge) -> H in the body frame
        self.joints = []   # dicts, parents before children

    def body(self, name, mass, moments, com, com_angles, fixed=False, start=(0, 0, 0), start_angles=(0, 0, 0)):
        self.bodies[name] = dict(mass=mass, moments=np.array(moments, float), com=np.array(com, float),
                                 com_r=rot(com_angles), fixed=fixed, start=np.array(start, float),
                                 start_r=rot(start_angles))

    def hinge(self, body, name, position, angles):
        self.hinges[(body, name)] = homogeneous(rot(angles), np.array(position, float))

    def joint(self, name, kind, axis, parent, parent_hinge, child, child_hinge):
        self.joints.append(dict(name=name, kind=kind, axis=axis, parent=parent, ph=parent_hinge, child=child,
                                ch=child_hinge))

    def lines(self):
        out = [f"model,{self.name}"]
        for name, b in self.bodies.items():
            out.append(f"body,{name},{int(b['fixed'])}," + numbers(b['start']) + "," + numbers(b['start_r']) + "," +
                       numbers([b['mass']]) + "," + numbers(b['moments']) + "," + numbers(b['com']) + "," +
                       numbers(b['com_r']))
        for (body, name), h in self.hinges.items():
            out.append(f"hinge,{body},{name}," + numbers(h[:3, 3]) + "," + numbers(h[:3, :3]))
        for j in self.joints:
            out.append(f"joint,{j['name']},{j['kind']},{j['axis']},{j['parent']},{j['ph']},{j['child']},{j['ch']}")
        return out

    def evaluate(self, values):
        """The mass matrix and the centre of mass at the joint values (a list
        per joint: [q] for a rotation, [R, x] for a free joint)."""
        poses = {}
        for name, b in self.bodies.items():
            if b["fixed"]:
                poses[name] = homogeneous(b["start_r"], b["start"])
        columns = []   # per joint, 6 x d ground-frame unit twists
        for j, value in zip(self.joints, values):
            frame = poses[j["parent"]] @ self.hinges[(j["parent"], j["ph"])]
            fr, fp = frame[:3, :3], frame[:3, 3]
            if j["kind"] == ROTATION:
                e = np.zeros(3)
                e[j["axis"]] = 1.0
                rel = homogeneous(Rotation.from_euler("xyz"[j["axis"]], value[0]).as_matrix(), np.zeros(3))
                w = fr @ e
                s = np.concatenate([w, np.cross(fp, w)]).reshape(6, 1)
            elif j["kind"] == FREE:
                rel = homogeneous(value[0], value[1])
                s = np.zeros((6, 6))
                s[:3, :3] = fr
                s[3:, 3:] = fr
                s[3:, :3] = skew(fp) @ fr
            else:
                rel = np.eye(4)
                s = np.zeros((6, 0))
            poses[j["child"]] = frame @ rel @ inverse(self.hinges[(j["child"], j["ch"])])
            columns.append(s)

        # Ground-frame spatial inertias about the world origin.
        inertia = {}
        centres = {}
        for name, b in self.bodies.items():
            h = poses[name] @ homogeneous(b["com_r"], b["com"])
            r, c = h[:3, :3], h[:3, 3]
            centres[name] = c
            rot_inertia = r @ np.diag(b["moments"]) @ r.T
            m = b["mass"]
            g = np.zeros((6, 6))
            g[:3, :3] = rot_inertia - m * skew(c) @ skew(c)
            g[:3, 3:] = m * skew(c)
            g[3:, :3] = -m * skew(c)
            g[3:, 3:] = m * np.eye(3)
            inertia[name] = g

        # Composite-rigid-body recursion over the tree (children after
        # parents in the joint list, so a backward pass sums the subtrees).
        composite = {name: inertia[name].copy() for name in self.bodies}
        parent_of = {j["child"]: (k, j["parent"]) for k, j in enumerate(self.joints)}
        for j in reversed(self.joints):
            composite[j["parent"]] += composite[j["child"]]
        offsets = np.cumsum([0] + [s.shape[1] for s in columns])
        m_total = offsets[-1]
        mass = np.zeros((m_total, m_total))
        for i, ji in enumerate(self.joints):
            f = composite[ji["child"]] @ columns[i]
            k, body = i, ji["child"]
            while True:
                block = columns[k].T @ f
                mass[offsets[k]:offsets[k + 1], offsets[i]:offsets[i + 1]] = block
                mass[offsets[i]:offsets[i + 1], offsets[k]:offsets[k + 1]] = block.T
                parent = self.joints[k]["parent"]
                if parent not in parent_of:
                    break
                k, _ = parent_of[parent]

        # The same from the kinetic energy of every body.
        energy = np.zeros((m_total, m_total))
        for name, b in self.bodies.items():
            jw = np.zeros((3, m_total))
            jc = np.zeros((3, m_total))
            body = name
            while body in parent_of:
                k, body = parent_of[body]
                s = columns[k]
                jw[:, offsets[k]:offsets[k + 1]] = s[:3]
                jc[:, offsets[k]:offsets[k + 1]] = s[3:] - skew(centres[name]) @ s[:3]
            h = poses[name] @ homogeneous(b["com_r"], b["com"])
            rot_inertia = h[:3, :3] @ np.diag(b["moments"]) @ h[:3, :3].T
            energy += b["mass"] * jc.T @ jc + jw.T @ rot_inertia @ jw
        assert np.allclose(mass, energy, atol=1e-12, rtol=0), (self.name, mass - energy)

        moving = [n for n, b in self.bodies.items() if not b["fixed"]]
        total = sum(self.bodies[n]["mass"] for n in moving)
        com = sum(self.bodies[n]["mass"] * centres[n] for n in moving) / total
        return mass, com


def chain():
    model = Model("chain")
    model.body("Base", 5.0, [0.5, 0.6, 0.7], [0.0, 0.0, 0.1], [0, 0, 0], fixed=True, start=[0.2, -0.1, 0.5],
               start_angles=[0.1, -0.2, 0.3])
    model.body("L1", 1.5, [0.02, 0.03, 0.04], [0.25, 0.01, -0.02], [0.2, 0.1, -0.3])
    model.body("L2", 1.1, [0.015, 0.025, 0.012], [0.2, -0.03, 0.05], [-0.4, 0.3, 0.2])
    model.body("L3", 0.7, [0.01, 0.008, 0.012], [0.1, 0.02, 0.03], [0.5, -0.1, 0.7])
    model.hinge("Base", "Top", [0.0, 0.1, 0.3], [0.2, 0.0, -0.1])
    model.hinge("L1", "In", [-0.05, 0.0, 0.02], [0.0, 0.3, 0.0])
    model.hinge("L1", "Out", [0.5, 0.05, 0.0], [0.0, 0.0, 0.4])
    model.hinge("L2", "In", [0.02, -0.01, 0.0], [0.1, 0.0, 0.0])
    model.hinge("L2", "Out", [0.4, 0.0, 0.03], [-0.2, 0.1, 0.0])
    model.hinge("L3", "In", [0.0, 0.02, -0.01], [0.0, 0.0, -0.3])
    model.joint("J1", ROTATION, 2, "Base", "Top", "L1", "In")
    model.joint("J2", ROTATION, 1, "L1", "Out", "L2", "In")
    model.joint("J3", ROTATION, 0, "L2", "Out", "L3", "In")
    return model, [
        ("zero", [[0.0], [0.0], [0.0]]),
        ("bent", [[0.7], [-1.2], [2.1]]),
    ]


def branched():
    model = Model("branched")
    model.body("Base", 4.0, [0.4, 0.4, 0.4], [0.0, 0.0, 0.0], [0, 0, 0], fixed=True, start=[0.0, 0.0, 0.2],
               start_angles=[0.0, 0.0, 0.5])
    model.body("A", 2.0, [0.05, 0.06, 0.07], [0.1, -0.05, 0.2], [0.3, -0.2, 0.1])
    model.body("B", 0.8, [0.01, 0.02, 0.015], [0.15, 0.02, 0.0], [0.0, 0.4, 0.0])
    model.body("C", 1.2, [0.03, 0.02, 0.01], [-0.1, 0.1, 0.05], [0.2, 0.2, -0.2])
    model.hinge("Base", "ToC", [-0.3, 0.1, 0.0], [0.1, 0.0, 0.3])
    model.hinge("Base", "ToA", [0.3, 0.0, 0.1], [0.0, 0.2, 0.0])
    model.hinge("A", "In", [0.0, 0.05, -0.1], [0.0, 0.0, 0.2])
    model.hinge("A", "Out", [0.3, 0.0, 0.1], [-0.3, 0.0, 0.0])
    model.hinge("B", "In", [-0.02, 0.0, 0.01], [0.0, -0.1, 0.0])
    model.hinge("C", "In", [0.05, 0.0, 0.0], [0.0, 0.0, 0.0])
    model.joint("JC", ROTATION, 1, "Base", "ToC", "C", "In")
    model.joint("Free", FREE, 0, "Base", "ToA", "A", "In")
    model.joint("JB", ROTATION, 2, "A", "Out", "B", "In")
    return model, [
        ("rest", [[0.0], [np.eye(3), np.zeros(3)], [0.0]]),
        ("moved", [[1.4], [rot([0.4, -0.7, 1.3]), np.array([0.3, -0.2, 0.6])], [-0.9]]),
    ]


lines = []
for build in (chain, branched):
    model, cases = build()
    lines += model.lines()
    for name, values in cases:
        mass, com = model.evaluate(values)
        flat = []
        for v in values:
            flat += [float(x) for x in np.asarray(v[0]).flatten()]
            if len(v) > 1:
                flat += [float(x) for x in np.asarray(v[1]).flatten()]
        lines.append(f"case,{name}," + numbers(flat))
        lines.append(f"mass,{mass.shape[0]}," + numbers(mass))
        lines.append("com," + numbers(com))

with open("mass_matrix_reference.csv", "w") as out:
    out.write("\n".join(lines) + "\n")
