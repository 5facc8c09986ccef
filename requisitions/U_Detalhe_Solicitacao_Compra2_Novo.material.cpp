// TF_Detalhe_Solicitacao_Compra2_Novo: the material, its lock, its delivery forecast, the stock
// panel and the pending requisitions it opens.

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "requisitions/Consultas.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.helpers.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_SolicitacoesPendentes.h"

#include <cmath>

namespace korvu {

using namespace ui;
using namespace detalhe_solicitacao;

namespace {

// The materials the database user may request: stock rows, warehouses and groups granted with
// SOLICITA_COMPRA; the material exit adds its code, the search its exclusions.
const char* const kSqlMaterialPermitido[] = {
    "SELECT /*PRG #1597*/ DISTINCT M.codigo_familia, M.codigo_grupo, M.codigo_material,",
    "       M.codigo_almoxarifado, nvl(M.aplicacao_direta,0) aplicacao_direta,",
    "       M.tipo_material, E.Ativo, M.NOME",
    "  FROM KORVU_MAT.ALMOXARIFADO A, KORVU_MAT.GRUPO G, KORVU_MAT.GRUPO_USUARIO U,",
    "       KORVU_MAT.MATERIAL M, KORVU_MAT.ESTOQUE E, KORVU_MAT.ENDERECO_ALMOXARIFADO EA",
    " WHERE E.codigo_material = M.codigo_material",
    "   AND E.codigo_almoxarifado = A.codigo_almoxarifado",
    "   AND EA.id_endereco_almoxarifado(+) = E.id_endereco_almoxarifado",
    "   AND G.codigo_familia = M.codigo_familia",
    "   AND G.codigo_grupo = M.codigo_grupo",
    "   AND U.codigo_familia = M.codigo_familia",
    "   AND U.codigo_grupo = M.codigo_grupo",
    "   AND U.usuario = TRIM(USER)",
    "   AND U.solicita_compra = 1",
    "   AND G.ativo = 1",
};

// The first line of kSqlMaterialPermitido after its column list.
constexpr std::size_t kPrimeiraLinhaOrigem = 3;

// Read afresh on each PrevisaoEntrega call. Only a value of 1 turns the lead time on; Null or
// another number leaves the date to the user.
const char* const kSqlUtilizaLeadTime =
    "SELECT /*PRG #1597*/ UTILIZA_LEAD_TIME FROM KORVU.CONFIG_KORVU";

// Builds a quoted SQL text by doubling each inner quote, so D'AGUA becomes 'D''AGUA' and the
// literal cannot end early. The material search needs it because it hands over finished SQL text
// and binds no parameter.
std::string QuotedLiteral(const std::string& texto) {
    std::string quoted = "'";
    for (const char c : texto) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

} // namespace

// Locks the material edits and their search button together once the row being edited has a
// process number. A row still being inserted stays open even if that number is filled, since the
// state must be dsEdit.
void TF_Detalhe_Solicitacao_Compra2_Novo::TravaMaterial() {
    db::TQuery& row = Row();
    const bool emProcesso =
        row.State() == db::dsEdit && !VazioOuZero(row.FieldByName("NUMERO_PROCESSO"));
    for (TDBEdit* edit : {DBEdit2, DBEdit3}) {
        edit->SetEnabled(!emProcesso);
        edit->SetColor(emProcesso ? clMenu : clWindow);
    }
    SpeedButton6->SetEnabled(!emProcesso);
    // A new row leaves here with PRIORIDADE at exactly 0 or 1: a 1 is kept, while Null, 0 or 2
    // becomes 0. Rows being edited keep what they have.
    if (row.State() == db::dsInsert) {
        db::TField& prioridade = row.FieldByName("PRIORIDADE");
        const bool compra = !prioridade.IsNull() && prioridade.AsInteger() == 1;
        prioridade.SetAsInteger(compra ? 1 : 0);
    }
}

// --- Material -------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit(TObject*) {
    db::TQuery& row = Row();
    const db::TField& material = row.FieldByName("CODIGO_MATERIAL");
    // This test comes first, even for an empty edit, and a Null code is looked up as 0. Recusa
    // ends in Abort, so after a refusal nothing below runs.
    if (Lista()->Material_Bloqueado(material.IsNull() ? 0 : material.AsFloat()))
        Recusa(DBEdit2, "Não é possível realizar esta operação com um material bloqueado !");
    const std::string texto = Trim(DBEdit2->Text());
    // No material is accepted here; a new row only loses its forecast, which belonged to the
    // material.
    if (texto.empty()) {
        if (row.State() == db::dsInsert)
            row.FieldByName("PREVISAO_ENTREGA").Clear();
        return;
    }
    const double codigo = StrToFloat(texto);

    // Held in a warehouse (the one typed, when there is one) of a group the user may request.
    auto permitido = NovaConsulta(kSqlMaterialPermitido);
    // The fixed text already holds the WHERE, so each condition is appended as an AND and ORDER BY
    // has to come last. The warehouse parameter exists only if its line was added, which is why
    // the same test guards both the line and its binding.
    permitido->SQL().Add("   AND M.codigo_material = :COD_MATERIAL");
    if (!AplicacaoDireta())
        permitido->SQL().Add("   AND nvl(M.APLICACAO_DIRETA,0) = 0");
    const std::string almoxarifado = Trim(DBEdit13->Text());
    if (!almoxarifado.empty())
        permitido->SQL().Add("   AND E.codigo_almoxarifado = :CODIGO_ALMOXARIFADO");
    permitido->SQL().Add(" ORDER BY M.NOME");
    ParametroFloat(*permitido, "COD_MATERIAL", codigo);
    if (!almoxarifado.empty())
        ParametroFloat(*permitido, "CODIGO_ALMOXARIFADO", StrToFloat(almoxarifado));
    permitido->Open();
    // No row can mean an unknown material, one without a grant, or one not stocked in the typed
    // warehouse. The message mentions the warehouse only when Utiliza_Baixa_Solicit_Compra is 1.
    if (permitido->IsEmpty()) {
        const db::TField& baixa =
            Lista()->Q_Parametros->FieldByName("Utiliza_Baixa_Solicit_Compra");
        const bool modoBaixa = !baixa.IsNull() && baixa.AsInteger() == 1;
        Recusa(DBEdit2, modoBaixa ? "Material não cadastrado para o almoxarifado informado ou não "
                                    "Existente !"
                                  : "Material não Existente !");
    }
    // This column comes from MATERIAL, not from the stock row that matched, so a material found in
    // a warehouse can still have none here.
    if (permitido->FieldByName("codigo_almoxarifado").IsNull())
        Recusa(DBEdit2, "ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !");
    if (!almoxarifado.empty())
        ValidaAlmoxarifado(row.FieldByName("CODIGO_ALMOXARIFADO").AsFloat(),
                           row.FieldByName("CODIGO_EMPRESA").AsFloat(), codigo);
    // Gets the permission query while it is still open on its first row, so it must stay open up
    // to this call.
    ContaAutomatica(*permitido);
    DBEdit12Exit(DBEdit12);

    // Closed before the new code is bound, so the Open below runs for this material and not for
    // the one looked up before.
    Q_Pesquisa_Material->Close();
    db::TParam& param = Q_Pesquisa_Material->ParamByName("material");
    param.SetDataType(db::ftInteger);
    param.SetAsInteger(static_cast<int>(codigo));
    Q_Pesquisa_Material->Open();
    for (const char* campo : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA"})
        row.FieldByName(campo).SetValue(Q_Pesquisa_Material->FieldByName(campo).Value());
    // Kept in a local because the query is closed before the value is tested, and the refusal
    // leaves through an exception.
    const int efetuaCompra = Q_Pesquisa_Material->FieldByName("EFETUA_COMPRA").AsInteger();
    Q_Pesquisa_Material->Close(); // no read left open across the save
    if (efetuaCompra == 0)
        Recusa(DBEdit2, "ATENÇÃO: De acordo com a identificação deste material, ele não está "
                        "liberado para compra ! ");

    // The panel follows the material in every state, but the forecast is worked out for new rows
    // only: leaving this edit on an existing row keeps its stored date.
    AtualizaPainelMaterial();
    if (row.State() == db::dsInsert)
        PrevisaoEntrega();
}

// Sets the delivery date in one of two ways. With lead time on, the date is computed on each call
// and its edit is disabled; with it off, the user types it and it is cleared only when the
// material has changed.
void TF_Detalhe_Solicitacao_Compra2_Novo::PrevisaoEntrega() {
    db::TQuery& row = Row();
    auto config = NovaConsulta(kSqlUtilizaLeadTime);
    config->Open();
    const db::TField& utiliza = config->FieldByName("UTILIZA_LEAD_TIME");
    const bool leadTime = !utiliza.IsNull() && utiliza.AsInteger() == 1;
    AdrockDBDateTimeEdit2->SetEnabled(!leadTime);
    // New and Save run the check again: a date typed for this material stays.
    const Variant material = row.FieldByName("CODIGO_MATERIAL").Value();
    // Compared as text so that an empty code can be compared too. Going from material 15 to 20
    // clears a typed date, while a second call for 20 keeps it. The code is remembered before the
    // early return, so both modes keep it current.
    const bool outroMaterial = VarToStr(material) != VarToStr(materialDaPrevisao_);
    materialDaPrevisao_ = material;
    if (!leadTime) {
        if (outroMaterial)
            row.FieldByName("PREVISAO_ENTREGA").Clear();
        return;
    }
    ParametroFloat(*Q_Lead_Time, "material", row.FieldByName("CODIGO_MATERIAL").Value());
    Q_Lead_Time->Close();
    Q_Lead_Time->Open();
    // A forecast is a day: the requisition's day plus the lead time.
    const TDateTime dia = std::floor(row.FieldByName("DATA").AsDateTime());
    // With DATA on the 10th at 14:30 and a LEAD_TIME of 5, floor drops the time and the forecast
    // is the 15th at midnight.
    row.FieldByName("PREVISAO_ENTREGA")
        .SetAsDateTime(dia + Q_Lead_Time->FieldByName("LEAD_TIME").AsFloat());
    Q_Lead_Time->Close();
}

std::string TF_Detalhe_Solicitacao_Compra2_Novo::SqlPesquisaMaterial() const {
    // Copying starts at index 3, the FROM line, because the first three entries are the column
    // list. Adding or removing a line there means changing kPrimeiraLinhaOrigem too, or this text
    // is no longer valid SQL.
    std::string sql = "SELECT /*PRG #1597*/ DISTINCT M.CODIGO_MATERIAL \"Código\", M.NOME "
                      "\"Descrição\"";
    // The same tables and grants as the material exit, after its column list.
    for (std::size_t i = kPrimeiraLinhaOrigem; i < std::size(kSqlMaterialPermitido); ++i)
        sql += std::string(" ") + kSqlMaterialPermitido[i];
    // Leaves out a material whose newest history row is of type B. One with a B on the 1st and
    // another type on the 3rd is listed, and so is one with no history.
    sql += "   AND NOT EXISTS (SELECT 1 FROM KORVU_MAT.HISTORICO_BLOQUEIO_MATERIAL H"
           " WHERE H.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND H.TIPO = 'B'"
           " AND H.DATA = (SELECT MAX(H2.DATA) FROM KORVU_MAT.HISTORICO_BLOQUEIO_MATERIAL H2"
           " WHERE H2.CODIGO_MATERIAL = M.CODIGO_MATERIAL))";
    if (!AplicacaoDireta())
        sql += " AND nvl(M.APLICACAO_DIRETA,0) = 0";
    const std::string almoxarifado = Trim(DBEdit13->Text());
    if (!almoxarifado.empty())
        sql += " AND E.codigo_almoxarifado = " + QuotedLiteral(almoxarifado);
    return sql + " ORDER BY M.NOME";
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton6Click(TObject*) {
    // The SQL is built on each click, so the search follows the warehouse typed in DBEdit13 at
    // that moment.
    Pesquisa2(DBEdit2, {SqlPesquisaMaterial(), 1, 2, 1}, "CODIGO_MATERIAL");
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AtualizaPainelMaterial() {
    // The order matters: label i shows column i of Q_PainelMaterial, so the nine labels and the
    // first nine columns of that query must be changed together.
    TStaticText* const figuras[] = {
        stEstoqueAtual,          stEstoqueMinimo,      stEstoqueMaximo,
        stConsumoMesAtual,       stConsumoMesAnterior, stConsumoMedio,
        stSolicitacoesPendentes, stOrdensPendentes,    stPrecoUltimaCompra};
    const db::TQuery& row = Row();
    const db::TField& material = row.FieldByName("CODIGO_MATERIAL");
    // Stays false both without a material and when the query finds nothing, so either case resets
    // the labels instead of leaving the figures of the previous material.
    bool temLinha = false;
    if (!material.IsNull()) {
        const db::TField& almoxarifado = row.FieldByName("CODIGO_ALMOXARIFADO");
        db::TQuery& q = *Q_PainelMaterial;
        q.Close();
        ParametroFloat(q, "codigo_almoxarifado",
                       almoxarifado.IsNull() ? 0.0 : almoxarifado.AsFloat());
        ParametroFloat(q, "codigo_material", material.AsFloat());
        db::TParam& data = q.ParamByName("data_solicitacao");
        data.SetDataType(db::ftDateTime);
        // Bound as a day without its time.
        data.SetAsDateTime(std::floor(row.FieldByName("DATA").AsDateTime()));
        for (const char* chave : {"codigo_empresa", "ano_solicitacao", "numero_solicitacao"})
            ParametroFloat(q, chave, row.FieldByName(chave).Value());
        q.Open();
        temLinha = !q.IsEmpty();
        for (int i = 0; temLinha && i < 9; ++i)
            figuras[i]->SetCaption(FormatFloat("###,##0.00", q.Fields(i).AsFloat()));
        q.Close();
    }
    if (!temLinha) {
        for (TStaticText* figura : figuras)
            figura->SetCaption("0.00");
    }
    // Tested on the caption, so both decimal separators have to be covered: FormatFloat may write
    // a comma or a point, and the reset above writes a point. A figure of 3 shows the button; 0
    // hides it.
    const std::string pendente = stSolicitacoesPendentes->Caption();
    B_SolicitacoesPendentes->SetVisible(pendente != "0,00" && pendente != "0.00");
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, SpeedButton6);
}

// --- Pending requisitions -----------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::B_SolicitacoesPendentesClick(TObject*) {
    const db::TQuery& row = Row();
    // Null codes go to the pending screen as 0.
    const auto numero = [&row](const char* campo) {
        const db::TField& field = row.FieldByName(campo);
        return field.IsNull() ? 0.0 : field.AsFloat();
    };
    ComponentPtr<TF_SolicitacoesPendentes> pendentes(Create<TF_SolicitacoesPendentes>(this));
    // The grid is filled before the screen is shown. DATA goes with its time here, unlike in the
    // panel, which binds only the day.
    pendentes->atualiza_Grid(numero("CODIGO_MATERIAL"), numero("CODIGO_EMPRESA"),
                             numero("CODIGO_ALMOXARIFADO"), row.FieldByName("DATA").AsDateTime(),
                             numero("ANO_SOLICITACAO"), numero("NUMERO_SOLICITACAO"));
    pendentes->ShowModal();
}

} // namespace korvu
