#include "server/functions/ErrorTranslation.h"

#include "server/detail/Sql.h"

#include <cctype>
#include <regex>
#include <utility>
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

std::string DuplicateIn(const std::string& table, const std::vector<std::string>& columns) {
    std::string names;
    for (const auto& column : columns)
        names += (names.empty() ? "" : ", ") + column;
    return "Registro duplicado: já existe em " + OracleName(table) +
           " um registro com os mesmos valores de " + names + ".";
}

std::string Unique(std::string_view detail) {
    const auto columns = ParseColumns(detail);
    if (columns.empty() || columns.front().table.empty())
        return "Registro duplicado: já existe um registro com os mesmos valores (" +
               std::string(detail) + ").";
    std::vector<std::string> names;
    for (const auto& column : columns)
        names.push_back(column.column);
    return DuplicateIn(columns.front().table, names);
}

std::string NotNull(std::string_view detail) {
    const auto columns = ParseColumns(detail);
    if (columns.empty())
        return "Campo obrigatório não preenchido.";
    const auto& column = columns.front();
    return "Campo obrigatório não preenchido: " + column.column +
           (column.table.empty() ? "" : " (" + OracleName(column.table) + ")") + ".";
}

std::string TooLarge(const std::string& column, const std::string& table, int maxLength) {
    return "Valor grande demais para o campo " + column + " (" + table + "): o máximo é de " +
           std::to_string(maxLength) + (maxLength == 1 ? " caractere." : " caracteres.");
}

std::string Check(std::string_view name, const ConstraintLookup& lookup) {
    const auto info = lookup ? lookup(name) : std::nullopt;
    if (info && !info->column.empty() && info->maxLength > 0)
        return TooLarge(info->column, OracleName(info->table), info->maxLength);
    return "Valor não permitido: a regra " + std::string(name) +
           (info ? " de " + OracleName(info->table) : std::string()) + " não foi atendida.";
}

constexpr const char* kChaveEstrangeira =
    "Operação não permitida: o registro faz referência a um cadastro que não existe, ou existem "
    "outros registros que dependem dele.";

// ---- the dialect's refusals, as both drivers word them ----

using Match = std::match_results<std::string_view::const_iterator>;

std::optional<Match> Search(std::string_view message, const std::regex& pattern) {
    Match match;
    if (!std::regex_search(message.begin(), message.end(), match, pattern))
        return std::nullopt;
    return match;
}

std::optional<std::string> DialectUnique(std::string_view message, const ConstraintLookup& lookup) {
    static const std::regex pattern(
        R"re(ORA-00001: unique constraint \(([^.()]+)\.([^()]+)\) violated)re");
    const auto match = Search(message, pattern);
    if (!match)
        return std::nullopt;
    const auto info = lookup ? lookup((*match)[2].str()) : std::nullopt;
    if (!info || info->keyColumns.empty())
        return "Registro duplicado: já existe um registro com os mesmos valores (" +
               (*match)[1].str() + "." + (*match)[2].str() + ").";
    return DuplicateIn(info->table, info->keyColumns);
}

std::optional<std::string> DialectMandatory(std::string_view message, const ConstraintLookup&) {
    static const std::regex pattern(
        R"re(ORA-014(?:00: cannot insert NULL into|07: cannot update) \("([^"]*)"\."([^"]*)"\."([^"]*)"\))re");
    const auto match = Search(message, pattern);
    if (!match)
        return std::nullopt;
    return "Campo obrigatório não preenchido: " + (*match)[3].str() + " (" + (*match)[1].str() +
           "." + (*match)[2].str() + ").";
}

std::optional<std::string> DialectForeignKey(std::string_view message, const ConstraintLookup&) {
    static const std::regex pattern("ORA-0229[12]: integrity constraint");
    if (!Search(message, pattern))
        return std::nullopt;
    return kChaveEstrangeira;
}

std::optional<std::string> DialectTooLarge(std::string_view message, const ConstraintLookup&) {
    static const std::regex pattern(
        R"re(ORA-12899: value too large for column "([^"]*)"\."([^"]*)"\."([^"]*)" \((?:actual: [0-9]+, )?maximum: ([0-9]+)\))re");
    const auto match = Search(message, pattern);
    if (!match)
        return std::nullopt;
    return TooLarge((*match)[3].str(), (*match)[1].str() + "." + (*match)[2].str(),
                    std::stoi((*match)[4].str()));
}

std::optional<std::string> DialectCheck(std::string_view message, const ConstraintLookup& lookup) {
    static const std::regex pattern(
        R"re(ORA-02290: check constraint \(([^.()]+)\.([^()]+)\) violated)re");
    const auto match = Search(message, pattern);
    if (!match)
        return std::nullopt;
    return Check((*match)[2].str(), lookup);
}

using DialectWording = std::optional<std::string> (*)(std::string_view, const ConstraintLookup&);

constexpr DialectWording kRecusasDoDialeto[] = {
    DialectUnique, DialectMandatory, DialectForeignKey, DialectTooLarge, DialectCheck,
};

std::string UpperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The quoted name after `before` when the rest of its line holds `then` (nullopt otherwise).
std::optional<std::string> QuotedName(std::string_view message, std::string_view before,
                                      std::string_view then) {
    const auto at = message.find(before);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto start = at + before.size();
    const auto end = message.find('"', start);
    if (end == std::string_view::npos)
        return std::nullopt;
    const auto rest = message.substr(end, message.find_first_of("\r\n", end) - end);
    if (rest.find(then) == std::string_view::npos)
        return std::nullopt;
    return std::string(message.substr(start, end - start));
}

// The name the dialect quotes after `before` ("KORVU_MAT"."NADA", "NADA") when `then` follows
// it, without its quotes: KORVU_MAT.NADA.
std::optional<std::string> DialectName(std::string_view message, std::string_view before,
                                       std::string_view then) {
    const auto at = message.find(before);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string name;
    auto pos = at + before.size();
    while (pos < message.size() && message[pos] == '"') {
        const auto end = message.find('"', pos + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        name += message.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (pos >= message.size() || message[pos] != '.')
            break;
        name += '.';
        ++pos;
    }
    if (name.empty() || message.substr(pos, then.size()) != then)
        return std::nullopt;
    return name;
}

// The table or view, or the object DESCRIBE was asked for, that a message says does not exist.
std::optional<std::string> UnknownTable(std::string_view message) {
    if (auto name = DialectName(message, "ORA-00942: table or view ", " does not exist"))
        return name;
    if (const auto at = message.find("ORA-04043: object "); at != std::string_view::npos) {
        const auto start = at + std::string_view("ORA-04043: object ").size();
        const auto end = message.find(" does not exist", start);
        if (end != std::string_view::npos)
            return std::string(message.substr(start, end - start));
    }
    return std::nullopt;
}

// The column an unknown-column message names: SQLite's, the server's or the dialect's.
std::optional<std::string> UnknownColumn(std::string_view message) {
    if (auto name = DetailAfter(message, "no such column:"))
        return UpperName(*name);
    if (auto name = QuotedName(message, "column \"", "does not exist"))
        return UpperName(*name);
    if (auto name = DialectName(message, "ORA-00904: ", ": invalid identifier"))
        return UpperName(*name);
    return std::nullopt;
}

// libpq's and the server's words for a connection that is gone.
constexpr std::string_view kConexaoPerdida[] = {
    "no connection to the server",
    "server closed the connection unexpectedly",
    "terminating connection due to administrator command",
    "could not receive data from server",
    "could not send data to server",
};

// The system's reasons a file or folder could not be made or written, as the C library
// words them after the path.
constexpr std::pair<std::string_view, std::string_view> kMotivosArquivo[] = {
    {": Is a directory", ": já existe uma pasta com esse nome"},
    {": Permission denied", ": permissão negada"},
    {": No space left on device", ": não há espaço livre no disco"},
    {": No such file or directory", ": a pasta ou o arquivo não existe"},
    {": Read-only file system", ": o disco não permite gravar"},
};

bool Contains(std::string_view message, std::string_view part) {
    return message.find(part) != std::string_view::npos;
}

} // namespace

std::string TranslateErrorMessage(std::string_view message, const ConstraintLookup& lookup) {
    for (const DialectWording wording : kRecusasDoDialeto)
        if (auto text = wording(message, lookup))
            return *text;
    if (const auto detail = DetailAfter(message, "UNIQUE constraint failed:"))
        return Unique(*detail);
    if (const auto detail = DetailAfter(message, "NOT NULL constraint failed:"))
        return NotNull(*detail);
    if (message.find("FOREIGN KEY constraint failed") != std::string_view::npos)
        return kChaveEstrangeira;
    if (const auto detail = DetailAfter(message, "CHECK constraint failed:"))
        return Check(*detail, lookup);
    if (message.find("database is locked") != std::string_view::npos ||
        message.find("database table is locked") != std::string_view::npos)
        return "O banco de dados está ocupado com a operação de outro usuário. Aguarde alguns "
               "instantes e tente novamente.";
    if (const auto table = UnknownTable(message))
        return "Tabela ou visão inexistente: " + *table + ".";
    if (const auto column = UnknownColumn(message))
        return "Coluna inexistente: " + *column + ".";
    for (std::string_view words : kConexaoPerdida)
        if (Contains(message, words))
            return "A conexão com o servidor do banco de dados foi perdida. Verifique a rede e "
                   "o servidor e tente novamente.";
    if (Contains(message, "Update failed: the modify statement changed no record"))
        return "O registro não foi gravado: ele não existe mais no banco de dados (outro usuário "
               "o excluiu enquanto era editado). Atualize a lista (F9).";
    if (Contains(message, "Update failed: the delete statement changed no record"))
        return "O registro não foi excluído: ele não existe mais no banco de dados (outro "
               "usuário já o excluiu). Atualize a lista (F9).";
    for (const auto& [reason, motivo] : kMotivosArquivo)
        if (const auto at = message.rfind(reason); at != std::string_view::npos)
            return std::string(message.substr(0, at)) + std::string(motivo) +
                   std::string(message.substr(at + reason.size())) + ".";
    return std::string(message);
}

} // namespace korvu::server::detail
