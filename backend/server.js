// Local Parse Server for the player-level backend, on loopback only.
// Settings come from config/local.json and the environment (see scripts/start).
'use strict';

const fs = require('fs');
const path = require('path');
const http = require('http');
const express = require('express');
const { ParseServer } = require('parse-server');

const config = JSON.parse(fs.readFileSync(path.join(__dirname, 'config', 'local.json'), 'utf8'));
const definitions = require('./config/schema');

function required(name) {
  const v = process.env[name];
  if (!v) {
    console.error(`server: ${name} is not set (use scripts/start)`);
    process.exit(2);
  }
  return v;
}

const runDir = required('HOVIX_BACKEND_RUN');
const port = Number(required('HOVIX_PARSE_PORT'));
const pgPort = Number(required('HOVIX_PG_PORT'));
const masterKey = fs.readFileSync(path.join(runDir, 'master.key'), 'utf8').trim();
const host = '127.0.0.1';
const mount = '/1';

async function main() {
  const server = new ParseServer({
    appId: config.applicationId,
    restAPIKey: config.restApiKey,
    masterKey,
    masterKeyIps: ['127.0.0.1', '::1'],
    maintenanceKeyIps: ['127.0.0.1', '::1'],
    databaseURI: `postgres://parse@${host}:${pgPort}/${config.database}`,
    serverURL: `http://${host}:${port}${mount}`,
    allowClientClassCreation: false,
    enableAnonymousUsers: true,
    enableInsecureAuthAdapters: false,
    encodeParseObjectInCloudFunction: true,
    databaseOptions: { allowPublicExplain: false },
    logsFolder: path.join(runDir, 'logs'),
    logLevel: 'warn',
    schema: {
      definitions,
      lockSchemas: true,
      strict: true,
      deleteExtraFields: false,
      recreateModifiedFields: false,
    },
  });
  await server.start();

  const app = express();
  app.use(mount, server.app);
  const httpServer = http.createServer(app);
  await new Promise((resolve, reject) => {
    httpServer.once('error', reject);
    httpServer.listen(port, host, resolve);
  });
  fs.writeFileSync(path.join(runDir, 'parse.ready'), String(process.pid));
  console.log(`server: Parse Server on http://${host}:${port}${mount}/`);

  const stop = () => {
    httpServer.close(() => process.exit(0));
    httpServer.closeAllConnections();
    setTimeout(() => process.exit(0), 2000).unref();
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main().catch((e) => {
  console.error('server: could not start:', e && e.message ? e.message : e);
  process.exit(1);
});
