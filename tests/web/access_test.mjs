// The browser build as a player who does not see the frame, or has no pointer, meets
// it: everything is read from chromium's accessibility tree (DevTools'
// Accessibility.getFullAXTree), as a screen reader reads it. What the live region says
// after each move is held against the desktop's narration for the same seed and
// presses (replay_frames), and against the state the page's own controls name. Cases:
//   the page      a heading, a named canvas, a polite live region holding the start's
//                 narration, and every control named and inside a landmark
//   by keys       a whole journey, its end screen and the next journey's start: the
//                 live region tells each move by the end of the frame that made it,
//                 and the slots' controls name what each slot holds
//   by controls   a whole journey by Tab, Shift+Tab, Enter and Space alone, on the
//                 game's controls and the page's: each takes the focus with a visible
//                 ring and acts as its key; Music says whether it is on; the game's
//                 keys still work while a control has the focus
//   bad names     name lists of one megabyte-long line of broken UTF-8 and control
//                 characters: each narration and each control's name stays short,
//                 readable and the desktop's, and the game plays on
// Usage: node access_test.mjs --site SITE --replay REPLAY_FRAMES --data DATA_DIR [--only NAME]
// With --only, just the case of that name runs, as in browser_test.mjs.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launchChromium, nextFrames, openPage, serve, waitForFirstFrame, writePageFiles, caseRunner } from './lib.mjs';

const { values: { only, ...given } } = parseArgs({
  options: { site: { type: 'string' }, replay: { type: 'string' }, data: { type: 'string' }, only: { type: 'string' } },
});
// Absolute, as the links of the bad names' site point into the site.
const options = Object.fromEntries(Object.entries(given).map(([name, value]) => [name, path.resolve(value)]));
const work = mkdtempSync(path.join(tmpdir(), 'collection-bay-access-'));

// The kit's bounds on an utterance and on a control's name (kit/speech/ofSpeechBound.h).
const MOST_SPOKEN = 500;
const MOST_CONTROL_NAME = 120;

// ---- The desktop's narration --------------------------------------------------------
// What narration said at the start and after each input, for a seed and presses.
function desktopSaid(dataDir, seed, inputs) {
  const out = path.join(work, `replay-${seed}`);
  mkdirSync(out, { recursive: true });
  const run = execFileSync(options.replay, [dataDir, out, '--seed', String(seed), ...inputs],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 26 });
  const said = JSON.parse(run.trim().split('\n').pop()).said;
  if (!Array.isArray(said) || said.length !== inputs.length + 1)
    throw new Error(`the replay said ${JSON.stringify(said)} for ${inputs.length} inputs`);
  return said;
}

function seedOf(page) {
  const line = page.lines.find((text) => /random seed \d+ \(from the clock\)/.test(text));
  if (!line)
    throw new Error(`no random seed in the console: ${page.lines.join(' | ')}`);
  return Number(line.match(/random seed (\d+)/)[1]);
}

// ---- The accessibility tree ---------------------------------------------------------
// The tree as a screen reader gets it: nodes that are not ignored, each with its role,
// name, properties, parent and the text below it.
async function axTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const text = (node) => (node.role?.value === 'StaticText' ? node.name?.value || ''
    : (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(text).join(''));
  const property = (node, name) => (node.properties || []).find((p) => p.name === name)?.value.value;
  const shown = nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value, name: node.name?.value || '', node, text: () => text(node),
    property: (name) => property(node, name),
    ancestors: () => {
      const roles = [];
      for (let at = byId.get(node.parentId); at; at = byId.get(at.parentId))
        roles.push(at.role?.value);
      return roles;
    },
  }));
  return {
    nodes: shown,
    buttons: () => shown.filter((node) => node.role === 'button'),
    button: (name) => shown.find((node) => node.role === 'button' && node.name === name),
    liveText: () => {
      const live = shown.filter((node) => node.property('live') === 'polite');
      if (live.length !== 1)
        throw new Error(`${live.length} polite live regions in the tree`);
      return live[0].text();
    },
    focused: () => shown.find((node) => node.property('focused') === true && node.role !== 'RootWebArea'),
  };
}

async function liveText(cdp) {
  return (await axTree(cdp)).liveText();
}

// The slots' controls, slot 1 first, by their names ("Slot 2: Korr (3)").
async function slotNames(cdp) {
  const tree = await axTree(cdp);
  return [1, 2, 3, 4, 5].map((slot) => {
    const found = tree.buttons().filter((node) => node.name.startsWith(`Slot ${slot}: `));
    if (found.length !== 1)
      throw new Error(`${found.length} controls for slot ${slot}: ${tree.buttons().map((b) => b.name).join(' | ')}`);
    return found[0].name;
  });
}

// ---- What a move must say, from the state before it ---------------------------------
// The waiting alien as the live region named it ("Collection Bay: Korr (3).").
function waitingIn(text) {
  const match = text.match(/Collection Bay: (.*?) \((\d)\)\./);
  return match ? `${match[1]} (${match[2]})` : null;
}

// The turn a narration tells: 0 at the start, 9 at the end.
function turnIn(text) {
  if (/(^|\. )Start journey\./.test(text))
    return 0;
  if (/(^|\. )End Journey\./.test(text))
    return 9;
  const match = text.match(/Game Turn (\d) of 8\./);
  if (!match)
    throw new Error(`no turn in "${text}"`);
  return Number(match[1]);
}

// Checks a move's narration against the state before it and the controls after it.
function expectTold(key, before, after, slotsBefore, slotsAfter) {
  const turn = turnIn(before);
  const waiting = waitingIn(before);
  const expectedTurn = turn === 9 ? 0 : turn + 1;
  if (turnIn(after) !== expectedTurn)
    throw new Error(`after '${key}' at turn ${turn} the live region says "${after}"`);
  if (turn === 9) {
    if (!after.startsWith('New journey. Start journey.') || slotsAfter.some((name) => !name.endsWith(': Empty')))
      throw new Error(`'${key}' on the end screen told "${after}" with slots ${slotsAfter.join(' | ')}`);
    return;
  }
  const slot = Number(key);
  let move;
  if (slot >= 1 && slot <= 5 && waiting) {
    const held = slotsBefore[slot - 1].slice(`Slot ${slot}: `.length);
    move = `Stored ${waiting} in slot ${slot}${held === 'Empty' ? '' : `, ejecting ${held.replace(/ \(\d\)$/, '')}`}.`;
    if (slotsAfter[slot - 1] !== `Slot ${slot}: ${waiting}`)
      throw new Error(`after '${key}' the control of slot ${slot} is "${slotsAfter[slot - 1]}", not holding ${waiting}`);
    if (held !== 'Empty' && !after.includes(`Ejecting item from Storage ${slot} to make space...`))
      throw new Error(`the eject notice is missing from "${after}"`);
  } else if (!waiting) {
    move = 'Travelled on.';
  } else if (key === '0') {
    move = `Threw ${waiting} away.`;
  } else {
    move = `Passed ${waiting} by.`;
  }
  if (!after.startsWith(move))
    throw new Error(`after '${key}' the live region says "${after}", not "${move} ..."`);
  if (expectedTurn === 9 && !/WINNER: .+\./.test(after))
    throw new Error(`the end screen's narration names no WINNER: "${after}"`);
}

// ---- The cases ----------------------------------------------------------------------
async function openGame(browser, origin, folder, viewport = { width: 1366, height: 768 }) {
  const page = await openPage(browser, viewport);
  await page.goto(`${origin}/${folder}/`);
  await waitForFirstFrame(page);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Accessibility.enable');
  return { page, cdp };
}

async function thePage(browser, origin) {
  const { page, cdp } = await openGame(browser, origin, 'game');
  const tree = await axTree(cdp);
  const has = (role, name) => tree.nodes.some((node) => node.role === role && (name === undefined || node.name === name));
  if (!tree.nodes.some((node) => node.role === 'heading' && node.property('level') === 1 && node.name === 'Collection Bay'))
    throw new Error('the page has no heading "Collection Bay"');
  const canvas = tree.nodes.find((node) => node.role === 'image');
  if (!canvas || canvas.name.length < 10)
    throw new Error(`the canvas is not named: ${JSON.stringify(canvas && canvas.name)}`);
  for (const landmark of ['main', 'navigation'])
    if (!has(landmark))
      throw new Error(`no ${landmark} landmark`);
  const expected = desktopSaid(options.data, seedOf(page), [])[0];
  const said = tree.liveText();
  if (said !== expected)
    throw new Error(`the live region says "${said}" at the start, not "${expected}"`);
  const names = tree.buttons().map((button) => button.name);
  for (const name of ['Slot 1: Empty', 'Slot 5: Empty', 'Next Turn', 'Throw away', 'Music', 'Read everything', 'Full screen', 'Controls'])
    if (!names.includes(name))
      throw new Error(`no control named "${name}": ${names.join(' | ')}`);
  for (const button of tree.buttons()) {
    if (!button.name)
      throw new Error('a control has no name');
    if (!button.ancestors().some((role) => ['main', 'navigation', 'region'].includes(role)))
      throw new Error(`"${button.name}" stands in no landmark`);
  }
  if (tree.button('Music').property('pressed') !== 'true')
    throw new Error('Music does not say it is on');
  await page.close();
}

// Stores in every slot, overwrites one (an ejection), passes, throws away, switches the
// music, reads everything, and plays on through the end screen into the next journey.
const JOURNEY_KEYS = ['9', '2', '2', '1', '0', '9', 'm', 'r', '5', '3', '4', '2', '1'];

async function byKeys(browser, origin) {
  const { page, cdp } = await openGame(browser, origin, 'game');
  const said = desktopSaid(options.data, seedOf(page), JOURNEY_KEYS.map((key) => `k${key}`));
  let before = await liveText(cdp);
  let slotsBefore = await slotNames(cdp);
  const turns = [];
  for (const [index, key] of JOURNEY_KEYS.entries()) {
    await page.keyboard.press(key);
    // One step of the game's loop and no more: the text is there by then, or it is late.
    await nextFrames(page);
    const after = await liveText(cdp);
    const slotsAfter = await slotNames(cdp);
    if (after !== said[index + 1])
      throw new Error(`after '${key}' (press ${index + 1}) the live region says "${after}", the desktop "${said[index + 1]}"`);
    if (key === 'm') {
      if (after !== 'Music off.' || (await axTree(cdp)).button('Music').property('pressed') !== 'false')
        throw new Error(`m told "${after}" and left Music ${(await axTree(cdp)).button('Music').property('pressed')}`);
    } else if (key === 'r') {
      for (const name of slotsAfter)
        if (!after.includes(`${name}.`))
          throw new Error(`reading everything left out "${name}": "${after}"`);
    } else {
      expectTold(key, before, after, slotsBefore, slotsAfter);
      before = after;
      slotsBefore = slotsAfter;
      turns.push(turnIn(after));
    }
  }
  if (turns.join(' ') !== '1 2 3 4 5 6 7 8 9 0 1')
    throw new Error(`the journey by keys went through the turns ${turns.join(' ')}`);
  if (page.errors.length)
    throw new Error(`page errors: ${page.errors.join(' | ')}`);
  await page.close();
}

// The focused control, which must show its focus: on screen, with an outline.
async function focusedControl(page, cdp) {
  const focused = (await axTree(cdp)).focused();
  const look = await page.evaluate(() => {
    const element = document.activeElement;
    const box = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    return { width: box.width, height: box.height, outline: style.outlineStyle, outlineWidth: parseFloat(style.outlineWidth) };
  });
  if (!focused || focused.role !== 'button')
    throw new Error(`the focus is on ${focused ? `${focused.role} "${focused.name}"` : 'nothing'}`);
  if (look.width < 24 || look.height < 24 || look.outline === 'none' || !(look.outlineWidth >= 2))
    throw new Error(`"${focused.name}" has the focus but does not show it: ${JSON.stringify(look)}`);
  return focused.name;
}

// Tab (or Shift+Tab) until the control whose name matches has the focus; every control
// passed on the way must show its focus too.
async function tabTo(page, cdp, matches) {
  const seen = [];
  for (let presses = 0; presses < 20; presses++) {
    const name = await focusedControl(page, cdp).catch(() => null);
    if (name && matches(name))
      return name;
    if (name)
      seen.push(name);
    // Backwards once in a while, so that Shift+Tab is walked too.
    const back = presses === 1 && seen.length === 2;
    if (back)
      await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    if (back)
      await page.keyboard.up('Shift');
    await nextFrames(page);
  }
  throw new Error(`Tab never reached the control: ${seen.join(' | ')}`);
}

// The controls a journey is played with, and the key each must act as.
const CONTROL_MOVES = [
  ['Next Turn', '9', 'Enter'], [/^Slot 2: /, '2', 'Space'], [/^Slot 2: /, '2', 'Enter'], ['Throw away', '0', 'Enter'],
  [/^Slot 5: /, '5', 'Space'], ['Music', 'm', 'Space'], ['Read everything', 'r', 'Enter'], [/^Slot 1: /, '1', 'Enter'],
  [/^Slot 3: /, '3', 'Enter'], ['Next Turn', '9', 'Space'], [/^Slot 4: /, '4', 'Enter'], ['New Game', '9', 'Enter'],
  ['Music', 'm', 'Enter']];

// The control's lasting part of its name: a slot's number, or the turn button's place.
const placeOf = (name) => (/^Slot \d: /.test(name) ? name.slice(0, 7) : name === 'New Game' ? 'Next Turn' : name);

async function byControls(browser, origin) {
  const { page, cdp } = await openGame(browser, origin, 'game');
  // Keys pressed while a control has the focus still reach the game: the last two.
  const keys = [...CONTROL_MOVES.map(([, key]) => key), '9', '1'];
  const said = desktopSaid(options.data, seedOf(page), keys.map((key) => `k${key}`));
  let before = await liveText(cdp);
  let slotsBefore = await slotNames(cdp);
  for (const [index, [control, key, press]] of CONTROL_MOVES.entries()) {
    const matches = typeof control === 'string' ? (name) => name === control : (name) => control.test(name);
    const name = await tabTo(page, cdp, matches);
    if (await liveText(cdp) !== said[index])
      throw new Error(`walking to "${name}" with Tab told the game something: "${await liveText(cdp)}"`);
    await page.keyboard.press(press === 'Space' ? ' ' : press);
    await nextFrames(page);
    const after = await liveText(cdp);
    if (after !== said[index + 1])
      throw new Error(`${press} on "${name}" made the live region say "${after}", its key '${key}' "${said[index + 1]}"`);
    const focusedNow = await focusedControl(page, cdp);
    if (placeOf(focusedNow) !== placeOf(name))
      throw new Error(`the focus went from "${name}" to "${focusedNow}"`);
    const slotsAfter = await slotNames(cdp);
    if (key === 'm') {
      const pressed = (await axTree(cdp)).button('Music').property('pressed');
      if (pressed !== (after === 'Music on.' ? 'true' : 'false'))
        throw new Error(`Music says pressed=${pressed} after "${after}"`);
    } else if (key !== 'r') {
      expectTold(key, before, after, slotsBefore, slotsAfter);
      before = after;
      slotsBefore = slotsAfter;
    }
  }
  // The focus stays on a control; the game's keys act all the same.
  for (const [offset, key] of [[0, '9'], [1, '1']].map(([i, k]) => [CONTROL_MOVES.length + i + 1, k])) {
    await page.keyboard.press(key);
    await nextFrames(page);
    const after = await liveText(cdp);
    if (after !== said[offset])
      throw new Error(`'${key}' with the focus on a control told "${after}", not "${said[offset]}"`);
  }
  if (page.errors.length)
    throw new Error(`page errors: ${page.errors.join(' | ')}`);
  await page.close();
}

// The site with every name list replaced by one line of a megabyte: broken UTF-8,
// escape sequences, DEL and C1 controls among the letters.
function badNamesSite() {
  const site = path.join(work, 'bad-names-site');
  const data = path.join(work, 'bad-names-data');
  mkdirSync(site);
  cpSync(options.data, data, { recursive: true });
  const piece = Buffer.from([...Buffer.from('Zib'), 0xff, 0x07, 0x1b, ...Buffer.from('[2J'), 0xe2, 0x82,
    ...Buffer.from('xit'), 0x7f, 0xc2, 0x85, 0x20]);
  const name = Buffer.concat(Array(Math.ceil((1 << 20) / piece.length)).fill(piece)).subarray(0, 1 << 20);
  for (let type = 1; type <= 9; type++)
    writeFileSync(path.join(data, `alien_type_${type}.txt`), Buffer.concat([name, Buffer.from('\n')]));
  for (const entry of readdirSync(options.site))
    if (!['data.js', 'data.data', 'sw.js'].includes(entry))
      symlinkSync(path.join(options.site, entry), path.join(site, entry));
  const late = readdirSync(path.join(options.site, 'data')).flatMap((entry) => ['--exclude', `*/${entry}`]);
  const env = { ...process.env, NODE_PATH: '/usr/share/nodejs' };
  const root = execFileSync('em-config', ['EMSCRIPTEN_ROOT'], { encoding: 'utf8', env }).trim();
  execFileSync(path.join(root, 'tools', 'file_packager'), ['data.data', '--preload', `${data}@/data`, ...late, '--js-output=data.js'],
    { cwd: site, stdio: ['ignore', 'ignore', 'inherit'], env });
  writePageFiles(site, options.site);
  return { site, data };
}

function expectReadable(text, most, what) {
  if ([...text].length > most)
    throw new Error(`${what} is ${[...text].length} characters long`);
  if (/[\u0000-\u001f\u007f-\u009f\ufffd]/.test(text))
    throw new Error(`${what} holds a control character or a broken byte: ${JSON.stringify(text.slice(0, 200))}`);
}

async function badNames(browser, origin, bad) {
  const { page, cdp } = await openGame(browser, origin, 'bad-names');
  const keys = ['9', '1', '2', 'r', '1'];
  const said = desktopSaid(bad.data, seedOf(page), keys.map((key) => `k${key}`));
  for (const [index, key] of keys.entries()) {
    await page.keyboard.press(key);
    await nextFrames(page);
    const after = await liveText(cdp);
    expectReadable(after, MOST_SPOKEN, `the narration after '${key}'`);
    if (after !== said[index + 1])
      throw new Error(`after '${key}' the live region says "${after}", the desktop "${said[index + 1]}"`);
  }
  if (!/^Stored Zib\[2Jxit Zib\[2Jxit .*, ejecting Zib\[2Jxit .*Game Turn 4 of 8\..*Your score/.test(await liveText(cdp)))
    throw new Error(`the last store is not told whole: "${await liveText(cdp)}"`);
  for (const name of await slotNames(cdp))
    expectReadable(name, MOST_CONTROL_NAME, `the control "${name.slice(0, 40)}..."`);
  if (page.errors.length)
    throw new Error(`page errors: ${page.errors.join(' | ')}`);
  await page.close();
}

// ---- Running them -------------------------------------------------------------------
const bad = badNamesSite();
const { server, origin } = await serve({ '/game/': options.site, '/bad-names/': bad.site });
const browser = await launchChromium();
const { run, status } = caseRunner(only);

try {
  await run('the page: heading, named canvas, live region, controls in landmarks', () => thePage(browser, origin));
  await run('a journey by keys, told move by move', () => byKeys(browser, origin));
  await run('a journey by the accessible controls alone', () => byControls(browser, origin));
  await run('bad names stay short and readable', () => badNames(browser, origin, bad));
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(status());
