#pragma once
// Small questions every screen asks the database (who is the user, which company is current,
// what time is it on the server, the next number of a sequence, the name for a code), and two
// helpers for screens (switching a panel of controls between editable and read-only, telling
// whether a record has unsaved changes). Each database routine runs one statement on a query
// of its own bound to "Data_Base" and frees it on every path; none keeps state between calls.

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <memory>
#include <string>

namespace korvu::db {
class TQuery;
}

namespace korvu::ui {
class TPicture;
class TWinControl;
} // namespace korvu::ui

namespace korvu {

/// The legal name of a company in upper case (plain ASCII rule: accented letters keep their
/// case); "<Todas>" for a code of 0 or less (all companies), "" for an unknown company.
std::string NomeEmpresa(double codigoEmpresa);

/// The logo of the session's current company as a new picture owned by the caller; nothing
/// when there is no logo or it cannot be read. Never raises.
std::unique_ptr<ui::TPicture> LogotipoEmpresa();

/// The database user of the connection.
std::string UsuarioAtual();

/// The statement that words a message for the user.
inline constexpr const char* kSqlMensagemErro =
    "select korvu.pkg_erro.mensagem_erro(:1) mensagem from dual";
/// What the user reads for a failure's message: the wording korvu.pkg_erro.mensagem_erro
/// gives it (the message itself when the database has no wording of its own; "" for NULL).
/// The message is bound whole, as text. Raises what the statement raises.
std::string MensagemErro(const std::string& mensagem);

/// The value of `coluna` in the row of `tabela` whose `colunaChave` equals `valorChave`
/// (compared as text), further restricted by `condicao` when it is not empty; Null when no
/// row matches. Table, column and condition are pasted into the statement: they must be
/// constants of the calling code (numbers in the condition already converted by the caller),
/// never text typed by the user. The key value is always bound.
Variant BuscaValor(const std::string& tabela, const std::string& coluna,
                   const std::string& colunaChave, const std::string& condicao,
                   const Variant& valorChave);

/// A column of the one-row configuration table KORVU.CONFIG_KORVU; Null when the table is
/// empty. The column name must be a constant of the calling code.
Variant ValorConfiguracao(const std::string& coluna);

/// The current company of the database session, as an integer (0 when none is set).
Variant EmpresaAtual();

/// The next value of a sequence ("SCHEMA.NAME", blanks around are ignored); each call takes a
/// new value. Any failure raises "Sequence NAME não existe!".
double ProximoSequencial(const std::string& sequencia);

/// Makes the controls inside `container` (recursively) editable or read-only: plain and
/// data-aware edit boxes only become read-only, so their text can still be selected and
/// copied; the other edit kinds (memos, masked and date edits), buttons, check boxes, radio
/// groups, lookup combos and the grid-suite control (TGrid) are enabled or disabled; every
/// other kind (containers, labels, the plain data grid TDBGrid, list and combo boxes, radio
/// buttons) is left as it is.
void HabilitaControles(ui::TWinControl* container, bool habilita);

/// The database server's date and time (its clock, not the workstation's).
TDateTime DataHoraServidor();

/// True when the current record of `query` holds unsaved changes: a large object marked as
/// modified, a field whose text changed while editing, or a non-null field while inserting.
/// False for no query, a closed one, or one without a current record.
bool DataSetModificado(db::TQuery* query);

} // namespace korvu
