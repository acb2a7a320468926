#!/usr/bin/env python3
"""Makes the ECON cruise Mach tables that the aircraft's data does not give in full.

The 35000 ft table is the aircraft's own; at 43000 ft the cost index 999 and LRC rows
are given, at 5000 ft the cost index 0 and LRC rows, and at 20000, 15000, 10000 and
5000 ft the speed limit where the high cost-index rows saturate. Everything else is
made here, in calibrated airspeed, where ECON speeds vary little with altitude:

  * each altitude has a slowest row (cost index 0) L(W), a fastest row (cost index
    999) H(W) and an LRC row, as functions of gross weight W;
  * a cost index c sits at the fraction phi(c) between them, phi taken from the
    35000 ft table (the mean over its weights): CAS = L + phi (H - L);
  * between the anchor altitudes the rows are straight lines in W whose ends move
    linearly with altitude, so every made row is monotone in weight; H >= L keeps
    every column monotone in cost index;
  * the result is converted to Mach at the table's altitude, held below the speed
    limit (355 KCAS, the given saturation values) and within 0.369..0.870, and
    rounded to three decimals.

The given rows are kept exactly. Run it to print the C++ tables; the output is
pasted into econ_mach_tables.cpp. Not part of the build.
"""
import math

A0 = 661.4786
A0_ROOT5 = 1479.111


def delta(h):
    if h <= 36089.24:
        return (1 - 6.8755856e-6 * h) ** 5.2558797
    return 6.6832396 * math.exp(-4.806346e-05 * (h - 36089.24)) / 29.92126


def mach_to_cas(m, h):
    a = (1 + m * m / 5) ** 3.5
    return A0_ROOT5 * math.sqrt(((a - 1) * delta(h) + 1) ** (2 / 7) - 1)


def cas_to_mach(v, h):
    a = (1 + (v / A0) ** 2 / 5) ** 3.5
    return math.sqrt(((1 / delta(h)) * (a - 1) + 1) ** (2 / 7) * 5 - 5)


KEYS = [999, 600, 300, 200, 150, 100, 80, 60, 40, 20, 0]
W35 = [220, 250, 280, 320, 350, 400]
T35 = [
    [0.870, 0.862, 0.856, 0.844, 0.836, 0.822],
    [0.857, 0.852, 0.846, 0.838, 0.832, 0.821],
    [0.843, 0.838, 0.834, 0.826, 0.820, 0.810],
    [0.836, 0.832, 0.828, 0.820, 0.815, 0.805],
    [0.826, 0.824, 0.822, 0.816, 0.810, 0.800],
    [0.810, 0.813, 0.814, 0.810, 0.805, 0.792],
    [0.800, 0.806, 0.808, 0.806, 0.801, 0.788],
    [0.788, 0.796, 0.801, 0.802, 0.797, 0.784],
    [0.760, 0.783, 0.792, 0.795, 0.792, 0.780],
    [0.748, 0.766, 0.779, 0.786, 0.785, 0.775],
    [0.708, 0.736, 0.757, 0.774, 0.776, 0.769],
    [0.752, 0.780, 0.796, 0.802, 0.801, 0.792],
]
W43 = [220, 240, 280]
H43 = [0.850, 0.838, 0.820]        # given
LRC43 = [0.802, 0.802, 0.789]      # given
L43 = [0.790, 0.790, 0.776]        # ours: just below LRC, non-increasing like H
W5 = [200, 260, 320, 400]
L5 = [0.369, 0.423, 0.472, 0.529]  # given
LRC5 = [0.405, 0.458, 0.511, 0.574]  # given
H_LOW_CAS = 420.0                  # ours: the unlimited fastest speed at low altitude
SATURATION = {20000: 0.763, 15000: 0.697, 10000: 0.638, 5000: 0.584}   # given
LIMIT_CAS = 355.0                  # the speed limit those values stand for
MACH_MIN, MACH_MAX = 0.369, 0.870

TABLES = [
    (43000, [220, 240, 280], KEYS),
    (41000, [220, 240, 260, 300], KEYS),
    (39000, [220, 250, 280, 310, 330], KEYS),
    (37000, [220, 250, 280, 320, 365], KEYS),
    (35000, W35, KEYS),
    (33000, [220, 250, 280, 320, 360, 400], KEYS),
    (31000, [220, 250, 280, 320, 360, 400], KEYS),
    (29000, [220, 280, 340, 400], KEYS),
    (28000, [220, 260, 300, 360, 400], KEYS),
    (27000, [220, 260, 300, 340, 400], KEYS),
    (25000, [220, 280, 340, 400], [999, 450, 300, 200, 150, 100, 80, 60, 40, 20, 0]),
    (20000, [220, 280, 340, 400], KEYS),
    (15000, [220, 280, 340, 400], [999, 600, 300, 200, 120, 100, 80, 60, 40, 20, 0]),
    (10000, [200, 260, 320, 400], KEYS),
    (5000, W5, KEYS),
]


def fit(ws, vs):
    """Least-squares line through (w, v): returns (slope, intercept)."""
    n = len(ws)
    mw, mv = sum(ws) / n, sum(vs) / n
    sxx = sum((w - mw) ** 2 for w in ws)
    slope = sum((w - mw) * (v - mv) for w, v in zip(ws, vs)) / sxx if sxx else 0.0
    return slope, mv - slope * mw


def line_at(line, w):
    return line[0] * w + line[1]


def lerp_line(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def cas_row(machs, h):
    return [mach_to_cas(m, h) for m in machs]


# phi(c) from the 35000 ft table, in CAS.
cas35 = [cas_row(r, 35000) for r in T35]
PHI = {}
for i, k in enumerate(KEYS):
    fr = [(cas35[i][j] - cas35[10][j]) / (cas35[0][j] - cas35[10][j]) for j in range(len(W35))]
    PHI[k] = sum(fr) / len(fr)


def phi(c):
    if c in PHI:
        return PHI[c]
    hi = max(k for k in KEYS if k < c) if c > 0 else 0
    lo = min(k for k in KEYS if k > c)
    return PHI[hi] + (PHI[lo] - PHI[hi]) * (c - hi) / (lo - hi)


L35 = fit(W35, cas35[10])
H35 = fit(W35, cas35[0])
LRC35 = fit(W35, cas35[11])
L43c = fit(W43, cas_row(L43, 43000))
H43c = fit(W43, cas_row(H43, 43000))
LRC43c = fit(W43, cas_row(LRC43, 43000))
L5c = fit(W5, cas_row(L5, 5000))
LRC5c = fit(W5, cas_row(LRC5, 5000))
H25 = (0.0, H_LOW_CAS)


def anchor_lines(h):
    """The L, H and LRC lines (CAS against weight) at altitude h."""
    if h >= 35000:
        t = (h - 35000) / 8000
        return lerp_line(L35, L43c, t), lerp_line(H35, H43c, t), lerp_line(LRC35, LRC43c, t)
    t = (h - 5000) / 30000
    high = H25 if h <= 25000 else lerp_line(H25, H35, (h - 25000) / 10000)
    return lerp_line(L5c, L35, t), high, lerp_line(LRC5c, LRC35, t)


def limit_mach(h):
    return SATURATION.get(h, min(MACH_MAX, cas_to_mach(LIMIT_CAS, h)))


def finish(mach, h):
    return round(max(MACH_MIN, min(limit_mach(h), MACH_MAX, mach)), 3)


def make_table(h, ws, keys):
    if h == 35000:
        return T35
    rows = []
    if h in (43000, 5000):
        lows = cas_row(L43 if h == 43000 else L5, h)
        highs = cas_row(H43, h) if h == 43000 else [H_LOW_CAS] * len(ws)
        for k in keys:
            rows.append([finish(cas_to_mach(lo + phi(k) * (hi - lo), h), h) for lo, hi in zip(lows, highs)])
        if h == 43000:
            rows[0] = H43[:]
        else:
            rows[10] = L5[:]
        rows.append(LRC43[:] if h == 43000 else LRC5[:])
        return rows
    low, high, lrc = anchor_lines(h)
    for k in keys:
        rows.append([finish(cas_to_mach(line_at(low, w) + phi(k) * (line_at(high, w) - line_at(low, w)), h), h)
                     for w in ws])
    rows.append([finish(cas_to_mach(line_at(lrc, w), h), h) for w in ws])
    return rows


def check(h, ws, keys, rows):
    for r in rows:
        assert all(MACH_MIN <= v <= MACH_MAX for v in r), (h, r)
        inc = all(a <= b for a, b in zip(r, r[1:]))
        dec = all(a >= b for a, b in zip(r, r[1:]))
        assert inc or dec or h == 35000, (h, r)
    for j in range(len(ws)):
        col = [rows[i][j] for i in range(11)]
        assert all(a >= b for a, b in zip(col, col[1:])), (h, j, col)


def main():
    for h, ws, keys in TABLES:
        rows = make_table(h, ws, keys)
        check(h, ws, keys, rows)
        origin = "aircraft data" if h == 35000 else "derived"
        print(f"// {h} ft ({origin})")
        print(f"static const float kEcon{h}[12][{len(ws) + 1}] = {{")
        for k, r in zip(keys + [-1], rows):
            print("    {%5d, %s}," % (k, ", ".join("%.3f" % v for v in r)))
        print("};")


if __name__ == "__main__":
    main()
