#!/usr/bin/python3
"""Reference pictures of the scene ray tracer, computed from its shading
formulas on plain IEEE doubles in the order the tracer evaluates them, so
that the pictures agree byte for byte.

    raytrace_reference.py <scene file> <antialias 0/1> <output .ppm>

Scene file: one item per line, '#' starts a comment.
    size W H
    camera perspective front fieldy rightplane  X(3) Y(3) Z(3) O(3)
    background r g b
    depth n
    light parallel px py pz zx zy zz diffuseOn specularOn ambient(3) diffuse(3) specular(3)
    mesh closed envmap r g b alpha specular(3) shininess
    tri p0(3) p1(3) p2(3) n(3)         a triangle of the last mesh
    box x0 y0 z0 x1 y1 z1              12 triangles of the last mesh, normals outward
"""
import math
import sys

import numpy as np

FAR = 100000.0
OFFSET = 1e-6


def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def scale(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def add_scaled(a, s, b): return (a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2])
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def length(v): return math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])


def whole_power(s, n):
    """s ** n for a whole n >= 1, by squaring in the tracer's order."""
    if n > 1048576.0:
        return math.pow(s, n)
    n = int(n)
    result, base = 1.0, s
    while True:
        if n & 1:
            result *= base
        n >>= 1
        if not n:
            return result
        base *= base


def normalize(v):
    l = length(v)
    return v if l == 0.0 else (v[0] / l, v[1] / l, v[2] / l)


def normalize_reciprocal(v):
    l = length(v)
    if l == 0.0:
        return v
    r = 1.0 / l
    return (v[0] * r, v[1] * r, v[2] * r)


def box_triangles(x0, y0, z0, x1, y1, z1):
    c = [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0),
         (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]
    faces = [((0, 3, 2, 1), (0.0, 0.0, -1.0)), ((4, 5, 6, 7), (0.0, 0.0, 1.0)),
             ((0, 1, 5, 4), (0.0, -1.0, 0.0)), ((2, 3, 7, 6), (0.0, 1.0, 0.0)),
             ((1, 2, 6, 5), (1.0, 0.0, 0.0)), ((3, 0, 4, 7), (-1.0, 0.0, 0.0))]
    out = []
    for (a, b, cc, d), n in faces:
        out.append((c[a], c[b], c[cc], n))
        out.append((c[a], c[cc], c[d], n))
    return out


class Triangle:
    def __init__(self, p0, p1, p2, n, mesh):
        self.p = (p0, p1, p2)
        self.n = (n, n, n)
        nn = cross(sub(p1, p0), sub(p2, p0))
        self.area = length(nn) / 2.0
        self.normal = normalize(nn)
        self.mesh = mesh

    def intersect(self, ray):
        p0, p1, p2 = self.p
        den = dot(self.normal, ray['d'])
        if -1e-6 < den < 1e-6:
            return -1.0, 0.0, 0.0
        t = dot(sub(p0, ray['o']), self.normal) / den
        if t > ray['limit'] or t < 1e-6:
            return -1.0, 0.0, 0.0
        x = add_scaled(ray['o'], t, ray['d'])
        twice = 2.0 * self.area
        w0 = dot(cross(sub(p1, x), sub(p2, x)), self.normal) / twice
        if w0 < 0.0:
            return -1.0, 0.0, 0.0
        w1 = dot(cross(sub(p2, x), sub(p0, x)), self.normal) / twice
        if w1 < 0.0:
            return -1.0, 0.0, 0.0
        w2 = 1.0 - w0 - w1
        if w2 < 0.0:
            return -1.0, 0.0, 0.0
        return t, w1, w2

    def hit(self, ray):
        w1, w2 = ray['w1'], ray['w2']
        a, b, c = self.n
        if w2 == 1.0:
            n = c
        else:
            m = w1 / (1.0 - w2)
            n = tuple((1.0 - w2) * ((1.0 - m) * a[k] + m * b[k]) + w2 * c[k] for k in range(3))
        mesh = self.mesh
        return {'point': add_scaled(ray['o'], ray['limit'], ray['d']), 'normal': normalize_reciprocal(n),
                'ambient': mesh.colour, 'diffuse': mesh.colour + (mesh.alpha,), 'specular': mesh.specular,
                'shininess': mesh.shininess}


class Mesh:
    def __init__(self, closed, envmap, r, g, b, alpha, sr, sg, sb, shininess):
        self.closed, self.envmap = int(closed), int(envmap)
        self.colour = (r, g, b)
        self.alpha = alpha
        self.specular = (sr, sg, sb)
        self.shininess = shininess
        self.triangles = []

    def intersect(self, ray):
        """Nearest triangle within the ray's limit (first on ties); lowers the limit."""
        best = ray['limit']
        found = None
        for t in self.triangles:
            d, w1, w2 = t.intersect(ray)
            if 0.0 < d < best:
                best, found, bw = d, t, (w1, w2)
        if found is None:
            return -1.0, None
        ray['limit'] = best
        ray['w1'], ray['w2'] = bw
        return best, found


def fresh_ray(o, d, inside=0, transmitted=0):
    return {'o': o, 'd': d, 'limit': FAR, 'w1': 0.0, 'w2': 0.0, 'inside': inside, 'transmitted': transmitted}


class Scene:
    def __init__(self, path):
        self.meshes, self.lights = [], []
        for line in open(path):
            f = line.split('#')[0].split()
            if not f:
                continue
            v = [float(x) for x in f[1:]]
            if f[0] == 'size':
                self.width, self.height = int(v[0]), int(v[1])
            elif f[0] == 'camera':
                self.perspective, self.front, self.fieldy, self.right_plane = int(v[0]), v[1], v[2], v[3]
                self.axes = [tuple(v[4 + 3 * k:7 + 3 * k]) for k in range(4)]
            elif f[0] == 'background':
                self.background = tuple(v)
            elif f[0] == 'depth':
                self.depth = int(v[0])
            elif f[0] == 'light':
                self.lights.append({'parallel': int(v[0]), 'position': tuple(v[1:4]), 'z': tuple(v[4:7]),
                                    'diffuseOn': int(v[7]), 'specularOn': int(v[8]), 'ambient': tuple(v[9:12]),
                                    'diffuse': tuple(v[12:15]), 'specular': tuple(v[15:18])})
            elif f[0] == 'mesh':
                self.meshes.append(Mesh(*v))
            elif f[0] == 'tri':
                m = self.meshes[-1]
                m.triangles.append(Triangle(tuple(v[0:3]), tuple(v[3:6]), tuple(v[6:9]), tuple(v[9:12]), m))
            elif f[0] == 'box':
                m = self.meshes[-1]
                for p0, p1, p2, n in box_triangles(*v):
                    m.triangles.append(Triangle(p0, p1, p2, n, m))
        amb = [0.0, 0.0, 0.0]
        for light in self.lights:
            for k in range(3):
                amb[k] += light['ambient'][k]
        self.ambient = tuple(min(a, 1.0) for a in amb)

    def blocked(self, point, to_light):
        origin = add_scaled(point, OFFSET, to_light)
        accumulated = 0.0
        for mesh in self.meshes:
            if mesh.envmap:
                continue
            ray = fresh_ray(origin, to_light)
            d, _ = mesh.intersect(ray)
            if d < 0.0:
                continue
            opacity = mesh.alpha
            if opacity == 1.0:
                return True
            accumulated += (1.0 - accumulated) * opacity
            if accumulated >= 1.0:
                return True
        return False

    def shade(self, ray, weight, hit, transmission):
        n, p = hit['normal'], hit['point']
        factor = weight if transmission else 1.0
        ca = [c * factor for c in hit['ambient']]
        cs, cd = hit['specular'], hit['diffuse']
        out = [0.0, 0.0, 0.0]
        for light in self.lights:
            if not light['diffuseOn'] and not light['specularOn']:
                continue
            if light['parallel']:
                to_light = scale(light['z'], -1.0)
            else:
                v = sub(light['position'], p)
                s = length(v)
                if s >= 100.0:
                    continue
                to_light = (v[0] / s, v[1] / s, v[2] / s) if s > 0.0 else v
            if self.blocked(p, to_light):
                continue
            diffuse, specular = [0.0] * 3, [0.0] * 3
            if light['diffuseOn']:
                c = abs(dot(to_light, n))
                diffuse = [light['diffuse'][k] * cd[k] * c for k in range(3)]
            if light['specularOn']:
                i = 2.0 * dot(to_light, n)
                s = dot(sub(to_light, scale(n, i)), ray['d'])
                if i > 1e-6 and s > 0.0:
                    e = math.trunc(hit['shininess'])
                    f = whole_power(s, e + 1.0) if e >= 1.0 else s
                    specular = [light['specular'][k] * cs[k] * f for k in range(3)]
            if transmission:
                diffuse = [d * weight for d in diffuse]
                specular = [s * (0.5 * weight + 0.5) for s in specular]
            out = [out[k] + (1.0 - out[k]) * (diffuse[k] + specular[k]) for k in range(3)]
        return [min(1.0, out[k] + ca[k] * self.ambient[k]) for k in range(3)]

    def trace(self, ray, depth):
        if depth >= self.depth:
            return [0.0, 0.0, 0.0]
        mesh, nearest, tri = None, -1.0, None
        for candidate in self.meshes:
            d, t = candidate.intersect(ray)
            if d > 0.0 and (mesh is None or d < nearest):
                mesh, nearest, tri = candidate, d, t
        if mesh is None:
            if depth == 0 or ray['transmitted']:
                return list(self.background)
            return [0.0, 0.0, 0.0]
        ray['limit'] = nearest
        hit = tri.hit(ray)
        if mesh.envmap:
            return list(hit['diffuse'][:3])
        entry = False
        if mesh.closed:
            if ray['inside']:
                hit['normal'] = scale(hit['normal'], -1.0)
            else:
                entry = True
        d = ray['d']
        alpha = hit['diffuse'][3]
        weight, transmission, transmitted = 1.0, 0, [0.0, 0.0, 0.0]
        if alpha < 1.0:
            transmission = 1
            back = False
            if dot(d, hit['normal']) > 0.0:
                hit['normal'] = scale(hit['normal'], -1.0)
                back = True
            nxt = fresh_ray(add_scaled(hit['point'], OFFSET, d), normalize(d), 1 if entry else 0, 1)
            transmitted = self.trace(nxt, depth + 1 if (alpha > 0.0 or back) else depth)
            weight = alpha if entry else 0.0
            transmitted = [t * (1.0 - weight) for t in transmitted]
        local = self.shade(ray, weight, hit, transmission)
        reflected = [0.0, 0.0, 0.0]
        rho = mesh.shininess * 0.0078125
        if rho > 0.0:
            n = hit['normal']
            r = add_scaled(d, -2.0 * dot(d, n), n)
            mirror = fresh_ray(add_scaled(hit['point'], OFFSET, r), r, ray['inside'], transmission)
            reflected = self.trace(mirror, depth + 1)
        if alpha < 1.0:
            colour = [weight * local[k] + (weight * rho) * reflected[k] + transmitted[k] for k in range(3)]
        else:
            colour = [local[k] + rho * reflected[k] for k in range(3)]
        largest = max(colour)
        if largest > 1.0:
            colour = [c / largest for c in colour]
        return colour

    def rows(self, left, top):
        w, h = self.width, self.height
        aspect = w / h
        if self.perspective:
            half_h = self.front * math.tan(self.fieldy * 0.017453292519943295 / 2.0)
            half_w = aspect * half_h
        else:
            half_w = self.right_plane
            half_h = half_w / aspect
        sx, sy = -2.0 * half_w / w, -2.0 * half_h / h
        x0, y0 = half_w + sx * left, half_h + sy * top
        X, Y, Z, O = self.axes
        out = np.zeros((h, w, 3), dtype=np.uint8)
        for j in range(h):
            y = y0 + j * sy
            for i in range(w):
                x = x0 + i * sx
                if self.perspective:
                    d = normalize(tuple(x * X[k] + y * Y[k] + self.front * Z[k] for k in range(3)))
                    ray = fresh_ray(O, d)
                else:
                    ray = fresh_ray(tuple(O[k] + x * X[k] + y * Y[k] for k in range(3)), normalize(Z))
                out[j, i] = [to_byte(c) for c in self.trace(ray, 0)]
        return out


def to_byte(c):
    if not c > 0.0:
        return 0
    if c >= 1.0:
        return 255
    return int(c * 255.0)


def combine(a, b):
    """Corner samples a and centre samples b into one picture (integer means)."""
    h, w, _ = a.shape
    a, b = a.astype(np.int64), b.astype(np.int64)
    c = np.zeros_like(a)
    for j in range(h):
        for i in range(w):
            s, n = a[j, i] + b[j, i], 2
            if i > 0:
                s, n = s + b[j, i - 1], n + 1
            if j < h - 1:
                s, n = s + a[j + 1, i], n + 1
            c[j, i] = s // n
    return c.astype(np.uint8)


def main():
    scene = Scene(sys.argv[1])
    picture = scene.rows(0.0, 0.0)
    if int(sys.argv[2]):
        picture = combine(picture, scene.rows(0.5, 0.5))
    with open(sys.argv[3], 'wb') as f:
        f.write(b'P6\n%d %d\n255\n' % (scene.width, scene.height))
        f.write(picture.tobytes())


if __name__ == '__main__':
    main()
