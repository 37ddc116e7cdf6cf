"""Building blocks of the layouts: control polygons, arcs, rails and levels."""
import math

from sampler import sample_rail

R = 14


def segments_of(poly):
    pts = [(int(round(x)), int(round(y))) for x, y in poly]
    segs = []
    m = len(pts) - 1
    for i in range(1, m):
        b = pts[0] if i == 1 else ((pts[i - 1][0] + pts[i][0]) // 2, (pts[i - 1][1] + pts[i][1]) // 2)
        e = pts[m] if i == m - 1 else ((pts[i][0] + pts[i + 1][0]) // 2, (pts[i][1] + pts[i + 1][1]) // 2)
        segs.append((b, pts[i], e))
    return segs


def even(v):
    return int(round(v / 2.0)) * 2


def arc(cx, cy, rx, ry, a0, a1, steps, shrink=0.0):
    """Polygon points on an ellipse from angle a0 to a1 (degrees, y down), the radii shrinking by
    `shrink` units per full turn. The polygon points sit outside the curve by the B-spline's sag, so
    the radii are scaled up a little."""
    pts = []
    span = a1 - a0
    for i in range(steps + 1):
        a = a0 + span * i / steps
        turn = abs(a - a0) / 360.0
        k = 1.0 / math.cos(math.radians(abs(span) / steps / 2))
        pts.append((even(cx + (rx - shrink * turn) * k * math.cos(math.radians(a))),
                    even(cy + (ry - shrink * turn) * k * math.sin(math.radians(a)))))
    return pts


def dedupe(poly):
    out = []
    for p in poly:
        p = (even(p[0]), even(p[1]))
        if not out or out[-1] != p:
            out.append(p)
    # Three points on one line would make a straight segment, which the closed-form length cannot
    # take when the middle point sits past the middle: lift the middle one off the line.
    for i in range(1, len(out) - 1):
        a, b, c = out[i - 1], out[i], out[i + 1]
        if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) == 0:
            dx, dy = c[0] - a[0], c[1] - a[1]
            out[i] = (b[0] + (2 if abs(dy) > abs(dx) else 0), b[1] + (2 if abs(dx) >= abs(dy) else 0))
    return out


def is_degenerate(p0, c, p2):
    """Whether the game's closed-form length cannot measure the segment (see sampler.py)."""
    ax, ay = p0[0] - 2 * c[0] + p2[0], p0[1] - 2 * c[1] + p2[1]
    bx, by = 2 * c[0] - 2 * p0[0], 2 * c[1] - 2 * p0[1]
    return (ax, ay) == (0, 0) or (ax * by - ay * bx == 0 and ax * bx + ay * by <= 0)


class Rail:
    def __init__(self, poly=None, tunnels=(), segments=None):
        self.segments = segments if segments is not None else segments_of(dedupe(poly))
        self.table = sample_rail(self.segments)
        # A tunnel is given as (from, to) sample indices, or found: ("auto", other_rail_index or
        # "self", index range of this rail to search) - see resolve_tunnels.
        self.tunnel_wishes = list(tunnels)
        self.tunnels = []


class Level:
    def __init__(self, rails, shooter, fruit, params=None):
        self.rails = rails
        self.shooter = shooter
        self.fruit = fruit
        self.params = params or {}




class Path:
    """A turtle that lays a rail as quadratic segments: straight runs (the control point a little
    before the middle, so the segment stays well conditioned) and circular arcs (short pieces, fewer on tight
    turns, the control point where the end tangents meet). Heading in degrees, 0 along +x,
    90 downwards; a positive turn turns clockwise on the screen."""

    def __init__(self, x, y, heading):
        self.x, self.y, self.h = float(x), float(y), float(heading)
        self.segments = []
        self.kinds = []  # "line" or "turn", one for each segment
        self._kind = "line"

    def _point(self):
        return (int(round(self.x)), int(round(self.y)))

    def _emit(self, p0, c, p2):
        if p0 == p2:
            return
        if abs(p2[0] - p0[0]) + abs(p2[1] - p0[1]) < 6 and self.segments:
            return self._emit_line(p0, p2)
        ax, ay = p0[0] - 2 * c[0] + p2[0], p0[1] - 2 * c[1] + p2[1]
        bx, by = 2 * c[0] - 2 * p0[0], 2 * c[1] - 2 * p0[1]
        if ax * by - ay * bx == 0 and (4 * (ax * bx + ay * by) <= 0 or (ax, ay) == (0, 0)):
            # Rounding put the control point on the chord past its middle: move it to a third.
            c = (p0[0] + round((p2[0] - p0[0]) * 0.4), p0[1] + round((p2[1] - p0[1]) * 0.4))
            if c == p0:
                return self._emit_line(p0, p2)
        self.segments.append((p0, c, p2))
        self.kinds.append(self._kind)

    def _emit_line(self, p0, p2):
        # Too short for a control point of its own: fold it into the previous segment's end.
        if self.segments:
            b, c, _ = self.segments[-1]
            self.segments[-1] = (b, c, p2)

    def line(self, length, pieces=None):
        self._kind = "line"
        pieces = pieces or max(1, int(math.ceil(length / 160.0)))
        step = length / pieces
        dx, dy = math.cos(math.radians(self.h)), math.sin(math.radians(self.h))
        for _ in range(pieces):
            p0 = self._point()
            c = (int(round(self.x + dx * step * 0.45)), int(round(self.y + dy * step * 0.45)))
            self.x += dx * step
            self.y += dy * step
            self._emit(p0, c, self._point())
        return self

    def turn(self, angle, radius):
        self._kind = "turn"
        # Legs of 14 units or more keep the rounding of the control point to whole units harmless.
        max_step = min(45.0, max(6.0, 2 * math.degrees(math.atan(14.0 / radius))))
        pieces = max(1, int(math.ceil(abs(angle) / max_step)))
        step = angle / pieces
        for _ in range(pieces):
            p0 = self._point()
            half = radius * math.tan(math.radians(abs(step)) / 2)
            dx, dy = math.cos(math.radians(self.h)), math.sin(math.radians(self.h))
            cx, cy = self.x + dx * half, self.y + dy * half
            self.h += step
            dx, dy = math.cos(math.radians(self.h)), math.sin(math.radians(self.h))
            self.x, self.y = cx + dx * half, cy + dy * half
            self._emit(p0, (int(round(cx)), int(round(cy))), self._point())
        return self

    def to(self, x, y):
        """A straight run to the point, after turning on the spot is not allowed: the heading must
        already point there (checked loosely)."""
        want = math.degrees(math.atan2(y - self.y, x - self.x))
        if abs((want - self.h + 180) % 360 - 180) > 2:
            raise ValueError("to(%s,%s): heading %.1f, the point lies at %.1f" % (x, y, self.h, want))
        return self.line(math.hypot(x - self.x, y - self.y))

    def smoothed(self):
        """The segments with their joints mended: rounding the controls of short legs to whole units on
        their own leaves the tangents on the two sides of a joint apart by several degrees. Between two
        pieces of a turn the joint becomes the midpoint of their controls (set to even coordinates, so
        that the midpoint is whole), where both tangents meet exactly; between a straight run and a
        turn it moves, by at most two units, to the whole point where the two tangents come closest."""
        segs = [list(seg) for seg in self.segments]
        for i, kind in enumerate(self.kinds):
            if kind == "turn":
                segs[i][1] = (even(segs[i][1][0]), even(segs[i][1][1]))

        def kink(a, q, b):
            u, v = (q[0] - a[0], q[1] - a[1]), (b[0] - q[0], b[1] - q[1])
            nu, nv = math.hypot(*u), math.hypot(*v)
            if nu == 0 or nv == 0:
                return 180.0
            dot = max(-1.0, min(1.0, (u[0] * v[0] + u[1] * v[1]) / (nu * nv)))
            return math.degrees(math.acos(dot))

        for i in range(len(segs) - 1):
            a, b = segs[i][1], segs[i + 1][1]
            joint = segs[i][2]
            middle = ((a[0] + b[0]) // 2, (a[1] + b[1]) // 2)
            if (self.kinds[i] == "turn" and self.kinds[i + 1] == "turn" and
                    not is_degenerate(segs[i][0], a, middle) and not is_degenerate(middle, b, segs[i + 1][2])):
                joint = middle
            else:
                best = (kink(a, joint, b), 0, joint)
                for dx in range(-2, 3):
                    for dy in range(-2, 3):
                        q = (joint[0] + dx, joint[1] + dy)
                        if is_degenerate(segs[i][0], a, q) or is_degenerate(q, b, segs[i + 1][2]):
                            continue
                        best = min(best, (kink(a, q, b), dx * dx + dy * dy, q))
                joint = best[2]
            segs[i][2] = joint
            segs[i + 1][0] = joint
        return [tuple(map(tuple, seg)) for seg in segs]

    def rail(self, tunnels=()):
        return Rail(segments=self.smoothed(), tunnels=tunnels)


def rounded(points, radius=60, tunnels=()):
    """A rail along a polygon whose corners are rounded: points are (x, y) or (x, y, radius); the first
    is the rail's start, the last its end."""
    pts = [(p[0], p[1], p[2] if len(p) > 2 else radius) for p in points]
    heading = math.degrees(math.atan2(pts[1][1] - pts[0][1], pts[1][0] - pts[0][0]))
    path = Path(pts[0][0], pts[0][1], heading)
    for i in range(1, len(pts) - 1):
        (x0, y0, _), (x1, y1, r), (x2, y2, _) = pts[i - 1], pts[i], pts[i + 1]
        h_in = math.degrees(math.atan2(y1 - y0, x1 - x0))
        h_out = math.degrees(math.atan2(y2 - y1, x2 - x1))
        theta = (h_out - h_in + 180) % 360 - 180
        d = r * math.tan(math.radians(abs(theta)) / 2)
        run = math.hypot(x1 - path.x, y1 - path.y) - d
        if run < -0.5:
            raise ValueError("corner %d at (%s,%s): edges too short for radius %s" % (i, x1, y1, r))
        if run > 1:
            path.line(run)
        path.turn(theta, r)
    path.line(math.hypot(pts[-1][0] - path.x, pts[-1][1] - path.y))
    return Rail(segments=path.smoothed(), tunnels=tunnels)
