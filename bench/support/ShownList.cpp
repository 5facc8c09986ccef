#include "bench/support/ShownList.h"

#include "platform/ui/grids/TDBGrid.h"

#include <QPixmap>
#include <QWidget>
#include <benchmark/benchmark.h>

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

int ShownList::ScreenRows() const {
    return list_->DBGrid1->VisibleRowCount();
}

} // namespace korvu::bench
