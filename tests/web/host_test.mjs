// The page on hosts that go wrong, each one of our own on 127.0.0.1, in Debian's
// chromium (lib.mjs). Cases:
//   redirecting host  /index.html answered with a redirect to its folder, as many
//                     static hosts do: the page is kept for offline play and every
//                     later visit, online or off, plays, even with the redirected
//                     answer itself in the cache
//   cut or changed    each file the first frame needs served at half its length, or
//     files           with a byte changed: the page says so and offers Try again, and
//                     never starts the game, also where it hashes with its own SHA-256;
//                     Try again, once the host serves the whole file, plays; page.js
//                     and access.js cut short are told too
//   cut music         the music, fetched after the first frame, cut short: the game
//                     plays on without it and the console says why
//   stalled or        a file whose bytes stop coming, one never answered, one refused:
//     refused files   the same message, within the page's stall time (shortened here)
//   default stall  20 s without a byte, unless a test shortens it
//   strict CSP        a host that forbids inline scripts plays where WebAssembly is
//                     allowed, and says why it cannot where it is not
//   code as it        the code compiles as it streams where the host sends it as
//     streams         application/wasm, from its whole bytes otherwise: both play
// Usage: node host_test.mjs --site SITE [--only NAME]
// With --only, just the case of that name runs, as in browser_test.mjs.
import { createServer } from 'node:http';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launchChromium, openPage, waitFor, waitForFirstFrame, caseRunner, keptForOffline } from './lib.mjs';

const { values: options } = parseArgs({ options: { site: { type: 'string' }, only: { type: 'string' } } });
const work = mkdtempSync(path.join(tmpdir(), 'collection-bay-hosts-'));

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.mp3': 'audio/mpeg', '.webmanifest': 'application/manifest+json',
};

// A static host of one folder under /site/, whose answers a rule may change: it is
// handed the file's name, its bytes and the response, and either answers itself (true)
// or returns headers to add to the plain answer. rule can be swapped while it serves.
async function host(folder, rule = () => ({})) {
  const state = { rule, asked: [] };
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (!url.pathname.startsWith('/site/')) {
      response.writeHead(404).end();
      return;
    }
    const name = decodeURIComponent(url.pathname.slice('/site/'.length));
    state.asked.push(name);
    const file = path.join(folder, name || 'index.html');
    let bytes;
    try {
      bytes = statSync(file).isFile() ? readFileSync(file) : null;
    } catch {
      bytes = null;
    }
    if (!bytes) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    const extra = state.rule(name, bytes, response, headers);
    if (extra === true)
      return;
    response.writeHead(200, { ...headers, ...extra, 'Content-Length': bytes.length }).end(bytes);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  state.url = `http://127.0.0.1:${server.address().port}/site/`;
  state.close = () => {
    server.closeAllConnections();
    return new Promise((resolve) => server.close(resolve));
  };
  return state;
}

// The page's message once it has given up, or null while it has not.
function pageMessage(page) {
  return page.evaluate(() => {
    const message = document.getElementById('message');
    const button = document.getElementById('play-again');
    return message.hidden ? null : {
      text: document.getElementById('message-text').textContent,
      button: button.hidden ? '' : button.textContent,
      loadingShown: !document.getElementById('loading').hidden,
    };
  });
}

// The page gives up with a message and Try again, and the game never started.
async function expectGivesUp(page, what, withinMs) {
  const started = Date.now();
  const message = await waitFor(`the page to give up on ${what}`, () => pageMessage(page), withinMs, 100);
  if (!/could not/i.test(message.text) || message.button !== 'Try again' || message.loadingShown)
    throw new Error(`${what}: the page said ${JSON.stringify(message)}`);
  const ran = await page.evaluate(() => Boolean(performance.getEntriesByName('first-frame').length ||
                                                 (window.Module && window.Module.calledRun)));
  if (ran)
    throw new Error(`${what}: the game started all the same`);
  return { message, ms: Date.now() - started };
}

// The page's stall time, shortened for the test; the page's own is 20 s.
const STALL_MS = 1500;
function shortStall(ms) {
  window.collectionBayStallMs = ms;
}

async function freshPage(browser, { stallMs } = {}) {
  const page = await openPage(browser, { width: 1366, height: 768 });
  if (stallMs)
    await page.evaluateOnNewDocument(shortStall, stallMs);
  return page;
}

// ---- The cases ---------------------------------------------------------------------
async function redirectingHost(browser) {
  const site = path.join(work, 'redirecting');
  cpSync(options.site, site, { recursive: true });
  const redirects = (name, bytes, response) => {
    if (name !== 'index.html')
      return {};
    response.writeHead(301, { Location: './', 'Content-Length': 0 }).end();
    return true;
  };
  const server = await host(site, redirects);
  try {
    const page = await freshPage(browser);
    await page.goto(server.url);
    await waitForFirstFrame(page);
    await keptForOffline(page);
    if (!server.asked.includes('index.html'))
      throw new Error(`the worker never asked for index.html: ${server.asked.join(' ')}`);
    for (const address of [server.url, `${server.url}index.html`]) {
      await page.goto(address);
      await waitForFirstFrame(page);
      if (!(await page.evaluate(() => Boolean(navigator.serviceWorker.controller))))
        throw new Error(`${address} was not served by the service worker`);
    }
    await page.setOfflineMode(true);
    await page.goto(server.url);
    await waitForFirstFrame(page);
    await page.setOfflineMode(false);
    // A cache that holds the redirected answer itself, as one kept before this worker
    // may: the page is loaded from the host instead, never failed.
    await page.setBypassServiceWorker(true);
    const replaced = await page.evaluate(async () => {
      const response = await fetch('index.html', { cache: 'reload' });
      const name = (await caches.keys()).find((key) => key.startsWith('collection-bay-'));
      await (await caches.open(name)).put(new URL('index.html', location.href).href, response);
      const kept = await (await caches.open(name)).match(new URL('index.html', location.href).href);
      return response.redirected && kept.redirected;
    });
    await page.setBypassServiceWorker(false);
    if (!replaced)
      throw new Error('the cache could not be given a redirected answer');
    await page.goto(server.url);
    await waitForFirstFrame(page);
    await page.close();
  } finally {
    await server.close();
  }
}

// The files the first frame needs, each served cut at half its length with the length
// it then has, as a broken upload leaves it, or whole but with one byte changed, as
// another build's file of the same length would be; and the same where the page must
// hash with its own SHA-256 (over plain HTTP browsers offer none). Try again plays once
// the host serves the whole file.
const FIRST_FRAME_FILES = ['collection-bay.wasm', 'collection-bay.js', 'data.data', 'data.js'];
const half = (bytes) => bytes.subarray(0, bytes.length >> 1);
const oneByteChanged = (bytes) => {
  const changed = Buffer.from(bytes);
  changed[changed.length >> 1] ^= 1;
  return changed;
};
const CHANGES = [
  ...FIRST_FRAME_FILES.map((name) => [`${name} cut at half`, name, half, false]),
  ...FIRST_FRAME_FILES.map((name) => [`${name} with one byte changed`, name, oneByteChanged, false]),
  ['data.data with one byte changed, hashed by the page', 'data.data', oneByteChanged, true],
  ['collection-bay.wasm cut at half, hashed by the page', 'collection-bay.wasm', half, true],
  ['page.js cut at half', 'page.js', half, false],
  ['access.js cut at half', 'access.js', half, false],
];
function withoutBrowserHashing() {
  Object.defineProperty(Crypto.prototype, 'subtle', { get: () => undefined });
}

async function changedFiles(browser) {
  for (const [what, changed, change, ownHashing] of CHANGES) {
    const changes = (name, bytes, response, headers) => {
      if (name !== changed)
        return {};
      const sent = change(bytes);
      response.writeHead(200, { ...headers, 'Content-Length': sent.length }).end(sent);
      return true;
    };
    const server = await host(options.site, changes);
    try {
      const page = await freshPage(browser);
      if (ownHashing)
        await page.evaluateOnNewDocument(withoutBrowserHashing);
      await page.goto(server.url);
      const { message } = await expectGivesUp(page, what, 30000);
      console.log(`  ${what}: "${message.text}"`);
      if (changed === 'data.data') {
        server.rule = () => ({});
        await Promise.all([page.waitForNavigation(), page.click('#play-again')]);
        await waitForFirstFrame(page);
        if (ownHashing && await page.evaluate(() => Boolean(window.crypto.subtle)))
          throw new Error('the browser still offered its SHA-256');
      }
      await page.close();
    } finally {
      await server.close();
    }
  }
}

// The music comes after the first frame: cut short, it never reaches the game, which
// plays on without it, and the console says which file and why.
async function cutMusic(browser) {
  const server = await host(options.site, (name, bytes, response, headers) => {
    if (!name.endsWith('.mp3'))
      return {};
    const sent = half(bytes);
    response.writeHead(200, { ...headers, 'Content-Length': sent.length }).end(sent);
    return true;
  });
  try {
    const page = await freshPage(browser);
    await page.goto(server.url);
    await waitForFirstFrame(page);
    const told = await waitFor('the page to tell of the cut music', () =>
      page.lines.find((line) => /^\[warning\] page: data\/.*\.mp3 did not arrive: .* arrived with \d+ of its \d+ bytes/.test(line)), 10000);
    const written = await page.evaluate(() => Module.FS.readdir('/data').filter((name) => name.endsWith('.mp3')));
    if (written.length)
      throw new Error(`the cut music was handed to the game (${written.join(' ')}): ${told}`);
    await page.keyboard.press('9');
    if (await pageMessage(page))
      throw new Error(`the page gave up on the game for its music: ${JSON.stringify(await pageMessage(page))}`);
    await page.close();
  } finally {
    await server.close();
  }
}

// A file whose bytes stop halfway, one whose answer never comes, one refused outright;
// each for the code and for the data.
const BROKEN_ANSWERS = [
  ['stops halfway', (bytes, response, headers) => {
    response.writeHead(200, { ...headers, 'Content-Length': bytes.length });
    response.write(bytes.subarray(0, bytes.length >> 1));
  }],
  ['is never answered', () => {}],
  ['is refused', (bytes, response) => response.writeHead(403, { 'Content-Type': 'text/plain' }).end('forbidden')],
  ['fails on the server', (bytes, response) => response.writeHead(500, { 'Content-Type': 'text/plain' }).end('oops')],
];

async function stalledOrRefused(browser) {
  for (const [how, answer] of BROKEN_ANSWERS)
    for (const broken of ['collection-bay.wasm', 'data.data', 'collection-bay.js']) {
      const server = await host(options.site, (name, bytes, response, headers) => {
        if (name !== broken)
          return {};
        answer(bytes, response, headers);
        return true;
      });
      try {
        const page = await freshPage(browser, { stallMs: STALL_MS });
        await page.goto(server.url);
        // A stall is told after STALL_MS without a byte; the rest at once.
        const { ms } = await expectGivesUp(page, `${broken} that ${how}`, STALL_MS + 10000);
        console.log(`  ${broken} that ${how}: told after ${ms} ms`);
        await page.close();
      } finally {
        await server.close();
      }
    }
}

// Unshortened, the page waits 20 s for a byte before it gives up, and no more than 30.
async function defaultStall(browser) {
  const server = await host(options.site, (name, bytes, response, headers) => {
    if (name !== 'data.data')
      return {};
    BROKEN_ANSWERS[0][1](bytes, response, headers);
    return true;
  });
  try {
    const page = await freshPage(browser);
    await page.goto(server.url);
    const { ms } = await expectGivesUp(page, 'data.data that stops halfway', 30000);
    console.log(`  data.data that stops halfway: told after ${ms} ms`);
    if (ms < 19000)
      throw new Error(`the page gave up after ${ms} ms, before its 20 s`);
    await page.close();
  } finally {
    await server.close();
  }
}

// Content-Security-Policy headers on every answer: one that forbids inline scripts but
// lets WebAssembly compile, under which the game plays; one that forbids WebAssembly as
// well, under which the page says why it cannot.
async function strictCsp(browser) {
  const policies = [
    ["script-src 'self' 'wasm-unsafe-eval'", true],
    ["default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'", true],
    ["script-src 'self'", false],
    ["default-src 'self'", false],
  ];
  for (const [policy, plays] of policies) {
    const server = await host(options.site, () => ({ 'Content-Security-Policy': policy }));
    try {
      const page = await freshPage(browser);
      await page.goto(server.url);
      if (plays) {
        await waitForFirstFrame(page).catch(async (error) => {
          throw new Error(`under "${policy}": ${error.message}: ${JSON.stringify(await pageMessage(page))} ${page.lines.join(' | ')}`);
        });
        await page.keyboard.press('9');
        if (page.errors.length)
          throw new Error(`under "${policy}": page errors: ${page.errors.join(' | ')}`);
      } else {
        const { message } = await expectGivesUp(page, `the policy "${policy}"`, 30000);
        console.log(`  under "${policy}": "${message.text}"`);
        if (!/security policy/i.test(message.text))
          throw new Error(`under "${policy}" the page said "${message.text}"`);
      }
      await page.close();
    } finally {
      await server.close();
    }
  }
}

// The code compiles as it streams where the host names it application/wasm, and from
// its whole bytes where the host calls it anything else; the game plays either way.
function countStreamedCompiles() {
  window.streamedCompiles = 0;
  const compileStreaming = WebAssembly.compileStreaming;
  WebAssembly.compileStreaming = function (...args) {
    window.streamedCompiles++;
    return compileStreaming.apply(this, args);
  };
}

async function codeTypes(browser) {
  for (const [type, streamed] of [['application/wasm', 1], ['application/octet-stream', 0]]) {
    const server = await host(options.site, (name, bytes, response, headers) =>
      (name.endsWith('.wasm') ? { 'Content-Type': type } : {}));
    try {
      const page = await freshPage(browser);
      await page.evaluateOnNewDocument(countStreamedCompiles);
      await page.goto(server.url);
      await waitForFirstFrame(page);
      const compiles = await page.evaluate(() => window.streamedCompiles);
      if (compiles !== streamed)
        throw new Error(`code sent as ${type} was compiled as it streamed ${compiles} times`);
      await page.close();
    } finally {
      await server.close();
    }
  }
}

// ---- Running them ------------------------------------------------------------------
const browser = await launchChromium();
const { run, status } = caseRunner(options.only);
const cases = [
  ['redirecting host', redirectingHost], ['cut or changed files', changedFiles], ['cut music', cutMusic], ['stalled or refused files', stalledOrRefused],
  ['default stall time', defaultStall], ['strict CSP', strictCsp], ['code as it streams', codeTypes],
];
try {
  for (const [name, body] of cases)
    await run(name, () => body(browser));
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(status());
