#pragma once
// What the parts of TF_Detalhe_Solicitacao_Compra2_Novo share: the checks of its code edits
// refuse, describe and focus alike. Only the screen's own sources include this.

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "host/DatabaseRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/dialogs/Dialogs.h"

#include <string>

namespace korvu::detalhe_solicitacao {

/// Focuses a control when it can take the focus; a screen that cannot is left as it is.
inline void Foca(ui::TWinControl* control) {
    if (control->CanFocus())
        control->SetFocus();
}

/// A failed check of an edit: its message, the focus back in the edit, and the abort.
[[noreturn]] inline void Recusa(ui::TWinControl* edit, const std::string& mensagem,
                                ui::TMsgDlgType tipo = ui::mtError) {
    ui::MessageDlg(mensagem, tipo, {ui::mbOK});
    Foca(edit);
    Abort();
}

/// A code typed in an edit, bound as a whole number.
inline void ParametroInteiro(db::TQuery& query, const char* nome, const std::string& texto) {
    db::TParam& param = query.ParamByName(nome);
    param.SetDataType(db::ftInteger);
    param.SetAsInteger(StrToInt(texto));
}

/// No code: Null or 0.
inline bool VazioOuZero(const db::TField& field) {
    return field.IsNull() || field.AsFloat() == 0;
}

/// The query is inserting or editing a row.
inline bool Editando(const db::TQuery& query) {
    return query.State() == db::dsInsert || query.State() == db::dsEdit;
}

/// A description label from a lookup: the value found, or empty.
inline void Descreve(ui::TLabel* label, const Variant& valor) {
    label->SetCaption(valor.IsNullOrEmpty() ? std::string() : VarToStr(valor));
}

/// The description of a code of the row by BuscaValor, or empty for no code (or 0).
inline void DescreveCodigo(ui::TLabel* label, const db::TField& codigo, const std::string& tabela,
                           const std::string& coluna, const std::string& colunaChave) {
    if (VazioOuZero(codigo)) {
        label->SetCaption("");
        return;
    }
    Descreve(label, BuscaValor(tabela, coluna, colunaChave, "", codigo.Value()));
}

/// F3 in a code edit clicks the search button beside it.
inline void AbreSeF3(ui::TKey& Key, ui::TSpeedButton* botao) {
    if (Key == ui::VK_F3)
        botao->Click();
}

} // namespace korvu::detalhe_solicitacao
