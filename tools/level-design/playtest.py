"""A rough play-through of a level, to judge whether a player can win it before the game itself runs.

The chain of each rail is taken as compact: fed at the rail's start, its front stands one ball
spacing (2R = 28 samples) per ball ahead of the start, so the front moves with the drive speed and
falls back 28 samples for every ball the player takes off that rail. The drive follows the game's
rules: a push each frame and 0.9 of the velocity kept (so a push of a settles at 9a samples a
frame), the rush, the danger-zone speed on every rail while any front is in its zone, and, once the
score bar is full, no more feeding and a second of backing off.

A player fires a steady number of shots a second at the rail whose front is nearest its end. A shot
clears with a chance that falls with the number of colours and with shorter colour runs; a clear
takes 3.3 balls on average (the shot among them) and brings a combo now and then; a shot that does
not clear adds its ball to the chain. Fruit brings points at a steady rate per rail while the rail
is fed. The level is lost when a front reaches its rail's end and won once the bar is full and
every rail is empty.

The figures are estimates to compare levels with one another and to place the par times; the game
itself has the last word.
"""

import math

FPS = 30
SPACING = 28  # 2R for the ball radius of every level
CLEARED_PER_HIT = 3.3
COMBO_CHANCE = 0.12
FRUIT_PER_SECOND_PER_RAIL = 0.045


class Player:
    def __init__(self, name, shots, accuracy, fruit_hit):
        self.name = name
        self.shots = shots  # shots a second
        self.accuracy = accuracy  # chance that a shot clears, by number of colours
        self.fruit_hit = fruit_hit  # share of the fruit hit

    def hit_chance(self, colours, series):
        # Runs shorter than 5 leave more single balls, which take two shots.
        return self.accuracy[colours] - 0.03 * (5 - series)

    def at(self, shots):
        return Player(self.name, shots, self.accuracy, self.fruit_hit)


# A fair player: the pace is what a level asks of him (see pace_needed); he manages up to FAIR_PACE.
FAIR = Player("fair", 1.0, {4: 0.62, 5: 0.57, 6: 0.52, 7: 0.48}, 0.4)
FAIR_PACE = 1.6
# A good player, whose time to win places the par time.
GOOD = Player("good", 2.2, {4: 0.75, 5: 0.70, 6: 0.66, 7: 0.62}, 0.7)


def play(lengths, p, player, limit=900):
    """Plays the level with rails of `lengths` samples and parameters `p` (the attributes of the
    parameter file as numbers and texts); returns ("won" or "lost", seconds from the start)."""
    n = len(lengths)
    move, danger_speed = float(p["moveSpeed"]), float(p["downAreaSpeed"])
    rush, zone = int(p["rushBall"]), int(p["downAreaBallNum"]) * SPACING
    bar = float(p["maxScoreBarVal"])
    hit = player.hit_chance(len(str(p["ballClass"]).split(",")), int(p["maxSeriesCount"]))
    net = hit * (CLEARED_PER_HIT - 1) - (1 - hit)  # balls a shot takes off the chain
    points = hit * (CLEARED_PER_HIT * 10 + COMBO_CHANCE * 100)
    fruit = n * FRUIT_PER_SECOND_PER_RAIL * player.fruit_hit * 500

    # The intro comets run one rail after the other before play begins.
    t = sum(length / (9.0 * float(p["blinkSpeed"])) for length in lengths) / FPS
    front, velocity, balls, fed = [0.0] * n, [0.0] * n, [0.0] * n, [0] * n
    score, full, glow, clock = 0.0, False, 0, 0.0
    while t < limit:
        in_danger = any(front[i] > lengths[i] - zone for i in range(n))
        for i in range(n):
            if full and balls[i] <= 0:
                continue
            push = float(p["rushSpeed"]) if fed[i] < rush else danger_speed if in_danger else move
            if glow > 0:
                push = float(p["scoreBarFullSpeed"])
            velocity[i] = 0.9 * (velocity[i] + push)
            front[i] += velocity[i]
            if not full:
                if fed[i] < rush:
                    fed[i] += 1
                    balls[i] += 1
                else:
                    balls[i] = max(balls[i], front[i] / SPACING)
            if front[i] >= lengths[i] - 1:
                return "lost", t
        glow = max(0, glow - 1)
        clock += 1.0 / FPS
        if clock >= 1.0 / player.shots:
            clock -= 1.0 / player.shots
            live = [i for i in range(n) if balls[i] > 0]
            if live:
                i = min(live, key=lambda i: lengths[i] - front[i])
                balls[i] = max(0.0, balls[i] - net)
                front[i] -= net * SPACING
                score += points
        if not full:
            score += fruit / FPS
            if score >= bar:
                full, glow = True, FPS
        elif all(b <= 0 for b in balls):
            return "won", t
        t += 1.0 / FPS
    return "lost", t


def wins(lengths, p, player):
    return play(lengths, p, player)[0] == "won"


def pace_needed(lengths, p, player=FAIR):
    """The fewest shots a second with which `player`'s aim wins the level (inf if 4 a second do not)."""
    lo, hi = 0.2, 4.0
    if not wins(lengths, p, player.at(hi)):
        return float("inf")
    while hi - lo > 0.01:
        mid = (lo + hi) / 2
        if wins(lengths, p, player.at(mid)):
            hi = mid
        else:
            lo = mid
    return hi


def fit_danger_speed(lengths, p, pace):
    """The highest danger-zone speed, at most half the drive speed, at which a fair player at `pace`
    shots a second wins; None when even a crawl in the zone is too fast."""
    p = dict(p)
    lo, hi = 0.02, float(p["moveSpeed"]) / 2

    def ok(speed):
        p["downAreaSpeed"] = speed
        return wins(lengths, p, FAIR.at(pace))

    if ok(hi):
        return math.floor(hi * 1000) / 1000
    if not ok(lo):
        return None
    while hi - lo > 0.001:
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if ok(mid) else (lo, mid)
    return math.floor(lo * 1000) / 1000
