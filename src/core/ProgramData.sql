-- Schema of the settings database "ProgramData.info": one row per setting. `userid` is the
-- user the row belongs to, the empty text for device-wide settings and before anybody signs in.
-- The packaged copy in the asset folder is built from this file; the app also creates a local
-- database from it when no packaged copy is found.
PRAGMA user_version = 1;
CREATE TABLE IF NOT EXISTS conf (
    key    TEXT NOT NULL,
    val    TEXT,
    userid TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS conf_key_userid ON conf (key, userid);
