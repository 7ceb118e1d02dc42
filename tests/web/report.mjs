// Opens the simulation report (tools/simulate.py's DIR/report.html) in
// headless Chromium with every network request refused, and checks that it
// stands on its own: no console error, every chart drawn with marks, and the
// page's figures and differences what the session files say, computed here
// again from the sessions themselves.
//
//   node tests/web/report.mjs DIR [SHOT.png]
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';

const dir = path.resolve(process.argv[2] ?? '');
const shot = process.argv[3];
const page_ = path.join(dir, 'report.html');
if (!fs.existsSync(page_)) throw new Error(`no report at ${page_}`);

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const d of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const f = path.join(d, name);
      if (fs.existsSync(f)) return f;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// ---- the figures, from the sessions ----

const imposed = new Set(['interstitial', 'app_open']);
const sum = (xs) => xs.reduce((a, b) => a + b, 0);
function closePairs(ads) {
  const t = ads.filter((a) => imposed.has(a.format)).map((a) => a.at);
  let close = 0;
  for (let k = 1; k < t.length; ++k) close += t[k] - t[k - 1] < 60 ? 1 : 0;
  return [close, Math.max(0, t.length - 1)];
}
const per = {
  ads_per_10min: (s) => [s.interstitials + s.app_opens, s.play_seconds, 600],
  minutes_per_customer: (s) => [sum(s.customers.map((c) => c.seconds)), s.customers.length, 1 / 60],
  first_ad_minutes: (s) => [s.first_ad_seconds ?? 0, s.first_ad_seconds === null ? 0 : 1, 1 / 60],
  longest_ad_free_minutes: (s) => [s.longest_ad_free_seconds, 1, 1 / 60],
  reward_uptake: (s) => [s.rewards, s.reward_offers, 100],
  revenue_per_hour: (s) => [s.revenue_usd, s.play_seconds, 3600],
  close_ads_share: (s) => [...closePairs(s.ads), 100],
};
function figure(sessions, key) {
  const rows = sessions.map(per[key]);
  const den = sum(rows.map((r) => r[1]));
  return den > 0 ? (sum(rows.map((r) => r[0])) / den) * rows[0][2] : null;
}
const digits = { ads_per_10min: 2, revenue_per_hour: 3 };

const configs = {};
for (const f of fs.readdirSync(dir).filter((f) => f.endsWith('.jsonl'))) {
  configs[f.slice(0, -'.jsonl'.length)] = fs
    .readFileSync(path.join(dir, f), 'utf8')
    .split('\n')
    .filter(Boolean)
    .map((l) => JSON.parse(l));
}
if (Object.keys(configs).length === 0) throw new Error(`no session files in ${dir}`);

// ---- the page ----

const browser = await chromium.launch({ executablePath: findChromium(), headless: true });
const problems = [];
try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on('console', (m) => m.type() === 'error' && problems.push(`console error: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  // Offline: anything the page asks of the network is refused and counted.
  await page.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith('file:') || url.startsWith('data:')) return route.continue();
    problems.push(`the page asked for ${url}`);
    return route.abort();
  });
  await page.goto('file://' + page_);

  const charts = await page.$$eval('figure.chart', (figs) =>
    figs.map((f) => {
      const svg = f.querySelector('svg');
      const box = svg ? svg.getBoundingClientRect() : { width: 0, height: 0 };
      const marks = [...f.querySelectorAll('[id^="mark-"]')].filter((m) => {
        const b = m.getBoundingClientRect();
        return b.width > 0 && b.height > 0 && getComputedStyle(m).visibility !== 'hidden';
      });
      return { name: f.dataset.chart, width: box.width, height: box.height, marks: marks.length };
    }),
  );
  const expected = ['customer_minutes', 'task_minutes', 'ads_per_10min', 'first_ad', 'ad_free', 'reward_uptake', 'revenue'];
  const names = charts.map((c) => c.name);
  if (JSON.stringify(names) !== JSON.stringify(expected)) problems.push(`charts ${names} instead of ${expected}`);
  for (const c of charts)
    if (c.width < 100 || c.height < 50 || c.marks === 0) problems.push(`the chart ${c.name} drew nothing: ${JSON.stringify(c)}`);

  const cells = await page.$$eval('td[data-figure]', (tds) =>
    tds.map((t) => ({ figure: t.dataset.figure, config: t.dataset.config, value: t.dataset.value, text: t.textContent })),
  );
  let checked = 0;
  const figures = {};
  for (const [config, sessions] of Object.entries(configs)) {
    figures[config] = {};
    for (const key of Object.keys(per)) {
      const want = figure(sessions, key);
      figures[config][key] = want;
      const cell = cells.find((c) => c.figure === key && c.config === config);
      if (!cell) {
        problems.push(`no ${key} for ${config} on the page`);
        continue;
      }
      const text = want === null ? 'none' : want.toFixed(digits[key] ?? 1);
      if (cell.text !== text) problems.push(`${config} ${key}: the page says ${cell.text}, the sessions ${text}`);
      if (want !== null && Math.abs(Number(cell.value) - want) > 1e-9 * Math.max(1, Math.abs(want)))
        problems.push(`${config} ${key}: ${cell.value} on the page, ${want} from the sessions`);
      ++checked;
    }
  }

  const diffs = await page.$$eval('ul.differences li', (lis) =>
    lis.map((l) => ({ figure: l.dataset.figure, config: l.dataset.config, change: Number(l.dataset.change),
      low: Number(l.dataset.low), high: Number(l.dataset.high), text: l.textContent })),
  );
  const first = cells[0]?.config;  // the page's first column: what the others are compared with
  if (Object.keys(configs).length > 1 && diffs.length === 0) problems.push('no differences for two configurations');
  for (const d of diffs) {
    const a = figures[first]?.[d.figure], b = figures[d.config]?.[d.figure];
    const want = b / a - 1;
    if (!(Math.abs(d.change - want) < 1e-9)) problems.push(`${d.config} ${d.figure}: change ${d.change}, the sessions ${want}`);
    if (!(d.low <= d.change + 1e-12 && d.change <= d.high + 1e-12)) problems.push(`${d.figure}: the interval ${d.low}..${d.high} misses ${d.change}`);
    const pct = Math.abs(want) * 100;
    const said = pct >= 10 ? `${pct.toFixed(0)}%` : `${pct.toFixed(1)}%`;
    if (!d.text.includes(said) || !d.text.includes('95% CI')) problems.push(`"${d.text}" does not say ${said} with its 95% CI`);
    ++checked;
  }
  if (shot) await page.screenshot({ path: shot, fullPage: true });
  console.log(`report: charts=${charts.length} figures_checked=${checked} problems=${problems.length}`);
} finally {
  await browser.close();
}
if (problems.length) {
  for (const p of problems) console.error(p);
  process.exit(1);
}
