#!/usr/bin/env python3
"""zeptool edit --resample and --simplify, and info's step figures, against a
model of their definitions in exact arithmetic: fractions for every rational
value, and for a sum of square roots bounds from integer square roots
(math.isqrt) at ever more bits, until no half lies between them (such a sum
is irrational unless every root is whole, and an irrational is never a
half). The model walks the path again for every point and scans every span
of the simplification, as the definitions read.

Usage: edit_oracle.py ZEPTOOL
"""
import json
import random
import struct
import subprocess
import sys
from fractions import Fraction
from math import isqrt

ZEPTOOL = sys.argv[1]
HALF = Fraction(1, 2)


def image(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    n = len(points)
    return struct.pack("<h", n) + struct.pack(f"<{n}h", *xs) + struct.pack(f"<{n}h", *ys)


def points_of(data):
    (n,) = struct.unpack_from("<h", data)
    xs = struct.unpack_from(f"<{n}h", data, 2)
    ys = struct.unpack_from(f"<{n}h", data, 2 + 2 * n)
    return list(zip(xs, ys))


def run(args, points):
    out = subprocess.run([ZEPTOOL] + args, input=image(points), capture_output=True, check=False)
    return out.returncode, out.stdout, out.stderr.decode()


def round_half_away(q):
    n = (2 * abs(q.numerator) + q.denominator) // (2 * q.denominator)
    return n if q >= 0 else -n


class RootSum:
    """A rational plus square roots of whole numbers, all with coefficient 1."""

    def __init__(self, rational=Fraction(0), roots=()):
        self.rational = Fraction(rational)
        self.roots = list(roots)

    def plus_root(self, s):
        r = isqrt(s)
        if r * r == s:
            return RootSum(self.rational + r, self.roots)
        return RootSum(self.rational, self.roots + [s])

    def exact(self):
        return self.rational if not self.roots else None

    def bounds(self, bits):
        low = sum(isqrt(s << (2 * bits)) for s in self.roots)
        scale = 1 << bits
        return self.rational + Fraction(low, scale), self.rational + Fraction(low + len(self.roots), scale)


def compare(a, total):
    """Sign of a - total, a rational, total a RootSum."""
    e = total.exact()
    if e is not None:
        return (a > e) - (a < e)
    bits = 32
    while True:
        low, high = total.bounds(bits)
        if a < low:
            return -1
        if a > high:
            return 1
        bits *= 2


def rounded_value(bounds_at, exact):
    """The rounding of a value, given exactly or by bounds at a number of bits."""
    if exact is not None:
        return round_half_away(exact)
    bits = 32
    while bits <= 1 << 14:
        low, high = bounds_at(bits)
        n = round_half_away(low)
        if low > n - HALF and high < n + HALF:
            return n
        bits *= 2
    raise AssertionError("no rounding found")


def resampled(points, step_text):
    step = Fraction(step_text)
    if not points:
        return []
    steps = []  # (from, dx, dy, square, start RootSum)
    length = RootSum()
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        s = dx * dx + dy * dy
        if s == 0:
            continue
        steps.append(((x0, y0), dx, dy, s, length))
        length = length.plus_root(s)
    out = [points[0]]
    k = 1
    while compare(k * step, length) <= 0:
        a = k * step
        # The first step whose end is at or after a.
        j = 0
        while compare(a, steps[j][4].plus_root(steps[j][3])) > 0:
            j += 1
        (fx, fy), dx, dy, s, start = steps[j]
        r = isqrt(s)
        point = []
        for f, d in ((fx, dx), (fy, dy)):
            exact = None
            if d == 0:
                exact = Fraction(f)
            elif start.exact() is not None and r * r == s:
                exact = f + d * (a - start.exact()) / r
            elif start.exact() is not None and a == start.exact():
                exact = Fraction(f)

            def bounds_at(bits, f=f, d=d):
                lo_start, hi_start = start.bounds(bits)
                root = isqrt(s << (2 * bits))
                lo_len = Fraction(root, 1 << bits)
                hi_len = Fraction(root + (0 if r * r == s else 1), 1 << bits)
                t_low = max(Fraction(0), (a - hi_start) / hi_len)
                t_high = min(Fraction(1), (a - lo_start) / lo_len)
                v0, v1 = f + d * t_low, f + d * t_high
                return min(v0, v1), max(v0, v1)

            point.append(rounded_value(bounds_at, exact))
        out.append(tuple(point))
        k += 1
    if out[-1] != points[-1]:
        out.append(points[-1])
    return out


def squared_to_segment(p, a, b):
    abx, aby = b[0] - a[0], b[1] - a[1]
    apx, apy = p[0] - a[0], p[1] - a[1]
    t = Fraction(apx * abx + apy * aby, abx * abx + aby * aby) if (abx or aby) else Fraction(0)
    t = min(max(t, Fraction(0)), Fraction(1))
    qx, qy = a[0] + t * abx - p[0], a[1] + t * aby - p[1]
    return qx * qx + qy * qy


def simplified(points, eps_text):
    eps2 = Fraction(eps_text) ** 2
    if len(points) <= 2:
        return points
    kept = {0, len(points) - 1}
    spans = [(0, len(points) - 1)]
    while spans:
        a, b = spans.pop()
        most, at = Fraction(-1), None
        for i in range(a + 1, b):
            d = squared_to_segment(points[i], points[a], points[b])
            if d > most:
                most, at = d, i
        if at is not None and most > eps2:
            kept.add(at)
            spans += [(a, at), (at, b)]
    return [points[i] for i in sorted(kept)]


def step_figures(points):
    """info's step: MIN..MAX, mean M and length, in tenths."""
    squares = [(x1 - x0) ** 2 + (y1 - y0) ** 2 for (x0, y0), (x1, y1) in zip(points, points[1:])]

    def tenths(sum_of, divisor):
        exact = sum_of.exact()
        return rounded_value(
            lambda bits: tuple(v * 10 / divisor for v in sum_of.bounds(bits)),
            None if exact is None else exact * 10 / divisor,
        )

    total = RootSum()
    for s in squares:
        total = total.plus_root(s)
    return (
        tenths(RootSum().plus_root(min(squares)), 1),
        tenths(RootSum().plus_root(max(squares)), 1),
        tenths(total, len(squares)),
        tenths(total, 1),
    )


failures = []


def check(name, points, args, expected):
    status, out, err = run(["edit", "-", "-o", "-"] + args, points)
    got = points_of(out) if status == 0 else (status, err)
    if got != expected:
        failures.append(f"{name}: {args} on {points[:6]}...: zeptool gave {str(got)[:300]}, the model {str(expected)[:300]}")


def check_info(name, points):
    status, out, err = run(["info", "-", "--json"], points)
    figures = json.loads(out)
    got = tuple(round(Fraction(str(figures[k])) * 10) for k in ("step_min", "step_max", "step_mean", "length"))
    expected = step_figures(points)
    if got != expected:
        failures.append(f"{name}: info of {points[:6]}...: zeptool gave {got}, the model {expected}")
    status, text, err = run(["info", "-"], points)
    line = [l for l in text.decode().splitlines() if l.startswith("step: ")][0]
    want = "step: {}..{}, mean {}".format(*(f"{v // 10}.{v % 10}" for v in expected[:3]))
    if line != want:
        failures.append(f"{name}: info printed {line!r}, the model {want!r}")


# The rows worked out by hand.
check("0.7 on a straight run", [(0, 0), (32, 0)], ["--resample", "0.7"],
      [(round_half_away(Fraction(7 * k, 10)), 0) for k in range(46)])
check("3.3 on a 156 long diagonal", [(9, 10), (69, 154)], ["--resample", "3.3"],
      resampled([(9, 10), (69, 154)], "3.3"))
assert resampled([(9, 10), (69, 154)], "3.3")[39] == (59, 129)
check("EPS just below 1", [(0, 0), (1, 1), (2, 0)], ["--simplify", "0.99999999999999999999"],
      [(0, 0), (1, 1), (2, 0)])
check("EPS just below the square root of 2", [(0, 0), (2, 0), (2, 2)], ["--simplify", "1.41421356237309504"],
      [(0, 0), (2, 0), (2, 2)])
check("EPS just above the square root of 2", [(0, 0), (2, 0), (2, 2)], ["--simplify", "1.41421356237309505"],
      [(0, 0), (2, 2)])

# Positions a hair from a half: sqrt(2) / 2 and sqrt(2) + 1/2 to 20 decimals.
for step in ("0.70710678118654752440", "0.70710678118654752441"):
    check(f"{step} along a diagonal", [(0, 0), (1, 1)], ["--resample", step], resampled([(0, 0), (1, 1)], step))
for step in ("1.91421356237309504880", "1.91421356237309504881"):
    path = [(0, 0), (1, 1), (1, 2)]
    check(f"{step} after a diagonal", path, ["--resample", step], resampled(path, step))
assert resampled([(0, 0), (1, 1)], "0.70710678118654752440") == [(0, 0), (0, 0), (1, 1)]
assert resampled([(0, 0), (1, 1), (1, 2)], "1.91421356237309504881") == [(0, 0), (1, 2)]

rng = random.Random(27)


def random_path(kind, n):
    x, y = rng.randint(-200, 200), rng.randint(-200, 200)
    path = [(x, y)]
    for _ in range(n - 1):
        if kind == "axis":
            dx, dy = rng.choice([(rng.randint(-9, 9), 0), (0, rng.randint(-9, 9))])
        elif kind == "pythagorean":
            a, b, c = rng.choice([(3, 4, 5), (4, 3, 5), (5, 12, 13), (6, 8, 10), (0, 7, 7)])
            dx, dy = a * rng.choice([-1, 1]), b * rng.choice([-1, 1])
        else:
            dx, dy = rng.randint(-6, 6), rng.randint(-6, 6)
        x, y = x + dx, y + dy
        path.append((x, y))
    return path


steps = ["0.7", "1.1", "3.3", "0.5", "2.5", "0.35", "1.25", "4", "0.3333333333333333333333", "7.07106781186547524"]
for round_ in range(60):
    kind = ["axis", "pythagorean", "mixed"][round_ % 3]
    path = random_path(kind, rng.randint(2, 25))
    step = rng.choice(steps)
    check(f"resample {kind} {round_}", path, ["--resample", step], resampled(path, step))
    eps = rng.choice(["0", "1", "1.5", "2.23606797749978969", "2.2360679774997897", "3", "0.5"])
    check(f"simplify {kind} {round_}", path, ["--simplify", eps], simplified(path, eps))
    check_info(f"{kind} {round_}", path)

# Means that fall on a half: steps 0, 0, 0, 1 (0.25) and 1, 1, 1, 2 (1.25).
check_info("mean 0.25", [(0, 0), (0, 0), (0, 0), (0, 0), (1, 0)])
check_info("mean 1.25", [(0, 0), (1, 0), (2, 0), (3, 0), (5, 0)])
assert step_figures([(0, 0), (0, 0), (0, 0), (0, 0), (1, 0)])[2] == 3

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("all agree")
