#pragma once
// TF_DetailGrid2: base of the record-editing ("detail") screens. A detail screen owns no data:
// a list screen hands it its own cached-updates query (MainTable) and the screen's data-aware
// controls show and change the current row of that query. The base supplies the toolbar (New,
// Save, Exit), the popup menus with their shortcut keys (Ins, Ctrl+S, Esc; a second menu with
// Ins, Alt+Enter and Ctrl+Del for a grid of the descendant), Enter moving from field to field,
// the four entry points through which the list opens the screen, the save and delete
// transactions, the question about unsaved changes on close, and a read-only mode for users
// who may not change records.
//
// Entry points return once the modal screen is closed, with MainTable in browse state: the
// record saved last applied and committed, or a pending insert or edit cancelled.

#include "platform/ui/Components.h"

#include <array>
#include <functional>
#include <string>

namespace korvu::db {
class TQuery;
} // namespace korvu::db

namespace korvu::lang {
class TTranslation;
} // namespace korvu::lang

namespace korvu {

/// The state of one control that the read-only mode changed, to be put back.
struct TSavedObject {
    ui::TComponent* SavedObject = nullptr;
    /// The exact class name: "TSpeedButton", "TMenuItem" or "TDBGrid".
    std::string SavedClass;
    /// Speed buttons and menu items.
    bool Enabled = false;
    /// Data grids.
    bool ReadOnly = false;
    /// Slot 0: the form's OnShow handler.
    ui::TNotifyEvent OnShow;
    ui::TNotifyEvent OnEnter;
    ui::TNotifyEvent OnExit;
    ui::TKeyEvent OnKeyDown;
};

/// Slot 0 keeps the form's OnShow; slots 1 to 512 one control each.
using TSavedObjects = std::array<TSavedObject, 513>;

class TF_DetailGrid2 : public ui::TForm {
public:
    explicit TF_DetailGrid2(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_DetailGrid2"; }

    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TSpeedButton* B_Novo = nullptr;
    ui::TSpeedButton* B_Grava = nullptr;
    ui::TSpeedButton* B_Sair = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;
    ui::TPopupMenu* PopupMenu1 = nullptr;
    ui::TMenuItem* Novo1 = nullptr;
    ui::TMenuItem* Grava1 = nullptr;
    ui::TMenuItem* N1 = nullptr;
    ui::TMenuItem* Sair1 = nullptr;
    /// For a grid of the descendant, which binds its items.
    ui::TPopupMenu* PopupMenu2 = nullptr;
    ui::TMenuItem* Adiciona1 = nullptr;
    ui::TMenuItem* Modifica1 = nullptr;
    ui::TMenuItem* Exclui1 = nullptr;
    /// The menu captions in Portuguese, Spanish and English, attached to the library's
    /// language dispatcher when the data module exists.
    lang::TTranslation* siLang_F_DetailGrid2 = nullptr;

    // --- State ------------------------------------------------------------------------------
    /// The list's query this screen edits; set by every entry point. Not owned.
    db::TQuery* MainTable = nullptr;
    /// The control focused when the screen is shown; set by the descendant.
    ui::TWinControl* FirstTabField = nullptr;
    /// The current user's restrictions, read by NovoRegistro and AlteraRegistro.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    /// Runs inside the save and delete transactions, after the cached updates were applied and
    /// before the commit; the argument is true for a delete. Does nothing unless replaced.
    std::function<void(bool)> OnCommit;
    /// Does nothing unless replaced; the framework never calls it.
    std::function<void()> OnCancel;
    /// Runs after each save, with the saved record current in MainTable and in
    /// browse state (so the list can show it as the database stored it). A failure raises
    /// from Grava; the save stays committed. Does nothing unless set.
    std::function<void()> AposGravar;
    /// True when the next activation must switch the screen to read-only mode.
    bool SaveObjectsNow = false;
    /// Used slots of SavedObjects: 0 when nothing is saved, else slot 0 and one per control.
    int SavedObjectsCount = 0;
    TSavedObjects SavedObjects{};

    // --- Entry points (the list passes its main query) --------------------------------------
    /// Opens the screen for a new record: the restrictions are read, every state the read-only
    /// mode changed is put back, Novo inserts; the pending record is cancelled if still being
    /// edited when the screen closes. A failure reading the restrictions raises before showing.
    virtual void NovoRegistro(db::TQuery& MTable);
    /// Opens the screen for changing the current record; read-only for a user with the update
    /// restriction (every speed button but B_Sair and every menu item but Sair1 disabled).
    virtual void AlteraRegistro(db::TQuery& MTable);
    /// Deletes the current record after "Deseja excluir registro?" (Yes/No), without showing
    /// the screen: delete, apply and OnCommit in one db::TransactionScope, as Grava; on failure
    /// the scope's work is undone, every cached change cancelled and the error raised.
    virtual void ExcluiRegistro(db::TQuery& MTable);
    /// Shows the screen for looking only: New and Save (buttons and menu items) disabled while
    /// it is open.
    virtual void ConsultaRegistro(db::TQuery& MTable);

    // --- Operations -------------------------------------------------------------------------
    /// The new-record step of NovoRegistro and B_NovoClick: a record inserted before the
    /// current one, which the query's insert defaults (its OnNewRecord) fill. A record still
    /// being edited is posted first when it was changed, dropped when not. Raises
    /// EDatabaseError when the query is closed or cannot be changed.
    virtual void Novo();
    /// The change step of AlteraRegistro, and of a save that failed, so that the user keeps
    /// what was typed: MainTable's current record in edit state (a new one when the query has
    /// no rows); a record already being edited or inserted stays as it is.
    void Altera();
    /// The save transaction: the focused edit's exit check, then post, apply, OnCommit(false)
    /// and commit in one db::TransactionScope (inside a transaction already open, part of it,
    /// for whoever started it to commit). On failure the scope's work is undone, the record is
    /// left in edit state with what was typed, and the error raised; nothing is written. A
    /// refused exit check stops before any transaction. Then AposGravar runs.
    virtual void Grava();
    /// The "No" of the unsaved-changes prompt and a failed delete: every cached change of
    /// MainTable reverted, not only the current record's (changed values come back, inserted
    /// records go, deleted ones return); nothing reaches the database.
    void Cancela();
    /// Runs the exit handler of the focused data-aware edit once, with its text stored in the
    /// field, and gives the edit its handler and the focus back, whatever the handler did.
    void ExecutaOnExit();

    // --- Handlers ---------------------------------------------------------------------------
    /// The do-nothing OnCommit and OnCancel; no saved states.
    void FormCreate(ui::TObject* Sender);
    /// Focuses FirstTabField when it can take the focus; a failure is ignored.
    virtual void FormShow(ui::TObject* Sender);
    /// Saves, inserts a new record and prepares the screen again (its OnShow handler).
    virtual void B_NovoClick(ui::TObject* Sender);
    /// Saves and closes.
    virtual void B_GravaClick(ui::TObject* Sender);
    /// Closes (the unsaved-changes question applies).
    virtual void B_SairClick(ui::TObject* Sender);
    void Novo1Click(ui::TObject* Sender);
    void Grava1Click(ui::TObject* Sender);
    void Sair1Click(ui::TObject* Sender);
    /// Enter moves to the next control; in a data grid it selects the next column (the first
    /// after the last); in a memo it starts a new line.
    void FormKeyPress(ui::TObject* Sender, ui::TChar& Key);
    /// Switches to read-only mode when SaveObjectsNow is set.
    void FormActivate(ui::TObject* Sender);
    /// "Dados alterados. Deseja gravar o registro?" (Yes/No/Cancel) when MainTable holds
    /// unsaved changes and the user may change records: Yes saves (a failed save keeps the
    /// screen open), No cancels the changes, Cancel keeps the screen open.
    virtual void FormClose(ui::TObject* Sender, ui::TCloseAction& Action);

private:
    void DefineForm();
    void DefineTranslations();
    void LePermissoes();
    /// Shows the screen modally; the record is never left being edited afterwards, also when
    /// showing fails.
    void MostraModal();
    void RestauraObjetos();
    void SalvaObjeto(ui::TComponent* component, const std::string& classe);
    bool DadosAlterados();
};

} // namespace korvu
