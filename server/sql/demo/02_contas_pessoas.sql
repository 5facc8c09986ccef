-- Demo: cost objects, the chart of accounts, employees and service orders. Names and
-- descriptions that a look-up searches as typed are stored in capitals, as users store them.

INSERT INTO korvu_ger__objeto_custo (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES
    (1001, 'MANUTENÇÃO MECÂNICA', 1),
    (1002, 'MANUTENÇÃO ELÉTRICA', 1),
    (1003, 'PRODUÇÃO - LAMINAÇÃO', 1),
    (1004, 'ALMOXARIFADO CENTRAL', 1),
    (1005, 'ADMINISTRATIVO', 1),
    (1006, 'SEGURANÇA DO TRABALHO', 1),
    (1007, 'FILIAL CONTAGEM - PRODUÇÃO', 1),
    (1008, 'FRIGORÍFICO - ABATE E DESOSSA', 1),
    (1009, 'FRIGORÍFICO - CÂMARAS FRIAS', 1),
    (1010, 'TRANSPORTES - FROTA', 1),
    (1090, 'PROJETO EXPANSÃO GALPÃO B (ENCERRADO)', 0),
    (1091, 'OBRA DO REFEITÓRIO (ENCERRADA)', 0);

INSERT INTO korvu_ger__grupo_empenho (CODIGO_GRUPO_EMPENHO, DESCRICAO) VALUES
    (1, 'Despesas Operacionais'),
    (2, 'Estoques'),
    (3, 'Despesas Industriais - Frigorífico'),
    (4, 'Despesas de Frota');

-- The ledger-account tree. Company 1 keeps the chart that its branch (company 2) uses.
INSERT INTO korvu_fis__conta_contabil (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA,
    CLASSIFICACAO, DESCRICAO, CODIGO_CONTA_CONTABIL_PAI, POSSUI_CENTRO_CUSTO) VALUES
    (100, 1, 3, '3', 'Custos e Despesas', NULL, 0),
    (110, 1, 31, '3.1', 'Custos de Produção', 100, 0),
    (111, 1, 3101, '3.1.01', 'Materiais de Consumo', 110, 0),
    (112, 1, 310101, '3.1.01.001', 'Material de Limpeza e Higiene', 111, 0),
    (113, 1, 310102, '3.1.01.002', 'Material de Escritório', 111, 0),
    (114, 1, 310103, '3.1.01.003', 'Equipamentos de Proteção Individual', 111, 1),
    (115, 1, 310104, '3.1.01.004', 'Ferramentas e Utensílios', 111, 1),
    (116, 1, 310198, '3.1.01.098', 'Provisão de Consumo (uso contábil)', 111, 0),
    (117, 1, 310199, '3.1.01.099', 'Material de Consumo - Descontinuado', 111, 0),
    (120, 1, 3102, '3.1.02', 'Manutenção', 110, 0),
    (121, 1, 310201, '3.1.02.001', 'Manutenção de Máquinas e Equipamentos', 120, 1),
    (122, 1, 310202, '3.1.02.002', 'Manutenção Predial', 120, 1),
    (123, 1, 310203, '3.1.02.003', 'Lubrificantes e Combustíveis', 120, 1),
    (129, 1, 310299, '3.1.02.099', 'Manutenção - Obras Encerradas', 120, 0),
    (130, 1, 1, '1', 'Ativo', NULL, 0),
    (131, 1, 11, '1.1', 'Ativo Circulante', 130, 0),
    (132, 1, 1103, '1.1.03', 'Estoques', 131, 0),
    (133, 1, 110301, '1.1.03.001', 'Estoque de Materiais de Manutenção', 132, 0),
    (134, 1, 110302, '1.1.03.002', 'Estoque de Materiais de Consumo', 132, 0),
    (135, 1, 110303, '1.1.03.003', 'Estoque de Lubrificantes', 132, 0),
    (300, 3, 3, '3', 'Custos e Despesas', NULL, 0),
    (310, 3, 32, '3.2', 'Custos Industriais', 300, 0),
    (311, 3, 3201, '3.2.01', 'Materiais do Frigorífico', 310, 0),
    (312, 3, 320101, '3.2.01.001', 'Embalagens e Material de Consumo - Frigorífico', 311, 1),
    (313, 3, 320102, '3.2.01.002', 'Material de Higienização - Frigorífico', 311, 0),
    (314, 3, 320103, '3.2.01.003', 'EPI - Frigorífico', 311, 1),
    (318, 3, 1, '1', 'Ativo', NULL, 0),
    (319, 3, 1203, '1.2.03', 'Estoques', 318, 0),
    (320, 3, 120301, '1.2.03.001', 'Estoque de Insumos - Frigorífico', 319, 0),
    (400, 4, 3, '3', 'Custos e Despesas', NULL, 0),
    (401, 4, 33, '3.3', 'Custos de Transporte', 400, 0),
    (402, 4, 330101, '3.3.01.001', 'Peças e Manutenção de Frota', 401, 1),
    (408, 4, 1, '1', 'Ativo', NULL, 0),
    (409, 4, 1403, '1.4.03', 'Estoques', 408, 0),
    (410, 4, 140301, '1.4.03.001', 'Estoque de Peças e Lubrificantes', 409, 0);

-- The accounting rejects new entries on the account of finished works (the online
-- accounting check's demo case).
UPDATE korvu_fis__conta_contabil SET BLOQUEIO_CONTABIL = 1 WHERE CODIGO_CONTA_CONTABIL = 129;

-- Cost objects allowed per account: EPI takes several, tools exactly one (fixed).
INSERT INTO korvu_fis__conta_contabil_objeto_custo (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO)
VALUES (114, 1001), (114, 1002), (114, 1003), (114, 1006),
       (115, 1004),
       (121, 1001), (121, 1002), (121, 1003),
       (123, 1001), (123, 1003),
       (312, 1008), (312, 1009),
       (314, 1008),
       (402, 1010);

-- Financial accounts: one per leaf account, same code.
INSERT INTO korvu_ger__empenho (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO,
    TIPO_EMPENHO_FINANCEIRO) VALUES
    (310101, 'MATERIAL DE LIMPEZA E HIGIENE', 1, 1, 1),
    (310102, 'MATERIAL DE ESCRITÓRIO', 1, 1, 1),
    (310103, 'EQUIPAMENTOS DE PROTEÇÃO INDIVIDUAL', 1, 1, 1),
    (310104, 'FERRAMENTAS E UTENSÍLIOS', 1, 1, 1),
    (310198, 'PROVISÃO DE CONSUMO (USO CONTÁBIL)', 1, 1, 0),
    (310199, 'MATERIAL DE CONSUMO - DESCONTINUADO', 1, 0, 1),
    (310201, 'MANUTENÇÃO DE MÁQUINAS E EQUIPAMENTOS', 1, 1, 1),
    (310202, 'MANUTENÇÃO PREDIAL', 1, 1, 1),
    (310203, 'LUBRIFICANTES E COMBUSTÍVEIS', 1, 1, 1),
    (310299, 'MANUTENÇÃO - OBRAS ENCERRADAS', 1, 1, 1),
    (110301, 'ESTOQUE DE MATERIAIS DE MANUTENÇÃO', 2, 1, 1),
    (110302, 'ESTOQUE DE MATERIAIS DE CONSUMO', 2, 1, 1),
    (110303, 'ESTOQUE DE LUBRIFICANTES', 2, 1, 1),
    (320101, 'EMBALAGENS E MATERIAL DE CONSUMO - FRIGORÍFICO', 3, 1, 1),
    (320102, 'MATERIAL DE HIGIENIZAÇÃO - FRIGORÍFICO', 3, 1, 1),
    (320103, 'EPI - FRIGORÍFICO', 3, 1, 1),
    (120301, 'ESTOQUE DE INSUMOS - FRIGORÍFICO', 2, 1, 1),
    (330101, 'PEÇAS E MANUTENÇÃO DE FROTA', 4, 1, 1),
    (140301, 'ESTOQUE DE PEÇAS E LUBRIFICANTES', 2, 1, 1);

-- Employees; user names stored as the database writes them (upper case), like USER.
INSERT INTO korvu_rh__funcionario (CODIGO_FUNCIONARIO, NOME, USERNAME, CODIGO_OBJETO_CUSTO,
    ALTERAR_EMPENHO_SOLICIT_COMPRA) VALUES
    (101, 'MARIANA SILVA', 'MSILVA', 1001, 1),
    (102, 'JOÃO OLIVEIRA', 'JOLIVEIRA', 1005, 0),
    (103, 'LUCIANA COSTA', 'LCOSTA', 1004, 1),
    (104, 'RICARDO ALMEIDA', 'RALMEIDA', NULL, 0),
    (105, 'PAULO FERREIRA', 'PFERREIRA', 1008, 0),
    (106, 'CARLOS EDUARDO NUNES', NULL, 1001, 0),
    (107, 'FERNANDA GONÇALVES', NULL, 1007, 0),
    (108, 'JOSÉ ANTÔNIO PEREIRA', NULL, 1008, 0),
    (109, 'ANTÔNIA DA CONCEIÇÃO', NULL, 1009, 0),
    (110, 'BEATRIZ D''ÁVILA ROCHA', NULL, 1005, 0);

INSERT INTO korvu_ger__objeto_custo_funcionario (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES
    (101, 1002), (101, 1003), (101, 1006), (101, 1090),
    (103, 1005),
    (104, 1002),
    (105, 1009),
    (106, 1002);

INSERT INTO korvu_man__ordem_servico (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO,
    DATA_ABERTURA, DATA_PRE_ENCERRAMENTO, DATA_ENCERRAMENTO) VALUES
    (5001, 'Pintura do piso do galpão de laminação', demo_data(-30, 7, 30), demo_data(-6, 16, 0),
        demo_data(-5, 17, 10)),
    (5002, 'Troca de rolamentos da ponte rolante nº 1', demo_data(-20, 8, 0), NULL, NULL),
    (5003, 'Manutenção corretiva do compressor de ar nº 2', demo_data(-4, 6, 45), NULL, NULL),
    (5004, 'Revisão elétrica do painel da prensa 3', demo_data(-60, 9, 0), demo_data(-40, 15, 0),
        NULL),
    (5005, 'Reforma do isolamento da câmara fria 2', demo_data(-15, 10, 0), NULL, NULL);
