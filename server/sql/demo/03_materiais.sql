-- Demo: units, families, groups with their grants and account rules, identifications,
-- warehouses, materials, unit conversions and blocking history.

INSERT INTO korvu_mat__unidade_medida (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES
    ('UN', 'Unidade'), ('PC', 'Peça'), ('PAR', 'Par'), ('CX', 'Caixa'), ('L', 'Litro'),
    ('BD', 'Balde'), ('KG', 'Quilo'), ('M', 'Metro'), ('GL', 'Galão'), ('SV', 'Serviço'),
    ('RM', 'Resma'), ('PCT', 'Pacote');

INSERT INTO korvu_mat__familia (CODIGO_FAMILIA, NOME) VALUES
    (1, 'Fixadores'),
    (2, 'Equipamentos de Proteção Individual'),
    (3, 'Lubrificantes'),
    (4, 'Transmissão Mecânica'),
    (5, 'Ferramentas e Abrasivos'),
    (6, 'Material de Limpeza'),
    (7, 'Material de Escritório'),
    (8, 'Serviços'),
    (9, 'Tintas e Revestimentos'),
    (10, 'Insumos de Frigorífico');

-- Groups: CONTA_CONTABIL is the stock account (ledger key); Ferramentas Pneumáticas is
-- inactive; Luvas, Rolamentos and Tintas restrict their consumption accounts.
INSERT INTO korvu_mat__grupo (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO, CONTA_CONTABIL,
    CODIGO_EMPENHO, PERMITE_TODAS_CONTAS_CONSUMO) VALUES
    (1, 1, 'Parafusos', 1, 134, NULL, 1),
    (1, 2, 'Porcas e Arruelas', 1, 134, NULL, 1),
    (2, 1, 'Luvas', 1, 134, 310103, 0),
    (2, 2, 'Calçados de Segurança', 1, 134, NULL, 1),
    (2, 3, 'Proteção Auditiva', 1, 134, NULL, 1),
    (3, 1, 'Óleos Lubrificantes', 1, 135, NULL, 1),
    (3, 2, 'Graxas', 1, 135, NULL, 1),
    (4, 1, 'Rolamentos', 1, 133, 310201, 0),
    (4, 2, 'Correias', 1, 133, NULL, 1),
    (4, 3, 'Peças de Reposição', 1, 133, NULL, 1),
    (5, 1, 'Ferramentas Manuais', 1, 133, NULL, 1),
    (5, 2, 'Abrasivos', 1, 133, NULL, 1),
    (5, 3, 'Ferramentas Pneumáticas', 0, 133, NULL, 1),
    (6, 1, 'Produtos de Limpeza', 1, 134, NULL, 1),
    (6, 2, 'Utensílios de Limpeza', 1, 134, NULL, 1),
    (7, 1, 'Papelaria', 1, 134, NULL, 1),
    (8, 1, 'Serviços de Manutenção', 1, 133, NULL, 1),
    (9, 1, 'Tintas Industriais', 1, 134, 310202, 0),
    (10, 1, 'Embalagens', 1, 320, NULL, 1),
    (10, 2, 'Utensílios de Desossa', 1, 320, NULL, 1);

-- Stock account per company (when UTILIZA_GRUPO_CONTAS = 1); company 1's also serve its
-- branch.
INSERT INTO korvu_mat__grupo_conta_contabil (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA,
    CONTA_ESTOQUE)
SELECT CODIGO_FAMILIA, CODIGO_GRUPO, 1, CONTA_CONTABIL FROM korvu_mat__grupo
 WHERE CODIGO_FAMILIA <> 10;
INSERT INTO korvu_mat__grupo_conta_contabil (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA,
    CONTA_ESTOQUE) VALUES
    (10, 1, 3, 320), (10, 2, 3, 320), (2, 1, 3, 320), (6, 1, 3, 320),
    (3, 1, 4, 410), (4, 3, 4, 410);

-- Accounts a group's requisitions may use; Rolamentos always charge Manutenção Mecânica.
INSERT INTO korvu_mat__grupo_objeto_empenho (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO,
    CODIGO_OBJETO_CUSTO) VALUES
    (2, 1, 310103, NULL),
    (2, 1, 310101, NULL),
    (4, 1, 310201, 1001),
    (3, 1, 310203, NULL);

-- Who may request what: MSILVA every group but Papelaria; LCOSTA everything.
INSERT INTO korvu_mat__grupo_usuario (CODIGO_FAMILIA, CODIGO_GRUPO, USUARIO, SOLICITA_COMPRA)
SELECT CODIGO_FAMILIA, CODIGO_GRUPO, 'MSILVA',
       CASE WHEN CODIGO_FAMILIA = 7 THEN 0 ELSE 1 END
  FROM korvu_mat__grupo;
INSERT INTO korvu_mat__grupo_usuario (CODIGO_FAMILIA, CODIGO_GRUPO, USUARIO, SOLICITA_COMPRA)
SELECT CODIGO_FAMILIA, CODIGO_GRUPO, 'LCOSTA', 1 FROM korvu_mat__grupo;
INSERT INTO korvu_mat__grupo_usuario (CODIGO_FAMILIA, CODIGO_GRUPO, USUARIO, SOLICITA_COMPRA)
SELECT CODIGO_FAMILIA, CODIGO_GRUPO, 'RALMEIDA', 1 FROM korvu_mat__grupo
 WHERE CODIGO_FAMILIA IN (1, 2, 5, 6);
INSERT INTO korvu_mat__grupo_usuario (CODIGO_FAMILIA, CODIGO_GRUPO, USUARIO, SOLICITA_COMPRA)
SELECT CODIGO_FAMILIA, CODIGO_GRUPO, 'CONSULTOR', 1 FROM korvu_mat__grupo
 WHERE CODIGO_FAMILIA IN (1, 6);
INSERT INTO korvu_mat__grupo_usuario (CODIGO_FAMILIA, CODIGO_GRUPO, USUARIO, SOLICITA_COMPRA)
SELECT CODIGO_FAMILIA, CODIGO_GRUPO, 'PFERREIRA', 1 FROM korvu_mat__grupo
 WHERE CODIGO_FAMILIA = 10;

INSERT INTO korvu_mat__identificacao (CODIGO_IDENTIFICACAO, DESCRICAO, CONFIRMA, COMPRA) VALUES
    (1, 'Consumo - aprovação automática', 0, 1),
    (2, 'Manutenção - requer aprovação', 1, 1),
    (3, 'Fabricação própria - não comprar', 0, 0),
    (4, 'Serviço - requer aprovação', 1, 1);

INSERT INTO korvu_mat__almoxarifado (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA,
    CODIGO_OBJETO_CUSTO, ATIVO) VALUES
    (1, 'Almoxarifado Central', 1, 1004, 1),
    (2, 'Almoxarifado de Manutenção', 1, 1001, 1),
    (3, 'Almoxarifado Filial Contagem', 2, 1007, 1),
    (4, 'Almoxarifado do Frigorífico', 3, 1009, 1),
    (5, 'Almoxarifado da Frota', 4, 1010, 1),
    (9, 'Almoxarifado Galpão B (desativado)', 1, 1090, 0);

INSERT INTO korvu_mat__endereco_almoxarifado (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO,
    ENDERECO) VALUES
    (1, 1, 'A-01-01'), (2, 1, 'A-01-02'), (3, 1, 'B-02-01'), (4, 2, 'M-01-01'),
    (5, 2, 'M-02-03'), (6, 4, 'F-01-01'), (7, 3, 'C-01-01'), (8, 5, 'T-01-01');

-- Materials; the comment names the path of the save rules each one exercises.
INSERT INTO korvu_mat__material (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO,
    CODIGO_UNIDADE_MEDIDA, CODIGO_IDENTIFICACAO, DATA_VISTO, APLICACAO_DIRETA, TIPO_MATERIAL,
    LEAD_TIME, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, CODIGO_ALMOXARIFADO) VALUES
    -- approved at once
    (1001, 'Parafuso sextavado M8 x 30 mm zincado', 1, 1, 'PC', 1, demo_data(-400), 0, 'M', 7,
        200, 2000, 1),
    (1002, 'Porca sextavada M8 zincada', 1, 2, 'PC', 1, demo_data(-400), 0, 'M', 7, 200, 2000, 1),
    (1003, 'Arruela lisa 5/16" zincada', 1, 2, 'PC', 1, demo_data(-390), 0, 'M', 7, 200, 2000, 1),
    (1010, 'Luva de vaqueta cano curto', 2, 1, 'PAR', 1, demo_data(-380), 0, 'M', 10, 30, 150, 1),
    (1011, 'Luva nitrílica verde cano longo', 2, 1, 'PAR', 1, demo_data(-370), 0, 'M', 10, 20,
        100, 1),
    -- waits for approval
    (1012, 'Botina de segurança com biqueira de aço nº 42', 2, 2, 'PAR', 2, demo_data(-360), 0,
        'M', 15, 5, 30, 1),
    (1013, 'Protetor auricular tipo plug de silicone', 2, 3, 'PAR', 1, demo_data(-350), 0, 'M', 7,
        50, 300, 1),
    (1020, 'Óleo lubrificante hidráulico ISO VG 68 - balde 20 L', 3, 1, 'BD', 2, demo_data(-340),
        0, 'M', 12, 2, 10, 2),
    (1021, 'Graxa de lítio EP-2', 3, 2, 'KG', 2, demo_data(-330), 0, 'M', 12, 5, 30, 2),
    -- blocked (latest history entry 'B')
    (1030, 'Rolamento rígido de esferas 6205-2RS', 4, 1, 'PC', 2, demo_data(-320), 0, 'M', 20, 4,
        20, 2),
    -- unblocked after an old block
    (1031, 'Correia em V perfil A-42', 4, 2, 'PC', 2, demo_data(-310), 0, 'M', 15, 4, 20, 2),
    (1032, 'Rolamento autocompensador de rolos 22210', 4, 1, 'PC', 2, demo_data(-300), 0, 'M', 30,
        2, 6, 2),
    -- identification forbids purchase
    (1033, 'Bucha de bronze usinada conforme desenho', 4, 3, 'PC', 3, demo_data(-290), 0, 'M', 0,
        NULL, NULL, 2),
    (1040, 'Chave combinada 13 mm', 5, 1, 'PC', 1, demo_data(-280), 0, 'M', 10, 5, 20, 1),
    -- not released for purchase (no DATA_VISTO)
    (1041, 'Disco de corte 7" para aço inox', 5, 2, 'PC', 1, NULL, 0, 'M', 7, 20, 100, 1),
    (1042, 'Lixa d''água grão 220', 5, 2, 'PC', 1, demo_data(-270), 0, 'M', 7, 100, 600, 1),
    -- inactive group
    (1043, 'Parafusadeira pneumática 1/2"', 5, 3, 'PC', 1, demo_data(-260), 0, 'M', 20, 1, 3, 1),
    (1050, 'Detergente desengraxante concentrado - galão 5 L', 6, 1, 'GL', 1, demo_data(-250), 0,
        'M', 5, 4, 20, 1),
    (1051, 'Vassoura de nylon com cabo', 6, 2, 'UN', 1, demo_data(-240), 0, 'M', 5, 5, 20, 1),
    -- no default unit conversion
    (1052, 'Pano de limpeza industrial (estopa branca)', 6, 2, 'KG', 1, demo_data(-230), 0, 'M',
        5, 10, 50, 1),
    -- no default warehouse
    (1053, 'Balde plástico 10 L com alça', 6, 2, 'UN', 1, demo_data(-220), 0, 'M', 5, 2, 10, NULL),
    -- MSILVA may not request Papelaria
    (1060, 'Papel sulfite A4 75 g/m²', 7, 1, 'RM', 1, demo_data(-210), 0, 'M', 3, 10, 40, 1),
    -- a service: direct application, exempt from the type rule
    (1070, 'Serviço de manutenção corretiva de compressor', 8, 1, 'SV', 4, demo_data(-200), 1,
        'S', 0, NULL, NULL, 2),
    -- direct application only
    (1080, 'Tinta epóxi cinza para piso industrial - galão 3,6 L', 9, 1, 'GL', 1,
        demo_data(-190), 1, 'M', 15, NULL, NULL, 1),
    (1100, 'Embalagem a vácuo 30 x 40 cm', 10, 1, 'CX', 1, demo_data(-180), 0, 'M', 10, 10, 60, 4),
    (1101, 'Faca de desossa 6" cabo branco', 10, 2, 'PC', 1, demo_data(-170), 0, 'M', 10, 6, 30, 4),
    (1102, 'Luva de malha de aço inox', 2, 1, 'PAR', 2, demo_data(-160), 0, 'M', 20, 4, 20, 4),
    (1103, 'Avental de PVC branco', 10, 2, 'PC', 1, demo_data(-150), 0, 'M', 7, 10, 60, 4),
    (1110, 'Óleo para motor diesel 15W-40 - balde 20 L', 3, 1, 'BD', 1, demo_data(-140), 0, 'M',
        5, 4, 20, 5),
    (1111, 'Filtro de óleo lubrificante para caminhão', 4, 3, 'PC', 2, demo_data(-130), 0, 'M',
        10, 4, 24, 5);

-- Every material's own unit is its default conversion, except 1052's.
INSERT INTO korvu_mat__conversao_unidade (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,
    FATOR_CONVERSAO, UNIDADE_DEFAULT)
SELECT CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, 1,
       CASE WHEN CODIGO_MATERIAL = 1052 THEN 0 ELSE 1 END
  FROM korvu_mat__material;
INSERT INTO korvu_mat__conversao_unidade (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,
    FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES
    (1001, 'CX', 100, 0),
    (1020, 'L', 20, 0);

INSERT INTO korvu_mat__historico_bloqueio_material (ID_HISTORICO_BLOQUEIO, CODIGO_MATERIAL,
    DATA, TIPO, MOTIVO, USUARIO) VALUES
    (1, 1030, demo_data(-20, 11, 15), 'B',
        'Lote com defeito de fabricação; aguardar análise do fornecedor', 'LCOSTA'),
    (2, 1031, demo_data(-200, 9, 0), 'B', 'Fornecedor em reavaliação', 'LCOSTA'),
    (3, 1031, demo_data(-150, 14, 30), 'D', 'Fornecedor homologado novamente', 'LCOSTA'),
    (4, 1042, demo_data(-100, 10, 0), 'D', 'Cadastro revisado', 'LCOSTA');
