/*
 * Builds five lists that map dataset columns to JSON keys, and writes a dataset's values into a
 * JSON object by such a list. Constant tables of TCampo are turned by Lista into TCamposJSON
 * objects, which a single TListas owns while the global pointers lend them out. CriaCamposJSON has
 * to run before those globals are used, and LiberaCamposJSON makes them null again. DadosParaJSON
 * walks a list, finds the column of each entry and hands it to the writer that the entry's type
 * selects in kConversoes.
 */
#include "webservices/UDeDadosParaJSON.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/Strings.h"
#include "platform/db/field/TField.h"

#include <QJsonValue>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace korvu::webservices {

// These five pointers are null until CriaCamposJSON and after LiberaCamposJSON. They own nothing:
// do not delete through them, and do not keep a copy across a rebuild.
TCamposJSON* CamposTitulo = nullptr;
TCamposJSON* CamposImpressao = nullptr;
TCamposJSON* CamposCedente = nullptr;
TCamposJSON* CamposConta = nullptr;
TCamposJSON* CamposConvenio = nullptr;

namespace {

// An entry as the lists hold it: item key, source column, JSON key, type.
struct TCampo {
    const char* chave;
    // When empty, DadosParaJSON looks for a column named like the JSON key.
    const char* coluna;
    // When empty, the item key is the JSON key; see JsonKey.
    const char* api;
    TJSONTipoCampo tipo;
};

// A CamposTitulo entry fed by a column (the item key), and one no column feeds.
constexpr TCampo Coluna(const char* coluna, const char* api, TJSONTipoCampo tipo = tpString) {
    // The type defaults to text, so a date column such as DATA_EMISSAO goes out as the field's own
    // text and not through the date writer.
    return {coluna, coluna, api, tipo};
}
// A dataset that happens to have a column named like the JSON key, say TituloParcela, still fills
// the entry; otherwise the key is left out. The item key is empty for these entries, so IndexOf
// cannot tell them apart.
constexpr TCampo SemColuna(const char* api) {
    return {"", "", api, tpString};
}
// An entry of the lists whose item key is the JSON key: the type only.
constexpr TCampo Chave(const char* chave, TJSONTipoCampo tipo = tpString) {
    return {chave, "", "", tipo};
}

// The position in the table becomes the index in the list. It does not order the JSON, since
// QJsonObject keeps its keys sorted.
constexpr TCampo kCamposTitulo[] = {
    Coluna("LOCAL_PAGAMENTO", "TituloLocalPagamento"),
    Coluna("CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"),
    Coluna("DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"),
    Coluna("ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"),
    Coluna("CODIGO_BANCO", "CedenteContaCodigoBanco"),
    Coluna("CNPJ_CLIENTE", "SacadoCPFCNPJ"),
    Coluna("EMAIL_FINANCEIRO", "SacadoEmail"),
    Coluna("ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"),
    Coluna("BAIRRO", "SacadoEnderecoBairro"),
    Coluna("CEP", "SacadoEnderecoCep"),
    Coluna("CIDADE", "SacadoEnderecoCidade"),
    Coluna("COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"),
    Coluna("ENDERECO", "SacadoEnderecoLogradouro"),
    Coluna("SacadoEnderecoPais", "SacadoEnderecoPais"),
    Coluna("UF", "SacadoEnderecoUf"),
    Coluna("NOME_CLIENTE", "SacadoNome"),
    Coluna("SacadoTelefone", "SacadoTelefone"),
    Coluna("SacadoCelular", "SacadoCelular"),
    Coluna("DATA_EMISSAO", "TituloDataEmissao"),
    Coluna("DATA_VENCIMENTO", "TituloDataVencimento"),
    Coluna("NUMERO_TITULO_BANCO", "TituloNossoNumero"),
    Coluna("NUMERO_TITULO", "TituloNumeroDocumento"),
    Coluna("VALOR", "TituloValor", tpMoney),
    Coluna("ACEITE_COBRANCA", "TituloAceite"),
    Coluna("TituloDocEspecie", "TituloDocEspecie"),
    SemColuna("TituloCodDesconto"),
    Coluna("DATA_DESCONTO", "TituloDataDesconto"),
    Coluna("DESCONTO", "TituloValorDescontoTaxa"),
    SemColuna("TituloCodDesconto2"),
    SemColuna("TituloDataDesconto2"),
    SemColuna("TituloValorDescontoTaxa2"),
    SemColuna("TituloCodigoJuros"),
    SemColuna("TituloDataJuros"),
    SemColuna("TituloValorJuros"),
    Coluna("TituloCodigoMulta", "TituloCodigoMulta"),
    Coluna("TituloDataMulta", "TituloDataMulta"),
    Coluna("MULTA", "TituloValorMultaTaxa"),
    Coluna("TituloCodProtesto", "TituloCodProtesto"),
    Coluna("DIAS_PROTESTO", "TituloPrazoProtesto"),
    SemColuna("TituloCodBaixaDevolucao"),
    SemColuna("TituloPrazoBaixa"),
    SemColuna("TituloSacadorAvalista"),
    SemColuna("TituloSacadorAvalistaEndereco"),
    SemColuna("TituloSacadorAvalistaCidade"),
    SemColuna("TituloSacadorAvalistaCEP"),
    SemColuna("TituloSacadorAvalistaUF"),
    SemColuna("TituloInscricaoSacadorAvalista"),
    SemColuna("TituloEmissaoBoleto"),
    SemColuna("TituloCategoria"),
    SemColuna("TituloPostagemBoleto"),
    SemColuna("TituloCodEmissaoBloqueto"),
    SemColuna("TituloOutrosAcrescimos"),
    SemColuna("TituloInformacoesAdicionais"),
    SemColuna("TituloInstrucoes"),
    SemColuna("TituloParcela"),
    SemColuna("TituloVariacaoCarteira"),
    SemColuna("TituloCodigoReferencia"),
    SemColuna("TituloTipoCobranca"),
};

constexpr TCampo kCamposImpressao[] = {
    Coluna("TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger),
};

constexpr TCampo kCamposCedente[] = {
    Chave("CedenteRazaoSocial"),
    Chave("CedenteNomeFantasia"),
    Chave("CedenteCPFCNPJ"),
    Chave("CedenteEnderecoLogradouro"),
    Chave("CedenteEnderecoNumero"),
    Chave("CedenteEnderecoComplemento"),
    Chave("CedenteEnderecoBairro"),
    Chave("CedenteEnderecoCEP"),
    Chave("CedenteEnderecoCidadeIBGE"),
    Chave("CedenteTelefone"),
    Chave("CedenteEmail"),
};

constexpr TCampo kCamposConta[] = {
    Chave("ContaCodigoBanco"),
    Chave("ContaAgencia"),
    Chave("ContaAgenciaDV"),
    Chave("ContaNumero"),
    Chave("ContaNumeroDV"),
    Chave("ContaTipo"),
    Chave("ContaCodigoBeneficiario"),
    Chave("ContaCodigoEmpresa"),
    Chave("ContaValidacaoAtiva", tpBoolean),
    Chave("ContaImpressaoAtualizada", tpBoolean),
};

// Both column and JSON key are left empty here, so one name serves as item key, column and JSON
// key alike.
constexpr TCampo kCamposConvenio[] = {
    Chave("ConvenioNumero"),
    Chave("ConvenioDescricao"),
    Chave("ConvenioCarteira"),
    Chave("ConvenioEspecie"),
    Chave("ConvenioPadraoCNAB"),
    Chave("ConvenioReiniciarDiariamente", tpBoolean),
    Chave("ConvenioNumeroRemessa"),
    Chave("ConvenioUtilizaVan", tpBoolean),
    Chave("Conta", tpInteger),
    Chave("ConvenioDensidaDeRemessa", tpInteger),
    // Credential fields of the agreement: their values come with the data, never from here.
    Chave("ConvenioApiId"),
    Chave("ConvenioApiKey"),
    Chave("ConvenioApiSecret"),
    Chave("ConvenioEstacao"),
    Chave("ConvenioNossoNumeroBanco", tpBoolean),
};

// Copies the table into entries the list owns, keeping its order and any repeated keys.
std::unique_ptr<TCamposJSON> Lista(std::span<const TCampo> campos) {
    auto lista = std::make_unique<TCamposJSON>();
    for (const TCampo& campo : campos)
        lista->AddObject(campo.chave,
                         std::make_unique<TDeDadosParaJSON>(campo.coluna, campo.api, campo.tipo));
    return lista;
}

// The lists as the library holds them, from load to unload.
struct TListas {
    // The member initializers do the building, so constructing a TListas is enough to have the
    // five lists filled.
    std::unique_ptr<TCamposJSON> titulo = Lista(kCamposTitulo);
    std::unique_ptr<TCamposJSON> impressao = Lista(kCamposImpressao);
    std::unique_ptr<TCamposJSON> cedente = Lista(kCamposCedente);
    std::unique_ptr<TCamposJSON> conta = Lista(kCamposConta);
    std::unique_ptr<TCamposJSON> convenio = Lista(kCamposConvenio);
};

// Points the globals at the lists, or sets them to null when given null. A new list needs a line
// here as well as a member in TListas.
void Publica(const TListas* listas) {
    CamposTitulo = listas ? listas->titulo.get() : nullptr;
    CamposImpressao = listas ? listas->impressao.get() : nullptr;
    CamposCedente = listas ? listas->cedente.get() : nullptr;
    CamposConta = listas ? listas->conta.get() : nullptr;
    CamposConvenio = listas ? listas->convenio.get() : nullptr;
}

// Owns the lists; when the library unloads it frees whatever is still built.
struct TDonoDasListas {
    std::unique_ptr<TListas> listas;
    // The body runs before the member is destroyed, so the globals are already null when the lists
    // are freed.
    ~TDonoDasListas() { Publica(nullptr); }
};

// Built on first use. It returns the pointer itself by reference, so that the callers can replace
// or reset what it holds.
std::unique_ptr<TListas>& Listas() {
    static TDonoDasListas dono;
    return dono.listas;
}

// Cents, rounded half away from zero on the value's decimal digits (10.005 gives 10.01, though
// the nearest binary number lies just below it).
double RoundToCents(double value) {
    char text[64];
    // Fifteen digits drop the binary error before rounding. For 1.005 the product is
    // 100.49999999999999, printed as "100.5", which rounds to 101 and gives 1.01; rounding the
    // product directly would give 1.00. snprintf and strtod follow the same locale, so they agree
    // on the decimal point.
    std::snprintf(text, sizeof text, "%.15g", value * 100);
    return std::round(std::strtod(text, nullptr)) / 100;
}

// Reads a real boolean as it is and anything else by its text, where "S" and "N" count in either
// case. Other text, blank included, raises EConvertError; a null field does not come this far,
// since DadosParaJSON skips it.
bool YesNo(const db::TField& field) {
    const Variant value = field.Value();
    if (value.Type() == VarType::Boolean)
        return value.AsBoolean();
    const std::string text = Trim(value.AsString());
    if (text == "1" || SameText(text, "S"))
        return true;
    if (text == "0" || SameText(text, "N"))
        return false;
    throw EConvertError("'" + text + "' is no yes/no value (S/N or 1/0)");
}

using TConversao = QJsonValue (*)(const db::TField& field);

// The writer of each kind, in TJSONTipoCampo's order.
constexpr TConversao kConversoes[] = {
    [](const db::TField& field) { return QJsonValue(QString::fromStdString(field.AsString())); },
    [](const db::TField& field) { return QJsonValue(field.AsFloat()); },
    [](const db::TField& field) { return QJsonValue(static_cast<qint64>(field.AsInteger())); },
    [](const db::TField& field) { return QJsonValue(YesNo(field)); },
    [](const db::TField& field) {
        return QJsonValue(
            QString::fromStdString(FormatDateTime("yyyy\"-\"mm\"-\"dd", field.AsDateTime())));
    },
    [](const db::TField& field) {
        // The quoted separators are taken literally, and nn stands for minutes because mm is the
        // month: 2024-05-03T14:07:09.
        return QJsonValue(QString::fromStdString(
            FormatDateTime("yyyy\"-\"mm\"-\"dd\"T\"hh\":\"nn\":\"ss", field.AsDateTime())));
    },
    [](const db::TField& field) { return QJsonValue(RoundToCents(field.AsFloat())); },
};
// Catches a kind without a writer as long as tpMoney stays the last one. It checks the count, not
// the order: two swapped writers would still compile.
static_assert(std::size(kConversoes) == tpMoney + 1);

} // namespace

TDeDadosParaJSON::TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(std::move(ANomeColunaDataSet)), FNomeColunaAPI(std::move(ANomeColunaAPI)),
      FTipoDoCampoJSON(ATipoDoCampoJSon) {}

// Takes over the entry, which must not be null because Objects dereferences it. Equal keys are
// accepted, as the entries with an empty key need.
void TCamposJSON::AddObject(std::string key, std::unique_ptr<TDeDadosParaJSON> entry) {
    items_.emplace_back(std::move(key), std::move(entry));
}

const std::string& TCamposJSON::Strings(int index) const {
    CheckListIndex(index, Count());
    return items_[static_cast<std::size_t>(index)].first;
}

// The index is checked before the cast, which would turn a negative one into a huge position. The
// entry comes back changeable even from a const list.
TDeDadosParaJSON& TCamposJSON::Objects(int index) const {
    CheckListIndex(index, Count());
    return *items_[static_cast<std::size_t>(index)].second;
}

// Compares case-sensitively and gives the first match, or -1. In CamposTitulo an empty key finds
// TituloCodDesconto at 25, the first of the entries without a column.
int TCamposJSON::IndexOf(std::string_view key) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].first == key)
            return i;
    return -1;
}

// VALOR gives "TituloValor", its API name; ContaTipo has no API name and gives "ContaTipo", its
// item key.
std::string TCamposJSON::JsonKey(int index) const {
    const std::string& api = Objects(index).NomeColunaAPI();
    return api.empty() ? Strings(index) : api;
}

void CriaCamposJSON() {
    // Releasing first makes a repeated call a clean rebuild: changes made to the old lists are
    // lost, and pointers into them become invalid.
    LiberaCamposJSON();
    Listas() = std::make_unique<TListas>();
    Publica(Listas().get());
}

void LiberaCamposJSON() {
    // The globals are cleared before the lists are freed, so they do not point at freed lists.
    // Calling this with nothing built does no harm.
    Publica(nullptr);
    Listas().reset();
}

// Writes one object from the dataset's current values. A failing conversion ends the whole call,
// so no partly filled object is returned.
QJsonObject DadosParaJSON(const db::TDataSet& dados, const TCamposJSON& campos) {
    QJsonObject json;
    for (int i = 0; i < campos.Count(); ++i) {
        const TDeDadosParaJSON& campo = campos.Objects(i);
        const std::string chave = campos.JsonKey(i);
        // A named column is fetched with FieldByName, which yields a reference and so has no way
        // to report absence here; a column looked up by the JSON key may be missing, and FindField
        // then gives null.
        const db::TField* field = campo.NomeColunaDataSet().empty()
                                      ? dados.FindField(chave)
                                      : &dados.FieldByName(campo.NomeColunaDataSet());
        // A missing column and a null value are treated alike: the key is left out instead of
        // being written as JSON null.
        if (!field || field->IsNull())
            continue;
        try {
            // The entry's type is the index into kConversoes. Should two entries share a JSON key,
            // the later value replaces the earlier one.
            json.insert(QString::fromStdString(chave),
                        kConversoes[campo.TipoDoCampoJSON()](*field));
        } catch (const EConvertError& error) {
            // Adds the column and JSON key that the inner message lacks: an "X" in
            // ContaValidacaoAtiva ends in "'X' is no yes/no value (S/N or 1/0)" after both names.
            // Exceptions of other types pass through unchanged.
            throw EConvertError("The column " + field->FieldName() + " cannot be written as " +
                                chave + ": " + error.what());
        }
    }
    return json;
}

} // namespace korvu::webservices
