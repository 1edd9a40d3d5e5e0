// Classes, fields and class-level permissions of the player-level backend.
// The server applies these at start and refuses any later change to them.
'use strict';

const levelFields = {
  name: { type: 'String' },
  author: { type: 'String' },
  data: { type: 'String' },
  featured: { type: 'Boolean' },
  backColor: { type: 'String' },
  scene: { type: 'Number' },
  version: { type: 'Number' },
};

const nobody = {};
const everyone = { '*': true };
const signedIn = { requiresAuthentication: true };
const closed = {
  find: nobody,
  count: nobody,
  get: nobody,
  create: nobody,
  update: nobody,
  delete: nobody,
  addField: nobody,
  protectedFields: {'*': []},
};

module.exports = [
  {
    // Published player levels. Anyone may list and read them; creating one needs a
    // (device's anonymous) user, and the record's ACL lets only that user update it.
    className : 'HovixLevel',
    fields : levelFields,
    classLevelPermissions : {
      find : everyone,
      count : everyone,
      get : everyone,
      create : signedIn,
      update : signedIn,
      delete : nobody,
      addField : nobody,
      protectedFields : {'*' : []},
    },
  },
  {
    // Featured levels, made outside the game (with the master key); clients only read.
    className : 'HovixFeaturedLevel',
    fields : levelFields,
    classLevelPermissions : {
      find : everyone,
      count : everyone,
      get : everyone,
      create : nobody,
      update : nobody,
      delete : nobody,
      addField : nobody,
      protectedFields : {'*' : []},
    },
  },
  // Roles and installations are not used: no client may make or read any.
  {className : '_Role', classLevelPermissions : closed},
  {className : '_Installation', classLevelPermissions : closed},
  {
    // Devices sign up anonymously; nobody may list or read other users.
    className : '_User',
    classLevelPermissions : {
      find : nobody,
      count : nobody,
      get : nobody,
      create : everyone,
      update : signedIn,
      delete : nobody,
      addField : nobody,
      protectedFields : {'*' : ['email', 'authData']},
    },
  },
];
