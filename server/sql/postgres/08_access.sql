-- The role KORVU_USER holds the rights the module needs; the database's users are made its
-- members (GRANT korvu_user TO msilva), which is what SET ROLE KORVU_USER asks for when the
-- module connects by itself. A role in PostgreSQL has no password of its own: being a
-- member is the right to take it. The role is created when the installing user may create
-- roles; otherwise an administrator creates it (CREATE ROLE korvu_user NOLOGIN) and runs the
-- grants below again.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'korvu_user') THEN
        BEGIN
            CREATE ROLE korvu_user NOLOGIN;
        EXCEPTION WHEN insufficient_privilege THEN
            RAISE NOTICE 'the role korvu_user does not exist and cannot be created here';
        END;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'korvu_user') THEN
        GRANT USAGE ON SCHEMA korvu, korvu_fis, korvu_ger, korvu_rh, korvu_man, korvu_mat
            TO korvu_user;
        GRANT SELECT, INSERT, UPDATE, DELETE
            ON ALL TABLES IN SCHEMA korvu, korvu_fis, korvu_ger, korvu_rh, korvu_man, korvu_mat
            TO korvu_user;
        GRANT USAGE, SELECT
            ON ALL SEQUENCES IN SCHEMA korvu, korvu_fis, korvu_ger, korvu_rh, korvu_man, korvu_mat
            TO korvu_user;
        GRANT EXECUTE
            ON ALL FUNCTIONS IN SCHEMA korvu, korvu_fis, korvu_ger, korvu_rh, korvu_man, korvu_mat
            TO korvu_user;
    END IF;
END $$;
