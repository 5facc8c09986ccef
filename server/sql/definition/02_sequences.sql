-- Numbers handed out once and never again, even by a transaction that is undone.
CREATE SEQUENCE korvu_mat.sq_solicitacao_compra;
CREATE SEQUENCE korvu_mat.sq_solicitacao_compra_anexos;
