/*
 * Keeps a fixed table of named texts, each with its built-in form and a current one that can be
 * replaced. Lookups by name go through Find, and the table fills itself on first use, so no set-up
 * call is needed.
 */
#include "platform/ui/grids/GridTexts.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <array>

namespace korvu::ui {
namespace {

struct Entry {
    const char* name;
    const char* builtin;
    std::string text;
};

std::array<Entry, 8>& Table() {
    static std::array<Entry, 8> table{{
        {"GridNoDataInfoText", "<Sem dados para exibir>", {}},
        {"GridGroupByBoxCaption",
         "Arraste o cabeçalho de uma coluna aqui para agrupar por ela",
         {}},
        {"GridCheckChecked", "Verdadeiro", {}},
        {"GridCheckUnchecked", "Falso", {}},
        {"GridCheckGrayed", "", {}},
        {"DateEditToday", "Hoje", {}},
        {"DateEditClear", "Limpar", {}},
        {"DateEditInvalidDate", "Data inválida: %s", {}},
    }};
    // The filling happens once; repeated on a later call, it would overwrite what SetGridText
    // stored.
    static bool filled = false;
    if (!filled) {
        for (Entry& entry : table)
            entry.text = entry.builtin;
        filled = true;
    }
    return table;
}

// Returns a reference into the static table, so SetGridText changes the entry itself and a
// reference obtained earlier from GridText shows the new text.
Entry& Find(std::string_view name) {
    for (Entry& entry : Table())
        if (SameText(entry.name, name))
            return entry;
    throw EInvalidOperation("Texto de grade desconhecido: " + std::string(name));
}

} // namespace

const std::string& GridText(std::string_view name) {
    return Find(name).text;
}

void SetGridText(std::string_view name, std::string text) {
    Find(name).text = std::move(text);
}

std::string DefaultGridText(std::string_view name) {
    return Find(name).builtin;
}

void ResetGridTexts() {
    for (Entry& entry : Table())
        entry.text = entry.builtin;
}

std::vector<std::string> GridTextNames() {
    std::vector<std::string> names;
    for (const Entry& entry : Table())
        names.emplace_back(entry.name);
    return names;
}

} // namespace korvu::ui
