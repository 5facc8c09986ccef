#include "reports/U_Listagem.h"

#include "platform/db/dataset/TDataSource.h"
#include "platform/ui/application/TApplication.h"
#include "reports/ListingColumns.h"

namespace korvu {

TF_Listagem* F_Listagem = nullptr;

TF_Listagem::TF_Listagem(ui::TComponent* Owner) : TF_Relatorio_Default(Owner) {
    DefineForm();
}

void TF_Listagem::CriaRelatorio(ui::TDBGrid& Grid) {
    db::TDataSet* dataSet = Grid.DataSource() != nullptr ? Grid.DataSource()->DataSet() : nullptr;
    SetDataSet(dataSet);
    if (dataSet == nullptr)
        return;
    TDestinoListagem destino{
        *this, *ColumnHeaderBand1, *DetailBand1, {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
    for (int i = 0; i < Grid.Columns().Count(); ++i) {
        const ui::TColumn& column = Grid.Columns()[i];
        if (!column.Visible())
            continue;
        AdicionaColunaListagem(destino, dataSet,
                               {column.TitleCaption(), column.FieldName(), column.Width(),
                                column.TitleAlignment(), column.Alignment()});
    }
}

void ImprimeListagem(ui::TDBGrid& grid, const std::string& titulo) {
    F_Listagem = ui::Create<TF_Listagem>(&ui::Application());
    struct FreeListing {
        ~FreeListing() { ui::FreeAndNil(F_Listagem); }
    } const freeListing;
    F_Listagem->CriaRelatorio(grid);
    F_Listagem->QRLabel1->SetCaption(titulo);
    F_Listagem->SetDocumentTitle(titulo);
    F_Listagem->Preview();
}

} // namespace korvu
