#include "framework/BaseFormParts.h"

namespace korvu {

using namespace ui;

void SetBaseFormLook(TForm& form) {
    form.SetPosition(poScreenCenter);
    form.SetCaption("<Inserir um Título>");
    form.SetColor(clBtnFace);
    form.Font().SetName("MS Sans Serif");
    form.Font().SetSize(8);
}

ToolbarStrip NewToolbarStrip(TForm* form, int width, int toolBarHeight, int buttonWidth) {
    ToolbarStrip strip;
    strip.panel = NewControl<TPanel>(form, "Panel_ToolBar", form);
    strip.panel->SetAlign(alTop);
    strip.panel->SetHeight(37);
    strip.panel->SetBevelOuter(bvNone);
    strip.panel->SetColor(clWhite);

    strip.topMargin = NewControl<TPanel>(form, "Panel_TopToolBar", strip.panel);
    strip.topMargin->SetBounds(0, 0, width, 5);
    strip.topMargin->SetAlign(alTop);
    strip.topMargin->SetBevelOuter(bvNone);
    strip.topMargin->SetColor(clWhite);

    strip.toolBar = NewControl<TToolBar>(form, "ToolBar1", strip.panel);
    strip.toolBar->SetBounds(0, 5, width, toolBarHeight);
    strip.toolBar->SetAlign(alTop);
    strip.toolBar->SetButtonWidth(buttonWidth);
    strip.toolBar->SetButtonHeight(26);
    strip.toolBar->SetColor(clWhite);
    strip.toolBar->SetFlat(true);
    strip.toolBar->SetShowCaptions(true);
    strip.toolBar->SetShowHint(true);
    return strip;
}

TBevel* NewToolbarBevel(TComponent* owner, TPanel* panel) {
    auto* bevel = NewControl<TBevel>(owner, "Bevel_Panel", panel);
    bevel->SetHeight(3);
    bevel->SetAlign(alBottom);
    bevel->SetShape(bsBottomLine);
    return bevel;
}

TSpeedButton* NewFlatButton(TComponent* owner, const std::string& name, TWinControl* parent,
                            const std::string& caption, int width) {
    auto* button = NewControl<TSpeedButton>(owner, name, parent);
    button->SetBounds(0, 0, width, 26);
    button->SetCaption(caption);
    button->SetFlat(true);
    button->Font().SetName("MS Sans Serif");
    button->Font().SetSize(8);
    button->Font().SetStyle({fsBold});
    button->Font().SetColor(clNavy);
    return button;
}

TSpeedButton* NewToolbarButton(TComponent* owner, const std::string& name, TToolBar* toolBar,
                               const std::string& caption, const std::string& hint) {
    TSpeedButton* button = NewFlatButton(owner, name, toolBar, caption, 67);
    button->SetHint(hint);
    return button;
}

TToolButton* NewToolbarDivider(TComponent* owner, const std::string& name, TToolBar* toolBar) {
    auto* divider = NewControl<TToolButton>(owner, name, toolBar);
    divider->SetStyle(tbsDivider);
    divider->SetWidth(8);
    return divider;
}

} // namespace korvu
