// lighthouse.test.mjs: Lighthouse's audit of the served site as a phone page (its default:
// a mid-range phone, a slow 4G network, both simulated) in Debian's Chromium: performance and
// accessibility 90 or more, best practices 95 or more. The report goes to build-web/lighthouse/;
// the scores are printed. Run by scripts/web-test.sh after the browser test.
import assert from 'node:assert/strict';
import { mkdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launch } from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { serve } from '../../scripts/web-serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const out = process.env.QUENLAR_WEB_DIR || join(root, 'build-web');
const site = join(out, 'site');
const reports = join(out, 'lighthouse');
const profile = join(out, 'lighthouse-profile');
const chromium = process.env.QUENLAR_CHROMIUM || '/usr/bin/chromium';
const runCount = 3;
const least = { performance: 0.9, accessibility: 0.9, 'best-practices': 0.95 };

let server, chrome;

after(async () => {
  if (chrome) await chrome.kill();
  if (server) server.close();
  rmSync(profile, { recursive: true, force: true });
});

test('Lighthouse scores of the page as a phone page', async () => {
  statSync(join(site, 'index.html'));  // built by scripts/web.sh
  rmSync(reports, { recursive: true, force: true });
  rmSync(profile, { recursive: true, force: true });
  mkdirSync(reports, { recursive: true });
  server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // The browser's runtime and temporary files (the sound library's, its own single-instance
  // socket, which outlives a killed browser) go into the profile, removed after the test.
  const runtime = join(profile, 'runtime');
  const temporary = join(profile, 'tmp');
  mkdirSync(runtime, { recursive: true, mode: 0o700 });
  mkdirSync(temporary, { recursive: true, mode: 0o700 });
  chrome = await launch({ chromePath: chromium, chromeFlags: args, userDataDir: profile, logLevel: 'silent',
                          envVars: { ...process.env, XDG_RUNTIME_DIR: runtime, TMPDIR: temporary } });
  // Three runs and the one of median performance: one run's timings swing with the machine's
  // load (the simulated phone's times are this machine's, scaled).
  // A run Lighthouse itself could not record (its trace lost: NO_NAVSTART, seen about one run in
  // five on a busy machine) is said and run again, a few times at most; the page's own faults
  // show in the scores, not there.
  const runs = [];
  const lost = [];
  while (runs.length < runCount) {
    const run = await lighthouse(url, { port: chrome.port, hostname: '127.0.0.1', logLevel: 'error',
                                        output: ['html', 'json'], onlyCategories: Object.keys(least) });
    if (run.lhr.runtimeError === undefined) {
      runs.push(run);
      continue;
    }
    lost.push(run.lhr.runtimeError.code);
    console.log(`lighthouse: a run was not recorded (${run.lhr.runtimeError.code}); running it again`);
    assert.ok(lost.length <= runCount, `too many runs not recorded: ${JSON.stringify(run.lhr.runtimeError)}`);
  }
  runs.sort((a, b) => a.lhr.categories.performance.score - b.lhr.categories.performance.score);
  const result = runs[Math.floor(runs.length / 2)];
  writeFileSync(join(reports, 'report.html'), result.report[0]);
  writeFileSync(join(reports, 'report.json'), result.report[1]);
  const lhr = result.lhr;
  const scores = Object.fromEntries(Object.entries(lhr.categories).map(([k, c]) => [k, Math.round(c.score * 100)]));
  const bytes = lhr.audits['total-byte-weight'].numericValue;
  const all = runs.map((r) => Math.round(r.lhr.categories.performance.score * 100));
  console.log(`lighthouse ${lhr.lighthouseVersion} scores: ${JSON.stringify(scores)} ` +
              `(performance of the ${runs.length} runs: ${all.join(', ')}), ` +
              `transfer ${bytes} bytes, report ${join(reports, 'report.html')}`);
  // Performance is timed: on a machine running more jobs than it has cores it is printed only.
  const load = loadavg()[0];
  const timed = load <= cpus().length;
  if (!timed) console.log(`lighthouse: performance not checked, load average ${load.toFixed(1)} on ${cpus().length} cores`);
  for (const [category, score] of Object.entries(least)) {
    if (category === 'performance' && !timed) continue;
    const failing = lhr.categories[category].auditRefs
      .filter((ref) => ref.weight > 0)
      .map((ref) => lhr.audits[ref.id])
      .filter((a) => a.score !== null && a.score < 0.9)
      .map((a) => `${a.id} ${a.displayValue || a.score}`);
    assert.ok(lhr.categories[category].score >= score,
              `${category} ${scores[category]} < ${score * 100}; below full marks: ${failing.join(', ')}`);
  }
});
