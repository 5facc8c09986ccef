// TF_Detalhe_Solicitacao_Compra2_Novo: the service order of a direct-application requisition
// and the attachments ("Anexos").

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "host/DataBaseName.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "requisitions/Consultas.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.helpers.h"

#include <cmath>
#include <filesystem>

#include <unistd.h>

namespace korvu {

using namespace ui;
using namespace detalhe_solicitacao;

// Filters out orders with either closing date, as kSqlOrdemServico does, so an order picked here
// also passes the check made on leaving the field while it stays open.
const char* const TF_Detalhe_Solicitacao_Compra2_Novo::kSqlPesquisaOrdemServico =
    "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data "
    "Abertura\",  os.descricao_ordem_servico \"Descrição\" from korvu_man.ordem_servico os "
    "WHERE os.data_pre_encerramento IS NULL AND os.data_encerramento IS NULL order by "
    "os.data_abertura desc";

// Repeats the open-order filter of the search and adds the number. A closed order therefore gives
// no row, just like a number that does not exist.
const std::vector<std::string> TF_Detalhe_Solicitacao_Compra2_Novo::kSqlOrdemServico = {
    "SELECT os.descricao_ordem_servico, ",
    "       os.sequencial_ordem_servico ",
    "  FROM korvu_man.ordem_servico os ",
    " WHERE os.data_pre_encerramento IS NULL ",
    "   AND os.data_encerramento IS NULL ",
    "   AND os.sequencial_ordem_servico = :sequencial_ordem_servico",
};

// InsereAnexo binds these parameters by name; the column list and the value list must keep the
// same order.
const std::vector<std::string> TF_Detalhe_Solicitacao_Compra2_Novo::kSqlInsereAnexo = {
    "insert into KORVU_MAT.SOLICITACAO_COMPRA_ANEXOS ",
    "(id_solicitacao_compra_anexos,",
    " ano_solicitacao, ",
    " numero_solicitacao, ",
    " nome_arquivo, ",
    " anexo, ",
    " enviar_fornecedor, ",
    " usuario, ",
    " data) ",
    "values ",
    "(:id_solicitacao_compra_anexos,",
    " :ano_solicitacao, ",
    " :numero_solicitacao, ",
    " :nome_arquivo, ",
    " :anexo, ",
    " :enviar_fornecedor, ",
    " :usuario, ",
    " :data) ",
};

void TF_Detalhe_Solicitacao_Compra2_Novo::HabilitaOrdemServico() {
    const bool direta = AplicacaoDireta();
    edtOrdemServico->SetEnabled(direta);
    btnOrdemServico->SetEnabled(direta);
    edtOrdemServico->SetColor(direta ? clWindow : clBtnFace);
}

// Clears the order when the requisition is not a direct application, but just while the row is
// being edited. Outside editing the stored number and its description stay as they are.
void TF_Detalhe_Solicitacao_Compra2_Novo::AjustaOrdemServico() {
    HabilitaOrdemServico();
    db::TQuery& row = Row();
    if (!AplicacaoDireta() && Editando(row)) {
        row.FieldByName("SEQUENCIAL_ORDEM_SERVICO").Clear();
        txtOrdemServico->SetCaption("");
    }
}

// --- Service order ----------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoKeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, btnOrdemServico);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoExit(TObject*) {
    const std::string texto = Trim(edtOrdemServico->Text());
    if (texto.empty()) {
        txtOrdemServico->SetCaption("");
        return;
    }
    // The order's number is a whole number: "5002,7" names no order, it is not 5002.7.
    std::int64_t numero = 0;
    // The query is prepared here but opened only for a whole number. Text such as "12a" leaves it
    // closed and ends in the same message as an unknown order.
    auto query = NovaConsulta(kSqlOrdemServico);
    if (TryStrToInt(texto, numero)) {
        db::TParam& sequencial = query->ParamByName("sequencial_ordem_servico");
        sequencial.SetDataType(db::ftInteger);
        sequencial.SetAsInteger(numero);
        query->Open();
    }
    // Active comes first because the query may never have been opened; IsEmpty is then not asked.
    if (query->Active() && !query->IsEmpty()) {
        txtOrdemServico->SetCaption(query->FieldByName("descricao_ordem_servico").AsString());
        return;
    }
    MessageDlg("Ordem de Serviço Inexistente ou Encerrada!", mtError, {mbOK});
    Foca(edtOrdemServico);
    txtOrdemServico->SetCaption("");
}

void TF_Detalhe_Solicitacao_Compra2_Novo::btnOrdemServicoClick(TObject*) {
    Pesquisa2(edtOrdemServico, {kSqlPesquisaOrdemServico, 1, 1, 1}, "SEQUENCIAL_ORDEM_SERVICO");
}

// --- Attachments --------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::AbreAnexos() {
    // Closing and reopening makes the query run with the year and number of the current row. It
    // also brings in attachments that InsereAnexo wrote through its own query, which the open
    // Q_Anexos would not show.
    const db::TQuery& row = Row();
    Q_Anexos->Close();
    ParametroFloat(*Q_Anexos, "ano_solicitacao", row.FieldByName("ANO_SOLICITACAO").Value());
    ParametroFloat(*Q_Anexos, "numero_solicitacao", row.FieldByName("NUMERO_SOLICITACAO").Value());
    Q_Anexos->Open();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::GravaAnexoPendente() {
    if (Q_Anexos->Active() && Editando(*Q_Anexos))
        Q_Anexos->Post();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AdicionaAnexoClick(TObject*) {
    // The order matters: a description still being typed is posted before the list is reopened
    // below, and the requisition is saved and put back into editing before the file is chosen,
    // because InsereAnexo reads its year and number from that row.
    GravaAnexoPendente();
    if (Editando(Row())) {
        Grava();
        Altera();
    }
    // Stays Null when the dialog is cancelled, the path is not a regular file, its size cannot be
    // read or it is too large. The list is reopened in these cases too, but no row is looked up.
    Variant adicionado = Variant::Null();
    const std::optional<std::string> arquivo = Dialogs::Current().OpenFile("", "", "");
    std::error_code erro;
    if (arquivo && !Trim(*arquivo).empty() && std::filesystem::is_regular_file(*arquivo, erro)) {
        // With an error code, file_size reports failure through erro and returns the largest
        // possible value instead of throwing. Testing erro first keeps such a failure from being
        // shown as an oversized file.
        const std::uintmax_t tamanho = std::filesystem::file_size(*arquivo, erro);
        // A file of exactly kLimiteAnexo bytes is accepted. The message divides by 1048576, so
        // 2621440 bytes are reported as 2.5 MB.
        if (!erro && tamanho > kLimiteAnexo)
            MessageDlg("O arquivo " + std::filesystem::path(*arquivo).filename().string() +
                           " tem " + FormatFloat("###,##0.0", tamanho / 1048576.0) +
                           " MB; um anexo pode ter no máximo " +
                           std::to_string(kLimiteAnexo / 1048576) + " MB.",
                       mtError, {mbOK});
        else if (!erro)
            adicionado = InsereAnexo(*arquivo);
    }
    AbreAnexos();
    // Reopening lost the cursor position, so the new attachment is found again by the id
    // InsereAnexo returned; the Edit below then applies to that row.
    if (!adicionado.IsNull())
        Q_Anexos->Locate("ID_SOLICITACAO_COMPRA_ANEXOS", adicionado);
    // Ready for the description; a requisition without attachments gets no empty row.
    if (!Q_Anexos->IsEmpty())
        Q_Anexos->Edit();
}

double TF_Detalhe_Solicitacao_Compra2_Novo::InsereAnexo(const std::string& caminho) {
    const db::TQuery& row = Row();
    auto insere = NovaConsulta(kSqlInsereAnexo);
    db::TQuery& q = *insere;
    // The file is read before the sequence is asked for a number, so an exception while reading
    // uses up no id.
    q.ParamByName("anexo").LoadFromFile(caminho);
    const double id = ProximoSequencial("KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS");
    ParametroFloat(q, "id_solicitacao_compra_anexos", id);
    ParametroFloat(q, "ano_solicitacao", row.FieldByName("ANO_SOLICITACAO").Value());
    ParametroFloat(q, "numero_solicitacao", row.FieldByName("NUMERO_SOLICITACAO").Value());
    // Stores the bare file name: "/home/docs/foto.png" becomes "foto.png".
    q.ParamByName("nome_arquivo").SetAsString(std::filesystem::path(caminho).filename().string());
    ParametroFloat(q, "enviar_fornecedor", 1.0);
    q.ParamByName("usuario").SetAsString(UsuarioAtual());
    db::TParam& data = q.ParamByName("data");
    data.SetDataType(db::ftDateTime);
    // The whole part of a date-time is the day and the fraction the time, so the floor keeps the
    // server's date at midnight: 45000.75 becomes 45000.
    data.SetAsDateTime(std::floor(DataHoraServidor()));
    q.ExecSQL();
    return id;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_ExcluiAnexoClick(TObject*) {
    // Stops before the question when there is no row to delete, or when the current row has no id
    // yet.
    if (!Q_Anexos->Active() || Q_Anexos->IsEmpty() ||
        Q_Anexos->FieldByName("ID_SOLICITACAO_COMPRA_ANEXOS").IsNull())
        return;
    if (MessageDlg("Deseja excluir o arquivo?", mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    cxGrid5DBTableView1->DeleteFocused();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_VisualizaAnexoClick(TObject*) {
    if (!Q_Anexos->Active() || Q_Anexos->IsEmpty())
        return;
    Dialogs& dialogs = Dialogs::Current();
    // The user's numeric id ends the folder name, so users sharing a temporary folder get separate
    // ones; user 1000 gets a name ending in "1000".
    const std::string pasta =
        PrivateFolder(dialogs.TempFolder(), kAnexosPasta + std::to_string(::getuid()));
    // The stored name goes through FileNamePart before it is joined to the folder. The written
    // file is not removed here, since the program that opens it may still be reading it and the
    // warning below sends the user to that folder.
    const std::string caminho = WriteFileInPrivateFolder(
        pasta, FileNamePart(Q_Anexos->FieldByName("NOME_ARQUIVO").AsString(), "anexo"),
        Q_Anexos->FieldByName("ANEXO").AsBytes());
    if (!dialogs.OpenWithAssociatedProgram(caminho))
        MessageDlg("Nenhum programa abriu o arquivo " + caminho +
                       ". Abra-o com o programa do seu tipo a partir dessa pasta.",
                   mtWarning, {mbOK});
}

void TF_Detalhe_Solicitacao_Compra2_Novo::Q_AnexosAfterPost(db::TDataSet&) {
    GravaAlteracoesAnexos();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::Q_AnexosAfterDelete(db::TDataSet&) {
    GravaAlteracoesAnexos();
}

// Sends the cached changes of Q_Anexos to the database after a post or a delete. If that fails,
// the changes are dropped, so they are not sent again with the next one, and the error goes on to
// the caller. The cache is committed only once the sending has succeeded.
void TF_Detalhe_Solicitacao_Compra2_Novo::GravaAlteracoesAnexos() {
    try {
        Q_Anexos->ApplyUpdates();
    } catch (...) {
        Q_Anexos->CancelUpdates();
        throw;
    }
    Q_Anexos->CommitUpdates();
}

} // namespace korvu
