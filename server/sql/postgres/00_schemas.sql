-- The host's database objects on a PostgreSQL server: the six schemas of the Oracle
-- database the module was written for. PostgreSQL has schemas but no packages: a package
-- function schema.package.function is the function schema.package__function. Made before the
-- tables of the definition (server/sql/definition).

CREATE SCHEMA korvu;
CREATE SCHEMA korvu_fis;
CREATE SCHEMA korvu_ger;
CREATE SCHEMA korvu_rh;
CREATE SCHEMA korvu_man;
CREATE SCHEMA korvu_mat;
