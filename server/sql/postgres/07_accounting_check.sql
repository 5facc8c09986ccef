-- The online accounting check: a requisition charged to a ledger account that the accounting
-- has blocked for new entries (of its company or of the company's head) is rejected with an
-- error marked CTB_ONLINE, and the inconsistency is kept pending for
-- KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA.
--
-- The pending inconsistency must outlive the rejected statement and its transaction, as an
-- Oracle package variable does. PostgreSQL has neither package variables nor autonomous
-- transactions; a prepared statement is the one thing of a session that no rollback takes
-- away, so the pending inconsistency is kept as the prepared statement
-- korvu_inconsistencia_pendente, which selects its values.

CREATE FUNCTION korvu_fis.pkg_inconsistencia_contabil__pendente_existe() RETURNS BOOLEAN
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_prepared_statements
                    WHERE name = 'korvu_inconsistencia_pendente');
$$;

-- ZERA_INCONSISTENCIA: forgets the pending inconsistencies (the library deletes the table's
-- rows itself).
CREATE FUNCTION korvu_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF korvu_fis.pkg_inconsistencia_contabil__pendente_existe() THEN
        EXECUTE 'DEALLOCATE korvu_inconsistencia_pendente';
    END IF;
END $$;

-- GRAVA_INCONSISTENCIA: writes the pending inconsistency as a row of
-- KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO (this session's table); it stays pending until
-- ZERA_INCONSISTENCIA.
CREATE FUNCTION korvu_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_linha RECORD;
BEGIN
    IF NOT korvu_fis.pkg_inconsistencia_contabil__pendente_existe() THEN
        RETURN;
    END IF;
    EXECUTE 'EXECUTE korvu_inconsistencia_pendente' INTO v_linha;
    INSERT INTO korvu_fis.inconsistencia_contabilizacao
        (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO)
    VALUES (v_linha.empresa, v_linha.data, v_linha.chave, v_linha.especie, v_linha.documento,
            v_linha.descricao, upper(session_user));
END $$;

-- Called by the check when it rejects an operation: the inconsistency becomes the session's
-- pending one and the statement fails with a message marked CTB_ONLINE.
CREATE FUNCTION korvu_fis.pkg_contabilizacao_online__rejeita(
    p_empresa NUMERIC, p_data TIMESTAMP, p_chave NUMERIC, p_especie TEXT, p_documento TEXT,
    p_descricao TEXT) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM korvu_fis.pkg_inconsistencia_contabil__zera_inconsistencia();
    EXECUTE format('PREPARE korvu_inconsistencia_pendente AS SELECT %L::numeric AS empresa,'
                   ' %L::timestamp AS data, %L::numeric AS chave, %L::text AS especie,'
                   ' %L::text AS documento, %L::text AS descricao',
                   p_empresa, p_data, p_chave, p_especie, p_documento, p_descricao);
    RAISE EXCEPTION 'CTB_ONLINE: Contabilização online rejeitada. %', p_descricao;
END $$;

CREATE FUNCTION korvu_mat.solicitacao_compra_contabilizacao() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_conta RECORD;
BEGIN
    IF NEW.CODIGO_EMPENHO IS NULL
       OR (TG_OP = 'UPDATE' AND NEW.CODIGO_EMPENHO IS NOT DISTINCT FROM OLD.CODIGO_EMPENHO
           AND NEW.CODIGO_EMPRESA IS NOT DISTINCT FROM OLD.CODIGO_EMPRESA) THEN
        RETURN NEW;
    END IF;
    SELECT CC.* INTO v_conta
      FROM korvu_fis.conta_contabil CC
     WHERE CC.CONTA = NEW.CODIGO_EMPENHO
       AND CC.BLOQUEIO_CONTABIL = 1
       AND (CC.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
            OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM korvu_fis.filial FI
                                      WHERE FI.CODIGO_EMPRESA_FILIAL = NEW.CODIGO_EMPRESA))
     LIMIT 1;
    IF FOUND THEN
        PERFORM korvu_fis.pkg_contabilizacao_online__rejeita(
            NEW.CODIGO_EMPRESA, NEW.DATA, NEW.NUMERO_SOLICITACAO, 'SOLICITAÇÃO DE COMPRA',
            NEW.ANO_SOLICITACAO || '/' || NEW.NUMERO_SOLICITACAO,
            'Conta contábil ' || v_conta.CLASSIFICACAO || ' - ' || v_conta.DESCRICAO
            || ' (código ' || v_conta.CONTA || ') bloqueada para lançamentos na contabilidade'
            || ' da empresa ' || v_conta.CODIGO_EMPRESA || '. Solicitação de compra '
            || NEW.ANO_SOLICITACAO || '/' || NEW.NUMERO_SOLICITACAO || ', material '
            || NEW.CODIGO_MATERIAL || ', quantidade ' || trim_scale(NEW.QUANTIDADE)
            || '. Informe outra conta contábil ou procure o Departamento de Contabilidade.');
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER TR_SOLICITACAO_COMPRA_CTB
BEFORE INSERT OR UPDATE OF CODIGO_EMPENHO, CODIGO_EMPRESA ON korvu_mat.solicitacao_compra
FOR EACH ROW EXECUTE FUNCTION korvu_mat.solicitacao_compra_contabilizacao();
