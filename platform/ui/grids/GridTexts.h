#pragma once
// The built-in texts that the grids and the extended editors show, in one table of named
// texts. The grid-control localizer replaces them at run time (SetGridText for each name it
// translates); what it leaves keeps its built-in Portuguese text.
//
//   Name                    Built-in text                                     Shown by
//   GridNoDataInfoText      <Sem dados para exibir>                           empty table view
//   GridGroupByBoxCaption   Arraste o cabeçalho de uma coluna aqui para ...   group-by box
//   GridCheckChecked        Verdadeiro                                        check-box column,
//   GridCheckUnchecked      Falso                                               as text
//   GridCheckGrayed         (empty)                                             (null value)
//   DateEditToday           Hoje                                              date edit calendar
//   DateEditClear           Limpar                                            date edit calendar
//   DateEditInvalidDate     Data inválida: %s                                 date edit message

#include <string>
#include <string_view>
#include <vector>

namespace korvu::ui {

/// The current text of the name; throws EInvalidOperation for a name the table lacks.
const std::string& GridText(std::string_view name);
/// Replaces the text of the name; throws EInvalidOperation for a name the table lacks.
void SetGridText(std::string_view name, std::string text);
/// The built-in text of the name.
std::string DefaultGridText(std::string_view name);
/// Puts every built-in text back.
void ResetGridTexts();
/// Every name of the table, in the order above.
std::vector<std::string> GridTextNames();

} // namespace korvu::ui
