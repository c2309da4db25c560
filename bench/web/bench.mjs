// The browser benchmark, run by bench/run: the web build served from 127.0.0.1 and
// loaded in headless chromium (tests/web/lib.mjs), game and floor runs interleaved,
// medians. Prints one JSON object of figures on its last line:
//   sizes      bytes of each group of files, each compressed with gzip -9 (what a host
//              that compresses sends): code (wasm and scripts), the files the page asked
//              for before its first frame, the whole page; and whether the music was
//              asked for only after the first frame
//   firstFrame ms from navigation to the first presented frame, game and floor page
//              (bench/web/bare_page.c: the same canvas, eleven blank textures of the
//              first frame's sizes), on this machine's loopback at full speed
//   throttled  the same with the network as DevTools' own "Slow 4G" preset (562.5 ms a
//              request, 180,000 B/s down, Network.emulateNetworkConditions) and an empty
//              cache, from a host that compresses with gzip, one with Brotli and one that
//              does not (plain), and the floor page from the gzip host; for the gzip and
//              Brotli hosts also the bytes each start transferred before its first frame,
//              and its first frame against the floor of a two-request chain for them
//              (2 × 562.5 ms + bytes ÷ 180,000 B/s)
//   idleCpu    % of one core used by all of chromium's processes over 10 s, game left
//              alone and a blank page
//   heapMb     the wasm heap after a whole journey and a New Game
// Every page bypasses the service worker, so every run starts with nothing kept.
// Usage: node bench.mjs --site SITE --bare BARE_SITE [--runs N] [--idle-runs N]
import { readdirSync, readFileSync } from 'node:fs';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' }, bare: { type: 'string' },
    runs: { type: 'string', default: '5' }, 'idle-runs': { type: 'string', default: '3' },
  },
});
// puppeteer-core lives with the browser tests, which install it.
const lib = await import(new URL('../../tests/web/lib.mjs', import.meta.url));
const { launchChromium, nextFrames, openPage, requestsAroundFirstFrame, serve, siteSizes, waitFor, waitForFirstFrame } = lib;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// A phone's network as DevTools' own "Slow 4G" preset sets it: 150 ms and 1.6 Mbit/s
// down, 750 kbit/s up, scaled as DevTools scales them (latency × 3.75, throughput × 0.9),
// so 562.5 ms a request and 180,000 B/s.
const PHONE_NETWORK = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };
// The least a page can take on it: the HTML, then everything else asked for at once,
// its bytes at the full throughput.
const floorMs = (bytes) => 2 * PHONE_NETWORK.latency + (1000 * bytes) / PHONE_NETWORK.downloadThroughput;

// ---- First frame -----------------------------------------------------------------------
// A fresh page with nothing kept, on the given network (none: loopback at full speed).
async function freshPage(browser, network) {
  const page = await openPage(browser, { width: 1366, height: 768 });
  await page.setCacheEnabled(false);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setBypassServiceWorker', { bypass: true });
  if (network)
    await cdp.send('Network.emulateNetworkConditions', network);
  return page;
}

async function firstFrameMs(browser, url, network) {
  const page = await freshPage(browser, network);
  await page.goto(url);
  const ms = await waitFor('the first frame mark', () => page.evaluate(() => {
    const mark = performance.getEntriesByName('first-frame')[0];
    return mark ? mark.startTime : 0;
  }), 120000, 10);
  const requests = url.includes('/game/') ? await requestsAroundFirstFrame(page) : null;
  const bytes = await transferredBeforeFirstFrame(page);
  await page.close();
  return { ms, requests, bytes };
}

// The bytes on the wire (headers and bodies as sent) of the page and of everything it
// asked for that arrived before its first frame, from its own resource timing.
function transferredBeforeFirstFrame(page) {
  return page.evaluate(() => {
    const mark = performance.getEntriesByName('first-frame')[0].startTime;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.filter((entry) => entry.responseEnd <= mark).reduce((sum, entry) => sum + entry.transferSize, 0);
  });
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
const roots = { '/game/': options.site, '/bare/': options.bare };
const plain = await serve(roots);
const gzip = await serve(roots, { gzip: true });
const brotli = await serve(roots, { brotli: true });
const browser = await launchChromium();
try {
  const result = {
    firstFrame: { game: [], bare: [] },
    throttled: { gzip: [], brotli: [], plain: [], bareGzip: [], gzipBytes: [], brotliBytes: [] },
    idleCpu: { game: [], blank: [] },
  };
  let requests = null;
  let lateAfterFirstFrame = true;
  for (let run = 0; run < runs; ++run) {
    const game = await firstFrameMs(browser, `${plain.origin}/game/`);
    result.firstFrame.game.push(game.ms);
    result.firstFrame.bare.push((await firstFrameMs(browser, `${plain.origin}/bare/`)).ms);
    requests ||= game.requests;
    lateAfterFirstFrame = lateAfterFirstFrame && !game.requests.before.some((url) => url.endsWith('.mp3'));
  }
  // A host compresses each file when it is first asked for, Brotli at its best taking
  // the better part of a second: one start from each, untimed, before any is timed.
  for (const host of [gzip, brotli])
    await firstFrameMs(browser, `${host.origin}/game/`);
  for (let run = 0; run < runs; ++run) {
    for (const [name, host] of [['gzip', gzip], ['brotli', brotli]]) {
      const game = await firstFrameMs(browser, `${host.origin}/game/`, PHONE_NETWORK);
      result.throttled[name].push(game.ms);
      result.throttled[`${name}Bytes`].push(game.bytes);
    }
    result.throttled.plain.push((await firstFrameMs(browser, `${plain.origin}/game/`, PHONE_NETWORK)).ms);
    result.throttled.bareGzip.push((await firstFrameMs(browser, `${gzip.origin}/bare/`, PHONE_NETWORK)).ms);
  }
  result.sizes = { ...siteSizes(options.site, requests.before), lateAfterFirstFrame };
  result.sizes.bareCode = siteSizes(options.bare).code;
  for (let run = 0; run < Number(options['idle-runs']); ++run) {
    result.idleCpu.game.push(await idlePercent(browser, `${plain.origin}/game/`, 10));
    result.idleCpu.blank.push(await idlePercent(browser, 'data:text/html,<title>blank</title>', 10));
  }
  result.heapMb = await heapAfterJourneyMb(browser, `${plain.origin}/game/`);
  result.firstFrame.gameMedian = median(result.firstFrame.game);
  result.firstFrame.bareMedian = median(result.firstFrame.bare);
  for (const name of ['gzip', 'brotli', 'plain', 'bareGzip'])
    result.throttled[`${name}Median`] = median(result.throttled[name]);
  // Each start against the floor for the bytes it transferred, and the median of those.
  for (const name of ['gzip', 'brotli']) {
    const ratios = result.throttled[name].map((ms, run) => ms / floorMs(result.throttled[`${name}Bytes`][run]));
    result.throttled[`${name}Ratios`] = ratios;
    result.throttled[`${name}RatioMedian`] = median(ratios);
    result.throttled[`${name}BytesMedian`] = median(result.throttled[`${name}Bytes`]);
    result.throttled[`${name}FloorMedian`] = floorMs(result.throttled[`${name}BytesMedian`]);
  }
  result.idleCpu.gameMedian = median(result.idleCpu.game);
  result.idleCpu.blankMedian = median(result.idleCpu.blank);
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
  plain.server.close();
  gzip.server.close();
  brotli.server.close();
}
