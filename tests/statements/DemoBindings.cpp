#include "tests/statements/DemoBindings.h"

#include "host/U_Datamodule_Library.h"
#include "platform/core/DateTime.h"
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace korvu::testing {
namespace {

enum class Kind { Float, Integer, Text, Date, Blob, Null };

struct Value {
    Kind kind;
    double number = 0;
    const char* text = "";
};

// The year of the demo's requisitions is the server's year when the demo was built; it is read
// from the database, so this marks the place.
constexpr double kDemoYear = -1;

/// Values by parameter name (upper case), with the kind each screen binds: a requisition with
/// attachments (2301) and one without (2305), material 1001 of family 1 group 1 in warehouse
/// 1 of company 1, the default user MSILVA, leaf account 310101 (key 112).
const std::map<std::string, Value, std::less<>>& Values() {
    static const std::map<std::string, Value, std::less<>> values = {
        {"1", {Kind::Text, 0, "1"}},
        {"AGUARDANDO", {Kind::Text, 0, "S"}},
        {"BAIXADA", {Kind::Text, 0, "N"}},
        {"ANEXO", {Kind::Blob, 0, "conteúdo do arquivo"}},
        {"ANO_PROCESSO", {Kind::Null}},
        {"ANO_SOLICITACAO", {Kind::Float, kDemoYear}},
        {"APROVADA", {Kind::Text, 0, "S"}},
        {"APROVADO", {Kind::Text, 0, "P"}},
        {"AUTORIZANTE", {Kind::Text, 0, "MSILVA"}},
        {"CODIGO_ALMOXARIFADO", {Kind::Float, 1}},
        {"CODIGO_CONTA_CONTABIL", {Kind::Float, 114}},
        {"CODIGO_EMPENHO", {Kind::Float, 310103}},
        {"CODIGO_EMPRESA", {Kind::Float, 1}},
        {"CODIGO_FAMILIA", {Kind::Integer, 2}},
        {"CODIGO_FUNCIONARIO", {Kind::Float, 101}},
        {"CODIGO_GRUPO", {Kind::Integer, 1}},
        {"CODIGO_MATERIAL", {Kind::Integer, 1001}},
        {"CODIGO_OBJETO_CUSTO", {Kind::Float, 1001}},
        {"CODIGO_OBJETO_CUSTO_ORCAMENTO", {Kind::Float, 1001}},
        {"CODIGO_UNIDADE_MEDIDA", {Kind::Text, 0, "PC"}},
        {"CODIGO_USUARIO", {Kind::Null}},
        {"COD_MATERIAL", {Kind::Float, 1001}},
        {"COMPRADA", {Kind::Text, 0, "S"}},
        {"DATA", {Kind::Date}},
        {"DATA_APROVACAO", {Kind::Null}},
        {"DATA_SOLICITACAO", {Kind::Date}},
        {"EMPENHO", {Kind::Integer, 310101}},
        {"EMPRESA", {Kind::Float, 1}},
        {"EM_COMPRA", {Kind::Text, 0, "S"}},
        {"ENVIAR_FORNECEDOR", {Kind::Float, 1}},
        {"FAMILIA", {Kind::Float, 1}},
        {"FORMA", {Kind::Float, 1}},
        {"FUNCIONARIO", {Kind::Integer, 101}},
        {"GRUPO", {Kind::Float, 1}},
        {"ID_SOLICITACAO_COMPRA_ANEXOS", {Kind::Float, 100}},
        {"MARCA", {Kind::Text, 0, "Tramontina"}},
        {"MATERIAL", {Kind::Integer, 1001}},
        {"NAO_APROVADA", {Kind::Text, 0, "S"}},
        {"NOME_ARQUIVO", {Kind::Text, 0, "orçamento.pdf"}},
        {"NUMERO_PROCESSO", {Kind::Null}},
        {"NUMERO_SOLICITACAO", {Kind::Float, 2301}},
        {"OBJETO", {Kind::Integer, 1001}},
        {"OBSERVACAO", {Kind::Text, 0, "Conferir a especificação"}},
        {"OLD_ANO_SOLICITACAO", {Kind::Float, kDemoYear}},
        {"OLD_ID_SOLICITACAO_COMPRA_ANEXOS", {Kind::Float, 1}},
        {"OLD_NUMERO_SOLICITACAO", {Kind::Float, 2305}},
        {"P1", {Kind::Float, 2319}},
        {"P2", {Kind::Float, 2320}},
        {"P3", {Kind::Float, 2321}},
        {"PCHAVEUNICA", {Kind::Float, 5}},
        {"PREVISAO_ENTREGA", {Kind::Date, 7}},
        {"PRIORIDADE", {Kind::Float, 0}},
        {"P_ANO_SOLICITACAO", {Kind::Float, kDemoYear}},
        {"P_CODIGO_ALMOXARIFADO", {Kind::Float, 0}},
        {"P_CODIGO_EMPRESA", {Kind::Float, 1}},
        {"P_CODIGO_MATERIAL", {Kind::Float, 1001}},
        {"P_DATA_BASE", {Kind::Date}},
        {"P_NUMERO_SOLICITACAO", {Kind::Float, 2301}},
        {"QUANTIDADE", {Kind::Float, 12}},
        {"SEQUENCIAL_ORDEM_SERVICO", {Kind::Integer, 5002}},
        {"TIPO", {Kind::Float, 1}},
        {"USERNAME", {Kind::Text, 0, "MSILVA"}},
        {"USO_INTERNO", {Kind::Null}},
        {"USUARIO", {Kind::Text, 0, "MSILVA"}},
        {"WORDSEARCH", {Kind::Text, 0, "%A%"}}, // a word as the first look-up upper-cases it
    };
    return values;
}

/// Values that one statement needs otherwise, found by the start of its text.
struct Override {
    const char* statementStart;
    const char* parameter;
    Value value;
};
const Override kOverrides[] = {
    // A new requisition takes a number of its own; the change rewrites 2305 with its own key.
    {"INSERT /*PRG# 2073*/ INTO korvu_mat.solicitacao_compra\n",
     "NUMERO_SOLICITACAO",
     {Kind::Float, 9001}},
    {"UPDATE /*PRG# 2073*/ korvu_mat.solicitacao_compra\n",
     "NUMERO_SOLICITACAO",
     {Kind::Float, 2305}},
    // The group of material 1001 restricts nothing: the restricted accounts are family 2's.
    {"SELECT /*PRG #1597*/ CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO", "FAMILIA", {Kind::Float, 2}},
    {"SELECT /*PRG #1597*/ CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO", "EMPENHO", {Kind::Float, 310103}},
    // The descriptions of the detail screen: the cost object, the account and the requester.
    {"SELECT descricao FROM KORVU_GER.OBJETO_CUSTO", "1", {Kind::Text, 0, "1001"}},
    {"SELECT descricao FROM KORVU_GER.EMPENHO", "1", {Kind::Text, 0, "310101"}},
    {"SELECT nome FROM KORVU_RH.FUNCIONARIO", "1", {Kind::Text, 0, "101"}},
    // Material 1030 is blocked; 1001 has no blocking history.
    {"SELECT /*PRG# 2073*/ tipo FROM korvu_mat.historico_bloqueio_material",
     "CODIGO_MATERIAL",
     {Kind::Integer, 1030}},
};

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

/// The value a statement's parameter is bound to; fails the test when there is none.
Value ValueFor(std::string_view sql, const std::string& name) {
    for (const Override& override : kOverrides)
        if (StartsWith(sql, override.statementStart) && name == override.parameter)
            return override.value;
    const auto found = Values().find(name);
    if (found == Values().end()) {
        ADD_FAILURE() << "no value for :" << name << "; add one to Values()";
        return {Kind::Null};
    }
    return found->second;
}

void Bind(db::TParam& parameter, const Value& value, double demoYear) {
    switch (value.kind) {
    case Kind::Float:
        parameter.SetAsFloat(value.number == kDemoYear ? demoYear : value.number);
        break;
    case Kind::Integer:
        parameter.SetAsInteger(static_cast<std::int64_t>(value.number));
        break;
    case Kind::Text:
        parameter.SetAsString(value.text);
        break;
    case Kind::Date: // today, or that many days from today
        parameter.SetAsDate(Today() + value.number);
        break;
    case Kind::Blob:
        parameter.SetAsBlob(Bytes(value.text, value.text + std::strlen(value.text)));
        break;
    case Kind::Null:
        parameter.Clear();
        break;
    }
}

} // namespace

void BindDemoValues(db::TQuery& query, std::string_view sql, double demoYear) {
    for (int i = 0; i < query.ParamCount(); ++i) {
        db::TParam& parameter = query.Params()[i];
        Bind(parameter, ValueFor(sql, UpperCase(parameter.Name())), demoYear);
    }
}

DemoDatabase::DemoDatabase(Engine engine)
    : database(TestDatabaseOptions::Demo(engine)),
      demoYear(std::stod(database.Value("SELECT ANO_SOLICITACAO FROM korvu_mat.solicitacao_compra"
                                        " WHERE NUMERO_SOLICITACAO = 2301"))) {
    db::TQuery company;
    company.SetDatabaseName("Data_Base");
    company.SQL().SetText(TDataModule_Library::kSqlSetEmpresa);
    company.ParamByName("empresa").SetAsFloat(1);
    company.ExecSQL();
}

std::unique_ptr<db::TQuery> DemoStatement(const std::string& sql, double demoYear) {
    auto query = std::make_unique<db::TQuery>();
    query->SetName("Q_Statement");
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    BindDemoValues(*query, sql, demoYear);
    return query;
}

} // namespace korvu::testing
