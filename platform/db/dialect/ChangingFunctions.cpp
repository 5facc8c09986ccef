#include "platform/db/dialect/ChangingFunctions.h"

#include "platform/core/Strings.h"

#include <mutex>
#include <set>
#include <string>

namespace korvu::db::dialect {
namespace {

struct Declared {
    std::mutex mutex;
    std::set<std::string> names; // upper case, parts joined by '.'
};

Declared& TheDeclared() {
    static Declared declared;
    return declared;
}

} // namespace

void DeclareChangingFunction(std::string_view name) {
    Declared& declared = TheDeclared();
    const std::lock_guard lock(declared.mutex);
    declared.names.insert(UpperCase(std::string(name)));
}

bool IsChangingFunction(const std::vector<ast::Name>& names) {
    std::string key;
    for (const ast::Name& part : names)
        key += (key.empty() ? "" : ".") + UpperCase(part.text);
    Declared& declared = TheDeclared();
    const std::lock_guard lock(declared.mutex);
    return declared.names.count(key) > 0;
}

} // namespace korvu::db::dialect
