// The bank-slip JSON field lists and the assembly of a JSON object from a dataset row.

#include "webservices/UDeDadosParaJSON.h"
#include "webservices/WebServices.h"

#include "platform/core/Exceptions.h"
#include "platform/db/dataset/TQuery.h"
#include "tests/support/DatabaseFixture.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace korvu::webservices {
namespace {

// Checks the global field lists that LoadWebServiceDefinitions builds, and DadosParaJSON, which
// turns the current dataset row into a JSON object with the help of such a list. The lists exist
// between load and unload, so this fixture loads with empty settings in its constructor and
// unloads in its destructor. DadosParaJSONTest instead builds a one-row table and small lists of
// its own, which need no load. The last test joins the two: it derives a table from CamposTitulo
// and writes its row with that same list.
class JsonListsTest : public ::testing::Test {
protected:
    JsonListsTest() { LoadWebServiceDefinitions(TWebServiceSettings()); }
    ~JsonListsTest() override { UnloadWebServiceDefinitions(); }
};

TEST_F(JsonListsTest, TheFiveListsAsBuiltAtLoad) {
    EXPECT_EQ(CamposTitulo->Count(), 58);
    EXPECT_EQ(CamposImpressao->Count(), 1);
    EXPECT_EQ(CamposCedente->Count(), 11);
    EXPECT_EQ(CamposConta->Count(), 10);
    EXPECT_EQ(CamposConvenio->Count(), 15);

    // The assertion stops the test when VALOR is not found, before a negative index reaches
    // Objects.
    const int valor = CamposTitulo->IndexOf("VALOR");
    ASSERT_GE(valor, 0);
    EXPECT_EQ(CamposTitulo->Objects(valor).TipoDoCampoJSON(), tpMoney);
    EXPECT_EQ(CamposTitulo->Objects(valor).NomeColunaAPI(), "TituloValor");
    // VALOR is the one entry of the 58 that is not a string; a failure prints the JSON key of the
    // entry that differs.
    for (int i = 0; i < CamposTitulo->Count(); ++i)
        EXPECT_EQ(CamposTitulo->Objects(i).TipoDoCampoJSON(), i == valor ? tpMoney : tpString)
            << CamposTitulo->JsonKey(i);

    const TDeDadosParaJSON& impressao = CamposImpressao->Objects(0);
    EXPECT_EQ(CamposImpressao->Strings(0), "TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(impressao.NomeColunaDataSet(), "TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(impressao.NomeColunaAPI(), "TipoImpressao");
    EXPECT_EQ(impressao.TipoDoCampoJSON(), tpInteger);

    // The lists keyed by JSON key hold the type only.
    EXPECT_EQ(CamposConvenio->Strings(8), "Conta");
    EXPECT_EQ(CamposConvenio->Objects(8).TipoDoCampoJSON(), tpInteger);
    EXPECT_EQ(CamposConvenio->Objects(8).NomeColunaDataSet(), "");
    EXPECT_EQ(CamposConvenio->Objects(8).NomeColunaAPI(), "");
    // Index 14 is the last of the 15 entries, so an entry inserted before it shows up here as well
    // as in the count.
    EXPECT_EQ(CamposConvenio->Objects(14).TipoDoCampoJSON(), tpBoolean);
    EXPECT_EQ(CamposConta->Objects(8).TipoDoCampoJSON(), tpBoolean);
    EXPECT_EQ(CamposConta->Objects(7).TipoDoCampoJSON(), tpString);
    EXPECT_EQ(CamposCedente->Strings(10), "CedenteEmail");
}

TEST_F(JsonListsTest, EntriesWithoutAColumnSitWhereTheyBelong) {
    // Pairs the string an entry is listed under with its JSON key. Entries without a column share
    // the empty string, so a search by string could not tell them apart and they are checked by
    // position.
    const auto entryAt = [](int index) {
        return std::make_pair(CamposTitulo->Strings(index), CamposTitulo->JsonKey(index));
    };
    using Entry = std::pair<std::string, std::string>;
    EXPECT_EQ(entryAt(24), Entry("TituloDocEspecie", "TituloDocEspecie"));
    EXPECT_EQ(entryAt(25), Entry("", "TituloCodDesconto"));
    EXPECT_EQ(entryAt(27), Entry("DESCONTO", "TituloValorDescontoTaxa"));
    EXPECT_EQ(entryAt(28), Entry("", "TituloCodDesconto2"));
    EXPECT_EQ(entryAt(33), Entry("", "TituloValorJuros"));
    EXPECT_EQ(entryAt(34), Entry("TituloCodigoMulta", "TituloCodigoMulta"));
    EXPECT_EQ(entryAt(38), Entry("DIAS_PROTESTO", "TituloPrazoProtesto"));
    EXPECT_EQ(entryAt(39), Entry("", "TituloCodBaixaDevolucao"));
    EXPECT_EQ(entryAt(57), Entry("", "TituloTipoCobranca"));
    int withoutColumn = 0;
    for (int i = 0; i < CamposTitulo->Count(); ++i)
        withoutColumn += CamposTitulo->Objects(i).NomeColunaDataSet().empty() ? 1 : 0;
    // 58 entries less these 26 leave the 32 that name a column, the number of values
    // ATitleRowWithTheTitleList expects in its object.
    EXPECT_EQ(withoutColumn, 26);
}

TEST(JsonLists, ExistFromLoadToUnload) {
    // Holds when whatever ran earlier in the same process has unloaded its definitions; a test
    // that leaves them loaded makes this one fail.
    EXPECT_EQ(CamposTitulo, nullptr);
    LoadWebServiceDefinitions(TWebServiceSettings());
    EXPECT_NE(CamposConvenio, nullptr);
    UnloadWebServiceDefinitions();
    // The pointers are copied into the list here, after the unload, so the loop sees their present
    // values and not stale ones.
    for (const TCamposJSON* list :
         {CamposTitulo, CamposImpressao, CamposCedente, CamposConta, CamposConvenio})
        EXPECT_EQ(list, nullptr);
}

// A dataset with one row holding a value of every kind.
class DadosParaJSONTest : public korvu::testing::DatabaseTest {
protected:
    DadosParaJSONTest() {
        const TDateTime data = EncodeDate(2024, 3, 15);
        // Dates go in as day numbers with the six decimals of std::to_string. 14:30:05 is
        // 0.6042245 of a day, stored as 0.604225, which is 14:30:05.04, so the whole second
        // survives.
        database.Exec(
            "CREATE TABLE TITULO (TEXTO VARCHAR2(40), NUMERO NUMBER, INTEIRO NUMBER, "
            "SIM VARCHAR2(1), NAO NUMBER, DATA DATE, DATA_HORA DATE, VALOR NUMBER, "
            "NULO VARCHAR2(10), SacadoTelefone VARCHAR2(20), LETRA VARCHAR2(1));"
            "INSERT INTO TITULO VALUES ('Pagável em qualquer banco', 12.345, 7, 's', 0, " +
            std::to_string(data) + ", " + std::to_string(data + EncodeTime(14, 30, 5)) +
            ", 10.005, NULL, '(11) 5555-0101', 'X');");
        query.SetName("Q_Titulo");
        query.SetDatabaseName("Data_Base");
        query.SQL().SetText("SELECT * FROM TITULO");
        query.Open();
    }

    static void Add(TCamposJSON& campos, const char* coluna, const char* chave,
                    TJSONTipoCampo tipo) {
        // The column name serves twice, as the string of the list and as the source column of the
        // entry. The list takes ownership of the entry.
        campos.AddObject(coluna, std::make_unique<TDeDadosParaJSON>(coluna, chave, tipo));
    }

    db::TQuery query;
};

TEST_F(DadosParaJSONTest, EachKindIsWrittenAsItsJsonValue) {
    TCamposJSON campos;
    Add(campos, "TEXTO", "Texto", tpString);
    Add(campos, "NUMERO", "Numero", tpNumeric);
    Add(campos, "INTEIRO", "Inteiro", tpInteger);
    Add(campos, "SIM", "Sim", tpBoolean);
    Add(campos, "NAO", "Nao", tpBoolean);
    Add(campos, "DATA", "Data", tpDate);
    Add(campos, "DATA_HORA", "DataHora", tpDateTime);
    Add(campos, "DATA", "DataTexto", tpString);
    Add(campos, "VALOR", "Valor", tpMoney);
    Add(campos, "NULO", "Nulo", tpString);
    // Without a source column: the column named as the key when there is one.
    campos.AddObject("", std::make_unique<TDeDadosParaJSON>("", "SacadoTelefone", tpString));
    // The table has no column TituloCodDesconto, so this entry leaves no key in the object and
    // raises no error.
    campos.AddObject("", std::make_unique<TDeDadosParaJSON>("", "TituloCodDesconto", tpString));

    const QJsonObject json = DadosParaJSON(query, campos);
    // Twelve entries give ten keys: the null NULO and the entry without a matching column are left
    // out rather than written as null. The column DATA is listed twice, giving an ISO date as
    // tpDate and a day/month/year text as tpString. The lowercase 's' counts as yes.
    const QJsonObject expected =
        QJsonDocument::fromJson(R"({"Texto": "Pagável em qualquer banco", "Numero": 12.345,
            "Inteiro": 7, "Sim": true, "Nao": false, "Data": "2024-03-15",
            "DataHora": "2024-03-15T14:30:05", "DataTexto": "15/03/2024", "Valor": 10.01,
            "SacadoTelefone": "(11) 5555-0101"})")
            .object();
    EXPECT_EQ(json, expected) << QJsonDocument(json).toJson().toStdString();
    EXPECT_TRUE(json.value("Inteiro").isDouble());
    // Looks at the serialized text, where a poorly rounded double would show as a long fraction.
    EXPECT_TRUE(QJsonDocument(json).toJson(QJsonDocument::Compact).contains("\"Valor\":10.01"));
}

TEST_F(DadosParaJSONTest, MoneyIsRoundedToCentsHalfAwayFromZero) {
    TCamposJSON campos;
    Add(campos, "VALOR", "Valor", tpMoney);
    // 0.125 is exact in binary, so it is a true tie, and rounding half to even would give 0.12.
    // 2.675 is stored slightly below the tie, so plain binary rounding would give 2.67; the
    // expected 2.68 follows the decimal value.
    const std::pair<const char*, double> cases[] = {
        {"1234.5", 1234.5}, {"0.125", 0.13}, {"-0.125", -0.13}, {"2.675", 2.68}, {"19.994", 19.99},
    };
    for (const auto& [stored, written] : cases) {
        database.Exec(std::string("UPDATE TITULO SET VALOR = ") + stored);
        // Reopening runs the SELECT again, so the row read is the one just updated.
        query.Close();
        query.Open();
        EXPECT_EQ(DadosParaJSON(query, campos).value("Valor").toDouble(), written) << stored;
    }
}

TEST_F(DadosParaJSONTest, ValuesThatAreNotOfTheirKindNameTheColumn) {
    const struct {
        const char* coluna;
        TJSONTipoCampo tipo;
        const char* message;
    } cases[] = {
        {"LETRA", tpBoolean,
         "The column LETRA cannot be written as Chave: 'X' is no yes/no value (S/N or 1/0)"},
        {"TEXTO", tpInteger, "The column TEXTO cannot be written as Chave: "},
        {"TEXTO", tpDate, "The column TEXTO cannot be written as Chave: "},
    };
    for (const auto& c : cases) {
        TCamposJSON campos;
        Add(campos, c.coluna, "Chave", c.tipo);
        try {
            DadosParaJSON(query, campos);
            ADD_FAILURE() << "written: " << c.message;
        } catch (const EConvertError& error) {
            // Finding the message at position 0 means the error starts with it. The last two cases
            // end after the colon, leaving the rest of the text open.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
    TCamposJSON campos;
    Add(campos, "AUSENTE", "Ausente", tpString);
    // A column named in the list but absent from the dataset is an error, unlike an entry with an
    // empty column name, which is skipped when no column has the name of its key.
    EXPECT_THROW(DadosParaJSON(query, campos), EDatabaseError);
}

TEST_F(DadosParaJSONTest, ATitleRowWithTheTitleList) {
    LoadWebServiceDefinitions(TWebServiceSettings());
    std::string columns;
    std::string values;
    for (int i = 0; i < CamposTitulo->Count(); ++i) {
        const std::string& coluna = CamposTitulo->Objects(i).NomeColunaDataSet();
        // Entries without a column get none in the table either, so DadosParaJSON has to leave
        // them out.
        if (coluna.empty())
            continue;
        columns += (columns.empty() ? "" : ", ") + coluna +
                   (coluna == "VALOR" ? " NUMBER" : " VARCHAR2(60)");
        // Each value names its own column, as in 'v DIAS_PROTESTO', so a value written under the
        // wrong key is noticed. The amount is quoted like the texts and becomes a number in the
        // NUMBER column.
        values +=
            (values.empty() ? "'" : ", '") + (coluna == "VALOR" ? "1500.4" : "v " + coluna) + "'";
    }
    database.Exec("CREATE TABLE BOLETO (" + columns + "); INSERT INTO BOLETO VALUES (" + values +
                  ");");
    query.Close();
    query.SQL().SetText("SELECT * FROM BOLETO");
    query.Open();

    const QJsonObject json = DadosParaJSON(query, *CamposTitulo);
    EXPECT_EQ(json.size(), 32);
    EXPECT_EQ(json.value("TituloLocalPagamento").toString(), "v LOCAL_PAGAMENTO");
    EXPECT_EQ(json.value("SacadoEnderecoPais").toString(), "v SacadoEnderecoPais");
    EXPECT_EQ(json.value("TituloPrazoProtesto").toString(), "v DIAS_PROTESTO");
    EXPECT_EQ(json.value("TituloValor").toDouble(), 1500.4);
    EXPECT_FALSE(json.contains("TituloCodDesconto"));
    // The fixture of this test does not unload, so the test undoes its own load.
    UnloadWebServiceDefinitions();
}

} // namespace
} // namespace korvu::webservices
