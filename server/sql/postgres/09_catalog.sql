-- The catalog views support staff know from Oracle: ALL_TABLES, ALL_TAB_COLUMNS, ALL_VIEWS and
-- ALL_SEQUENCES, over the system's six schemas only and with their names in upper case, as the
-- embedded database shows them. They live in the public schema, so an unqualified ALL_TABLES
-- finds them. Types read as the Oracle types they stand for: VARCHAR2 (with DATA_LENGTH),
-- NUMBER (with DATA_PRECISION and DATA_SCALE), DATE, BLOB, CLOB.

CREATE VIEW public.all_tables AS
SELECT upper(n.nspname)::varchar(128) AS owner, upper(c.relname)::varchar(128) AS table_name
FROM pg_catalog.pg_class c
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
WHERE c.relkind IN ('r', 'p')
  AND n.nspname IN ('korvu', 'korvu_fis', 'korvu_ger', 'korvu_rh', 'korvu_man', 'korvu_mat');

CREATE VIEW public.all_views AS
SELECT upper(n.nspname)::varchar(128) AS owner, upper(c.relname)::varchar(128) AS view_name,
       length(pg_catalog.pg_get_viewdef(c.oid))::numeric AS text_length,
       pg_catalog.pg_get_viewdef(c.oid)::text AS text
FROM pg_catalog.pg_class c
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
WHERE c.relkind IN ('v', 'm')
  AND n.nspname IN ('korvu', 'korvu_fis', 'korvu_ger', 'korvu_rh', 'korvu_man', 'korvu_mat');

CREATE VIEW public.all_tab_columns AS
SELECT upper(n.nspname)::varchar(128) AS owner, upper(c.relname)::varchar(128) AS table_name,
       upper(a.attname)::varchar(128) AS column_name,
       (CASE t.typname
            WHEN 'varchar' THEN 'VARCHAR2' WHEN 'bpchar' THEN 'CHAR'
            WHEN 'numeric' THEN 'NUMBER' WHEN 'int2' THEN 'NUMBER' WHEN 'int4' THEN 'NUMBER'
            WHEN 'int8' THEN 'NUMBER' WHEN 'float4' THEN 'NUMBER' WHEN 'float8' THEN 'NUMBER'
            WHEN 'timestamp' THEN 'DATE' WHEN 'timestamptz' THEN 'DATE' WHEN 'date' THEN 'DATE'
            WHEN 'bytea' THEN 'BLOB' WHEN 'text' THEN 'CLOB'
            ELSE upper(t.typname) END)::varchar(128) AS data_type,
       (CASE WHEN t.typname IN ('varchar', 'bpchar') AND a.atttypmod > 4
             THEN a.atttypmod - 4 END)::numeric AS data_length,
       (CASE WHEN t.typname = 'numeric' AND a.atttypmod > 4
             THEN ((a.atttypmod - 4) >> 16) & 65535 END)::numeric AS data_precision,
       (CASE WHEN t.typname = 'numeric' AND a.atttypmod > 4 THEN (a.atttypmod - 4) & 65535
             WHEN t.typname IN ('int2', 'int4', 'int8') THEN 0 END)::numeric AS data_scale,
       (CASE WHEN a.attnotnull THEN 'N' ELSE 'Y' END)::varchar(1) AS nullable,
       a.attnum::numeric AS column_id
FROM pg_catalog.pg_attribute a
JOIN pg_catalog.pg_class c ON c.oid = a.attrelid
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
JOIN pg_catalog.pg_type t ON t.oid = a.atttypid
WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'p', 'v', 'm')
  AND n.nspname IN ('korvu', 'korvu_fis', 'korvu_ger', 'korvu_rh', 'korvu_man', 'korvu_mat');

CREATE VIEW public.all_sequences AS
SELECT upper(s.schemaname)::varchar(128) AS sequence_owner,
       upper(s.sequencename)::varchar(128) AS sequence_name,
       s.min_value AS min_value, s.max_value AS max_value, s.increment_by AS increment_by,
       coalesce(s.last_value, s.start_value - s.increment_by) AS last_number
FROM pg_catalog.pg_sequences s
WHERE s.schemaname IN ('korvu', 'korvu_fis', 'korvu_ger', 'korvu_rh', 'korvu_man', 'korvu_mat')
  -- a sequence that numbers a column is part of its table, not a sequence of the system
  AND NOT EXISTS (
      SELECT 1 FROM pg_catalog.pg_depend d
      WHERE d.classid = 'pg_catalog.pg_class'::regclass
        AND d.objid = (quote_ident(s.schemaname) || '.' || quote_ident(s.sequencename))::regclass
        AND d.deptype IN ('a', 'i'));

GRANT SELECT ON public.all_tables, public.all_views, public.all_tab_columns, public.all_sequences
    TO PUBLIC;
