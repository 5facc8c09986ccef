#include "framework/C_Form.h"

namespace korvu {

using namespace ui;

TF_Single_Form::TF_Single_Form(TComponent* Owner) : TF_Global_Form(Owner) {
    DefineForm();
}

void TF_Single_Form::B_SairClick(TObject* Sender) {
    TF_Global_Form::B_SairClick(Sender);
}

void TF_Single_Form::Sair1Click(TObject*) {
    B_Sair->Click();
}

void TF_Single_Form::FormCreate(TObject*) {
    Application().ProcessMessages();
}

void TF_Single_Form::FormKeyPress(TObject*, TChar& Key) {
    if (Key != 13)
        return;
    TWinControl* focused = ActiveControl();
    if (auto* grid = dynamic_cast<TCustomDBGrid*>(focused)) {
        grid->SelectNextColumn(); // the grid receives the Enter too
        return;
    }
    Key = 0;
    SelectNext(focused, true, true);
}

} // namespace korvu
