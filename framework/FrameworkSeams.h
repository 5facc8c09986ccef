#pragma once
// The screens of higher layers that the framework's base forms open: the global filter dialog
// and the generated listings. The framework calls them through these seams; the library's
// start-up fills them. A seam nobody filled raises ENotInstalled (platform/core/Seam.h).

#include "platform/core/Seam.h"
#include "platform/core/Variant.h"
#include "platform/db/param/TFieldType.h"

#include <string>
#include <vector>

namespace korvu::db {
class TQuery;
} // namespace korvu::db

namespace korvu::ui {
class TDBGrid;
class TGridTableView;
} // namespace korvu::ui

namespace korvu {

/// One parameter of the main query as the filter dialog hands it back: value, name, type.
struct TParametroFiltro {
    Variant Valor;
    std::string Nome;
    db::TFieldType Tipo = db::ftUnknown;
};

/// What a list hands the global filter dialog.
struct TPedidoFiltro {
    /// The list's initial SQL, without any filter.
    std::string SQL_MAINTABLE;
    /// The criterion the dialog starts with.
    std::string MemoWhere;
    /// An extra condition and-ed with the criterion, never shown to the user.
    std::string CONDICAO_EXTRA;
    /// The ordering list the dialog starts with, as comma text.
    std::string ListFieldOrderSelect;
    /// True: the dialog is not shown and confirms at once.
    bool Oculto = false;
};

/// What the global filter dialog answers.
struct TRespostaFiltro {
    /// The SQL text to run; the main query's current text when the user cancelled.
    std::string SQL;
    /// The main query's parameters as they stood (ParametersCount is their number).
    std::vector<TParametroFiltro> ParametersValues;
    /// The criterion, ordering list (comma text) and extra condition as the dialog left them.
    std::string MemoWhere;
    std::string ListFieldOrderSelect;
    std::string CONDICAO_EXTRA;
};

struct TFrameworkSeams {
    /// Runs the global filter dialog (TF_FiltroGlobal) for `query` with what the list asks;
    /// answers what the dialog returned. Raises what the dialog raises (a refused criterion
    /// in hidden mode aborts the caller's operation).
    Seam<TRespostaFiltro(db::TQuery& query, const TPedidoFiltro& pedido)> FiltroGlobal{
        "TF_FiltroGlobal"};
    /// Builds the listing of a plain data grid under `titulo`, previews it and frees it.
    Seam<void(ui::TDBGrid& grid, const std::string& titulo)> ImprimeListagem{"TF_Listagem"};
    /// The same for a grid-suite table view, banded or not.
    Seam<void(ui::TGridTableView& view, const std::string& titulo)> ImprimeListagem5{
        "TF_Listagem5"};
};

/// The framework's seams, one set per library.
TFrameworkSeams& FrameworkSeams();

} // namespace korvu
