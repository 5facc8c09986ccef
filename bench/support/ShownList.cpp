#include "bench/support/ShownList.h"

#include "platform/db/dataset/TQuery.h"
#include "platform/ui/grids/TDBGrid.h"

#include <QPixmap>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace korvu::bench {

ShownList::ShownList() : list_(ui::Create<TF_Solicitacao_Compra2_Novo>(nullptr)) {
    list_->Show();
    Draw();
}

ShownList::~ShownList() {
    list_->Free();
}

void ShownList::Draw() {
    benchmark::DoNotOptimize(list_->DBGrid1->Widget()->grab());
}

void ShownList::RunAndReadScreenful() {
    db::TQuery& query = *list_->Q_Solicitacao_Compra;
    const int limit = ScreenRows();
    Run();
    if (query.FetchedRowCount() < limit)
        query.FetchMore(limit - query.FetchedRowCount());
    const int rows = std::min(limit, query.FetchedRowCount());
    for (int row = 0; row < rows; ++row)
        for (int field = 0; field < query.FieldCount(); ++field)
            benchmark::DoNotOptimize(query.RowValue(row, field));
}

int ShownList::ScreenRows() const {
    return list_->DBGrid1->VisibleRowCount();
}

} // namespace korvu::bench
