#pragma once
// How the data of a bank-slip registration is named and typed in the JSON messages of the
// bank-slip service: five lists, built when the library loads and freed when it unloads, whose
// entries say which dataset column feeds which JSON key and as what kind of value.
//
//   CamposTitulo     58  the slip and its payer; item key = source column ("" for the keys
//                        no column feeds)
//   CamposImpressao   1  the print type
//   CamposCedente    11  the beneficiary; item key = JSON key, the entry holds the type only
//   CamposConta      10  the bank account; as CamposCedente
//   CamposConvenio   15  the collection agreement; as CamposCedente
//
// DadosParaJSON writes the current row of a dataset as one JSON object with one list.

#include "platform/db/dataset/TDataSet.h"

#include <QJsonObject>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvu::webservices {

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

/// One mapping entry: a dataset column, the JSON key it feeds and how its value is written.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon);

    /// The source column; empty when the entry has none.
    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(std::string value) { FNomeColunaDataSet = std::move(value); }
    /// The JSON key; empty in the lists whose item key is itself the JSON key.
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(std::string value) { FNomeColunaAPI = std::move(value); }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    std::string FNomeColunaDataSet;
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

/// A list of item keys, each carrying its entry; the list owns its entries.
class TCamposJSON {
public:
    void AddObject(std::string key, std::unique_ptr<TDeDadosParaJSON> entry);
    int Count() const { return static_cast<int>(items_.size()); }
    /// The item key at `index`; throws EInvalidOperation when out of range.
    const std::string& Strings(int index) const;
    /// The entry at `index`; throws EInvalidOperation when out of range.
    TDeDadosParaJSON& Objects(int index) const;
    /// The first item whose key is `key` (case-sensitive), or -1.
    int IndexOf(std::string_view key) const;
    /// The JSON key of item `index`: the entry's, else the item key.
    std::string JsonKey(int index) const;

private:
    std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> items_;
};

/// The lists; nullptr before the library loads and after it unloads.
extern TCamposJSON* CamposTitulo;
extern TCamposJSON* CamposImpressao;
extern TCamposJSON* CamposCedente;
extern TCamposJSON* CamposConta;
extern TCamposJSON* CamposConvenio;

/// Creates and fills the five lists in their order (freeing lists built before).
void CriaCamposJSON();
/// Frees the five lists with all their entries.
void LiberaCamposJSON();

/// The current row of `dados` as a JSON object with one key per entry of `campos` (a JSON
/// object keeps no order: QJsonDocument writes the keys sorted):
///   - the value comes from the entry's source column, which the dataset must have (a
///     missing one raises the dataset's "Field 'X' not found"); an entry without a source
///     column reads the column named as its JSON key when the dataset has one, and is left
///     out when it has not;
///   - a Null value leaves its key out;
///   - tpString: the field's text (a date column as "dd/mm/yyyy"); tpNumeric: a number;
///     tpInteger: a whole number; tpBoolean: true or false from 1/0, S/N or a Boolean;
///     tpDate: "yyyy-mm-dd"; tpDateTime: "yyyy-mm-ddThh:nn:ss"; tpMoney: a number rounded to
///     cents (half away from zero).
/// A value that does not read as its kind raises EConvertError naming the column.
QJsonObject DadosParaJSON(const db::TDataSet& dados, const TCamposJSON& campos);

} // namespace korvu::webservices
