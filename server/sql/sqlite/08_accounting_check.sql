-- The online accounting check: a requisition charged to a ledger account that the
-- accounting has blocked for new entries (of its company or of the company's head) is
-- rejected with an error marked CTB_ONLINE, and the inconsistency is kept pending for
-- KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA.

CREATE TRIGGER TR_SOLICITACAO_COMPRA_CTB_INSERT
BEFORE INSERT ON korvu_mat__solicitacao_compra
FOR EACH ROW WHEN NEW.CODIGO_EMPENHO IS NOT NULL
BEGIN
    SELECT korvu_fis__pkg_contabilizacao_online__rejeita(
               NEW.CODIGO_EMPRESA, NEW.DATA, NEW.NUMERO_SOLICITACAO, 'SOLICITAÇÃO DE COMPRA',
               NEW.ANO_SOLICITACAO || '/' || NEW.NUMERO_SOLICITACAO,
               'Conta contábil ' || CC.CLASSIFICACAO || ' - ' || CC.DESCRICAO
               || ' (código ' || CC.CONTA || ') bloqueada para lançamentos na contabilidade'
               || ' da empresa ' || CC.CODIGO_EMPRESA || '. Solicitação de compra '
               || NEW.ANO_SOLICITACAO || '/' || NEW.NUMERO_SOLICITACAO || ', material '
               || NEW.CODIGO_MATERIAL || ', quantidade ' || NEW.QUANTIDADE
               || '. Informe outra conta contábil ou procure o Departamento de Contabilidade.')
      FROM korvu_fis__conta_contabil CC
     WHERE CC.CONTA = NEW.CODIGO_EMPENHO
       AND CC.BLOQUEIO_CONTABIL = 1
       AND (CC.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
            OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM korvu_fis__filial FI
                                      WHERE FI.CODIGO_EMPRESA_FILIAL = NEW.CODIGO_EMPRESA))
     LIMIT 1;
END;

CREATE TRIGGER TR_SOLICITACAO_COMPRA_CTB_UPDATE
BEFORE UPDATE OF CODIGO_EMPENHO, CODIGO_EMPRESA ON korvu_mat__solicitacao_compra
FOR EACH ROW WHEN NEW.CODIGO_EMPENHO IS NOT NULL
              AND (NEW.CODIGO_EMPENHO IS NOT OLD.CODIGO_EMPENHO
                   OR NEW.CODIGO_EMPRESA IS NOT OLD.CODIGO_EMPRESA)
BEGIN
    SELECT korvu_fis__pkg_contabilizacao_online__rejeita(
               NEW.CODIGO_EMPRESA, NEW.DATA, NEW.NUMERO_SOLICITACAO, 'SOLICITAÇÃO DE COMPRA',
               NEW.ANO_SOLICITACAO || '/' || NEW.NUMERO_SOLICITACAO,
               'Conta contábil ' || CC.CLASSIFICACAO || ' - ' || CC.DESCRICAO
               || ' (código ' || CC.CONTA || ') bloqueada para lançamentos na contabilidade'
               || ' da empresa ' || CC.CODIGO_EMPRESA || '. Solicitação de compra '
               || NEW.ANO_SOLICITACAO || '/' || NEW.NUMERO_SOLICITACAO || ', material '
               || NEW.CODIGO_MATERIAL || ', quantidade ' || NEW.QUANTIDADE
               || '. Informe outra conta contábil ou procure o Departamento de Contabilidade.')
      FROM korvu_fis__conta_contabil CC
     WHERE CC.CONTA = NEW.CODIGO_EMPENHO
       AND CC.BLOQUEIO_CONTABIL = 1
       AND (CC.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
            OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM korvu_fis__filial FI
                                      WHERE FI.CODIGO_EMPRESA_FILIAL = NEW.CODIGO_EMPRESA))
     LIMIT 1;
END;
