#include "host/DatabaseRoutines.h"

#include "host/DataBaseName.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/field/TBlobField.h"

#include <cctype>
#include <initializer_list>

namespace korvu {
namespace {

// A short-lived query on the library's connection, freed by its owner on every path.
std::unique_ptr<db::TQuery> NewQuery(std::initializer_list<std::string> lines) {
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName(kDataBaseName);
    for (const std::string& line : lines)
        query->SQL().Add(line);
    return query;
}

// The first column of the first row, or Null when the query returned no row.
Variant FirstValue(db::TQuery& query) {
    query.Open();
    if (query.IsEmpty())
        return Variant::Null();
    return query.Fields(0).Value();
}

// A sequence name is pasted into the statement, so it may only be a (qualified) name.
bool IsSequenceName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.back() == '.')
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '_' || c == '$' || c == '#' || c == '.'))
            return false;
    }
    return true;
}

} // namespace

std::string NomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0)
        return "<Todas>";
    auto query =
        NewQuery({"select RAZAO_SOCIAL NOME from KORVU_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"});
    query->ParamByName("empresa").SetAsFloat(codigoEmpresa);
    query->Open();
    const std::string nome = query->IsEmpty() ? "" : query->FieldByName("NOME").AsString();
    query->Close();
    return UpperCase(nome);
}

std::string UsuarioAtual() {
    auto query = NewQuery({"select user \"USER\" from dual"});
    query->Open();
    return query->FieldByName("USER").AsString();
}

Variant BuscaValor(const std::string& tabela, const std::string& coluna,
                   const std::string& colunaChave, const std::string& condicao,
                   const Variant& valorChave) {
    auto query =
        NewQuery({"SELECT " + coluna + " FROM " + tabela + " WHERE " + colunaChave + " = :1"});
    if (!condicao.empty())
        query->SQL().Add("AND (" + condicao + ")");
    query->ParamByName("1").SetAsString(VarToStr(valorChave));
    return FirstValue(*query);
}

Variant ValorConfiguracao(const std::string& coluna) {
    auto query = NewQuery({"SELECT " + coluna + " FROM KORVU.CONFIG_KORVU"});
    return FirstValue(*query);
}

Variant EmpresaAtual() {
    auto query = NewQuery({"select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual"});
    query->Open();
    return Variant(static_cast<long long>(query->FieldByName("EMPRESA").AsInteger()));
}

double ProximoSequencial(const std::string& sequencia) {
    const std::string nome = Trim(sequencia);
    const std::string message = "Sequence " + nome + " não existe!";
    if (!IsSequenceName(nome))
        throw Exception(message);
    try {
        auto query = NewQuery({"SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL"});
        query->Open();
        return query->FieldByName("SEQUENCIAL").AsFloat();
    } catch (const std::exception&) {
        throw Exception(message);
    }
}

TDateTime DataHoraServidor() {
    auto query = NewQuery({"SELECT SYSDATE \"Data\" FROM DUAL"});
    query->Open();
    return query->FieldByName("Data").AsDateTime();
}

bool DataSetModificado(db::TQuery* query) {
    if (query == nullptr || !query->Active() || query->IsEmpty())
        return false;
    const db::TDataSetState state = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        db::TField& field = query->Fields(i);
        if (field.IsBlob()) {
            if (static_cast<db::TBlobField&>(field).Modified())
                return true;
        } else if (state == db::dsEdit) {
            if (VarToStr(field.NewValue()) != VarToStr(field.OldValue()))
                return true;
        } else if (state == db::dsInsert) {
            if (!field.IsNull())
                return true;
        }
    }
    return false;
}

} // namespace korvu
