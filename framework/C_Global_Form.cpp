#include "framework/C_Global_Form.h"

namespace korvu {

TF_Global_Form::TF_Global_Form(ui::TComponent* Owner) : ui::TForm(Owner) {
    DefineForm();
}

void TF_Global_Form::B_SairClick(ui::TObject*) {
    Close();
}

} // namespace korvu
