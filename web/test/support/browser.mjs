// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's chromium, headless, in a fresh profile, driven by playwright-core.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.QUENDO_CHROMIUM ?? '/usr/bin/chromium';

export function chromiumMissing() {
  return existsSync(CHROMIUM) ? false : `no browser at ${CHROMIUM} (scripts/deps installs Debian's chromium)`;
}

export async function launch({ viewport = { width: 1280, height: 800 }, locale = 'en-GB' } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'quendo-web-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    viewport,
    locale,
    bypassCSP: false,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  return {
    context,
    async close() {
      await context.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
