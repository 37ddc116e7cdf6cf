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

    def _emit_line(self, p0, p2):
        # Too short for a control point of its own: fold it into the previous segment's end.
        if self.segments:
            b, c, _ = self.segments[-1]
            self.segments[-1] = (b, c, p2)

    def line(self, length, pieces=None):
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

    def rail(self, tunnels=()):
        return Rail(segments=self.segments, tunnels=tunnels)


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
    return Rail(segments=path.segments, tunnels=tunnels)
