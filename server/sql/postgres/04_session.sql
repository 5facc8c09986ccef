-- Tables private to one connection (the database session), as Oracle's global temporary
-- tables: each connection keeps its rows in a temporary table of its own, created the first
-- time the connection needs it; the view of the shared name shows and changes that table only.
-- One workstation therefore never reads or deletes another's rows.

-- korvu.korvu_session: the host's hand-off rows, consumed by the plug-in on the same
-- connection.
CREATE FUNCTION korvu.korvu_session_tabela() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF to_regclass('pg_temp.korvu_session') IS NULL THEN
        CREATE TEMPORARY TABLE korvu_session (
            NAME VARCHAR(100),
            C_VALUE VARCHAR(4000),
            N_VALUE NUMERIC,
            D_VALUE TIMESTAMP(0));
    END IF;
END $$;

CREATE FUNCTION korvu.korvu_session_linhas()
RETURNS TABLE (NAME VARCHAR(100), C_VALUE VARCHAR(4000), N_VALUE NUMERIC, D_VALUE TIMESTAMP(0))
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM korvu.korvu_session_tabela();
    RETURN QUERY SELECT T.NAME, T.C_VALUE, T.N_VALUE, T.D_VALUE FROM pg_temp.korvu_session T;
END $$;

CREATE VIEW korvu.korvu_session AS SELECT * FROM korvu.korvu_session_linhas();

CREATE FUNCTION korvu.korvu_session_grava() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM korvu.korvu_session_tabela();
    IF TG_OP <> 'DELETE' AND NEW.NAME IS NULL THEN
        RAISE EXCEPTION 'null value in column "name" of relation "korvu_session"'
            USING ERRCODE = 'not_null_violation', SCHEMA = 'korvu', TABLE = 'korvu_session',
                  COLUMN = 'name';
    END IF;
    IF TG_OP = 'INSERT' THEN
        INSERT INTO pg_temp.korvu_session VALUES (NEW.NAME, NEW.C_VALUE, NEW.N_VALUE, NEW.D_VALUE);
        RETURN NEW;
    END IF;
    -- A row of the view is the first row of the table with the same values.
    IF TG_OP = 'UPDATE' THEN
        UPDATE pg_temp.korvu_session T
           SET NAME = NEW.NAME, C_VALUE = NEW.C_VALUE, N_VALUE = NEW.N_VALUE, D_VALUE = NEW.D_VALUE
         WHERE T.ctid = (SELECT X.ctid FROM pg_temp.korvu_session X
                          WHERE to_jsonb(X) = to_jsonb(OLD) LIMIT 1);
        RETURN NEW;
    END IF;
    DELETE FROM pg_temp.korvu_session T
     WHERE T.ctid = (SELECT X.ctid FROM pg_temp.korvu_session X
                      WHERE to_jsonb(X) = to_jsonb(OLD) LIMIT 1);
    RETURN OLD;
END $$;

CREATE TRIGGER TR_KORVU_SESSION INSTEAD OF INSERT OR UPDATE OR DELETE ON korvu.korvu_session
    FOR EACH ROW EXECUTE FUNCTION korvu.korvu_session_grava();

-- korvu_fis.inconsistencia_contabilizacao: the accounting inconsistencies recorded for this
-- session's last rejected operation.
CREATE FUNCTION korvu_fis.inconsistencia_contabilizacao_tabela() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF to_regclass('pg_temp.inconsistencia_contabilizacao') IS NULL THEN
        CREATE TEMPORARY TABLE inconsistencia_contabilizacao (
            CODIGO_EMPRESA NUMERIC(4),
            DATA TIMESTAMP(0),
            CHAVE NUMERIC(12),
            ESPECIE VARCHAR(60),
            DOCUMENTO VARCHAR(60),
            DESCRICAO_ERRO VARCHAR(4000),
            USUARIO VARCHAR(30));
    END IF;
END $$;

CREATE FUNCTION korvu_fis.inconsistencia_contabilizacao_linhas()
RETURNS TABLE (CODIGO_EMPRESA NUMERIC(4), DATA TIMESTAMP(0), CHAVE NUMERIC(12),
               ESPECIE VARCHAR(60), DOCUMENTO VARCHAR(60), DESCRICAO_ERRO VARCHAR(4000),
               USUARIO VARCHAR(30))
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM korvu_fis.inconsistencia_contabilizacao_tabela();
    RETURN QUERY SELECT T.CODIGO_EMPRESA, T.DATA, T.CHAVE, T.ESPECIE, T.DOCUMENTO,
                        T.DESCRICAO_ERRO, T.USUARIO
                   FROM pg_temp.inconsistencia_contabilizacao T;
END $$;

CREATE VIEW korvu_fis.inconsistencia_contabilizacao AS
SELECT * FROM korvu_fis.inconsistencia_contabilizacao_linhas();

CREATE FUNCTION korvu_fis.inconsistencia_contabilizacao_grava() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM korvu_fis.inconsistencia_contabilizacao_tabela();
    IF TG_OP = 'INSERT' THEN
        INSERT INTO pg_temp.inconsistencia_contabilizacao
        VALUES (NEW.CODIGO_EMPRESA, NEW.DATA, NEW.CHAVE, NEW.ESPECIE, NEW.DOCUMENTO,
                NEW.DESCRICAO_ERRO, NEW.USUARIO);
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        UPDATE pg_temp.inconsistencia_contabilizacao T
           SET CODIGO_EMPRESA = NEW.CODIGO_EMPRESA, DATA = NEW.DATA, CHAVE = NEW.CHAVE,
               ESPECIE = NEW.ESPECIE, DOCUMENTO = NEW.DOCUMENTO,
               DESCRICAO_ERRO = NEW.DESCRICAO_ERRO, USUARIO = NEW.USUARIO
         WHERE T.ctid = (SELECT X.ctid FROM pg_temp.inconsistencia_contabilizacao X
                          WHERE to_jsonb(X) = to_jsonb(OLD) LIMIT 1);
        RETURN NEW;
    END IF;
    DELETE FROM pg_temp.inconsistencia_contabilizacao T
     WHERE T.ctid = (SELECT X.ctid FROM pg_temp.inconsistencia_contabilizacao X
                      WHERE to_jsonb(X) = to_jsonb(OLD) LIMIT 1);
    RETURN OLD;
END $$;

CREATE TRIGGER TR_INCONSISTENCIA_CONTABILIZACAO
    INSTEAD OF INSERT OR UPDATE OR DELETE ON korvu_fis.inconsistencia_contabilizacao
    FOR EACH ROW EXECUTE FUNCTION korvu_fis.inconsistencia_contabilizacao_grava();
