-- Demo: requisitions in every status class over four companies, with attachments.
-- Stock requisitions (TIPO 1) take the account of their material's group and the cost
-- object of their warehouse; direct-application ones (TIPO 2) name both. The delivery
-- forecast is the requisition date plus the material's lead time.

INSERT INTO korvu_mat__solicitacao_compra (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_EMPRESA,
    CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, DATA,
    PREVISAO_ENTREGA, TIPO, APROVADO, DATA_APROVACAO, AUTORIZANTE, CODIGO_EMPENHO,
    CODIGO_OBJETO_CUSTO_ORCAMENTO, CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO, PRIORIDADE, FORMA,
    SEQUENCIAL_ORDEM_SERVICO, ANO_PROCESSO, NUMERO_PROCESSO, ID_ITEM_COMPRA, DATA_BAIXA,
    USUARIO_BAIXA)
WITH dados(NUM, EMP, ALM, MAT, QTD, DIA, HORA, TIPO, APROVADO, DIA_APROVACAO, FUNC, PRIORIDADE,
           OS, DIA_PROCESSO, PROCESSO, ITEM, DIA_BAIXA, EMPENHO, OBJETO) AS (VALUES
    -- Aguardando Aprovação
    (2301, 1, 2, 1020, 4, -3, 9.33, 1, 'P', NULL, 101, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2302, 1, 1, 1012, 6, -2, 14.08, 1, 'P', NULL, 103, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2303, 1, 2, 1070, 1, -1, 10.67, 2, 'P', NULL, 101, 1, 5003, NULL, NULL, NULL, NULL, 310201,
        1001),
    (2322, 1, 2, 1032, 2, -38, 15.0, 1, 'P', NULL, 106, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2331, 2, 3, 1012, 4, -3, 11.5, 1, 'P', NULL, 107, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2341, 3, 4, 1102, 8, -2, 8.5, 1, 'P', NULL, 108, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2351, 4, 5, 1111, 8, -2, 10.0, 1, 'P', NULL, 103, 0, NULL, NULL, NULL, NULL, NULL, 140301,
        1010),
    -- pending, but with an approval date: listed green
    (2304, 1, 2, 1031, 10, -8, 8.5, 1, 'P', -7, 106, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    -- Aprovadas
    (2305, 1, 1, 1001, 500, -5, 8.25, 1, 'S', -5, 101, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2306, 1, 1, 1040, 4, -4, 15.5, 1, 'S', -4, 104, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2307, 1, 1, 1050, 3, -6, 11.0, 1, 'S', -6, 107, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2308, 1, 1, 1010, 40, -9, 9.0, 1, 'S', -9, 101, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2323, 1, 1, 1080, 4, -25, 11.0, 2, 'S', -25, 101, 0, 5001, NULL, NULL, NULL, NULL, 310202,
        1003),
    (2324, 1, 2, 1032, 1, -18, 9.75, 2, 'S', -17, 101, 0, 5002, NULL, NULL, NULL, NULL, 310201,
        1001),
    (2330, 2, 3, 1001, 300, -7, 10.0, 1, 'S', -7, 107, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2340, 3, 4, 1101, 12, -4, 7.5, 1, 'S', -4, 108, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2345, 3, 4, 1050, 10, -1, 16.0, 1, 'S', -1, 109, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2350, 4, 5, 1110, 6, -3, 9.0, 1, 'S', -3, 103, 0, NULL, NULL, NULL, NULL, NULL, 140301, 1010),
    (2362, 1, 1, 1050, 6, -75, 9.0, 1, 'S', -75, 107, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    -- approved without an approval date: listed only by the write-off mode query
    (2309, 1, 1, 1013, 100, -11, 13.75, 1, 'S', NULL, 103, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        NULL),
    -- Não Aprovadas
    (2310, 1, 1, 1042, 200, -14, 10.0, 1, 'N', NULL, 106, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        NULL),
    (2311, 1, 1, 1080, 8, -20, 16.2, 2, 'N', NULL, 101, 0, NULL, NULL, NULL, NULL, NULL, 310202,
        1003),
    (2333, 2, 3, 1001, 5000, -15, 9.0, 1, 'N', NULL, 107, 0, NULL, NULL, NULL, NULL, NULL, NULL,
        NULL),
    -- Em Compra (process without an order)
    (2312, 1, 1, 1001, 1000, -13, 9.0, 1, 'S', -13, 101, 0, NULL, -12, 104, NULL, NULL, NULL, NULL),
    (2313, 1, 1, 1002, 1000, -13, 9.1, 1, 'S', -13, 101, 0, NULL, -12, 104, NULL, NULL, NULL, NULL),
    (2314, 1, 1, 1003, 1000, -13, 9.2, 1, 'S', -13, 101, 0, NULL, -12, 104, NULL, NULL, NULL, NULL),
    (2332, 2, 3, 1010, 60, -6, 8.0, 1, 'S', -6, 107, 0, NULL, -6, 105, NULL, NULL, NULL, NULL),
    -- Compradas (process with a purchase order)
    (2315, 1, 1, 1010, 120, -47, 8.0, 1, 'S', -47, 103, 0, NULL, -45, 101, 9001, NULL, NULL, NULL),
    (2316, 1, 1, 1012, 20, -47, 8.2, 1, 'S', -46, 103, 0, NULL, -45, 101, 9002, NULL, NULL, NULL),
    (2317, 1, 2, 1020, 6, -33, 10.5, 1, 'S', -32, 101, 1, NULL, -30, 102, 9003, NULL, NULL, NULL),
    (2318, 1, 2, 1021, 15, -33, 10.6, 1, 'S', -32, 101, 0, NULL, -30, 102, 9004, NULL, NULL, NULL),
    (2342, 3, 4, 1100, 40, -24, 9.0, 1, 'S', -24, 109, 0, NULL, -22, 103, 9005, NULL, NULL, NULL),
    (2343, 3, 4, 1101, 12, -24, 9.1, 1, 'S', -24, 108, 0, NULL, -22, 103, 9006, NULL, NULL, NULL),
    (2360, 1, 1, 1001, 800, -305, 9.0, 1, 'S', -305, 101, 0, NULL, -300, 88, 9010, NULL, NULL,
        NULL),
    (2361, 1, 1, 1040, 10, -205, 9.0, 1, 'S', -205, 104, 0, NULL, -200, 95, 9014, NULL, NULL,
        NULL),
    -- Baixadas: approved, refused and pending requisitions written off
    (2319, 1, 1, 1051, 10, -40, 14.0, 1, 'S', -40, 107, 0, NULL, NULL, NULL, NULL, -20, NULL, NULL),
    (2320, 1, 1, 1042, 500, -50, 9.5, 1, 'N', NULL, 106, 0, NULL, NULL, NULL, NULL, -30, NULL,
        NULL),
    (2321, 1, 2, 1031, 4, -60, 10.0, 1, 'P', NULL, 106, 0, NULL, NULL, NULL, NULL, -35, NULL, NULL),
    (2344, 3, 4, 1103, 20, -45, 10.0, 1, 'S', -45, 108, 0, NULL, NULL, NULL, NULL, -15, NULL, NULL))
SELECT demo_ano(D.DIA), D.NUM, D.EMP, D.ALM, D.MAT, D.QTD, M.CODIGO_UNIDADE_MEDIDA,
       demo_data(D.DIA, D.HORA), demo_data(D.DIA + M.LEAD_TIME), D.TIPO, D.APROVADO,
       CASE WHEN D.DIA_APROVACAO IS NOT NULL THEN demo_data(D.DIA_APROVACAO) END,
       CASE WHEN D.DIA_APROVACAO IS NOT NULL AND I.CONFIRMA = 1 THEN 'LCOSTA' END,
       COALESCE(D.EMPENHO, CC.CONTA), COALESCE(D.OBJETO, A.CODIGO_OBJETO_CUSTO),
       COALESCE(D.OBJETO, A.CODIGO_OBJETO_CUSTO), D.FUNC, D.PRIORIDADE, 1, D.OS,
       CASE WHEN D.PROCESSO IS NOT NULL THEN demo_ano(D.DIA_PROCESSO) END, D.PROCESSO, D.ITEM,
       CASE WHEN D.DIA_BAIXA IS NOT NULL THEN demo_data(D.DIA_BAIXA, 16, 30) END,
       CASE WHEN D.DIA_BAIXA IS NOT NULL THEN 'LCOSTA' END
  FROM dados D
  JOIN korvu_mat__material M ON M.CODIGO_MATERIAL = D.MAT
  JOIN korvu_mat__identificacao I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO
  JOIN korvu_mat__grupo G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
  LEFT JOIN korvu_fis__conta_contabil CC ON CC.CODIGO_CONTA_CONTABIL = G.CONTA_CONTABIL
  JOIN korvu_mat__almoxarifado A ON A.CODIGO_ALMOXARIFADO = D.ALM
 ORDER BY D.NUM;

UPDATE korvu_mat__solicitacao_compra SET MARCA = 'Equivalente ISO VG 68',
       OBSERVACAO = 'Para a unidade hidráulica da prensa 3. Entregar no almoxarifado de manutenção.'
 WHERE NUMERO_SOLICITACAO = 2301;
UPDATE korvu_mat__solicitacao_compra SET OBSERVACAO = 'Numeração 42 e 44; reposição para a equipe de solda.'
 WHERE NUMERO_SOLICITACAO = 2302;
UPDATE korvu_mat__solicitacao_compra SET OBSERVACAO = 'Compressor parou com ruído no cabeçote; ver laudo anexo.',
       USO_INTERNO = 'Assistência técnica autorizada, atendimento em até 48 h.'
 WHERE NUMERO_SOLICITACAO = 2303;
UPDATE korvu_mat__solicitacao_compra SET MARCA = 'Classe 8.8',
       OBSERVACAO = 'Para a parada programada da laminação.'
 WHERE NUMERO_SOLICITACAO IN (2305, 2312);
UPDATE korvu_mat__solicitacao_compra
   SET USO_INTERNO = 'Quantidade acima do consumo médio; refazer com 50 unidades.'
 WHERE NUMERO_SOLICITACAO = 2310;
UPDATE korvu_mat__solicitacao_compra SET USO_INTERNO = 'Pintura adiada para o próximo semestre.'
 WHERE NUMERO_SOLICITACAO = 2311;
UPDATE korvu_mat__solicitacao_compra
   SET USO_INTERNO = 'Quantidade incompatível com o consumo da filial.'
 WHERE NUMERO_SOLICITACAO = 2333;
UPDATE korvu_mat__solicitacao_compra SET USO_INTERNO = 'Atendida pelo estoque da matriz.'
 WHERE NUMERO_SOLICITACAO IN (2319, 2321);
UPDATE korvu_mat__solicitacao_compra SET MARCA = 'Cabo branco polipropileno',
       OBSERVACAO = 'Para a sala de desossa; lâmina curva.'
 WHERE NUMERO_SOLICITACAO = 2340;

INSERT INTO korvu_mat__solicitacao_compra_anexos (ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO,
    NUMERO_SOLICITACAO, NOME_ARQUIVO, OBSERVACAO, ANEXO, ENVIAR_FORNECEDOR, USUARIO, DATA)
SELECT 1, ANO_SOLICITACAO, NUMERO_SOLICITACAO, 'especificacao_oleo_hidraulico.txt',
       'Especificação técnica do óleo',
       CAST('Óleo hidráulico ISO VG 68, índice de viscosidade mínimo 95, aditivado antidesgaste.'
            || char(10) || 'Embalagem: balde de 20 litros lacrado.' || char(10) AS BLOB),
       1, 'MSILVA', demo_data(-3)
  FROM korvu_mat__solicitacao_compra WHERE NUMERO_SOLICITACAO = 2301;
INSERT INTO korvu_mat__solicitacao_compra_anexos (ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO,
    NUMERO_SOLICITACAO, NOME_ARQUIVO, OBSERVACAO, ANEXO, ENVIAR_FORNECEDOR, USUARIO, DATA)
SELECT 2, ANO_SOLICITACAO, NUMERO_SOLICITACAO, 'laudo_compressor_2.txt', 'Laudo da manutenção',
       CAST('Compressor de ar nº 2: ruído anormal no cabeçote, temperatura de descarga acima de'
            || ' 110 °C. Recomenda-se revisão completa das válvulas.' || char(10) AS BLOB),
       0, 'MSILVA', demo_data(-1)
  FROM korvu_mat__solicitacao_compra WHERE NUMERO_SOLICITACAO = 2303;
INSERT INTO korvu_mat__solicitacao_compra_anexos (ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO,
    NUMERO_SOLICITACAO, NOME_ARQUIVO, OBSERVACAO, ANEXO, ENVIAR_FORNECEDOR, USUARIO, DATA)
SELECT 3, ANO_SOLICITACAO, NUMERO_SOLICITACAO, 'orcamento_assistencia_tecnica.csv', NULL,
       CAST('item;descricao;valor' || char(10) || '1;Revisão do cabeçote;1850,00' || char(10)
            || '2;Jogo de válvulas;920,00' || char(10) AS BLOB),
       1, 'LCOSTA', demo_data(-1)
  FROM korvu_mat__solicitacao_compra WHERE NUMERO_SOLICITACAO = 2303;
