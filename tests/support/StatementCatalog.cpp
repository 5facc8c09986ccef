/*
 * Gathers the SQL the application sends, each text once with the place it comes from. It takes
 * fixed statements from constants, then the texts held by the queries and update objects of newly
 * created screens, and last what the trace records while the exercises run the code that builds
 * statements as it goes. The exercises drive real screens against the demo database, calling event
 * handlers directly and answering modal windows from hooks or scripted dialogs. One set of texts
 * already seen runs through all three steps, so a statement is listed under the first origin that
 * yields it.
 */
#include "tests/support/StatementCatalog.h"

#include "dialogs/C_FiltroGlobal.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/C_PesquisaGlobal5Report.h"
#include "errors/U_Erro.h"
#include "host/DatabaseRoutines.h"
#include "host/U_Datamodule_Library.h"
#include "platform/core/Files.h"
#include "platform/core/Seam.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "platform/db/trace/SqlTrace.h"
#include "platform/ui/core/TOwnedObject.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "reports/U_ProcessarContabilizacaoInconsistencia.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo_Legenda.h"
#include "requisitions/U_SolicitacoesPendentes.h"

#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <unistd.h>

namespace korvu::testing {
namespace {

using ui::TComponent;

// The screens whose queries and update objects the catalog reads back.
const Screen kScreens[] = {
    {"TF_Solicitacao_Compra2_Novo",
     [](TComponent* owner) { return ui::Create<TF_Solicitacao_Compra2_Novo>(owner); }},
    {"TF_Detalhe_Solicitacao_Compra2_Novo",
     [](TComponent* owner) { return ui::Create<TF_Detalhe_Solicitacao_Compra2_Novo>(owner); }},
    {"TF_ProcessarContabilizacaoInconsistencia",
     [](TComponent* owner) { return ui::Create<TF_ProcessarContabilizacaoInconsistencia>(owner); }},
    {"TF_SolicitacoesPendentes",
     [](TComponent* owner) { return ui::Create<TF_SolicitacoesPendentes>(owner); }},
    {"TF_Solicitacao_Compra2_Novo_Legenda",
     [](TComponent* owner) { return ui::Create<TF_Solicitacao_Compra2_Novo_Legenda>(owner); }},
    {"TF_FiltroGlobal", [](TComponent* owner) { return ui::Create<TF_FiltroGlobal>(owner); }},
};

// A list shown with its detail screen editing the list's row.
struct ListWithDetail {
    ListWithDetail()
        : list(ui::Create<TF_Solicitacao_Compra2_Novo>(nullptr)), detail(*list->Detalhe),
          requisitions(*list->Q_Solicitacao_Compra) {
        // The list is shown before the detail screen is pointed at its query, so both work on the
        // same current row.
        ui::testing::ShowAndActivate(*list);
        detail.MainTable = &requisitions;
    }
    ~ListWithDetail() { list->Close(); }
    /// A new row, the detail screen prepared for it.
    void New() {
        // The situation is set and the row inserted before FormShow, which prepares the screen for
        // the row it finds. The handler is called directly because the detail window itself is not
        // shown here.
        list->situacao = "N";
        requisitions.Insert();
        detail.FormShow(&detail);
    }

    // Must stay the first member: the two references below are bound to objects reached through
    // it, and members are initialised in the order they are declared.
    ui::ComponentPtr<TF_Solicitacao_Compra2_Novo> list;
    TF_Detalhe_Solicitacao_Compra2_Novo& detail;
    db::TQuery& requisitions;
};

// Adds a small file to the requisition on the detail screen, describes it and deletes it, with
// a scripted dialog service answering the file dialog and the question.
void ExerciseAttachments(TF_Detalhe_Solicitacao_Compra2_Novo& detail) {
    // mkstemp replaces the six X in place, so `path` then names the file it created. When it
    // cannot create one, the attachments are left out without a failure, and their statements do
    // not reach the catalog from here.
    std::string path = (std::filesystem::temp_directory_path() / "korvu-anexo-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return;
    ::close(fd);
    WriteFileBytes(path, {'o', 'k'});
    // The file removed and the dialog service put back on every path.
    struct Restore {
        std::string path;
        std::unique_ptr<ui::Dialogs> previous;
        ~Restore() {
            ui::Dialogs::Install(std::move(previous));
            // The overload with an error code does not throw when the file cannot be removed,
            // which matters in a destructor.
            std::error_code error;
            std::filesystem::remove(path, error);
        }
    } restore{path, nullptr};
    // The answers are queued before Install takes the service over, as `scripted` is null
    // afterwards. The path answers the file dialog when the file is added, the yes the question
    // when it is deleted.
    auto scripted = std::make_unique<ui::testing::ScriptedDialogs>();
    scripted->ExpectOpenFile(path);
    scripted->ExpectBox(ui::mrYes);
    restore.previous = ui::Dialogs::Install(std::move(scripted));
    detail.B_AdicionaAnexoClick(detail.B_AdicionaAnexo);
    detail.Q_Anexos->FieldByName("OBSERVACAO").SetAsString("catálogo");
    // The remark is posted before the deletion, so that the row is no longer being edited when the
    // delete button's handler runs.
    detail.Q_Anexos->Post();
    detail.B_ExcluiAnexoClick(detail.B_ExcluiAnexo);
}

// The requisition list as the host shows it, freed at the end of the exercise.
ui::ComponentPtr<TF_Solicitacao_Compra2_Novo> ShownList() {
    ui::ComponentPtr<TF_Solicitacao_Compra2_Novo> list(
        ui::Create<TF_Solicitacao_Compra2_Novo>(nullptr));
    // Callers close the list themselves; the returned pointer then frees it.
    ui::testing::ShowAndActivate(*list);
    return list;
}

// The detail screen prepared for a new and for an existing requisition, with the checks of its
// company, requester, warehouse, material, account and cost-object fields, its type rule, its
// service order and its attachments.
void ExerciseDetail() {
    ListWithDetail screens;
    // The names are bound by position, so they must follow the order in which ListWithDetail
    // declares its members.
    auto& [list, detail, requisitions] = screens;
    screens.New();
    // Company and warehouse are filled in first, since the checks below work on the values of the
    // current row.
    requisitions.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
    requisitions.FieldByName("CODIGO_ALMOXARIFADO").SetAsInteger(1);
    detail.ValidaTipoMaterial();
    detail.DBEdit1Exit(detail.DBEdit1);
    detail.DBEdit11Exit(detail.DBEdit11);
    detail.DBEdit13Exit(detail.DBEdit13);
    detail.ValidaAlmoxarifado(1, 1, 1001);
    // The searches' statements, opened as the dialogs open them.
    const auto abre = [](const std::vector<std::string>& linhas,
                         const std::vector<std::pair<std::string, Variant>>& params) {
        // Stands in for a search window: it opens the statement, which is enough for the trace to
        // record it, and returns Null in place of a chosen value.
        db::TQuery query;
        query.SetDatabaseName("Data_Base");
        for (const std::string& linha : linhas)
            query.SQL().Add(linha);
        // Only some searches have this parameter, so it is looked up first; "%" makes a LIKE match
        // any text that is not null. The caller's own parameters are set afterwards.
        if (query.Params().FindParam("wordsearch") != nullptr)
            query.ParamByName("wordsearch").SetAsString("%");
        for (const auto& [nome, valor] : params)
            query.ParamByName(nome).SetValue(valor);
        query.Open();
        return Variant::Null();
    };
    // Both overrides stay in scope to the end of the function, so the search buttons clicked below
    // reach `abre` instead of a window that would wait for a user.
    const Seam<Variant(const TPesquisaGeracao1&)>::Override pesquisa(
        detail.PesquisaGlobal, [&](const TPesquisaGeracao1& p) { return abre(p.Query, p.Params); });
    // This kind of search passes its statement as a single text without parameters, so it becomes
    // a list of one line.
    const Seam<Variant(const TPesquisaGeracao2&)>::Override pesquisa2(
        detail.PesquisaGlobal2, [&](const TPesquisaGeracao2& p) { return abre({p.SQL}, {}); });
    detail.b_EmpresaClick(detail.b_Empresa);
    detail.b_usuarioClick(detail.b_usuario);
    requisitions.FieldByName("CODIGO_MATERIAL").SetAsInteger(1001);
    detail.B_AlmoxarifadoClick(detail.B_Almoxarifado);
    // The material's checks, names, panel and forecast, and its search for the warehouse.
    detail.DBEdit2Exit(detail.DBEdit2);
    detail.SpeedButton6Click(detail.SpeedButton6);
    // The account and cost-object checks and searches, for each chart setting, on a
    // direct-application requisition (its account box shown).
    requisitions.FieldByName("TIPO").SetAsInteger(2);
    detail.GroupBox1->SetVisible(true);
    for (const int unificado : {0, 1}) {
        // The setting is written straight into the screen, so both cases run whatever the database
        // is configured to. The account follows it: 310201 with 0, 310103 with 1.
        detail.plano_contas_unificado = unificado;
        requisitions.FieldByName("CODIGO_EMPENHO").SetAsInteger(unificado == 1 ? 310103 : 310201);
        requisitions.FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").SetAsInteger(1001);
        detail.DBEdit14Exit(detail.DBEdit14);
        detail.DBEdit12Exit(detail.DBEdit12);
        detail.SpeedButton5Click(detail.SpeedButton5);
        detail.SpeedButton4Click(detail.SpeedButton4);
    }
    // The new row is given up before Locate moves to an existing one.
    requisitions.Cancel();
    // Needs requisition 2303 in the list. Without it this half, attachments included, is skipped
    // without a failure and the catalog is shorter.
    if (requisitions.Locate("NUMERO_SOLICITACAO", 2303)) {
        list->situacao = "A";
        // The row is put in edit state before FormShow, as New does with its inserted row, so that
        // the screen is prepared for changing it.
        requisitions.Edit();
        detail.FormShow(&detail);
        // Its service order checked and searched, a file added, described and deleted.
        detail.edtOrdemServicoExit(detail.edtOrdemServico);
        detail.btnOrdemServicoClick(detail.btnOrdemServico);
        requisitions.Cancel();
        ExerciseAttachments(detail);
    }
}

// The save rules: a stock requisition, then one for direct application, whose account box
// brings the cost-centre and cost-object checks; each posted, then given up.
void ExerciseSaveRules() {
    ListWithDetail screens;
    auto& [list, detail, requisitions] = screens;
    for (const int tipo : {1, 2}) {
        screens.New();
        requisitions.FieldByName("TIPO").SetAsInteger(tipo);
        // Clicked after TIPO is set, so that the handler sees the new type: 1 on the first pass, 2
        // on the second.
        detail.AdrockDBRadioGroup1Click(detail.AdrockDBRadioGroup1);
        requisitions.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
        requisitions.FieldByName("CODIGO_ALMOXARIFADO").SetAsInteger(1);
        requisitions.FieldByName("CODIGO_MATERIAL").SetAsInteger(1011);
        requisitions.FieldByName("QUANTIDADE").SetAsInteger(10);
        requisitions.FieldByName("CODIGO_EMPENHO").SetAsInteger(310103);
        // Posting is what brings the save rules into play; the fields above give them a complete
        // row to check.
        requisitions.Post();
        requisitions.Cancel();
        // Drops the posted row from the pending updates, so the second type starts without the
        // first one's row.
        requisitions.CancelUpdates();
    }
}

// A piece of code to run and the origin under which the statements it sends are listed.
struct Exercise {
    const char* origin;
    std::function<void()> run;
};

// The look-up windows build their WHERE and ORDER BY lines around the caller's statement; the
// exercises look up the demo's employees and warehouses, search and sort.
constexpr const char* kLookUpEmployees =
    "select codigo_funcionario CODIGO, nome NOME from korvu_rh.funcionario";

// Shared by the windows that search by a chosen field. The button is passed in because the windows
// name it differently: B_Pesquisa in one, B_Localiza in another.
void ExerciseSearchByField(TPesquisaPorCampo& f, ui::TControl& search,
                           const std::function<void()>& open) {
    // Set up before `open`, which shows the window modally and returns only once it is closed; the
    // hook does the user's part and must end with Close. The operator and the word are set before
    // the click that searches with them, and the click on the second column's title then sorts the
    // result.
    ui::testing::ModalHook hook([&](ui::TCustomForm&) {
        f.ComboBox2->SetItemIndex(f.ComboBox2->Items().IndexOf("Contendo"));
        f.Word_Search->SetText("a");
        search.Click();
        f.DBGrid1->OnTitleClick(f.DBGrid1->Columns()[1]);
        f.Close();
    });
    open();
}

void ExerciseTF_PesquisaGlobal() {
    ui::ComponentPtr<TF_PesquisaGlobal> f(ui::Create<TF_PesquisaGlobal>(nullptr));
    // This window is given its statement through its own query. The text holds the :wordsearch
    // parameter, to go with the WordSearch flag set below.
    f->Query->SQL().Add("Select nome \"Nome\", codigo_funcionario \"Código\"");
    f->Query->SQL().Add("  from korvu_rh.funcionario Where nome like :wordsearch");
    f->WordSearch = true;
    ui::testing::ModalHook hook([&](ui::TCustomForm&) {
        f->Word_Search->SetText("a");
        f->B_Pesquisa->Click();
        f->DBGrid1->OnTitleClick(f->DBGrid1->Columns()[0]);
        // The same title once more, so that a repeated sort on one column is traced as well.
        f->DBGrid1->OnTitleClick(f->DBGrid1->Columns()[0]);
        f->Close();
    });
    f->Open();
}

void ExerciseTF_PesquisaGlobal2() {
    ui::ComponentPtr<TF_PesquisaGlobal2> f(ui::Create<TF_PesquisaGlobal2>(nullptr));
    ExerciseSearchByField(*f, *f->B_Pesquisa,
                          [&] { f->Open(kLookUpEmployees, 1, 2, 1, pgWordSearch); });
}

void ExerciseTF_PesquisaGlobal5() {
    ui::ComponentPtr<TF_PesquisaGlobal5> f(ui::Create<TF_PesquisaGlobal5>(nullptr));
    ExerciseSearchByField(*f, *f->B_Localiza,
                          [&] { f->Open(kLookUpEmployees, 1, 2, 3, pgWordSearch, "NOME"); });
}

void ExerciseTF_PesquisaGlobal5Report() {
    ui::ComponentPtr<TF_PesquisaGlobal5Report> f(ui::Create<TF_PesquisaGlobal5Report>(nullptr));
    f->parametrosPesquisa.Sql = "select 0 SEL, codigo_almoxarifado CODIGO, nome NOME, ativo "
                                "from korvu_mat.almoxarifado";
    f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    ui::testing::ModalHook hook([&](ui::TCustomForm&) {
        // Ticked while the window is still open, so that a statement sent in answer falls within
        // the exercise.
        f->chkInativos->SetChecked(true);
        f->Close();
    });
    f->Open();
}

// A criterion and an ordering (one entry descending) as a user builds them in the filter
// dialog.
constexpr const char* kCriterioFiltro = " \"MATERIAL\" like '%Parafuso%'";
// A comma text, in which a blank also separates entries, hence the quotes: it reads as the two
// entries NUMERO_SOLICITACAO and DATA desc, where without them "desc" would be an entry of its
// own.
constexpr const char* kOrdemFiltro = "NUMERO_SOLICITACAO,\"DATA desc\"";

// Code that builds its statements: each runs under the trace, which records what it sent.
const Exercise kExercises[] = {
    {"NomeEmpresa", [] { NomeEmpresa(1); }},
    {"LogotipoEmpresa", [] { LogotipoEmpresa(); }},
    {"UsuarioAtual", [] { UsuarioAtual(); }},
    {"MensagemErro", [] { MensagemErro("no such column: X"); }},
    {"BuscaValor",
     [] {
         // Once without and once with an extra condition, as the condition changes the text of the
         // statement.
         BuscaValor("KORVU_MAT.FAMILIA", "nome", "codigo_familia", "", 1);
         BuscaValor("KORVU_MAT.GRUPO", "nome", "codigo_grupo", "CODIGO_FAMILIA = 1", 1);
     }},
    {"ValorConfiguracao", [] { ValorConfiguracao("plano_contas_unificado"); }},
    {"EmpresaAtual", [] { EmpresaAtual(); }},
    {"ProximoSequencial", [] { ProximoSequencial("KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS"); }},
    {"DataHoraServidor", [] { DataHoraServidor(); }},
    {"TF_PesquisaGlobal", ExerciseTF_PesquisaGlobal},
    {"TF_PesquisaGlobal2", ExerciseTF_PesquisaGlobal2},
    {"TF_PesquisaGlobal5", ExerciseTF_PesquisaGlobal5},
    {"TF_PesquisaGlobal5Report", ExerciseTF_PesquisaGlobal5Report},
    {"TF_Solicitacao_Compra2_Novo",
     [] {
         ui::ComponentPtr<TF_Solicitacao_Compra2_Novo> list(
             ui::Create<TF_Solicitacao_Compra2_Novo>(nullptr));
         ui::testing::ShowAndActivate(*list);
         list->Material_Bloqueado(1030);
         // The same requisitions with either value of the flag, so that both ways through the
         // routine are traced.
         list->BaixaSolicitacoes({2319, 2320, 2321}, true);
         list->BaixaSolicitacoes({2319, 2320, 2321}, false);
         db::TQuery& requisitions = *list->Q_Solicitacao_Compra;
         // The steps below work on the current row, so they run only when the demo database has
         // requisition 2301.
         if (requisitions.Locate("NUMERO_SOLICITACAO", 2301)) {
             list->AtualizaValueFields("ID_SOLICITACAO_COMPRA");
             db::TDatabase& database = *requisitions.Database();
             // The approval update and the deletion run inside a transaction that is rolled back,
             // so the demo row is still there for later exercises and tests. Cancel ends the edit
             // before the delete, and CancelUpdates drops what the query still holds as pending.
             database.StartTransaction();
             requisitions.Edit();
             list->atualizaAprovacaoSolicitacaoCompra();
             requisitions.Cancel();
             requisitions.Delete();
             requisitions.CancelUpdates();
             database.Rollback();
         }
         list->Close();
     }},
    {"TF_Detalhe_Solicitacao_Compra2_Novo", ExerciseDetail},
    {"TF_Solicitacao_Compra2_Novo.Q_Solicitacao_CompraBeforePost", ExerciseSaveRules},
    // The filter dialog's check of a criterion on the list, alone.
    {"TF_FiltroGlobal.Query1",
     [] {
         auto list = ShownList();
         const ui::ComponentPtr<TF_FiltroGlobal> dialog(ui::Create<TF_FiltroGlobal>(nullptr));
         // The dialog is filled by hand with what it needs: the list's starting statement, a
         // criterion and an ordering. Filtro is then called directly, without showing the dialog.
         dialog->SQL_MAINTABLE = list->SQL_INICIAL_Filtro;
         dialog->MemoWhere->SetText(kCriterioFiltro);
         dialog->ListFieldOrderSelect->Items().SetCommaText(kOrdemFiltro);
         dialog->Filtro(*list->Q_Solicitacao_Compra, true);
         list->Close();
     }},
    // The statement the dialog hands the list, which the list then runs.
    {"TF_FiltroGlobal",
     [] {
         // Puts the real filter routine behind the seam while this exercise lasts. Declared before
         // the list, it is still in place when the list is closed and freed.
         const decltype(FrameworkSeams().FiltroGlobal)::Override filtro(
             FrameworkSeams().FiltroGlobal, ExecutaFiltroGlobal);
         auto list = ShownList();
         list->ULTIMO_CRITERIO_Filtro = kCriterioFiltro;
         list->ULTIMO_ORDER_BY_Filtro = kOrdemFiltro;
         list->AplicaFiltro("");
         list->Close();
     }},
};

// Leaves out empty texts and those already listed. The comparison is exact, so two statements that
// differ by a single blank are both kept, while a repeated one keeps its first origin.
void Add(std::vector<CatalogStatement>& catalog, std::set<std::string>& seen,
         const std::string& origin, const std::string& sql) {
    if (!sql.empty() && seen.insert(sql).second)
        catalog.push_back({origin, sql});
}

// Queries and update objects are not components themselves: they sit among the form's components
// inside a TOwnedObject wrapper, which the casts look for. Other components are passed over. An
// update object can give three entries, told apart by a suffix such as ".InsertSQL"; a query gives
// one, or none while its text is empty.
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

// A view of a static array, valid for as long as the program runs.
std::span<const Screen> Screens() {
    return kScreens;
}

// The order of the steps decides the origins: a statement held by a screen's query and also sent
// by an exercise is listed under the query. Needs a connection to the demo database for the
// exercises.
std::vector<CatalogStatement> StatementCatalog() {
    std::vector<CatalogStatement> catalog;
    std::set<std::string> seen;
    for (const char* sql :
         {TDataModule_Library::kSqlSessionRows, TDataModule_Library::kSqlDeleteSessionRows,
          TDataModule_Library::kSqlSetNlsParameters, TDataModule_Library::kSqlSetEmpresa})
        Add(catalog, seen, "TDataModule_Library", sql);
    for (const char* sql : {kBlocoGravaInconsistencia, kBlocoZeraInconsistencia})
        Add(catalog, seen, "TF_Erro", sql);
    for (const Screen& screen : kScreens) {
        // Created without an owner and not shown, so the texts are read as the screen starts with
        // them; the pointer frees each form before the next one is made.
        ui::ComponentPtr<TComponent> form(screen.create(nullptr));
        AddFormStatements(catalog, seen, screen.name, *form);
    }
    // Started only now, so that nothing sent while the forms above were created is recorded.
    db::StartMemoryTrace();
    for (const Exercise& exercise : kExercises) {
        // Emptied before each run, so that what is read afterwards belongs to this exercise and
        // gets its origin.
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
