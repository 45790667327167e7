// SPDX-License-Identifier: MIT
// The web build in Debian's Chromium, headless, driven by playwright-core: the page's frames at
// fixed ticks against the native program's frames at the same ticks (which the native suite
// checks against the lighting, depth and blending equations), space stopping the turn, Escape
// ending the program with status 0 and stopping its loop, one tick per frame the browser shows,
// each gallery button's exhibit against the native gallery's, depth peeling drawn by WebGL's own
// shaders at each number of peels against the native gallery's (and the model's answer, labelled,
// where WebGL's extensions are hidden), and, on every page a test opens, a console with no errors
// but Emscripten's listed notices. Run by scripts/web.sh --test, which
// serves build/web and draws the native frames first. Everything waits for ticks the program
// counts, never for a time.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, before, describe, test} from 'node:test';

import {launchBrowser, ticksOverFrames} from './browser.mjs';

const address = process.env.HALOMERE_WEB_ADDRESS;
const references = process.env.HALOMERE_WEB_REFERENCES;
const size = 400;

// Console errors that are not the programs': Emscripten says, on standard error, that the GL
// emulation is in use (three lines, printed by every program that uses it). The programs use
// only what the emulation does right, and the platform layer in web/ supplies the rest.
const expectedNotices = [
  /^WARNING: using emscripten GL emulation\. This is a collection of limited workarounds/,
  /^WARNING: using emscripten GL emulation unsafe opts\./,
  /^WARNING: using emscripten GL immediate mode emulation\./,
];

let browser;
before(async () => {
  assert.ok(address && references, 'run through scripts/web.sh --test');
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Opens a page and records what its console says in error; close() closes it and requires that
// nothing but Emscripten's notices was said there.
async function open(path) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', message => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', error => errors.push('uncaught: ' + error.message));
  page.consoleErrors = errors;
  await page.goto(address + path);
  return page;
}

async function close(page) {
  await page.close();
  const unexpected = page.consoleErrors.filter(text => !expectedNotices.some(n => n.test(text)));
  assert.deepEqual(unexpected, [], `errors on the console of ${page.url()}`);
}

// The frame of a program page (frame.html), or of the gallery's frame inside index.html.
function programFrame(page) {
  return page.frames().find(frame => frame.url().includes('program=halomere-gallery')) ??
      page.mainFrame();
}

async function running(frame) {
  await frame.waitForFunction(() => window.programRunning, null, {timeout: 60000});
}

// Waits for the program's tick count to reach ticks. A page drawing beside others on a slow
// machine may take minutes over a hundred ticks, so the wait has no limit of its own: it fails
// only when the count stands still for a minute, which is a stopped program.
async function ticksReached(frame, ticks) {
  await running(frame);
  for (;;) {
    const seen = await frame.evaluate(() => Module._webTicks());
    if (seen >= ticks) return;
    await frame.waitForFunction(s => Module._webTicks() > s, seen, {timeout: 60000})
        .catch(error => {
          throw new Error(`no tick after tick ${seen} of the ${ticks} awaited: ${error.message}`);
        });
  }
}

async function runTo(frame, ticks) {
  await running(frame);
  await frame.evaluate(t => Module._webRunTo(t), ticks);
  await ticksReached(frame, ticks);
}

// The frame of the tick reached, drawn again and read back: RGBA, bottom row first. It crosses
// from the page as one base64 string: as an array, each of its 640,000 numbers would be
// serialised, checked and parsed on its own, which cost the test process a second a frame.
async function readFrame(frame) {
  const text = await frame.evaluate(n => {
    const at = Module._webFrame(n, n);
    const bytes = Module.HEAPU8.subarray(at, at + 4 * n * n);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  }, size);
  const bytes = Buffer.from(text, 'base64');
  assert.equal(bytes.length, 4 * size * size);
  return new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.length);
}

// A frame read from the page, laid out as a native one: RGB, top row first.
function topDownRgb(rgba) {
  const rgb = new Uint8Array(3 * size * size);
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x)
      for (let c = 0; c < 3; ++c) rgb[3 * (y * size + x) + c] = rgba[4 * ((size - 1 - y) * size + x) + c];
  return rgb;
}

// A binary PPM as the native gallery writes it: RGB, top row first.
function readPpm(name) {
  const bytes = readFileSync(`${references}/${name}`);
  const fields = [];
  let at = 0;
  while (fields.length < 4) {
    while (bytes[at] === 0x20 || bytes[at] === 0x0a) ++at;
    const start = at;
    while (bytes[at] !== 0x20 && bytes[at] !== 0x0a) ++at;
    fields.push(bytes.toString('ascii', start, at));
  }
  assert.equal(`${fields[1]}x${fields[2]}`, `${size}x${size}`);
  return bytes.subarray(at + 1);
}

// The page's frame against the native frame. Both rasterisers sample pixel centres with the same
// fill rule, shade per vertex and interpolate across triangles, into 8-bit channels; they differ
// in rounding (measured: 1 level on about 5 % of pixels, 2 on a few) and in where exactly an
// outline falls, as the sphere's vertices are computed in different precisions (measured: about
// 15 pixels in 160,000, each on an outline). So: within 2 levels everywhere but on an outline
// of the native frame (a pixel with one of its eight neighbours 12 or more levels away, where
// smooth shading changes by 3 at the most), and there, no more than 0.05 % of the pixels off by
// more.
const levels = 2;
const outlineAllowance = 0.0005 * size * size;
// tieLevels: how far a pixel may differ and still count against the allowance, not fail at once:
// where triangles sorted one by one lie at nearly the same depth, the two builds' float
// arithmetic can put them in the other order, and the pixel blends them the other way round.
function compare(page, native, tieLevels = levels) {
  const at = (x, y) => 3 * (y * size + x);
  const neighbours = [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [1, -1], [-1, 1], [-1, -1]];
  const outline = (x, y) => neighbours.some(([dx, dy]) => {
    const nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= size || ny >= size) return false;
    for (let c = 0; c < 3; ++c)
      if (Math.abs(native[at(x, y) + c] - native[at(nx, ny) + c]) >= 12) return true;
    return false;
  });
  const problems = [];
  let onOutline = 0;
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x) {
      const mine = 4 * ((size - 1 - y) * size + x);
      let d = 0;
      for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(page[mine + c] - native[at(x, y) + c]));
      if (d <= levels) continue;
      if (outline(x, y) || d <= tieLevels) {
        ++onOutline;
      } else if (problems.length < 10) {
        problems.push(`(${x}, ${y} from the top left): page ${Array.from(page.subarray(mine,
            mine + 3))}, native ${Array.from(native.subarray(at(x, y), at(x, y) + 3))}`);
      }
    }
  return {problems, onOutline};
}

// The tests run two at a time, each on pages of its own: a page spends much of its time waiting
// for the browser's next frame (the programs take one tick a frame shown), which another page
// then uses. With two, the whole file took 113 s here, against 142 s one at a time; three pages at
// once were slower than two.
describe('the page', {concurrency: 2}, () => {
  function assertMatches(page, native, what, tieLevels = levels) {
    const {problems, onOutline} = compare(page, native, tieLevels);
    assert.deepEqual(problems, [], `${what}: pixels off an outline differ by more than ${levels}`);
    assert.ok(onOutline <= outlineAllowance,
              `${what}: ${onOutline} outline or tie pixels differ, more than ${outlineAllowance}`);
  }

  test('the program draws the native frame at ticks 1, 150 and 400', async () => {
    for (const tick of [1, 150, 400]) {
      const page = await open(`frame.html?program=halomere&stopAt=${tick}`);
      await ticksReached(page.mainFrame(), tick);
      assertMatches(
          await readFrame(page.mainFrame()), readPpm(`right-${tick}.ppm`), `tick ${tick}`);
      await close(page);
    }
  });

  test('one idle tick per frame the browser shows', async () => {
    const page = await open('frame.html?program=halomere');
    await ticksReached(page.mainFrame(), 5);
    assert.equal(await ticksOverFrames(page, 60), 60);
    await close(page);
  });

  // Ticks 279 and 282 put the yellow sphere at the same place: 280 ticks take it to its end, tick
  // 281 turns it back without moving it. With the turning stopped their frames are the same; with
  // the view turning they differ by the three ticks' turn.
  test('space stops the turning: the picture then depends on the sphere alone', async () => {
    const framesAt = async pressSpace => {
      const page = await open('frame.html?program=halomere&stopAt=200');
      const frame = page.mainFrame();
      await ticksReached(frame, 200);
      if (pressSpace) {
        await page.click('canvas');
        await page.keyboard.press('Space');
      }
      await runTo(frame, 279);
      const before = await readFrame(frame);
      await runTo(frame, 282);
      const after = await readFrame(frame);
      await close(page);
      return compare(before, topDownRgb(after));
    };
    const still = await framesAt(true);
    assert.deepEqual(still.problems, [], 'with the turning stopped, ticks 279 and 282 look alike');
    const turning = await framesAt(false);
    assert.ok(turning.problems.length > 0, 'with the view turning, they differ');
  });

  test('Escape ends the program with status 0 and stops its loop', async () => {
    const page = await open('frame.html?program=halomere');
    await ticksReached(page.mainFrame(), 5);
    await page.click('canvas');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.exitStatus !== undefined, null, {timeout: 60000});
    assert.equal(await page.evaluate(() => window.exitStatus), 0);
    assert.equal(await page.textContent('#status'), 'The program ended with status 0.');
    assert.equal(await ticksOverFrames(page, 30), 0, 'no tick after the end');
    await close(page);
  });

  test('s steps through the gallery\'s frame: the first step, the clear, is white and named',
       async () => {
    const page = await open('frame.html?program=halomere-gallery&still&stopAt=0');
    const frame = page.mainFrame();
    await running(frame);
    await page.focus('canvas');  // a click would mark a pixel
    await page.keyboard.press('s');
    await page.waitForFunction(
        () => document.querySelector('#caption .text').textContent.startsWith(
            'Step 1 of 3: after the clear, drawn with depth test on, depth writes on'),
        null, {timeout: 60000});
    const rgba = await readFrame(frame);
    const notWhite = rgba.filter((value, i) => i % 4 !== 3 && value < 250).length;
    assert.equal(notWhite, 0, 'after the clear alone the frame is white');
    await close(page);
  });

  // The page shows the gallery's caption beside the canvas: a click's story takes its place, and
  // the depth view says that its depth is the model's, since WebGL cannot read depth back.
  test('a click on the gallery tells the pixel\'s story beside the canvas', async () => {
    const page = await open('frame.html?program=halomere-gallery&still&stopAt=100');
    const frame = page.mainFrame();
    await ticksReached(frame, 100);
    const caption = () => page.$eval('#caption .text', element => element.textContent);
    // Pixel (250, 230) counted from the bottom left: the red sphere over the yellow one.
    await page.mouse.click(250, size - 1 - 230);
    await page.waitForFunction(() => document.querySelector('#caption .text').textContent
                                         .startsWith('Pixel (250, 230).'), null, {timeout: 60000});
    const story = await caption();
    for (const words of
             ['1. yellow front, depth ', 'red near, depth ', 'Blend 0.4·', 'Predicted ('])
      assert.ok(story.includes(words), `"${words}" in the story:\n${story}`);
    const read = topDownRgb(await readFrame(frame));
    const at = 3 * ((size - 1 - 230) * size + 250);
    assert.ok(story.includes(`read back (${read[at]}, ${read[at + 1]}, ${read[at + 2]})`),
              `the frame's own colour in the story:\n${story}`);
    await page.keyboard.press('d');
    await page.waitForFunction(() => document.querySelector('#caption .text').textContent
                                         .startsWith('Depth from the picture model, not read back'),
                               null, {timeout: 60000});
    await close(page);
  });

  test('each gallery button shows its exhibit as the native gallery draws it', async () => {
    const table = await (await fetch(address + 'exhibits.tsv')).text();
    const names = table.trim().split('\n').map(line => line.split('\t')[0]);
    assert.ok(names.length >= 7);
    const check = async (index, name) => {
      // As the stills are drawn: a first frame drawn right, the exhibit from the first tick on,
      // the view held still, the frame of tick 100.
      const page = await open('index.html?still&stopAt=0');
      const gallery = programFrame(page);
      // The program beside the gallery draws a frame for each the browser shows, which here
      // only takes time from the gallery's (a fifth of this check's): once it runs, it is held
      // at the tick it has reached. Its frames are checked on a page of their own.
      const program = await (await page.$('iframe#program')).contentFrame();
      await running(program);
      await program.evaluate(() => Module._webRunTo(Module._webTicks()));
      await running(gallery);
      await readFrame(gallery);
      await page.click(`button[data-exhibit="${name}"]`);
      await gallery.waitForFunction(n => document.title.startsWith(`Halomere gallery: ${n} `),
                                    index + 1, {timeout: 60000});
      await runTo(gallery, 100);
      assertMatches(await readFrame(gallery), readPpm(`${name}-100.ppm`), name,
                    name === 'sorted-by-triangle' ? 8 : levels);
      await page.waitForSelector(`button.shown[data-exhibit="${name}"]`);
      await close(page);
    };
    // Two pages at a time, each on its own share of the exhibits.
    const lanes = 2;
    await Promise.all(Array.from({length: lanes}, async (_, lane) => {
      for (let index = lane; index < names.length; index += lanes) await check(index, names[index]);
    }));
  });

  // Depth peeling's picture is the same whether WebGL's own shaders peel or the picture model
  // answers in their place; what tells them apart is the caption, and the steps that only a real
  // peel has.
  const modelsAnswer = "The model's answer, not peeled";
  const captionText = page => page.$eval('#caption .text', element => element.textContent);

  // Shows the exhibit called name, by its key, and waits until the title says so.
  async function showExhibit(page, name) {
    const table = (await (await fetch(address + 'exhibits.tsv')).text()).trim().split('\n');
    const index = table.findIndex(line => line.startsWith(`${name}\t`));
    await page.keyboard.type(table[index].split('\t')[3]);
    await page.waitForFunction(n => document.title.startsWith(`Halomere gallery: ${n} `),
                               index + 1, {timeout: 60000});
  }

  async function openPeeling(query) {
    const page = await open(`frame.html?program=halomere-gallery&still&stopAt=0${query}`);
    await running(page.mainFrame());
    await page.focus('canvas');  // a click would mark a pixel
    await showExhibit(page, 'depth-peeling');
    await runTo(page.mainFrame(), 100);
    return page;
  }

  test('the page peels in WebGL: each number of peels as the native gallery peels', async () => {
    const page = await openPeeling('');
    for (let peels = 4; peels >= 1; --peels) {
      if (peels < 4) await page.keyboard.type('[');
      await page.waitForFunction(n => document.querySelector('#caption .text').textContent
                                          .includes(`${n} peel`), peels, {timeout: 60000});
      assert.ok(!(await captionText(page)).includes(modelsAnswer), await captionText(page));
      const native = peels === 4 ? 'depth-peeling-100.ppm' : `depth-peeling-peels-${peels}-100.ppm`;
      assertMatches(await readFrame(page.mainFrame()), readPpm(native), `${peels} peels`);
    }
    // The emulation draws on after the peels as if they had not been: the next exhibit is its own.
    await showExhibit(page, 'order-free');
    assertMatches(await readFrame(page.mainFrame()), readPpm('order-free-100.ppm'),
                  'order free after depth peeling');
    // Stepped to, a peel shows its layer alone over white. The second layer lies wherever a ray
    // crosses a translucent surface behind the nearest, but not where the opaque sphere stands
    // behind the red sphere's front, which is all that lies in front of it there.
    await showExhibit(page, 'depth-peeling');
    await page.keyboard.type(']]]');
    await page.waitForFunction(() => document.querySelector('#caption .text').textContent
                                         .includes('4 peels'), null, {timeout: 60000});
    for (let pressed = 1; !(await captionText(page)).includes('after peel 2 of 4,'); ++pressed) {
      assert.ok(pressed < 8, `no step peels the second layer: ${await captionText(page)}`);
      await page.keyboard.type('s');
      await page.waitForFunction(n => document.querySelector('#caption .text').textContent
                                          .includes(`Step ${n} of`), pressed, {timeout: 60000});
    }
    const layer = topDownRgb(await readFrame(page.mainFrame()));
    const at = (x, y) => Array.from(layer.subarray(3 * (y * size + x), 3 * (y * size + x) + 3));
    assert.deepEqual(at(5, 5), [255, 255, 255], 'white around the spheres');
    assert.deepEqual(at(250, 200), [255, 255, 255], 'white before the opaque sphere');
    const behind = at(150, 200);
    assert.ok(behind.every(c => c < 200),
              `the red sphere's back, left of the opaque one: ${behind}`);
    await close(page);
  });

  test('with WebGL\'s extensions hidden, peeling shows the model\'s answer, labelled', async () => {
    const page = await openPeeling('&plain');
    await page.waitForFunction(words => document.querySelector('#caption .text').textContent
                                            .startsWith(words), modelsAnswer, {timeout: 60000});
    assert.ok((await captionText(page)).includes('lacks depth textures (WEBGL_depth_texture)'),
              await captionText(page));
    assertMatches(await readFrame(page.mainFrame()), readPpm('depth-peeling-plain-100.ppm'),
                  'the model\'s answer');
    await close(page);
  });
});
