#include "errors/U_Erro.h"

#include "host/DataBaseName.h"
#include "host/DatabaseRoutines.h"
#include "platform/db/dataset/TQuery.h"
#include "reports/U_ProcessarContabilizacaoInconsistencia.h"

namespace korvu {

TF_Erro* F_Erro = nullptr;

namespace {

constexpr const char* kFimDeLinha = "\r\n";

void ExecutaBloco(const char* bloco) {
    db::TQuery query;
    query.SetDatabaseName(kDataBaseName);
    query.SQL().SetText(bloco);
    query.ExecSQL();
}

// Releases the screen when it goes (deferred: it may be the one whose loop is unwinding).
struct Liberacao {
    ui::TForm* tela = nullptr;
    ~Liberacao() {
        if (tela != nullptr)
            tela->Release();
    }
};

} // namespace

TF_Erro::TF_Erro(ui::TComponent* Owner) : ui::TForm(Owner) {
    DefineForm();
}

void TF_Erro::Translate(ui::TObject*, const std::exception& E) {
    const std::string mensagem = E.what();
    if (mensagem.find(kMarcadorContabilizacao) != std::string::npos) {
        MostraInconsistenciasContabeis();
        return;
    }
    sMensagemTecnica = mensagem;
    Memo1->Lines().SetText(MensagemErro(mensagem));
    ShowModal();
}

void TF_Erro::MostraInconsistenciasContabeis() {
    ExecutaBloco(kBlocoGravaInconsistencia);
    std::exception_ptr falha;
    {
        Liberacao liberacao;
        try {
            auto* tela = ui::Application().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
            liberacao.tela = tela;
            tela->Q_Inconsistencia->Close();
            tela->Q_Inconsistencia->Open();
            if (!tela->Q_Inconsistencia->IsEmpty())
                tela->ShowModal();
        } catch (...) {
            falha = std::current_exception();
        }
    }
    // The table is emptied whatever became of the screen; its failure is the one reported.
    try {
        ExecutaBloco(kBlocoZeraInconsistencia);
    } catch (...) {
        if (!falha)
            throw;
    }
    if (falha)
        std::rethrow_exception(falha);
}

void TF_Erro::SpeedButton1Click(ui::TObject*) {
    SetModalResult(ui::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(ui::TObject*) {
    std::vector<std::string> linhas;
    for (int i = 0; i < Memo1->Lines().Count(); ++i)
        linhas.push_back(Memo1->Lines()[i]);
    ui::Dialogs::Current().SetClipboardText(InformacoesTecnicas(linhas, sMensagemTecnica));
}

std::string InformacoesTecnicas(const std::vector<std::string>& linhasExibidas,
                                const std::string& tecnica) {
    std::string exibida;
    for (const std::string& linha : linhasExibidas)
        exibida += linha + kFimDeLinha;
    std::string texto;
    for (const std::string& entrada :
         {std::string("****** Mensagem Exibida ******"), exibida, std::string(),
          std::string("****** Mensagem Técnica ******"), tecnica})
        texto += entrada + kFimDeLinha;
    return texto;
}

} // namespace korvu
