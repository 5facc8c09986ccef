#pragma once
// TF_Listagem5: a listing built at run time from a grid on the newer report frame: from a
// data-aware grid (every column), from a table view of the grid suite (every column) or from a
// banded view (the columns shown). See ListingColumns.h for how columns are placed.

#include "platform/ui/grids/TDBGrid.h"
#include "platform/ui/grids/TGridBandedTableView.h"
#include "reports/ListingColumns.h"
#include "reports/U_Relatorio_Default5.h"

#include <string>

namespace korvu {

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    explicit TF_Listagem5(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Listagem5"; }

    report::TReportBand* ColumnHeaderBand1 = nullptr;
    report::TReportBand* DetailBand1 = nullptr;

    /// Builds the listing from every column of a data-aware grid, numbers right-aligned.
    void CriaRelatorio(ui::TDBGrid& Grid);
    /// From every column of a table view; numbers, texts and dates right-aligned.
    void CriaRelatorio(ui::TGridTableView& cxGridTV);
    /// From the columns a banded view shows; aligned as for a table view.
    void CriaRelatorio(ui::TGridBandedTableView& cxGridBDTV);

private:
    void DefineForm();
    TDestinoListagem Destino();
};

/// The listing being printed by ImprimeListagem5; null otherwise.
extern TF_Listagem5* F_Listagem5;

/// Prints a table view (banded or not) as a listing titled `titulo`: creates it (owned by the
/// application), builds it from the view, shows the preview and frees it, also when a step
/// fails.
void ImprimeListagem5(ui::TGridTableView& view, const std::string& titulo);

} // namespace korvu
