// TF_Detalhe_Solicitacao_Compra2_Novo: the company, the requester and the warehouse.

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "requisitions/Consultas.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.helpers.h"

namespace korvu {

using namespace ui;
using namespace detalhe_solicitacao;

namespace {

// Gives one row when the company exists and the permission function returns 1 for it; an unknown
// company and a forbidden one both give none.
const char* const kSqlPermissaoEmpresa =
    "select 1 from korvu_fis.empresa e where korvu.permissao_empresa(e.codigo_empresa) = 1 and "
    "e.codigo_empresa = :p_codigo_empresa";

const char* const kSqlFuncionario[] = {
    "SELECT /*PRG #1597*/ Codigo_Funcionario FROM KORVU_RH.Funcionario",
    "WHERE Codigo_Funcionario = :funcionario",
};

// Decode turns the material filter off for 0: the column is then compared with itself and rows of
// other materials match. With 350 the condition becomes E.codigo_material = 350. The material
// parameter appears twice in the text but is bound once, by name.
const char* const kSqlValidaAlmoxarifado[] = {
    "SELECT Distinct A.Nome, A.Codigo_Almoxarifado, E.ativo ",
    "  FROM KORVU_MAT.v_Almoxarifado A, korvu_mat.estoque E ",
    " WHERE codigo_empresa = :codigo_empresa ",
    "   AND A.codigo_almoxarifado = E.codigo_almoxarifado ",
    "   AND E.codigo_material = Decode(:codigo_material,0,e.codigo_material,:codigo_material)",
    "   AND A.codigo_almoxarifado = :codigo_almoxarifado ",
};

} // namespace

const char* const TF_Detalhe_Solicitacao_Compra2_Novo::kSqlPesquisaEmpresa =
    "select /*PRG #1597*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
    "korvu_fis.empresa  where korvu.permissao_empresa(empresa.codigo_empresa) = 1";

// The column order is part of the contract: b_usuarioClick takes result field 2, the employee's
// code, so swapping the columns would put the name into the code field.
const std::vector<std::string> TF_Detalhe_Solicitacao_Compra2_Novo::kSqlPesquisaFuncionario = {
    "Select /*PRG #1597*/ nome \"Nome\", codigo_funcionario \"Código\" from korvu_rh.funcionario",
    "Where nome like :wordsearch",
};

// With data replication on, the company can be changed only while the row is being inserted;
// without it, the field stays editable. For a setting of 1 and a row in edit state, replica is
// true and editavel false, so field and button are disabled. A missing or empty setting counts as
// replication off.
void TF_Detalhe_Solicitacao_Compra2_Novo::AjustaEmpresa() {
    const Variant replicacao = ValorConfiguracao("utiliza_replicacao_dados");
    const bool replica = !replicacao.IsNullOrEmpty() && replicacao.AsFloat() == 1;
    const bool editavel = !replica || Row().State() == db::dsInsert;
    DBEdit1->SetEnabled(editavel);
    b_Empresa->SetEnabled(editavel);
    DBEdit1->SetColor(editavel ? clWindow : clMenu);
    // Focus moves to the company just for an insert under replication; in the other cases it stays
    // where it was.
    if (replica && editavel)
        Foca(DBEdit1);
}

// --- Company ----------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1Exit(TObject*) {
    const db::TField& empresa = Row().FieldByName("CODIGO_EMPRESA");
    auto query = NovaConsulta(kSqlPermissaoEmpresa);
    // An empty company is bound as Null, which equals no code in SQL, so it ends in the permission
    // message as well.
    ParametroFloat(*query, "p_codigo_empresa", empresa.Value());
    query->Open();
    if (!query->IsEmpty()) {
        // The company's name is looked up only after the permission check has found a row, so the
        // name of a forbidden company is not shown.
        Descreve(Label8, BuscaValor("KORVU_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "",
                                    empresa.Value()));
        return;
    }
    MessageDlg("Usuário não tem Permissão para esta Empresa! - Verifique!", mtWarning, {mbOK});
    Label8->SetCaption("");
    Foca(DBEdit1);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, b_Empresa);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_EmpresaClick(TObject*) {
    Pesquisa2(DBEdit1, {kSqlPesquisaEmpresa, 1, 2, 1}, "CODIGO_EMPRESA");
}

// --- Requester --------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11Exit(TObject*) {
    const std::string texto = Trim(DBEdit11->Text());
    if (texto.empty()) {
        Label21->SetCaption("");
        return;
    }
    // The code is first checked against the employee table; the name is fetched in a second step,
    // once a row is known to exist.
    auto query = NovaConsulta(kSqlFuncionario);
    db::TParam& funcionario = query->ParamByName("funcionario");
    funcionario.SetDataType(db::ftInteger);
    funcionario.SetAsInteger(StrToInt(texto));
    query->Open();
    if (!query->IsEmpty()) {
        Descreve(Label21,
                 BuscaValor("KORVU_RH.FUNCIONARIO", "nome", "codigo_funcionario", "", texto));
        return;
    }
    MessageDlg("Funcionário Inexistente !", mtError, {mbOK});
    Foca(DBEdit11);
    Label21->SetCaption("");
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, b_usuario);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_usuarioClick(TObject*) {
    Foca(DBEdit11);
    // Filled in by hand rather than through Pesquisa2, as the company and warehouse searches are,
    // because this statement has a :wordsearch parameter and needs WordSearch set.
    TPesquisaGeracao1 pesquisa;
    pesquisa.Query = kSqlPesquisaFuncionario;
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    Escolhe(PesquisaGlobal(pesquisa), "CODIGO_FUNCIONARIO", DBEdit11);
}

// --- Warehouse --------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13Exit(TObject*) {
    const std::string texto = Trim(DBEdit13->Text());
    if (texto.empty()) {
        lblAlmoxarifado->SetCaption("");
        return;
    }
    db::TQuery& row = Row();
    // The lookup uses the typed text, while the check further down reads the codes from the row.
    const Variant nome =
        BuscaValor("KORVU_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO", "", texto);
    if (nome.IsNullOrEmpty()) {
        MessageDlg("Almoxarifado não cadastrado ou inativo no Sistema!", mtWarning, {mbOK});
        // The field is emptied before Abort, because nothing after Abort runs and the row would
        // otherwise keep a code that names no warehouse.
        row.FieldByName("CODIGO_ALMOXARIFADO").Clear();
        lblAlmoxarifado->SetCaption(""); // the emptied field names no warehouse
        Abort();
    }
    Descreve(lblAlmoxarifado, nome);
    // Without a material there is no stock record to check the warehouse against, so its name
    // alone is enough.
    if (!row.FieldByName("CODIGO_MATERIAL").IsNull())
        ValidaAlmoxarifado(row.FieldByName("CODIGO_ALMOXARIFADO").AsFloat(),
                           row.FieldByName("CODIGO_EMPRESA").AsFloat(),
                           row.FieldByName("CODIGO_MATERIAL").AsFloat());
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, B_Almoxarifado);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AlmoxarifadoClick(TObject*) {
    // The statement is built at each click, so it follows the company and material the row holds
    // at that moment.
    Pesquisa2(DBEdit13, {SqlPesquisaAlmoxarifado(), 2, 1, 1}, "CODIGO_ALMOXARIFADO");
}

// Joins the company and, if given, the material into the text as numbers converted from the
// fields. Company 3 with material 120 ends in "A.codigo_empresa = 3 and E.codigo_material = 120";
// an empty or zero material leaves the second condition out and lists the active warehouses of the
// company. Distinct is needed because a warehouse has a stock row for each material.
std::string TF_Detalhe_Solicitacao_Compra2_Novo::SqlPesquisaAlmoxarifado() const {
    const db::TQuery& row = Row();
    std::string sql = "select /*PRG #1597*/ distinct A.Nome \"Nome\", A.Codigo_Almoxarifado "
                      "\"Almoxarifado\" from KORVU_MAT.V_Almoxarifado A, korvu_mat.estoque E "
                      "where A.codigo_almoxarifado = E.codigo_almoxarifado and E.ativo = 1 "
                      "and A.codigo_empresa = " +
                      FloatToStr(row.FieldByName("CODIGO_EMPRESA").AsFloat());
    const db::TField& material = row.FieldByName("CODIGO_MATERIAL");
    if (!VazioOuZero(material))
        sql += " and E.codigo_material = " + FloatToStr(material.AsFloat());
    return sql;
}

// Returns normally only when the warehouse has a stock row for this company and material and that
// row is active. Both failures show a message and then abort, which also ends the calling
// DBEdit13Exit.
void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaAlmoxarifado(double codigo_almoxarifado,
                                                             double codigo_empresa,
                                                             double codigo_material) {
    auto query = NovaConsulta(kSqlValidaAlmoxarifado);
    ParametroFloat(*query, "codigo_empresa", codigo_empresa);
    ParametroFloat(*query, "codigo_material", codigo_material);
    ParametroFloat(*query, "codigo_almoxarifado", codigo_almoxarifado);
    query->Open();
    const std::string almoxarifado = FloatToStr(codigo_almoxarifado);
    const std::string material = FloatToStr(codigo_material);
    // Must come before the active flag is read, since without a row there is no flag; the two
    // cases also need different messages.
    if (query->IsEmpty()) {
        MessageDlg("ATENÇÃO: O almoxarifado " + almoxarifado + " não pertence a empresa " +
                       FloatToStr(codigo_empresa) + ", ou não pertence ao material " + material +
                       "! Por favor, verifique! ",
                   mtError, {mbOK});
        Abort();
    }
    if (query->FieldByName("ativo").AsInteger() == 0) {
        MessageDlg("Operação não permitida! Almoxarifado " + almoxarifado +
                       " desativado para o Material " + material +
                       "! Verifique o cadastro de Materiais!",
                   mtError, {mbOK});
        Abort();
    }
}

} // namespace korvu
