// Server-side rules of the level classes: every record is checked before it is stored, and a
// list returns only the fields a list shows (the whole level comes only with a fetch by id).
'use strict';

const {checkRecord, Refused} = require('./levelRules');

const LIST_KEYS = ['name', 'author', 'backColor', 'scene', 'createdAt', 'version'];
const MAX_LIST = 1000;

for (const className of ['HovixLevel', 'HovixFeaturedLevel']) {
  Parse.Cloud.beforeSave(className, (request) => {
    try {
      checkRecord(request.object.toJSON());
    } catch (e) {
      if (e instanceof Refused)
        throw new Parse.Error(Parse.Error.VALIDATION_ERROR, `level refused: ${e.message}`);
      throw e;
    }
  });

  Parse.Cloud.beforeFind(className, (request) => {
    if (request.master) return request.query;
    const query = request.query;
    const asked = query.toJSON();
    const where = asked.where || {};
    const byId = Object.keys(where).length === 1 && typeof where.objectId === 'string';
    if (!byId) query.select(...LIST_KEYS);
    if (asked.limit !== undefined && (asked.limit < 0 || asked.limit > MAX_LIST))
      query.limit(MAX_LIST);
    return query;
  });
}
