#include "framework/C_Form.h"

#include "framework/EnterKey.h"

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
    EnterMovesToNextControl(*this, Key, false);
}

} // namespace korvu
