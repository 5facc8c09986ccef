-- Demo: purchase processes, with and without orders, and the order history that gives
-- last prices and pending deliveries.

INSERT INTO korvu_mat__processo_compra (ANO_PROCESSO, NUMERO_PROCESSO, CODIGO_EMPRESA,
    DATA_ABERTURA, DESCRICAO) VALUES
    (demo_ano(-300), 88, 1, demo_data(-300, 9, 0), 'Fixadores e material de limpeza'),
    (demo_ano(-200), 95, 1, demo_data(-200, 9, 0), 'Fixadores e ferramentas'),
    (demo_ano(-150), 97, 1, demo_data(-150, 9, 0), 'Ferramentas manuais'),
    (demo_ano(-45), 101, 1, demo_data(-45, 10, 0), 'Compra de EPIs - reposição trimestral'),
    (demo_ano(-30), 102, 1, demo_data(-30, 10, 0), 'Lubrificantes - manutenção preventiva'),
    (demo_ano(-22), 103, 3, demo_data(-22, 10, 0), 'Embalagens e utensílios do frigorífico'),
    (demo_ano(-12), 104, 1, demo_data(-12, 10, 0), 'Fixadores para a parada de manutenção'),
    (demo_ano(-6), 105, 2, demo_data(-6, 10, 0), 'Reposição de EPIs da filial Contagem');

INSERT INTO korvu_mat__ordem_compra (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA,
    DATA_EMISSAO, NOME_FORNECEDOR, SITUACAO) VALUES
    (demo_ano(-300), 88, 1, demo_data(-295, 15, 0), 'Parafusos & Fixadores Ltda', 'E'),
    (demo_ano(-200), 95, 1, demo_data(-196, 15, 0), 'Parafusos & Fixadores Ltda', 'E'),
    (demo_ano(-150), 97, 1, demo_data(-148, 15, 0), 'Ferramentas Mineiras Ltda', 'C'),
    (demo_ano(-45), 101, 1, demo_data(-38, 14, 0), 'EPI Brasil Comércio de Equipamentos Ltda',
        'A'),
    (demo_ano(-30), 102, 1, demo_data(-24, 14, 0), 'Lubrificantes Minas Gerais Ltda', 'A'),
    (demo_ano(-22), 103, 3, demo_data(-16, 14, 0), 'Embalagens Sul Ltda', 'A');

INSERT INTO korvu_mat__item_ordem_compra (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,
    CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO) VALUES
    (9010, demo_ano(-300), 88, 1001, 2000, 2000, 0.42),
    (9011, demo_ano(-300), 88, 1002, 2000, 2000, 0.18),
    (9012, demo_ano(-300), 88, 1050, 20, 20, 38.90),
    (9013, demo_ano(-200), 95, 1001, 1000, 1000, 0.45),
    (9014, demo_ano(-200), 95, 1040, 10, 10, 27.30),
    (9015, demo_ano(-150), 97, 1040, 5, 0, 99.99),
    (9001, demo_ano(-45), 101, 1010, 120, 120, 18.90),
    (9002, demo_ano(-45), 101, 1012, 20, 8, 89.50),
    (9003, demo_ano(-30), 102, 1020, 6, 0, 412.00),
    (9004, demo_ano(-30), 102, 1021, 15, 15, 32.40),
    (9005, demo_ano(-22), 103, 1100, 40, 0, 145.00),
    (9006, demo_ano(-22), 103, 1101, 12, 12, 57.80);
