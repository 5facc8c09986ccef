#pragma once
// The one way to run work all or nothing on a database: a scope that undoes the work unless it
// is committed before it goes away.

#include <memory>

namespace korvu::db {

class TDatabase;

namespace driver {
class AtomicScope;
}

/// Work on `database` that is kept only when Commit() is called before the scope goes away;
/// leaving the scope any other way (an exception, a return) undoes it.
///
/// The rule for a transaction already open: the scope joins it at a savepoint of its own and
/// never ends it. Commit() keeps the work as part of that transaction, which whoever started it
/// commits or rolls back; undoing takes back only the scope's own work and leaves the
/// transaction open. Scopes nest, each by the same rule.
///
/// With no transaction open, the scope runs its work in one of its own, in one of two ways:
///  - Alone::Transaction (the screens' saves): it starts a transaction as StartTransaction does
///    (InTransaction() is true inside, the trace shows its start and its end); Commit()
///    commits it and undoing rolls it back;
///  - Alone::Unit (an apply of cached updates, like a statement): the driver's all-or-nothing
///    unit, which commits on Commit() and is undone otherwise, while InTransaction() stays
///    false and the trace shows only the statements.
///
/// Starting raises EDatabaseError when the database is not connected. Commit() raises
/// EDatabaseError when the database refuses the commit (the work is then undone) or when the
/// scope's own transaction was ended by someone else meanwhile, and EInvalidOperation when
/// called a second time.
class TransactionScope {
public:
    enum class Alone { Transaction, Unit };

    explicit TransactionScope(TDatabase& database, Alone alone = Alone::Transaction);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    /// Keeps the work (see above).
    void Commit();
    /// True when no transaction was open as the scope began (it runs in one of its own).
    bool OwnsTransaction() const { return owns_; }

private:
    TDatabase& database_;
    bool owns_;
    /// The savepoint or the driver's unit; null for a transaction started by the scope.
    std::unique_ptr<driver::AtomicScope> unit_;
    bool done_ = false;
};

} // namespace korvu::db
