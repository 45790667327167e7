// SPDX-License-Identifier: MIT
// The web build's costs: what a browser downloads (the .wasm and .js files, gzipped, as a server
// would send them), the time from the page's start to the first frame drawn by an idle tick
// (median of 5 loads), and the idle ticks per frame the browser shows, which must be 1.
// Usage: node bench.mjs ADDRESS WEB_FOLDER (scripts/web.sh --bench)
import {readFileSync} from 'node:fs';
import {gzipSync} from 'node:zlib';

import {launchBrowser, ticksOverFrames} from './browser.mjs';

const [address, folder] = process.argv.slice(2);
const kib = bytes => (bytes / 1024).toFixed(1) + ' KiB';
const median = values => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

console.log('Download, gzipped (level 9):');
for (const program of ['halomere', 'halomere-gallery']) {
  const sizes = ['wasm', 'js'].map(kind => gzipSync(readFileSync(`${folder}/${program}.${kind}`),
                                                    {level: 9}).length);
  console.log(`  ${program}: .wasm ${kib(sizes[0])}, .js ${kib(sizes[1])}, ` +
              `together ${kib(sizes[0] + sizes[1])}`);
}

const browser = await launchBrowser();
const firstFrames = [];
let perFrame;
for (let load = 0; load < 5; ++load) {
  const page = await browser.newPage();
  await page.goto(address + 'frame.html?program=halomere');
  await page.waitForFunction(() => window.programRunning && window.firstTickAt !== undefined, null,
                             {timeout: 60000});
  firstFrames.push(await page.evaluate(() => window.firstTickAt));
  if (load === 0) perFrame = (await ticksOverFrames(page, 300)) / 300;
  await page.close();
}
await browser.close();
console.log(`Page start to first frame (median of 5): ${median(firstFrames).toFixed(0)} ms`);
console.log(`Idle ticks per frame shown (over 300 frames): ${perFrame}`);
if (perFrame !== 1) {
  console.error('bench: the program should take exactly one tick per frame shown');
  process.exit(1);
}
