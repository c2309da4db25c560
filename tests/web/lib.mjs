// What the browser tests and the browser benchmark share: a static file server on
// 127.0.0.1, Debian's chromium started through puppeteer-core with a fresh profile,
// and helpers to wait on the page and read the kit's console lines.
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { createReadStream, statSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { brotliCompressSync, constants as zlibConstants, gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.mp3': 'audio/mpeg', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// Serves each folder under its own prefix ({'/game/': folder}); every response says its
// length, as static hosts do, and nothing is cached between pages. With gzip, every
// file goes compressed (gzip -9) to a browser that accepts it, as a host that
// compresses sends it; with brotli, compressed with Brotli at its best (quality 11).
const ENCODERS = {
  gzip: (bytes) => gzipSync(bytes, { level: 9 }),
  br: (bytes) => brotliCompressSync(bytes, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11 } }),
};
export function serve(roots, { gzip = false, brotli = false } = {}) {
  const encoding = brotli ? 'br' : gzip ? 'gzip' : null;
  const compressed = new Map();
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const prefix = Object.keys(roots).find((p) => url.pathname.startsWith(p));
    let file = prefix && path.join(roots[prefix], decodeURIComponent(url.pathname.slice(prefix.length)));
    if (file && url.pathname.endsWith('/'))
      file = path.join(file, 'index.html');
    let size = -1;
    try {
      size = file && file.startsWith(roots[prefix]) ? statSync(file).size : -1;
      if (size >= 0 && !statSync(file).isFile())
        size = -1;
    } catch {
      size = -1;
    }
    if (size < 0) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (encoding && new RegExp(`\\b${encoding}\\b`).test(request.headers['accept-encoding'] || '')) {
      if (!compressed.has(file))
        compressed.set(file, ENCODERS[encoding](readFileSync(file)));
      const body = compressed.get(file);
      response.writeHead(200, { ...headers, 'Content-Encoding': encoding, 'Content-Length': body.length });
      response.end(body);
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': size });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, origin: `http://127.0.0.1:${server.address().port}` }));
  });
}

// Chromium's flags for the tests and the benchmarks alike, besides headless: nothing
// fetched from the network on its own, WebGL through SwiftShader, and no sandbox only
// where they run as root, where chromium will not start with it.
export const CHROMIUM_FLAGS = [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// Headless chromium with CHROMIUM_FLAGS. extraFlags adds to these (--disable-webgl).
// With classicScrollbars, pages get the scrollbars Linux and Windows browsers draw,
// which take room of their own, instead of none (puppeteer hides them).
export async function launchChromium(extraFlags = [], { classicScrollbars = false } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'collection-bay-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    ignoreDefaultArgs: classicScrollbars ? ['--hide-scrollbars'] : [],
    args: ['--headless', ...CHROMIUM_FLAGS, ...extraFlags],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A new page whose console lines are kept in page.lines, and page errors in page.errors.
export async function openPage(browser, viewport) {
  const page = await browser.newPage();
  page.lines = [];
  page.errors = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.errors.push(error.message));
  if (viewport)
    await page.setViewport(viewport);
  return page;
}

export async function waitFor(what, condition, timeoutMs = 20000, everyMs = 50) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value)
      return value;
    if (Date.now() > deadline)
      throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, everyMs));
  }
}

// Waits until the page's service worker has kept its build, on any host: the worker is
// active, which it becomes only once its cache holds every file its list names, and
// that cache, named for the build, is the only one. Returns the cache's name.
export function keptForOffline(page) {
  return waitFor('the page to be kept for offline play', () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active || registration.active.state !== 'activated')
      return false;
    const names = (await caches.keys()).filter((name) => name.startsWith('collection-bay-'));
    return names.length === 1 ? names[0] : false;
  }), 30000, 100);
}

// The game's first frame is on the screen once the page hides its loading overlay.
export function waitForFirstFrame(page, timeoutMs = 30000) {
  return waitFor('the first frame', () => page.evaluate(() => document.getElementById('loading').hidden), timeoutMs);
}

// Two animation frames: one step of the game's loop has seen what was queued before.
export function nextFrames(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// What a site costs to download, each file compressed with gzip -9 as a host that
// compresses sends it: its code (the .wasm and every script), and the files a page
// asked for before its first frame (requested: their addresses), which is what a
// player waits for.
export function siteSizes(site, requested = []) {
  const files = readdirSync(site, { recursive: true }).filter((name) => statSync(path.join(site, name)).isFile());
  const gzipped = (name) => gzipSync(readFileSync(path.join(site, name)), { level: 9 }).length;
  const sum = (names) => names.reduce((total, name) => total + gzipped(name), 0);
  const asked = (name) => requested.some((url) => {
    const pathname = decodeURIComponent(new URL(url).pathname);
    return pathname.endsWith(`/${name}`) || (name === 'index.html' && pathname.endsWith('/'));
  });
  const firstFrameFiles = files.filter(asked);
  return {
    code: sum(files.filter((name) => /\.(wasm|js)$/.test(name))),
    firstFrame: sum(firstFrameFiles),
    firstFrameFiles,
    whole: sum(files.filter((name) => !name.endsWith('.zip'))),
  };
}

// The addresses a page asked for before its first frame, and after it, from the page's
// own resource timing: the page itself, then everything it fetched.
export function requestsAroundFirstFrame(page) {
  return page.evaluate(() => {
    const mark = performance.getEntriesByName('first-frame')[0].startTime;
    const resources = performance.getEntriesByType('resource');
    return {
      before: [location.href, ...resources.filter((entry) => entry.startTime <= mark).map((entry) => entry.name)],
      after: resources.filter((entry) => entry.startTime > mark).map((entry) => entry.name),
    };
  });
}

// The page checks every file it downloads against the list its page.js carries
// (web/page_files.cmake). A site whose files a test changed gets a page.js of its own,
// made from the built site's as the build makes it, naming its own files' sizes and
// hashes (a page.js linked to the built site's is replaced, never written through).
export function writePageFiles(site, builtSite) {
  const source = path.join(builtSite, 'page.js');
  const listed = [...readFileSync(source, 'utf8').matchAll(/"([^"]+)":\[\d+,"[0-9a-f]{64}"\]/g)].map((match) => match[1]);
  if (!listed.length)
    throw new Error(`${source} lists no files`);
  rmSync(path.join(site, 'page.js'), { force: true });
  const repository = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
  execFileSync('cmake', [`-DSOURCE=${source}`, `-DSITE=${site}`, `-DFILES=${listed.join('|')}`, '-P',
    path.join(repository, 'web/page_files.cmake')]);
}

// Taps every connection to the speakers with an analyser, and records each change of the
// audio's state and each time the context is really resumed, with whether the page was
// hidden then and what played.
export function listenToAudio() {
  const connect = AudioNode.prototype.connect;
  const analysers = [];
  window.audioLog = [];
  window.audioPeak = () => {
    const samples = new Float32Array(2048);
    let peak = 0;
    for (const analyser of analysers) {
      analyser.getFloatTimeDomainData(samples);
      for (const sample of samples)
        peak = Math.max(peak, Math.abs(sample));
    }
    return peak;
  };
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode))
      return connect.call(this, target, ...rest);
    const analyser = target.context.createAnalyser();
    analyser.fftSize = 2048;
    connect.call(this, analyser);
    connect.call(analyser, target);
    analysers.push(analyser);
    return target;
  };
  const log = (what) => window.audioLog.push({ what, at: performance.now(), hidden: document.hidden,
    music: Boolean(window.Module && Module.ofAudio && Module.ofAudio.music) });
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function () {
    log('resume');
    return resume.call(this);
  };
  const Context = window.AudioContext;
  window.AudioContext = function (...args) {
    const context = new Context(...args);
    context.addEventListener('statechange', () => log(context.state));
    return context;
  };
  window.AudioContext.prototype = Context.prototype;
  document.addEventListener('visibilitychange', () => log(document.hidden ? 'hidden' : 'shown'));
}

// The loudest sample the page's speakers played over the next `ms` milliseconds, by the
// analysers listenToAudio put in front of them.
export function peakOver(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let peak = 0;
    const started = performance.now();
    (function sample() {
      peak = Math.max(peak, window.audioPeak());
      if (performance.now() - started < ms)
        setTimeout(sample, 20);
      else
        resolve(peak);
    })();
  }), ms);
}

// The cases of one test file, run one after another: each prints "ok" or "FAIL" with its
// time, and a failing one does not stop the next. `only` runs just the case of that name.
export function caseRunner(only = undefined) {
  let failures = 0;
  let ran = 0;
  async function run(name, body) {
    if (only && only !== name)
      return;
    ran++;
    const started = Date.now();
    try {
      await body();
      console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failures++;
      console.log(`FAIL ${name}: ${error.message}`);
    }
  }
  // The exit status: 1 if a case failed, or if `only` named no case.
  function status() {
    if (only && !ran) {
      console.log(`FAIL no case is named "${only}"`);
      return 1;
    }
    return failures ? 1 : 0;
  }
  return { run, status };
}
