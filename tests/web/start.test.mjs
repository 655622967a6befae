// start.test.mjs: a page that cannot start says what a browser player can do about it.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {closeBrowserAndSite, freshData, openBrowserAndSite} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

for (const size of ['16384x16384', '16384x9000']) {
  test(`a frame the browser cannot draw (size=${size}) is explained in the browser's terms`, async () => {
    const context = await browser.newContext({viewport: {width: 400, height: 700}});
    const page = await context.newPage();
    await page.goto(`${site.origin}/?${new URLSearchParams({size, data: freshData('size')})}`);
    await page.waitForFunction(() => document.getElementById('loading').classList.contains('failed'), null,
                               {timeout: 60000});
    const message = await page.evaluate(() => document.getElementById('message').textContent);
    assert.match(message, /cannot draw a frame of \d+x\d+ pixels/);
    assert.match(message, /without size=/);
    assert.doesNotMatch(message, /--headless|command line/);
    await context.close();
  });
}
