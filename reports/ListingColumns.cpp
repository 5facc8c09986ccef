#include "reports/ListingColumns.h"

#include "platform/report/TReportText.h"

#include <algorithm>
#include <initializer_list>

namespace korvu {

using namespace report;

namespace {

ui::TAlignment RightWhenOneOf(db::TFieldType tipo, std::initializer_list<db::TFieldType> tipos) {
    return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end() ? ui::taRightJustify
                                                                      : ui::taLeftJustify;
}

} // namespace

ui::TAlignment AlinhamentoCampoGrade(db::TFieldType tipo) {
    using namespace db;
    return RightWhenOneOf(tipo,
                          {ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftBCD, ftLargeint});
}

ui::TAlignment AlinhamentoCampoVisao(db::TFieldType tipo) {
    using namespace db;
    return RightWhenOneOf(tipo, {ftString, ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency,
                                 ftBCD, ftDateTime, ftLargeint});
}

bool AdicionaColunaListagem(TDestinoListagem& destino, db::TDataSet* dataSet,
                            const TColunaListagem& coluna) {
    auto* titulo = destino.Cabecalho.AddPrintable<TReportLabel>();
    titulo->SetAutoSize(false);
    titulo->SetCaption(coluna.Titulo);
    titulo->SetWidth(coluna.Largura);
    titulo->Font().SetStyle({ui::fsBold});
    titulo->SetAlignment(coluna.AlinhamentoTitulo);
    titulo->SetTransparent(true);

    auto* campo = destino.Detalhe.AddPrintable<TReportDBText>();
    campo->SetAutoSize(false);
    campo->SetDataSet(dataSet);
    campo->SetDataField(coluna.Campo);
    campo->SetWidth(titulo->Width());
    campo->SetLeft(titulo->Left());
    campo->SetAlignment(coluna.AlinhamentoCampo);

    if (campo->Right() > destino.Detalhe.Width() &&
        destino.Relatorio.Page().Orientation() == poPortrait) {
        destino.Relatorio.SetOrientation(poLandscape);
        for (TReportPrintable* controle : destino.Rodape)
            controle->SetLeft(controle->Left() + kDeslocamentoPaisagem);
    }
    if (campo->Right() > destino.Detalhe.Width()) {
        titulo->Free();
        campo->Free();
        return false;
    }
    return true;
}

} // namespace korvu
