#include "framework/C_Form5.h"

#include "framework/EnterKey.h"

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
    EnterMovesToNextControl(*this, Key, true);
}

} // namespace korvu
