-- The shipped main database (DBS/dbMain.mdb). The program never creates or alters tables;
-- the build makes the file from this text, encrypted with the default database password.
-- Texts that the program compares without regard to case are COLLATE NOCASE.

CREATE TABLE product (
    prod_code      INTEGER PRIMARY KEY AUTOINCREMENT,
    -- The management code is required and unique; the window tests for duplicates before
    -- saving, and the constraint keeps two clients on one shared file from storing the same code.
    prod_admincode TEXT NOT NULL UNIQUE COLLATE NOCASE,
    prod_name      TEXT,
    prod_barcode   TEXT,
    prod_stand     TEXT,
    -- Prices are numbers: a text that reads as one is stored as the number, any other text
    -- (an empty price box, "1,500") fails the insert instead of landing in the column as text.
    prod_inprice   INTEGER CHECK (prod_inprice IS NULL OR prod_inprice = prod_inprice + 0),
    prod_outprice  INTEGER CHECK (prod_outprice IS NULL OR prod_outprice = prod_outprice + 0),
    prod_bigo      TEXT
);

CREATE TABLE options (
    optname  TEXT PRIMARY KEY COLLATE NOCASE,
    optvalue TEXT
);

CREATE TABLE local_user (
    code       INTEGER,
    loginid    TEXT COLLATE NOCASE,
    local_name TEXT,
    loginpwd   TEXT
);
