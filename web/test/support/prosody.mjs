// SPDX-License-Identifier: GPL-3.0-or-later
// A Prosody of the tests' own on loopback, configured as a family's server
// for the page: WebSocket and the page's files on one HTTP port, a guest
// host that logs in anonymously, a room service that only local accounts
// may make rooms on. Its folder and ports are its own; stop() ends it.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, existsSync, readFileSync } from 'node:fs';
import { createServer, connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const DOMAIN = 'localhost';
export const GUESTS = 'guest.localhost';
export const ROOMS = 'rooms.localhost';

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function accepts(port) {
  return new Promise((resolve) => {
    const c = connect(port, '127.0.0.1');
    c.once('connect', () => { c.destroy(); resolve(true); });
    c.once('error', () => resolve(false));
  });
}

export function prosodyInstalled() {
  return spawnSync('sh', ['-c', 'command -v prosody && command -v prosodyctl']).status === 0;
}

const lua = (s) => JSON.stringify(s);

export async function startProsody({ files, accounts = [], anonymous = true }) {
  const dir = mkdtempSync(join(tmpdir(), 'quendo-web-prosody-'));
  const c2s = await freePort();
  const http = await freePort();
  const config = join(dir, 'prosody.cfg.lua');
  writeFileSync(config, `run_as_root = true
pidfile = ${lua(join(dir, 'prosody.pid'))}
data_path = ${lua(dir)}
log = { { levels = { min = "info" }, to = "file", filename = ${lua(join(dir, 'prosody.log'))} } }
modules_enabled = { "roster", "saslauth", "disco", "ping", "smacks", "posix", "websocket", "http_files", "limits" }
modules_disabled = { "s2s", "tls", "admin_telnet" }
c2s_ports = { ${c2s} }
c2s_interfaces = { "127.0.0.1" }
c2s_direct_tls_ports = {}
s2s_ports = {}
s2s_interfaces = {}
http_ports = { ${http} }
http_interfaces = { "127.0.0.1" }
https_ports = {}
https_interfaces = {}
http_default_host = "${DOMAIN}"
http_files_dir = ${lua(files)}
http_paths = { files = "/quendo" }
consider_websocket_secure = true
cross_domain_websocket = true
c2s_require_encryption = false
allow_unencrypted_plain_auth = true
authentication = "internal_hashed"
storage = "internal"
smacks_hibernation_time = 600
limits = { c2s = { rate = "100kb/s", burst = "2s" } }
VirtualHost "${DOMAIN}"
${anonymous ? `VirtualHost "${GUESTS}"\n  authentication = "anonymous"\n` : ''}Component "${ROOMS}" "muc"
  restrict_room_creation = "local"
`);
  for (const [name, password] of accounts) {
    const r = spawnSync('prosodyctl', ['--config', config, 'register', name, DOMAIN, password], { encoding: 'utf8' });
    if (r.status !== 0) throw new Error(`prosodyctl register ${name}: ${r.stdout}${r.stderr}`);
  }
  const child = spawn('prosody', ['--config', config, '-F'], { stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  for (let i = 0; i < 200 && !(await accepts(http) && await accepts(c2s)); i++) {
    if (child.exitCode !== null) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  if (!(await accepts(http))) {
    const log = existsSync(join(dir, 'prosody.log')) ? readFileSync(join(dir, 'prosody.log'), 'utf8') : '';
    child.kill();
    throw new Error(`prosody did not start: ${stderr}${log.slice(-2000)}`);
  }
  return {
    dir, c2s, http,
    ws: `ws://127.0.0.1:${http}/xmpp-websocket`,
    page: `http://127.0.0.1:${http}/quendo/index.html`,
    log: () => (existsSync(join(dir, 'prosody.log')) ? readFileSync(join(dir, 'prosody.log'), 'utf8') : ''),
    async stop() {
      if (child.exitCode === null) {
        child.kill('SIGTERM');
        await new Promise((r) => { child.once('exit', r); setTimeout(r, 5000); });
      }
      rmSync(dir, { recursive: true, force: true });
    },
  };
}
