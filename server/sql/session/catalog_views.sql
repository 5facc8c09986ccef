-- The catalog views support staff know from Oracle: ALL_TABLES, ALL_TAB_COLUMNS, ALL_VIEWS and
-- ALL_SEQUENCES, with the system's own names. A table or view schema.name is stored as
-- schema__name; OWNER is the schema and every name is in upper case, as Oracle keeps them.
-- They are views of each connection, made when it opens, so that every database file has them,
-- whichever version created it.
-- Types are the declared ones (VARCHAR2(60), NUMBER(15,4), DATE, BLOB): DATA_TYPE is the name,
-- DATA_LENGTH the length of a text, DATA_PRECISION and DATA_SCALE those of a number.

CREATE TEMP VIEW IF NOT EXISTS all_tables AS
SELECT upper(substr(name, 1, instr(name, '__') - 1)) AS OWNER,
       upper(substr(name, instr(name, '__') + 2)) AS TABLE_NAME
FROM main.sqlite_master
WHERE type = 'table' AND instr(name, '__') > 1;

CREATE TEMP VIEW IF NOT EXISTS all_views AS
SELECT upper(substr(name, 1, instr(name, '__') - 1)) AS OWNER,
       upper(substr(name, instr(name, '__') + 2)) AS VIEW_NAME,
       length(ltrim(substr(sql, instr(upper(sql), ' AS') + 3), ' ' || char(9, 10, 13)))
           AS TEXT_LENGTH,
       ltrim(substr(sql, instr(upper(sql), ' AS') + 3), ' ' || char(9, 10, 13)) AS TEXT
FROM main.sqlite_master
WHERE type = 'view' AND instr(name, '__') > 1;

CREATE TEMP VIEW IF NOT EXISTS all_tab_columns AS
WITH declared AS (
    SELECT m.name AS object_name, c.cid, c.name AS column_name, c."notnull" AS not_null,
           c.pk, upper(trim(c.type)) AS type
    FROM main.sqlite_master m, pragma_table_info(m.name, 'main') c
    WHERE m.type IN ('table', 'view') AND instr(m.name, '__') > 1
),
split AS (
    SELECT *,
           CASE WHEN instr(type, '(') > 0 THEN trim(substr(type, 1, instr(type, '(') - 1))
                ELSE type END AS type_name,
           CASE WHEN instr(type, '(') > 0
                THEN replace(substr(type, instr(type, '(') + 1), ')', '') END AS arguments
    FROM declared
),
sized AS (
    SELECT *,
           CAST(CASE WHEN instr(arguments, ',') > 0
                     THEN substr(arguments, 1, instr(arguments, ',') - 1)
                     ELSE arguments END AS INTEGER) AS first_size,
           CASE WHEN instr(arguments, ',') > 0
                THEN CAST(substr(arguments, instr(arguments, ',') + 1) AS INTEGER)
                WHEN arguments IS NOT NULL THEN 0 END AS second_size
    FROM split
)
SELECT upper(substr(object_name, 1, instr(object_name, '__') - 1)) AS OWNER,
       upper(substr(object_name, instr(object_name, '__') + 2)) AS TABLE_NAME,
       upper(column_name) AS COLUMN_NAME,
       CASE WHEN type_name IN ('INTEGER', 'INT') THEN 'NUMBER'
            WHEN type_name = '' THEN NULL
            ELSE type_name END AS DATA_TYPE,
       CASE WHEN type_name IN ('VARCHAR2', 'CHAR', 'NVARCHAR2', 'VARCHAR') THEN first_size
            END AS DATA_LENGTH,
       CASE WHEN type_name = 'NUMBER' THEN first_size END AS DATA_PRECISION,
       CASE WHEN type_name = 'NUMBER' THEN second_size
            WHEN type_name IN ('INTEGER', 'INT') THEN 0 END AS DATA_SCALE,
       CASE WHEN not_null OR pk > 0 THEN 'N' ELSE 'Y' END AS NULLABLE,
       cid + 1 AS COLUMN_ID
FROM sized;

CREATE TEMP VIEW IF NOT EXISTS all_sequences AS
SELECT upper(substr(SEQUENCE_NAME, 1, instr(SEQUENCE_NAME, '.') - 1)) AS SEQUENCE_OWNER,
       upper(substr(SEQUENCE_NAME, instr(SEQUENCE_NAME, '.') + 1)) AS SEQUENCE_NAME,
       1 AS MIN_VALUE,
       9223372036854775807 AS MAX_VALUE,
       INCREMENT_BY,
       LAST_NUMBER
FROM main.KORVU_SEQUENCE;
