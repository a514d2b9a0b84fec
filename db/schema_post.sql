-- The postal-code database DBS/dbPost.mdb: a file of its own, without a password, apart from
-- the main database. The build makes it empty; the addresses come with the first update.
CREATE TABLE Post (
    ZIPCODE TEXT,
    SIDO    TEXT,
    GUGUN   TEXT,
    DONG    TEXT,
    BUNJI   TEXT
);

CREATE INDEX Post_ZIPCODE ON Post (ZIPCODE);
CREATE INDEX Post_DONG ON Post (DONG);
