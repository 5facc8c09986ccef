#include "framework/C_Consult_Form5.h"

#include "framework/C_EntryGrid2.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

namespace {

// The default cursor on every way out, as the consultations leave it.
struct CursorPadrao {
    CursorPadrao() { Dialogs::Current().SetCursor(crHourGlass); }
    ~CursorPadrao() { Dialogs::Current().SetCursor(crDefault); }
    CursorPadrao(const CursorPadrao&) = delete;
    CursorPadrao& operator=(const CursorPadrao&) = delete;
};

// The last line holding the order marker, the first line not counted; -1 when none.
int UltimaLinhaOrderBy(const TStringList& sql) {
    for (int i = sql.Count() - 1; i > 0; --i)
        if (sql[i].find(TF_Consult_Form5::kMarcadorOrderBy) != std::string::npos)
            return i;
    return -1;
}

} // namespace

TF_Consult_Form5::TF_Consult_Form5(TComponent* Owner) : TF_Single_Form5(Owner) {
    DefineForm();
}

void TF_Consult_Form5::B_LocalizaClick(TObject*) {
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(TGridColumn& Column) {
    const db::TDataSource* source = Column.View().DataSource();
    auto* query = source != nullptr ? dynamic_cast<db::TQuery*>(source->DataSet()) : nullptr;
    if (query == nullptr || Column.FieldName().empty())
        return;
    CursorPadrao hourglass;
    TStringList sql = query->SQL();
    const std::string textoAnterior = sql.Text();
    const int marcador = UltimaLinhaOrderBy(sql);
    if (marcador > 0) {
        while (sql.Count() > marcador)
            sql.Delete(sql.Count() - 1);
    } else {
        sql.Add(kMarcadorWhere);
    }
    sql.Add(kMarcadorOrderBy);
    sql.Add("ORDER BY " + NomeCampoEntreAspas(Column.FieldName()));
    try {
        query->Close();
        query->SQL() = sql;
        query->Open();
    } catch (...) {
        query->Close();
        query->SQL().SetText(textoAnterior);
        throw;
    }
}

} // namespace korvu
