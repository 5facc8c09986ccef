#include "framework/C_Global_Form5.h"

namespace korvu {

TF_Global_Form5::TF_Global_Form5(ui::TComponent* Owner) : ui::TForm(Owner) {
    DefineForm();
}

} // namespace korvu
