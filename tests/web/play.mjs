// Plays the web build in headless Chromium as its players would: a
// landscape phone and a 4:3 tablet by touch, a desktop by mouse. On each it
// accepts the privacy notice, serves the first customer, reloads and finds
// the next customer's task; it compares the canvas with the desktop build's
// screenshot of the same scene at the same size and time; on the phone it
// also starts a second visit with no network, checks that a new build takes
// over the old one's cache, asks Chromium whether the page installs as an
// app, and measures the main thread on a still screen. A few short runs
// check the storage: none at all, refused, and writes that fail for a while.
//
//   node tests/web/play.mjs SITE_DIR SHOTS_DIR DESKTOP_BINARY
//
// Every wait has a limit in real time and fails naming what it waited for.
// The page offers read-only looks at the scene (window.tellerDay.look: is an
// object seen, where would a finger touch it, its text); every action goes
// through the DevTools protocol's touch or mouse events.
import { chromium } from 'playwright-core';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../../build-web/site'));
const shots = path.resolve(process.argv[3] ?? path.join(here, '../../build-web/shots'));
const desktop = path.resolve(process.argv[4] ?? path.join(here, '../../build/bank-game'));
fs.mkdirSync(shots, { recursive: true });
if (!fs.existsSync(desktop)) throw new Error(`no desktop build at ${desktop} (it draws the scenes to compare with)`);

// The goals on a still screen, in % of the main thread, are 5 and 15; the
// test fails only far above them (a whole redraw every frame takes most of
// the thread), since a shared or small machine moves the figure.
const kPrivacyBusyMax = 15;
const kMenuBusyMax = 45;
const kMaxAds = 4;  // full-screen ads one visit (one customer's road at most) may show

const devices = [
  { name: 'phone', width: 844, height: 390, scale: 3, touch: true, checks: true,
    ua: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36' },
  { name: 'tablet', width: 1024, height: 768, scale: 2, touch: true, webShare: true,
    ua: 'Mozilla/5.0 (Linux; Android 14; Pixel Tablet) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Safari/537.36' },
  { name: 'desktop', width: 1280, height: 720, scale: 1, touch: false },
];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const f = path.join(dir, name);
      if (fs.existsSync(f)) return f;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// The token machine's request for each task index.
const requests = (() => {
  const scene = JSON.parse(fs.readFileSync(path.join(here, '../../assets/scenes/TokenGenerationScene.json'), 'utf8'));
  let found = null;
  const walk = (o) => {
    for (const c of o.components ?? []) if (c.type === 'tokenGeneratorManager') found = c.taskText;
    for (const k of o.children ?? []) walk(k);
  };
  scene.objects.forEach(walk);
  if (!found) throw new Error('no request texts in the token machine scene');
  return found;
})();

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function check(ok, what) {
  if (!ok) throw new Error(what);
}
// Polls `cond` until it gives something truthy, for at most `ms` of real time.
async function until(what, cond, ms, every = 50) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await cond();
    if (v) return v;
    if (Date.now() > end) throw new Error(`${what} did not come within ${(ms / 1000).toFixed(1)} s`);
    await sleep(every);
  }
}
// A promise with a limit in real time.
async function within(what, ms, promise) {
  let timer;
  const limit = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what} took more than ${ms / 1000} s`)), ms); });
  try {
    return await Promise.race([promise, limit]);
  } finally {
    clearTimeout(timer);
  }
}

// Listens to what reaches the speakers: every node connected to a context's
// output is also connected to an analyser the test reads.
function listenToSound() {
  const connect = AudioNode.prototype.connect;
  window.__probes = [];
  AudioNode.prototype.connect = function (dest, ...rest) {
    const r = connect.call(this, dest, ...rest);
    if (dest instanceof AudioDestinationNode) {
      const ctx = this.context;
      if (!ctx.__probe) {
        ctx.__probe = ctx.createAnalyser();
        ctx.__probe.fftSize = 2048;
        window.__probes.push(ctx.__probe);
      }
      connect.call(this, ctx.__probe);
    }
    return r;
  };
  window.__loudness = () => {
    let peak = 0;
    const buf = new Float32Array(2048);
    for (const p of window.__probes) {
      p.getFloatTimeDomainData(buf);
      for (const v of buf) peak = Math.max(peak, Math.abs(v));
    }
    return peak;
  };
}

// A browser share sheet that records what it was given and closes itself.
function fakeWebShare() {
  window.__shared = [];
  navigator.share = (data) => {
    window.__shared.push(data);
    return new Promise((resolve) => setTimeout(resolve, 300));
  };
}

// The desktop build's picture of a scene at a size and a time, made now.
function desktopShot(scene, steps, w, h, file) {
  const args = ['--screenshot', file, '--scene', scene, '--at', (steps / 60).toFixed(4), '--size', `${w}x${h}`];
  return new Promise((resolve, reject) => {
    execFile(desktop, args, { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, timeout: 60000 },
      (err, stdout, stderr) => (err ? reject(new Error(`the desktop's screenshot of ${scene}: ${err.message} ${stderr}`))
        : resolve(fs.readFileSync(file).toString('base64'))));
  });
}

class Player {
  constructor(page, cdp, dev, log) {
    this.page = page;
    this.cdp = cdp;
    this.dev = dev;
    this.log = log;
    this.adsClosed = 0;
    this.broughtBack = 0;
  }
  look(p = '') {
    return within(`reading "${p}" from the page`, 10000, this.page.evaluate((q) => window.tellerDay.look(q), p));
  }
  async scene() { return (await this.look()).scene; }
  async seen(p) { return !!(await this.look(p)).visible; }
  async text(p) { return (await this.look(p)).text ?? ''; }
  // A blurred or hidden page pauses the game; a player would bring it back.
  async awake() {
    const o = await this.look();
    if (!o.away) return o;
    if (!this.turnedUpright) {
      this.broughtBack++;
      await this.page.bringToFront();
      await this.cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    }
    return o;
  }
  // The step after an input event: the game has taken it in.
  async afterInput(what, sent) {
    await until(`the game's next step after ${what}`, async () => (await this.awake()).step > sent, 8000, 5);
  }
  async send(kind, points) {
    const sent = (await this.look()).step;
    if (this.dev.touch) {
      await this.cdp.send('Input.dispatchTouchEvent', {
        type: kind, touchPoints: points.map((pt) => ({ x: pt.x, y: pt.y, id: pt.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
      });
    } else {
      const at = points[0] ?? this.mouseAt ?? { x: 0, y: 0 };
      this.mouseAt = at;
      const type = { touchStart: 'mousePressed', touchMove: 'mouseMoved', touchEnd: 'mouseReleased' }[kind];
      await this.cdp.send('Input.dispatchMouseEvent', {
        type, x: at.x, y: at.y, button: 'left', buttons: kind === 'touchEnd' ? 0 : 1, clickCount: 1,
      });
    }
    await this.afterInput(kind, sent);
  }
  async where(p) {
    const o = await this.look(p);
    if (!o.visible) throw new Error(`${o.scene}: "${p}" is not on screen`);
    return { x: o.x, y: o.y };
  }
  async tap(p, { linger = true } = {}) {
    await this.closeAds();
    await this.tapAt(await this.where(p), { linger });
  }
  // Ends on the step that took the release in, or a little after.
  async tapAt(at, { linger = true } = {}) {
    if (!this.dev.touch) await this.send('touchMove', [at]);
    await this.send('touchStart', [at]);
    await sleep(70);
    await this.send('touchEnd', this.dev.touch ? [] : [at]);
    if (linger) await sleep(90);
  }
  // A finger (or the mouse) drawn from one object to another.
  async drag(from, to, moves = 12) {
    await this.closeAds();
    const a = await this.where(from);
    const o = await this.look(to);
    if (o.x === undefined) throw new Error(`${o.scene}: no "${to}" to drag to`);
    if (!this.dev.touch) await this.send('touchMove', [a]);
    await this.send('touchStart', [a]);
    await sleep(60);
    let at = a;
    for (let k = 1; k <= moves; k++) {
      at = { x: a.x + ((o.x - a.x) * k) / moves, y: a.y + ((o.y - a.y) * k) / moves };
      await this.send('touchMove', [at]);
      await sleep(25);
    }
    await sleep(60);
    await this.send('touchEnd', this.dev.touch ? [] : [at]);
    await sleep(90);
  }
  // A full-screen ad is closed as a player closes it, once its close
  // control shows; a road with more ads than a player would bear fails.
  async closeAds() {
    for (const [ad, close] of [['AdNetwork/AppOpen', 'Close'], ['AdNetwork/Interstitial', 'Card/Close'],
      ['AdNetwork/Rewarded', 'Card/Close']]) {
      if (!(await this.seen(ad))) continue;
      const shown = await until(`the close control of ${ad}`, async () => {
        if (!(await this.seen(ad))) return 'gone';
        return (await this.seen(`${ad}/${close}`)) && 'shown';
      }, 35000, 100);
      if (shown === 'gone') return true;
      await this.tapAt(await this.where(`${ad}/${close}`));
      this.adsClosed++;
      this.adsThisVisit = (this.adsThisVisit ?? 0) + 1;
      check(this.adsThisVisit <= kMaxAds, `${this.dev.name}: more than ${kMaxAds} full-screen ads in one visit`);
      return true;
    }
    return false;
  }
  // Waits for a condition for `seconds` of the game's time, and a limit in
  // real time besides (a slow machine runs the game slower).
  async waitFor(what, cond, seconds) {
    const start = (await this.look()).time;
    const limit = 15 + seconds * 4;
    const end = Date.now() + limit * 1000;
    for (;;) {
      if (await cond()) return;
      const now = await this.awake();
      if (now.time - start > seconds) throw new Error(`${this.dev.name}, ${now.scene}: ${what} did not come within ${seconds} s of the game's time`);
      if (Date.now() > end) throw new Error(`${this.dev.name}, ${now.scene}: ${what} did not come within ${limit} s (the game's clock moved ${(now.time - start).toFixed(1)} s)`);
      if (!(await this.closeAds())) await sleep(100);
    }
  }
  async waitScene(name, seconds) { await this.waitFor(`the scene "${name}"`, async () => (await this.scene()) === name, seconds); }
  async waitSeen(p, seconds) { await this.waitFor(`"${p}"`, () => this.seen(p), seconds); }
  async pass(seconds) {
    const start = (await this.look()).time;
    await until(`${seconds} s of the game's time`, async () => {
      if ((await this.awake()).time - start >= seconds) return true;
      await this.closeAds();
      return false;
    }, 15000 + seconds * 4000);
  }
  shot(name) { return this.page.screenshot({ path: path.join(shots, `${this.dev.name}-${name}.png`) }); }

  // The canvas against the desktop build's picture of the same scene at the
  // same time since it loaded, both averaged over cells of about 1/64 of the
  // width: the renderers differ in edges, not in content. A black, empty or
  // wrong picture fails.
  async compare(label) {
    await this.closeAds();
    const snap = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const s = document.createElement('canvas');
      s.width = c.width;
      s.height = c.height;
      s.getContext('2d').drawImage(c, 0, 0);
      window.__snap = s;
      const ad = ['AdNetwork/AppOpen', 'AdNetwork/Interstitial', 'AdNetwork/Rewarded'].find((p) => window.tellerDay.look(p).visible);
      return { look: window.tellerDay.look(''), w: c.width, h: c.height, ad };
    });
    if (snap.ad) return this.compare(label);  // an ad came up just now: closed, then compared
    const file = path.join(shots, `${this.dev.name}-${label}-desktop.png`);
    const png = await desktopShot(snap.look.scene, snap.look.sceneSteps, snap.w, snap.h, file);
    const r = await this.page.evaluate(async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const s = window.__snap;
      const w = s.width, h = s.height;
      const other = document.createElement('canvas');
      other.width = w;
      other.height = h;
      other.getContext('2d').drawImage(img, 0, 0, w, h);
      const cell = Math.max(4, Math.round(w / 64));
      const cols = Math.floor(w / cell), rows = Math.floor(h / cell);
      const means = (canvas) => {
        const px = canvas.getContext('2d').getImageData(0, 0, w, h).data;
        const out = new Float32Array(cols * rows * 3);
        for (let y = 0; y < rows * cell; y++)
          for (let x = 0; x < cols * cell; x++) {
            const i = (y * w + x) * 4, o = ((Math.floor(y / cell) * cols) + Math.floor(x / cell)) * 3;
            out[o] += px[i];
            out[o + 1] += px[i + 1];
            out[o + 2] += px[i + 2];
          }
        for (let k = 0; k < out.length; k++) out[k] /= cell * cell;
        return out;
      };
      const a = means(s), b = means(other);
      let sum = 0, close = 0, lum = 0, lum2 = 0;
      for (let k = 0; k < cols * rows; k++) {
        let d = 0;
        for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(a[k * 3 + c] - b[k * 3 + c]));
        sum += d;
        if (d <= 40) close++;
        const l = (a[k * 3] + a[k * 3 + 1] + a[k * 3 + 2]) / 3;
        lum += l;
        lum2 += l * l;
      }
      const n = cols * rows;
      return { cells: n, close: close / n, mean: sum / n, spread: Math.sqrt(Math.max(0, lum2 / n - (lum / n) ** 2)) };
    }, png);
    const what = `${this.dev.name}, ${label}: the canvas against the desktop's ${snap.look.scene} at step ${snap.look.sceneSteps}` +
      ` (${(r.close * 100).toFixed(1)}% of ${r.cells} cells alike, mean difference ${r.mean.toFixed(1)}, spread ${r.spread.toFixed(1)})`;
    this.log(what);
    check(r.spread > 12, `${what}: the canvas is empty`);
    check(r.close >= 0.85 && r.mean <= 22, `${what}: the pictures differ`);
  }

  // The share of the main thread the page took over `ms`, with no input.
  async busy(ms) {
    const metrics = async () => Object.fromEntries((await this.cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const a = await metrics();
    await sleep(ms);
    const b = await metrics();
    return (100 * (b.TaskDuration - a.TaskDuration)) / (b.Timestamp - a.Timestamp);
  }
  // The frame on screen, drawn in parts, against the same frame drawn whole.
  async exactFrame(label) {
    const r = await this.page.evaluate(() => window.tellerDay.checkFrame());
    check(r.read, `${label}: the canvas could not be read`);
    check(r.partialPresents > 0, `${label}: no frame was drawn in parts (${r.presents} frames)`);
    check(r.differ === 0, `${label}: the frame drawn in parts differs from the whole frame in ${r.differ} pixels, within ${r.where}`);
  }
  // Whether every file of the saved game is in IndexedDB as it is in the
  // game's data folder.
  storedAsWritten() {
    return this.page.evaluate(() => new Promise((resolve) => {
      const dir = window.tellerDay.dataDir();
      const req = indexedDB.open(dir);
      req.onerror = () => resolve(['cannot open ' + dir]);
      req.onsuccess = () => {
        const db = req.result;
        const names = FS.readdir(dir).filter((n) => n !== '.' && n !== '..');
        const store = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
        const differ = [];
        let left = names.length;
        if (!left) resolve(['nothing in ' + dir]);
        for (const n of names) {
          const r = store.get(dir + '/' + n);
          r.onsuccess = () => {
            const e = r.result;
            const mine = FS.readFile(dir + '/' + n);
            const same = e && e.contents && e.contents.length === mine.length && e.contents.every((v, k) => v === mine[k]);
            if (!same) differ.push(n);
            if (--left === 0) { db.close(); resolve(differ); }
          };
          r.onerror = () => { differ.push(n); if (--left === 0) { db.close(); resolve(differ); } };
        }
      };
    }));
  }
}

// ---- the road of the first customer, scene by scene ----

async function splash(ph, { idle }) {
  await ph.waitSeen('PrivacyPopUp/Card/AcceptButton', 10);
  const result = {};
  if (idle) {
    // Left alone: only the hint's hand moves.
    await sleep(2500);
    result.privacyBusy = await ph.busy(4000);
    await ph.exactFrame(`${ph.dev.name}, privacy notice`);
  }
  await ph.compare('privacy');
  // A phone's browser holds the sound until the first touch; headless
  // Chromium does not, so the test holds it as the phone would.
  await ph.page.evaluate(() => Module.SDL2.audioContext.suspend());
  check((await ph.page.evaluate(() => window.tellerDay.audio())) === 'suspended', 'the sound cannot be held');
  await ph.tap('PrivacyPopUp/Card/AcceptButton');
  await until('the sound after the first touch', async () => (await ph.page.evaluate(() => window.tellerDay.audio())) === 'running', 3000);
  await until('something audible', () => ph.page.evaluate(() => window.__loudness() > 0.002), 5000, 20);
  if (ph.dev.touch) {
    // The first touch asks for the whole screen, and then for landscape.
    const app = await until('the fullscreen answer', async () => {
      const a = await ph.page.evaluate(() => window.tellerDay.asApp());
      return a.fullscreen !== 'asked' && a.fullscreen !== 'not asked' && a;
    }, 3000);
    check(app.fullscreen === 'on' || app.fullscreen.startsWith('refused'), `${ph.dev.name}: fullscreen: ${app.fullscreen}`);
    if (app.fullscreen === 'on') await until('the landscape lock answer', async () => (await ph.page.evaluate(() => window.tellerDay.asApp())).orientation !== 'not asked', 3000);
  }
  await until('the request for lasting storage', async () => (await ph.page.evaluate(() => window.tellerDay.asApp())).persist !== 'not asked', 3000);
  await ph.waitScene('MainMenu', 20);
  return result;
}

async function menu(ph, { idle }) {
  // The banner shows once the remote settings came in through the browser's
  // fetch (one in twenty loads finds no banner and tries again in 30 s).
  await ph.waitSeen('AdNetwork/Banner', 45);
  const result = {};
  if (idle) {
    await sleep(2500);
    result.menuBusy = await ph.busy(4000);
    await ph.exactFrame(`${ph.dev.name}, menu`);
  }
  await ph.pass(0.5);
  await ph.compare('menu');
  await ph.shot('menu');
  // Share: the browser's sheet where it has one, else the clipboard, said so.
  await ph.tap('ShareButton');
  if (ph.dev.webShare) {
    const shared = await until('the browser\'s share sheet', () => ph.page.evaluate(() => window.__shared.length && window.__shared[0]), 3000);
    check(/bank manager/.test(shared.text ?? ''), `the share sheet got ${JSON.stringify(shared)}`);
    await ph.pass(1);  // the sheet closed: a second share opens it again
    await ph.tap('ShareButton');
    await until('a second share', () => ph.page.evaluate(() => window.__shared.length === 2), 3000);
  } else {
    await until('the copied invitation', () => ph.page.evaluate(() => /bank manager/.test(window.tellerDay.copied())), 3000);
    check(await ph.page.evaluate(() => !document.getElementById('tell').hidden && /copied/.test(document.getElementById('tell').textContent)),
      'the page did not say the invitation was copied');
  }
  return result;
}

async function menuPlay(ph, { twoFingers }) {
  await ph.waitSeen('PlayButton', 5);
  if (twoFingers) {
    // A second finger on the screen: the Play button waits, as on a phone.
    const at = await ph.where('PlayButton');
    const other = { x: 60, y: 60, id: 1 };
    await ph.send('touchStart', [{ ...at, id: 0 }, other]);
    await sleep(70);
    await ph.send('touchMove', [other]);  // the finger on Play lifts, the other stays
    await sleep(70);
    await ph.send('touchEnd', []);
    await ph.pass(1);
    check((await ph.scene()) === 'MainMenu' && !(await ph.seen('/Canvas/Loading')), 'Play went ahead with two fingers down');
  }
  await ph.tap('PlayButton');
  await ph.waitScene('MainGame', 15);
}

async function tokenMachine(ph) {
  await ph.waitSeen('StartHint', 5);
  await ph.tap('tokenGeneratorBtn');
  await ph.waitSeen('screenPanel', 5);
  await ph.pass(1);
  const request = await ph.text('task/Body/Request');
  let pick = null;
  for (let k = 0; k < 8 && !pick; k++) if ((await ph.text(`screenPanel/Content/B${k}`)) === request) pick = `screenPanel/Content/B${k}`;
  check(pick, `no service button says "${request}"`);
  return { request, pick };
}

async function printToken(ph, pick) {
  await ph.tap(pick);
  await ph.waitSeen('TokenHint', 7);
  await ph.pass(1);
  await ph.drag('token', 'tokenTray');
  await ph.waitScene('MainGame', 5);
}

async function lobbyReturning(ph) {
  await ph.waitSeen('characterLeftAnim', 3);
  await ph.tap('characterLeftAnim');
  await ph.waitSeen('WaitingCue', 12);
  await ph.tap('WaitingCue');
  await ph.waitScene('CustomerService', 5);
}

async function waitingArea(ph) {
  const counters = [['CounterHint1', 'counter_1'], ['CounterHint2', 'counter_2'], ['CounterHint3', 'counter_3'], ['CounterHint4', 'lockerRoomCounter']];
  let target = null;
  await ph.waitFor('a counter calling', async () => {
    for (const [hint, counter] of counters) if (await ph.seen(hint)) target = counter;
    return !!target;
  }, 4);
  await ph.pass(4.2);  // the customer waits for their number
  await ph.drag('waitingPlayer', target);
  await ph.waitScene('MainCounter', 10);
}

async function typeOnKeys(ph, text) {
  for (const c of text) {
    if ('\n\r\t'.includes(c)) continue;  // not on the keypad
    await ph.tap(`Keypad/Keys/${c === ' ' ? 'Space' : c}`);
  }
  await ph.tap('Keypad/Enter');
}

// Ends one step after the step that took Continue in.
async function balanceInquiry(ph) {
  await ph.waitSeen('monitor/Glow', 8);  // the customer's paper comes up, the computer glows
  await ph.compare('counter');
  await ph.pass(1);
  await ph.drag('Recipt', 'monitor');
  await ph.waitSeen('DetailCanvas', 4);
  await ph.shot('counter');
  await typeOnKeys(ph, await ph.text('Recipt/Name'));
  await typeOnKeys(ph, await ph.text('Recipt/Account'));
  await ph.waitSeen('monitor/BalanceDisplay', 12);
  await ph.pass(0.3);
  await ph.drag('stamp', 'stampCollider');
  await ph.waitSeen('recieptPuttingPoint', 4);
  await ph.pass(0.3);
  await ph.tap('userRecipt');
  await ph.drag('userRecipt', 'recieptPuttingPoint');
  await ph.waitScene('LevelComplete', 6);
  await ph.waitSeen('Continue', 4);
  // The screen asks for an interstitial as it opens and waits up to 4 s for
  // it: a press in that time may meet the ad instead of Continue. The card
  // grows in for 0.4 s besides.
  await ph.waitFor("the level-complete screen's ad to come and go", async () => (await ph.look()).sceneSteps >= 4.5 * 60, 8);
  await ph.closeAds();
  await ph.tap('Continue', { linger: false });
  // The release reached the game in that step or the next; one more after it.
  const released = (await ph.look()).step;
  await until('two steps after Continue', async () => (await ph.look()).step >= released + 2, 5000, 2);
}

const browserArgs = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-quic', '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
  '--disable-backgrounding-occluded-windows',
  // WebGL and the compositor on the CPU, as a GPU would run them: the
  // page's main thread does what it does on a phone.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

async function launch(dev, profile, initScripts = []) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: browserArgs,
    viewport: { width: dev.width, height: dev.height },
    deviceScaleFactor: dev.scale,
    isMobile: !!dev.touch,
    hasTouch: !!dev.touch,
    ...(dev.ua ? { userAgent: dev.ua } : {}),
  });
  for (const s of [listenToSound, ...initScripts]) await context.addInitScript(s);
  return context;
}

async function newPlayer(context, dev, log) {
  const page = context.pages()[0] ?? (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await cdp.send('Performance.enable');
  return new Player(page, cdp, dev, log);
}

async function open(ph, url) {
  ph.adsThisVisit = 0;
  await within(`opening ${url}`, 60000, ph.page.goto(url));
  await until('the first frame', () => ph.page.evaluate(() => window.tellerDay && window.tellerDay.firstFrameMs()), 60000, 100);
  return ph.page.evaluate(() => window.tellerDay.firstFrameMs());
}

// What the page says about saving, and what it throws, fails the test.
function watchConsole(page, dev, faults) {
  page.on('pageerror', (e) => faults.push(`${dev.name}: the page threw: ${e.message}`));
  page.on('console', (m) => {
    if ((m.type() === 'warning' || m.type() === 'error') && /sav|stor|indexeddb|idbfs|progress/i.test(m.text()))
      faults.push(`${dev.name}: the console said: ${m.text()}`);
  });
}

// `idleMeasured` is called once the phone has measured the main thread
// (the others run beside it from then on).
async function playDevice(dev, idleMeasured = () => {}) {
  const t0 = Date.now();
  const say = (line) => console.log(`web ${dev.name}: ${line}`);
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'teller-day-chromium-'));
  const context = await launch(dev, profile, dev.webShare ? [fakeWebShare] : []);
  const faults = [];
  const out = { offline: '', installable: '' };
  let ph;
  try {
    ph = await newPlayer(context, dev, say);
    watchConsole(ph.page, dev, faults);
    const firstFrame = await open(ph, url);
    const canvas = await ph.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(canvas[0] === dev.width * dev.scale && canvas[1] === dev.height * dev.scale,
      `${dev.name}: the canvas is ${canvas}, not the screen's ${dev.width * dev.scale}x${dev.height * dev.scale} pixels`);
    Object.assign(out, await splash(ph, { idle: dev.checks }));
    Object.assign(out, await menu(ph, { idle: dev.checks }));
    idleMeasured();
    await menuPlay(ph, { twoFingers: dev.touch });
    await ph.pass(0.5);
    await ph.compare('lobby');
    await ph.shot('lobby');
    await ph.waitSeen('doorcollider', 3);
    await ph.tap('doorcollider');
    await ph.waitScene('TokenGenerationScene', 15);
    const first = await tokenMachine(ph);
    check(first.request === requests[0], `the first customer asks for "${first.request}", not "${requests[0]}"`);
    await printToken(ph, first.pick);
    await lobbyReturning(ph);
    await waitingArea(ph);
    await balanceInquiry(ph);
    if (dev.checks) {
      // The promise of the desktop: a reload one step after Continue keeps
      // that customer.
      say('reloading one step after Continue');
    } else {
      // Continue was taken: the level-complete screen goes.
      await ph.waitFor('the screen after Continue', async () => (await ph.scene()) !== 'LevelComplete', 3);
      await ph.waitFor('the saved game', () => ph.page.evaluate(() => window.tellerDay.saved()), 10);
      const differ = await ph.storedAsWritten();
      check(differ.length === 0, `${dev.name}: saved, but IndexedDB holds other data for ${differ.join(', ')}`);
    }

    // A reload is a new launch on the same device: the progress is kept.
    const again = await open(ph, url);
    await ph.waitScene('MainMenu', 25);
    await menuPlay(ph, { twoFingers: false });
    await ph.waitSeen('doorcollider', 3);
    await ph.tap('doorcollider');
    await ph.waitScene('TokenGenerationScene', 15);
    const next = await tokenMachine(ph);
    check(next.request === requests[1], `${dev.name}: after the reload the customer asks for "${next.request}", not "${requests[1]}"`);
    say(`first_frame_ms=${firstFrame.toFixed(0)} reload_first_frame_ms=${again.toFixed(0)} ads_closed=${ph.adsClosed} brought_back=${ph.broughtBack}`);

    if (dev.checks) {
      await within('the service worker', 30000, ph.page.evaluate(() => navigator.serviceWorker.ready.then(() => true)));
      const inst = await ph.cdp.send('Page.getInstallabilityErrors');
      const errs = inst.installabilityErrors.map((e) => e.errorId + (e.errorArguments.length ? `(${e.errorArguments.map((a) => a.value).join(',')})` : ''));
      check(errs.length === 0, `Chromium finds the page not installable: ${errs.join(', ')}`);
      out.installable = 'yes';

      // A second visit with no network at all: the server is gone.
      await new Promise((r) => { server.server.closeAllConnections(); server.server.close(r); });
      await context.setOffline(true);
      await open(ph, url);
      await ph.waitScene('MainMenu', 25);
      await menuPlay(ph, { twoFingers: false });
      out.offline = 'played';
      await context.setOffline(false);

      // A new build: its worker installs beside the old one, takes over once
      // the old page is closed, and the old cache goes.
      const newBuild = await newSite(site);
      const server2 = await serve(newBuild.dir, server.port);
      try {
        await open(ph, url);
        const oldBuild = await ph.page.evaluate(() => window.tellerDay.build);
        await within('the new service worker', 30000, ph.page.evaluate(async () => {
          const reg = await navigator.serviceWorker.getRegistration();
          await reg.update();
          while (!reg.waiting) await new Promise((r) => setTimeout(r, 100));
          return true;
        }));
        // The waiting worker takes over once the last page of the old build
        // is closed, a moment later: a page opened before then is the old
        // build's again, and is closed again.
        const end = Date.now() + 20000;
        let now;
        for (;;) {
          await ph.page.close();
          ph = await newPlayer(context, dev, say);
          watchConsole(ph.page, dev, faults);
          await sleep(300);
          await open(ph, url);
          now = await ph.page.evaluate(async () => ({ build: window.tellerDay.build, caches: await caches.keys() }));
          if (now.build !== oldBuild || Date.now() > end) break;
        }
        check(oldBuild !== newBuild.key && now.build === newBuild.key, `the new build ${newBuild.key} did not take over from ${oldBuild}: ${now.build}`);
        check(now.caches.length === 1 && now.caches[0] === 'teller-day-' + newBuild.key, `the caches after the new build: ${now.caches}`);
      } finally {
        server2.server.closeAllConnections();
        server2.server.close();
        fs.rmSync(newBuild.dir, { recursive: true, force: true });
      }

      // Upright, the phone shows the turn card over the letterboxed game,
      // which stands still until the phone is turned back.
      const before = (await ph.look()).time;
      ph.turnedUpright = true;
      await ph.page.setViewportSize({ width: dev.height, height: dev.width });
      await until('the turn card', () => ph.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'), 5000);
      const still = await until('the game standing still', async () => {
        const a = (await ph.look()).time;
        await sleep(500);
        return (await ph.look()).time === a && { a };
      }, 5000, 0);
      check(still.a - before < 1.5, `the game ran on under the turn card: ${before} ${still.a}`);
      const upright = await ph.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      check(upright[0] === dev.height * dev.scale && upright[1] === dev.width * dev.scale, `the canvas did not follow the window: ${upright}`);
      await ph.shot('portrait');
      await ph.page.setViewportSize({ width: dev.width, height: dev.height });
      ph.turnedUpright = false;
      await until('the game going on when the phone was turned back', async () => (await ph.look()).time - still.a >= 0.5, 10000);
    }
    check(faults.length === 0, faults.join('; '));
    say(`done in ${((Date.now() - t0) / 1000).toFixed(0)} s`);
    return out;
  } catch (e) {
    await ph?.page.screenshot({ path: path.join(shots, `${dev.name}-failed.png`) }).catch(() => {});
    if (faults.length) e.message += ` (and: ${faults.join('; ')})`;
    throw e;
  } finally {
    await context.close();
    server.server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The site as a new build would make it: another key in the page and the
// service worker (those two sent uncompressed).
async function newSite(from) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'teller-day-site-'));
  fs.cpSync(from, dir, { recursive: true });
  const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const old = /const BUILD = '([^']+)'/.exec(sw)[1];
  const key = old.split('').reverse().join('');
  for (const f of ['index.html', 'sw.js']) {
    const p = path.join(dir, f);
    fs.writeFileSync(p, fs.readFileSync(p, 'utf8').replaceAll(old, key));
    fs.rmSync(p + '.gz', { force: true });
    fs.rmSync(p + '.br', { force: true });
  }
  return { dir, key };
}

// ---- storage that is missing, refused, or fails for a while ----

function noIndexedDB() {
  Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });
}
function indexedDBRefuses() {
  IDBFactory.prototype.open = function () { throw new DOMException('not in this window', 'SecurityError'); };
}
function writesCanFail() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.__failWrites) throw new DOMException('the disk is full', 'QuotaExceededError');
    return put.apply(this, args);
  };
}

async function storage() {
  const dev = { name: 'storage', width: 960, height: 540, scale: 1, touch: false };
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.port}/`;
  const run = async (initScripts, body) => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'teller-day-chromium-'));
    const context = await launch(dev, profile, initScripts);
    try {
      const ph = await newPlayer(context, dev, () => {});
      ph.page.on('pageerror', (e) => { ph.threw = e.message; });
      await body(ph);
      check(!ph.threw, `the page threw: ${ph.threw}`);
    } finally {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
  try {
    // A download that fails: the page says so and fetches it again on
    // "Try again"; the bar then stands full.
    await run([], async (ph) => {
      server.refuse = (name) => name === '/bank-game.data';
      await within(`opening ${url}`, 60000, ph.page.goto(url));
      await until('the failed download\'s "Try again"', () => ph.page.evaluate(() => document.getElementById('loading').classList.contains('failed') &&
        getComputedStyle(document.getElementById('retry')).display !== 'none'), 20000);
      server.refuse = null;
      await ph.page.click('#retry');
      await until('the first frame after "Try again"', () => ph.page.evaluate(() => window.tellerDay.firstFrameMs()), 60000, 100);
      const bar = await ph.page.evaluate(() => document.querySelector('.bar').getAttribute('aria-valuenow'));
      check(bar === '100', `the loading bar stands at ${bar}%`);
    });
    // Nothing kept: the game still plays, and says so once.
    for (const [what, init] of [['no IndexedDB', noIndexedDB], ['IndexedDB refuses to open', indexedDBRefuses]]) {
      await run([init], async (ph) => {
        await open(ph, url);
        await ph.waitSeen('PrivacyPopUp/Card/AcceptButton', 10);
        const told = await ph.page.evaluate(() => ({ told: window.tellerDay.told(), text: document.getElementById('tell').textContent }));
        check(told.told.length === 1 && told.told[0] === 'memory' && /cannot keep your progress/.test(told.text), `${what}: the player was told ${JSON.stringify(told)}`);
        await ph.shot('nothing-kept');
        await ph.tap('PrivacyPopUp/Card/AcceptButton');
        await ph.waitScene('MainMenu', 20);
        check((await ph.page.evaluate(() => window.tellerDay.told())).length === 1, `${what}: told more than once`);
      });
    }
    // Writes refused for a while: tried again with the latest state, the
    // player told once it lasts, told no more once saved, and kept.
    await run([writesCanFail], async (ph) => {
      await open(ph, url);
      await ph.waitSeen('PrivacyPopUp/Card/AcceptButton', 10);
      await ph.page.evaluate(() => { window.__failWrites = true; });
      await ph.tap('PrivacyPopUp/Card/AcceptButton');
      await until('a second failed write', () => ph.page.evaluate(() => window.tellerDay.failedWrites() >= 2), 10000);
      await until('the notice of unsaved progress', () => ph.page.evaluate(() => !document.getElementById('unsaved').hidden), 10000);
      await ph.shot('unsaved');
      await ph.page.evaluate(() => { window.__failWrites = false; });
      await until('the saved game once writes work again', () => ph.page.evaluate(() => window.tellerDay.saved()), 15000);
      const differ = await ph.storedAsWritten();
      check(differ.length === 0, `saved, but IndexedDB holds other data for ${differ.join(', ')}`);
      check(await ph.page.evaluate(() => document.getElementById('unsaved').hidden), 'the notice of unsaved progress stays after the save');
      await open(ph, url);
      await ph.waitScene('MainMenu', 25);
      check(!(await ph.seen('PrivacyPopUp/Card/AcceptButton')), 'the accepted privacy notice is asked again');
    });
  } finally {
    server.server.close();
  }
}

async function main() {
  const t0 = Date.now();
  // The phone measures alone; then the others play beside it.
  let measured;
  const idle = new Promise((resolve) => { measured = resolve; });
  const phone = playDevice(devices[0], measured);
  await Promise.race([idle, phone]);
  const results = await Promise.all([phone, ...devices.slice(1).map((d) => playDevice(d)), storage().then(() => null)]);
  results.pop();
  console.log(`web: all in ${((Date.now() - t0) / 1000).toFixed(0)} s, shots in ${shots}`);
  const [first] = results;
  check(first.privacyBusy <= kPrivacyBusyMax, `the privacy notice takes ${first.privacyBusy.toFixed(1)}% of the main thread (goal 5%, fails above ${kPrivacyBusyMax}%)`);
  check(first.menuBusy <= kMenuBusyMax, `the menu takes ${first.menuBusy.toFixed(1)}% of the main thread (goal 15%, fails above ${kMenuBusyMax}%)`);
  console.log(`web: served=${results.length} reload=kept offline=${first.offline} installable=${first.installable} devices=${results.length}`);
  console.log(`web-idle: privacy_busy_pct=${first.privacyBusy.toFixed(1)} menu_busy_pct=${first.menuBusy.toFixed(1)}`);
}

main().catch((e) => {
  console.error('web: FAILED: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
