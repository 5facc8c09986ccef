#include "server/functions/ErrorTranslation.h"

#include "server/detail/Sql.h"

#include <vector>

namespace korvu::server::detail {
namespace {

// The text after `marker` up to the end of its line, trimmed; nullopt when absent.
std::optional<std::string> DetailAfter(std::string_view message, std::string_view marker) {
    const auto at = message.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    auto detail = message.substr(at + marker.size());
    detail = detail.substr(0, detail.find_first_of("\r\n"));
    while (!detail.empty() && (detail.front() == ' ' || detail.front() == '\t'))
        detail.remove_prefix(1);
    while (!detail.empty() && (detail.back() == ' ' || detail.back() == '\t'))
        detail.remove_suffix(1);
    return std::string(detail);
}

struct Column {
    std::string table;
    std::string column;
};

// "korvu_mat__x.A, korvu_mat__x.B" -> the columns with their tables.
std::vector<Column> ParseColumns(std::string_view list) {
    std::vector<Column> columns;
    while (!list.empty()) {
        const auto comma = list.find(',');
        auto item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        if (const auto dot = item.rfind('.'); dot != std::string_view::npos)
            columns.push_back(
                {std::string(item.substr(0, dot)), std::string(item.substr(dot + 1))});
        else if (!item.empty())
            columns.push_back({"", std::string(item)});
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return columns;
}

std::string Unique(std::string_view detail) {
    const auto columns = ParseColumns(detail);
    if (columns.empty() || columns.front().table.empty())
        return "Registro duplicado: já existe um registro com os mesmos valores (" +
               std::string(detail) + ").";
    std::string names;
    for (const auto& column : columns)
        names += (names.empty() ? "" : ", ") + column.column;
    return "Registro duplicado: já existe em " + OracleName(columns.front().table) +
           " um registro com os mesmos valores de " + names + ".";
}

std::string NotNull(std::string_view detail) {
    const auto columns = ParseColumns(detail);
    if (columns.empty())
        return "Campo obrigatório não preenchido.";
    const auto& column = columns.front();
    return "Campo obrigatório não preenchido: " + column.column +
           (column.table.empty() ? "" : " (" + OracleName(column.table) + ")") + ".";
}

std::string Check(std::string_view name, const ConstraintLookup& lookup) {
    const auto info = lookup ? lookup(name) : std::nullopt;
    if (info && !info->column.empty() && info->maxLength > 0)
        return "Valor grande demais para o campo " + info->column + " (" + OracleName(info->table) +
               "): o máximo é de " + std::to_string(info->maxLength) +
               (info->maxLength == 1 ? " caractere." : " caracteres.");
    return "Valor não permitido: a regra " + std::string(name) +
           (info ? " de " + OracleName(info->table) : std::string()) + " não foi atendida.";
}

} // namespace

std::string TranslateErrorMessage(std::string_view message, const ConstraintLookup& lookup) {
    if (const auto detail = DetailAfter(message, "UNIQUE constraint failed:"))
        return Unique(*detail);
    if (const auto detail = DetailAfter(message, "NOT NULL constraint failed:"))
        return NotNull(*detail);
    if (message.find("FOREIGN KEY constraint failed") != std::string_view::npos)
        return "Operação não permitida: o registro faz referência a um cadastro que não existe, "
               "ou existem outros registros que dependem dele.";
    if (const auto detail = DetailAfter(message, "CHECK constraint failed:"))
        return Check(*detail, lookup);
    if (message.find("database is locked") != std::string_view::npos ||
        message.find("database table is locked") != std::string_view::npos)
        return "O banco de dados está ocupado com a operação de outro usuário. Aguarde alguns "
               "instantes e tente novamente.";
    return std::string(message);
}

} // namespace korvu::server::detail
