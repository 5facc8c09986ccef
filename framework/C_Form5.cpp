#include "framework/C_Form5.h"

namespace korvu {

using namespace ui;

TF_Single_Form5::TF_Single_Form5(TComponent* Owner) : TF_Global_Form5(Owner) {
    DefineForm();
}

void TF_Single_Form5::B_SairClick(TObject*) {
    Close();
}

void TF_Single_Form5::Sair1Click(TObject*) {
    B_Sair->Click();
}

void TF_Single_Form5::FormCreate(TObject*) {
    Application().ProcessMessages();
}

void TF_Single_Form5::FormKeyPress(TObject*, TChar& Key) {
    if (Key != 13)
        return;
    TWinControl* focused = ActiveControl();
    if (auto* grid = dynamic_cast<TCustomDBGrid*>(focused)) {
        grid->SelectNextColumn(); // the grid receives the Enter too
        return;
    }
    if (dynamic_cast<TCustomMemo*>(focused) != nullptr)
        return; // the memo starts a new line
    Key = 0;
    SelectNext(focused, true, true);
}

} // namespace korvu
