// The save rules of a requisition: Q_Solicitacao_CompraBeforePost runs them in order when the
// detail screen posts the list's row, inside its save transaction.

#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include "host/DatabaseRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/dialogs/Dialogs.h"
#include "requisitions/Consultas.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include <vector>

namespace korvu {

using namespace ui;

namespace {

// Step 3 (write-off mode): the material is one the user may request from that warehouse. The
// name is selected too, as the rows are ordered by it; the outer-joined address comes right
// after the stock it belongs to.
const char* const kSqlMaterialAlmoxarifado[] = {
    "SELECT /*PRG #1597*/ DISTINCT M.codigo_familia, M.codigo_grupo, M.codigo_material,",
    "       E.codigo_almoxarifado, nvl(M.aplicacao_direta,0)aplicacao_direta, M.tipo_material,",
    "       M.NOME",
    "  FROM KORVU_MAT.V_ALMOXARIFADO A, KORVU_MAT.GRUPO G, KORVU_MAT.GRUPO_USUARIO U,",
    "       KORVU_MAT.MATERIAL M, KORVU_MAT.ESTOQUE E, KORVU_MAT.ENDERECO_ALMOXARIFADO EA",
    " WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO",
    "   AND E.ID_ENDERECO_ALMOXARIFADO = EA.ID_ENDERECO_ALMOXARIFADO(+)",
    "   AND E.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
    "   AND M.CODIGO_FAMILIA = G.CODIGO_FAMILIA",
    "   AND M.CODIGO_GRUPO = G.CODIGO_GRUPO",
    "   AND G.CODIGO_FAMILIA = U.CODIGO_FAMILIA",
    "   AND G.CODIGO_GRUPO = U.CODIGO_GRUPO",
    "   AND M.CODIGO_MATERIAL = :COD_MATERIAL",
    "   AND U.USUARIO = TRIM(USER)",
    "   AND G.ATIVO = 1",
    "   AND U.SOLICITA_COMPRA = 1",
};
// Optional condition that MaterialDoAlmoxarifado inserts for a stock requisition (TIPO 1). The nvl
// makes a material with no aplicacao_direta count as 0, so it still qualifies.
const char* const kSqlSoEstoque = " AND nvl(M.APLICACAO_DIRETA,0) = 0";
// Kept apart from the main text because ORDER BY must end the statement: the optional stock
// condition has to go in before these lines.
const char* const kSqlMaterialAlmoxarifadoFim[] = {
    " AND E.CODIGO_ALMOXARIFADO = :codigo_almoxarifado",
    " ORDER BY M.NOME ",
};

// Step 4.1: the ledger account of a stock requisition, from the group (utiliza_grupo_contas 0)
// or from the group's stock account of the company or of its head company (1).
const char* const kSqlContaEstoque[] = {
    "SELECT /*PRG# 2073*/ cc.conta codigo_conta_contabil",
    "  FROM korvu.config_korvu c, korvu_mat.grupo g, korvu_mat.material m,",
    "       korvu_fis.conta_contabil cc",
    " WHERE c.utiliza_grupo_contas = 0",
    "   AND m.codigo_familia = g.codigo_familia",
    "   AND m.codigo_grupo = g.codigo_grupo",
    "   AND cc.codigo_conta_contabil = g.conta_contabil",
    "   AND m.codigo_material = :codigo_material",
    "UNION",
    "SELECT cc.conta codigo_conta_contabil",
    "  FROM korvu_fis.conta_contabil cc, korvu_mat.grupo_conta_contabil gc,",
    "       korvu_mat.material m, korvu.config_korvu c",
    " WHERE c.utiliza_grupo_contas = 1",
    "   AND m.codigo_familia = gc.codigo_familia",
    "   AND m.codigo_grupo = gc.codigo_grupo",
    "   AND cc.codigo_conta_contabil = gc.conta_estoque",
    "   AND m.codigo_material = :codigo_material",
    "   AND (gc.codigo_empresa = :codigo_empresa",
    "        OR :codigo_empresa IN (SELECT f.codigo_empresa_filial FROM korvu_fis.filial f",
    "                                WHERE f.codigo_empresa = gc.codigo_empresa))",
};

// Step 4.2: the cost object of the warehouse.
const char* const kSqlObjetoCustoAlmoxarifado[] = {
    " SELECT /*PRG# 2073*/ codigo_objeto_custo ",
    "  FROM korvu_mat.v_almoxarifado ",
    " WHERE codigo_almoxarifado = :codigo_almoxarifado ",
};

// Step 5: the material's default unit.
const char* const kSqlUnidade[] = {
    "SELECT /*PRG# 2073*/ unidade_medida_conversao unidade_medida FROM "
    "KORVU_MAT.Conversao_Unidade ",
    "WHERE (codigo_material = :material",
    "  AND  unidade_default = 1)",
};

// Step 6: release for purchase, with the server's time for the approval.
const char* const kSqlLiberacao[] = {
    "SELECT /*PRG# 2073*/ SYSDATE Data_Aprovacao, NVL(I.CONFIRMA,0) CONFIRMA_COMPRA, "
    "NVL(I.COMPRA,0) EFETUA_COMPRA, M.Data_visto FROM KORVU_MAT.Material M, "
    "KORVU_MAT.Identificacao I, DUAL",
    "WHERE (I.Codigo_Identificacao = M.Codigo_Identificacao)",
    "  AND (M.Codigo_Material=:material)",
};

// Step 7: the material's family and group, and whether the group is active.
const char* const kSqlGrupo[] = {
    "SELECT /*PRG# 2076*/ F.CODIGO_FAMILIA, F.NOME FAMILIA, G.CODIGO_GRUPO, G.NOME GRUPO, G.ATIVO",
    "  FROM KORVU_MAT.FAMILIA F, KORVU_MAT.GRUPO G, KORVU_MAT.MATERIAL M",
    " WHERE F.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
    "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
    "   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
    "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL",
};

// Step 10: whether the account (a leaf of the company or of its head company) needs a cost
// centre.
const char* const kSqlCentroCusto[] = {
    "SELECT /*PRG# 2073*/ cc.possui_centro_custo ",
    "  FROM korvu_ger.empenho e, korvu_fis.conta_contabil cc",
    " WHERE e.codigo_empenho = cc.conta and e.codigo_empenho = :codigo_empenho",
    "   AND (cc.codigo_empresa = :codigo_empresa",
    "        OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM korvu_fis.filial f",
    "                                  WHERE f.codigo_empresa_filial = :codigo_empresa))",
    "   AND korvu_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0",
};

// Step 11: the user may charge the cost object.
const char* const kSqlPermissaoObjetoCusto[] = {
    "SELECT /*PRG# 2073*/ O.Codigo_Objeto_Custo ",
    "  FROM KORVU_GER.Objeto_Custo_Funcionario O, KORVU_RH.Funcionario F",
    " WHERE F.Codigo_Funcionario = O.Codigo_Funcionario ",
    "   AND O.Codigo_Objeto_Custo = :Codigo_Objeto_Custo ",
    "   AND UPPER(F.UserName) = UPPER(:username) ",
    "UNION ALL ",
    "SELECT U.codigo_objeto_custo FROM KORVU_RH.Funcionario U",
    " WHERE UPPER(U.username) = UPPER(:username) ",
    "   AND U.Codigo_Objeto_Custo = :Codigo_Objeto_Custo ",
};

// Step 13.2: the cost object is allowed for the account.
const char* const kSqlObjetoCustoDaConta[] = {
    "SELECT /*PRG# 2073*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" FROM "
    "KORVU_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 ",
    "   AND EXISTS (SELECT 1 FROM korvu_fis.conta_contabil_objeto_custo co WHERE "
    "co.codigo_objeto_custo = o.codigo_objeto_custo ",
    "                  AND co.codigo_conta_contabil = :codigo_conta_contabil)",
    "   AND O.codigo_objeto_custo = :codigo_objeto_custo",
};

// Step 13.4: the account is an active financial leaf account of the company or of its head
// company.
const char* const kSqlContaFinanceira[] = {
    " SELECT /*PRG #2073*/ E.CODIGO_EMPENHO ",
    "   FROM KORVU_GER.EMPENHO E, KORVU_FIS.CONTA_CONTABIL CC",
    "  WHERE E.ATIVO = 1",
    "    AND E.TIPO_EMPENHO_FINANCEIRO = 1",
    "    AND E.CODIGO_EMPENHO = CC.CONTA",
    "    AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    "         OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F",
    "                                   WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))",
    "    AND KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
    "    AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO",
};

// A pending figure of the detail screen that shows nothing pending.
bool FiguraZero(const std::string& caption) {
    // Compares the caption as text, accepting either decimal separator. Any other text, such as
    // "12,00" but also "0" or an empty caption, counts as something pending and leads to the
    // question in Duplicidade.
    return caption == "0,00" || caption == "0.00";
}

// Treats null and the empty string alike, so an APROVADO holding "" is still open to the automatic
// approval.
bool Vazio(const db::TField& field) {
    return field.IsNull() || field.AsString().empty();
}

// The fourteen steps over one row, in order; each refusal shows its message and aborts.
class RegrasGravacao {
public:
    // Finding the detail screen happens here, so a list without one raises EInvalidOperation
    // before the first step runs and before any column of the row changes.
    RegrasGravacao(TF_Solicitacao_Compra2_Novo& lista, db::TDataSet& row)
        : lista_(lista), row_(row), detalhe_(Detalhe(lista)) {}

    /// Runs the steps in order; a refusal raises EAbort after its message.
    void Executa();

private:
    using Passo = void (RegrasGravacao::*)();
    // Defined after the class, where all the step methods are known; the order of its entries is
    // the order of the rules.
    static const Passo kPassos[];

    // What the detail screen's account rule found for an account.
    struct ContaContabil {
        // The zeros are the answer for an unknown account: neither a cost object nor a cost centre
        // is required. codigoContaContabil is then left unset, which does no harm because it is
        // read only when possuiObjetoCusto is at least 1, and that takes a row that was found.
        std::int64_t possuiObjetoCusto = 0;
        std::int64_t possuiCentroCusto = 0;
        Variant codigoContaContabil;
    };

    // Static because the constructor's initializer list calls it while the object is still being
    // built. It turns the list's pointer into a reference, so the steps need no null check of
    // their own.
    static TF_Detalhe_Solicitacao_Compra2_Novo& Detalhe(TF_Solicitacao_Compra2_Novo& lista) {
        if (lista.Detalhe == nullptr)
            throw EInvalidOperation(lista.Name() + " has no detail screen");
        return *lista.Detalhe;
    }

    // The detail screen's verifica_conta_contabil for the account, and what it loaded into its
    // Q_ContaContabil (nothing required of an account it does not know).
    ContaContabil VerificaContaContabil(double codigoEmpenho) {
        // The result arrives as a side effect: the call loads the detail screen's own
        // Q_ContaContabil, which is read straight afterwards. Nothing that reloads that query may
        // come between the two.
        detalhe_.verifica_conta_contabil(codigoEmpenho);
        const db::TQuery& query = *detalhe_.Q_ContaContabil;
        ContaContabil conta;
        if (query.IsEmpty())
            return conta;
        // A null flag counts as 0, the same as "not required".
        const auto numero = [&](const char* campo) {
            const db::TField& field = query.FieldByName(campo);
            return field.IsNull() ? std::int64_t{0} : field.AsInteger();
        };
        conta.possuiObjetoCusto = numero("possui_objeto_custo");
        conta.possuiCentroCusto = numero("possui_centro_custo");
        conta.codigoContaContabil = query.FieldByName("codigo_conta_contabil").Value();
        return conta;
    }

    // Returns the live field of the row being posted, so a SetValue or Clear through it changes
    // what will be stored and what later steps read.
    db::TField& Campo(const char* nome) { return row_.FieldByName(nome); }
    double Numero(const char* nome) { return Campo(nome).AsFloat(); }
    // A null TIPO is tested first and means not a stock requisition; only the value 1 does.
    bool Estoque() { return !Campo("TIPO").IsNull() && Campo("TIPO").AsInteger() == 1; }
    // The rule depends on the state of the screen: the cost object steps apply only while
    // GroupBox1 of the detail screen is visible. Hiding or showing that box for layout reasons
    // would also switch those checks off or on.
    bool ClassificacaoConsumo() { return detalhe_.GroupBox1->Visible(); }
    bool PlanoUnificado() { return detalhe_.plano_contas_unificado == 1; }

    // The message comes first because Abort raises EAbort, which by convention shows nothing
    // itself. As the function never returns, callers can go on below it as if the refused case
    // were excluded, for example reading columns after an IsEmpty test.
    [[noreturn]] static void Recusa(const std::string& mensagem, TMsgDlgType tipo = mtError) {
        MessageDlg(mensagem, tipo, mbOKOnly);
        Abort();
    }

    // No result is looked at here, so this step stops the save only when ValidaAlmoxarifado
    // raises.
    void Almoxarifado() {
        detalhe_.ValidaAlmoxarifado(Numero("CODIGO_ALMOXARIFADO"), Numero("CODIGO_EMPRESA"),
                                    Numero("CODIGO_MATERIAL"));
    }

    // Comes ahead of the steps that fill columns, so a blocked material is refused while the row
    // still holds what was entered.
    void MaterialBloqueado() {
        if (lista_.Material_Bloqueado(Numero("CODIGO_MATERIAL")))
            Recusa("Não é possível realizar esta operação com um material bloqueado !");
    }

    // Builds its statement from up to three pieces. With TIPO 1 the text is the main lines, the
    // stock condition, the warehouse condition and ORDER BY; with another TIPO the stock condition
    // is left out. An empty result means that the material is not held in that warehouse, its
    // group is not active, or the user has no purchase right for the group.
    void MaterialDoAlmoxarifado() {
        if (!lista_.ModoBaixa())
            return;
        auto query = NovaConsulta(kSqlMaterialAlmoxarifado);
        // Groups the additions, so the change of the statement text is handled once at EndUpdate
        // and not after each line.
        query->SQL().BeginUpdate();
        if (Estoque())
            query->SQL().Add(kSqlSoEstoque);
        AddLines(query->SQL(), kSqlMaterialAlmoxarifadoFim);
        query->SQL().EndUpdate();
        ParametroFloat(*query, "COD_MATERIAL", Campo("CODIGO_MATERIAL").Value());
        ParametroFloat(*query, "codigo_almoxarifado", Campo("CODIGO_ALMOXARIFADO").Value());
        query->Open();
        if (query->IsEmpty())
            Recusa("Material não pertence ao almoxarifado informado, verifique!", mtInformation);
    }

    // Overwrites the typed account and cost object of a stock requisition with the configured
    // ones. It has to run before the steps that check those two columns, so that they judge the
    // values that will be stored.
    void ContaEObjetoDoEstoque() {
        if (!Estoque())
            return;
        auto conta = NovaConsulta(kSqlContaEstoque);
        ParametroFloat(*conta, "codigo_material", Campo("CODIGO_MATERIAL").Value());
        ParametroFloat(*conta, "codigo_empresa", Campo("CODIGO_EMPRESA").Value());
        conta->Open();
        // Only the first row is used. The two halves of the union exclude each other through
        // utiliza_grupo_contas, and when neither yields a row the account already in the
        // requisition stays.
        if (!conta->IsEmpty())
            Campo("CODIGO_EMPENHO").SetValue(conta->FieldByName("codigo_conta_contabil").Value());

        auto objeto = NovaConsulta(kSqlObjetoCustoAlmoxarifado);
        ParametroFloat(*objeto, "codigo_almoxarifado", Campo("CODIGO_ALMOXARIFADO").Value());
        objeto->Open();
        // A warehouse without a cost object supplies none: the typed one stays.
        if (!objeto->IsEmpty() && !objeto->FieldByName("codigo_objeto_custo").IsNull())
            Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")
                .SetValue(objeto->FieldByName("codigo_objeto_custo").Value());
    }

    // The default unit replaces whatever unit the row held, on changes as well as on new
    // requisitions. A material without a default conversion is refused, so the column is not left
    // to a guess.
    void Unidade() {
        auto query = NovaConsulta(kSqlUnidade);
        query->ParamByName("material").SetAsInteger(Campo("CODIGO_MATERIAL").AsInteger());
        query->Open();
        if (query->IsEmpty())
            Recusa("ATENÇÃO: Este material não possui uma unidade conversão default !");
        Campo("CODIGO_UNIDADE_MEDIDA").SetValue(query->FieldByName("unidade_medida").Value());
    }

    // Refuses in two cases: the material is unknown or has no Data_visto, or its identification
    // has COMPRA at 0 or null. On the way it keeps the server time and the CONFIRMA figure for
    // AprovacaoAutomatica, which runs no query of its own and so depends on this step having run.
    void LiberadoParaCompra() {
        auto query = NovaConsulta(kSqlLiberacao);
        ParametroFloat(*query, "material", Campo("CODIGO_MATERIAL").Value());
        query->Open();
        if (query->IsEmpty() || query->FieldByName("Data_visto").IsNull())
            Recusa("ATENÇÃO: Este material não está liberado para compra.\r"
                   "Por favor entre em contato com o Departamento de Compras.");
        dataAprovacao_ = query->FieldByName("Data_Aprovacao").AsDateTime();
        confirmaCompra_ = query->FieldByName("CONFIRMA_COMPRA").AsInteger();
        if (query->FieldByName("EFETUA_COMPRA").AsInteger() == 0)
            Recusa("ATENÇÃO: De acordo com a identificação deste material, ele não está "
                   "liberado para compra ! ");
    }

    // Leaves early only for a group found with ATIVO equal to 1. No row, a null ATIVO and any
    // other value all fall through to the refusal.
    void GrupoAtivo() {
        auto query = NovaConsulta(kSqlGrupo);
        ParametroFloat(*query, "CODIGO_MATERIAL", Campo("CODIGO_MATERIAL").Value());
        query->Open();
        if (!query->IsEmpty() && !query->FieldByName("ATIVO").IsNull() &&
            query->FieldByName("ATIVO").AsInteger() == 1)
            return;
        // When the query found nothing there is no row to read names from, so the message shows
        // blanks in their place.
        const auto texto = [&](const char* campo) {
            return query->IsEmpty() ? std::string() : query->FieldByName(campo).AsString();
        };
        Recusa("Não será possível comprar este material, pois o grupo do mesmo está desativado! "
               "\r(FAMILIA = " +
               texto("CODIGO_FAMILIA") + " - " + texto("FAMILIA") +
               "; GRUPO = " + texto("CODIGO_GRUPO") + " - " + texto("GRUPO") + ")");
    }

    // Must come before AprovacaoAutomatica: that step fills an empty APROVADO, so an approval
    // given elsewhere has to be in the row first or it would be decided over.
    void Aprovacao() { lista_.atualizaAprovacaoSolicitacaoCompra(); }

    // A requisition not yet stored is decided afresh at every attempt to save it: what a
    // refused attempt decided for another material must not carry over.
    void AprovacaoAutomatica() {
        db::TField& aprovado = Campo("APROVADO");
        // The second test catches a new row that was posted into the cached updates but not yet
        // applied; edited again, it is no longer in insert state. Example: a first attempt sets
        // "S" and a date, then a later step refuses it. The user picks a material with CONFIRMA 1,
        // and clearing both columns here lets the row become "P" without the old date.
        if (row_.State() == db::dsInsert || row_.UpdateStatus() == db::usInserted) {
            aprovado.Clear();
            Campo("DATA_APROVACAO").Clear();
        }
        // For a requisition already stored, an existing decision stands; only an empty one is
        // filled in.
        if (!Vazio(aprovado))
            return;
        // CONFIRMA 0 (or null, through the NVL in the query) needs no confirmation and gives "S";
        // 1 gives "P" with no approval date. Any other figure leaves APROVADO empty.
        if (confirmaCompra_ == 0) {
            aprovado.SetAsString("S");
            // DateOf drops the time of day, so a server time of 14:30 is stored as midnight of the
            // same day.
            Campo("DATA_APROVACAO").SetAsDateTime(DateOf(dataAprovacao_));
        } else if (confirmaCompra_ == 1) {
            aprovado.SetAsString("P");
        }
    }

    // Supplies the user's own cost object when the account requires a cost centre and the row has
    // none. It runs before PermissaoObjetoCusto, so a value filled in here passes through the same
    // permission check as a typed one.
    void ObjetoCustoDoUsuario() {
        if (!PlanoUnificado() || !ClassificacaoConsumo())
            return;
        auto query = NovaConsulta(kSqlCentroCusto);
        ParametroFloat(*query, "codigo_empenho", Campo("CODIGO_EMPENHO").Value());
        ParametroFloat(*query, "codigo_empresa", Campo("CODIGO_EMPRESA").Value());
        query->Open();
        // An account the query does not return, one without a cost centre, or a cost object
        // already present leaves the row untouched.
        if (query->IsEmpty() || query->FieldByName("possui_centro_custo").AsInteger() != 1 ||
            !Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").IsNull())
            return;
        // This is the list's shared query, not a local one. It is closed before the user name is
        // bound so that Open runs it afresh, and it stays open on this user's row afterwards.
        db::TQuery& funcionario = *lista_.Q_Funcionario;
        funcionario.Close();
        funcionario.ParamByName("username").SetAsString(UsuarioAtual());
        funcionario.Open();
        // A user with no employee row is let through with the cost object still empty, whereas an
        // employee row whose cost object is null is refused below.
        if (funcionario.IsEmpty())
            return;
        const db::TField& objeto = funcionario.FieldByName("codigo_objeto_custo");
        if (objeto.IsNull())
            Recusa("ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!");
        Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").SetValue(objeto.Value());
    }

    // An empty cost object is not a refusal here. Otherwise one row from either half of the query
    // is enough: a cost object granted to the employee, or the one on the employee's own record.
    // User names are compared without regard to case.
    void PermissaoObjetoCusto() {
        if (Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").IsNull() || !ClassificacaoConsumo())
            return;
        auto query = NovaConsulta(kSqlPermissaoObjetoCusto);
        ParametroFloat(*query, "Codigo_Objeto_Custo",
                       Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").Value());
        query->ParamByName("username").SetAsString(UsuarioAtual());
        query->Open();
        if (query->IsEmpty())
            Recusa("ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo "
                   "informado !");
    }

    // The test is against zero itself, so 0 and -1 are refused and 0.5 passes.
    void Quantidade() {
        if (Numero("QUANTIDADE") <= 0)
            Recusa("A quantidade deve ser maior ZERO !");
    }

    // Applies the rules of the account in a fixed order: first whether the cost object is allowed
    // for it, then whether a cost object is kept at all, and last whether the account itself can
    // be used. It reads the row after the earlier steps have filled it in.
    void ContaEObjetoCusto() {
        if (!PlanoUnificado() || !ClassificacaoConsumo())
            return;
        const ContaContabil conta = VerificaContaContabil(Numero("CODIGO_EMPENHO"));
        db::TField& objetoCusto = Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO");
        // The check uses codigo_conta_contabil, the account's internal key loaded by the detail
        // screen, and not the CODIGO_EMPENHO stored in the row.
        if (conta.possuiObjetoCusto >= 1) {
            auto query = NovaConsulta(kSqlObjetoCustoDaConta);
            ParametroFloat(*query, "codigo_conta_contabil", conta.codigoContaContabil);
            ParametroFloat(*query, "codigo_objeto_custo", objetoCusto.Value());
            query->Open();
            if (query->IsEmpty())
                Recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar "
                       "Tabela de Rateio! ");
        }
        // An account without a cost centre stores no cost object, even one that an earlier step
        // supplied. This includes an unknown account, whose figures are both 0: the cost object is
        // cleared here and the account is then judged by the query below.
        if (conta.possuiCentroCusto == 0 && !objetoCusto.IsNull())
            objetoCusto.Clear();
        // Without an account there is nothing to look up, so this step accepts the row.
        if (Campo("CODIGO_EMPENHO").IsNull())
            return;
        auto query = NovaConsulta(kSqlContaFinanceira);
        ParametroFloat(*query, "CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").Value());
        ParametroFloat(*query, "CODIGO_EMPENHO", Campo("CODIGO_EMPENHO").Value());
        query->Open();
        if (query->IsEmpty())
            Recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                   "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
    }

    // Placed last so that the user is asked only about a requisition that has passed every other
    // rule. It applies in insert state alone; changing an existing row does not bring up the
    // question.
    void Duplicidade() {
        if (row_.State() != db::dsInsert)
            return;
        // Both figures must be zero to skip the question: "0,00" requisitions with "12,00" orders
        // still asks. The captions are those the detail screen shows at this moment; nothing is
        // queried again here.
        if (FiguraZero(detalhe_.stSolicitacoesPendentes->Caption()) &&
            FiguraZero(detalhe_.stOrdensPendentes->Caption()))
            return;
        // Anything but Yes, including closing the dialog, cancels the save. Abort is called
        // directly because the question has already told the user why.
        if (MessageDlg("Já existem Solicitações de Compra/Ordens de Compra pendentes deste "
                       "material. Realmente deseja continuar? ",
                       mtConfirmation, mbYesNo) != mrYes)
            Abort();
    }

    TF_Solicitacao_Compra2_Novo& lista_;
    db::TDataSet& row_;
    TF_Detalhe_Solicitacao_Compra2_Novo& detalhe_;
    // Carried from LiberadoParaCompra to AprovacaoAutomatica.
    TDateTime dataAprovacao_ = 0;
    // Starts at a value that is neither 0 nor 1, so without an answer from LiberadoParaCompra no
    // approval would be decided.
    std::int64_t confirmaCompra_ = -1;
};

// The order carries dependencies. ContaEObjetoDoEstoque and ObjetoCustoDoUsuario fill columns that
// PermissaoObjetoCusto and ContaEObjetoCusto check; LiberadoParaCompra and Aprovacao prepare what
// AprovacaoAutomatica reads. A new step that writes a column belongs before the steps that test
// it.
const RegrasGravacao::Passo RegrasGravacao::kPassos[] = {
    &RegrasGravacao::Almoxarifado,
    &RegrasGravacao::MaterialBloqueado,
    &RegrasGravacao::MaterialDoAlmoxarifado,
    &RegrasGravacao::ContaEObjetoDoEstoque,
    &RegrasGravacao::Unidade,
    &RegrasGravacao::LiberadoParaCompra,
    &RegrasGravacao::GrupoAtivo,
    &RegrasGravacao::Aprovacao,
    &RegrasGravacao::AprovacaoAutomatica,
    &RegrasGravacao::ObjetoCustoDoUsuario,
    &RegrasGravacao::PermissaoObjetoCusto,
    &RegrasGravacao::Quantidade,
    &RegrasGravacao::ContaEObjetoCusto,
    &RegrasGravacao::Duplicidade,
};

// Steps return no verdict: coming back normally means accepted, and an exception is the only way
// to end the loop early.
void RegrasGravacao::Executa() {
    for (const Passo passo : kPassos)
        (this->*passo)();
}

} // namespace

// A fresh object is built for each post, so the approval figures of one attempt cannot reach the
// next. An exception raised here leaves the handler before the post takes place, which is how a
// refusal keeps the row from being saved.
void TF_Solicitacao_Compra2_Novo::Q_Solicitacao_CompraBeforePost(db::TDataSet& DataSet) {
    RegrasGravacao(*this, DataSet).Executa();
}

} // namespace korvu
