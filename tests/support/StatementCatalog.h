#pragma once
// Every statement the library sends to the database, taken from the code that sends it, so a
// test of the statements can never drift from what the screens send:
//  - the queries and update objects of each screen, read back from its form definition;
//  - the statements of routines and of screen operations that build their text in code,
//    recorded by the trace while they run on "Data_Base" with demo arguments;
//  - the statements the data module names.
// A screen that joins the library adds itself to the lists in StatementCatalog.cpp.

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace korvu::ui {
class TComponent;
} // namespace korvu::ui

namespace korvu::testing {

/// A screen of the library and how to make it.
struct Screen {
    const char* name;
    std::function<ui::TComponent*(ui::TComponent* owner)> create;
};

/// Every screen of the library: those whose queries and update objects the catalog reads
/// back (other tests walk them too, so a screen that joins the list is checked by them all).
std::span<const Screen> Screens();

struct CatalogStatement {
    /// Where it comes from: "TF_Solicitacao_Compra2_Novo.Q_Empresa", "NomeEmpresa", ...
    std::string origin;
    /// The statement as the code sends it.
    std::string sql;
};

/// The catalog, each statement once (the first origin found names it). Needs a running
/// application object (a UI test) and "Data_Base" open on a copy of the demo database; the
/// routines it runs may change that copy (a sequence value is taken, a row refreshed).
std::vector<CatalogStatement> StatementCatalog();

} // namespace korvu::testing
