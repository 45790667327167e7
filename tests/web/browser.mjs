// SPDX-License-Identifier: MIT
// What the web tests and the web benchmarks share: Debian's Chromium, headless, as both start it,
// and the count of idle ticks over the frames the browser shows.
import {chromium} from 'playwright-core';

const flags = [
  '--headless=new', '--no-sandbox', '--no-first-run',
  // WebGL in software, with no GPU: SwiftShader through ANGLE.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  // Nothing but the page's own server is reached.
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-quic',
];

export function launchBrowser() {
  return chromium.launch({executablePath: '/usr/bin/chromium', args: flags});
}

// The idle ticks a program page takes over the next `frames` frames the browser shows.
export function ticksOverFrames(page, frames) {
  return page.evaluate(count => new Promise(done => {
    let shown = 0;
    let first;
    const onFrame = () => {
      if (shown === 0) first = Module._webTicks();
      if (++shown > count) done(Module._webTicks() - first);
      else requestAnimationFrame(onFrame);
    };
    requestAnimationFrame(onFrame);
  }), frames);
}
