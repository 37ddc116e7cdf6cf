#!/usr/bin/env python3
"""Writes the rail file and the level parameter file under assets/data/ from the layouts in
layouts.py, checks every layout rule on the sampled rails, estimates what each level asks of a
player (playtest.py) and, with --svg DIR, draws a quick preview of each level.

A rail is written as a control polygon: consecutive polygon points P0..Pm give the quadratic segments
(midpoint of P[i-1],P[i]) -> P[i] -> (midpoint of P[i],P[i+1]), starting at P0 and ending at Pm, so
the rail is smooth at every joint. Keep polygon coordinates even so that the joints are whole numbers.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import playtest  # noqa: E402
from shapes import R  # noqa: E402

W, H, TOP = 700, 510, 36
# The track is drawn 2R + 12 wide (its outer edge); neighbouring lanes, of one rail or of two, keep
# at least 8 units of ground between their edges so that a player can follow each of them.
LANE_GAP = 2 * R + 20


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def resolve_tunnels(level):
    for ri, rail in enumerate(level.rails):
        # Gates 5 to 8 share their rails with gates 1 to 4.
        if getattr(rail, "resolved", False):
            continue
        rail.resolved = True
        for wish in rail.tunnel_wishes:
            if wish[0] != "auto":
                rail.tunnels.append((wish[0], wish[1]))
                continue
            _, other, lo, hi = wish
            if other == "self":
                others = [p for j, p in enumerate(rail.table) if not (lo - 80 <= j <= hi + 80)]
            else:
                others = level.rails[other].table
            near = [j for j in range(lo, min(hi, len(rail.table))) if
                    any(dist(rail.table[j], q) < LANE_GAP for q in others[::2])]
            if not near:
                print("WARNING rail %d: no crossing found in %d..%d" % (ri, lo, hi))
                continue
            rail.tunnels.append((max(0, near[0] - 10), min(len(rail.table) - 1, near[-1] + 10)))


def in_tunnel(rail, j):
    return any(a <= j <= b for a, b in rail.tunnels)


def least_lane_gap(level, step=2):
    """The least distance between neighbouring lanes outside the tunnels, as (distance, rail, sample,
    rail, sample). Samples of two rails are always on different lanes; two samples of one rail are
    when the rail between them runs more than R farther from the first than the second lies (so
    neighbouring samples and the two ends of a bend are not, the lanes of a spiral are)."""
    best = (float("inf"), 0, 0, 0, 0)
    rails = level.rails
    for ri, a in enumerate(rails):
        ta = a.table
        for rj in range(ri, len(rails)):
            b = rails[rj]
            tb = b.table
            for i in range(0, len(ta), step):
                if in_tunnel(a, i):
                    continue
                px, py = ta[i][0], ta[i][1]
                if rj != ri:
                    for j in range(0, len(tb), step):
                        d = math.hypot(px - tb[j][0], py - tb[j][1])
                        if d < best[0] and not in_tunnel(b, j):
                            best = (d, ri, i, rj, j)
                    continue
                far = 0.0
                for j in range(i + step, len(ta), step):
                    d = math.hypot(px - ta[j][0], py - ta[j][1])
                    if d > far:
                        far = d
                    elif d < far - R and d < best[0] and not in_tunnel(a, j):
                        best = (d, ri, i, rj, j)
    return best


LANE_GAPS = {}


def check(name, level, problems):
    def bad(msg):
        problems.append("%s: %s" % (name, msg))

    sx, sy = level.shooter
    for ri, rail in enumerate(level.rails):
        t = rail.table
        n = len(t)
        if not 1200 <= n <= 3500:
            bad("rail %d is %d samples long" % (ri, n))
        inside = [R <= p[0] <= W - R and TOP + R <= p[1] <= H - R for p in t]
        first = inside.index(True) if True in inside else n
        if first == n:
            bad("rail %d never enters the playfield" % ri)
        outside_after = [j for j in range(first, n) if not inside[j]]
        if first >= n / 6:
            bad("rail %d is out of sight for its first %d samples, a sixth of it or more" % (ri, first))
        if outside_after:
            j = outside_after[0]
            bad("rail %d leaves the playfield at sample %d (%.0f,%.0f)" % (ri, j, t[j][0], t[j][1]))
        entry_ok = (t[0][0] <= 0 or t[0][0] >= W or t[0][1] >= H or t[0][1] <= TOP or first <= 2)
        if not entry_ok:
            bad("rail %d starts inside the playfield at (%.0f,%.0f)" % (ri, t[0][0], t[0][1]))
        near = min(range(n), key=lambda j: dist(t[j], (sx, sy)))
        if dist(t[near], (sx, sy)) < 90:
            bad("rail %d comes within %.0f of the shooter at %d" % (ri, dist(t[near], (sx, sy)), near))
        for j in range(8, n - 8):
            # Radius of curvature from three samples 8 apart.
            a, b, c = t[j - 8], t[j], t[j + 8]
            area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
            if abs(area) > 1e-9:
                rad = dist(a, b) * dist(b, c) * dist(a, c) / (2 * abs(area))
                if rad < 24:
                    bad("rail %d bends with radius %.0f at sample %d (%.0f,%.0f)" % (ri, rad, j, b[0], b[1]))
                    break
    # A joint where the rail changes direction at once would jolt the chain: neighbouring samples may
    # turn by at most 5 degrees (a bend of radius 23 turns by 2.5).
    for ri, rail in enumerate(level.rails):
        t = rail.table
        for j in range(1, len(t) - 1):
            a = math.atan2(t[j][1] - t[j - 1][1], t[j][0] - t[j - 1][0])
            b = math.atan2(t[j + 1][1] - t[j][1], t[j + 1][0] - t[j][0])
            turn = abs((math.degrees(b - a) + 180) % 360 - 180)
            if turn > 5:
                bad("rail %d turns by %.1f degrees at sample %d (%.0f,%.0f)" % (ri, turn, j, t[j][0], t[j][1]))
                break
    # Spacing between stretches, of one rail (64 samples or more apart) or of two.
    gap = 2 * R + 4
    for ri, rail in enumerate(level.rails):
        for rj in range(ri, len(level.rails)):
            other = level.rails[rj]
            worst = None
            for i in range(0, len(rail.table), 3):
                if in_tunnel(rail, i):
                    continue
                p = rail.table[i]
                for j in range(0, len(other.table), 3):
                    if rj == ri and abs(i - j) < 64:
                        continue
                    if in_tunnel(other, j):
                        continue
                    d = dist(p, other.table[j])
                    if d < gap + 6 and (worst is None or d < worst[0]):
                        worst = (d, i, j)
            if worst:
                bad("rails %d/%d come within %.0f at samples %d/%d (%.0f,%.0f)" % (
                    ri, rj, worst[0], worst[1], worst[2], rail.table[worst[1]][0], rail.table[worst[1]][1]))
    # Gates 5 to 8 share their rails with gates 1 to 4: measured once.
    key = tuple(id(r) for r in level.rails)
    if key not in LANE_GAPS:
        LANE_GAPS[key] = least_lane_gap(level)
    d, ri, i, rj, j = LANE_GAPS[key]
    if d < LANE_GAP:
        bad("lanes of rails %d/%d come within %.1f at samples %d/%d (%.0f,%.0f)" % (
            ri, rj, d, i, j, level.rails[ri].table[i][0], level.rails[ri].table[i][1]))
    # Gate 1's fruit is given; from gate 2 on it keeps off the drawn track: the track's lit edge
    # reaches R + 6 from the rail, the apple 18 from its centre, and a gap of 2 stays between them.
    clearance = 30 if name.startswith("1-") else R + 6 + 18 + 2
    for fx, fy in level.fruit:
        for ri, rail in enumerate(level.rails):
            d = min(dist(p, (fx, fy)) for p in rail.table)
            if d < clearance:
                bad("fruit at %d,%d lies %.0f from rail %d" % (fx, fy, d, ri))


def svg(name, level, path):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="700" height="510">',
           '<rect width="700" height="510" fill="#20262e"/>',
           '<rect width="700" height="36" fill="#553333"/>']
    colors = ["#e0c040", "#40c0e0", "#e060a0"]
    for ri, rail in enumerate(level.rails):
        c = colors[ri % 3]
        pts = " ".join("%.1f,%.1f" % (p[0], p[1]) for p in rail.table)
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="28" '
                   'stroke-linejoin="round"/>' % (pts, c))
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="1.5"/>' % (pts, c))
        for a, b in rail.tunnels:
            tp = " ".join("%.1f,%.1f" % (p[0], p[1]) for p in rail.table[a:b + 1])
            out.append('<polyline points="%s" fill="none" stroke="#000000" stroke-opacity="0.7" '
                       'stroke-width="30"/>' % tp)
        for k in range(0, len(rail.table), 100):
            p = rail.table[k]
            out.append('<text x="%.0f" y="%.0f" font-size="9" fill="white">%d</text>' % (p[0] + 3, p[1] - 3, k))
        e = rail.table[-1]
        out.append('<circle cx="%.1f" cy="%.1f" r="16" fill="none" stroke="red" stroke-width="3"/>' % (e[0], e[1]))
    sx, sy = level.shooter
    out.append('<circle cx="%s" cy="%s" r="56" fill="none" stroke="white" stroke-dasharray="4"/>' % (sx, sy))
    out.append('<circle cx="%s" cy="%s" r="20" fill="white"/>' % (sx, sy))
    for fx, fy in level.fruit:
        out.append('<circle cx="%s" cy="%s" r="10" fill="#60e060"/>' % (fx, fy))
    out.append('<text x="8" y="24" font-size="18" fill="white">%s</text>' % name)
    out.append('</svg>')
    with open(path, "w") as f:
        f.write("\n".join(out))


from layouts import LEVELS, params_for  # noqa: E402


def fmt(v):
    if isinstance(v, str):
        return v
    if float(v).is_integer():
        return str(int(v))
    return repr(float(v))


PARAM_ORDER = ["ballRadius", "rushBall", "totalBall", "attractSpeed", "attractForce", "rushSpeed",
               "moveSpeed", "hitForce", "shootSpeed", "shootX", "shootY", "bestTime", "fruitPos",
               "maxScoreBarVal", "propTime", "blinkSpeed", "maxSeriesCount", "fruitLiveTime",
               "decreaseSpeedStep", "decreaseTime", "decreaseLiveTime", "bombLiveTime",
               "scoreBarFullSpeed", "ballClass", "downAreaSpeed", "downAreaBallNum"]

STRATEGY_COMMENT = """<!--
关卡参数说明（每个 param 元素的属性，按读取顺序）：
  ballRadius        球的半径 R（轨道采样点），球心间距 2R
  rushBall          开局冲入轨道的球数
  totalBall         每条轨道最多放入的球数
  attractSpeed      断开的球组回滚去接同色球时每帧的推力（负数朝轨道起点）
  attractForce      回滚的球组撞上后面球组时给合并球组的推力
  rushSpeed         开局冲入时每帧推动最后一组球的推力
  moveSpeed         正常推进时每帧推动最后一组球的推力（关卡的推进速度）
  hitForce          射入的球落入球组、且后方球组相距超过 5R 时给该球组的推力
  shootSpeed        发射出的球每帧飞行的距离
  shootX, shootY    发射器中心的位置
  bestTime          通关标准时间，分:秒（两位秒数）
  fruitPos          水果出现的位置，x,y 成对，用竖线分隔
  maxScoreBarVal    填满分数条所需的本关得分
  propTime          道具计时器的间隔，毫秒
  blinkSpeed        开场流星每帧的推力
  maxSeriesCount    同色连续出球的最大长度
  fruitLiveTime     水果停留的秒数
  decreaseSpeedStep 减速道具生效时推进速度乘以的系数（0 到 1）
  decreaseTime      减速持续的秒数
  decreaseLiveTime  球保持减速标记的秒数
  bombLiveTime      球保持炸弹标记的秒数
  scoreBarFullSpeed 分数条填满后的推进速度（负数让球链后退）
  ballClass         本关用到的颜色序号，逗号分隔：0 红 1 黄 2 蓝 3 绿 4 紫 5 白 6 橙
  downAreaSpeed     球链进入危险区后的推进速度
  downAreaBallNum   危险区的长度（球数）
-->"""


def write_files(levels, params, data_dir):
    rail = ['<?xml version="1.0" encoding="utf-8"?>', '<project name="ravelle">']
    strat = [STRATEGY_COMMENT, '<project name="ravelle">']
    for g in sorted({k[0] for k in levels}):
        rail.append('  <gate gate-id="%d">' % g)
        strat.append('  <gate gate-id="%d">' % g)
        for l in sorted(k[1] for k in levels if k[0] == g):
            level = levels[(g, l)]
            rail.append('    <level id="%d">' % l)
            rail.append('      <rails>')
            for ri, r in enumerate(level.rails):
                tun = ",".join("%d|%d" % t for t in r.tunnels)
                attr = ' tunel-postion="%s"' % tun if tun else ""
                rail.append('        <rail num="%d"%s>' % (ri, attr))
                for tag, k in (("begin-points", 0), ("end-points", 2), ("control-points", 1)):
                    rail.append('          <%s>' % tag)
                    for s in r.segments:
                        rail.append('\t<point>%d,%d</point>' % s[k])
                    rail.append('          </%s>' % tag)
                rail.append('        </rail>')
            rail.append('      </rails>')
            rail.append('    </level>')
            p = params[(g, l)]
            attrs = " ".join('%s="%s"' % (k, fmt(p[k])) for k in PARAM_ORDER)
            strat.append('    <level level-id="%d">' % l)
            if (g, l) == (1, 1):
                strat.append('      <param %s>' % attrs)
                strat.append('      </param>')
            else:
                strat.append('      <param %s/>' % attrs)
            strat.append('    </level>')
        rail.append('  </gate>')
        strat.append('  </gate>')
    rail.append('</project>')
    strat.append('</project>')
    with open(os.path.join(data_dir, "Game_Xmldata.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(rail) + "\n")
    with open(os.path.join(data_dir, "Game_XmlStrategyData.xml"), "w", encoding="utf-8") as f:
        f.write("\ufeff" + '<?xml version="1.0" encoding="utf-8"?>\n' + "\n".join(strat) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--svg", help="folder for previews")
    ap.add_argument("--only", help="gate-level to check and draw, e.g. 2-3")
    ap.add_argument("--write", action="store_true", help="write the data files")
    args = ap.parse_args()
    levels = LEVELS()
    problems = []
    params = {}
    for (g, l), level in sorted(levels.items()):
        if args.only and args.only != "%d-%d" % (g, l):
            continue
        resolve_tunnels(level)
        check("%d-%d" % (g, l), level, problems)
        lengths = [len(r.table) for r in level.rails]
        print("%d-%d: rails %s tunnels %s, lanes %.1f apart at the least" % (
            g, l, lengths, [r.tunnels for r in level.rails], LANE_GAPS[tuple(id(r) for r in level.rails)][0]))
        p = params[(g, l)] = params_for(g, l, level)
        pace = playtest.pace_needed(lengths, p)
        outcome, seconds = playtest.play(lengths, p, playtest.GOOD)
        print("     speed %s, danger zone %s balls at %s, rush %s, bar %s, %s colours: a fair player needs "
              "%.2f shots a second; a good one %s in %.0f s, par %s" % (
                  p["moveSpeed"], p["downAreaBallNum"], p["downAreaSpeed"], p["rushBall"], p["maxScoreBarVal"],
                  len(p["ballClass"].split(",")), pace, outcome, seconds, p["bestTime"]))
        if pace > playtest.FAIR_PACE:
            # The estimate is rough; the autoplayer's balance report (tools/autoplay) has the last word.
            print("NOTE", "%d-%d: a fair player needs %.2f shots a second, more than %.1f" % (
                g, l, pace, playtest.FAIR_PACE))
        if args.svg:
            os.makedirs(args.svg, exist_ok=True)
            svg("%d-%d" % (g, l), level, os.path.join(args.svg, "level_%d_%d.svg" % (g, l)))
    for p in problems:
        print("PROBLEM", p)
    if args.write:
        if problems or args.only:
            sys.exit("not written: fix the problems first (and check all levels)")
        root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "data")
        os.makedirs(root, exist_ok=True)
        write_files(levels, params, root)
        print("written")


if __name__ == "__main__":
    main()
