#pragma once
// The column step the generated listings share: each grid column becomes a bold title in the
// column header band and a data field in the detail band, placed left to right 10 pixels apart.
// When a column crosses the right edge of a portrait page, the page turns to landscape and the
// footer's emission and page controls move right by the difference; a column too wide even
// then is left out, and the next narrower one takes its place.

#include "platform/db/param/TFieldType.h"
#include "platform/report/TReport.h"
#include "platform/report/TReportBand.h"
#include "platform/report/TReportPrintable.h"

#include <string>
#include <vector>

namespace korvu::db {
class TDataSet;
}

namespace korvu {

/// A grid column as a listing prints it.
struct TColunaListagem {
    std::string Titulo;
    std::string Campo;
    int Largura = 0;
    ui::TAlignment AlinhamentoTitulo = ui::taLeftJustify;
    ui::TAlignment AlinhamentoCampo = ui::taLeftJustify;
};

/// The parts of a listing the column step works on.
struct TDestinoListagem {
    report::TReport& Relatorio;
    report::TReportBand& Cabecalho;
    report::TReportBand& Detalhe;
    /// Footer controls that move right when the page turns to landscape.
    std::vector<report::TReportPrintable*> Rodape;
};

/// How far the footer controls move when the page turns to landscape.
inline constexpr int kDeslocamentoPaisagem = 328;

/// Adds the column to the listing (its data field reads `dataSet`); false when it was left out
/// because it does not fit even a landscape page.
bool AdicionaColunaListagem(TDestinoListagem& destino, db::TDataSet* dataSet,
                            const TColunaListagem& coluna);

/// Alignment of a field of a plain grid in the newer listing: right for whole and decimal
/// numbers, left for the rest.
ui::TAlignment AlinhamentoCampoGrade(db::TFieldType tipo);
/// Alignment of a field of a table view (banded or not): right also for texts and dates.
ui::TAlignment AlinhamentoCampoVisao(db::TFieldType tipo);

} // namespace korvu
