-- Demo: companies, configuration, database users' restrictions and grants.
-- Dates in the demo scripts are written with demo_data(days from today [, hour, minute]) and
-- years with demo_ano(days from today), so the data always looks recent.

UPDATE korvu__config_korvu
   SET UTILIZA_BAIXA_SOLICIT_COMPRA = 1,
       PLANO_CONTAS_UNIFICADO = 1,
       UTILIZA_GRUPO_CONTAS = 0,
       DATA_SOLICITACAO_COMPRA = 1,
       UTILIZA_REPLICACAO_DADOS = 0,
       UTILIZA_LEAD_TIME = 1;

INSERT INTO korvu_fis__empresa (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ) VALUES
    (1, 'Metalúrgica Vale do Aço Ltda', 'Vale do Aço', '12.345.678/0001-90'),
    (2, 'Metalúrgica Vale do Aço Ltda - Filial Contagem', 'Vale do Aço Contagem',
        '12.345.678/0002-71'),
    (3, 'Frigorífico São João Ltda', 'Frigorífico São João', '23.456.789/0001-01'),
    (4, 'Transportadora Boa Viagem S.A.', 'Boa Viagem', '34.567.890/0001-12');

INSERT INTO korvu_fis__filial (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2);

-- MSILVA: requester and buyer, the demo's default user, no restriction row.
-- JOLIVEIRA: auditor, may only look. LCOSTA: purchasing, may not delete.
-- RALMEIDA: an explicit row without restrictions. CONSULTOR: no employee row.
-- PFERREIRA: no company grant at all.
INSERT INTO korvu__usuario_restricao (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES
    ('JOLIVEIRA', 1, 1, 1),
    ('LCOSTA', 0, 0, 1),
    ('RALMEIDA', 0, 0, 0);

INSERT INTO korvu__usuario_empresa (USUARIO, CODIGO_EMPRESA) VALUES
    ('MSILVA', 1), ('MSILVA', 2), ('MSILVA', 3),
    ('JOLIVEIRA', 1), ('JOLIVEIRA', 2),
    ('LCOSTA', 1), ('LCOSTA', 2), ('LCOSTA', 3), ('LCOSTA', 4),
    ('CONSULTOR', 1),
    ('RALMEIDA', 1);
