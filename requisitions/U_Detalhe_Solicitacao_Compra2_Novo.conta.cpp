// TF_Detalhe_Solicitacao_Compra2_Novo: "Classificação Consumo", the ledger account (or
// commitment) and the cost object.

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "requisitions/Consultas.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.helpers.h"

#include <cmath>

namespace korvu {

using namespace ui;
using namespace detalhe_solicitacao;

namespace {

// Checks the account (or commitment) and the cost object of the current requisition row, and fills
// them where the rules leave one answer. A typed code is checked by the exit handler of its edit;
// a code picked with a search button is stored in the row and sent through that same handler. When
// plano_contas_unificado is 1 the code is a ledger account, which also decides whether the cost
// object is fixed, free or empty; otherwise it is a commitment. The form's queries are shared, so
// each use closes them before setting parameters. Q_ContaContabil stays open after
// verifica_conta_contabil because the cost object search reads it.
const char* const kSqlObjetoCusto[] = {
    "SELECT /*PRG #1597*/ Codigo_Objeto_Custo FROM KORVU_GER.Objeto_Custo",
    "WHERE Codigo_Objeto_Custo = :objeto",
};

const char* const kSqlObjetoCustoAtivo[] = {
    "SELECT /*PRG #1597*/ ativo from KORVU_ger.objeto_custo",
    "where codigo_objeto_custo = :codigo_objeto_custo ",
};

const char* const kSqlEmpenho[] = {
    "SELECT /*PRG #1597*/ Codigo_Empenho FROM KORVU_GER.Empenho",
    "WHERE Codigo_Empenho = :empenho",
};

const char* const kSqlEmpenhoAtivo[] = {
    " Select /*PRG #1597*/ ativo from korvu_ger.empenho ",
    "  Where codigo_empenho = :codigo_empenho ",
};

const char* const kSqlFamiliaGrupo[] = {
    "SELECT /*PRG #1597*/ codigo_familia, codigo_grupo FROM KORVU_MAT.Material",
    "WHERE codigo_material = :cod_material",
};

// UPPER on both sides makes the letter case of the login irrelevant. The quoted alias is the field
// name VerificaPermissaoEmpenho reads.
const char* const kSqlPermissaoEmpenho[] = {
    "SELECT /*PRG #1597*/ f.alterar_empenho_solicit_compra \"Empenho\"",
    "  FROM korvu_rh.funcionario f ",
    " WHERE UPPER(f.Username) = UPPER(:username) ",
};

} // namespace

// Visibility is more than looks: DBEdit14Exit, DBEdit12Exit and ExigeContaESolicitante skip their
// account and cost object checks while the box is hidden.
void TF_Detalhe_Solicitacao_Compra2_Novo::MostraClassificacao(bool visivel) {
    GroupBox1->SetVisible(visivel);
    // The height is worked out from the constant, not from the current height, so hiding the box
    // twice in a row does not shrink the form twice.
    SetHeight(visivel ? kAlturaComClassificacao : kAlturaComClassificacao - GroupBox1->Height());
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, SpeedButton5);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12KeyDown(TObject*, TKey& Key, TShiftState) {
    // The key must obey the button: ObjetoCustoEditavel disables SpeedButton4 when the account
    // leaves no choice, and without this test the keyboard would still open the search.
    if (SpeedButton4->Enabled())
        AbreSeF3(Key, SpeedButton4);
}

// --- Ledger account and cost object ----------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::ContaAutomatica(const db::TQuery& material) {
    // Proposes an account for a material whose row is passed in with its family, group and code. A
    // direct-application requisition gets one only when CONTADOR is 0 for the group and exactly
    // one account is permitted; any other requisition takes the first permitted account, or 0 when
    // there is none.
    const Variant familia = material.FieldByName("codigo_familia").Value();
    const Variant grupo = material.FieldByName("codigo_grupo").Value();
    Q_Checagem->Close();
    ParametroFloat(*Q_Checagem, "familia", familia);
    ParametroFloat(*Q_Checagem, "grupo", grupo);
    Q_Checagem->Open();
    const bool grupoSemContas = Q_Checagem->FieldByName("CONTADOR").AsInteger() == 0;
    Q_Checagem->Close();
    // With accounts counted for the group, a direct-application requisition is left as it is, so
    // the choice stays with the user.
    if (!grupoSemContas && AplicacaoDireta())
        return;

    AbreContasPermitidas("", familia, grupo, material.FieldByName("codigo_material").Value(),
                         Variant::Null());
    db::TQuery& contas = *Q_Verifica_conta_contabil;
    // The code is read before Next moves the cursor off the first record.
    const double primeira = contas.IsEmpty() ? 0 : contas.FieldByName("CÓDIGO").AsFloat();
    bool umaSo = false;
    if (!contas.IsEmpty()) {
        // Stepping once tells one account from several without counting them: with one record Next
        // reaches the end and umaSo is true, with two it lands on the second and umaSo stays
        // false.
        contas.Next();
        umaSo = contas.Eof();
    }
    contas.Close();
    if (!umaSo && AplicacaoDireta())
        return;
    Row().FieldByName("CODIGO_EMPENHO").SetAsFloat(primeira);
    // Running the exit handler gives the proposed account the same checks and description as a
    // typed one.
    DBEdit14Exit(DBEdit14);
}

// Opens the list of accounts permitted for the row's company and the given group, family and
// material, and leaves it open: the caller reads the result and closes the query. A null argument
// becomes a null parameter.
void TF_Detalhe_Solicitacao_Compra2_Novo::AbreContasPermitidas(const std::string& filtro,
                                                               const Variant& familia,
                                                               const Variant& grupo,
                                                               const Variant& material,
                                                               const Variant& empenho) {
    db::TQuery& contas = *Q_Verifica_conta_contabil;
    contas.Close();
    // The query is reused with and without the filter, so this line is written on each call; an
    // empty text takes out the filter of an earlier call. It comes before the parameters because
    // CODIGO_EMPENHO exists only while the filter is in the text.
    contas.SQL().Put(kLinhaFiltroConta, filtro);
    const auto inteiro = [&](const char* nome, const Variant& valor) {
        db::TParam& param = contas.ParamByName(nome);
        // The type is set ahead of the branch so that a null parameter is declared as an integer
        // too.
        param.SetDataType(db::ftInteger);
        if (valor.IsNullOrEmpty())
            param.Clear();
        else
            param.SetAsInteger(static_cast<std::int64_t>(std::llround(valor.AsFloat())));
    };
    inteiro("CODIGO_EMPRESA", Row().FieldByName("CODIGO_EMPRESA").Value());
    inteiro("CODIGO_GRUPO", grupo);
    inteiro("CODIGO_FAMILIA", familia);
    inteiro("codigo_material", material);
    if (!filtro.empty())
        ParametroFloat(contas, "CODIGO_EMPENHO", empenho);
    contas.Open();
}

// Returns the family first and the group second. With no material typed both are null and no query
// is run.
std::pair<Variant, Variant> TF_Detalhe_Solicitacao_Compra2_Novo::FamiliaGrupoDoMaterial() const {
    const std::string texto = Trim(DBEdit2->Text());
    if (texto.empty())
        return {Variant::Null(), Variant::Null()};
    auto query = NovaConsulta(kSqlFamiliaGrupo);
    ParametroInteiro(*query, "cod_material", texto);
    query->Open();
    return {query->FieldByName("codigo_familia").Value(),
            query->FieldByName("codigo_grupo").Value()};
}

// Checks run from general to specific: the code exists, it is active, and it suits the material.
// Empty text or a hidden box ends the check at once, so a missing account is caught by
// ExigeContaESolicitante and not here.
void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14Exit(TObject*) {
    const std::string texto = Trim(DBEdit14->Text());
    if (texto.empty() || !GroupBox1->Visible())
        return;
    const bool unificado = plano_contas_unificado == 1;
    db::TQuery& row = Row();

    auto existe = NovaConsulta(kSqlEmpenho);
    ParametroInteiro(*existe, "empenho", texto);
    existe->Open();
    if (existe->IsEmpty()) {
        Label18->SetCaption("");
        Recusa(DBEdit14, unificado ? "Conta contábil inexistente !" : "Empenho Inexistente !");
    }
    Descreve(Label18, BuscaValor("KORVU_GER.EMPENHO", "descricao", "codigo_empenho", "", texto));
    // This may put the row in edit mode and may set or clear its cost object, so leaving the
    // account edit can change more than the account.
    if (unificado)
        verifica_conta_contabil(row.FieldByName("CODIGO_EMPENHO").AsFloat());

    auto ativo = NovaConsulta(kSqlEmpenhoAtivo);
    ativo->ParamByName("codigo_empenho").SetAsString(texto);
    ativo->Open();
    // Only a record found with ativo 0 is refused here; DBEdit12Exit is stricter and also refuses
    // when no record comes back.
    if (!ativo->IsEmpty() && ativo->FieldByName("ativo").AsInteger() == 0)
        Recusa(DBEdit14, "Empenho Desativado!!", mtWarning);

    if (!unificado) {
        const auto [familia, grupo] = FamiliaGrupoDoMaterial();
        // For a commitment, the family, group and commitment together may point to a cost object,
        // which then serves as a default.
        Q_Checagem3->Close();
        ParametroFloat(*Q_Checagem3, "familia", familia);
        ParametroFloat(*Q_Checagem3, "grupo", grupo);
        ParametroFloat(*Q_Checagem3, "empenho", StrToFloat(texto));
        Q_Checagem3->Open();
        const Variant fixo = Q_Checagem3->IsEmpty()
                                 ? Variant::Null()
                                 : Q_Checagem3->FieldByName("CODIGO_OBJETO_CUSTO").Value();
        Q_Checagem3->Close();
        db::TField& objeto = row.FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO");
        // The default goes in only while the row has no cost object, so one already chosen is
        // never overwritten. DBEdit12Exit then checks it and shows its description.
        if (!fixo.IsNullOrEmpty() && objeto.IsNull()) {
            objeto.SetValue(fixo);
            DBEdit12Exit(DBEdit12);
        }
    } else if (AplicacaoDireta()) {
        const auto [familia, grupo] = FamiliaGrupoDoMaterial();
        const std::string codigo = Trim(DBEdit2->Text());
        const Variant material =
            codigo.empty() ? Variant::Null() : Variant(static_cast<double>(StrToInt(codigo)));
        // The filter narrows the permitted accounts to the typed one, so an empty result means it
        // is not permitted.
        AbreContasPermitidas(kFiltroConta, familia, grupo, material, StrToFloat(texto));
        const bool permitida = !Q_Verifica_conta_contabil->IsEmpty();
        Q_Verifica_conta_contabil->Close();
        if (!permitida) {
            // The list is opened again without the filter because RecusaConta picks its message
            // from what the unfiltered list holds.
            AbreContasPermitidas("", familia, grupo, material, Variant::Null());
            RecusaConta();
        }
    }
}

// Expects Q_Verifica_conta_contabil to be open without the account filter, and closes it. No
// records, a first record with MENSAGEM \"1\" and a first record with another value lead to three
// different messages.
void TF_Detalhe_Solicitacao_Compra2_Novo::RecusaConta() {
    db::TQuery& contas = *Q_Verifica_conta_contabil;
    std::string mensagem;
    if (contas.IsEmpty())
        mensagem = "Código conta contábil informado não existe";
    else if (contas.FieldByName("MENSAGEM").AsString() == "1")
        mensagem =
            "Conta contábil inválida para o material informado (Material: " + DBEdit4->Text() +
            ").\r\nSó serão permitidas o uso das contas contábeis " +
            "configuradas na aba \"Consumo\" do cadastro do grupo deste material(Grupo: " +
            DBEdit9->Text() + ").";
    else
        mensagem = "Conta contábil inválida para esta empresa";
    // The message is complete by now; closing earlier would lose the record it is chosen from.
    contas.Close();
    Label18->SetCaption("");
    Recusa(DBEdit14, mensagem, mtWarning);
}

// Builds the search text for SpeedButton5Click. DBEdit2 must hold a number, which is why the
// caller turns an empty material away first. Both variants return the description in column one
// and the code in column two, as the caller's ResultField of 2 needs.
std::vector<std::string> TF_Detalhe_Solicitacao_Compra2_Novo::SqlPesquisaConta() const {
    const double material = StrToFloat(Trim(DBEdit2->Text()));
    auto familiaGrupo = NovaConsulta(kSqlFamiliaGrupo);
    ParametroFloat(*familiaGrupo, "cod_material", material);
    familiaGrupo->Open();
    if (plano_contas_unificado != 1)
        return {"SELECT /*PRG #1597*/ DESCRICAO \"Descrição\", CODIGO_EMPENHO \"Código\"",
                "  FROM KORVU_GER.EMPENHO", " WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1",
                "   AND TRIM(UPPER(DESCRICAO)) LIKE TRIM(UPPER(:WORDSEARCH))"};

    // The values are written straight into the SQL text, so a null has to become the word NULL to
    // keep the statement valid. Only numbers pass through here.
    const auto numero = [](const Variant& valor) {
        return valor.IsNullOrEmpty() ? std::string("NULL") : FloatToStr(valor.AsFloat());
    };
    const std::string empresa = numero(Row().FieldByName("CODIGO_EMPRESA").Value());
    std::vector<std::string> sql = {"SELECT /*PRG #1597*/ T.\"Descrição\", T.\"Código\"",
                                    "  FROM ("};
    // The values are matched by position: company twice, then group, family and material. Changing
    // their order would compare a code with the wrong column without raising an error.
    for (const std::string& linha : SqlContasPermitidas(
             {empresa, empresa, numero(familiaGrupo->FieldByName("codigo_grupo").Value()),
              numero(familiaGrupo->FieldByName("codigo_familia").Value()), FloatToStr(material)},
             "Descrição", "Código", true))
        sql.push_back("       " + linha);
    sql.push_back("       ) T");
    return sql;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton5Click(TObject*) {
    Foca(DBEdit14);
    if (Trim(DBEdit2->Text()).empty()) {
        MessageDlg("Informe o material antes de pesquisar a conta.", mtWarning, {mbOK});
        Abort();
    }
    TPesquisaGeracao1 pesquisa;
    pesquisa.Query = SqlPesquisaConta();
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    // Escolhe stores the choice and runs the edit's exit handler, so a picked account is checked
    // like a typed one.
    Escolhe(PesquisaGlobal(pesquisa), "CODIGO_EMPENHO", DBEdit14);
}

// Existence and active state are checked separately, each with its own message. As in
// DBEdit14Exit, empty text or a hidden box means nothing is checked.
void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12Exit(TObject*) {
    const std::string texto = Trim(DBEdit12->Text());
    if (texto.empty() || !GroupBox1->Visible())
        return;
    auto existe = NovaConsulta(kSqlObjetoCusto);
    ParametroInteiro(*existe, "objeto", texto);
    existe->Open();
    if (!existe->IsEmpty()) {
        Descreve(Label17, BuscaValor("KORVU_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo",
                                     "", texto));
    } else {
        MessageDlg("Objeto de Custo Inexistente !", mtError, {mbOK});
        Foca(DBEdit12);
        Label17->SetCaption("");
    }
    auto ativo = NovaConsulta(kSqlObjetoCustoAtivo);
    ativo->ParamByName("codigo_objeto_custo").SetAsString(texto);
    ativo->Open();
    // No record counts as inactive, so an unknown code that got past the first message is refused
    // here.
    if (ativo->IsEmpty() || ativo->FieldByName("Ativo").AsInteger() == 0)
        Recusa(DBEdit12, "Objeto de Custo não esta Ativo!!", mtWarning);
}

std::vector<std::string>
TF_Detalhe_Solicitacao_Compra2_Novo::SqlPesquisaObjetoCusto(bool porConta) {
    // Two sources are joined: cost objects linked to the user through Objeto_Custo_Funcionario and
    // the one on the user's own employee record. UNION drops a cost object found in both. The
    // parameters repeat under the same names, so binding by name once serves both halves.
    std::vector<std::string> sql = {
        "SELECT /*PRG #1597*/ DISTINCT T.\"Descrição\", T.\"Objeto de Custo\"",
        "  FROM (SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Objeto de Custo\"",
        "          FROM KORVU_GER.Objeto_Custo_Funcionario OF2, KORVU_RH.Funcionario F,",
        "               KORVU_GER.Objeto_Custo O",
        "         WHERE OF2.Codigo_Funcionario = F.Codigo_Funcionario",
        "           AND O.Codigo_Objeto_Custo = OF2.Codigo_Objeto_Custo",
        "           AND F.UserName = :username",
        "           AND O.Descricao like :wordsearch",
        "           AND O.Ativo = 1",
        "        UNION",
        "        SELECT O.Descricao, O.Codigo_Objeto_Custo",
        "          FROM KORVU_RH.Funcionario F, KORVU_GER.Objeto_Custo O",
        "         WHERE O.Codigo_Objeto_Custo = F.Codigo_Objeto_Custo",
        "           AND F.UserName = :username",
        "           AND O.Descricao like :wordsearch",
        "           AND O.Ativo = 1) T",
    };
    // The restriction works on the joined result T, so it covers both sources. It adds the
    // parameter codigo_conta_contabil, which the caller must supply whenever it passes true.
    if (porConta) {
        sql.push_back("   where exists (select 1 from korvu_fis.conta_contabil_objeto_custo co ");
        sql.push_back("                where co.codigo_objeto_custo = T.\"Objeto de Custo\" ");
        sql.push_back("                  and co.codigo_conta_contabil = :codigo_conta_contabil) ");
    }
    return sql;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton4Click(TObject*) {
    Foca(DBEdit12);
    const bool unificado = plano_contas_unificado == 1;
    if (unificado)
        verifica_conta_contabil(Row().FieldByName("CODIGO_EMPENHO").AsFloat());
    // The search is narrowed to the account's cost objects only when it has several: with 3 the
    // user picks among those, with 0 or 1 every active cost object linked to the user is offered.
    const bool porConta = unificado && !Q_ContaContabil->IsEmpty() &&
                          Q_ContaContabil->FieldByName("possui_objeto_custo").AsInteger() > 1;
    TPesquisaGeracao1 pesquisa;
    pesquisa.Query = SqlPesquisaObjetoCusto(porConta);
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    pesquisa.Params.emplace_back("username", UsuarioAtual());
    if (porConta)
        pesquisa.Params.emplace_back("codigo_conta_contabil",
                                     Q_ContaContabil->FieldByName("codigo_conta_contabil").Value());
    Escolhe(PesquisaGlobal(pesquisa), "CODIGO_OBJETO_CUSTO_ORCAMENTO", DBEdit12);
}

// Fits the cost object to the account. With possui_centro_custo and possui_objeto_custo both 1 it
// is filled in and closed to typing; with 1 and 3, or 2 and 1, the user chooses; with
// possui_centro_custo 0 it is cleared and closed.
void TF_Detalhe_Solicitacao_Compra2_Novo::verifica_conta_contabil(double codigo_empenho) {
    db::TQuery& row = Row();
    db::TQuery& conta = *Q_ContaContabil;
    conta.Close();
    ParametroFloat(conta, "codigo_empenho", codigo_empenho);
    ParametroFloat(conta, "codigo_empresa", row.FieldByName("CODIGO_EMPRESA").Value());
    conta.Open();
    // The branches below may write to the row, and a dataset accepts that only in an editing
    // state.
    if (!Editando(row))
        row.Edit();
    // A missing account record or a null field counts as 0, so an unknown account ends in the
    // branch that clears the cost object.
    const auto numero = [&](const char* campo) {
        return conta.IsEmpty() || conta.FieldByName(campo).IsNull()
                   ? 0
                   : conta.FieldByName(campo).AsInteger();
    };
    const std::int64_t centroCusto = numero("possui_centro_custo");
    db::TField& objeto = row.FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO");
    if (centroCusto == 1 && numero("possui_objeto_custo") == 1) {
        objeto.SetValue(conta.FieldByName("codigo_objeto_custo").Value());
        Descreve(Label17, conta.FieldByName("descricao").Value());
        ObjetoCustoEditavel(false);
    } else if (centroCusto != 0) {
        ObjetoCustoEditavel(true);
    } else {
        objeto.Clear();
        Label17->SetCaption("");
        ObjetoCustoEditavel(false);
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::ObjetoCustoEditavel(bool editavel) {
    // A locked requisition keeps its cost object whatever the account allows.
    SpeedButton4->SetEnabled(editavel && DBEdit12->Enabled());
    // Read-only is used and not Enabled, because the line above reads Enabled as the sign of a
    // locked requisition; disabling the edit here would keep the button off for good.
    DBEdit12->SetReadOnly(!editavel);
}

// Leaves the account open to change only for a user whose employee record holds 1; no record means
// no permission. It must run after HabilitaEdicao(true), which would otherwise enable the edit and
// its button again.
void TF_Detalhe_Solicitacao_Compra2_Novo::VerificaPermissaoEmpenho() {
    auto query = NovaConsulta(kSqlPermissaoEmpenho);
    query->ParamByName("username").SetAsString(UsuarioAtual());
    query->Open();
    const bool pode = !query->IsEmpty() && query->FieldByName("Empenho").AsInteger() == 1;
    for (TControl* control :
         std::initializer_list<TControl*>{Label15, Label18, DBEdit14, SpeedButton5})
        control->SetEnabled(pode);
}

} // namespace korvu
