#pragma once
// The SQL the search dialogs build around a caller's statement.
//
// The statement is wrapped as a derived table and followed by two marker lines of their own:
//
//   SELECT * FROM (
//   <the caller's statement>
//   )
//   /* Clausula WHERE */
//   WHERE Upper("NOME") LIKE '%AB%'      <- put here by a search, replaced by the next one
//   /* Clausula ORDER BY */
//   ORDER BY "NOME"                      <- put here by a title click, replaced by the next one
//
// A search word always reaches the statement as the text of an SQL string literal, its single
// quotes doubled, never as SQL of its own; field names are written as quoted identifiers.

#include "platform/core/StringList.h"

#include <string>
#include <string_view>

namespace korvu {

/// Look-up styles: a plain pick list, or a pick list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

/// The case option of a search: the column and the word both upper-cased, both lower-cased,
/// or compared as they stand.
enum class TCaixaPesquisa { Maiusculas, Minusculas, Identica };

inline constexpr const char* kClausulaWhere = "/* Clausula WHERE */";
inline constexpr const char* kClausulaOrderBy = "/* Clausula ORDER BY */";

/// The predicate of a search for one operator and one value: "Contendo" gives
/// "LIKE '%v%' ", "Iniciado" "LIKE 'v%' ", "Finalizado" "LIKE '%v' ", and "=", "<", "<=",
/// ">", ">=", "<>" the operator followed by " 'v' ", where v is the trimmed value with each
/// single quote doubled. `%` and `_` in the value keep their LIKE meaning. Raises
/// EInvalidOperation for any other operator.
std::string Predicado(const std::string& operador, const std::string& valor);

/// The word as the case option compares it: upper- or lower-cased, accented letters included
/// (as the database's Upper and Lower treat the column), or unchanged.
std::string PalavraNaCaixa(std::string_view palavra, TCaixaPesquisa caixa);

/// The search line: "WHERE " + the field (in double quotes, inside Upper( ) or Lower( ) as
/// the case option says) + " " + Predicado(operador, the word in that case).
std::string LinhaWhere(const std::string& campo, TCaixaPesquisa caixa, const std::string& operador,
                       const std::string& palavra);

/// Replaces the lines of `sql` with `abertura`, `statement`, `fechamento` and the two marker
/// lines, in this order.
void EnvolveComMarcadores(TStringList& sql, const std::string& abertura,
                          const std::string& statement, const std::string& fechamento);

/// Puts `linhaWhere` after the last WHERE marker line of `sql`, in place of the line a former
/// search put there (the lines between that marker and the last ORDER BY marker go). Raises
/// EInvalidOperation when `sql` has no WHERE marker.
void PoeLinhaWhere(TStringList& sql, const std::string& linhaWhere);

/// Orders `sql` by `campo`: the last ORDER BY marker line and every line after it are replaced
/// by the marker and "ORDER BY " + the quoted field. Raises EInvalidOperation when `sql` has no
/// ORDER BY marker.
void PoeOrdemPorCampo(TStringList& sql, const std::string& campo);

} // namespace korvu
