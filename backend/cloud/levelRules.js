// The rules a level record must meet before the server stores it: the same as the game's own
// check of what it downloads (src/game/editor/levelValidator.cpp), with the same bounds
// (config/limits.json). The server does not know the game's art catalogue, so art names need
// only be plain file names here; the game still accepts only its own.
'use strict';

const L = require('../config/limits.json');

class Refused extends Error {}

function fail(why) {
  throw new Refused(why);
}

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

function number(j, key, bound = L.maxCoordinate) {
  if (!(key in j)) fail(`${key} missing`);
  const v = j[key];
  if (typeof v !== 'number') fail(`${key} not a number`);
  if (!Number.isFinite(v)) fail(`${key} not finite`);
  if (Math.abs(v) > bound) fail(`${key} out of range`);
  return v;
}

function optionalNumber(j, key, lo, hi) {
  if (!(key in j)) return;
  const v = number(j, key, Number.MAX_VALUE);
  if (v < lo || v > hi) fail(`${key} out of range`);
}

function whole(j, key, lo, hi) {
  const v = number(j, key, Number.MAX_VALUE);
  if (Math.floor(v) !== v) fail(`${key} not whole`);
  if (v < lo || v > hi) fail(`${key} out of range`);
  return v;
}

function text(j, key, maxBytes) {
  if (!(key in j)) fail(`${key} missing`);
  const v = j[key];
  if (typeof v !== 'string') fail(`${key} not text`);
  if (Buffer.byteLength(v, 'utf8') > maxBytes) fail(`${key} too long`);
  return v;
}

function colour(j, key) {
  const v = text(j, key, 7);
  if (!/^#[0-9a-fA-F]{6}$/.test(v)) fail(`${key} not a #rrggbb colour`);
}

function optional(j, key, check) {
  if (key in j) check(j, key);
}

function fileName(j, key) {
  const v = text(j, key, 64);
  if (!/^[A-Za-z0-9_.-]+$/.test(v) || v === '.' || v === '..') fail(`${key} not a plain file name`);
}

function colorConfig(j) {
  if (!isObject(j)) fail('colorConfig not an object');
  whole(j, 'scene', L.minScene, L.maxScene);
  colour(j, 'c1');
  colour(j, 'c2');
  optional(j, 'back', colour);
  for (const k of ['tile', 'top', 'corner', 'song']) optional(j, k, fileName);
  optionalNumber(j, 'edgeHeight', 0, L.maxEdgeSize);
  optionalNumber(j, 'cornerHeight', 0, L.maxEdgeSize);
  optionalNumber(j, 'waterLevel', -L.maxCoordinate, L.maxCoordinate);
  if ('toxicWater' in j && typeof j.toxicWater !== 'boolean') fail('toxicWater not true or false');
  for (const k of ['skinColor', 'shirtColor', 'pantsColor']) optional(j, k, colour);
}

function polygon(r) {
  if (!isObject(r)) fail('polygon row not an object');
  number(r, 'x');
  number(r, 'y');
  if ('conveyorBeltForce' in r) whole(r, 'conveyorBeltForce', -1, 1);
  const vs = r.vertices;
  if (!Array.isArray(vs)) fail('vertices missing');
  if (vs.length % 2 !== 0) fail('odd number of coordinates');
  if (vs.length < 6) fail('polygon with fewer than three points');
  if (vs.length > 2 * L.maxPolygonPoints) fail('polygon with too many points');
  for (const n of vs) {
    if (typeof n !== 'number') fail('vertex not a number');
    if (!Number.isFinite(n)) fail('vertex not finite');
    if (Math.abs(n) > L.maxCoordinate) fail('vertex out of range');
  }
  return vs.length / 2;
}

function event(r) {
  if (!isObject(r)) fail('event row not an object');
  whole(r, 'id', L.minEventId, L.maxEventId);
  number(r, 'x');
  number(r, 'y');
  if ('type' in r) text(r, 'type', L.maxTypeBytes);
}

function document(j) {
  if (!isObject(j)) fail('document not an object');
  whole(j, 'scene', L.minScene, L.maxScene);
  colour(j, 'backColor');
  whole(j, 'localID', 1, 2 ** 53);
  if ('timeCreated' in j) whole(j, 'timeCreated', 0, 2 ** 53);
  if ('serverID' in j) {
    const s = j.serverID;
    const id = typeof s === 'string' && /^[A-Za-z0-9]{1,32}$/.test(s);
    if (!id && s !== -1) fail('serverID neither -1 nor an id');
  }
  text(j, 'name', L.maxTextBytes);
  text(j, 'author', L.maxTextBytes);
  if ('colorConfig' in j) colorConfig(j.colorConfig);
  if (!isObject(j.player)) fail('player missing');
  number(j.player, 'x');
  number(j.player, 'y');
  number(j, 'goal');
  if (!Array.isArray(j.polygons)) fail('polygons missing');
  if (j.polygons.length > L.maxPolygons) fail('too many polygons');
  let points = 0;
  for (const r of j.polygons) {
    points += polygon(r);
    if (points > L.maxPoints) fail('too many polygon points');
  }
  if (!Array.isArray(j.events)) fail('events missing');
  if (j.events.length > L.maxEvents) fail('too many events');
  for (const r of j.events) event(r);
}

// Nesting is bounded before parsing, as the game does.
function decode(data) {
  if (Buffer.byteLength(data, 'utf8') > L.maxDataBytes) fail('data too large');
  let depth = 0;
  let inString = false;
  let escaped = false;
  for (const ch of data) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (ch === '\\')
        escaped = true;
      else if (ch === '"')
        inString = false;
    } else if (ch === '"') {
      inString = true;
    } else if (ch === '[' || ch === '{') {
      if (++depth > L.maxJsonDepth) fail('data nested too deep');
    } else if (ch === ']' || ch === '}') {
      --depth;
    }
  }
  try {
    return JSON.parse(data);
  } catch (e) {
    return fail('data is not JSON');
  }
}

// The fields of a level record as they will be stored (after an update: old and new merged).
// Throws Refused with the reason.
function checkRecord(fields) {
  if (typeof fields.data !== 'string') fail('data missing');
  const doc = decode(fields.data);
  try {
    document(doc);
  } catch (e) {
    if (e instanceof Refused) fail(`data: ${e.message}`);
    throw e;
  }
  whole(fields, 'version', 1, 2 ** 31 - 1);
  for (const k of ['name', 'author'])
    if (fields[k] !== undefined) text(fields, k, L.maxTextBytes);
  if (fields.backColor !== undefined) colour(fields, 'backColor');
  if (fields.scene !== undefined) whole(fields, 'scene', L.minScene, L.maxScene);
  if (fields.featured !== undefined && typeof fields.featured !== 'boolean')
    fail('featured not true or false');
}

module.exports = {
  checkRecord,
  Refused,
  limits : L
};
