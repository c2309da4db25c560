// The page around the game, in Debian's chromium, headless, with the classic scrollbars
// Linux and Windows browsers draw (they take room of their own, where overlay scrollbars
// would hide a page that scrolls). Browser zoom is what it is to a page: a 1280x800
// window at 200 % is a 640x400 viewport at 2 device pixels a pixel, at 400 % 320x200 at
// 4. Cases:
//   scrollbars     this browser draws them: a page taller and wider than the window
//                  gets both, so the cases below would see one
//   windows        at each size of the table (desktop windows, zoomed ones, phones and
//                  tablets either way round, full screen): nothing scrolls, the frame
//                  and every button lie inside what the window shows, the buttons in
//                  one row or one column as the table says, none clipped or on the
//                  frame, and the game shows the frame the page was arranged for
//   zoomed         a window zoomed to 200 % and back once the game runs: the same, each time
//   steady         from the page's opening to 3 s after the first frame, layout shift
//                  of at most 0.01 on phones and a desktop window; the buttons stand
//                  where the first paint put them, and where the page with its scripts
//                  off puts them, and the canvas, already sized so, keeps its middle
//   controls       the ? opens the controls over the game, inside the window; keys
//                  typed there never reach the game; Escape or a click beside it closes
//                  it, and the game plays on
//   portal frame   in a portal's iframe the page fits the frame; the full-screen button
//                  shows only where the frame allows full screen; pressed, it says so
//   hidden         another tab in front: the audio is suspended within a second, and
//                  nothing resumes it while hidden, not even a key; shown again, the
//                  music plays again if it was on, and an m pressed while hidden is
//                  honoured before a sound is made
// Usage: node page_test.mjs --site SITE [--only NAME]
// With --only, just the case of that name runs, as in browser_test.mjs.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launchChromium, nextFrames, openPage, serve, waitFor, waitForFirstFrame, caseRunner, listenToAudio, peakOver } from './lib.mjs';

const { values: options } = parseArgs({ options: { site: { type: 'string' }, only: { type: 'string' } } });
const work = mkdtempSync(path.join(tmpdir(), 'collection-bay-page-'));
const EPSILON = 0.01;

// ---- The page's geometry -------------------------------------------------------------
// Everything the cases check of a page (or of a frame inside one), read in the page.
function geometry() {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };
  const root = document.documentElement;
  window.scrollTo(1e6, 1e6);   // a page with anything beyond the window scrolls to it
  const scrolled = [window.scrollX, window.scrollY];
  window.scrollTo(0, 0);
  const canvas = document.getElementById('canvas');
  return {
    shown: { width: root.clientWidth, height: root.clientHeight },
    scrollbars: [window.innerWidth - root.clientWidth, window.innerHeight - root.clientHeight],
    scrolled,
    canvas: box(canvas),
    backing: [canvas.width, canvas.height],
    ratio: window.devicePixelRatio,
    buttons: [...document.querySelectorAll('#buttons button')].filter((button) => !button.hidden).map((button) => ({
      id: button.id, ...box(button),
      clipped: button.scrollWidth > button.clientWidth || button.scrollHeight > button.clientHeight,
    })),
    frame: document.getElementById('stage').dataset.frame,
  };
}

const describe = (r) => `${r.x.toFixed(1)},${r.y.toFixed(1)} ${r.width.toFixed(1)}x${r.height.toFixed(1)}`;
const inside = (r, shown) => r.x >= -EPSILON && r.y >= -EPSILON && r.x + r.width <= shown.width + EPSILON &&
  r.y + r.height <= shown.height + EPSILON;
const overlap = (a, b) => a.x < b.x + b.width - EPSILON && b.x < a.x + a.width - EPSILON &&
  a.y < b.y + b.height - EPSILON && b.y < a.y + a.height - EPSILON;

// What every arrangement owes the player; returns the list of what is wrong.
function faults(g, { buttons: arrangement, frame, tap = 44 }) {
  const wrong = [];
  if (g.scrollbars[0] !== 0 || g.scrollbars[1] !== 0)
    wrong.push(`scrollbars take ${g.scrollbars[0]} x ${g.scrollbars[1]} pixels`);
  if (g.scrolled[0] !== 0 || g.scrolled[1] !== 0)
    wrong.push(`the page scrolls by ${g.scrolled}`);
  if (!inside(g.canvas, g.shown))
    wrong.push(`the frame ${describe(g.canvas)} is not inside the ${g.shown.width}x${g.shown.height} shown`);
  if (g.frame !== frame)
    wrong.push(`the game shows the ${g.frame} frame, not the ${frame} one`);
  if (g.buttons.length < 3)
    wrong.push(`only ${g.buttons.map((b) => b.id)} of the buttons show`);
  for (const b of g.buttons) {
    if (!inside(b, g.shown))
      wrong.push(`${b.id} ${describe(b)} is not inside the ${g.shown.width}x${g.shown.height} shown`);
    if (overlap(b, g.canvas))
      wrong.push(`${b.id} ${describe(b)} lies on the frame ${describe(g.canvas)}`);
    if (b.width < tap - EPSILON || b.height < tap - EPSILON)
      wrong.push(`${b.id} is ${describe(b)}, under ${tap} points`);
    if (b.clipped)
      wrong.push(`${b.id}'s caption is clipped`);
  }
  const [first, ...others] = g.buttons;
  const lined = arrangement === 'row'
    ? others.every((b, i) => Math.abs(b.y + b.height / 2 - (first.y + first.height / 2)) < 0.5 && b.x > g.buttons[i].x)
    : others.every((b, i) => Math.abs(b.x - first.x) < 0.5 && b.y > g.buttons[i].y);
  if (first && !lined)
    wrong.push(`the buttons are not in one ${arrangement}: ${g.buttons.map((b) => `${b.id} ${describe(b)}`).join(', ')}`);
  // A phone's row keeps each caption on one line, so the row leaves the frame its room.
  if (arrangement === 'row' && g.buttons.some((b) => b.height > 50))
    wrong.push(`a caption takes two lines: ${g.buttons.map((b) => `${b.id} ${describe(b)}`).join(', ')}`);
  return wrong;
}

function expectNoFaults(g, expected, what) {
  const wrong = faults(g, expected);
  if (wrong.length)
    throw new Error(`${what}: ${wrong.join('; ')}`);
}

// ---- Opening the game -----------------------------------------------------------------
async function openGame(browser, viewport, beforeLoad = []) {
  const page = await openPage(browser, viewport);
  for (const script of beforeLoad)
    await page.evaluateOnNewDocument(script);
  await page.goto(`${origin}/game/`);
  await waitForFirstFrame(page);
  await nextFrames(page);
  return page;
}

function expectNoPageErrors(page) {
  if (page.errors.length)
    throw new Error(`page errors: ${page.errors.join(' | ')}`);
}

// ---- The cases ------------------------------------------------------------------------
// A page larger than the window, in this browser: both scrollbars take room. Were this
// browser to draw none, no case here could tell a page that scrolls.
async function scrollbarsShow(browser) {
  const page = await openPage(browser, { width: 800, height: 600 });
  await page.setContent('<!doctype html><div style="width: 3000px; height: 3000px"></div>');
  const bars = await page.evaluate(() => [innerWidth - document.documentElement.clientWidth,
    innerHeight - document.documentElement.clientHeight]);
  await page.close();
  if (!(bars[0] > 0 && bars[1] > 0))
    throw new Error(`this browser draws no classic scrollbars (they take ${bars}): the cases would not see them`);
  console.log(`  classic scrollbars take ${bars[0]} x ${bars[1]} pixels`);
}

const phone = { isMobile: true, hasTouch: true };
const WINDOWS = [
  // what, viewport, buttons, frame the game shows, smallest tap (points)
  ['1280x800 desktop window', { width: 1280, height: 800 }, 'row', 'designed'],
  ['1280x800 window at 200 %', { width: 640, height: 400, deviceScaleFactor: 2 }, 'column', 'compact'],
  ['1280x800 window at 400 %', { width: 320, height: 200, deviceScaleFactor: 4 }, 'column', 'compact', 36],
  ['1366x768 laptop', { width: 1366, height: 768 }, 'row', 'designed'],
  ['1300x640, wide and low', { width: 1300, height: 640 }, 'column', 'designed'],
  ['1920x1080 full screen', { width: 1920, height: 1080 }, 'row', 'designed'],
  ['320x568 phone', { width: 320, height: 568, deviceScaleFactor: 2, ...phone }, 'row', 'compact'],
  ['360x640 phone', { width: 360, height: 640, deviceScaleFactor: 3, ...phone }, 'row', 'compact'],
  ['390x844 phone', { width: 390, height: 844, deviceScaleFactor: 3, ...phone }, 'row', 'compact'],
  ['568x320 phone sideways', { width: 568, height: 320, deviceScaleFactor: 2, isLandscape: true, ...phone }, 'column', 'compact'],
  ['640x360 phone sideways', { width: 640, height: 360, deviceScaleFactor: 3, isLandscape: true, ...phone }, 'column', 'compact'],
  ['844x390 phone sideways', { width: 844, height: 390, deviceScaleFactor: 3, isLandscape: true, ...phone }, 'column', 'compact'],
  ['768x1024 tablet', { width: 768, height: 1024, deviceScaleFactor: 2, ...phone }, 'row', 'compact'],
  ['1024x768 tablet sideways', { width: 1024, height: 768, deviceScaleFactor: 2, isLandscape: true, ...phone }, 'column', 'compact'],
  ['1180x820 tablet sideways', { width: 1180, height: 820, deviceScaleFactor: 2, isLandscape: true, ...phone }, 'row', 'designed'],
];
const expectation = ([, , buttons, frame, tap]) => ({ buttons, frame, tap });

async function windows(browser) {
  const wrong = [];
  for (const entry of WINDOWS) {
    const page = await openGame(browser, entry[1]);
    const found = faults(await page.evaluate(geometry), expectation(entry));
    if (found.length)
      wrong.push(`${entry[0]}: ${found.join('; ')}`);
    expectNoPageErrors(page);
    await page.close();
  }
  if (wrong.length)
    throw new Error(`\n    ${wrong.join('\n    ')}`);
}

// Zoom changes the room under a running game: in, and out again.
async function zoomed(browser) {
  const [, window, ...rest] = WINDOWS[0];
  const [, zoomedIn, ...restZoomed] = WINDOWS[1];
  const page = await openGame(browser, window);
  for (const [viewport, expected] of [[zoomedIn, restZoomed], [window, rest]]) {
    await page.setViewport(viewport);
    const frame = expected[1];
    await waitFor(`the ${frame} frame at ${viewport.width}x${viewport.height}`,
      () => page.evaluate((f) => document.getElementById('stage').dataset.frame === f, frame));
    await nextFrames(page);
    expectNoFaults(await page.evaluate(geometry), { buttons: expected[0], frame }, `zoomed to ${viewport.width}x${viewport.height}`);
  }
  expectNoPageErrors(page);
  await page.close();
}

// Every layout shift from the page's opening, and where the canvas and the buttons stood
// in the first frame the page painted with them in it.
function watchLayout() {
  window.layoutShifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      if (!entry.hadRecentInput)
        window.layoutShifts.push({ value: entry.value, at: entry.startTime,
          moved: entry.sources.map((source) => (source.node && (source.node.id || source.node.nodeName)) || '?') });
  }).observe({ type: 'layout-shift', buffered: true });
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };
  // Animation frames run just before the page is painted.
  (function beforePaint() {
    if (!document.getElementById('show-controls'))
      return requestAnimationFrame(beforePaint);
    window.firstPaint = { canvas: box(document.getElementById('canvas')),
      buttons: [...document.querySelectorAll('#buttons button')].map((b) => ({ id: b.id, ...box(b) })),
      gameRunning: document.getElementById('loading').hidden };
  })();
}

const STEADY = [
  ['360x640 phone', WINDOWS[7][1], 'compact'],
  ['844x390 phone sideways', WINDOWS[11][1], 'compact'],
  ['1350x940 desktop window', { width: 1350, height: 940 }, 'designed'],
];
const SHIFT_BUDGET = 0.01;

function placesNow() {
  return { canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
    buttons: [...document.querySelectorAll('#buttons button')].map((b) => ({ id: b.id, ...b.getBoundingClientRect().toJSON() })) };
}

// What moved from where the page stood before the game to where the game keeps it. The
// game sizes the canvas to whole device pixels, the designed frame in whole steps of
// 16 x 9 of them: a step smaller at most than the page sized it (the frame laid out for
// the page, two device pixels), about its middle.
function moved(before, now, frame, ratio) {
  const wrong = [];
  for (const [index, button] of now.buttons.entries()) {
    const was = before.buttons[index];
    if (!was || ['x', 'y', 'width', 'height'].some((side) => Math.abs(button[side] - was[side]) > EPSILON))
      wrong.push(`${button.id} stood at ${was ? describe(was) : 'nowhere'}, now at ${describe(button)}`);
  }
  const slack = (frame === 'designed' ? 16 : 2) / ratio + EPSILON;
  const middle = (r) => [r.x + r.width / 2, r.y + r.height / 2];
  const [a, b] = [middle(before.canvas), middle(now.canvas)];
  const shrunk = [before.canvas.width - now.canvas.width, before.canvas.height - now.canvas.height];
  if (Math.hypot(a[0] - b[0], a[1] - b[1]) > 0.5 + EPSILON || shrunk.some((d) => d < -EPSILON || d > slack))
    wrong.push(`the canvas stood at ${describe(before.canvas)}, the game put it at ${describe(now.canvas)}`);
  return wrong;
}

// The page's arrangement owes nothing to a script: the same page with scripts off
// stands as the running game keeps it, however late its script would have come.
async function withoutScripts(browser, viewport) {
  const page = await openPage(browser, viewport);
  await page.setJavaScriptEnabled(false);
  await page.goto(`${origin}/game/`);
  const places = await page.evaluate(placesNow);
  await page.close();
  return places;
}

async function steady(browser) {
  const wrong = [];
  for (const [what, viewport, frame] of STEADY) {
    const page = await openGame(browser, viewport, [watchLayout]);
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const { shifts, first } = await page.evaluate(() => ({ shifts: window.layoutShifts, first: window.firstPaint }));
    const now = await page.evaluate(placesNow);
    const total = shifts.reduce((sum, shift) => sum + shift.value, 0);
    console.log(`  ${what}: layout shift ${total.toFixed(4)}${shifts.length ? ` (${shifts.map((s) => `${s.value.toFixed(4)} at ${Math.round(s.at)} ms: ${s.moved}`).join(', ')})` : ''}`);
    if (!(total <= SHIFT_BUDGET))
      wrong.push(`${what}: layout shift ${total.toFixed(4)}, over ${SHIFT_BUDGET}`);
    const ratio = viewport.deviceScaleFactor || 1;
    if (!first || first.gameRunning)
      wrong.push(`${what}: no paint was seen before the game's first frame`);
    else
      wrong.push(...moved(first, now, frame, ratio).map((fault) => `${what}, since the first paint: ${fault}`));
    wrong.push(...moved(await withoutScripts(browser, viewport), now, frame, ratio).map((fault) => `${what}, without scripts: ${fault}`));
    expectNoPageErrors(page);
    await page.close();
  }
  if (wrong.length)
    throw new Error(`\n    ${wrong.join('\n    ')}`);
}

async function canvasShot(page) {
  const r = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  return page.screenshot({ clip: { x: r.x, y: r.y, width: r.width, height: r.height }, captureBeyondViewport: false });
}

const dialogOpen = (page) => page.evaluate(() => document.getElementById('controls').matches('[open]'));

async function controlsAt(browser, viewport, touch) {
  const what = `${viewport.width}x${viewport.height}`;
  const page = await openGame(browser, viewport);
  const before = await canvasShot(page);
  await (touch ? page.tap('#show-controls') : page.click('#show-controls'));
  await waitFor('the controls to open', () => dialogOpen(page));
  const shown = await page.evaluate(() => {
    const dialog = document.getElementById('controls');
    const r = (element) => element.getBoundingClientRect().toJSON();
    return { dialog: r(dialog), close: r(dialog.querySelector('form button')), modal: dialog.matches(':modal'),
      window: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
      reachable: dialog.scrollHeight <= dialog.clientHeight || /auto|scroll/.test(getComputedStyle(dialog).overflowY),
      text: dialog.textContent };
  });
  if (!shown.modal || !inside(shown.dialog, shown.window) || !inside(shown.close, shown.window))
    throw new Error(`${what}: the controls ${describe(shown.dialog)} (close ${describe(shown.close)}) are not a dialog inside the window`);
  if (!shown.reachable || !/Throw away/.test(shown.text) || !/Gamepad/.test(shown.text))
    throw new Error(`${what}: the controls cannot all be read: ${shown.text.slice(0, 80)}`);
  // Keys the game would act on, typed in the dialog; Escape closes it.
  for (const key of ['9', '1', '0', 'Escape'])
    await page.keyboard.press(key);
  await nextFrames(page);
  if (await dialogOpen(page))
    throw new Error(`${what}: Escape did not close the controls`);
  if (!(await canvasShot(page)).equals(before))
    throw new Error(`${what}: keys typed in the controls reached the game`);
  // Opened again, closed by a click beside it on the frame, where slot 1 stands.
  await page.click('#show-controls');
  await waitFor('the controls to open again', () => dialogOpen(page));
  const canvas = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  await page.mouse.click(canvas.x + 4, canvas.y + canvas.height * 0.8);
  await nextFrames(page);
  if (await dialogOpen(page))
    throw new Error(`${what}: a click beside the controls did not close them`);
  if (!(await canvasShot(page)).equals(before))
    throw new Error(`${what}: the click that closed the controls reached the game`);
  // The game plays on, and the shots tell when it does.
  await page.keyboard.press('9');
  await nextFrames(page);
  if ((await canvasShot(page)).equals(before))
    throw new Error(`${what}: the game did not play on once the controls closed`);
  expectNoPageErrors(page);
  await page.close();
}

async function controls(browser) {
  await controlsAt(browser, WINDOWS[0][1], false);
  await controlsAt(browser, WINDOWS[6][1], true);
}

// A portal's page, from a host of its own, holding the game in an iframe, with leave to
// fill the screen or without.
function portalPage(allow) {
  const file = path.join(work, `portal-${allow ? 'allows' : 'refuses'}.html`);
  writeFileSync(file, `<!doctype html><body style="margin: 20px"><p>A portal's page.</p>
<iframe src="${origin}/game/" width="800" height="600" style="border: 0"${allow ? ' allow="fullscreen"' : ''}></iframe></body>`);
  return path.basename(file);
}

async function portalFrame(browser) {
  for (const allow of [false, true]) {
    const page = await openPage(browser, { width: 1280, height: 800 });
    await page.goto(`${portal.origin}/portal/${portalPage(allow)}`);
    const frame = await waitFor('the game in the iframe', () => page.frames().find((f) => f.url().endsWith('/game/')));
    await waitFor('the first frame in the iframe', () => frame.evaluate(() => document.getElementById('loading').hidden), 30000);
    const g = await frame.evaluate(geometry);
    expectNoFaults(g, { buttons: 'column', frame: 'compact' }, `800x600 iframe ${allow ? 'allowing' : 'refusing'} full screen`);
    const offered = g.buttons.some((b) => b.id === 'fullscreen');
    if (offered !== allow)
      throw new Error(`the iframe ${allow ? 'allows' : 'refuses'} full screen, and the page ${offered ? 'offers' : 'does not offer'} it`);
    if (allow) {
      const pressed = () => frame.evaluate(() => [Boolean(document.fullscreenElement),
        document.getElementById('fullscreen').getAttribute('aria-pressed')].join(' '));
      await frame.click('#fullscreen');
      await waitFor('full screen', async () => (await pressed()) === 'true true');
      await frame.click('#fullscreen');
      await waitFor('full screen to end', async () => (await pressed()) === 'false false');
    }
    expectNoPageErrors(page);
    await page.close();
  }
}

// ---- Hidden ---------------------------------------------------------------------------

const SOUND = 0.002;      // music plays when the output's peak passes this
const SILENCE = 0.0001;   // silent output is exactly 0


// While the context runs, its analysers hear what it plays now (a suspended one keeps
// its last samples).
async function expectAudible(page, audible, what) {
  await waitFor(what, async () => (await page.evaluate(() => Boolean(Module.ofAudio) && Module.ofAudio.context.state)) === 'running' &&
    (audible ? (await peakOver(page, 300)) > SOUND : (await peakOver(page, 300)) < SILENCE), 20000, 0);
}

async function hidden(browser) {
  const page = await openGame(browser, { width: 1280, height: 800 }, [listenToAudio]);
  const other = await openPage(browser);   // a new tab comes to the front
  await page.bringToFront();
  const since = async () => page.evaluate(() => window.audioLog.length);
  const logFrom = (from) => page.evaluate((from) => window.audioLog.slice(from), from);
  async function hide() {
    const from = await since();
    await other.bringToFront();
    await waitFor('the page to be hidden', () => page.evaluate(() => document.hidden));
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const log = await logFrom(from);
    const hiddenAt = log.find((entry) => entry.what === 'hidden');
    const suspendedAt = log.find((entry) => entry.what === 'suspended');
    if (!hiddenAt || !suspendedAt || suspendedAt.at - hiddenAt.at > 1000)
      throw new Error(`the audio was not suspended within a second of the page being hidden: ${JSON.stringify(log)}`);
    return from;
  }
  async function show(from) {
    await page.bringToFront();
    await waitFor('the page to show', () => page.evaluate(() => !document.hidden));
    await waitFor('the audio to resume', () => page.evaluate(() => Module.ofAudio.context.state === 'running'));
    const log = await logFrom(from);
    const whileHidden = log.filter((entry) => entry.hidden && ['resume', 'running'].includes(entry.what));
    if (whileHidden.length)
      throw new Error(`the audio was resumed while the page was hidden: ${JSON.stringify(log)}`);
    return log.filter((entry) => entry.what === 'resume');
  }

  await page.keyboard.press('9');   // the first key lets the page make sound
  await expectAudible(page, true, 'the music after the first key');
  await show(await hide());
  await expectAudible(page, true, 'the music again once the page shows');

  // m while hidden, music on: silent when the page shows, from the first sample on.
  let from = await hide();
  await page.keyboard.press('m');
  let resumes = await show(from);
  if (resumes.length === 0 || resumes.some((entry) => entry.music))
    throw new Error(`the audio resumed with the music still on, before the m pressed while hidden: ${JSON.stringify(resumes)}`);
  await expectAudible(page, false, 'silence, as the m pressed while hidden asked');

  // m while hidden, music off: the music comes with the page.
  from = await hide();
  await page.keyboard.press('m');
  resumes = await show(from);
  if (!resumes.some((entry) => entry.music))
    throw new Error(`the audio resumed without the music the m pressed while hidden asked for: ${JSON.stringify(resumes)}`);
  await expectAudible(page, true, 'the music, as the m pressed while hidden asked');
  expectNoPageErrors(page);
  await other.close();
  await page.close();
}

// ---- Running them ---------------------------------------------------------------------
const { server, origin } = await serve({ '/game/': options.site });
const portal = await serve({ '/portal/': work });
const browser = await launchChromium([], { classicScrollbars: true });
const { run, status } = caseRunner(options.only);

try {
  await run('classic scrollbars show here', () => scrollbarsShow(browser));
  await run('inside the window, at every size', () => windows(browser));
  await run('zoomed while playing', () => zoomed(browser));
  await run('steady from the first paint', () => steady(browser));
  await run('controls in a dialog', () => controls(browser));
  await run("a portal's iframe", () => portalFrame(browser));
  await run('silent when hidden', () => hidden(browser));
} finally {
  await browser.close();
  server.close();
  portal.server.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(status());
