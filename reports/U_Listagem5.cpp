#include "reports/U_Listagem5.h"

#include "platform/db/dataset/TDataSource.h"
#include "platform/db/field/TField.h"
#include "platform/ui/application/TApplication.h"

namespace korvu {

TF_Listagem5* F_Listagem5 = nullptr;

namespace {

db::TDataSet* DataSetOf(db::TDataSource* source) {
    return source != nullptr ? source->DataSet() : nullptr;
}

db::TFieldType TypeOf(const ui::TGridColumnBase& column) {
    const db::TField* field = column.Field();
    return field != nullptr ? field->DataType() : db::ftUnknown;
}

// A column of a view, aligned as views align their fields.
TColunaListagem ColunaDaVisao(const ui::TGridColumn& column) {
    const ui::TAlignment alinhamento = AlinhamentoCampoVisao(TypeOf(column));
    return {column.Caption(), column.FieldName(), column.Width(), alinhamento, alinhamento};
}

} // namespace

TF_Listagem5::TF_Listagem5(ui::TComponent* Owner) : TF_Relatorio_Default5(Owner) {
    DefineForm();
}

TDestinoListagem TF_Listagem5::Destino() {
    return {*this, *ColumnHeaderBand1, *DetailBand1, {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
}

void TF_Listagem5::CriaRelatorio(ui::TDBGrid& Grid) {
    db::TDataSet* dataSet = DataSetOf(Grid.DataSource());
    SetDataSet(dataSet);
    if (dataSet == nullptr)
        return;
    TDestinoListagem destino = Destino();
    for (int i = 0; i < Grid.Columns().Count(); ++i) {
        const ui::TColumn& column = Grid.Columns()[i];
        const ui::TAlignment alinhamento = AlinhamentoCampoGrade(TypeOf(column));
        AdicionaColunaListagem(
            destino, dataSet,
            {column.TitleCaption(), column.FieldName(), column.Width(), alinhamento, alinhamento});
    }
}

void TF_Listagem5::CriaRelatorio(ui::TGridTableView& cxGridTV) {
    db::TDataSet* dataSet = DataSetOf(cxGridTV.DataSource());
    SetDataSet(dataSet);
    if (dataSet == nullptr)
        return;
    TDestinoListagem destino = Destino();
    for (int i = 0; i < cxGridTV.ColumnCount(); ++i)
        AdicionaColunaListagem(destino, dataSet, ColunaDaVisao(cxGridTV.Columns(i)));
}

void TF_Listagem5::CriaRelatorio(ui::TGridBandedTableView& cxGridBDTV) {
    db::TDataSet* dataSet = DataSetOf(cxGridBDTV.DataSource());
    SetDataSet(dataSet);
    if (dataSet == nullptr)
        return;
    TDestinoListagem destino = Destino();
    for (int i = 0; i < cxGridBDTV.ColumnCount(); ++i)
        if (cxGridBDTV.ColumnShown(i))
            AdicionaColunaListagem(destino, dataSet, ColunaDaVisao(cxGridBDTV.Columns(i)));
}

void ImprimeListagem5(ui::TGridTableView& view, const std::string& titulo) {
    F_Listagem5 = ui::Create<TF_Listagem5>(&ui::Application());
    struct FreeListing {
        ~FreeListing() { ui::FreeAndNil(F_Listagem5); }
    } const freeListing;
    if (auto* banded = dynamic_cast<ui::TGridBandedTableView*>(&view))
        F_Listagem5->CriaRelatorio(*banded);
    else
        F_Listagem5->CriaRelatorio(view);
    F_Listagem5->QRLabel1->SetCaption(titulo);
    F_Listagem5->SetDocumentTitle(titulo);
    F_Listagem5->Preview();
}

} // namespace korvu
