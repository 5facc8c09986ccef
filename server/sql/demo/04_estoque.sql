-- Demo: stock positions (some inactive) and half a year of movements.

INSERT INTO korvu_mat__estoque (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO,
    ATIVO, ESTOQUE_MINIMO, ESTOQUE_MAXIMO) VALUES
    (1001, 1, 1, 1, NULL, NULL), (1001, 3, 7, 1, 100, 800),
    (1002, 1, 1, 1, NULL, NULL), (1003, 1, 1, 1, NULL, NULL),
    (1010, 1, 2, 1, NULL, NULL), (1010, 3, 7, 1, 10, 60),
    (1011, 1, 2, 1, NULL, NULL), (1012, 1, 2, 1, NULL, NULL), (1012, 3, NULL, 1, 2, 10),
    (1013, 1, 2, 1, NULL, NULL),
    (1020, 2, 4, 1, NULL, NULL),
    -- inactive position of an active warehouse
    (1020, 3, NULL, 0, NULL, NULL),
    -- position in an inactive warehouse
    (1020, 9, NULL, 1, NULL, NULL),
    (1021, 2, 4, 1, NULL, NULL), (1030, 2, 5, 1, NULL, NULL), (1031, 2, 5, 1, NULL, NULL),
    (1032, 2, 5, 1, NULL, NULL), (1033, 2, 5, 1, NULL, NULL),
    (1040, 1, 3, 1, NULL, NULL), (1041, 1, 3, 1, NULL, NULL), (1042, 1, 3, 1, NULL, NULL),
    (1043, 1, 3, 1, NULL, NULL),
    (1050, 1, 3, 1, NULL, NULL), (1050, 4, 6, 1, 2, 10),
    (1051, 1, 3, 1, NULL, NULL), (1052, 1, 3, 1, NULL, NULL), (1053, 1, NULL, 1, NULL, NULL),
    (1060, 1, NULL, 1, NULL, NULL), (1070, 2, NULL, 1, NULL, NULL), (1080, 1, NULL, 1, NULL, NULL),
    (1100, 4, 6, 1, NULL, NULL), (1101, 4, 6, 1, NULL, NULL), (1102, 4, 6, 1, NULL, NULL),
    (1103, 4, 6, 1, NULL, NULL),
    (1110, 5, 8, 1, NULL, NULL), (1111, 5, 8, 1, NULL, NULL);

-- Per active position (services have no stock): an opening balance 180 days ago, a
-- replenishment every 30 days and an exit every week up to yesterday.
INSERT INTO korvu_mat__movimento_estoque (ID_MOVIMENTO_ESTOQUE, CODIGO_MATERIAL,
    CODIGO_ALMOXARIFADO, DATA, TIPO_MOVIMENTO, QUANTIDADE, DOCUMENTO)
WITH RECURSIVE semanas(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM semanas WHERE K < 25),
posicoes AS (
    SELECT E.CODIGO_MATERIAL AS MAT, E.CODIGO_ALMOXARIFADO AS ALM,
           COALESCE(E.ESTOQUE_MAXIMO, M.ESTOQUE_MAXIMO, 20) AS MAXIMO,
           CASE WHEN COALESCE(E.ESTOQUE_MAXIMO, M.ESTOQUE_MAXIMO, 20) >= 24
                THEN CAST(COALESCE(E.ESTOQUE_MAXIMO, M.ESTOQUE_MAXIMO, 20) / 12 AS INTEGER)
                ELSE 1 END AS BASE
      FROM korvu_mat__estoque E
      JOIN korvu_mat__material M ON M.CODIGO_MATERIAL = E.CODIGO_MATERIAL
      JOIN korvu_mat__almoxarifado A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO
     WHERE E.ATIVO = 1 AND A.ATIVO = 1 AND M.TIPO_MATERIAL <> 'S'),
movimentos AS (
    SELECT MAT, ALM, demo_data(-180, 8, 0) AS DATA, 'E' AS TIPO, MAXIMO + BASE * 6 AS QUANTIDADE,
           'SALDO INICIAL' AS DOCUMENTO
      FROM posicoes
    UNION ALL
    SELECT MAT, ALM, demo_data(-180 + 30 * K, 9, 30), 'E', BASE * 9, 'NF ' || (40000 + MAT + K)
      FROM posicoes, semanas WHERE K <= 5
    UNION ALL
    SELECT MAT, ALM, demo_data(-180 + 7 * K + MAT % 5, 10 + K % 6, (MAT * 7) % 60), 'S',
           BASE * ((MAT + K) % 3 + 1), 'REQ. INTERNA ' || (MAT * 100 + K)
      FROM posicoes, semanas)
SELECT row_number() OVER (ORDER BY DATA, MAT, ALM, TIPO), MAT, ALM, DATA, TIPO, QUANTIDADE,
       DOCUMENTO
  FROM movimentos;

-- An exit of safety boots earlier today, so this month's consumption has something to show
-- from the first day of the month on.
INSERT INTO korvu_mat__movimento_estoque (ID_MOVIMENTO_ESTOQUE, CODIGO_MATERIAL,
    CODIGO_ALMOXARIFADO, DATA, TIPO_MOVIMENTO, QUANTIDADE, DOCUMENTO)
SELECT MAX(ID_MOVIMENTO_ESTOQUE) + 1, 1012, 1, demo_data(0, 0, 0), 'S', 1, 'REQ. INTERNA 101299'
  FROM korvu_mat__movimento_estoque;
