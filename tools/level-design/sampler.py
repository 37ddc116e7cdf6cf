"""The game's rail sampler in Python, step for step, so the designer sees the same sample indices."""
import math


def to_int32(v):
    if not math.isfinite(v):
        return 0
    m = math.fmod(math.trunc(v), 4294967296.0)
    if m < 0:
        m += 4294967296.0
    if m >= 2147483648.0:
        m -= 4294967296.0
    return int(m)


class Segment:
    def __init__(self, p0, p1, p2):
        self.p0, self.p1, self.p2 = p0, p1, p2
        ax = float(to_int32(p0[0] - 2 * p1[0] + p2[0]))
        ay = float(to_int32(p0[1] - 2 * p1[1] + p2[1]))
        bx = float(to_int32(2 * p1[0] - 2 * p0[0]))
        by = float(to_int32(2 * p1[1] - 2 * p0[1]))
        self.A = 4 * (ax * ax + ay * ay)
        self.B = 4 * (ax * bx + ay * by)
        self.C = bx * bx + by * by
        cross = ax * by - ay * bx
        self.degenerate = self.A == 0 or (cross == 0 and self.B <= 0)
        if self.degenerate:
            raise ValueError("degenerate segment %r %r %r" % (p0, p1, p2))
        self.T = self.L(1.0)
        n = int(math.floor(self.T / 1.0))
        if math.fmod(self.T, 1.0) > 0.5:
            n += 1
        self.n = n

    def L(self, t):
        A, B, C = self.A, self.B, self.C
        S = math.sqrt(C + t * (B + A * t))
        sa = math.sqrt(A)
        sc = math.sqrt(C)
        return (2 * sa * (2 * A * t * S + B * (S - sc)) +
                (B * B - 4 * A * C) * (math.log(B + 2 * sa * sc) - math.log(B + 2 * A * t + 2 * sa * S))) / (
                    8 * math.pow(A, 1.5))

    def s(self, t):
        return math.sqrt(max(0.0, self.A * t * t + self.B * t + self.C))

    def solve(self, u, target):
        t = u
        for _ in range(50):
            nxt = t - (self.L(t) - target) / self.s(t)
            nxt = min(1.0, max(0.0, nxt))
            if abs(nxt - t) < 0.000001:
                return nxt
            t = nxt
        raise ValueError("no convergence")

    def entry(self, t):
        p0, p1, p2 = self.p0, self.p1, self.p2
        x = (1 - t) * (1 - t) * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) * (1 - t) * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        q0 = ((1 - t) * p0[0] + t * p1[0], (1 - t) * p0[1] + t * p1[1])
        q1 = ((1 - t) * p1[0] + t * p2[0], (1 - t) * p1[1] + t * p2[1])
        return (x, y, math.atan2(q1[1] - q0[1], q1[0] - q0[0]) * 180 / math.pi)

    def samples(self):
        out = []
        for k in range(1, self.n + 1):
            u = k / self.n
            out.append(self.entry(self.solve(u, u * self.T)))
        return out


def sample_rail(segments):
    table = []
    for (p0, p1, p2) in segments:
        table.extend(Segment(p0, p1, p2).samples())
    return table
