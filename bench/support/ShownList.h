#pragma once
// The requisition list screen shown on the registered "Data_Base", as the host shows it, with
// its grid drawn once so its size is settled: what the list benchmarks open and draw.

#include "requisitions/U_Solicitacao_Compra2_Novo.h"

namespace korvu::bench {

class ShownList {
public:
    ShownList();
    ~ShownList();
    ShownList(const ShownList&) = delete;
    ShownList& operator=(const ShownList&) = delete;

    TF_Solicitacao_Compra2_Novo& List() { return *list_; }
    /// Draws the grid as the screen shows it (rows are read as the drawing needs them).
    void Draw();
    /// Runs the list's query again, as F9 does.
    void Run() { list_->b_executaClick(nullptr); }
    /// Runs the query again and reads its first screenful through the fields, drawing nothing:
    /// the engine's part of opening the list.
    void RunAndReadScreenful();
    int ScreenRows() const;

private:
    TF_Solicitacao_Compra2_Novo* list_;
};

} // namespace korvu::bench
