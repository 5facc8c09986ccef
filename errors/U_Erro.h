#pragma once
// TF_Erro: the dialog that receives every exception escaping a screen's event once DBSync has
// run (Translate is the application's exception handler). It does not interpret the exception:
// the database function korvu.pkg_erro.mensagem_erro turns the message into the text the user
// reads, shown in a small borderless dialog; the untouched message stays available for support
// ("Copiar informações técnicas"). A rejection by the database's online accounting check,
// marked "CTB_ONLINE" in its message, shows the recorded accounting inconsistencies instead.
//
// One instance lives from the library's loading to LibExit and serves every error.

#include "platform/ui/Components.h"

#include <exception>
#include <string>
#include <vector>

namespace korvu {

/// Records the accounting check's pending inconsistencies.
inline constexpr const char* kBlocoGravaInconsistencia =
    "BEGIN"
    "  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;";
/// Forgets them and empties the table.
inline constexpr const char* kBlocoZeraInconsistencia =
    "BEGIN"
    "  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;";
/// The marker of a rejection by the online accounting check (exact case).
inline constexpr const char* kMarcadorContabilizacao = "CTB_ONLINE";

class TF_Erro : public ui::TForm {
public:
    explicit TF_Erro(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Erro"; }

    /// The untouched message of the last exception shown.
    std::string sMensagemTecnica;

    ui::TImage* Image1 = nullptr;
    ui::TImage* Image2 = nullptr;
    ui::TMemo* Memo1 = nullptr;
    ui::TSpeedButton* SpeedButton1 = nullptr;
    ui::TPopupMenu* PopupMenu1 = nullptr;
    ui::TMenuItem* Copiarinformaestcnicas1 = nullptr;
    ui::TMenuItem* Fechar1 = nullptr;

    /// The application's exception handler. A message holding "CTB_ONLINE": the accounting
    /// inconsistencies are recorded, shown (only when there are any) and cleared, and nothing
    /// else is shown. Any other message: the server's wording of the whole message in the memo
    /// (nothing for a null answer) and the dialog shown modally. What fails in here (the
    /// wording query, the recording block) leaves the handler.
    void Translate(ui::TObject* Sender, const std::exception& E);
    /// Closes the dialog with OK (the button and "Fechar", Enter).
    void SpeedButton1Click(ui::TObject* Sender);
    /// Puts the shown text and the technical message on the clipboard (CR LF line ends).
    void Copiarinformaestcnicas1Click(ui::TObject* Sender);

private:
    void DefineForm();
    void MostraInconsistenciasContabeis();
};

/// The library-wide error dialog (created at loading, freed by LibExit).
extern TF_Erro* F_Erro;

/// The text "Copiar informações técnicas" puts on the clipboard: the first header, the memo's
/// lines, two empty lines, the second header and the technical message, every line ended by
/// CR LF.
std::string InformacoesTecnicas(const std::vector<std::string>& linhasExibidas,
                                const std::string& tecnica);

} // namespace korvu
