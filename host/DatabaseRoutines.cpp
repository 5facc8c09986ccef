#include "host/DatabaseRoutines.h"

#include "host/DataBaseName.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/field/TBlobField.h"
#include "platform/ui/data/TDBEdit.h"
#include "platform/ui/data/TDBLookupComboBox.h"
#include "platform/ui/extended/TPicture.h"
#include "platform/ui/extended/TSpeedButton.h"
#include "platform/ui/grids/TGrid.h"
#include "platform/ui/standard/TButton.h"
#include "platform/ui/standard/TEdit.h"
#include "platform/ui/standard/TGroupBox.h"
#include "platform/ui/standard/TMemo.h"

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

// What HabilitaControles does to one control.
enum class Switch { ReadOnly, Enabled, Unchanged };

Switch SwitchOf(ui::TControl* control) {
    using namespace ui;
    if (dynamic_cast<TEdit*>(control) || dynamic_cast<TDBEdit*>(control))
        return Switch::ReadOnly;
    // Masked edits, memos (data-aware or not), date edits and the other edit kinds.
    if (dynamic_cast<TCustomEdit*>(control) || dynamic_cast<TCustomMemo*>(control))
        return Switch::Enabled;
    // Check boxes and radio groups, data-aware or not; look-up combos; the grid-suite control.
    if (dynamic_cast<TButton*>(control) || dynamic_cast<TSpeedButton*>(control) ||
        dynamic_cast<TCustomRadioGroup*>(control) || dynamic_cast<TCustomCheckBox*>(control) ||
        dynamic_cast<TDBLookupComboBox*>(control) || dynamic_cast<TGrid*>(control))
        return Switch::Enabled;
    // Panels, group boxes, labels, pages, the plain data grid, list and combo boxes...
    return Switch::Unchanged;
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

std::unique_ptr<ui::TPicture> LogotipoEmpresa() {
    try {
        auto query = NewQuery({"SELECT LOGOTIPO FROM KORVU_FIS.EMPRESA",
                               " WHERE CODIGO_EMPRESA = KORVU.PKG_KORVU.GET_EMPRESA"});
        query->Open();
        if (query->IsEmpty() || query->FieldByName("LOGOTIPO").IsNull())
            return nullptr;
        auto picture = std::make_unique<ui::TPicture>();
        if (!picture->LoadFromData(query->FieldByName("LOGOTIPO").AsBytes()))
            return nullptr;
        return picture;
    } catch (...) {
        // A report prints without a logo rather than not at all.
        return nullptr;
    }
}

std::string UsuarioAtual() {
    auto query = NewQuery({"select user \"USER\" from dual"});
    query->Open();
    return query->FieldByName("USER").AsString();
}

std::string MensagemErro(const std::string& mensagem) {
    auto query = NewQuery({kSqlMensagemErro});
    query->ParamByName("1").SetAsString(mensagem);
    query->Open();
    return query->FieldByName("mensagem").AsString();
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

void HabilitaControles(ui::TWinControl* container, bool habilita) {
    if (container == nullptr)
        return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        ui::TControl* control = container->Controls(i);
        if (auto* windowed = dynamic_cast<ui::TWinControl*>(control);
            windowed != nullptr && windowed->ControlCount() > 0)
            HabilitaControles(windowed, habilita);
        switch (SwitchOf(control)) {
        case Switch::ReadOnly:
            static_cast<ui::TCustomEdit*>(control)->SetReadOnly(!habilita);
            break;
        case Switch::Enabled:
            control->SetEnabled(habilita);
            break;
        case Switch::Unchanged:
            break;
        }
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
