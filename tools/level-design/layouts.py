"""The game's 24 levels: 12 rail layouts for gates 1 to 4 (gates 5 to 8 repeat them) and the
parameters of every level."""
import math

import playtest
from shapes import Level, Path, Rail, even, rounded


def mirror_x(points, axis):
    return [(2 * axis - p[0],) + tuple(p[1:]) for p in points]


def layout_1_1():
    # One wide spiral: in along the bottom, round the field and hooked in beside the shooter.
    rail = rounded([(-40, 452), (250, 478, 300), (520, 462, 300), (650, 420, 90), (660, 250, 200),
                    (640, 70, 80), (380, 88, 400), (60, 70, 80), (50, 300, 200), (110, 400, 80),
                    (330, 390, 300), (560, 380, 80), (540, 230, 70), (480, 230)], 70)
    return Level([rail], (377, 208), [(62, 35), (643, 35)])


def layout_1_2():
    # In along the bottom, round the field, then hairpins across the band below the shooter and up
    # beside it to an end on its right.
    xs = [108 + 60 * i for i in range(8)]
    r = 30
    pts = [(-40, 476), (596, 476, 60), (596, 70, 60), (108, 70, 60)]
    for i in range(len(xs) - 1):
        y = 416 if i % 2 == 0 else 274
        pts += [(xs[i], y, r), (xs[i + 1], y, r)]
    pts += [(xs[-1], 182, 40), (442, 182)]
    return Level([rounded(pts)], (351, 182), [(66, 233), (639, 428)])


def rows(entry, lanes, end_x, spacing=60):
    """Lanes joined by U-turns: `lanes` holds (y, x) with x where the lane turns into the next one;
    the rail enters at `entry` and runs along the last lane to `end_x`."""
    r = spacing / 2
    pts = [entry]
    for i in range(len(lanes) - 1):
        y, x = lanes[i]
        pts += [(x, y, r), (x, lanes[i + 1][0], r)]
    pts.append((end_x, lanes[-1][0]))
    return pts


def layout_1_3():
    # Two rails, one to each half, both coming in from the top beside the middle: each winds round
    # its side of the shooter in nested switchbacks, from the edge of the field inwards, and ends
    # beside the shooter. The right one keeps its second round inside the fruit in its lower corner
    # and its outer round out at the edge of the field, 40 clear of the fruit.
    # Both start 400 above the field, so that the first rush ends with about 17 of its balls still out
    # of sight: half the field has room for about 2600 units of rail, too little for a new player to
    # catch two chains up, and the level's feed is given.
    r = 27
    left = [(324, -440), (324, 64, r), (26, 64, 110), (26, 494, 110), (324, 494, r), (324, 440, r), (80, 440, 80),
            (80, 118, 80), (272, 118, r), (272, 172, r), (134, 172, r), (134, 386, r), (324, 386, r),
            (324, 332, r), (188, 332, r), (188, 226, r), (258, 226)]
    right = [(376, -440), (376, 64, r), (684, 64, 110), (684, 494, 60), (376, 494, r), (376, 440, r), (614, 440, 80),
             (614, 118, 80), (428, 118, r), (428, 172, r), (560, 172, r), (560, 386, r), (376, 386, r),
             (376, 332, r), (506, 332, r), (506, 226, r), (444, 226)]
    return Level([rounded(left), rounded(right)], (351, 224), [(41, 34), (644, 434)])


def layout_2_1():
    # A figure of eight over the shooter: the second diagonal dives under the first in a tunnel, and
    # the rail curls up inside the left loop.
    r, cx0, cx1, cy = 150, 190, 510, 300
    beta = math.degrees(math.asin(r / ((cx1 - cx0) / 2.0)))
    diag = 2 * math.sqrt(((cx1 - cx0) / 2.0) ** 2 - r * r)
    p = Path(-40, cy - r, 0).line(cx0 + 40).turn(beta, r).line(diag).turn(-(180 + 2 * beta), r).line(diag)
    p.turn(150, 112).turn(90, 84).turn(90, 60).turn(40, 44)
    rail = p.rail(tunnels=[("auto", "self", 1300, 1500)])
    return Level([rail], (350, 90), [(40, 470), (660, 470)])


def layout_2_2():
    # A spiral of two rounds, closing in on the shooter from every side.
    pts = [(-40, 468), (660, 466, 110), (662, 62, 110), (40, 64, 110), (44, 404, 96), (592, 400, 90),
           (590, 134, 80), (112, 136, 70), (114, 326, 60), (240, 328)]
    return Level([rounded(pts)], (350, 250), [(350, 178), (350, 358)])


def wavy(x0, x1, y, amp, waves):
    """Corner points for a lane from x0 to x1 at height y that swings up and down `waves` times."""
    pts = []
    for i in range(1, 2 * waves):
        pts.append((x0 + (x1 - x0) * i / (2 * waves), y + (amp if i % 2 else -amp), 160))
    return pts


def layout_2_3():
    # Two rails, turned half round about the shooter: each swings along its edge, doubles back and
    # ends on the shooter's side.
    top = [(-40, 70)] + wavy(0, 640, 74, 10, 3) + [(640, 70, 36), (640, 154, 36)] + wavy(640, 90, 154, 10, 2)
    top += [(90, 154, 36), (90, 238, 36), (214, 238)]
    bottom = [(700 - p[0], 540 - p[1]) + tuple(p[2:]) for p in top]
    return Level([rounded(top), rounded(bottom)], (350, 270), [(620, 240), (80, 300)])


def layout_3_1():
    # Along the bottom with two loop-the-loops (each dives under itself), up the right side and back
    # along the top.
    p = Path(-40, 448, 0).line(80).turn(-40, 200).line(40).turn(-280, 58).line(30).turn(-40, 200)
    p.line(80).turn(-40, 200).line(40).turn(-280, 58).line(30).turn(-40, 200).line(14)
    p.turn(-90, 60).line(210).turn(-90, 70).line(300).turn(-60, 150)
    rail = p.rail(tunnels=[("auto", "self", 150, 420), ("auto", "self", 850, 1100)])
    return Level([rail], (350, 200), [(40, 250), (540, 190)])


def cols(entry, lanes, end_y, spacing):
    """Vertical lanes joined by U-turns: `lanes` holds (x, y) with y where the lane turns into the
    next one; the rail enters at `entry` and runs along the last lane to `end_y`."""
    r = spacing / 2
    pts = [entry]
    for i in range(len(lanes) - 1):
        x, y = lanes[i]
        pts += [(x, y, r), (lanes[i + 1][0], y, r)]
    pts.append((lanes[-1][0], end_y))
    return pts


def layout_3_2():
    # Leaning hairpins across the left of the field, then round the shooter's corner.
    bases = [60, 150, 240, 330, 420]
    pts = [(-40, 470), (40, 470, 44)]
    for i in range(len(bases) - 1):
        y = 76 if i % 2 == 0 else 462
        lean = 20 if y == 76 else -20
        pts += [(bases[i] + lean, y, 43), (bases[i + 1] + lean, y, 43)]
    pts += [(440, 76, 60), (650, 80, 80), (654, 456, 80), (470, 462)]
    return Level([rounded(pts)], (560, 270), [(540, 150), (560, 390)])


def layout_3_3():
    # Three rails: switchbacks in the two top corners and a long double lane along the bottom.
    # The two top rails turn 52 apart in the middle, their tracks clear of each other.
    left = rows((-80, 76), [(76, 324), (146, 44), (216, 250), (286, 0)], 44)
    right = [(700 - p[0],) + tuple(p[1:]) for p in left]
    bottom = rows((-40, 476), [(476, 640), (410, 60), (344, 0)], 250, spacing=66)
    return Level([rounded(left), rounded(right), rounded(bottom)], (350, 250), [(350, 168), (660, 336)])


def spiral_points(cx, cy, rx0, ry0, rx1, ry1, a0, a1, step=12):
    pts = []
    n = int(abs(a1 - a0) / step)
    for i in range(n + 1):
        f = i / n
        a = math.radians(a0 + (a1 - a0) * f)
        pts.append((even(cx + (rx0 + (rx1 - rx0) * f) * math.cos(a)), even(cy + (ry0 + (ry1 - ry0) * f) * math.sin(a))))
    return pts


def layout_4_1():
    # An outward spiral: in from the left under two rounds of its own rail, out to an end at the
    # bottom.
    pts = [(-40, 236), (100, 222), (240, 166)] + spiral_points(380, 262, 150, 112, 302, 202, 270, 790)
    rail = Rail(pts, tunnels=[("auto", "self", 0, 320)])
    return Level([rail], (380, 262), [(40, 470), (660, 470)])


def layout_4_2():
    # A rainbow: arches stacked over the shooter, joined by U-turns at their feet.
    cx, cy = 350, 440
    arches = [(318, 388), (246, 316), (174, 244), (102, 172)]
    pts = [(32, 560), (32, 500)]
    for i, (rx, ry) in enumerate(arches):
        seq = spiral_points(cx, cy, rx, ry, rx, ry, 180, 360, 10) if i % 2 == 0 else \
            spiral_points(cx, cy, rx, ry, rx, ry, 360, 180, 10)
        if i == len(arches) - 1:
            seq = seq[:len(seq) // 2 + 1]
        if i > 0:
            # The U-turn between two arches, dipping below their feet.
            x_end, x_next = pts[-1][0], seq[0][0]
            r = abs(x_end - x_next) / 2
            a0, a1 = (0, 180) if x_end > x_next else (180, 0)
            pts += spiral_points((x_end + x_next) / 2, cy, r, r, r, r, a0, a1, 30)[1:-1]
        pts += seq
    return Level([Rail(pts)], (350, 440), [(40, 80), (660, 80)])


def mirrored(rail, tunnels=()):
    m = lambda p: (700 - p[0], p[1])
    return Rail(segments=[(m(a), m(c), m(b)) for a, c, b in rail.segments], tunnels=tunnels)


def layout_4_3():
    # Crossed spirals: each rail comes in at a top corner, crosses the other over the shooter's
    # head and winds into the far half.
    x0, y0, tx, ty = 740, 44, 210, 196
    heading = math.degrees(math.atan2(ty - y0, tx - x0))
    p = Path(x0, y0, heading).line(math.hypot(tx - x0, ty - y0) - 60).turn(180 - heading, 300)
    # The rounds of each spiral keep their lanes apart (at least 53 units).
    p.turn(-270, 120).turn(-180, 68).turn(-90, 46)
    a = p.rail()
    return Level([a, mirrored(a, tunnels=[("auto", 0, 0, 700)])], (350, 462), [(350, 240), (40, 470)])


LAYOUTS = {(1, 1): layout_1_1, (1, 2): layout_1_2, (1, 3): layout_1_3,
           (2, 1): layout_2_1, (2, 2): layout_2_2, (2, 3): layout_2_3,
           (3, 1): layout_3_1, (3, 2): layout_3_2, (3, 3): layout_3_3,
           (4, 1): layout_4_1, (4, 2): layout_4_2, (4, 3): layout_4_3}


# Gate 1's fruit of levels 1 and 3 sits under the banner, and that of level 2 touches the drawn track;
# gates 5 and up put it on the field, clear of the track.
LATE_FRUIT = {(1, 1): [(160, 230), (560, 130)], (1, 2): [(54, 233), (643, 428)], (1, 3): [(350, 156), (350, 296)]}


def LEVELS():
    """Gates 5 to 8 are played on the rails (and backgrounds) of gates 1 to 4, level for level."""
    built = {key: make() for key, make in LAYOUTS.items()}
    levels = dict(built)
    for (g, l), level in built.items():
        levels[(g + 4, l)] = Level(level.rails, level.shooter, LATE_FRUIT.get((g, l), level.fruit))
    return levels


# Drive speed per gate and level: several rails share the player's shots, so they run slower. Each
# level of gates 5 to 8 runs faster than its twin of gates 1 to 4 on the same rails.
MOVE_SPEED = {1: (0.24, 0.24, 0.20), 2: (0.23, 0.26, 0.21), 3: (0.27, 0.29, 0.19), 4: (0.30, 0.29, 0.20),
              5: (0.29, 0.30, 0.24), 6: (0.27, 0.32, 0.24), 7: (0.31, 0.32, 0.20), 8: (0.33, 0.31, 0.22)}
# Colours per gate and level: a level of gates 5 to 8 has at least the colours of its twin, a gate at
# least the most colours of the gate before, and the levels of several rails keep four.
COLOURS = {1: (4, 4, 4), 2: (4, 5, 4), 3: (4, 5, 4), 4: (5, 5, 4), 5: (5, 4, 4), 6: (4, 5, 4), 7: (5, 5, 4),
           8: (6, 5, 4)}
# Points that fill the score bar: the mean of a gate rises gate by gate, so does the time a level takes;
# the levels of several rails, whose chains reach their ends sooner, have the smaller bars.
SCORE_BAR = {2: (1750, 2600, 1900), 3: (2700, 2300, 1300), 4: (3500, 3400, 2200), 5: (3800, 4700, 4300),
             6: (4700, 4800, 5800), 7: (4300, 4700, 6400), 8: (6400, 6000, 6600)}
# The par time as a share of a good player's time to win (see playtest.py): tighter gate by gate.
PAR_SHARE = {2: 1.4, 3: 1.33, 4: 1.27, 5: 1.2, 6: 1.13, 7: 1.07, 8: 1.0}

# The danger-zone speed as a share of the drive speed, at the least.
DANGER_FLOOR = 0.35

GATE_1 = {
    1: dict(moveSpeed=0.24, maxScoreBarVal=1000),
    2: dict(moveSpeed=0.24, maxScoreBarVal=1500),
    3: dict(moveSpeed="0.20", maxScoreBarVal=1500),
}


# The danger zone (its crawl speed and its length in balls) and the colour runs, set by hand where
# the autoplayer's balance report (tools/autoplay) asked for them: a slower or longer crawl lets a
# casual player catch up on the levels that were walls (the three-rail levels and the crossed spirals
# above all), a faster one keeps a gate from being easier than the one before. Several of these crawl
# slower than DANGER_FLOOR of the drive speed.
DANGER_ZONE = {(2, 1): (0.085, 20), (2, 2): (0.106, None), (2, 3): (0.08, 14), (3, 1): (0.104, None),
               (3, 2): (0.104, None), (3, 3): (0.045, 20), (4, 1): (0.11, None), (4, 2): (0.08, None),
               (4, 3): (0.045, 22), (5, 1): (0.09, None), (5, 2): (0.085, None), (5, 3): (0.07, None),
               (6, 1): (0.07, 19), (6, 2): (0.1, None), (6, 3): (0.07, None), (7, 1): (0.072, 22),
               (7, 2): (0.115, 20), (7, 3): (0.045, 17), (8, 1): (0.09, 20), (8, 2): (0.08, 21),
               (8, 3): (0.06, 14)}
SERIES = {(7, 3): 5, (8, 3): 5}


def pace_for(g, l, rails):
    """Shots a second that a level asks of a fair player (see playtest.py). A level of one rail asks
    a little more gate by gate, from about what gate 1's levels of one rail ask; a level of several
    rails asks about what gate 1's two-rail level asks. None asks more than a fair player manages."""
    if rails > 1:
        return min(playtest.FAIR_PACE, 1.45 + 0.02 * (g - 2))
    return min(playtest.FAIR_PACE, 0.95 + 0.09 * (g - 2) + 0.03 * (l - 1))


def par_time(seconds):
    seconds = int(round(seconds / 5.0) * 5)
    return "%d:%02d" % (seconds // 60, seconds % 60)


def params_for(g, l, level):
    lengths = [len(r.table) for r in level.rails]
    shortest = min(lengths)
    p = dict(ballRadius=14, rushBall=35, totalBall=10000, attractSpeed=-3, attractForce=-4, rushSpeed=3,
             moveSpeed=MOVE_SPEED[g][l - 1], hitForce=-1, shootSpeed=28, shootX=level.shooter[0],
             shootY=level.shooter[1], bestTime="0:35",
             fruitPos="|".join("%d,%d" % f for f in level.fruit),
             maxScoreBarVal=1000, propTime=4000, blinkSpeed=3, maxSeriesCount=5, fruitLiveTime=10,
             decreaseSpeedStep=0.4, decreaseTime=5, decreaseLiveTime=10, bombLiveTime=10,
             scoreBarFullSpeed=-1, ballClass="0,1,2,3", downAreaSpeed=0.12, downAreaBallNum=20)
    if g == 1:
        p.update(GATE_1[l])
        return p
    p["maxScoreBarVal"] = SCORE_BAR[g][l - 1]
    # The rush fills about 26 samples a ball; keep the chain's head well short of the danger zone,
    # the more so the more rails there are to watch.
    share = {1: 0.36, 2: 0.32, 3: 0.28}[len(level.rails)] * (1.1 if g >= 5 else 1.0)
    p["rushBall"] = max(12, min(35, int(round(share * shortest / 26.5))))
    p["downAreaBallNum"] = 20 if shortest >= 2400 else max(8, int(round(shortest * 0.23 / 28)))
    p["ballClass"] = ",".join(str(i) for i in range(COLOURS[g][l - 1]))
    p["blinkSpeed"] = 3 if shortest <= 2500 else 4
    # Shorter colour runs in the later gates; levels of several rails keep them one longer.
    p["maxSeriesCount"] = min(5, (5 if g <= 2 else 4 if g <= 6 else 3) + (len(lengths) > 1))
    p["fruitLiveTime"] = {2: 10, 3: 9, 4: 9, 5: 8, 6: 8}.get(g, 7)
    if g >= 5:
        p.update(propTime=3500, decreaseLiveTime=8, bombLiveTime=8)
    # The danger zone's crawl is what lets a player catch up: as fast as the level's pace allows, but
    # never below 0.35 of the drive speed, or the hardest levels end in a long crawl.
    floor = math.ceil(DANGER_FLOOR * float(p["moveSpeed"]) * 1000) / 1000
    speed = playtest.fit_danger_speed(lengths, p, pace_for(g, l, len(lengths)))
    p["downAreaSpeed"] = max(floor, speed or 0)
    crawl, balls = DANGER_ZONE.get((g, l), (None, None))
    if crawl is not None:
        p["downAreaSpeed"] = crawl
    if balls is not None:
        p["downAreaBallNum"] = balls
    p["maxSeriesCount"] = SERIES.get((g, l), p["maxSeriesCount"])
    _, seconds = playtest.play(lengths, p, playtest.GOOD)
    p["bestTime"] = par_time(seconds * PAR_SHARE[g])
    return p
