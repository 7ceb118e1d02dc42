"""The report page of tools/simulate.py: per configuration the headline
figures and their distributions (matplotlib charts drawn as SVG inside the
page, so it opens offline), and for two or more configurations each
headline difference from the first one with a 95% bootstrap confidence
interval, in plain words.

Terms, as the page defines them: full-screen ads are the interstitial and
app-open ads, the ones the player did not ask for; rewarded ads are counted
apart. Sessions are paired by seed: session k of every configuration is the
same simulated person, so the bootstrap resamples the pairs.
"""
import html
import io
import json
import math
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

# Text stays text (the page's font), and the same figures give the same page.
matplotlib.rcParams.update({"svg.fonttype": "none", "svg.hashsalt": "teller-day", "font.family": "DejaVu Sans"})

RESAMPLES = 2000
CLOSE_SECONDS = 60
TASKS = ["balance inquiry", "locker room", "account statement", "loan application", "bill payment",
         "cash deposit", "ATM card application", "cash deposit"]
COLOURS = ["#1F5F6B", "#C9A24A", "#D9534F", "#4CAF50", "#8FD3F4", "#2B2B2B"]
IMPOSED = ("interstitial", "app_open")


# ---- the figures ----

def close_pairs(ads, formats):
    """(ads within CLOSE_SECONDS of the previous one, pairs of consecutive ads) among `formats`."""
    times = [a["at"] for a in ads if a["format"] in formats]
    gaps = [b - a for a, b in zip(times, times[1:])]
    return sum(g < CLOSE_SECONDS for g in gaps), len(gaps)


# Each headline figure is a ratio of sums over sessions: sum(num) / sum(den) * scale.
# key, title, unit, per-session (num, den), scale, how to write a change
FIGURES = [
    ("ads_per_10min", "full-screen ads per 10 minutes", "",
     lambda s: (s["interstitials"] + s["app_opens"], s["play_seconds"]), 600,
     ("{b} shows {x} fewer full-screen ads per 10 minutes than {a}",
      "{b} shows {x} more full-screen ads per 10 minutes than {a}")),
    ("minutes_per_customer", "minutes per customer", "min",
     lambda s: (sum(c["seconds"] for c in s["customers"]), len(s["customers"])), 1 / 60,
     ("A customer takes {x} less time under {b} than under {a}",
      "A customer takes {x} longer under {b} than under {a}")),
    ("first_ad_minutes", "minutes to the first full-screen ad (sessions that met one)", "min",
     lambda s: (s["first_ad_seconds"] or 0, 0 if s["first_ad_seconds"] is None else 1), 1 / 60,
     ("The first full-screen ad comes {x} sooner under {b} than under {a}",
      "The first full-screen ad comes {x} later under {b} than under {a}")),
    ("longest_ad_free_minutes", "longest stretch without a full-screen ad", "min",
     lambda s: (s["longest_ad_free_seconds"], 1), 1 / 60,
     ("The longest stretch without a full-screen ad is {x} shorter under {b} than under {a}",
      "The longest stretch without a full-screen ad is {x} longer under {b} than under {a}")),
    ("reward_uptake", "rewarded offers taken and rewarded", "%",
     lambda s: (s["rewards"], s["reward_offers"]), 100,
     ("Players earn {x} fewer of the rewarded offers they see under {b} than under {a}",
      "Players earn {x} more of the rewarded offers they see under {b} than under {a}")),
    ("revenue_per_hour", "revenue per player-hour", "USD",
     lambda s: (s["revenue_usd"], s["play_seconds"]), 3600,
     ("{b} earns {x} less per player-hour than {a}", "{b} earns {x} more per player-hour than {a}")),
    ("close_ads_share", f"full-screen ads within {CLOSE_SECONDS} s of the one before", "%",
     lambda s: close_pairs(s["ads"], IMPOSED), 100,
     (f"{{b}} has {{x}} fewer full-screen ads within {CLOSE_SECONDS} s of the one before than {{a}}",
      f"{{b}} has {{x}} more full-screen ads within {CLOSE_SECONDS} s of the one before than {{a}}")),
]


def sums(sessions, per):
    num = np.array([per(s)[0] for s in sessions], dtype=float)
    den = np.array([per(s)[1] for s in sessions], dtype=float)
    return num, den


def ratio(num, den, scale):
    d = den.sum()
    return float(num.sum() / d * scale) if d > 0 else None


def headline(sessions):
    out = {}
    for key, _, _, per, scale, _ in FIGURES:
        out[key] = ratio(*sums(sessions, per), scale)
    out["sessions"] = len(sessions)
    out["sessions_with_close_ads"] = sum(close_pairs(s["ads"], IMPOSED)[0] > 0 for s in sessions)
    out["close_any_share"] = ratio(*sums(sessions, lambda s: close_pairs(
        s["ads"], IMPOSED + ("rewarded",))), 100)
    out["sessions_without_ads"] = sum(s["first_ad_seconds"] is None for s in sessions)
    out["stopped"] = sum(bool(s["stopped"]) for s in sessions)
    out["sessions_with_any_ad"] = sum(bool(s["banner_seconds"] or s["ads"]) for s in sessions)
    out["rewarded_per_10min"] = ratio(*sums(sessions, lambda s: (s["rewarded"], s["play_seconds"])), 600)
    rates = [600 * (s["interstitials"] + s["app_opens"]) / s["play_seconds"] for s in sessions if s["play_seconds"] > 0]
    out["ads_per_10min_session_mean"] = float(np.mean(rates)) if rates else None
    out["sessions_over_one_ad_per_3min"] = sum(r > 600 / 180 for r in rates)
    return out


def bootstrap_change(base, other, per, scale, seed):
    """The relative change of `other` from `base` and its 95% interval, resampling the seed pairs."""
    n = min(len(base), len(other))
    bn, bd = sums(base[:n], per)
    on, od = sums(other[:n], per)
    point_base, point_other = ratio(bn, bd, scale), ratio(on, od, scale)
    if not point_base or point_other is None:
        return None
    rng = np.random.default_rng(seed)
    changes = []
    for start in range(0, RESAMPLES, 200):
        idx = rng.integers(0, n, size=(min(200, RESAMPLES - start), n))
        b = bn[idx].sum(1) / bd[idx].sum(1)
        o = on[idx].sum(1) / od[idx].sum(1)
        with np.errstate(divide="ignore", invalid="ignore"):
            changes.append(o / b - 1)
    c = np.concatenate(changes)
    c = c[np.isfinite(c)]
    if len(c) < RESAMPLES * 0.9:
        return None
    lo, hi = np.percentile(c, [2.5, 97.5])
    return {"change": point_other / point_base - 1, "low": float(lo), "high": float(hi)}


def percent(x):
    v = abs(x) * 100
    return f"{v:.0f}%" if v >= 10 else f"{v:.1f}%"


def sentence(template, a, b, d):
    """"B shows 38% fewer full-screen ads per 10 minutes than A, 95% CI 31-45%"."""
    less, more = template
    down = d["change"] < 0
    text = (less if down else more).format(a=a, b=b, x=percent(d["change"]))
    lo, hi = d["low"], d["high"]
    if (lo < 0) == (hi < 0) and lo != 0 and hi != 0:
        near, far = sorted((abs(lo), abs(hi)))
        return f"{text}, 95% CI {percent(near)[:-1]}-{percent(far)}.", True
    word_lo = less.split("{x} ")[1].split()[0]
    word_hi = more.split("{x} ")[1].split()[0]
    return (f"{text}, but the 95% CI runs from {percent(lo)} {word_lo} to {percent(hi)} {word_hi}: "
            "no clear difference.", False)


# ---- the charts ----

def svg_of(fig, name):
    buf = io.StringIO()
    fig.savefig(buf, format="svg", metadata={"Date": None}, bbox_inches="tight")
    plt.close(fig)
    text = buf.getvalue()
    return text[text.index("<svg"):]


def marks(artists, name):
    for k, a in enumerate(artists):
        a.set_gid(f"mark-{name}-{k}")


def histogram(name, title, xlabel, values_by_config, labels, bins=30, lo=None, hi=None):
    fig, ax = plt.subplots(figsize=(7, 3.2))
    values = [np.asarray(v, dtype=float) for v in values_by_config]
    alls = np.concatenate([v for v in values if len(v)]) if any(len(v) for v in values) else np.array([0.0])
    lo = float(np.min(alls)) if lo is None else lo
    hi = float(np.max(alls)) if hi is None else hi
    if hi <= lo:
        hi = lo + 1
    edges = np.linspace(lo, hi, bins + 1)
    drawn = []
    for k, (v, label) in enumerate(zip(values, labels)):
        if not len(v):
            continue
        _, _, patches = ax.hist(np.clip(v, lo, hi), bins=edges, histtype="stepfilled", alpha=0.45,
                                color=COLOURS[k % len(COLOURS)], edgecolor=COLOURS[k % len(COLOURS)],
                                label=f"{label} (n={len(v)})", density=True)
        drawn += list(patches)
        ax.axvline(float(np.mean(v)), color=COLOURS[k % len(COLOURS)], linestyle="--", linewidth=1.2)
    marks(drawn, name)
    ax.set_xlabel(xlabel)
    ax.set_ylabel("share of the " + ("sessions" if "customer" not in name else "customers"))
    ax.set_yticks([])
    ax.set_title(title, loc="left", fontsize=11)
    if drawn:
        ax.legend(frameon=False, fontsize=9)
    else:
        ax.text(0.5, 0.5, "nothing to show in any session", transform=ax.transAxes, ha="center")
    ax.spines[["top", "right", "left"]].set_visible(False)
    return svg_of(fig, name)


def task_boxes(name, per_config, labels):
    names = sorted({t for tasks in per_config for t in tasks}, key=lambda t: TASKS.index(t))
    fig, ax = plt.subplots(figsize=(7, 0.5 + 0.45 * len(names) * max(1, len(labels))))
    width = 0.8 / max(1, len(labels))
    drawn = []
    for k, (tasks, label) in enumerate(zip(per_config, labels)):
        pos = [i + (k - (len(labels) - 1) / 2) * width for i in range(len(names))]
        data = [tasks.get(t, [np.nan]) for t in names]
        b = ax.boxplot(data, positions=pos, widths=width * 0.85, vert=False, patch_artist=True, showfliers=False,
                       manage_ticks=False)
        for box in b["boxes"]:
            box.set_facecolor(COLOURS[k % len(COLOURS)])
            box.set_alpha(0.6)
        drawn += b["boxes"]
        ax.plot([], [], color=COLOURS[k % len(COLOURS)], linewidth=6, alpha=0.6, label=label)
    marks(drawn, name)
    ax.set_yticks(range(len(names)), names)
    ax.invert_yaxis()
    ax.set_xlabel("minutes in the task scene")
    ax.set_title("minutes per task", loc="left", fontsize=11)
    ax.legend(frameon=False, fontsize=9)
    ax.spines[["top", "right"]].set_visible(False)
    return svg_of(fig, name)


def charts(labels, results):
    def per_session(f):
        return [[f(s) for s in sessions if f(s) is not None] for sessions in results]

    def rate(count, s, per):
        return count * per / s["play_seconds"] if s["play_seconds"] > 0 else None

    out = []
    out.append(("customer_minutes", "Minutes per customer, from the lobby door to Continue",
                histogram("customer_minutes", "minutes per customer", "minutes",
                          [[c["seconds"] / 60 for s in sessions for c in s["customers"]] for sessions in results],
                          labels)))
    tasks = []
    for sessions in results:
        t = {}
        for s in sessions:
            for c in s["customers"]:
                if 0 <= c["task"] < len(TASKS):
                    t.setdefault(TASKS[c["task"]], []).append(c["task_seconds"] / 60)
        tasks.append(t)
    out.append(("task_minutes", "Minutes per task: the middle half of the customers in the box, the whiskers 1.5 "
                "boxes out", task_boxes("task_minutes", tasks, labels)))
    out.append(("ads_per_10min", "Full-screen ads (interstitial and app-open) per 10 minutes of each session",
                histogram("ads_per_10min", "full-screen ads per 10 minutes", "ads per 10 minutes",
                          per_session(lambda s: rate(s["interstitials"] + s["app_opens"], s, 600)), labels, lo=0)))
    out.append(("first_ad", "Minutes to the first full-screen ad, in the sessions that met one",
                histogram("first_ad", "minutes to the first full-screen ad", "minutes",
                          per_session(lambda s: None if s["first_ad_seconds"] is None else s["first_ad_seconds"] / 60),
                          labels, lo=0)))
    out.append(("ad_free", "The longest stretch of each session without a full-screen ad",
                histogram("ad_free", "longest stretch without a full-screen ad", "minutes",
                          per_session(lambda s: s["longest_ad_free_seconds"] / 60), labels, lo=0)))
    out.append(("reward_uptake", "Share of the rewarded offers each player saw that ended in a reward",
                histogram("reward_uptake", "rewarded offers taken and rewarded", "share of the offers seen",
                          per_session(lambda s: s["rewards"] / s["reward_offers"] if s["reward_offers"] else None),
                          labels, bins=20, lo=0, hi=1)))
    out.append(("revenue", "What the ads of each session earn per hour of play, at the ad network's prices",
                histogram("revenue", "revenue per player-hour", "USD per hour",
                          per_session(lambda s: rate(s["revenue_usd"], s, 3600)), labels, lo=0)))
    return out


# ---- the page ----

def shown(key, v):
    if v is None:
        return "none"
    if key in ("ads_per_10min", "ads_per_10min_session_mean"):
        return f"{v:.2f}"
    if key == "revenue_per_hour":
        return f"{v:.3f}"
    if key in ("reward_uptake", "close_ads_share", "close_any_share"):
        return f"{v:.1f}"
    return f"{v:.1f}"


def settings_rows(settings):
    rows = []
    for s in settings:
        locs = str(s.get("adLocations", ""))
        on = [str(k + 1) for k, e in enumerate(locs.split("_")) if e != "0"] if locs else []
        formats = [f for f in ("banner", "mrec", "interstitial", "rewarded", "appopen")
                   if str(s.get("show_" + f + "_ad", "")).lower() in ("true", "1")]
        rows.append({"locations": ", ".join(on) or "none", "formats": ", ".join(formats) or "none",
                     "interstitial": s.get("interstitialRetryDelay", "?"), "rewarded": s.get("rewardedRetryDelay", "?")})
    return rows


def write_report(out, labels, results, settings, run):
    figures = {label: headline(sessions) for label, sessions in zip(labels, results)}
    differences = []
    for c in range(1, len(labels)):
        for n, (key, _, _, per, scale, words) in enumerate(FIGURES):
            d = bootstrap_change(results[0], results[c], per, scale, seed=1000 * c + n)
            if d is None:
                continue
            text, clear = sentence(words, labels[0], labels[c], d)
            differences.append(dict(d, figure=key, config=labels[c], base=labels[0], text=text, clear=clear))
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump({"run": run, "configs": labels, "figures": figures, "differences": differences}, f, indent=1,
                  sort_keys=True)

    e = html.escape
    rows = []
    for key, title, unit, *_ in FIGURES:
        cells = "".join(
            f'<td data-figure="{key}" data-config="{e(lab)}" data-value="{"" if figures[lab][key] is None else repr(figures[lab][key])}">'
            f'{shown(key, figures[lab][key])}</td>' for lab in labels)
        rows.append(f"<tr><th>{e(title)}{' (' + unit + ')' if unit else ''}</th>{cells}</tr>")
    extra = [("full-screen ads per 10 minutes, the mean of the sessions' own", "ads_per_10min_session_mean"),
             ("sessions with more than one full-screen ad per 3 minutes", "sessions_over_one_ad_per_3min"),
             ("rewarded ads per 10 minutes", "rewarded_per_10min"),
             (f"ads within {CLOSE_SECONDS} s of the one before, rewarded ads counted too (%)", "close_any_share"),
             (f"sessions with two full-screen ads within {CLOSE_SECONDS} s", "sessions_with_close_ads"),
             ("sessions without a full-screen ad", "sessions_without_ads"),
             ("sessions stopped by a fault of the game", "stopped"),
             ("sessions with any ad, a banner included (none: the game refused the settings)",
              "sessions_with_any_ad")]
    for title, key in extra:
        cells = "".join(f'<td data-figure="{key}" data-config="{e(lab)}" '
                        f'data-value="{"" if figures[lab][key] is None else repr(figures[lab][key])}">'
                        f'{shown(key, figures[lab][key]) if isinstance(figures[lab][key], float) else figures[lab][key]}'
                        f'</td>' for lab in labels)
        rows.append(f"<tr><th>{e(title)}</th>{cells}</tr>")
    heads = "".join(f"<th>{e(lab)}</th>" for lab in labels)
    srows = settings_rows(settings)
    setting_table = "".join(
        f"<tr><th>{e(lab)}</th><td>{e(r['locations'])}</td><td>{e(r['formats'])}</td>"
        f"<td>{e(str(r['interstitial']))}</td><td>{e(str(r['rewarded']))}</td></tr>" for lab, r in zip(labels, srows))
    diff_items = "".join(
        f'<li data-figure="{d["figure"]}" data-config="{e(d["config"])}" data-change="{d["change"]!r}" '
        f'data-low="{d["low"]!r}" data-high="{d["high"]!r}" class="{"clear" if d["clear"] else "unclear"}">'
        f'{e(d["text"])}</li>' for d in differences)
    chart_html = "".join(
        f'<figure class="chart" data-chart="{name}">{svg}<figcaption>{e(caption)}</figcaption></figure>'
        for name, caption, svg in charts(labels, results))
    compare = (f"<h2>Differences from {e(labels[0])}</h2><p>Each change with its 95% bootstrap confidence interval "
               f"({RESAMPLES} resamples of the {run['sessions']} seed pairs).</p><ul class=\"differences\">{diff_items}</ul>"
               if len(labels) > 1 else "")
    page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Teller Day: simulated sessions</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
body {{ font-family: "DejaVu Sans", sans-serif; color: #2B2B2B; background: #F6EEDC; margin: 2em auto; max-width: 60em;
        padding: 0 1em; }}
h1, h2 {{ color: #1F5F6B; }}
table {{ border-collapse: collapse; margin: 1em 0; background: white; }}
th, td {{ border: 1px solid #C9A24A; padding: 0.3em 0.7em; text-align: left; }}
td {{ text-align: right; font-variant-numeric: tabular-nums; }}
ul.differences li {{ margin: 0.4em 0; }}
li.unclear {{ color: #6B5A3A; }}
figure.chart {{ background: white; margin: 1.5em 0; padding: 0.5em; border: 1px solid #C9A24A; }}
figure.chart svg {{ max-width: 100%; height: auto; }}
figcaption {{ font-size: 0.9em; color: #6B5A3A; }}
</style></head><body>
<h1>Simulated sessions</h1>
<p>{run['sessions']} sessions per configuration of the <b>{e(str(run['player']))}</b> player, each serving at most
{run['customers']} customers before the player leaves, seeds {run['first_seed']} to {run['first_seed'] + run['sessions'] - 1}.
Full-screen ads are the interstitial and app-open ads, the ones the player did not ask for; rewarded ads are counted
apart. Times are play time, ads included.</p>
<h2>Configurations</h2>
<table><tr><th></th><th>ad locations on</th><th>formats on</th><th>interstitial reload delay (s)</th>
<th>rewarded reload delay (s)</th></tr>{setting_table}</table>
<h2>Headline figures</h2>
<table class="figures"><tr><th></th>{heads}</tr>{''.join(rows)}</table>
{compare}
<h2>Distributions</h2>
<p>Each configuration in its colour; the dashed line is its mean.</p>
{chart_html}
</body></html>
"""
    path = os.path.join(out, "report.html")
    with open(path, "w") as f:
        f.write(page)
    return path
