// Lighthouse (bench/web/lighthouse/, pinned by its lock file) on the site served from
// 127.0.0.1 by a host that compresses with gzip (tests/web/lib.mjs), in Debian's chromium
// (CHROME_PATH), with its mobile preset and its desktop preset. Prints one JSON object on
// its last line: for each preset the four categories' scores (0-100), every audit of
// theirs that did not pass (its score, title and what it displayed), and the audits
// that could not run here (their error); and, as "measured", what those audits look at,
// measured on the page in the same chromium.
// Usage: node lighthouse.mjs --site SITE [--keep FOLDER]
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { promisify } from 'node:util';
import { CHROMIUM_FLAGS, launchChromium, openPage, serve, waitForFirstFrame } from '../../tests/web/lib.mjs';

const { values: options } = parseArgs({ options: { site: { type: 'string' }, keep: { type: 'string' } } });
const here = path.dirname(new URL(import.meta.url).pathname);
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

// Headless, with the browser tests' flags (WebGL through SwiftShader among them).
const CHROME_FLAGS = ['--headless=new', ...CHROMIUM_FLAGS].join(' ');

async function audit(url, preset, out) {
  const report = path.join(out, `${preset}.json`);
  const args = [path.join(here, 'lighthouse', 'node_modules', 'lighthouse', 'cli', 'index.js'), url,
    `--only-categories=${CATEGORIES.join(',')}`, '--output=json', `--output-path=${report}`, '--quiet',
    `--chrome-flags=${CHROME_FLAGS}`, ...(preset === 'desktop' ? ['--preset=desktop'] : [])];
  await promisify(execFile)('node', args, {
    env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium' }, maxBuffer: 64 << 20,
  });
  const lhr = JSON.parse(readFileSync(report, 'utf8'));
  const scores = Object.fromEntries(CATEGORIES.map((name) => [name, Math.round(100 * lhr.categories[name].score)]));
  const failing = [];
  const errors = [];
  for (const name of CATEGORIES)
    for (const { id, weight } of lhr.categories[name].auditRefs) {
      const result = lhr.audits[id];
      if (result.scoreDisplayMode === 'error')
        errors.push({ category: name, id, error: result.errorMessage });
      else if (result.score !== null && result.score < 1 && (weight > 0 || name !== 'performance'))
        failing.push({ category: name, id, score: result.score, title: result.title, shown: result.displayValue || '' });
    }
  const metrics = Object.fromEntries(['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
    'cumulative-layout-shift', 'speed-index'].map((id) => [id, lhr.audits[id].displayValue]));
  return { scores, failing, errors, metrics, lighthouse: lhr.lighthouseVersion, chrome: lhr.environment.hostUserAgent };
}

// What the audits that fail on this chromium measure, measured on the page itself with
// the presets' screens: the layout shifts and their sources (layout-shifts), the largest
// contentful paint's element (largest-contentful-paint-element, and whether it is an
// image at all: prioritize-lcp-image, lcp-lazy-loaded), the resources that held the
// first render back (render-blocking-resources), and the animations running
// (non-composited-animations), each until two seconds after the first frame.
const SCREENS = {
  mobile: { width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true },
  desktop: { width: 1350, height: 940 },
};
function observe() {
  window.measured = { shifts: [], paints: [] };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      if (!entry.hadRecentInput)
        window.measured.shifts.push({ value: entry.value, sources: entry.sources.map((source) => source.node && (source.node.id || source.node.nodeName)) });
  }).observe({ type: 'layout-shift', buffered: true });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      window.measured.paints.push({ ms: Math.round(entry.startTime), size: entry.size,
        element: entry.element ? `${entry.element.nodeName.toLowerCase()}#${entry.element.id}` : '', image: Boolean(entry.url) });
  }).observe({ type: 'largest-contentful-paint', buffered: true });
}
async function measureOurselves(origin) {
  const browser = await launchChromium();
  const result = {};
  try {
    for (const [preset, screen] of Object.entries(SCREENS)) {
      const page = await openPage(browser, screen);
      await page.evaluateOnNewDocument(observe);
      await page.goto(`${origin}/game/`);
      await waitForFirstFrame(page);
      await new Promise((resolve) => setTimeout(resolve, 2000));
      result[preset] = await page.evaluate(() => ({
        layoutShift: Number(window.measured.shifts.reduce((sum, shift) => sum + shift.value, 0).toFixed(4)),
        shifted: [...new Set(window.measured.shifts.flatMap((shift) => shift.sources))],
        largestPaint: window.measured.paints[window.measured.paints.length - 1] || null,
        renderBlocking: performance.getEntriesByType('resource').filter((entry) => entry.renderBlockingStatus === 'blocking')
          .map((entry) => entry.name),
        animations: document.getAnimations().map((animation) => animation.animationName || animation.constructor.name),
      }));
      await page.close();
    }
  } finally {
    await browser.close();
  }
  return result;
}

const out = options.keep || mkdtempSync(path.join(tmpdir(), 'collection-bay-lighthouse-'));
const host = await serve({ '/game/': options.site }, { gzip: true });
try {
  const result = {};
  for (const preset of ['mobile', 'desktop'])
    result[preset] = await audit(`${host.origin}/game/`, preset, out);
  result.measured = await measureOurselves(host.origin);
  console.log(JSON.stringify(result));
} finally {
  host.server.close();
  if (!options.keep)
    rmSync(out, { recursive: true, force: true });
}
