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
// The database password of this run folder (made by scripts/start; base64url, so it needs no
// escaping in the address).
const pgPassword = fs.readFileSync(path.join(runDir, 'pg.password'), 'utf8').trim();
const host = '127.0.0.1';
const mount = '/1';
// Sign-ups from one address per hour, and requests of any kind per minute.
const signUpsPerHour = Number(process.env.HOVIX_PARSE_SIGNUP_LIMIT || config.signUpsPerHour);
const requestsPerMinute = Number(process.env.HOVIX_PARSE_REQUEST_LIMIT || config.requestsPerMinute);

async function main() {
  const server = new ParseServer({
    appId: config.applicationId,
    restAPIKey: config.restApiKey,
    masterKey,
    masterKeyIps: ['127.0.0.1', '::1'],
    maintenanceKeyIps: ['127.0.0.1', '::1'],
    databaseURI: `postgres://parse:${pgPassword}@${host}:${pgPort}/${config.database}`,
    serverURL: `http://${host}:${port}${mount}`,
    allowClientClassCreation: false,
    enableAnonymousUsers: true,
    enableInsecureAuthAdapters: false,
    encodeParseObjectInCloudFunction: true,
    databaseOptions: {allowPublicExplain: false},
    logsFolder: path.join(runDir, 'logs'),
    logLevel: 'warn',
    cloud: path.join(__dirname, 'cloud', 'main.js'),
    // A level's data is at most 1 MB; its JSON text in a request a little more.
    maxUploadSize: '3mb',
    // Every client of this server comes from loopback, so loopback counts too.
    rateLimit: [
      {
        requestPath: '/users',
        requestMethods: ['POST'],
        requestTimeWindow: 60 * 60 * 1000,
        requestCount: signUpsPerHour,
        includeInternalRequests: true,
      },
      {
        requestPath: '*',
        requestTimeWindow: 60 * 1000,
        requestCount: requestsPerMinute,
        includeInternalRequests: true
      },
    ],
    // The game is no web page: no other origin may use the server from a browser.
    allowOrigin: [`http://${host}:${port}`],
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
