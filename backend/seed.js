// Adds featured levels to the local backend with the master key (loopback only).
// Usage: node seed.js FILE   (FILE: a JSON list of level documents)
// A level whose name is already featured is skipped, so seeding twice adds nothing.
// Prints one line per level: "<objectId> <name>".
'use strict';

const fs = require('fs');
const path = require('path');
const http = require('http');

const runDir = process.env.HOVIX_BACKEND_RUN;
const file = process.argv[2];
if (!runDir || !file) {
  console.error('usage: HOVIX_BACKEND_RUN=DIR node seed.js FILE');
  process.exit(2);
}
const settings = JSON.parse(fs.readFileSync(path.join(runDir, 'settings.json'), 'utf8'));
const masterKey = fs.readFileSync(path.join(runDir, 'master.key'), 'utf8').trim();
const base = new URL(settings.serverUrl);
if (!['127.0.0.1', 'localhost', '[::1]'].includes(base.hostname)) {
  console.error('seed: refusing to send the master key to a server that is not on this machine');
  process.exit(2);
}
const levelVersion = 1;

function call(method, route, body) {
  const payload = body === undefined ? undefined : JSON.stringify(body);
  const headers = {
    'X-Parse-Application-Id': settings.applicationId,
    'X-Parse-Master-Key': masterKey,
    'Content-Type': 'application/json',
  };
  if (payload !== undefined) headers['Content-Length'] = Buffer.byteLength(payload);
  return new Promise((resolve, reject) => {
    const req = http.request(
      { host: base.hostname, port: base.port, path: base.pathname.replace(/\/+$/, '') + route, method, headers },
      (res) => {
        let text = '';
        res.setEncoding('utf8');
        res.on('data', (c) => (text += c));
        res.on('end', () => {
          let json;
          try { json = JSON.parse(text); } catch (e) { return reject(new Error(`reply is not JSON: ${text}`)); }
          if (res.statusCode >= 300 || json.error) return reject(new Error(`${res.statusCode} ${text}`));
          resolve(json);
        });
      });
    req.on('error', reject);
    if (payload !== undefined) req.write(payload);
    req.end();
  });
}

async function main() {
  const levels = JSON.parse(fs.readFileSync(file, 'utf8'));
  const where = encodeURIComponent(JSON.stringify({ name: { $in: levels.map((l) => l.name) } }));
  const existing = await call('GET', `/classes/HovixFeaturedLevel?where=${where}&keys=name&limit=1000`);
  const have = new Map(existing.results.map((r) => [r.name, r.objectId]));
  // One at a time, so createdAt follows the file's order (the last level is the newest).
  for (const level of levels) {
    if (have.has(level.name)) {
      console.log(`${have.get(level.name)} ${level.name}`);
      continue;
    }
    const made = await call('POST', '/classes/HovixFeaturedLevel', {
      name: level.name,
      author: level.author,
      data: JSON.stringify(level),
      featured: true,
      backColor: level.backColor,
      scene: level.colorConfig ? level.colorConfig.scene : level.scene,
      version: levelVersion,
      ACL: { '*': { read: true } },
    });
    console.log(`${made.objectId} ${level.name}`);
  }
}

main().catch((e) => {
  console.error('seed:', e.message);
  process.exit(1);
});
