// The browser build played in Debian's chromium, headless, through the DevTools
// protocol. Every frame the page shows is checked against the frame the desktop draws
// for the same seed and presses (replay_frames), region by region, blurred: at full size
// closely enough to catch one wrong letter or digit, scaled down or on a phone as a check
// of placement only. Cases:
//   start frame    1920x1200: the frame at scale 1 matches the desktop's start frame
//   journey        keys and clicks: music after the first key, m stops and restarts it;
//                  the end screen, New Game and the next journey match the desktop's
//                  replay; Escape ends the game and the page offers a restart
//   1366x768       the whole frame shows, scaled down, and a click on a slot stores there
//   phone          390x844 at 3 device pixels a pixel, touch only: the frame laid out for
//                  the phone fills the page's room; a whole journey by taps (slots, turn
//                  button, Throw away, Music), its end screen and New Game; turned to
//                  844x390 mid-journey, laid out anew beside the buttons, and played on
//   keyboards      AZERTY's digit row, with Shift and without, plays as the digits;
//                  a Russian keyboard's M key ('ь') switches the music
//   gamepad        a standard gamepad plays, its selection shows until a click, and
//                  the game plays on once it is unplugged
//   broken data    a missing score picture and a name list that is a folder: the game
//                  plays on, with the desktop's log lines in the console
//   no WebGL       a chromium without WebGL draws the start frame in software
//   sizes          the code and what the first frame needs, compressed, within their
//                  budgets; the music and the tab's icon asked for only after the first frame
//   offline        opened once, then with the host gone and the network off, the page
//                  starts again and plays a journey to its end screen, with music
//   second build   a build served in the first's place is kept in the background, and
//                  runs whole, code and page, once the page starts again, the first
//                  build's page fetching nothing before it hands over; one that never
//                  takes over leaves the first build playing
//   no service     where the browser refuses service workers, or even asking for them
//     workers      throws, the page plays as before
// Usage: node browser_test.mjs --site SITE --replay REPLAY_FRAMES --data DATA_DIR [--only NAME]
// With --only, just the case of that name runs (its name as "ok" prints it), to chase
// one case that fails now and then.
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launchChromium, nextFrames, openPage, requestsAroundFirstFrame, serve, siteSizes, waitFor, waitForFirstFrame, writePageFiles, caseRunner, listenToAudio, peakOver, keptForOffline } from './lib.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string' }, replay: { type: 'string' }, data: { type: 'string' }, keep: { type: 'string' },
    only: { type: 'string' } },
});
const work = mkdtempSync(path.join(tmpdir(), 'collection-bay-web-'));
const evidence = options.keep || path.join(process.cwd(), 'web-test-evidence');

// As tests/e2e/small_screen.sh: the RMS error of two regions blurred by a Gaussian of two
// pixels, in shares of full scale. At the frame's own size this checks content: the
// browser's right frames differ from the desktop's by at most 0.0012 in a region (WebGL's
// filtering against software), while the desktop's mid-journey frame drawn with one fact
// wrong differs from the right one by 0.013 to 0.032 (one letter of the waiting alien's
// name, a digit of the score, the turn number, a stored alien's type): the case "region
// comparison" shows each failing.
const CONTENT_TOLERANCE = 0.003;
// Scaled down, the check is one of placement only: right frames differ by up to 0.022
// (text drawn at its real size against the desktop's frame shrunk), more than one wrong
// letter or digit does; a region four pixels off differs by 0.035 or more.
const SCALED_PLACEMENT_TOLERANCE = 0.03;
// A phone's frame, its text drawn at three device pixels a point and brought down to the
// desktop's frame of the same logical size, differs from it by up to 0.033 in a cell; a
// cell whose text was drawn wrong (from the wrong texture) differed by 0.06 to 0.29. A
// placement check too: the compact frames' content is the desktop's golden frames' to check.
const COMPACT_PLACEMENT_TOLERANCE = 0.04;
// Two shots of one page at one scale are identical where nothing changed, so a change is
// anything above rounding; a short alien name stored in a scaled slot moves its region by
// less than the scaled matching tolerance (0.029 seen).
const CHANGE_THRESHOLD = 0.002;
const REGIONS = [                 // logical pixels: x0 y0 x1 y1
  ['journey', 0, 0, 960, 52], ['name', 960, 0, 1920, 52], ['help', 0, 52, 1920, 106],
  ['bay', 0, 138, 1440, 262], ['scores', 0, 262, 1440, 618], ['turn', 1440, 138, 1920, 618],
  ['slot1', 0, 618, 480, 1080], ['slot2', 480, 618, 960, 1080], ['slot3', 960, 618, 1440, 1080],
  ['slot4', 1440, 618, 1920, 1080]];
// Every game the page starts is seeded as the window and Windows tests seed theirs
// (OF_RANDOM_SEED=7), so a journey's aliens and scores are the same in every run.
const SEED = 7;
// Music is playing when the output's peak passes this; silent output is exactly 0.
const SOUND = 0.002;
const SILENCE = 0.0001;

// ---- The desktop's frames ---------------------------------------------------------
function replay(dataDir, name, seed, inputs) {
  const out = path.join(work, name);
  mkdirSync(out, { recursive: true });
  const args = [dataDir, out, ...(seed === undefined ? [] : ['--seed', String(seed)]), ...inputs];
  const run = execFileSync(options.replay, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  const state = JSON.parse(run.trim().split('\n').pop());
  return { out, state, frame: (n) => path.join(out, n === 0 ? 'start.png' : `after-${n}.png`) };
}

// The desktop's own log lines for a data folder, as the page would print them.
function desktopLines(dataDir) {
  const out = path.join(work, 'lines');
  mkdirSync(out, { recursive: true });
  const run = spawnSync(options.replay, [dataDir, out], { encoding: 'utf8' });
  if (run.status !== 0)
    throw new Error(`replay_frames failed on ${dataDir}: ${run.stderr}`);
  return run.stderr.split('\n').filter((line) => line.startsWith('[')).map((line) => line.split(dataDir).join('/data'));
}

// ---- Pictures ---------------------------------------------------------------------
function magick(...args) {
  return execFileSync('convert', args, { encoding: 'utf8' }).trim();
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  });
}

// A binary PPM's pixels: width, height and RGB bytes.
function readPpm(file) {
  const bytes = readFileSync(file);
  const header = [];
  let at = 0;
  while (header.length < 4) {
    while (/\s/.test(String.fromCharCode(bytes[at])))
      at++;
    let token = '';
    while (!/\s/.test(String.fromCharCode(bytes[at])))
      token += String.fromCharCode(bytes[at++]);
    header.push(token);
  }
  return { width: Number(header[1]), height: Number(header[2]), rgb: bytes.subarray(at + 1), file };
}

// The canvas as the screen shows it, in device pixels.
let shots = 0;
async function shoot(page, name) {
  const file = path.join(work, `${String(++shots).padStart(2, '0')}-${name}.png`);
  // Within the viewport: a capture beyond it resizes the page, and the game lays its
  // frame out again for the new room.
  await page.screenshot({ path: file, clip: await canvasBox(page), captureBeyondViewport: false });
  const ppm = file.replace(/\.png$/, '.ppm');
  magick(file, ppm);
  return readPpm(ppm);
}

// One channel of a region, blurred by a Gaussian of sigma 2 (radius 6, edges repeated).
const KERNEL = (() => {
  const weights = Array.from({ length: 13 }, (_, i) => Math.exp(-((i - 6) ** 2) / 8));
  const sum = weights.reduce((a, b) => a + b);
  return weights.map((w) => w / sum);
})();
function blurredRegion(image, x0, y0, w, h, channel) {
  const across = new Float64Array(w * h);
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      let value = 0;
      for (let k = -6; k <= 6; k++) {
        const sx = x0 + Math.min(w - 1, Math.max(0, x + k));
        value += KERNEL[k + 6] * image.rgb[((y0 + y) * image.width + sx) * 3 + channel];
      }
      across[y * w + x] = value;
    }
  const blurred = new Float64Array(w * h);
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      let value = 0;
      for (let k = -6; k <= 6; k++)
        value += KERNEL[k + 6] * across[Math.min(h - 1, Math.max(0, y + k)) * w + x];
      blurred[y * w + x] = value;
    }
  return blurred;
}

// The region is given in logical pixels. Only a number is an answer: pictures of two
// sizes, or an error that is no number, end the case.
function regionError(a, b, [x0, y0, x1, y1]) {
  if (a.width !== b.width || a.height !== b.height || !(a.rgb.length >= a.width * a.height * 3) || !(b.rgb.length >= b.width * b.height * 3))
    throw new Error(`cannot compare ${a.file} (${a.width}x${a.height}) with ${b.file} (${b.width}x${b.height})`);
  const error = rmsRegionError(a, b, [x0, y0, x1, y1]);
  if (!Number.isFinite(error))
    throw new Error(`no error for the region ${[x0, y0, x1, y1]} of ${a.file} and ${b.file}`);
  return error;
}

function rmsRegionError(a, b, [x0, y0, x1, y1]) {
  const left = Math.floor((x0 * a.width) / 1920);
  const top = Math.floor((y0 * a.height) / 1080);
  const w = Math.floor(((x1 - x0) * a.width) / 1920);
  const h = Math.floor(((y1 - y0) * a.height) / 1080);
  let squares = 0;
  for (let channel = 0; channel < 3; channel++) {
    const first = blurredRegion(a, left, top, w, h, channel);
    const second = blurredRegion(b, left, top, w, h, channel);
    for (let i = 0; i < first.length; i++)
      squares += ((first[i] - second[i]) / 255) ** 2;
  }
  return Math.sqrt(squares / (3 * w * h));
}

// Every region of the shot against the desktop's frame scaled to the shot's size.
// The desktop's frame at the shot's size.
function referenceFor(shot, referencePng) {
  const scaled = shot.file.replace(/\.ppm$/, '-expected.ppm');
  magick(referencePng, '-resize', `${shot.width}x${shot.height}!`, scaled);
  return readPpm(scaled);
}

// The regions of the shot beyond the tolerance, and the worst of all.
function regionsOff(shot, reference, tolerance) {
  const off = [];
  let worst = [0, ''];
  for (const [name, ...box] of REGIONS) {
    const error = regionError(shot, reference, box);
    if (error > worst[0])
      worst = [error, name];
    if (!(error < tolerance))
      off.push(`${name} ${error.toFixed(4)}`);
  }
  return { off, worst };
}

function expectMatches(shot, referencePng, what) {
  const content = shot.width === 1920;
  const tolerance = content ? CONTENT_TOLERANCE : SCALED_PLACEMENT_TOLERANCE;
  const reference = referenceFor(shot, referencePng);
  const scaled = reference.file;
  const { off, worst } = regionsOff(shot, reference, tolerance);
  console.log(`  ${what}: ${shot.width}x${shot.height}${content ? '' : ', placement only'}, worst region ${worst[1]} ${worst[0].toFixed(4)} (< ${tolerance})`);
  if (off.length) {
    keepEvidence([shot.file, scaled]);
    throw new Error(`${what}: regions differ from the desktop's frame: ${off.join(', ')}`);
  }
}

function keepEvidence(files) {
  mkdirSync(evidence, { recursive: true });
  for (const file of files)
    cpSync(file, path.join(evidence, path.basename(file)));
  console.log(`  pictures kept in ${evidence}`);
}

// ---- The page ----------------------------------------------------------------------

// The kit reads OF_RANDOM_SEED from the environment emscripten gives it, which the game's
// script fills from its global ENV before main runs: a step added to the runtime's preRun
// as the page hands the runtime its Module, on every start of the page.
function seedTheGame(seed) {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(value) {
      if (value && typeof value === 'object' && value !== module)
        value.preRun = [].concat(value.preRun || [], () => { ENV.OF_RANDOM_SEED = String(seed); });
      module = value;
    },
  });
}

async function openGame(browser, origin, folder, viewport, beforeLoad = []) {
  const page = await openPage(browser, viewport);
  await page.evaluateOnNewDocument(seedTheGame, SEED);
  await page.evaluateOnNewDocument(listenToAudio);
  for (const script of beforeLoad)
    await page.evaluateOnNewDocument(script);
  await page.goto(`${origin}/${folder}/`);
  await waitForFirstFrame(page);
  return page;
}

// The seed the game said it took, which must be the one given.
function seedOf(page) {
  const line = page.lines.find((text) => /random seed \d+ \(from /.test(text));
  if (!line)
    throw new Error(`no random seed in the console: ${page.lines.join(' | ')}`);
  if (!line.endsWith(`random seed ${SEED} (from OF_RANDOM_SEED)`))
    throw new Error(`the game was not seeded with ${SEED}: ${line}`);
  return SEED;
}

// The whole frame lies in the viewport, at one scale, and its backing store holds the
// frame at the device's pixel ratio (to within one 16 x 9 step).
async function expectWholeFrameVisible(page, viewport) {
  const box = await canvasBox(page);
  const backing = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const inside = box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.01 && box.y + box.height <= viewport.height + 0.01;
  if (!inside)
    throw new Error(`the frame ${JSON.stringify(box)} is not inside the ${viewport.width}x${viewport.height} viewport`);
  if (backing[0] * 9 !== backing[1] * 16)
    throw new Error(`backing store ${backing} is not the frame at one scale`);
  const ratio = viewport.deviceScaleFactor || 1;
  if (Math.abs(box.width * ratio - backing[0]) > 16)
    throw new Error(`backing store ${backing} is not the canvas's ${box.width} CSS pixels at ratio ${ratio}`);
  return box;
}

async function audioState(page) {
  return page.evaluate(() => (Module.ofAudio ? Module.ofAudio.context.state : 'none'));
}


function expectSound(page, what) {
  return waitFor(what, async () => (await peakOver(page, 300)) > SOUND, 20000, 0);
}

function expectSilence(page, what) {
  return waitFor(what, async () => (await peakOver(page, 300)) < SILENCE, 5000, 0);
}

// Plays one input as a player would: a key, a click (or a tap) at the logical point the
// desktop's layout gives, or a tap on one of the page's buttons.
async function play(page, input, points, touch) {
  const box = await canvasBox(page);
  const at = ([x, y]) => [box.x + ((x + 0.5) * box.width) / 1920, box.y + ((y + 0.5) * box.height) / 1080];
  const input_ = input.replace(/@$/, '');
  let point = null;
  if (input_[0] === 'k')
    await page.keyboard.press(input_[1]);
  else if (input_[0] === 's')
    point = at(points.slots[Number(input_.slice(1)) - 1]);
  else if (input_ === 't')
    point = at(points.turn);
  else if (input_ === 'n')
    point = at(points.newGame);
  else if (input_[0] === 'b')
    await page.tap(input_[1] === '0' ? '#throw-away' : '#music');
  if (point && touch)
    await page.touchscreen.tap(point[0], point[1]);
  else if (point)
    await page.mouse.click(point[0], point[1]);
  await nextFrames(page);
}

// The page's buttons stand for keys in the desktop's replay, which tell nothing of the
// hand that played; taps on the frame are replayed as taps, so that the help says so.
const asReplayed = (input) => input.replace(/^b/, 'p');
const asTapped = (input) => (/^[stn]/.test(input) ? `T${input}` : asReplayed(input));

// ---- The cases ---------------------------------------------------------------------
let start;
const startReference = () => (start ||= replay(options.data, 'start', undefined, []));

async function startFrame(browser, origin) {
  const viewport = { width: 1920, height: 1200 };
  const page = await openGame(browser, origin, 'game', viewport);
  await expectWholeFrameVisible(page, viewport);
  const backing = await page.evaluate(() => document.getElementById('canvas').width);
  if (backing !== 1920)
    throw new Error(`the frame should be drawn at 1920 pixels here, not ${backing}`);
  if ((await page.title()) !== 'Collection Bay')
    throw new Error(`the page's title is "${await page.title()}"`);
  if ((await audioState(page)) !== 'none')
    throw new Error('the page opened its audio before any gesture');
  expectMatches(await shoot(page, 'start-1920'), startReference().frame(0), 'start frame at 1920x1080');
  await page.close();
}

// At the frame's own size, where every text is compared closely.
async function journey(browser, origin) {
  const viewport = { width: 1920, height: 1200 };
  const page = await openGame(browser, origin, 'game', viewport);
  const seed = seedOf(page);
  const points = startReference().state;

  // Music waits for the first key (and for its file), then m stops and restarts it.
  await play(page, 'k9', points);
  await waitFor('the audio to run after the first key', async () => (await audioState(page)) === 'running');
  await expectSound(page, 'the music after the first key');
  await play(page, 'km', points);
  await expectSilence(page, 'silence after m');
  await play(page, 'km', points);
  await expectSound(page, 'the music again after a second m');

  // Eight more star systems by keys, slot clicks and the turn button, to the end screen;
  // then New Game, and the next journey's first step.
  const inputs = ['k9', 'km', 'km', 'k1', 'k2', 's3@', 't', 'k0', 'k5', 's1', 'k4@', 'n@', 'k3@'];
  const desktop = replay(options.data, 'journey', seed, inputs.map(asReplayed));
  for (const [index, input] of inputs.entries()) {
    if (index >= 3)
      await play(page, input, points);
    if (input.endsWith('@'))
      expectMatches(await shoot(page, `journey-${index + 1}`), desktop.frame(index + 1), `after ${inputs.slice(0, index + 1).join(' ')}`);
  }
  if (desktop.state.starSystemIndex !== 1 || desktop.state.storageTypes.length !== 0)
    throw new Error(`the replay did not start a new journey: ${JSON.stringify(desktop.state)}`);

  // Escape ends the game; the page says so and starts it again on request.
  await page.keyboard.press('Escape');
  await waitFor('the page to say the game has ended', () => page.evaluate(() =>
    !document.getElementById('message').hidden && /ended/.test(document.getElementById('message-text').textContent)));
  await Promise.all([page.waitForNavigation(), page.click('#play-again')]);
  await waitForFirstFrame(page);
  expectMatches(await shoot(page, 'restarted'), startReference().frame(0), 'start frame after Play again');
  await page.close();
}

// Whether a region of the shot differs from the same region before.
function expectChanged(before, after, box, what) {
  const error = regionError(after, before, box);
  if (!(error >= CHANGE_THRESHOLD))
    throw new Error(`${what} (region error ${error.toFixed(3)})`);
}

async function smallScreen(browser, origin) {
  const viewport = { width: 1366, height: 768 };
  const page = await openGame(browser, origin, 'game', viewport);
  await expectWholeFrameVisible(page, viewport);
  const before = await shoot(page, 'start-1366');
  expectMatches(before, startReference().frame(0), 'start frame at 1366x768');
  const points = startReference().state;
  // The first click on slot 2 moves the journey on (the bay is empty), the second stores there.
  const inputs = ['s2', 's2@'];
  for (const input of inputs)
    await play(page, input, points);
  const after = await shoot(page, 'small-stored');
  expectChanged(before, after, REGIONS[7].slice(1), 'the click on slot 2 stored nothing there');
  const desktop = replay(options.data, 'small', seedOf(page), inputs);
  expectMatches(after, desktop.frame(2), 'after two clicks on slot 2');
  await page.close();
}

// ---- The phone ---------------------------------------------------------------------
// The compact frame is compared cell by cell: the shot brought down to the desktop's
// frame of the same logical size, both blurred, as the scaled designed frame is.
const GRID = Array.from({ length: 24 }, (_, i) => {
  const column = i % 4, row = Math.floor(i / 4);
  return [`cell ${column},${row}`, column * 480, row * 180, (column + 1) * 480, (row + 1) * 180];
});

function expectCompactMatches(shot, referencePng, what) {
  const reference = readPpm(magickToPpm(referencePng, shot.file.replace(/\.ppm$/, '-expected.ppm')));
  const brought = readPpm(magickToPpm(shot.file, shot.file.replace(/\.ppm$/, '-down.ppm'), `${reference.width}x${reference.height}!`));
  const off = [];
  let worst = [0, ''];
  for (const [name, ...box] of GRID) {
    const error = regionError(brought, reference, box);
    if (error > worst[0])
      worst = [error, name];
    if (!(error < COMPACT_PLACEMENT_TOLERANCE))
      off.push(`${name} ${error.toFixed(3)}`);
  }
  console.log(`  ${what}: ${shot.width}x${shot.height} against ${reference.width}x${reference.height}, placement only, worst ${worst[1]} ${worst[0].toFixed(4)} (< ${COMPACT_PLACEMENT_TOLERANCE})`);
  if (off.length) {
    keepEvidence([shot.file, brought.file, reference.file]);
    throw new Error(`${what}: cells differ from the desktop's frame: ${off.join(', ')}`);
  }
}

function magickToPpm(from, to, size) {
  magick(from, ...(size ? ['-resize', size] : []), to);
  return to;
}

// The page's room for the game as the kit heard of it, as a replay input.
async function roomOf(page) {
  const room = await page.evaluate(() => Module.surface);
  return `r${room.width}x${room.height}x${room.ratio}`;
}

// The frame is laid out for the room: the canvas fills it at the device's own pixels,
// and the page's buttons are taps of at least 44 x 44 points.
async function expectFrameFillsRoom(page, viewport) {
  const state = await page.evaluate(() => {
    const rect = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
    const canvas = document.getElementById('canvas');
    return { compact: document.getElementById('stage').dataset.frame === 'compact', room: Module.surface,
      backing: [canvas.width, canvas.height], canvas: rect('canvas'), throwAway: rect('throw-away'), buttons: rect('buttons') };
  });
  const { room, canvas, backing } = state;
  if (!state.compact)
    throw new Error(`the page does not show a compact frame at ${viewport.width}x${viewport.height}`);
  if (Math.abs(canvas.width - room.width) > 1.01 && Math.abs(canvas.height - room.height) > 1.01)
    throw new Error(`the canvas ${JSON.stringify(canvas)} does not fill the room ${JSON.stringify(room)}`);
  if (canvas.x < 0 || canvas.y < 0 || canvas.x + canvas.width > viewport.width + 0.01 || canvas.y + canvas.height > viewport.height + 0.01)
    throw new Error(`the canvas ${JSON.stringify(canvas)} is not inside the viewport`);
  if (Math.abs(backing[0] - canvas.width * viewport.deviceScaleFactor) > 1.01)
    throw new Error(`backing store ${backing} is not the canvas's ${canvas.width} points at ratio ${viewport.deviceScaleFactor}`);
  if (state.throwAway.width < 44 || state.throwAway.height < 44)
    throw new Error(`Throw away is ${state.throwAway.width}x${state.throwAway.height} points`);
  return state;
}

async function tapCompact(page, input, points) {
  const box = await canvasBox(page);
  const at = ([x, y]) => [box.x + ((x + 0.5) * box.width) / points.frame[0], box.y + ((y + 0.5) * box.height) / points.frame[1]];
  const input_ = input.replace(/@$/, '');
  if (input_[0] === 'b') {
    await page.tap(input_ === 'b0' ? '#throw-away' : '#music');
  } else {
    const point = at(input_ === 't' || input_ === 'n' ? points.turn : points.slots[Number(input_.slice(1)) - 1]);
    await page.touchscreen.tap(point[0], point[1]);
  }
  await nextFrames(page);
}

// Upright, touch only: a whole journey by taps on the slots, the turn button and Throw
// away, its end screen and New Game; then, turned sideways mid-way through the next
// journey, the frame is laid out anew for the wider room and the journey plays on, and
// on in the room of a smaller phone held sideways, to its end screen. Every frame kept
// matches the desktop's replay of the same taps on the same rooms.
async function phone(browser, origin) {
  const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const sideways = { ...upright, width: 844, height: 390, isLandscape: true };
  const page = await openGame(browser, origin, 'game', upright);
  const seed = seedOf(page);
  await expectFrameFillsRoom(page, upright);
  const uprightRoom = await roomOf(page);
  const uprightPoints = replay(options.data, 'phone-points', seed, [uprightRoom]).state;

  // Music comes with the first tap; the Music button stops it and starts it again.
  const journeyInputs = ['t', 'bm', 'bm', 's1', 's2', 'b0', 's3', 't@', 's4', 's1', 's2@', 'n@', 't', 's2', 's3@'];
  const shots = new Map();
  let musicTaps = 0;
  for (const [index, input] of journeyInputs.entries()) {
    if (input === 'bm' && musicTaps++ === 0)
      await expectSound(page, 'the music after the first tap');
    await tapCompact(page, input, uprightPoints);
    if (input === 'bm')
      await (musicTaps === 1 ? expectSilence(page, 'silence after the Music button') : expectSound(page, 'the music again after a second tap on Music'));
    if (input.endsWith('@'))
      shots.set(index + 1, await shoot(page, `phone-${index + 1}`));
  }

  await page.setViewport(sideways);
  await waitFor('the frame to be laid out sideways', async () => {
    const box = await canvasBox(page);
    return box.width > box.height;
  });
  await nextFrames(page);
  const layout = await expectFrameFillsRoom(page, sideways);
  if (layout.buttons.x < layout.canvas.x + layout.canvas.width - 0.01)
    throw new Error(`sideways the page's buttons ${JSON.stringify(layout.buttons)} are not beside the frame`);
  const turned = [...journeyInputs, `${await roomOf(page)}@`];
  shots.set(turned.length, await shoot(page, 'phone-turned'));
  const sidewaysPoints = replay(options.data, 'phone-turned', seed, [uprightRoom, ...turned.map(asTapped)]).state;
  const sidewaysInputs = ['s4', 't', 'b0', 's1@'];
  for (const [index, input] of sidewaysInputs.entries()) {
    await tapCompact(page, input, sidewaysPoints);
    if (input.endsWith('@'))
      shots.set(turned.length + index + 1, await shoot(page, `phone-${turned.length + index + 1}`));
  }

  // A smaller phone held sideways, whose room is too low for the texts above the cards:
  // they run down the left, the cards and the slots stand beside them, and the journey
  // plays on to its end screen.
  const small = { ...sideways, width: 740, height: 360 };
  await page.setViewport(small);
  await waitFor('the frame to be laid out for the smaller room', async () => (await canvasBox(page)).height < 361);
  await nextFrames(page);
  await expectFrameFillsRoom(page, small);
  const beforeSmall = [...turned, ...sidewaysInputs, `${await roomOf(page)}@`];
  shots.set(beforeSmall.length, await shoot(page, 'phone-small'));
  const smallPoints = replay(options.data, 'phone-small', seed, [uprightRoom, ...beforeSmall.map(asTapped)]).state;
  if (smallPoints.slots[0][0] < smallPoints.frame[0] / 3)
    throw new Error(`in the smaller room the slots do not stand beside the texts: ${JSON.stringify(smallPoints)}`);
  const smallInputs = ['s2', 't@'];
  for (const [index, input] of smallInputs.entries()) {
    await tapCompact(page, input, smallPoints);
    if (input.endsWith('@'))
      shots.set(beforeSmall.length + index + 1, await shoot(page, `phone-${beforeSmall.length + index + 1}`));
  }

  const inputs = [...beforeSmall, ...smallInputs];
  const desktop = replay(options.data, 'phone', seed, [uprightRoom, ...inputs.map(asTapped)]);
  if (desktop.state.starSystemIndex !== 9 || desktop.state.storageTypes.length !== 4)
    throw new Error(`the replay did not play the second journey to its end screen: ${JSON.stringify(desktop.state)}`);
  for (const [index, shot] of shots)
    expectCompactMatches(shot, desktop.frame(index), `after ${inputs.slice(0, index).join(' ')}`);
  if (page.errors.length)
    throw new Error(`page errors: ${page.errors.join(' | ')}`);
  await page.close();
}

// A copy of the site whose data package has a missing score picture and a name list
// that is a folder, and whose music is no sound at all (the browser's decoder, not the
// kit, finds that out); the desktop reads the same broken folder.
function brokenSite() {
  const site = path.join(work, 'broken-site');
  const data = path.join(work, 'broken-data');
  mkdirSync(site);
  cpSync(options.data, data, { recursive: true });
  rmSync(path.join(data, 'score2.jpg'));
  rmSync(path.join(data, 'alien_type_3.txt'));
  mkdirSync(path.join(data, 'alien_type_3.txt'));
  symlinkSync(path.join(options.data, 'LICENSES.md'), path.join(data, 'alien_type_3.txt', 'LICENSES.md'));
  const notMusic = Buffer.from('This is no sound at all, only words where the music was. '.repeat(200));
  writeFileSync(path.join(data, 'vorlanthmusic.mp3'), notMusic);
  for (const name of readdirSync(options.site))
    if (!['data.js', 'data.data', 'data', 'sw.js'].includes(name))
      symlinkSync(path.join(options.site, name), path.join(site, name));
  mkdirSync(path.join(site, 'data'));
  for (const name of readdirSync(path.join(options.site, 'data')))
    if (name !== 'vorlanthmusic.mp3')
      symlinkSync(path.join(options.site, 'data', name), path.join(site, 'data', name));
  writeFileSync(path.join(site, 'data', 'vorlanthmusic.mp3'), notMusic);
  const late = readdirSync(path.join(options.site, 'data')).flatMap((name) => ['--exclude', `*/${name}`]);
  const root = execFileSync('em-config', ['EMSCRIPTEN_ROOT'], { encoding: 'utf8', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } }).trim();
  execFileSync(path.join(root, 'tools', 'file_packager'), ['data.data', '--preload', `${data}@/data`, ...late, '--js-output=data.js'],
    { cwd: site, stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  writePageFiles(site, options.site);
  return { site, data };
}

async function brokenData(browser, origin, broken) {
  const expected = desktopLines(broken.data).filter((line) => line.includes('/data/'));
  if (!expected.some((line) => line.includes('/data/score2.jpg')))
    throw new Error(`the desktop logged nothing about the missing picture: ${expected.join(' | ')}`);
  const viewport = { width: 1366, height: 768 };
  const page = await openGame(browser, origin, 'broken', viewport);
  const before = await shoot(page, 'broken-start');
  for (const key of ['1', '9', '2'])
    await play(page, `k${key}`, null);
  const after = await shoot(page, 'broken-played');
  const moved = regionError(after, before, REGIONS[0].slice(1));   // the journey line
  if (!(moved >= CHANGE_THRESHOLD))
    throw new Error('the keys did not move the journey on with broken data');
  if (!expected.some((line) => line.includes('/data/vorlanthmusic.mp3')))
    throw new Error(`the desktop logged nothing about the broken music: ${expected.join(' | ')}`);
  // The browser decodes the music on its own threads, after the first key.
  const missing = () => expected.filter((line) => !page.lines.includes(line));
  await waitFor("the desktop's lines", () => missing().length === 0, 10000).catch(() => {
    throw new Error(`the console lacks the desktop's lines: ${missing().join(' | ')}\nconsole: ${page.lines.join(' | ')}`);
  });
  await page.keyboard.press('Escape');
  await waitFor('the game to end', () => page.evaluate(() => !document.getElementById('message').hidden));
  if (page.errors.length)
    throw new Error(`page errors: ${page.errors.join(' | ')}`);
  await page.close();
}

async function withoutWebGL(origin) {
  const browser = await launchChromium(['--disable-webgl']);
  try {
    const viewport = { width: 1920, height: 1200 };
    const page = await openGame(browser, origin, 'game', viewport);
    const software = page.lines.some((line) => line.includes('no accelerated renderer, drawing in software'));
    if (!software)
      throw new Error(`the kit did not fall back to software: ${page.lines.join(' | ')}`);
    expectMatches(await shoot(page, 'start-software'), startReference().frame(0), 'start frame without WebGL');
  } finally {
    await browser.close();
  }
}

// Keys as other keyboards send them: the key's place (code), what it types (key) and the
// Windows key code the browser gives it.
const AZERTY = {
  '&': { code: 'Digit1', vk: 49 }, 'é': { code: 'Digit2', vk: 50 }, '"': { code: 'Digit3', vk: 51 },
  'à': { code: 'Digit0', vk: 48 }, 'ь': { code: 'KeyM', vk: 77 }, 'Ь': { code: 'KeyM', vk: 77 },
};

async function typeAs(page, cdp, typed, { shift = false, typedWithShift = typed } = {}) {
  const { code, vk } = AZERTY[typed];
  const shiftKey = { code: 'ShiftLeft', key: 'Shift', windowsVirtualKeyCode: 16 };
  if (shift)
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', modifiers: 8, ...shiftKey });
  const text = shift ? typedWithShift : typed;
  const key = { code, key: text, windowsVirtualKeyCode: vk, nativeVirtualKeyCode: vk, modifiers: shift ? 8 : 0 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text, unmodifiedText: typed, ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  if (shift)
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...shiftKey });
  await nextFrames(page);
}

// A French AZERTY keyboard plays by the keys labelled with digits, with Shift or without,
// and a Russian one switches the music with the key labelled M: the frames are the
// desktop's for the digits.
async function otherKeyboards(browser, origin) {
  const viewport = { width: 1920, height: 1200 };
  const page = await openGame(browser, origin, 'game', viewport);
  const cdp = await page.target().createCDPSession();
  const desktop = replay(options.data, 'azerty', seedOf(page), ['k1', 'k1@', 'k2', 'k0', 'k3@']);
  await typeAs(page, cdp, '&');
  await typeAs(page, cdp, '&');
  expectMatches(await shoot(page, 'azerty-2'), desktop.frame(2), "AZERTY's '&' twice");
  await typeAs(page, cdp, 'é');
  await typeAs(page, cdp, 'à');
  await typeAs(page, cdp, '"', { shift: true, typedWithShift: '3' });
  expectMatches(await shoot(page, 'azerty-5'), desktop.frame(5), "AZERTY's 'é', 'à' and Shift+'\"'");
  await expectSound(page, 'the music after the first keys');
  await typeAs(page, cdp, 'ь');
  await expectSilence(page, "silence after the Russian 'ь'");
  await typeAs(page, cdp, 'Ь', { shift: true });
  await expectSound(page, "the music again after Shift+'ь'");
  await page.close();
}

// A standard gamepad, connected before the page opens; the page's script presses its
// buttons (0 A, 1 B, 2 X, 15 D-pad right) as the Gamepad API would report them.
function fakeGamepad() {
  const released = () => ({ pressed: false, touched: false, value: 0 });
  const pad = {
    id: 'Test Pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, released),
  };
  let pads = [pad, null, null, null];
  navigator.getGamepads = () => pads;
  window.gamepadButton = (button, pressed) => {
    pad.buttons[button] = pressed ? { pressed: true, touched: true, value: 1 } : released();
    pad.timestamp++;
  };
  window.unplugGamepad = () => {
    pad.connected = false;
    pads = [null, null, null, null];
    const event = new Event('gamepaddisconnected');
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
}

async function pressButton(page, button) {
  await page.evaluate((b) => window.gamepadButton(b, true), button);
  await nextFrames(page);
  await page.evaluate((b) => window.gamepadButton(b, false), button);
  await nextFrames(page);
}

// A gamepad plays: A on slot 1 twice, right and A for slot 2, right to the turn button
// and A, then B and X. Its selection shows on the turn button until a click elsewhere;
// then the frame is the desktop's for the same moves by keys. Unplugged, the game plays on.
async function gamepad(browser, origin) {
  const viewport = { width: 1920, height: 1200 };
  const page = await openGame(browser, origin, 'game', viewport, [fakeGamepad]);
  const desktop = replay(options.data, 'gamepad', seedOf(page), ['k1', 'k1', 'k2', 'k9', 'k9', 'k0@', 'k9@']);
  const [A, B, X, RIGHT] = [0, 1, 2, 15];
  for (const button of [A, A, RIGHT, A, RIGHT, RIGHT, RIGHT, A, B, X])
    await pressButton(page, button);
  const selected = await shoot(page, 'gamepad-selected');
  const turn = REGIONS.find(([name]) => name === 'turn').slice(1);
  if (regionError(selected, referenceFor(selected, desktop.frame(6)), turn) < CHANGE_THRESHOLD)
    throw new Error('no selection drawn on the turn button');
  await page.mouse.click(960, 90);   // the help lines: nothing there but text
  await nextFrames(page);
  expectMatches(await shoot(page, 'gamepad-6'), desktop.frame(6), 'six moves by gamepad, then a click');
  await page.evaluate(() => window.unplugGamepad());
  await nextFrames(page);
  await page.keyboard.press('9');
  await nextFrames(page);
  expectMatches(await shoot(page, 'gamepad-unplugged'), desktop.frame(7), "'9' after the gamepad went");
  if (page.errors.length)
    throw new Error(`page errors: ${page.errors.join(' | ')}`);
  await page.close();
}

// Every byte of these is downloaded by every player, most of them on a phone's network:
// the code (the .wasm and the scripts), and the files the page asks for before its
// first frame, each compressed with gzip -9.
const CODE_BUDGET = 350_000;
const FIRST_FRAME_BUDGET = 700_000;

async function sizes(browser, origin) {
  const page = await openPage(browser, { width: 1366, height: 768 });
  await page.setCacheEnabled(false);
  await page.goto(`${origin}/game/`);
  await waitForFirstFrame(page);
  for (const late of ['.mp3', '/icon.png'])
    await waitFor(`${late} to be asked for`, async () => (await requestsAroundFirstFrame(page)).after.some((url) => url.endsWith(late)));
  const requests = await requestsAroundFirstFrame(page);
  await page.close();
  const measured = siteSizes(options.site, requests.before);
  console.log(`  code ${measured.code} bytes, before the first frame ${measured.firstFrame} bytes: ${measured.firstFrameFiles.join(' ')}`);
  if (measured.code > CODE_BUDGET)
    throw new Error(`the code is ${measured.code} bytes with gzip -9, over ${CODE_BUDGET}`);
  if (measured.firstFrame > FIRST_FRAME_BUDGET)
    throw new Error(`the first frame needs ${measured.firstFrame} bytes with gzip -9, over ${FIRST_FRAME_BUDGET}`);
  for (const needed of ['index.html', 'collection-bay.wasm', 'data.data'])
    if (!measured.firstFrameFiles.includes(needed))
      throw new Error(`${needed} was not counted before the first frame: ${requests.before.join(' ')}`);
  if (requests.before.some((url) => url.endsWith('.mp3') || url.endsWith('/icon.png')))
    throw new Error(`the music or the tab's icon was asked for before the first frame: ${requests.before.join(' ')}`);
}

// The site copied to a folder of its own, so its service worker has a scope of its own.
function siteCopy(name) {
  const copy = path.join(work, name);
  cpSync(options.site, copy, { recursive: true, dereference: true });
  return copy;
}

async function offline() {
  const site = siteCopy('offline-site');
  const { server, origin } = await serve({ '/offline/': site });
  const browser = await launchChromium();
  try {
    const viewport = { width: 1920, height: 1200 };
    const page = await openGame(browser, origin, 'offline', viewport);
    await keptForOffline(page);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.setOfflineMode(true);
    const refused = await page.evaluate(() => fetch('not-kept.txt').then(() => false, () => true));
    if (!refused)
      throw new Error('the network still answered');
    page.lines.length = 0;
    await page.reload();
    await waitForFirstFrame(page);
    const seed = seedOf(page);
    const inputs = ['k9', 'k1', 'k2', 'k3', 'k4', 'k5', 'k0', 'k9', 'k1@'];
    const desktop = replay(options.data, 'offline', seed, inputs);
    if (!desktop.state.journeyOver)
      throw new Error(`the replay did not reach the end screen: ${JSON.stringify(desktop.state)}`);
    for (const input of inputs)
      await play(page, input, null);
    await expectSound(page, 'the music, offline');
    expectMatches(await shoot(page, 'offline-end'), desktop.frame(inputs.length), 'the end screen, offline');
    if (page.errors.length)
      throw new Error(`page errors: ${page.errors.join(' | ')}`);
  } finally {
    await browser.close();
    server.close();
  }
}

// A second build, made from the first: its page and its script carry a mark, and its
// service worker is written as the build writes one (web/service_worker.cmake); with
// deaf, one that never hears the page's request to take over.
function secondBuild(first, { deaf = false } = {}) {
  const second = path.join(work, deaf ? 'deaf-second-build' : 'second-build');
  cpSync(first, second, { recursive: true });
  const mark = (file, text, replaced) => {
    const at = path.join(second, file);
    const before = readFileSync(at, 'utf8');
    if (!before.includes(replaced))
      throw new Error(`${file} has no "${replaced}" to mark`);
    writeFileSync(at, before.replace(replaced, text + replaced));
  };
  mark('index.html', '<meta name="build" content="second">\n', '</head>');
  mark('page.js', 'window.secondBuild = true;\n', '"use strict";');
  const listed = [...readFileSync(path.join(first, 'sw.js'), 'utf8').matchAll(/\['([^']+)', '[0-9a-f]{64}'\]/g)].map((match) => match[1]);
  const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
  let template = path.join(root, 'web/sw.js.in');
  if (deaf) {
    const told = "event.waitUntil(self.skipWaiting());";
    const text = readFileSync(template, 'utf8');
    if (!text.includes(told))
      throw new Error(`web/sw.js.in has no "${told}" to leave out`);
    template = path.join(work, 'deaf-sw.js.in');
    writeFileSync(template, text.replace(told, ';'));
  }
  execFileSync('cmake', [`-DSITE=${second}`, `-DFILES=${listed.join('|')}`, `-DTEMPLATE=${template}`,
    '-P', path.join(root, 'web/service_worker.cmake')]);
  return second;
}

// Every fetch a first build's page makes, kept across the tab's reloads: a page asked to
// hand over to the second build must start none of its downloads before it does.
function noteFirstBuildFetches() {
  const fetchOwn = window.fetch;
  window.fetch = function (resource, ...rest) {
    if (!window.secondBuild)
      sessionStorage.setItem('first-build-fetches', `${sessionStorage.getItem('first-build-fetches') || ''} ${resource}`);
    return fetchOwn.call(this, resource, ...rest);
  };
}

async function newBuild() {
  const first = siteCopy('first-build');
  const second = secondBuild(first);
  const roots = { '/update/': first };
  const { server, origin } = await serve(roots);
  const browser = await launchChromium();
  try {
    const page = await openGame(browser, origin, 'update', { width: 1366, height: 768 }, [noteFirstBuildFetches]);
    const firstCache = await keptForOffline(page);
    roots['/update/'] = second;
    await page.reload();
    await waitForFirstFrame(page);
    if (await page.evaluate(() => window.secondBuild === true))
      throw new Error("the second build's code ran while the first was the one kept");
    await waitFor('the second build to be kept', () => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.waiting);
    }), 30000, 100);
    await page.evaluate(() => sessionStorage.removeItem('first-build-fetches'));
    await page.reload();
    // The first build's page asks the second to take over, then starts again on it: a
    // page may go while it is asked.
    await waitFor('the second build to run', () => page.evaluate(() => window.secondBuild === true).catch(() => false), 30000, 100)
      .catch(async (error) => {
        const state = await page.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          return JSON.stringify({ controller: navigator.serviceWorker.controller && navigator.serviceWorker.controller.scriptURL,
            active: registration.active && registration.active.state, waiting: registration.waiting && registration.waiting.state,
            caches: await caches.keys() });
        });
        throw new Error(`${error.message}: ${state} | ${page.lines.join(' | ')}`);
      });
    await waitForFirstFrame(page);
    const fetched = await page.evaluate(() => sessionStorage.getItem('first-build-fetches'));
    if (fetched)
      throw new Error(`the first build's page fetched${fetched} before it handed over`);
    const marked = await page.evaluate(() => Boolean(document.querySelector('meta[name="build"][content="second"]')));
    if (!marked)
      throw new Error("the second build's code runs in the first build's page");
    const secondCache = await keptForOffline(page);
    if (secondCache === firstCache)
      throw new Error(`both builds were kept in one cache, ${firstCache}`);
    if (page.errors.length)
      throw new Error(`page errors: ${page.errors.join(' | ')}`);
  } finally {
    await browser.close();
    server.close();
  }
}

// A newer build that never takes over, however long it is asked: the page plays the
// build it has, a few seconds late, and the newer one goes on waiting.
async function deafNewBuild() {
  const first = siteCopy('deaf-first-build');
  const second = secondBuild(first, { deaf: true });
  const roots = { '/deaf/': first };
  const { server, origin } = await serve(roots);
  const browser = await launchChromium();
  try {
    const page = await openGame(browser, origin, 'deaf', { width: 1366, height: 768 });
    await keptForOffline(page);
    roots['/deaf/'] = second;
    await page.reload();
    await waitForFirstFrame(page);
    const waiting = () => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.waiting);
    });
    await waitFor('the second build to be kept', waiting, 30000, 100);
    page.lines.length = 0;
    const reloaded = Date.now();
    await page.reload();
    await waitForFirstFrame(page, 15000);
    console.log(`  the first build played ${((Date.now() - reloaded) / 1000).toFixed(1)} s after the reload`);
    if (await page.evaluate(() => window.secondBuild === true))
      throw new Error('the second build runs, though it never took over');
    if (!(await waiting()))
      throw new Error('the second build no longer waits');
    if (page.errors.length)
      throw new Error(`page errors: ${page.errors.join(' | ')}`);
  } finally {
    await browser.close();
    server.close();
  }
}

// As a host without HTTPS or a private window refuses them, and as a frame of no origin
// of its own throws at the mere asking.
function refuseServiceWorkers() {
  navigator.serviceWorker.register = () => Promise.reject(new DOMException('refused here', 'SecurityError'));
}
function throwAtServiceWorkers() {
  Object.defineProperty(Navigator.prototype, 'serviceWorker', {
    get() { throw new DOMException('no origin of its own', 'SecurityError'); },
  });
}

async function withoutServiceWorkers(browser, origin) {
  for (const refusal of [refuseServiceWorkers, throwAtServiceWorkers]) {
    const page = await openGame(browser, origin, 'broken', { width: 1366, height: 768 }, [refusal]);
    const before = await shoot(page, `${refusal.name}-start`);
    await play(page, 'k9', null);
    const after = await shoot(page, `${refusal.name}-played`);
    if (!(regionError(after, before, REGIONS[0].slice(1)) >= CHANGE_THRESHOLD))
      throw new Error(`the game did not play on where ${refusal.name}`);
    if (page.errors.length)
      throw new Error(`page errors where ${refusal.name}: ${page.errors.join(' | ')}`);
    await page.close();
  }
}

// ---- Running them ------------------------------------------------------------------
const broken = brokenSite();
const { server, origin } = await serve({ '/game/': options.site, '/broken/': broken.site });
const browser = await launchChromium();
const { run, status } = caseRunner(options.only);
// The comparison itself, first: pictures it cannot compare must end a case, not pass it,
// and at full size a frame with one fact wrong must fail it, in the region showing that
// fact: the desktop's mid-journey frame against itself drawn with a score digit, the turn
// number, one letter of the waiting alien's name or a stored alien's type changed.
function comparisonCatchesOneWrongFact() {
  const facts = [['score', 'scores'], ['turn', 'journey'], ['name', 'bay'], ['type', 'slot1']];
  const frames = replay(options.data, 'facts', SEED, ['k1', 's1', 'k2', 's3@', ...facts.map(([fact]) => `f${fact}@`)]);
  const ppm = (n) => readPpm(magickToPpm(frames.frame(n), path.join(frames.out, `after-${n}.ppm`)));
  const right = ppm(4);
  const same = regionsOff(right, right, CONTENT_TOLERANCE);
  if (same.off.length || same.worst[0] !== 0)
    throw new Error(`the right frame differs from itself: ${same.off.join(', ')}`);
  for (const [index, [fact, region]] of facts.entries()) {
    const { off } = regionsOff(ppm(5 + index), right, CONTENT_TOLERANCE);
    console.log(`  the ${fact} wrong: ${off.join(', ') || 'passed'}`);
    if (off.length !== 1 || !off[0].startsWith(`${region} `))
      throw new Error(`with the ${fact} wrong the comparison should fail on ${region} alone, not on: ${off.join(', ') || 'nothing'}`);
  }
}

function comparisonRefusesBrokenInput() {
  const grey = (width, height) => ({ width, height, rgb: Buffer.alloc(width * height * 3, 60), file: `grey ${width}x${height}` });
  if (regionError(grey(64, 36), grey(64, 36), REGIONS[0].slice(1)) !== 0)
    throw new Error('a picture differs from itself');
  for (const [what, other] of [['two sizes', grey(32, 18)], ['pixels cut short', { ...grey(64, 36), rgb: Buffer.alloc(10) }]]) {
    let refused = false;
    try {
      regionError(grey(64, 36), other, REGIONS[0].slice(1));
    } catch {
      refused = true;
    }
    if (!refused)
      throw new Error(`the region comparison gave an answer for ${what}`);
  }
}

try {
  await run('region comparison refuses what it cannot compare', comparisonRefusesBrokenInput);
  await run('region comparison fails on one wrong fact', comparisonCatchesOneWrongFact);
  await run('start frame', () => startFrame(browser, origin));
  await run('journey by keys and clicks, music, end and restart', () => journey(browser, origin));
  await run('1366x768 screen', () => smallScreen(browser, origin));
  await run('phone by touch', () => phone(browser, origin));
  await run('AZERTY and Russian keyboards', () => otherKeyboards(browser, origin));
  await run('gamepad', () => gamepad(browser, origin));
  await run('broken data', () => brokenData(browser, origin, broken));
  await run('no WebGL', () => withoutWebGL(origin));
  await run('sizes', () => sizes(browser, origin));
  await run('offline', offline);
  await run('second build', newBuild);
  await run('second build that never takes over', deafNewBuild);
  await run('no service workers', () => withoutServiceWorkers(browser, origin));
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(status());
