#include "tests/support/StatementCatalog.h"

#include "host/DatabaseRoutines.h"
#include "host/U_Datamodule_Library.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "platform/db/trace/SqlTrace.h"
#include "platform/ui/core/TOwnedObject.h"
#include "platform/ui/testing/FormDriver.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include <functional>
#include <set>

namespace korvu::testing {
namespace {

using ui::TComponent;

struct Screen {
    const char* name;
    std::function<TComponent*(TComponent* owner)> create;
};

// The screens whose queries and update objects the catalog reads back.
const Screen kScreens[] = {
    {"TF_Solicitacao_Compra2_Novo",
     [](TComponent* owner) { return ui::Create<TF_Solicitacao_Compra2_Novo>(owner); }},
    {"TF_Detalhe_Solicitacao_Compra2_Novo",
     [](TComponent* owner) { return ui::Create<TF_Detalhe_Solicitacao_Compra2_Novo>(owner); }},
};

// The detail screen prepared for a new and for an existing requisition, with the checks of its
// company, requester and warehouse fields and its type rule.
void ExerciseDetail() {
    ui::ComponentPtr<TF_Solicitacao_Compra2_Novo> list(
        ui::Create<TF_Solicitacao_Compra2_Novo>(nullptr));
    ui::testing::ShowAndActivate(*list);
    TF_Detalhe_Solicitacao_Compra2_Novo& detail = *list->Detalhe;
    db::TQuery& requisitions = *list->Q_Solicitacao_Compra;
    detail.MainTable = &requisitions;
    list->situacao = "N";
    requisitions.Insert();
    detail.FormShow(&detail);
    requisitions.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
    requisitions.FieldByName("CODIGO_ALMOXARIFADO").SetAsInteger(1);
    detail.ValidaTipoMaterial();
    detail.DBEdit1Exit(detail.DBEdit1);
    detail.DBEdit11Exit(detail.DBEdit11);
    detail.DBEdit13Exit(detail.DBEdit13);
    detail.ValidaAlmoxarifado(1, 1, 1001);
    // The searches' statements, opened as the dialogs open them.
    const auto abre = [](const std::vector<std::string>& linhas) {
        db::TQuery query;
        query.SetDatabaseName("Data_Base");
        for (const std::string& linha : linhas)
            query.SQL().Add(linha);
        if (query.Params().FindParam("wordsearch") != nullptr)
            query.ParamByName("wordsearch").SetAsString("%");
        query.Open();
        return Variant::Null();
    };
    const Seam<Variant(const TPesquisaGeracao1&)>::Override pesquisa(
        detail.PesquisaGlobal, [&](const TPesquisaGeracao1& p) { return abre(p.Query); });
    const Seam<Variant(const TPesquisaGeracao2&)>::Override pesquisa2(
        detail.PesquisaGlobal2, [&](const TPesquisaGeracao2& p) { return abre({p.SQL}); });
    detail.b_EmpresaClick(detail.b_Empresa);
    detail.b_usuarioClick(detail.b_usuario);
    requisitions.FieldByName("CODIGO_MATERIAL").SetAsInteger(1001);
    detail.B_AlmoxarifadoClick(detail.B_Almoxarifado);
    requisitions.Cancel();
    if (requisitions.Locate("NUMERO_SOLICITACAO", 2303)) {
        list->situacao = "A";
        requisitions.Edit();
        detail.FormShow(&detail);
        requisitions.Cancel();
    }
    list->Close();
}

struct Exercise {
    const char* origin;
    std::function<void()> run;
};

// Code that builds its statements: each runs under the trace, which records what it sent.
const Exercise kExercises[] = {
    {"NomeEmpresa", [] { NomeEmpresa(1); }},
    {"LogotipoEmpresa", [] { LogotipoEmpresa(); }},
    {"UsuarioAtual", [] { UsuarioAtual(); }},
    {"BuscaValor",
     [] {
         BuscaValor("KORVU_MAT.FAMILIA", "nome", "codigo_familia", "", 1);
         BuscaValor("KORVU_MAT.GRUPO", "nome", "codigo_grupo", "CODIGO_FAMILIA = 1", 1);
     }},
    {"ValorConfiguracao", [] { ValorConfiguracao("plano_contas_unificado"); }},
    {"EmpresaAtual", [] { EmpresaAtual(); }},
    {"ProximoSequencial", [] { ProximoSequencial("KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS"); }},
    {"DataHoraServidor", [] { DataHoraServidor(); }},
    {"TF_Solicitacao_Compra2_Novo",
     [] {
         ui::ComponentPtr<TF_Solicitacao_Compra2_Novo> list(
             ui::Create<TF_Solicitacao_Compra2_Novo>(nullptr));
         ui::testing::ShowAndActivate(*list);
         list->Material_Bloqueado(1030);
         db::TQuery& requisitions = *list->Q_Solicitacao_Compra;
         if (requisitions.Locate("NUMERO_SOLICITACAO", 2301)) {
             list->AtualizaValueFields("ID_SOLICITACAO_COMPRA");
             db::TDatabase& database = *requisitions.Database();
             database.StartTransaction();
             requisitions.Delete();
             requisitions.CancelUpdates();
             database.Rollback();
         }
         list->Close();
     }},
    {"TF_Detalhe_Solicitacao_Compra2_Novo", ExerciseDetail},
};

void Add(std::vector<CatalogStatement>& catalog, std::set<std::string>& seen,
         const std::string& origin, const std::string& sql) {
    if (!sql.empty() && seen.insert(sql).second)
        catalog.push_back({origin, sql});
}

void AddFormStatements(std::vector<CatalogStatement>& catalog, std::set<std::string>& seen,
                       const std::string& screen, TComponent& form) {
    for (int i = 0; i < form.ComponentCount(); ++i) {
        TComponent* component = form.Components(i);
        const std::string origin = screen + "." + component->Name();
        if (auto* query = dynamic_cast<ui::TOwnedObject<db::TQuery>*>(component))
            Add(catalog, seen, origin, query->Object().SQL().Text());
        if (auto* update = dynamic_cast<ui::TOwnedObject<db::TUpdateSQL>*>(component)) {
            Add(catalog, seen, origin + ".InsertSQL", update->Object().InsertSQL().Text());
            Add(catalog, seen, origin + ".ModifySQL", update->Object().ModifySQL().Text());
            Add(catalog, seen, origin + ".DeleteSQL", update->Object().DeleteSQL().Text());
        }
    }
}

} // namespace

std::vector<CatalogStatement> StatementCatalog() {
    std::vector<CatalogStatement> catalog;
    std::set<std::string> seen;
    for (const char* sql :
         {TDataModule_Library::kSqlSessionRows, TDataModule_Library::kSqlDeleteSessionRows,
          TDataModule_Library::kSqlSetNlsParameters, TDataModule_Library::kSqlSetEmpresa})
        Add(catalog, seen, "TDataModule_Library", sql);
    for (const Screen& screen : kScreens) {
        ui::ComponentPtr<TComponent> form(screen.create(nullptr));
        AddFormStatements(catalog, seen, screen.name, *form);
    }
    db::StartMemoryTrace();
    for (const Exercise& exercise : kExercises) {
        db::ClearMemoryTrace();
        exercise.run();
        for (const db::TraceEntry& entry : db::MemoryTrace())
            if (entry.kind == db::TraceKind::Statement)
                Add(catalog, seen, exercise.origin, entry.statement);
    }
    db::StopMemoryTrace();
    return catalog;
}

} // namespace korvu::testing
