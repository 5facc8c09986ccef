-- The host's database objects on a PostgreSQL server: the six schemas of the Oracle
-- database the module was written for. PostgreSQL has schemas but no packages: a package
-- function schema.package.function is the function schema.package__function.

CREATE SCHEMA korvu;
CREATE SCHEMA korvu_fis;
CREATE SCHEMA korvu_ger;
CREATE SCHEMA korvu_rh;
CREATE SCHEMA korvu_man;
CREATE SCHEMA korvu_mat;

-- Numbers handed out once and never again, even by a transaction that is undone.
CREATE SEQUENCE korvu_mat.sq_solicitacao_compra;
CREATE SEQUENCE korvu_mat.sq_solicitacao_compra_anexos;
