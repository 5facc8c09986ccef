-- The package functions the module calls, each following the rule of server/README.md.
-- USER is the session's login (session_user) in upper case; user names in the tables are
-- compared without regard to case.

-- KORVU.PKG_KORVU.SET_EMPRESA(c): makes c (rounded to an integer) the session's company;
-- NULL clears it. Kept in a setting of the session.
CREATE FUNCTION korvu.pkg_korvu__set_empresa(p_codigo NUMERIC) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('korvu.empresa', coalesce(round(p_codigo)::text, ''), false);
$$;

-- KORVU.PKG_KORVU.GET_EMPRESA: the session's company, NULL until SET_EMPRESA.
CREATE FUNCTION korvu.pkg_korvu__get_empresa() RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('korvu.empresa', true), '')::numeric;
$$;

-- KORVU.SET_NLS_PARAMETERS: accepted; the driver's session already reads and writes dates
-- and numbers in one fixed form and the client formats them, so there is nothing to set.
CREATE FUNCTION korvu.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$ SELECT $$;

-- One restriction flag of the connected user from KORVU.USUARIO_RESTRICAO; NULL without a row.
CREATE FUNCTION korvu.pkg_korvu__get_no_insert() RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT R.NO_INSERT FROM korvu.usuario_restricao R WHERE upper(R.USUARIO) = upper(session_user);
$$;

CREATE FUNCTION korvu.pkg_korvu__get_no_update() RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT R.NO_UPDATE FROM korvu.usuario_restricao R WHERE upper(R.USUARIO) = upper(session_user);
$$;

CREATE FUNCTION korvu.pkg_korvu__get_no_delete() RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT R.NO_DELETE FROM korvu.usuario_restricao R WHERE upper(R.USUARIO) = upper(session_user);
$$;

-- KORVU.PERMISSAO_EMPRESA(c): 1 when KORVU.USUARIO_EMPRESA grants company c to the connected
-- user, else 0; NULL for NULL.
CREATE FUNCTION korvu.permissao_empresa(p_codigo NUMERIC) RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_codigo IS NULL THEN NULL
                WHEN EXISTS (SELECT 1 FROM korvu.usuario_empresa UE
                              WHERE upper(UE.USUARIO) = upper(session_user)
                                AND UE.CODIGO_EMPRESA = round(p_codigo)) THEN 1
                ELSE 0 END;
$$;

-- KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(k): 1 when some account has k as parent, 0 for a
-- leaf (or an unknown account), NULL for NULL.
CREATE FUNCTION korvu_fis.pkg_conta_contabil__possui_filhos(p_conta NUMERIC) RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_conta IS NULL THEN NULL
                WHEN EXISTS (SELECT 1 FROM korvu_fis.conta_contabil C
                              WHERE C.CODIGO_CONTA_CONTABIL_PAI = round(p_conta)) THEN 1
                ELSE 0 END;
$$;

-- KORVU_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(material, almoxarifado, data): entries less exits dated
-- up to the moment `data`, in the warehouse (0 or NULL: every warehouse); 0 without movements;
-- NULL when the material or the date is NULL.
CREATE FUNCTION korvu_mat.estoque_atual_almoxarifado(
    p_material NUMERIC, p_almoxarifado NUMERIC, p_data TIMESTAMP) RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_material IS NULL OR p_data IS NULL THEN NULL ELSE
           (SELECT coalesce(sum(CASE MV.TIPO_MOVIMENTO WHEN 'E' THEN MV.QUANTIDADE
                                                        ELSE -MV.QUANTIDADE END), 0)
              FROM korvu_mat.movimento_estoque MV
             WHERE MV.CODIGO_MATERIAL = round(p_material) AND MV.DATA <= p_data
               AND (coalesce(p_almoxarifado, 0) = 0
                    OR MV.CODIGO_ALMOXARIFADO = round(p_almoxarifado))) END;
$$;

-- Exits of a material on the days from the first date's day to the last date's day, both
-- included, from the warehouses of a company (0 or NULL: every company).
CREATE FUNCTION korvu_mat.saidas_dos_dias(
    p_material NUMERIC, p_primeiro TIMESTAMP, p_ultimo TIMESTAMP, p_empresa NUMERIC)
RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(MV.QUANTIDADE), 0)
      FROM korvu_mat.movimento_estoque MV
      JOIN korvu_mat.almoxarifado A ON A.CODIGO_ALMOXARIFADO = MV.CODIGO_ALMOXARIFADO
     WHERE MV.CODIGO_MATERIAL = round(p_material) AND MV.TIPO_MOVIMENTO = 'S'
       AND MV.DATA >= date_trunc('day', p_primeiro)
       AND MV.DATA < date_trunc('day', p_ultimo) + interval '1 day'
       AND (coalesce(p_empresa, 0) = 0 OR A.CODIGO_EMPRESA = round(p_empresa));
$$;

-- KORVU_MAT.SAIDAS(material, data_inicial, data_final, empresa): exits on the days from
-- data_inicial to data_final, both whole days included; NULL when the material or a date is
-- NULL.
CREATE FUNCTION korvu_mat.saidas(
    p_material NUMERIC, p_inicial TIMESTAMP, p_final TIMESTAMP, p_empresa NUMERIC)
RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_material IS NULL OR p_inicial IS NULL OR p_final IS NULL THEN NULL
                ELSE korvu_mat.saidas_dos_dias(p_material, p_inicial, p_final, p_empresa) END;
$$;

-- KORVU_MAT.PKG_SOLICITACAO_COMPRA.CONSUMO_MEDIO_TRIMESTRE(material, data, empresa): exits of
-- the three calendar months before the month of `data`, divided by 3.
CREATE FUNCTION korvu_mat.pkg_solicitacao_compra__consumo_medio_trimestre(
    p_material NUMERIC, p_data TIMESTAMP, p_empresa NUMERIC) RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_material IS NULL OR p_data IS NULL THEN NULL
                ELSE korvu_mat.saidas_dos_dias(
                         p_material, date_trunc('month', p_data) - interval '3 months',
                         date_trunc('month', p_data) - interval '1 day', p_empresa) / 3 END;
$$;

-- KORVU_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(material, almoxarifado, empresa,
-- data, ano, numero): the quantity still requested by requisitions of the material dated up
-- to the day of `data`: approved or waiting ('S', 'P'), not yet a purchase item, not covered
-- by a purchase order, not written off by that day; warehouse and company 0 or NULL mean any;
-- the requisition (ano, numero) itself is left out.
CREATE FUNCTION korvu_mat.pkg_solicitacao_compra__quantidade_solicitacao(
    p_material NUMERIC, p_almoxarifado NUMERIC, p_empresa NUMERIC, p_data TIMESTAMP,
    p_ano NUMERIC, p_numero NUMERIC) RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_material IS NULL OR p_data IS NULL THEN NULL ELSE
           (SELECT coalesce(sum(S.QUANTIDADE), 0)
              FROM korvu_mat.solicitacao_compra S
             WHERE S.CODIGO_MATERIAL = round(p_material)
               AND (coalesce(p_almoxarifado, 0) = 0
                    OR S.CODIGO_ALMOXARIFADO = round(p_almoxarifado))
               AND (coalesce(p_empresa, 0) = 0 OR S.CODIGO_EMPRESA = round(p_empresa))
               AND S.DATA < date_trunc('day', p_data) + interval '1 day'
               AND S.APROVADO IN ('S', 'P')
               AND S.ID_ITEM_COMPRA IS NULL
               AND (S.DATA_BAIXA IS NULL
                    OR S.DATA_BAIXA >= date_trunc('day', p_data) + interval '1 day')
               AND NOT (S.ANO_SOLICITACAO IS NOT DISTINCT FROM round(p_ano)
                        AND S.NUMERO_SOLICITACAO IS NOT DISTINCT FROM round(p_numero))
               AND NOT EXISTS (SELECT 1 FROM korvu_mat.ordem_compra OC
                                WHERE OC.ANO_ORDEM_COMPRA = S.ANO_PROCESSO
                                  AND OC.NUMERO_ORDEM_COMPRA = S.NUMERO_PROCESSO)) END;
$$;

-- KORVU_MAT.PKG_SOLICITACAO_COMPRA.VALOR_ULTIMA_COMPRA(material, data, empresa): the unit price
-- of the material in the latest purchase order (not cancelled) issued up to the day of
-- `data` by the company (0 or NULL: any company); NULL when it was never bought.
CREATE FUNCTION korvu_mat.pkg_solicitacao_compra__valor_ultima_compra(
    p_material NUMERIC, p_data TIMESTAMP, p_empresa NUMERIC) RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT I.VALOR_UNITARIO
      FROM korvu_mat.item_ordem_compra I
      JOIN korvu_mat.ordem_compra O
        ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA
       AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA
     WHERE I.CODIGO_MATERIAL = round(p_material) AND O.SITUACAO <> 'C'
       AND O.DATA_EMISSAO < date_trunc('day', p_data) + interval '1 day'
       AND (coalesce(p_empresa, 0) = 0 OR O.CODIGO_EMPRESA = round(p_empresa))
     ORDER BY O.DATA_EMISSAO DESC, O.ANO_ORDEM_COMPRA DESC, O.NUMERO_ORDEM_COMPRA DESC,
              I.ID_ITEM_COMPRA DESC
     LIMIT 1;
$$;

-- KORVU_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(material, empresa): ordered less received over
-- the open orders (SITUACAO 'A') of the company (0 or NULL: every company); NULL for a NULL
-- material.
CREATE FUNCTION korvu_mat.pkg_ordem_compra__quantidade_pendente(
    p_material NUMERIC, p_empresa NUMERIC) RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_material IS NULL THEN NULL ELSE
           (SELECT coalesce(sum(CASE WHEN I.QUANTIDADE > I.QUANTIDADE_RECEBIDA
                                     THEN I.QUANTIDADE - I.QUANTIDADE_RECEBIDA ELSE 0 END), 0)
              FROM korvu_mat.item_ordem_compra I
              JOIN korvu_mat.ordem_compra O
                ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA
               AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA
             WHERE I.CODIGO_MATERIAL = round(p_material) AND O.SITUACAO = 'A'
               AND (coalesce(p_empresa, 0) = 0 OR O.CODIGO_EMPRESA = round(p_empresa))) END;
$$;
