#pragma once
// TF_Listagem: a listing built at run time from the visible columns of a data-aware grid, on
// the first-generation report frame (see ListingColumns.h for how columns are placed). The
// list screens print their grid this way (ImprimeListagem).

#include "platform/ui/grids/TDBGrid.h"
#include "reports/U_Relatorio_Default.h"

#include <string>

namespace korvu {

class TF_Listagem : public TF_Relatorio_Default {
public:
    explicit TF_Listagem(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Listagem"; }

    report::TReportBand* ColumnHeaderBand1 = nullptr;
    report::TReportBand* DetailBand1 = nullptr;

    /// Builds the listing from the grid's visible columns over the grid's data set: each
    /// title aligned as the column's title, each field as the column. A grid without a data
    /// set gives a listing without columns. Call once per instance.
    void CriaRelatorio(ui::TDBGrid& Grid);

private:
    void DefineForm();
};

/// The listing being printed by ImprimeListagem; null otherwise.
extern TF_Listagem* F_Listagem;

/// Prints the grid as a listing titled `titulo`: creates it (owned by the application), builds
/// it from the grid, shows the preview and frees it, also when a step fails.
void ImprimeListagem(ui::TDBGrid& grid, const std::string& titulo);

} // namespace korvu
