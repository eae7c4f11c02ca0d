#!/usr/bin/env python3
"""Generates data/refrig/refrig_table.inc: the saturation coefficients of the 40 refrigerant
codes and the two tables of the custom refrigerant RX.

Form: ln(p) = A + B / (t + C), p in bar absolute, t in degrees Celsius.

Rows marked "kept" are the product's own coefficients and are copied as they stand. Every other
row is fitted here: the saturation curve of the fluid is computed with the Peng-Robinson equation
of state from its critical temperature and pressure and its acentric factor (published property
data); for blends the acentric factor is chosen so that the curve passes through the blend's
normal boiling point (the middle of its glide) -- a pseudo-pure description. The three Antoine
coefficients are then fitted by least squares on ln(p) over -50..+60 degrees C (or up to 3 K
below the critical point when that is lower).

Run: python3 data/refrig/gen_refrig.py > data/refrig/refrig_table.inc
The accuracy report goes to standard error. Standard library only.
"""
import math
import sys

R = 8.314462618

# code, name, Tc [degC], Pc [bar], omega (None: from the normal boiling point), NBP [degC] or None
FLUIDS = [
    (0, "R12", 111.97, 41.36, 0.1795, None),
    (1, "R13", 28.86, 38.79, 0.1723, None),
    (2, "R13b1", 66.93, 39.56, 0.1803, None),
    (3, "R22", 96.15, 49.90, 0.2208, None),
    (4, "R23", 26.14, 48.32, 0.263, None),
    (5, "R32", 78.11, 57.82, 0.2769, None),
    (6, "R114", 145.68, 32.57, 0.2523, None),
    (7, "R123", 183.68, 36.62, 0.2819, None),
    (8, "R125", 66.02, 36.18, 0.3052, None),
    (9, "R134a", 101.06, 40.59, 0.3268, None),
    (10, "R142b", 137.11, 40.55, 0.2321, None),
    (11, "R152a", 113.26, 45.17, 0.2752, None),
    (12, "R170", 32.17, 48.72, 0.0995, None),
    (13, "R227", 101.75, 29.25, 0.357, None),
    (14, "R290", 96.74, 42.51, 0.1521, None),
    (15, "R401A", 108.0, 46.0, None, -30.0),
    (16, "R401B", 106.1, 46.8, None, -31.8),
    (17, "R402A", 75.5, 42.3, None, -48.1),
    (18, "R402B", 82.6, 45.3, None, -46.0),
    (19, "R403B", 73.1, 42.7, None, -49.4),
    (20, "R404A", 72.1, 37.3, None, -46.2),
    (21, "R407A", 82.3, 45.2, None, -42.0),
    (22, "R407B", 74.4, 41.6, None, -45.2),
    (23, "R407C", 86.0, 46.3, None, -40.3),
    (24, "R407F", 82.7, 47.5, None, -42.9),
    (25, "R408A", 83.1, 43.4, None, -45.3),
    (26, "R409A", 107.0, 46.8, None, -31.5),
    (27, "R410A", 71.3, 49.0, None, -51.5),
    (28, "R413A", 96.6, 39.1, None, -31.2),
    (29, "R417A", 87.0, 40.4, None, -37.4),
    (30, "R422D", 79.6, 39.0, None, -40.8),
    (31, "R500", 102.1, 41.7, None, -33.6),
    (32, "R502", 82.2, 40.75, None, -45.4),
    (33, "R503", 19.5, 43.3, None, -87.8),
    (34, "R507", 70.6, 37.1, None, -46.7),
    (35, "R600", 151.98, 37.96, 0.201, None),
    (36, "R600a", 134.66, 36.29, 0.184, None),
    (37, "R717", 132.25, 113.33, 0.256, None),
    (38, "R744", 30.98, 73.77, 0.2239, None),
    (39, "R1270", 91.06, 45.55, 0.146, None),
]

# The product's own coefficient rows.
KEPT = {
    0: (9.16371, -1964.26, 244.445),
    3: (9.54024, -1938.42, 244.296),
    9: (9.85263, -2127.77, 242.389),
    20: (10.1371, -2186.78, 262.077),
    37: (10.58284, -2226.36, 243.968),
    38: (11.0909, -2136.37, 283.343),
}


def pr_ln_fugacity_coeff(z, a_, b_):
    s2 = math.sqrt(2.0)
    return (z - 1 - math.log(z - b_) -
            a_ / (2 * s2 * b_) * math.log((z + (1 + s2) * b_) / (z + (1 - s2) * b_)))


def cubic_roots(c2, c1, c0):
    """Real roots of z^3 + c2 z^2 + c1 z + c0."""
    q = (3 * c1 - c2 * c2) / 9
    r = (9 * c2 * c1 - 27 * c0 - 2 * c2 ** 3) / 54
    d = q ** 3 + r * r
    if d > 0:
        s = math.copysign(abs(r + math.sqrt(d)) ** (1 / 3), r + math.sqrt(d))
        t = math.copysign(abs(r - math.sqrt(d)) ** (1 / 3), r - math.sqrt(d))
        return [s + t - c2 / 3]
    th = math.acos(max(-1.0, min(1.0, r / math.sqrt(-q ** 3))))
    m = 2 * math.sqrt(-q)
    return sorted(m * math.cos((th + 2 * math.pi * k) / 3) - c2 / 3 for k in range(3))


def pr_psat(t_c, tc_c, pc_bar, omega):
    """Saturation pressure (bar) of the Peng-Robinson fluid at t_c degrees C."""
    T, Tc, Pc = t_c + 273.15, tc_c + 273.15, pc_bar * 1e5
    kappa = 0.37464 + 1.54226 * omega - 0.26992 * omega * omega
    alpha = (1 + kappa * (1 - math.sqrt(T / Tc))) ** 2
    a = 0.45724 * R * R * Tc * Tc / Pc * alpha
    b = 0.07780 * R * Tc / Pc
    # start from the Lee-Kesler estimate, then equal fugacities by successive substitution
    tr = T / Tc
    f0 = 5.92714 - 6.09648 / tr - 1.28862 * math.log(tr) + 0.169347 * tr ** 6
    f1 = 15.2518 - 15.6875 / tr - 13.4721 * math.log(tr) + 0.43577 * tr ** 6
    p = Pc * math.exp(f0 + omega * f1)
    for _ in range(500):
        A_ = a * p / (R * T) ** 2
        B_ = b * p / (R * T)
        roots = [z for z in cubic_roots(-(1 - B_), A_ - 3 * B_ * B_ - 2 * B_,
                                        -(A_ * B_ - B_ * B_ - B_ ** 3)) if z > B_]
        zl, zv = min(roots), max(roots)
        if zv - zl < 1e-9:
            # one root: nudge towards the two-phase region
            p *= 1.01 if zv > 0.3 else 0.99
            continue
        ratio = math.exp(pr_ln_fugacity_coeff(zl, A_, B_) - pr_ln_fugacity_coeff(zv, A_, B_))
        p *= ratio
        if abs(ratio - 1) < 1e-12:
            break
    return p / 1e5


def omega_for_nbp(tc, pc, nbp):
    lo, hi = -0.2, 1.0
    for _ in range(80):
        mid = (lo + hi) / 2
        # a larger acentric factor lowers the pressure at a given reduced temperature
        if pr_psat(nbp, tc, pc, mid) > 1.01325:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def fit_antoine(ts, ps):
    """Least squares of ln p = A + B / (t + C): linear in A, B for a given C; C by golden search."""
    lnp = [math.log(p) for p in ps]

    def solve(c):
        xs = [1 / (t + c) for t in ts]
        n = len(xs)
        sx, sy = sum(xs), sum(lnp)
        sxx = sum(x * x for x in xs)
        sxy = sum(x * y for x, y in zip(xs, lnp))
        bb = (n * sxy - sx * sy) / (n * sxx - sx * sx)
        aa = (sy - bb * sx) / n
        err = sum((aa + bb * x - y) ** 2 for x, y in zip(xs, lnp))
        return err, aa, bb

    lo, hi = max(150.0, -min(ts) + 20), 400.0
    g = (math.sqrt(5) - 1) / 2
    for _ in range(200):
        c1, c2 = hi - g * (hi - lo), lo + g * (hi - lo)
        if solve(c1)[0] < solve(c2)[0]:
            hi = c2
        else:
            lo = c1
    c = (lo + hi) / 2
    _, aa, bb = solve(c)
    return aa, bb, c


def antoine_p(row, t):
    a, b, c = row
    return math.exp(a + b / (t + c))


def fit_fluid(tc, pc, omega):
    t_hi = min(60.0, tc - 3.0)
    ts = [-50.0 + 0.5 * k for k in range(int((t_hi + 50.0) / 0.5) + 1)]
    ps = [pr_psat(t, tc, pc, omega) for t in ts]
    return fit_antoine(ts, ps), ts, ps


# ---- RX: a blend given by two tables; the product quotes some entries, the rest are filled
# from dew and bubble curves fitted through the quoted entries (the tables switch from the dew
# curve to the bubble curve at 50 degrees F / 100 psig).
RX_P_GIVEN = {0: -0.2, 1: 1.5, 2: 3.3, 3: 5.2, 22: 84.6, 23: 101.3, 41: 327.5, 42: 336.3}
RX_T_GIVEN = {0: -28.5, 1: -21.1, 2: -14.6, 23: 54.8, 24: 52.0, 80: 125.4}


def f_to_c(f):
    return (f - 32) / 1.8


def c_to_f(c):
    return c * 1.8 + 32


def psig_to_bar(p):
    return (p + 14.696) / 14.5038


def bar_to_psig(p):
    return p / 0.068948 - 14.696


def rx_curves():
    dew_t = [f_to_c(-40 + 4 * k) for k in (0, 1, 2, 3, 22)] + \
            [f_to_c(RX_T_GIVEN[k]) for k in (0, 1, 2, 23)]
    dew_p = [psig_to_bar(RX_P_GIVEN[k]) for k in (0, 1, 2, 3, 22)] + \
            [psig_to_bar(5 + 4 * k) for k in (0, 1, 2, 23)]
    dew = fit_antoine(dew_t, dew_p)
    # bubble side: few points, so keep the dew curve's C and fit A and B
    bub_t = [f_to_c(52), f_to_c(124), f_to_c(RX_T_GIVEN[24]), f_to_c(RX_T_GIVEN[80])]
    bub_p = [psig_to_bar(101.3), psig_to_bar(327.5), psig_to_bar(101), psig_to_bar(325)]
    c = dew[2]
    xs = [1 / (t + c) for t in bub_t]
    ys = [math.log(p) for p in bub_p]
    n = len(xs)
    sx, sy = sum(xs), sum(ys)
    sxx = sum(x * x for x in xs)
    sxy = sum(x * y for x, y in zip(xs, ys))
    bb = (n * sxy - sx * sy) / (n * sxx - sx * sx)
    aa = (sy - bb * sx) / n
    return dew, (aa, bb, c)


def rx_tables():
    dew, bub = rx_curves()
    ptab = []
    for k in range(43):
        tf = -40 + 4 * k
        if k in RX_P_GIVEN:
            ptab.append(RX_P_GIVEN[k])
            continue
        curve = dew if tf < 50 else bub
        ptab.append(round(bar_to_psig(antoine_p(curve, f_to_c(tf))), 1))
    ttab = []
    for k in range(81):
        p = 5 + 4 * k
        if k in RX_T_GIVEN:
            ttab.append(RX_T_GIVEN[k])
            continue
        a, b, c = dew if p < 100 else bub
        tcel = b / (math.log(psig_to_bar(p)) - a) - c
        ttab.append(round(c_to_f(tcel), 1))
    return ptab, ttab, dew, bub


def main():
    rows = {}
    report = []
    for code, name, tc, pc, omega, nbp in FLUIDS:
        om = omega if omega is not None else omega_for_nbp(tc, pc, nbp)
        fit, ts, ps = fit_fluid(tc, pc, om)
        fit_err = max(abs(antoine_p(fit, t) / p - 1) for t, p in zip(ts, ps))
        if code in KEPT:
            kept = KEPT[code]
            # how far the equation of state lies from the product's own curve
            dev = max(abs(p / antoine_p(kept, t) - 1) for t, p in zip(ts, ps))
            rows[code] = kept
            report.append(f"{name:6s} kept; EOS vs kept curve max {dev * 100:.2f}% "
                          f"(-50..{ts[-1]:.0f} C)")
        else:
            rows[code] = fit
            report.append(f"{name:6s} omega {om:.4f}; Antoine fit vs EOS max {fit_err * 100:.2f}%"
                          f" (-50..{ts[-1]:.0f} C)")
    ptab, ttab, dew, bub = rx_tables()
    print("// Generated by data/refrig/gen_refrig.py -- edit the script, not this file.")
    print("// Saturation coefficients ln(p[bar abs]) = A + B / (t[C] + C), one row per code 0..39.")
    print("constexpr Refrig_coeffs Refrig_coeff_table[40] = {")
    for code, name, *_ in FLUIDS:
        a, b, c = rows[code]
        print(f"    {{{a:.6g}f, {b:.6g}f, {c:.6g}f}},   // {code:2d} {name}")
    print("};")
    print("// RX: pressure (psig) by temperature, entry k for -40 + 4k degrees F.")
    print("constexpr float Refrig_rx_pres_by_temp[43] = {")
    for i in range(0, 43, 8):
        print("    " + ", ".join(f"{v:.1f}f" for v in ptab[i:i + 8]) + ",")
    print("};")
    print("// RX: temperature (degrees F) by pressure, entry k for 5 + 4k psig.")
    print("constexpr float Refrig_rx_temp_by_pres[81] = {")
    for i in range(0, 81, 8):
        print("    " + ", ".join(f"{v:.1f}f" for v in ttab[i:i + 8]) + ",")
    print("};")
    for line in report:
        print(line, file=sys.stderr)
    print(f"RX dew {dew}, bubble {bub}", file=sys.stderr)


if __name__ == "__main__":
    main()
