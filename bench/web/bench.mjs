// The browser benchmark, run by bench/run: the web build served from 127.0.0.1 and
// loaded in headless chromium (tests/web/lib.mjs), game and floor runs interleaved,
// medians. Prints one JSON object of figures on its last line:
//   sizes      bytes of each group of files, gzip-compressed (what a host that
//              compresses sends): code (wasm and scripts), the first frame's needs,
//              the whole page; and whether the late files were asked for only after
//              the first frame
//   firstFrame ms from navigation to the first presented frame, game and bare page
//   idleCpu    % of one core used by all of chromium's processes over 10 s, game left
//              alone and a blank page
//   heapMb     the wasm heap after a whole journey and a New Game
// Usage: node bench.mjs --site SITE --bare BARE_SITE [--runs N] [--idle-runs N]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' }, bare: { type: 'string' },
    runs: { type: 'string', default: '5' }, 'idle-runs': { type: 'string', default: '3' },
  },
});
// puppeteer-core lives with the browser tests, which install it.
const lib = await import(new URL('../../tests/web/lib.mjs', import.meta.url));
const { launchChromium, nextFrames, openPage, serve, waitFor, waitForFirstFrame } = lib;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// ---- Sizes ---------------------------------------------------------------------------
function filesUnder(folder) {
  return readdirSync(folder, { recursive: true })
    .map((name) => path.join(folder, name))
    .filter((file) => statSync(file).isFile());
}

function sizes(site) {
  const gzipped = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
  const all = filesUnder(site).filter((file) => !file.endsWith('.zip'));
  const late = all.filter((file) => path.dirname(file) === path.join(site, 'data'));
  const code = all.filter((file) => /\.(wasm|js)$/.test(file));
  const sum = (files) => files.reduce((total, file) => total + gzipped(file), 0);
  return {
    code: sum(code),
    firstFrame: sum(all.filter((file) => !late.includes(file))),
    whole: sum(all),
    late: late.map((file) => path.relative(site, file)),
  };
}

// ---- First frame -----------------------------------------------------------------------
async function firstFrameMs(browser, url, requests) {
  const page = await openPage(browser, { width: 1366, height: 768 });
  await page.setCacheEnabled(false);
  page.on('request', (request) => requests && requests.push({ url: request.url(), at: Date.now() }));
  const started = Date.now();
  await page.goto(url);
  const ms = await waitFor('the first frame mark', () => page.evaluate(() => {
    const mark = performance.getEntriesByName('first-frame')[0];
    return mark ? mark.startTime : 0;
  }), 60000, 10);
  const markedAt = started + ms;
  await page.close();
  return { ms, markedAt };
}

// ---- Waiting ---------------------------------------------------------------------------
// CPU seconds of a process and all its descendants, from /proc.
function treeCpuSeconds(rootPid) {
  const ticks = Number(process.env.CLK_TCK || 100);
  const children = new Map();
  const cpu = new Map();
  for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      children.set(parent, [...(children.get(parent) || []), Number(name)]);
      cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / ticks);
    } catch {
      // a process that ended while being read
    }
  }
  let total = 0;
  const stack = [rootPid];
  while (stack.length) {
    const pid = stack.pop();
    total += cpu.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return total;
}

async function idlePercent(browser, url, seconds) {
  const page = await openPage(browser, { width: 1366, height: 768 });
  await page.goto(url);
  if (!url.startsWith('data:'))
    await waitForFirstFrame(page);
  await new Promise((resolve) => setTimeout(resolve, 2000));   // the late files and the first wakes settle
  const pid = browser.process().pid;
  const before = treeCpuSeconds(pid);
  const started = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const cpu = treeCpuSeconds(pid) - before;
  const wall = Number(process.hrtime.bigint() - started) / 1e9;
  await page.close();
  return (100 * cpu) / wall;
}

// ---- Memory ----------------------------------------------------------------------------
async function heapAfterJourneyMb(browser, url) {
  const page = await openPage(browser, { width: 1366, height: 768 });
  await page.goto(url);
  await waitForFirstFrame(page);
  for (const key of ['9', '1', '2', '3', '4', '5', '0', '9', '1', '9'])   // to the end screen, and a new journey
    await page.keyboard.press(key), await nextFrames(page);
  const bytes = await page.evaluate(() => Module.HEAPU8.length);
  await page.close();
  return bytes / (1024 * 1024);
}

// ---- Running ---------------------------------------------------------------------------
const runs = Number(options.runs);
const { server, origin } = await serve({ '/game/': options.site, '/bare/': options.bare });
const browser = await launchChromium();
try {
  const result = { sizes: sizes(options.site), firstFrame: { game: [], bare: [] }, idleCpu: { game: [], blank: [] } };
  const requests = [];
  let lateAfterFirstFrame = true;
  for (let run = 0; run < runs; ++run) {
    const seen = [];
    const game = await firstFrameMs(browser, `${origin}/game/`, seen);
    result.firstFrame.game.push(game.ms);
    result.firstFrame.bare.push((await firstFrameMs(browser, `${origin}/bare/`)).ms);
    for (const late of result.sizes.late) {
      const request = seen.find((entry) => entry.url.endsWith(late));
      lateAfterFirstFrame = lateAfterFirstFrame && (!request || request.at >= game.markedAt);
    }
    requests.push(seen.length);
  }
  result.sizes.lateAfterFirstFrame = lateAfterFirstFrame;
  for (let run = 0; run < Number(options['idle-runs']); ++run) {
    result.idleCpu.game.push(await idlePercent(browser, `${origin}/game/`, 10));
    result.idleCpu.blank.push(await idlePercent(browser, 'data:text/html,<title>blank</title>', 10));
  }
  result.heapMb = await heapAfterJourneyMb(browser, `${origin}/game/`);
  result.firstFrame.gameMedian = median(result.firstFrame.game);
  result.firstFrame.bareMedian = median(result.firstFrame.bare);
  result.idleCpu.gameMedian = median(result.idleCpu.game);
  result.idleCpu.blankMedian = median(result.idleCpu.blank);
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
  server.close();
}
