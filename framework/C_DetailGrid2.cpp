#include "framework/C_DetailGrid2.h"

#include "framework/EnterKey.h"
#include "framework/Restricoes.h"
#include "host/DatabaseRoutines.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/connection/TransactionScope.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

namespace {

// The database the edited query runs on; it is open while its record is edited.
db::TDatabase& BancoDe(db::TQuery& table) {
    if (table.Database() == nullptr)
        throw EInvalidOperation("The query " + table.Name() + " is not open");
    return *table.Database();
}

bool EmEdicao(const db::TQuery* table) {
    return table != nullptr && (table->State() == db::dsInsert || table->State() == db::dsEdit);
}

// Runs `work` all or nothing in a transaction scope of `database`; on failure, once the work is
// undone, runs `undo` and raises again.
template <class Work, class Undo>
void EmTransacao(db::TDatabase& database, Work&& work, Undo&& undo) {
    try {
        db::TransactionScope transacao(database);
        work();
        transacao.Commit();
    } catch (...) {
        undo();
        throw;
    }
}

// Gives a data-aware edit its exit handler back and, when it can take it, the focus.
class DevolveSaida {
public:
    DevolveSaida(TForm& form, TDBEdit& edit)
        : form_(form), edit_(edit), handler_(std::move(edit.OnExit)) {
        edit_.OnExit = nullptr;
    }
    ~DevolveSaida() {
        edit_.OnExit = handler_;
        try {
            if (edit_.CanFocus())
                form_.SetActiveControl(&edit_);
        } catch (...) { // the handler's own failure is the one that counts
        }
    }
    DevolveSaida(const DevolveSaida&) = delete;
    DevolveSaida& operator=(const DevolveSaida&) = delete;
    const TNotifyEvent& Handler() const { return handler_; }

private:
    TForm& form_;
    TDBEdit& edit_;
    TNotifyEvent handler_;
};

} // namespace

TF_DetailGrid2::TF_DetailGrid2(TComponent* Owner) : TForm(Owner) {
    DefineForm();
}

// --- Entry points -----------------------------------------------------------------------------

void TF_DetailGrid2::NovoRegistro(db::TQuery& MTable) {
    LePermissoes();
    RestauraObjetos();
    MainTable = &MTable;
    SaveObjectsNow = false;
    Novo();
    MostraModal();
}

void TF_DetailGrid2::AlteraRegistro(db::TQuery& MTable) {
    MainTable = &MTable;
    LePermissoes();
    if (!OnShow && SavedObjectsCount > 0)
        OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    MostraModal();
}

void TF_DetailGrid2::MostraModal() {
    const auto cancelaPendente = [this] {
        if (EmEdicao(MainTable))
            MainTable->Cancel();
    };
    try {
        ShowModal();
    } catch (...) {
        cancelaPendente();
        throw;
    }
    cancelaPendente();
}

void TF_DetailGrid2::ExcluiRegistro(db::TQuery& MTable) {
    MainTable = &MTable;
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    db::TQuery& table = *MainTable;
    EmTransacao(
        BancoDe(table),
        [&] {
            table.Delete();
            table.ApplyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
    table.CommitUpdates();
}

void TF_DetailGrid2::ConsultaRegistro(db::TQuery& MTable) {
    MainTable = &MTable;
    const auto habilitaGravacao = [this](bool enabled) {
        B_Grava->SetEnabled(enabled);
        B_Novo->SetEnabled(enabled);
        Grava1->SetEnabled(enabled);
        Novo1->SetEnabled(enabled);
    };
    habilitaGravacao(false);
    try {
        ShowModal();
    } catch (...) {
        habilitaGravacao(true);
        throw;
    }
    habilitaGravacao(true);
}

void TF_DetailGrid2::LePermissoes() {
    const TRestricoes restricoes = LeRestricoes();
    NO_Insert = restricoes.NO_Insert;
    NO_Update = restricoes.NO_Update;
    NO_Delete = restricoes.NO_Delete;
}

// --- Operations -------------------------------------------------------------------------------

void TF_DetailGrid2::Novo() {
    MainTable->Insert();
}

void TF_DetailGrid2::Altera() {
    MainTable->Edit();
}

void TF_DetailGrid2::Cancela() {
    MainTable->CancelUpdates();
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    db::TQuery& table = *MainTable;
    EmTransacao(
        BancoDe(table),
        [&] {
            table.Post();
            table.ApplyUpdates();
            OnCommit(false);
        },
        [this] { Altera(); });
    table.CommitUpdates();
    if (AposGravar)
        AposGravar();
}

void TF_DetailGrid2::ExecutaOnExit() {
    auto* edit = dynamic_cast<TDBEdit*>(ActiveControl());
    if (edit == nullptr)
        return;
    const DevolveSaida devolve(*this, *edit);
    // With no handler on the edit, this only stores its text in the field.
    SetActiveControl(nullptr);
    if (devolve.Handler())
        devolve.Handler()(edit);
}

// --- Handlers ---------------------------------------------------------------------------------

void TF_DetailGrid2::FormCreate(TObject*) {
    OnCommit = [](bool) {};
    OnCancel = [] {};
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::FormShow(TObject*) {
    try {
        if (FirstTabField != nullptr && FirstTabField->Enabled() && FirstTabField->CanFocus())
            FirstTabField->SetFocus();
    } catch (...) { // a screen that cannot focus its first field still opens
    }
}

void TF_DetailGrid2::B_NovoClick(TObject* Sender) {
    Grava();
    Novo();
    if (OnShow)
        OnShow(Sender);
}

void TF_DetailGrid2::B_GravaClick(TObject*) {
    Grava();
    Close();
}

void TF_DetailGrid2::B_SairClick(TObject*) {
    Close();
}

void TF_DetailGrid2::Novo1Click(TObject*) {
    B_Novo->Click();
}

void TF_DetailGrid2::Grava1Click(TObject*) {
    B_Grava->Click();
}

void TF_DetailGrid2::Sair1Click(TObject*) {
    B_Sair->Click();
}

void TF_DetailGrid2::FormKeyPress(TObject*, TChar& Key) {
    EnterMovesToNextControl(*this, Key, true);
}

// --- Read-only mode ---------------------------------------------------------------------------

void TF_DetailGrid2::FormActivate(TObject*) {
    if (!SaveObjectsNow)
        return;
    BringToFront();
    // While earlier states are kept, they are the ones to put back: the controls are only
    // disabled again.
    const bool registra = SavedObjectsCount == 0;
    if (registra) {
        SavedObjects[0] = TSavedObject{};
        SavedObjects[0].OnShow = OnShow;
        SavedObjectsCount = 1;
    }
    OnShow = nullptr;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        const std::string classe = component->ClassName();
        if (classe == "TSpeedButton" && component != B_Sair) {
            if (registra)
                SalvaObjeto(component, classe);
            static_cast<TSpeedButton*>(component)->SetEnabled(false);
        } else if (classe == "TMenuItem" && component != Sair1) {
            if (registra)
                SalvaObjeto(component, classe);
            static_cast<TMenuItem*>(component)->SetEnabled(false);
        } else if (classe == "TDBGrid") {
            if (registra)
                SalvaObjeto(component, classe);
            static_cast<TDBGrid*>(component)->SetReadOnly(true);
        }
    }
    SaveObjectsNow = false;
}

void TF_DetailGrid2::SalvaObjeto(TComponent* component, const std::string& classe) {
    if (SavedObjectsCount >= static_cast<int>(SavedObjects.size()))
        throw EInvalidOperation(Name() + " has more controls than its read-only mode can keep");
    TSavedObject& slot = SavedObjects[static_cast<std::size_t>(SavedObjectsCount++)];
    slot = TSavedObject{};
    slot.SavedObject = component;
    slot.SavedClass = classe;
    if (classe == "TSpeedButton")
        slot.Enabled = static_cast<TSpeedButton*>(component)->Enabled();
    else if (classe == "TMenuItem")
        slot.Enabled = static_cast<TMenuItem*>(component)->Enabled();
    else
        slot.ReadOnly = static_cast<TDBGrid*>(component)->ReadOnly();
}

void TF_DetailGrid2::RestauraObjetos() {
    if (SavedObjectsCount > 0)
        OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& slot = SavedObjects[static_cast<std::size_t>(i)];
        if (slot.SavedClass == "TSpeedButton")
            static_cast<TSpeedButton*>(slot.SavedObject)->SetEnabled(slot.Enabled);
        else if (slot.SavedClass == "TMenuItem")
            static_cast<TMenuItem*>(slot.SavedObject)->SetEnabled(slot.Enabled);
        else if (slot.SavedClass == "TDBGrid")
            static_cast<TDBGrid*>(slot.SavedObject)->SetReadOnly(slot.ReadOnly);
    }
    SavedObjectsCount = 0;
}

// --- Closing ----------------------------------------------------------------------------------

bool TF_DetailGrid2::DadosAlterados() {
    if (MainTable == nullptr || NO_Update || !MainTable->CachedUpdates())
        return false;
    // What is typed in the focused edit counts as a change too, also a text its field cannot
    // take yet (a lone sign): the question comes, and saving says what is wrong with it.
    if (EmEdicao(MainTable)) {
        try {
            MainTable->UpdateRecord();
        } catch (const EConvertError&) {
            return true;
        }
    }
    return MainTable->UpdatesPending() || DataSetModificado(MainTable);
}

void TF_DetailGrid2::FormClose(TObject*, TCloseAction& Action) {
    if (!DadosAlterados())
        return;
    switch (MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation,
                       {mbYes, mbNo, mbCancel})) {
    case mrYes:
        Grava();
        break;
    case mrNo:
        Cancela();
        break;
    default:
        Action = caNone;
        break;
    }
}

} // namespace korvu
