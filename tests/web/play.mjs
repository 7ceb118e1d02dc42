// Plays the web build on an emulated phone in headless Chromium, through
// touch only: accepts the privacy notice, serves the first customer, reloads
// the page and checks that the next customer asks for the next task.
//
//   node tests/web/play.mjs SITE_DIR SHOTS_DIR
//
// The page offers read-only looks at the scene (window.tellerDay.look: is an
// object seen, where would a finger touch it, its text); every action goes
// through the DevTools protocol's touch events, as a phone's screen sends them.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../../build-web/site'));
const shots = path.resolve(process.argv[3] ?? path.join(here, '../../build-web/shots'));
fs.mkdirSync(shots, { recursive: true });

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

// The page's text: the token machine's request for each task index.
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

function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (name === '/') name = '/index.html';
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir + path.sep)) return res.writeHead(403).end();
    fs.readFile(file, (err, body) => {
      if (err) return res.writeHead(404).end();
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Phone {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.adsClosed = 0;
  }
  look(p = '') { return this.page.evaluate((q) => window.tellerDay.look(q), p); }
  async scene() { return (await this.look()).scene; }
  async seen(p) { return !!(await this.look(p)).visible; }
  async text(p) { return (await this.look(p)).text ?? ''; }
  // One touch event, and the game's next step, which takes it in: a slow
  // machine draws few frames, and a phone's screen reports no faster than
  // the game looks.
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((pt) => ({ x: pt.x, y: pt.y, id: pt.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
    const sent = (await this.look()).step;
    while ((await this.look()).step <= sent) await sleep(5);
  }
  async where(p) {
    const o = await this.look(p);
    if (!o.visible) throw new Error(`${o.scene}: "${p}" is not on screen`);
    return { x: o.x, y: o.y };
  }
  async tap(p) {
    await this.closeAds();
    await this.tapAt(await this.where(p));
  }
  async tapAt(at) {
    await this.touch('touchStart', [at]);
    await sleep(70);
    await this.touch('touchEnd', []);
    await sleep(90);
  }
  // A finger drawn from one object to another, one move every frame or two.
  async drag(from, to, moves = 12) {
    await this.closeAds();
    const a = await this.where(from);
    const o = await this.look(to);
    if (o.x === undefined) throw new Error(`${o.scene}: no "${to}" to drag to`);
    await this.touch('touchStart', [a]);
    await sleep(60);
    for (let k = 1; k <= moves; k++) {
      await this.touch('touchMove', [{ x: a.x + ((o.x - a.x) * k) / moves, y: a.y + ((o.y - a.y) * k) / moves }]);
      await sleep(25);
    }
    await sleep(60);
    await this.touch('touchEnd', []);
    await sleep(90);
  }
  // A full-screen ad is closed as a player closes it, once its close
  // control shows (some hold it back a few seconds).
  async closeAds() {
    for (const [ad, close] of [['AdNetwork/AppOpen', 'Close'], ['AdNetwork/Interstitial', 'Card/Close'],
      ['AdNetwork/Rewarded', 'Card/Close']]) {
      if (!(await this.seen(ad))) continue;
      const start = (await this.look()).time;
      while (!(await this.seen(`${ad}/${close}`))) {
        const now = await this.look();
        if (!(await this.seen(ad))) return true;  // it closed by itself
        if (now.time - start > 30) throw new Error(`${now.scene}: the ad ${ad} shows no close control`);
        await sleep(50);
      }
      await this.tapAt(await this.where(`${ad}/${close}`));
      this.adsClosed++;
      return true;
    }
    return false;
  }
  // Waits in game time (the game may draw slower than the page's clock).
  async waitFor(what, cond, seconds) {
    const start = (await this.look()).time;
    for (;;) {
      if (await cond()) return;
      const now = await this.look();
      if (now.time - start > seconds) throw new Error(`${now.scene}: ${what} did not come within ${seconds} s`);
      if (!(await this.closeAds())) await sleep(100);
    }
  }
  async waitScene(name, seconds) { await this.waitFor(`the scene "${name}"`, async () => (await this.scene()) === name, seconds); }
  async waitSeen(p, seconds) { await this.waitFor(`"${p}"`, () => this.seen(p), seconds); }
  async pass(seconds) {
    const start = (await this.look()).time;
    while ((await this.look()).time - start < seconds) if (!(await this.closeAds())) await sleep(50);
  }
  shot(name) { return this.page.screenshot({ path: path.join(shots, name + '.png') }); }
}

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// ---- the road of the first customer, scene by scene ----

async function splash(ph) {
  await ph.waitSeen('PrivacyPopUp/Card/AcceptButton', 5);
  // A phone's browser holds the sound until the first touch; headless
  // Chromium does not, so the test holds it as the phone would.
  await ph.page.evaluate(() => Module.SDL2.audioContext.suspend());
  check((await ph.page.evaluate(() => window.tellerDay.audio())) === 'suspended', 'the sound cannot be held');
  await ph.tap('PrivacyPopUp/Card/AcceptButton');
  await ph.waitFor('the sound', async () => (await ph.page.evaluate(() => window.tellerDay.audio())) === 'running', 2);
  await ph.waitScene('MainMenu', 20);
}

async function menuPlay(ph, { twoFingers }) {
  await ph.waitSeen('PlayButton', 5);
  if (twoFingers) {
    // A second finger on the screen: the Play button waits, as on a phone.
    const at = await ph.where('PlayButton');
    const other = { x: 60, y: 60, id: 1 };
    await ph.touch('touchStart', [{ ...at, id: 0 }, other]);
    await sleep(70);
    await ph.touch('touchMove', [other]);  // the finger on Play lifts, the other stays
    await sleep(70);
    await ph.touch('touchEnd', []);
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

async function balanceInquiry(ph) {
  await ph.waitSeen('monitor/Glow', 8);  // the customer's paper comes up, the computer glows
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
  await ph.pass(0.5);  // the card grows in for 0.4 s: a finger aims once it stands
  await ph.tap('Continue');
  await ph.waitScene('MainGame', 5);
}

async function main() {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'teller-day-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    viewport: { width: 844, height: 390 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
  });
  const errors = [];
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('pageerror', (e) => errors.push(e.message));
    const cdp = await context.newCDPSession(page);
    const ph = new Phone(page, cdp);
    const open = async () => {
      await page.goto(url);
      await page.waitForFunction(() => window.tellerDay.firstFrameMs(), null, { timeout: 60000 });
      return page.evaluate(() => window.tellerDay.firstFrameMs());
    };

    const firstFrame = await open();
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(canvas[0] === 844 * 3 && canvas[1] === 390 * 3, `the canvas is ${canvas}, not the phone's 2532x1170 pixels`);
    await splash(ph);
    // The banner shows once the remote settings came in through the browser's fetch.
    await ph.waitSeen('AdNetwork/Banner', 10);
    await ph.pass(1);
    await ph.shot('menu');
    await menuPlay(ph, { twoFingers: true });
    await ph.pass(0.5);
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
    console.log('web: the first customer was served; the next one rings at the door');
    await ph.waitFor('the saved game', () => page.evaluate(() => window.tellerDay.saved()), 5);

    // A reload is a new launch on the same phone: the progress is kept.
    const again = await open();
    await ph.waitScene('MainMenu', 25);
    await menuPlay(ph, { twoFingers: false });
    await ph.waitSeen('doorcollider', 3);
    await ph.tap('doorcollider');
    await ph.waitScene('TokenGenerationScene', 15);
    const next = await tokenMachine(ph);
    check(next.request === requests[1], `after the reload the customer asks for "${next.request}", not "${requests[1]}"`);

    // Upright, the phone shows the turn card over the letterboxed game, which
    // stands still until the phone is turned back.
    const before = (await ph.look()).time;
    await page.setViewportSize({ width: 390, height: 844 });
    await sleep(1500);
    check(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'), 'no turn card in portrait');
    const still = (await ph.look()).time;
    await sleep(1000);
    check((await ph.look()).time === still && still - before < 1, `the game ran on under the turn card: ${before} ${still}`);
    const upright = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(upright[0] === 390 * 3 && upright[1] === 844 * 3, `the canvas did not follow the window: ${upright}`);
    await ph.shot('portrait');
    await page.setViewportSize({ width: 844, height: 390 });
    for (let k = 0; (await ph.look()).time - still < 0.5; ++k) {
      check(k < 200, 'the game did not go on when the phone was turned back');
      await sleep(50);
    }
    check(errors.length === 0, `the page threw: ${errors.join('; ')}`);
    console.log(`web: first_frame_ms=${firstFrame.toFixed(0)} reload_first_frame_ms=${again.toFixed(0)} ads_closed=${ph.adsClosed} shots=${shots}`);
    console.log('web: served=1 reload=kept');
  } catch (e) {
    await context.pages()[0]?.screenshot({ path: path.join(shots, 'failed.png') }).catch(() => {});
    throw e;
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('web: FAILED: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
