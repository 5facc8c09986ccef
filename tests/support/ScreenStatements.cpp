#include "tests/support/ScreenStatements.h"

namespace korvu::testing {
namespace {

const ScreenStatement kStatements[] = {
    // Session hand-off and connection set-up (the data module).
    {StatementOrigin::Verbatim,
     "select * from korvu.korvu_session where name like '*BDE*%' order by n_value"},
    {StatementOrigin::Verbatim, "delete korvu.korvu_session where name like '*BDE*%'"},
    {StatementOrigin::Verbatim, "BEGIN KORVU.SET_NLS_PARAMETERS; END;"},
    {StatementOrigin::Verbatim, "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;"},
    {StatementOrigin::Composed, "SET ROLE KORVU_USER IDENTIFIED BY SECRET"},
    // Database utility routines.
    {StatementOrigin::Verbatim,
     "select RAZAO_SOCIAL NOME from KORVU_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"},
    {StatementOrigin::Verbatim, "SELECT LOGOTIPO FROM KORVU_FIS.EMPRESA\n"
                                " WHERE CODIGO_EMPRESA = KORVU.PKG_KORVU.GET_EMPRESA"},
    {StatementOrigin::Verbatim, "select user \"USER\" from dual"},
    {StatementOrigin::Composed, "SELECT nome FROM KORVU_MAT.GRUPO WHERE codigo_grupo = :1\n"
                                "AND (CODIGO_FAMILIA = 3)"},
    {StatementOrigin::Composed, "SELECT nome FROM KORVU_MAT.FAMILIA WHERE codigo_familia = :1"},
    {StatementOrigin::Composed, "SELECT plano_contas_unificado FROM KORVU.CONFIG_KORVU"},
    {StatementOrigin::Verbatim, "select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual"},
    {StatementOrigin::Composed,
     "SELECT KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS.NEXTVAL SEQUENCIAL FROM DUAL"},
    {StatementOrigin::Verbatim, "SELECT SYSDATE \"Data\" FROM DUAL"},
    // Entry grid, filter and search dialogs.
    {StatementOrigin::Verbatim,
     "SELECT NVL(korvu.pkg_korvu.get_NO_INSERT,0) NO_INSERT, NVL(korvu.pkg_korvu.get_NO_UPDATE,0) "
     "NO_UPDATE, NVL(korvu.pkg_korvu.get_NO_DELETE,0) NO_DELETE from DUAL"},
    {StatementOrigin::Composed,
     "SELECT * FROM (select codigo_empresa, razao_social from korvu_fis.empresa) X\n"
     "/* Clausula ORDER BY */\n"
     "ORDER BY \"RAZAO_SOCIAL\" ASC /* ORDER ASC */"},
    {StatementOrigin::Composed,
     "SELECT * FROM ( select * from korvu_mat.v_solicitacao_compra_aberto S )\n"
     " WHERE ID_SOLICITACAO_COMPRA = :pChaveUnica"},
    {StatementOrigin::Verbatim, "UPDATE DUAL SET DUMMY = DUMMY"},
    {StatementOrigin::Composed,
     "SELECT * FROM ( select material, data, quantidade from "
     "korvu_mat.v_solicitacao_compra_aberto) X where ( \"MATERIAL\" = 'ABC' AND \"DATA\" = "
     "TO_DATE('01/02/2024', 'DD-MM-YYYY')) and 1 = 0"},
    {StatementOrigin::Composed,
     "SELECT * FROM ( select material, data, quantidade from "
     "korvu_mat.v_solicitacao_compra_aberto) X where ( \"MATERIAL\" like '%ABC%' AND \"MATERIAL\" "
     "BETWEEN 'A' AND 'M') and 1 = 0/* Clausula ORDER BY */ order by MATERIAL,\"DATA\" desc"},
    {StatementOrigin::Composed,
     "SELECT * FROM ( select material, data, quantidade from "
     "korvu_mat.v_solicitacao_compra_aberto) X where (\"DATA\" >= TO_DATE('01/02/2024', "
     "'DD-MM-YYYY')) AND (quantidade > 12.5)/* Clausula ORDER BY */ order by \"MATERIAL\""},
    {StatementOrigin::Composed,
     "SELECT * FROM (\n"
     "Select /*PRG #1597*/ nome \"Nome\", codigo_funcionario \"Código\" from korvu_rh.funcionario\n"
     ")\n"
     "/* Clausula WHERE */\n"
     "WHERE Upper(\"Nome\") LIKE '%D''ÁVILA%' \n"
     "/* Clausula ORDER BY */\n"
     "ORDER BY \"Nome\""},
    {StatementOrigin::Composed,
     "SELECT T.*  FROM (\n"
     "select 0 sel, codigo_objeto_custo, descricao, ativo from korvu_ger.objeto_custo\n"
     ") T \n"
     "/* Clausula WHERE */\n"
     "WHERE Lower(\"DESCRICAO\") >= 'ab' \n"
     "/* Clausula ORDER BY */\n"
     " AND ATIVO = 1 "},
    {StatementOrigin::Verbatim,
     "Select /*PRG #1597*/ nome \"Nome\", codigo_funcionario \"Código\" from korvu_rh.funcionario\n"
     "Where nome like :wordsearch"},
    {StatementOrigin::Composed,
     "Select /*PRG #1597*/ nome \"Nome\", codigo_funcionario \"Código\" from korvu_rh.funcionario "
     "where nome like :WordSearch order by \"Nome\" DESC /* ORDER DESC */"},
    // Reports and the error dialog.
    {StatementOrigin::Composed,
     "select i.*, substr(i.descricao_erro, 1, 250) descricao from "
     "korvu_fis.inconsistencia_contabilizacao i order by i.data, i.especie"},
    {StatementOrigin::Verbatim, "select korvu.pkg_erro.mensagem_erro(:1) mensagem from dual"},
    {StatementOrigin::Verbatim,
     "BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"},
    {StatementOrigin::Verbatim, "BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; "
                                " DELETE KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"},
    // Requisition list: main query, company choices, insert defaults, cached updates.
    {StatementOrigin::Composed,
     "SELECT /*PRG# 2073*/ S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, S.CODIGO_EMPENHO, "
     "S.CODIGO_OBJETO_CUSTO, S.CODIGO_MATERIAL, S.ANO_PROCESSO, S.NUMERO_PROCESSO, "
     "S.CODIGO_OBJETO_CUSTO_ORCAMENTO, TRUNC(S.DATA) DATA, S.QUANTIDADE, S.PREVISAO_ENTREGA, "
     "S.APROVADO, S.AUTORIZANTE, S.MARCA, S.CODIGO_USUARIO, S.TIPO, S.FORMA, S.OBSERVACAO, "
     "S.CODIGO_ANTIGO, S.CODIGO_FUNCIONARIO, S.USO_INTERNO, S.CODIGO_UNIDADE_MEDIDA, "
     "S.CODIGO_EMPRESA, S.DATA_APROVACAO, S.PRIORIDADE, S.DATA_BAIXA, S.USUARIO_BAIXA, "
     "S.CODIGO_ALMOXARIFADO, S.USUARIO_REDIRECIONAMENTO, S.DATA_REDIRECIONAMENTO, "
     "S.ID_ITEM_COMPRA, S.BK_USUARIO, S.ID_SOLICITACAO_COMPRA, S.ID_SOLICITACAO_LOTE, "
     "S.SEQUENCIAL_ORDEM_SERVICO, S.EMPENHO, S.CODIGO_GRUPO_EMPENHO, S.GRUPO_EMPENHO, S.MATERIAL, "
     "S.CODIGO_GRUPO, S.UNIDADE_MEDIDA_MATERIAL, S.CODIGO_FAMILIA, S.FAMILIA, S.GRUPO, "
     "S.UNIDADE_MEDIDA, S.ORDEM_COMPRA, S.DESCRICAO_ORDEM_SERVICO\n"
     "FROM KORVU_MAT.V_SOLICITACAO_COMPRA_ABERTO S\n"
     "WHERE S.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,S.CODIGO_EMPRESA,:CODIGO_EMPRESA)\n"
     "AND ((:AGUARDANDO = 'S' AND S.APROVADO = 'P' AND S.DATA_APROVACAO IS NULL)\n"
     "  OR (:APROVADA = 'S' AND S.APROVADO = 'S' AND NVL(S.NUMERO_PROCESSO,0) = 0 AND "
     "S.DATA_APROVACAO IS NOT NULL)\n"
     "  OR (:NAO_APROVADA = 'S' AND S.APROVADO = 'N' AND S.DATA_BAIXA IS NULL)\n"
     "  OR (:EM_COMPRA = 'S' AND NVL(S.NUMERO_PROCESSO,0) <> 0 AND S.ORDEM_COMPRA = 0)\n"
     "  OR (:COMPRADA = 'S' AND S.ORDEM_COMPRA > 0))\n"
     "/*FILTRO*/"},
    {StatementOrigin::Composed,
     "select codigo_empresa, '(' || to_char(codigo_empresa, '09') || ') ' || razao_social "
     "razao_social from korvu_fis.empresa where korvu.permissao_empresa(codigo_empresa) = 1 union "
     "select 0 codigo_empresa, '<Todos>' razao_social from dual order by razao_social"},
    {StatementOrigin::Verbatim,
     "select /*PRG# 2073*/ utiliza_baixa_solicit_compra from korvu.config_korvu"},
    {StatementOrigin::Verbatim,
     "SELECT /*PRG# 2073*/ codigo_objeto_custo, codigo_funcionario FROM KORVU_RH.Funcionario\n"
     " WHERE UPPER(username) = UPPER(:username) "},
    {StatementOrigin::Composed,
     "select /*PRG# 2073*/ tipo from korvu_mat.historico_bloqueio_material h where "
     "h.codigo_material = :codigo_material and h.data = (select max(data) from "
     "korvu_mat.historico_bloqueio_material where codigo_material = :codigo_material)"},
    {StatementOrigin::Composed,
     "delete from korvu_mat.solicitacao_compra_anexos where ano_solicitacao = :ano_solicitacao and "
     "numero_solicitacao = :numero_solicitacao"},
    {StatementOrigin::Composed, "insert into korvu_mat.solicitacao_compra\n"
                                "  (ANO_SOLICITACAO,\n"
                                "   NUMERO_SOLICITACAO,\n"
                                "   CODIGO_OBJETO_CUSTO,\n"
                                "   CODIGO_MATERIAL,\n"
                                "   ANO_PROCESSO,\n"
                                "   NUMERO_PROCESSO,\n"
                                "   DATA,\n"
                                "   QUANTIDADE,\n"
                                "   PREVISAO_ENTREGA,\n"
                                "   APROVADO,\n"
                                "   AUTORIZANTE,\n"
                                "   MARCA,\n"
                                "   CODIGO_USUARIO,\n"
                                "   TIPO,\n"
                                "   FORMA,\n"
                                "   CODIGO_OBJETO_CUSTO_ORCAMENTO,\n"
                                "   CODIGO_EMPENHO,\n"
                                "   OBSERVACAO,\n"
                                "   CODIGO_FUNCIONARIO,\n"
                                "   USO_INTERNO,\n"
                                "   CODIGO_UNIDADE_MEDIDA,\n"
                                "   CODIGO_EMPRESA,\n"
                                "   DATA_APROVACAO,\n"
                                "   PRIORIDADE,\n"
                                "   CODIGO_ALMOXARIFADO,\n"
                                "   SEQUENCIAL_ORDEM_SERVICO)\n"
                                "values\n"
                                "  (:ANO_SOLICITACAO,\n"
                                "   :NUMERO_SOLICITACAO,\n"
                                "   :CODIGO_OBJETO_CUSTO_ORCAMENTO,\n"
                                "   :CODIGO_MATERIAL,\n"
                                "   :ANO_PROCESSO,\n"
                                "   :NUMERO_PROCESSO,\n"
                                "   :DATA,\n"
                                "   :QUANTIDADE,\n"
                                "   :PREVISAO_ENTREGA,\n"
                                "   :APROVADO,\n"
                                "   :AUTORIZANTE,\n"
                                "   :MARCA,\n"
                                "   :CODIGO_USUARIO,\n"
                                "   :TIPO,\n"
                                "   :FORMA,\n"
                                "   :CODIGO_OBJETO_CUSTO_ORCAMENTO,\n"
                                "   :CODIGO_EMPENHO,\n"
                                "   :OBSERVACAO,\n"
                                "   :CODIGO_FUNCIONARIO,\n"
                                "   :USO_INTERNO,\n"
                                "   :CODIGO_UNIDADE_MEDIDA,\n"
                                "   :CODIGO_EMPRESA,\n"
                                "   :DATA_APROVACAO,\n"
                                "   :PRIORIDADE,\n"
                                "   :CODIGO_ALMOXARIFADO,\n"
                                "   :SEQUENCIAL_ORDEM_SERVICO)"},
    {StatementOrigin::Composed,
     "update korvu_mat.solicitacao_compra\n"
     "set\n"
     "  ANO_SOLICITACAO = :ANO_SOLICITACAO,\n"
     "  NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO,\n"
     "  CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO_ORCAMENTO,\n"
     "  CODIGO_MATERIAL = :CODIGO_MATERIAL,\n"
     "  DATA = :DATA,\n"
     "  QUANTIDADE = :QUANTIDADE,\n"
     "  PREVISAO_ENTREGA = :PREVISAO_ENTREGA,\n"
     "  APROVADO = :APROVADO,\n"
     "  MARCA = :MARCA,\n"
     "  CODIGO_USUARIO = :CODIGO_USUARIO,\n"
     "  TIPO = :TIPO,\n"
     "  FORMA = :FORMA,\n"
     "  CODIGO_OBJETO_CUSTO_ORCAMENTO = :CODIGO_OBJETO_CUSTO_ORCAMENTO,\n"
     "  CODIGO_EMPENHO = :CODIGO_EMPENHO,\n"
     "  OBSERVACAO = :OBSERVACAO,\n"
     "  CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO,\n"
     "  USO_INTERNO = :USO_INTERNO,\n"
     "  CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA,\n"
     "  CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
     "  PRIORIDADE = :PRIORIDADE,\n"
     "  CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,\n"
     "  SEQUENCIAL_ORDEM_SERVICO = :SEQUENCIAL_ORDEM_SERVICO\n"
     "where\n"
     "  ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO and\n"
     "  NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO"},
    {StatementOrigin::Composed, "delete from korvu_mat.solicitacao_compra\n"
                                "where\n"
                                "  ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO and\n"
                                "  NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO"},
    // Save rules.
    {StatementOrigin::Composed,
     "SELECT /*PRG #1597*/ DISTINCT M.CODIGO_FAMILIA, M.CODIGO_GRUPO, M.CODIGO_MATERIAL, "
     "E.CODIGO_ALMOXARIFADO, nvl(M.aplicacao_direta,0)aplicacao_direta, M.TIPO_MATERIAL\n"
     "FROM KORVU_MAT.ESTOQUE E, KORVU_MAT.V_ALMOXARIFADO A, KORVU_MAT.ENDERECO_ALMOXARIFADO EA, "
     "KORVU_MAT.GRUPO G, KORVU_MAT.GRUPO_USUARIO U, KORVU_MAT.MATERIAL M\n"
     "WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
     "AND E.ID_ENDERECO_ALMOXARIFADO = EA.ID_ENDERECO_ALMOXARIFADO(+)\n"
     "AND E.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
     "AND M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND M.CODIGO_GRUPO = G.CODIGO_GRUPO\n"
     "AND G.CODIGO_FAMILIA = U.CODIGO_FAMILIA AND G.CODIGO_GRUPO = U.CODIGO_GRUPO\n"
     "AND M.CODIGO_MATERIAL = :COD_MATERIAL AND U.USUARIO = TRIM(USER) AND G.ATIVO = 1 AND "
     "U.SOLICITA_COMPRA = 1\n"
     " AND nvl(M.APLICACAO_DIRETA,0) = 0\n"
     " AND E.CODIGO_ALMOXARIFADO = :codigo_almoxarifado\n"
     " ORDER BY M.NOME "},
    {StatementOrigin::Composed,
     "select /*PRG# 2073*/ cc.conta codigo_conta_contabil from korvu.config_korvu c, "
     "korvu_mat.grupo g, korvu_mat.material m, korvu_fis.conta_contabil cc where m.codigo_familia "
     "= g.codigo_familia and m.codigo_grupo = g.codigo_grupo and cc.codigo_conta_contabil = "
     "g.conta_contabil and m.codigo_material = :codigo_material and c.utiliza_grupo_contas = 0\n"
     "union\n"
     "select cc.conta from korvu_fis.conta_contabil cc, korvu_mat.grupo_conta_contabil gc, "
     "korvu_mat.material m, korvu.config_korvu c where m.codigo_familia = gc.codigo_familia and "
     "m.codigo_grupo = gc.codigo_grupo and cc.codigo_conta_contabil = gc.conta_estoque and "
     "m.codigo_material = :codigo_material and (gc.codigo_empresa = :codigo_empresa or "
     ":codigo_empresa in (select f.codigo_empresa_filial from korvu_fis.filial f where "
     "f.codigo_empresa = gc.codigo_empresa)) and c.utiliza_grupo_contas = 1"},
    {StatementOrigin::Verbatim, " SELECT /*PRG# 2073*/ codigo_objeto_custo \n"
                                "  FROM korvu_mat.v_almoxarifado \n"
                                " WHERE codigo_almoxarifado = :codigo_almoxarifado "},
    {StatementOrigin::Verbatim, "SELECT /*PRG# 2073*/ unidade_medida_conversao unidade_medida FROM "
                                "KORVU_MAT.Conversao_Unidade \n"
                                "WHERE (codigo_material = :material\n"
                                "  AND  unidade_default = 1)"},
    {StatementOrigin::Verbatim, "SELECT /*PRG# 2073*/ SYSDATE Data_Aprovacao, NVL(I.CONFIRMA,0) "
                                "CONFIRMA_COMPRA, NVL(I.COMPRA,0) EFETUA_COMPRA, M.Data_visto FROM "
                                "KORVU_MAT.Material M, KORVU_MAT.Identificacao I, DUAL\n"
                                "WHERE (I.Codigo_Identificacao = M.Codigo_Identificacao)\n"
                                "  AND (M.Codigo_Material=:material)"},
    {StatementOrigin::Composed,
     "SELECT /*PRG# 2076*/ F.CODIGO_FAMILIA, F.NOME FAMILIA, G.CODIGO_GRUPO, G.NOME GRUPO, G.ATIVO "
     "FROM KORVU_MAT.FAMILIA F, KORVU_MAT.GRUPO G, KORVU_MAT.MATERIAL M WHERE F.CODIGO_FAMILIA = "
     "M.CODIGO_FAMILIA AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO "
     "AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL"},
    {StatementOrigin::Composed,
     "SELECT /*PRG# 2073*/ cc.possui_centro_custo FROM korvu_ger.empenho e, "
     "korvu_fis.conta_contabil cc WHERE e.codigo_empenho = cc.conta and e.codigo_empenho = "
     ":codigo_empenho AND (cc.codigo_empresa = :codigo_empresa OR cc.codigo_empresa IN (SELECT "
     "f.codigo_empresa FROM korvu_fis.filial f WHERE f.codigo_empresa_filial = :codigo_empresa)) "
     "AND korvu_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0"},
    {StatementOrigin::Verbatim,
     "SELECT /*PRG# 2073*/ O.Codigo_Objeto_Custo \n"
     "  FROM KORVU_GER.Objeto_Custo_Funcionario O, KORVU_RH.Funcionario F\n"
     " WHERE F.Codigo_Funcionario = O.Codigo_Funcionario \n"
     "   AND O.Codigo_Objeto_Custo = :Codigo_Objeto_Custo \n"
     "   AND UPPER(F.UserName) = UPPER(:username) \n"
     "UNION ALL \n"
     "SELECT U.codigo_objeto_custo FROM KORVU_RH.Funcionario U\n"
     " WHERE UPPER(U.username) = UPPER(:username) \n"
     "   AND U.Codigo_Objeto_Custo = :Codigo_Objeto_Custo "},
    {StatementOrigin::Verbatim,
     "SELECT /*PRG# 2073*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" FROM "
     "KORVU_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 \n"
     "   AND EXISTS (SELECT 1 FROM korvu_fis.conta_contabil_objeto_custo co WHERE "
     "co.codigo_objeto_custo = o.codigo_objeto_custo \n"
     "                  AND co.codigo_conta_contabil = :codigo_conta_contabil)\n"
     "   AND O.codigo_objeto_custo = :codigo_objeto_custo"},
    {StatementOrigin::Composed,
     " SELECT /*PRG #2073*/ E.CODIGO_EMPENHO FROM KORVU_GER.EMPENHO E, KORVU_FIS.CONTA_CONTABIL CC "
     "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = CC.CONTA AND "
     "(CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
     "KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) AND "
     "KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND "
     "E.CODIGO_EMPENHO = :CODIGO_EMPENHO"},
    // Write-off and approval refresh.
    {StatementOrigin::Composed,
     "update /*PRG# 2073*/ korvu_mat.solicitacao_compra set Data_Baixa = SYSDATE, Usuario_baixa = "
     "USER where numero_solicitacao in (:p1, :p2, :p3)"},
    {StatementOrigin::Composed, "update /*PRG# 2073*/ korvu_mat.solicitacao_compra set Data_Baixa "
                                "= null, Usuario_baixa = null where numero_solicitacao in (:p1)"},
    {StatementOrigin::Verbatim, "select s.aprovado \n"
                                "  from korvu_mat.solicitacao_compra s \n"
                                " where s.ano_solicitacao = :ano_solicitacao \n"
                                "   and s.numero_solicitacao = :numero_solicitacao "},
    // Pending requisitions.
    {StatementOrigin::Composed,
     "select codigo_empresa, numero_solicitacao, ano_solicitacao, data, sum(quantidade) quantidade "
     "from (select distinct s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, "
     "trunc(s.data) data, s.quantidade from korvu_mat.solicitacao_compra s, korvu_mat.material m, "
     "korvu_mat.estoque e, korvu.config_korvu c where s.codigo_material = :p_codigo_material and "
     "m.codigo_material = s.codigo_material and e.codigo_material(+) = m.codigo_material and "
     "s.codigo_empresa = DECODE(:p_codigo_empresa,0,s.codigo_empresa,:p_codigo_empresa) and "
     "s.codigo_almoxarifado = "
     "DECODE(:p_codigo_almoxarifado,0,s.codigo_almoxarifado,:p_codigo_almoxarifado) and s.aprovado "
     "in ('S','P') and s.id_item_compra is null and trunc(s.data) <= :p_data_base and "
     "c.utiliza_baixa_solicit_compra = 1 union select distinct s.codigo_empresa, "
     "s.numero_solicitacao, s.ano_solicitacao, trunc(s.data) data, -s.quantidade from "
     "korvu_mat.solicitacao_compra s, korvu_mat.material m, korvu_mat.estoque e, "
     "korvu.config_korvu c where s.codigo_material = :p_codigo_material and m.codigo_material = "
     "s.codigo_material and e.codigo_material(+) = m.codigo_material and s.data_baixa IS NOT NULL "
     "and trunc(s.data_baixa) <= :p_data_base and c.utiliza_baixa_solicit_compra = 1) group by "
     "codigo_empresa, numero_solicitacao, ano_solicitacao, data\n"
     "union\n"
     "select distinct s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, trunc(s.data) "
     "data, s.quantidade from korvu_mat.solicitacao_compra s, korvu.config_korvu c where "
     "s.codigo_material = :p_codigo_material and trunc(s.data) <= :p_data_base and not exists "
     "(select 1 from korvu_mat.ordem_compra o where o.ano_ordem_compra = s.ano_processo and "
     "o.numero_ordem_compra = s.numero_processo) and not (s.ano_solicitacao = :p_ano_solicitacao "
     "and s.numero_solicitacao = :p_numero_solicitacao) and c.utiliza_baixa_solicit_compra = 0\n"
     "order by codigo_empresa, data, numero_solicitacao, ano_solicitacao"},
    // Requisition detail: numbering, items, panel, attachments, service orders.
    {StatementOrigin::Verbatim,
     "SELECT /*PRG #1597*/ KORVU_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL \"NUMERO\" FROM DUAL"},
    {StatementOrigin::Verbatim,
     "SELECT /*PRG #1597*/ nvl(APLICACAO_DIRETA,0)APLICACAO_DIRETA, TIPO_MATERIAL FROM "
     "KORVU_MAT.Material  WHERE codigo_material = :cod_material"},
    {StatementOrigin::Composed,
     "SELECT MATERIAL.CODIGO_MATERIAL, MATERIAL.NOME MATERIAL, MATERIAL.CODIGO_FAMILIA, "
     "MATERIAL.CODIGO_GRUPO, MATERIAL.CODIGO_UNIDADE_MEDIDA, FAMILIA.NOME FAMILIA, GRUPO.NOME "
     "GRUPO, GRUPO.ATIVO GRUPO_ATIVO, UNIDADE_MEDIDA.DESCRICAO UNIDADE_MEDIDA, "
     "IDENTIFICACAO.COMPRA EFETUA_COMPRA FROM KORVU_MAT.MATERIAL, KORVU_MAT.FAMILIA, "
     "KORVU_MAT.GRUPO, KORVU_MAT.UNIDADE_MEDIDA, KORVU_MAT.IDENTIFICACAO WHERE "
     "MATERIAL.CODIGO_FAMILIA = FAMILIA.CODIGO_FAMILIA AND MATERIAL.CODIGO_FAMILIA = "
     "GRUPO.CODIGO_FAMILIA AND MATERIAL.CODIGO_GRUPO = GRUPO.CODIGO_GRUPO AND "
     "MATERIAL.CODIGO_UNIDADE_MEDIDA = UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA AND "
     "MATERIAL.CODIGO_IDENTIFICACAO = IDENTIFICACAO.CODIGO_IDENTIFICACAO AND "
     "MATERIAL.CODIGO_MATERIAL=:material"},
    {StatementOrigin::Verbatim, "SELECT /*PRG #1597*/ COUNT(*) CONTADOR\n"
                                "FROM KORVU_MAT.GRUPO_OBJETO_EMPENHO\n"
                                "WHERE CODIGO_FAMILIA = :familia\n"
                                "AND   CODIGO_GRUPO = :grupo"},
    {StatementOrigin::Verbatim, "SELECT /*PRG #1597*/ NVL(LEAD_TIME,0) LEAD_TIME\n"
                                "FROM KORVU_MAT.MATERIAL\n"
                                "WHERE CODIGO_MATERIAL=:material"},
    {StatementOrigin::Verbatim, "SELECT /*PRG #1597*/ UTILIZA_LEAD_TIME FROM KORVU.CONFIG_KORVU"},
    {StatementOrigin::Composed,
     "SELECT DISTINCT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM KORVU_MAT.ESTOQUE E, "
     "KORVU_MAT.ALMOXARIFADO A, KORVU_MAT.ENDERECO_ALMOXARIFADO EA, KORVU_MAT.GRUPO G, "
     "KORVU_MAT.GRUPO_USUARIO U, KORVU_MAT.MATERIAL M WHERE E.CODIGO_ALMOXARIFADO = "
     "A.CODIGO_ALMOXARIFADO AND E.ID_ENDERECO_ALMOXARIFADO = EA.ID_ENDERECO_ALMOXARIFADO(+) AND "
     "E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND "
     "M.CODIGO_GRUPO = G.CODIGO_GRUPO AND U.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND U.CODIGO_GRUPO = "
     "G.CODIGO_GRUPO AND U.USUARIO = TRIM(USER) AND U.SOLICITA_COMPRA = 1 AND G.ATIVO = 1 AND "
     "NVL((SELECT H.TIPO FROM KORVU_MAT.HISTORICO_BLOQUEIO_MATERIAL H WHERE H.CODIGO_MATERIAL = "
     "M.CODIGO_MATERIAL AND H.DATA = (SELECT MAX(H2.DATA) FROM "
     "KORVU_MAT.HISTORICO_BLOQUEIO_MATERIAL H2 WHERE H2.CODIGO_MATERIAL = M.CODIGO_MATERIAL)), "
     "'L') <> 'B' AND nvl(M.APLICACAO_DIRETA,0) = 0 AND E.CODIGO_ALMOXARIFADO = '1' ORDER BY "
     "M.NOME"},
    {StatementOrigin::Composed,
     "select korvu_mat.estoque_atual_almoxarifado(m.codigo_material, decode(:codigo_almoxarifado, "
     "0, e.codigo_almoxarifado, :codigo_almoxarifado), sysdate) estoque_atual, "
     "nvl(e.estoque_minimo, m.estoque_minimo) estoque_minimo, nvl(e.estoque_maximo, "
     "m.estoque_maximo) estoque_maximo, korvu_mat.saidas(m.codigo_material, trunc(sysdate, 'MM'), "
     "sysdate, a.codigo_empresa) consumo_mes_atual, korvu_mat.saidas(m.codigo_material, "
     "trunc(add_months(sysdate, -1), 'MM'), last_day(add_months(trunc(sysdate), -1)), "
     "a.codigo_empresa) consumo_mes_anterior, "
     "nvl(korvu_mat.pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, "
     ":data_solicitacao, a.codigo_empresa), 0) consumo_medio_trimestral, "
     "nvl(korvu_mat.pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, "
     "e.codigo_almoxarifado, :codigo_empresa, :data_solicitacao, :ano_solicitacao, "
     ":numero_solicitacao), 0) qtde_solicitacao_pendente, "
     "nvl(korvu_mat.pkg_ordem_compra.quantidade_pendente(m.codigo_material, :codigo_empresa), 0) "
     "oc_pendente, nvl(korvu_mat.pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material, "
     ":data_solicitacao, :codigo_empresa), 0) preco_ultima_compra from korvu_mat.estoque e, "
     "korvu_mat.material m, korvu_mat.almoxarifado a where e.codigo_material(+) = "
     "m.codigo_material and e.ativo(+) = 1 and e.codigo_almoxarifado(+) = "
     "decode(:codigo_almoxarifado, 0, m.codigo_almoxarifado, :codigo_almoxarifado) and "
     "a.codigo_almoxarifado = m.codigo_almoxarifado and m.codigo_material = :codigo_material"},
    {StatementOrigin::Verbatim, "SELECT a.id_solicitacao_compra_anexos,\n"
                                "       a.ano_solicitacao,\n"
                                "       a.numero_solicitacao,\n"
                                "       a.nome_arquivo,\n"
                                "       a.observacao,\n"
                                "       a.anexo,\n"
                                "       a.enviar_fornecedor,\n"
                                "       a.usuario,\n"
                                "       a.data\n"
                                "  FROM korvu_mat.solicitacao_compra_anexos a\n"
                                " WHERE a.ano_solicitacao    = :ano_solicitacao\n"
                                "   AND a.numero_solicitacao = :numero_solicitacao"},
    {StatementOrigin::Verbatim, "update korvu_mat.solicitacao_compra_anexos\n"
                                "set\n"
                                "  OBSERVACAO = :OBSERVACAO,\n"
                                "  ENVIAR_FORNECEDOR = :ENVIAR_FORNECEDOR\n"
                                "where\n"
                                "  ID_SOLICITACAO_COMPRA_ANEXOS = \n"
                                ":OLD_ID_SOLICITACAO_COMPRA_ANEXOS"},
    {StatementOrigin::Verbatim, "delete from korvu_mat.solicitacao_compra_anexos\n"
                                "where\n"
                                "  ID_SOLICITACAO_COMPRA_ANEXOS = \n"
                                ":OLD_ID_SOLICITACAO_COMPRA_ANEXOS"},
    {StatementOrigin::Verbatim, "insert into KORVU_MAT.SOLICITACAO_COMPRA_ANEXOS \n"
                                "(id_solicitacao_compra_anexos,\n"
                                " ano_solicitacao, \n"
                                " numero_solicitacao, \n"
                                " nome_arquivo, \n"
                                " anexo, \n"
                                " enviar_fornecedor, \n"
                                " usuario, \n"
                                " data) \n"
                                "values \n"
                                "(:id_solicitacao_compra_anexos,\n"
                                " :ano_solicitacao, \n"
                                " :numero_solicitacao, \n"
                                " :nome_arquivo, \n"
                                " :anexo, \n"
                                " :enviar_fornecedor, \n"
                                " :usuario, \n"
                                " :data) "},
    {StatementOrigin::Verbatim,
     "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data "
     "Abertura\",  os.descricao_ordem_servico \"Descrição\" from korvu_man.ordem_servico os WHERE "
     "os.data_pre_encerramento IS NULL AND os.data_encerramento IS NULL order by os.data_abertura "
     "desc"},
    {StatementOrigin::Verbatim, "SELECT os.descricao_ordem_servico, \n"
                                "       os.sequencial_ordem_servico \n"
                                "  FROM korvu_man.ordem_servico os \n"
                                " WHERE os.data_pre_encerramento IS NULL \n"
                                "   AND os.data_encerramento IS NULL \n"
                                "   AND os.sequencial_ordem_servico = :sequencial_ordem_servico"},
    // Ledger account and cost object.
    {StatementOrigin::Verbatim, "SELECT /*PRG #1597*/ CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO\n"
                                "FROM KORVU_MAT.GRUPO_OBJETO_EMPENHO\n"
                                "WHERE CODIGO_FAMILIA = :familia\n"
                                "AND   CODIGO_GRUPO = :grupo\n"
                                "AND   CODIGO_EMPENHO = :empenho"},
    {StatementOrigin::Verbatim,
     "SELECT /*PRG #1597*/ Codigo_Objeto_Custo FROM KORVU_GER.Objeto_Custo\n"
     "WHERE Codigo_Objeto_Custo = :objeto"},
    {StatementOrigin::Verbatim, "SELECT /*PRG #1597*/ ativo from KORVU_ger.objeto_custo\n"
                                "where codigo_objeto_custo = :codigo_objeto_custo "},
    {StatementOrigin::Verbatim, "SELECT /*PRG #1597*/ Codigo_Empenho FROM KORVU_GER.Empenho\n"
                                "WHERE Codigo_Empenho = :empenho"},
    {StatementOrigin::Verbatim, " Select /*PRG #1597*/ ativo from korvu_ger.empenho \n"
                                "  Where codigo_empenho = :codigo_empenho "},
    {StatementOrigin::Verbatim,
     "SELECT /*PRG #1597*/ codigo_familia, codigo_grupo FROM KORVU_MAT.Material\n"
     "WHERE codigo_material = :cod_material"},
    {StatementOrigin::Composed,
     "SELECT * FROM (SELECT DISTINCT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Objeto de "
     "Custo\" FROM KORVU_GER.OBJETO_CUSTO O, KORVU_GER.OBJETO_CUSTO_FUNCIONARIO OF1, "
     "KORVU_RH.FUNCIONARIO F WHERE OF1.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND "
     "OF1.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO AND F.UserName = :username AND O.DESCRICAO "
     "like :wordsearch AND O.Ativo = 1 UNION SELECT O.DESCRICAO, O.CODIGO_OBJETO_CUSTO FROM "
     "KORVU_GER.OBJETO_CUSTO O, KORVU_RH.FUNCIONARIO F WHERE F.CODIGO_OBJETO_CUSTO = "
     "O.CODIGO_OBJETO_CUSTO AND F.UserName = :username AND O.DESCRICAO like :wordsearch AND "
     "O.Ativo = 1) T\n"
     "   where exists (select 1 from korvu_fis.conta_contabil_objeto_custo co \n"
     "                where co.codigo_objeto_custo = T.\"Objeto de Custo\" \n"
     "                  and co.codigo_conta_contabil = :codigo_conta_contabil) "},
    {StatementOrigin::Verbatim,
     "SELECT /*PRG #1597*/ f.alterar_empenho_solicit_compra \"Empenho\"\n"
     "  FROM korvu_rh.funcionario f \n"
     " WHERE UPPER(f.Username) = UPPER(:username) "},
    {StatementOrigin::Composed,
     "select x.*, o.descricao from (select e.codigo_empenho, cc.possui_centro_custo, (select "
     "count(*) from korvu_fis.conta_contabil_objeto_custo co where co.codigo_conta_contabil = "
     "cc.codigo_conta_contabil) possui_objeto_custo, decode((select count(*) from "
     "korvu_fis.conta_contabil_objeto_custo co where co.codigo_conta_contabil = "
     "cc.codigo_conta_contabil), 1, (select max(co.codigo_objeto_custo) from "
     "korvu_fis.conta_contabil_objeto_custo co where co.codigo_conta_contabil = "
     "cc.codigo_conta_contabil), null) codigo_objeto_custo, cc.codigo_conta_contabil, cc.conta "
     "from korvu_ger.empenho e, korvu_fis.conta_contabil cc where e.codigo_empenho = cc.conta "
     "and e.codigo_empenho = :codigo_empenho and (cc.codigo_empresa = :codigo_empresa or "
     "cc.codigo_empresa in (select f.codigo_empresa from korvu_fis.filial f where "
     "f.codigo_empresa_filial = :codigo_empresa))) x, korvu_ger.objeto_custo o where "
     "o.codigo_objeto_custo(+) = x.codigo_objeto_custo"},
    {StatementOrigin::Composed,
     "SELECT * FROM (SELECT E.DESCRICAO DESCRIÇÃO, E.CODIGO_EMPENHO CÓDIGO, '0' mensagem FROM "
     "KORVU_GER.EMPENHO E, KORVU_FIS.CONTA_CONTABIL CC WHERE E.ATIVO = 1 AND "
     "E.TIPO_EMPENHO_FINANCEIRO = 1 AND CC.CONTA = E.CODIGO_EMPENHO AND "
     "KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND NOT EXISTS "
     "(SELECT 1 FROM KORVU_MAT.GRUPO_OBJETO_EMPENHO GOE WHERE GOE.CODIGO_GRUPO = :CODIGO_GRUPO AND "
     "GOE.CODIGO_FAMILIA = :CODIGO_FAMILIA) UNION SELECT E.DESCRICAO, E.CODIGO_EMPENHO, '1' FROM "
     "KORVU_GER.EMPENHO E, KORVU_MAT.GRUPO_OBJETO_EMPENHO GOE WHERE GOE.CODIGO_EMPENHO = "
     "E.CODIGO_EMPENHO AND GOE.CODIGO_GRUPO = :CODIGO_GRUPO AND GOE.CODIGO_FAMILIA = "
     ":CODIGO_FAMILIA AND :CODIGO_EMPRESA > 0 AND :codigo_material > 0)\n"
     "WHERE CÓDIGO = :CODIGO_EMPENHO"},
    // Company, requester and warehouse.
    {StatementOrigin::Verbatim,
     "select /*PRG #1597*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
     "korvu_fis.empresa  where korvu.permissao_empresa(empresa.codigo_empresa) = 1"},
    {StatementOrigin::Verbatim,
     "select 1 from korvu_fis.empresa e where korvu.permissao_empresa(e.codigo_empresa) = 1 and "
     "e.codigo_empresa = :p_codigo_empresa"},
    {StatementOrigin::Verbatim,
     "SELECT /*PRG #1597*/ Codigo_Funcionario FROM KORVU_RH.Funcionario\n"
     "WHERE Codigo_Funcionario = :funcionario"},
    {StatementOrigin::Verbatim,
     "SELECT Distinct A.Nome, A.Codigo_Almoxarifado, E.ativo \n"
     "  FROM KORVU_MAT.v_Almoxarifado A, korvu_mat.estoque E \n"
     " WHERE codigo_empresa = :codigo_empresa \n"
     "   AND A.codigo_almoxarifado = E.codigo_almoxarifado \n"
     "   AND E.codigo_material = Decode(:codigo_material,0,e.codigo_material,:codigo_material)\n"
     "   AND A.codigo_almoxarifado = :codigo_almoxarifado "},
    {StatementOrigin::Composed,
     "SELECT DISTINCT A.Nome \"Nome\", A.Codigo_Almoxarifado \"Almoxarifado\" FROM "
     "KORVU_MAT.V_Almoxarifado A, korvu_mat.estoque E WHERE A.Codigo_Almoxarifado = "
     "E.Codigo_Almoxarifado AND A.CODIGO_EMPRESA = 1 AND E.ativo = 1 AND E.CODIGO_MATERIAL = 1001"},
};

} // namespace

std::span<const ScreenStatement> ScreenStatements() {
    return kStatements;
}

} // namespace korvu::testing
