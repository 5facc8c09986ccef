#pragma once
// TF_Consult_Form5: the base of read-only consultation screens: a simple screen of the newer
// generation with a fuller toolbar (locate, details, print, chart) and a title-click sort for
// grids whose query text accepts an order clause appended to it.

#include "framework/C_Form5.h"

namespace korvu::ui {
class TGridColumn;
class TToolButton;
} // namespace korvu::ui

namespace korvu {

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
    explicit TF_Consult_Form5(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Consult_Form5"; }

    ui::TToolButton* ToolButton1 = nullptr;
    ui::TSpeedButton* B_Localiza = nullptr;
    /// Inert here: descendants give it a handler or hide it.
    ui::TSpeedButton* b_detalhe = nullptr;
    /// Inert here: descendants give it a handler or hide it.
    ui::TSpeedButton* b_imprime = nullptr;
    /// Hidden.
    ui::TSpeedButton* b_grafico = nullptr;

    /// Takes the focus away from every control: the screen itself becomes the active control,
    /// so a descendant's locate logic starts from a neutral state.
    virtual void B_LocalizaClick(ui::TObject* Sender);

    /// Sorts the query behind the column's grid by the column's field, ascending, by rewriting
    /// the query's own lines: everything from the last "/* Clausula ORDER BY */" line on (not
    /// the first line) is replaced; without one, a "/* Clausula WHERE */" line is appended
    /// first. The query is then opened again; its parameters keep their values. The hourglass
    /// shows meanwhile and the default cursor is back afterwards; when the query fails to open,
    /// its previous text is put back and the error raised. A column without a field or a
    /// query behind it does nothing.
    void CliqueTitulo(ui::TGridColumn& Column);

    static constexpr const char* kMarcadorWhere = "/* Clausula WHERE */";
    static constexpr const char* kMarcadorOrderBy = "/* Clausula ORDER BY */";

private:
    void DefineForm();
};

} // namespace korvu
