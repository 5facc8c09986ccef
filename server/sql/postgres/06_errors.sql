-- KORVU.PKG_ERRO.MENSAGEM_ERRO(m): the Portuguese wording of the database's messages found
-- anywhere in m, the same as the embedded server gives for its own: unique key, missing value,
-- foreign key, value too large, another rule, a busy database, an unknown column, a lost
-- connection, a record another user deleted meanwhile, a file the system could not write.
-- The driver reports the server's refusals in Oracle's words (ORA-00001 and the others
-- below), naming the constraint or the column; any other message is returned unchanged, NULL
-- for NULL.

-- The columns of a unique index or constraint, in key order, upper case and joined by ", ";
-- the table it belongs to through p_tabela. NULL when there is none of that name.
CREATE FUNCTION korvu.pkg_erro__colunas_da_chave(
    p_esquema TEXT, p_nome TEXT, OUT p_tabela TEXT, OUT p_colunas TEXT)
LANGUAGE sql STABLE AS $$
    SELECT upper(N.nspname) || '.' || upper(T.relname),
           (SELECT string_agg(upper(A.attname), ', ' ORDER BY A.posicao)
              FROM (SELECT AT.attname,
                           coalesce(array_position(X.indkey::int2[], AT.attnum), 1000 + AT.attnum)
                               AS posicao
                      FROM pg_catalog.pg_attribute AT
                     WHERE AT.attrelid = T.oid AND AT.attnum > 0
                       AND (AT.attnum = ANY (X.indkey::int2[])
                            OR EXISTS (SELECT 1 FROM pg_catalog.pg_depend D
                                        WHERE D.objid = I.oid AND D.refobjid = T.oid
                                          AND D.refobjsubid = AT.attnum))) A)
      FROM pg_catalog.pg_class I
      JOIN pg_catalog.pg_namespace N ON N.oid = I.relnamespace
      JOIN pg_catalog.pg_index X ON X.indexrelid = I.oid
      JOIN pg_catalog.pg_class T ON T.oid = X.indrelid
     WHERE N.nspname = lower(p_esquema) AND I.relname = lower(p_nome);
$$;

-- The table that holds the rule (CHECK constraint) p_nome of schema p_esquema.
CREATE FUNCTION korvu.pkg_erro__tabela_da_regra(p_esquema TEXT, p_nome TEXT) RETURNS TEXT
LANGUAGE sql STABLE AS $$
    SELECT upper(N.nspname) || '.' || upper(T.relname)
      FROM pg_catalog.pg_constraint C
      JOIN pg_catalog.pg_class T ON T.oid = C.conrelid
      JOIN pg_catalog.pg_namespace N ON N.oid = T.relnamespace
     WHERE N.nspname = lower(p_esquema) AND C.conname = lower(p_nome)
     LIMIT 1;
$$;

CREATE FUNCTION korvu.pkg_erro__mensagem_erro(p_mensagem TEXT) RETURNS TEXT
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_partes TEXT[];
    v_tabela TEXT;
    v_colunas TEXT;
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;

    v_partes := regexp_match(p_mensagem, 'ORA-00001: unique constraint \(([^.()]+)\.([^()]+)\) violated');
    IF v_partes IS NOT NULL THEN
        SELECT K.p_tabela, K.p_colunas INTO v_tabela, v_colunas
          FROM korvu.pkg_erro__colunas_da_chave(v_partes[1], v_partes[2]) K;
        IF v_tabela IS NULL OR v_colunas IS NULL THEN
            RETURN 'Registro duplicado: já existe um registro com os mesmos valores ('
                   || v_partes[1] || '.' || v_partes[2] || ').';
        END IF;
        RETURN 'Registro duplicado: já existe em ' || v_tabela
               || ' um registro com os mesmos valores de ' || v_colunas || '.';
    END IF;

    v_partes := regexp_match(p_mensagem,
        'ORA-014(?:00: cannot insert NULL into|07: cannot update) \("([^"]*)"\."([^"]*)"\."([^"]*)"\)');
    IF v_partes IS NOT NULL THEN
        RETURN 'Campo obrigatório não preenchido: ' || v_partes[3] || ' ('
               || v_partes[1] || '.' || v_partes[2] || ').';
    END IF;

    IF p_mensagem ~ 'ORA-0229[12]: integrity constraint' THEN
        RETURN 'Operação não permitida: o registro faz referência a um cadastro que não existe, '
               || 'ou existem outros registros que dependem dele.';
    END IF;

    v_partes := regexp_match(p_mensagem,
        'ORA-12899: value too large for column "([^"]*)"\."([^"]*)"\."([^"]*)" \((?:actual: [0-9]+, )?maximum: ([0-9]+)\)');
    IF v_partes IS NOT NULL THEN
        RETURN 'Valor grande demais para o campo ' || v_partes[3] || ' (' || v_partes[1] || '.'
               || v_partes[2] || '): o máximo é de ' || v_partes[4]
               || CASE WHEN v_partes[4] = '1' THEN ' caractere.' ELSE ' caracteres.' END;
    END IF;

    v_partes := regexp_match(p_mensagem, 'ORA-02290: check constraint \(([^.()]+)\.([^()]+)\) violated');
    IF v_partes IS NOT NULL THEN
        v_tabela := korvu.pkg_erro__tabela_da_regra(v_partes[1], v_partes[2]);
        RETURN 'Valor não permitido: a regra ' || v_partes[2]
               || coalesce(' de ' || v_tabela, '') || ' não foi atendida.';
    END IF;

    IF p_mensagem ~ 'ORA-000(54|60):' THEN
        RETURN 'O banco de dados está ocupado com a operação de outro usuário. Aguarde alguns '
               || 'instantes e tente novamente.';
    END IF;

    v_partes := coalesce(
        regexp_match(p_mensagem, 'ORA-00942: table or view ((?:"[^"]*"\.)*"[^"]*") does not exist'),
        regexp_match(p_mensagem, 'ORA-04043: object ([^\s]+) does not exist'));
    IF v_partes IS NOT NULL THEN
        RETURN 'Tabela ou visão inexistente: ' || replace(v_partes[1], '"', '') || '.';
    END IF;

    v_partes := coalesce(regexp_match(p_mensagem, 'no such column: *([^\r\n]*[^\s])'),
                         regexp_match(p_mensagem, 'column "([^"]*)"[^\r\n]* does not exist'),
                         regexp_match(p_mensagem, 'ORA-00904: ((?:"[^"]*"\.)*"[^"]*"): invalid identifier'));
    IF v_partes IS NOT NULL THEN
        RETURN 'Coluna inexistente: ' || upper(replace(v_partes[1], '"', '')) || '.';
    END IF;

    IF p_mensagem ~ ('no connection to the server|server closed the connection unexpectedly'
                     || '|terminating connection due to administrator command'
                     || '|could not receive data from server|could not send data to server') THEN
        RETURN 'A conexão com o servidor do banco de dados foi perdida. Verifique a rede e o '
               || 'servidor e tente novamente.';
    END IF;

    IF strpos(p_mensagem, 'Update failed: the modify statement changed no record') > 0 THEN
        RETURN 'O registro não foi gravado: ele não existe mais no banco de dados (outro usuário '
               || 'o excluiu enquanto era editado). Atualize a lista (F9).';
    END IF;
    IF strpos(p_mensagem, 'Update failed: the delete statement changed no record') > 0 THEN
        RETURN 'O registro não foi excluído: ele não existe mais no banco de dados (outro '
               || 'usuário já o excluiu). Atualize a lista (F9).';
    END IF;

    -- The system's reason a file could not be written, after its path: the last one found.
    v_partes := regexp_match(p_mensagem,
        '^(.*): (Is a directory|Permission denied|No space left on device'
        || '|No such file or directory|Read-only file system)(.*)$', 's');
    IF v_partes IS NOT NULL THEN
        RETURN v_partes[1] || ': ' || CASE v_partes[2]
            WHEN 'Is a directory' THEN 'já existe uma pasta com esse nome'
            WHEN 'Permission denied' THEN 'permissão negada'
            WHEN 'No space left on device' THEN 'não há espaço livre no disco'
            WHEN 'No such file or directory' THEN 'a pasta ou o arquivo não existe'
            ELSE 'o disco não permite gravar' END || v_partes[3] || '.';
    END IF;

    RETURN p_mensagem;
END $$;
