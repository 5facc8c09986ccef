-- Tables private to one connection (the database session), created when it opens.

-- The host's session hand-off rows, consumed by the plug-in on the same connection.
CREATE TEMP TABLE IF NOT EXISTS korvu__korvu_session (
    NAME VARCHAR2(100) NOT NULL,
    C_VALUE VARCHAR2(4000),
    N_VALUE NUMBER,
    D_VALUE DATE,
    CONSTRAINT CK_LEN_KORVU_SESSION_NAME CHECK (length(NAME) <= 100),
    CONSTRAINT CK_LEN_KORVU_SESSION_C_VALUE CHECK (length(C_VALUE) <= 4000)
);

-- Accounting inconsistencies recorded for this session's last rejected operation.
CREATE TEMP TABLE IF NOT EXISTS korvu_fis__inconsistencia_contabilizacao (
    CODIGO_EMPRESA NUMBER(4),
    DATA DATE,
    CHAVE NUMBER(12),
    ESPECIE VARCHAR2(60),
    DOCUMENTO VARCHAR2(60),
    DESCRICAO_ERRO VARCHAR2(4000),
    USUARIO VARCHAR2(30),
    CONSTRAINT CK_LEN_INCONSISTENCIA_CONTABILIZACAO_ESPECIE CHECK (length(ESPECIE) <= 60),
    CONSTRAINT CK_LEN_INCONSISTENCIA_CONTABILIZACAO_DOCUMENTO CHECK (length(DOCUMENTO) <= 60),
    CONSTRAINT CK_LEN_INCONSISTENCIA_CONTABILIZACAO_DESCRICAO_ERRO
        CHECK (length(DESCRICAO_ERRO) <= 4000),
    CONSTRAINT CK_LEN_INCONSISTENCIA_CONTABILIZACAO_USUARIO CHECK (length(USUARIO) <= 30)
);
