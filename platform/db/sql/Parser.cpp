#include "platform/db/sql/Parser.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/sql/Lexer.h"
#include "platform/db/sql/StackSpace.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace korvu::db {
namespace {

using namespace ast;

// Words that end an expression or a FROM item, so they are never taken as an alias.
constexpr std::string_view kNotAnAlias[] = {
    "FROM",    "WHERE", "GROUP", "HAVING",   "ORDER",   "UNION",   "INTERSECT", "MINUS",
    "CONNECT", "START", "INTO",  "AND",      "OR",      "ON",      "JOIN",      "INNER",
    "LEFT",    "RIGHT", "FULL",  "CROSS",    "NATURAL", "FOR",     "SET",       "VALUES",
    "WHEN",    "THEN",  "ELSE",  "END",      "USING",   "ASC",     "DESC",      "NULLS",
    "ESCAPE",  "IS",    "NOT",   "LIKE",     "IN",      "BETWEEN", "SELECT",    "WITH",
    "OUTER",   "BY",    "AS",    "DISTINCT", "UNIQUE",  "ALL",     "EXISTS",    "NULL",
    "PRIOR",   "CASE",  "LIMIT", "OFFSET",   "FETCH",   "WINDOW",  "MODEL",     "PIVOT",
};

// Words that cannot start an expression.
constexpr std::string_view kNotAnExpression[] = {
    "FROM", "WHERE",  "GROUP", "HAVING", "ORDER",   "UNION",  "INTERSECT", "MINUS",  "SELECT",
    "AND",  "OR",     "ON",    "JOIN",   "WHEN",    "THEN",   "ELSE",      "END",    "BY",
    "AS",   "IN",     "IS",    "LIKE",   "BETWEEN", "INTO",   "VALUES",    "SET",    "DISTINCT",
    "ALL",  "ESCAPE", "ASC",   "DESC",   "WITH",    "UNIQUE", "INSERT",    "UPDATE", "DELETE",
};

constexpr std::string_view kPseudoColumns[] = {"SYSDATE", "USER", "SYSTIMESTAMP", "CURRENT_DATE",
                                               "CURRENT_TIMESTAMP"};

bool Contains(const std::string_view* begin, const std::string_view* end, std::string_view word) {
    return std::any_of(begin, end, [&](std::string_view w) { return SameText(w, word); });
}
template <std::size_t N> bool Contains(const std::string_view (&list)[N], std::string_view word) {
    return Contains(list, list + N, word);
}

class Parser {
public:
    Parser(std::string_view sql, ParsedStatement& out) : sql_(sql), out_(out) {
        out_.tokens = Tokenize(sql);
        for (std::size_t i = 0; i < out_.tokens.size(); ++i)
            if (!out_.tokens[i].IsTrivia())
                out_.significant.push_back(i);
    }

    Statement Run() {
        if (AtEnd())
            Fail("ORA-00900: invalid SQL statement");
        Statement statement = ParseTopStatement();
        Accept(";");
        if (!AtEnd())
            Fail("ORA-00933: SQL command not properly ended");
        return statement;
    }

private:
    // One level of nesting (a parenthesis, a subquery, a sign, NOT, a block) for as long as it
    // lives; one level too many, or too little stack left for the next, stops the statement
    // before the stack runs out.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxNestingDepth)
                parser_.Fail("PLS-00123: program too large (the statement nests more than " +
                             std::to_string(kMaxNestingDepth) + " levels deep)");
            if (StackRunningOut())
                parser_.Fail(kStackRunningOutMessage);
        }
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

    // ---- token access -------------------------------------------------------------------
    bool AtEnd() const { return pos_ >= out_.significant.size(); }
    const Token* Peek(std::size_t ahead = 0) const {
        const std::size_t i = pos_ + ahead;
        return i < out_.significant.size() ? &out_.tokens[out_.significant[i]] : nullptr;
    }
    bool PeekOp(std::string_view op, std::size_t ahead = 0) const {
        const Token* t = Peek(ahead);
        return t && t->Is(op);
    }
    bool PeekWord(std::string_view word, std::size_t ahead = 0) const {
        const Token* t = Peek(ahead);
        return t && t->kind == TokenKind::Identifier && SameText(t->text, word);
    }
    bool Accept(std::string_view op) {
        if (!PeekOp(op))
            return false;
        ++pos_;
        return true;
    }
    bool AcceptWord(std::string_view word) {
        if (!PeekWord(word))
            return false;
        ++pos_;
        return true;
    }
    void Expect(std::string_view op, const char* message) {
        if (!Accept(op))
            Fail(message);
    }
    void ExpectWord(std::string_view word, const char* message) {
        if (!AcceptWord(word))
            Fail(message);
    }

    [[noreturn]] void Fail(const std::string& message) const {
        std::string full = message;
        if (const Token* t = Peek()) {
            full += " (at position " + std::to_string(t->offset + 1) + ", near \"" +
                    std::string(t->text.substr(0, 30)) + "\")";
        } else {
            full += " (at the end of the statement)";
        }
        throw EDatabaseError(full, std::string(sql_));
    }

    // The value of a string literal, refused when longer than the database takes.
    std::string LiteralValue(const Token& literal) const {
        const auto tooLong = [this] { Fail("ORA-01704: string literal too long"); };
        // Every quote inside is written twice: the value is at least half as long as the text.
        if (literal.text.size() > 2 * kMaxTextBytes + 2)
            tooLong();
        std::string value = StringLiteralValue(literal);
        if (value.size() > kMaxTextBytes)
            tooLong();
        return value;
    }

    // A plain or quoted name at the current position, or nothing.
    bool PeekName(std::size_t ahead = 0) const {
        const Token* t = Peek(ahead);
        return t && (t->kind == TokenKind::Identifier || t->kind == TokenKind::QuotedIdentifier);
    }
    Name TakeName() {
        const Token* t = Peek();
        if (!t || (t->kind != TokenKind::Identifier && t->kind != TokenKind::QuotedIdentifier))
            Fail("ORA-00904: invalid identifier");
        ++pos_;
        if (t->kind == TokenKind::QuotedIdentifier) {
            std::string name = QuotedIdentifierName(*t);
            if (name.empty()) {
                --pos_;
                Fail("ORA-01741: illegal zero-length identifier");
            }
            return Name{std::move(name), true};
        }
        return Name{AnsiUpperCase(t->text), false};
    }
    // name { . name }
    std::vector<Name> TakeNameChain() {
        std::vector<Name> parts;
        parts.push_back(TakeName());
        while (PeekOp(".") && PeekName(1)) {
            ++pos_;
            parts.push_back(TakeName());
        }
        return parts;
    }
    // An alias after an expression or a FROM item, when one is written.
    std::optional<Name> TakeAlias(bool allowAs) {
        if (allowAs && AcceptWord("AS"))
            return TakeName();
        const Token* t = Peek();
        if (!t)
            return std::nullopt;
        if (t->kind == TokenKind::QuotedIdentifier)
            return TakeName();
        if (t->kind == TokenKind::Identifier && !Contains(kNotAnAlias, t->text))
            return TakeName();
        return std::nullopt;
    }

    ExprPtr NewExpr(ExprKind kind, std::size_t first) const {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->firstToken = first;
        e->lastToken = pos_ > 0 ? pos_ - 1 : 0;
        return e;
    }
    void Close(Expr& e) const { e.lastToken = pos_ > 0 ? pos_ - 1 : 0; }

    // ---- statements ---------------------------------------------------------------------
    Statement ParseTopStatement() {
        if (PeekWord("BEGIN"))
            return ParseBlock();
        if (PeekWord("CALL")) {
            ++pos_;
            return ParseCall();
        }
        if (PeekWord("SET") && PeekWord("ROLE", 1)) {
            Statement s;
            s.kind = StatementKind::SetRole;
            while (!AtEnd() && !PeekOp(";"))
                ++pos_;
            return s;
        }
        return ParseDmlOrQuery(false);
    }

    Statement ParseDmlOrQuery(bool insideBlock) {
        if (PeekWord("SELECT") || PeekWord("WITH") || PeekOp("(")) {
            if (insideBlock)
                Fail("PLS-00428: an INTO clause is expected in this SELECT statement");
            Statement s;
            s.kind = StatementKind::Query;
            s.query = ParseQuery();
            return s;
        }
        if (AcceptWord("INSERT"))
            return ParseInsert();
        if (AcceptWord("UPDATE"))
            return ParseUpdate();
        if (AcceptWord("DELETE"))
            return ParseDelete();
        Fail("ORA-00900: invalid SQL statement");
    }

    Statement ParseBlock() {
        const Nesting nesting(*this);
        ExpectWord("BEGIN", "ORA-06550: BEGIN expected");
        Statement block;
        block.kind = StatementKind::Block;
        while (!PeekWord("END")) {
            if (AtEnd())
                Fail("PLS-00103: encountered the end of the statement where END was expected");
            if (AcceptWord("NULL")) {
                Expect(";", "PLS-00103: ';' expected");
                continue;
            }
            if (PeekWord("BEGIN")) {
                Statement inner = ParseBlock();
                for (Statement& s : inner.body)
                    block.body.push_back(std::move(s));
                continue;
            }
            if (PeekWord("INSERT") || PeekWord("UPDATE") || PeekWord("DELETE") ||
                PeekWord("SELECT") || PeekWord("WITH")) {
                block.body.push_back(ParseDmlOrQuery(true));
            } else {
                block.body.push_back(ParseCall());
            }
            Expect(";", "PLS-00103: ';' expected");
        }
        ExpectWord("END", "PLS-00103: END expected");
        if (PeekName() && !PeekOp(";"))
            TakeName(); // END label
        Accept(";");
        return block;
    }

    Statement ParseCall() {
        Statement call;
        call.kind = StatementKind::Call;
        if (!PeekName() || Contains(kNotAnExpression, Peek()->text))
            Fail("PLS-00103: a procedure name was expected");
        call.table = TakeNameChain();
        if (Accept("(")) {
            if (!Accept(")")) {
                do {
                    call.values.push_back(ParseExpr());
                } while (Accept(","));
                Expect(")", "ORA-00907: missing right parenthesis");
            }
        }
        if (PeekOp(":="))
            Fail("PLS-00103: assignments are not supported in an anonymous block");
        return call;
    }

    void ParseTarget(Statement& s, bool allowAlias) {
        s.table = TakeNameChain();
        if (s.table.size() > 2)
            Fail("ORA-00903: invalid table name");
        if (allowAlias)
            s.alias = TakeAlias(false);
    }

    Statement ParseInsert() {
        Statement s;
        s.kind = StatementKind::Insert;
        ExpectWord("INTO", "ORA-00925: missing INTO keyword");
        ParseTarget(s, false);
        if (PeekName() && !PeekWord("VALUES") && !PeekWord("SELECT") && !PeekWord("WITH"))
            s.alias = TakeName();
        if (PeekOp("(") && !PeekWord("SELECT", 1) && !PeekWord("WITH", 1)) {
            ++pos_;
            do {
                std::vector<Name> chain = TakeNameChain();
                s.columns.push_back(chain.back());
            } while (Accept(","));
            Expect(")", "ORA-00907: missing right parenthesis");
        }
        if (AcceptWord("VALUES")) {
            Expect("(", "ORA-00906: missing left parenthesis");
            do {
                s.values.push_back(ParseExpr());
            } while (Accept(","));
            Expect(")", "ORA-00907: missing right parenthesis");
            if (!s.columns.empty() && s.columns.size() != s.values.size())
                Fail(s.columns.size() > s.values.size() ? "ORA-00947: not enough values"
                                                        : "ORA-00913: too many values");
        } else if (PeekWord("SELECT") || PeekWord("WITH") || PeekOp("(")) {
            s.query = ParseQuery();
        } else {
            Fail("ORA-00926: missing VALUES keyword");
        }
        return s;
    }

    Statement ParseUpdate() {
        Statement s;
        s.kind = StatementKind::Update;
        ParseTarget(s, true);
        ExpectWord("SET", "ORA-00971: missing SET keyword");
        do {
            std::vector<Name> chain = TakeNameChain();
            Expect("=", "ORA-00927: missing equal sign");
            s.assignments.push_back(Assignment{chain.back(), ParseExpr()});
        } while (Accept(","));
        if (AcceptWord("WHERE"))
            s.where = ParseExpr();
        return s;
    }

    Statement ParseDelete() {
        Statement s;
        s.kind = StatementKind::Delete;
        AcceptWord("FROM");
        ParseTarget(s, true);
        if (AcceptWord("WHERE"))
            s.where = ParseExpr();
        return s;
    }

    // ---- queries ------------------------------------------------------------------------
    QueryPtr ParseQuery() {
        const Nesting nesting(*this);
        auto query = std::make_unique<Query>();
        if (AcceptWord("WITH")) {
            do {
                CommonTable cte;
                cte.name = TakeName();
                ExpectWord("AS", "ORA-00905: missing keyword");
                Expect("(", "ORA-00906: missing left parenthesis");
                cte.query = ParseQuery();
                Expect(")", "ORA-00907: missing right parenthesis");
                query->with.push_back(std::move(cte));
            } while (Accept(","));
        }
        query->terms.push_back(ParseQueryTerm());
        for (;;) {
            std::string op;
            if (AcceptWord("UNION"))
                op = AcceptWord("ALL") ? "UNION ALL" : "UNION";
            else if (AcceptWord("INTERSECT"))
                op = "INTERSECT";
            else if (AcceptWord("MINUS"))
                op = "MINUS";
            else
                break;
            query->operators.push_back(op);
            query->terms.push_back(ParseQueryTerm());
        }
        if (PeekWord("ORDER")) {
            ++pos_;
            ExpectWord("BY", "ORA-00924: missing BY keyword");
            do {
                OrderItem item;
                item.expr = ParseExpr();
                if (AcceptWord("DESC"))
                    item.descending = true;
                else
                    AcceptWord("ASC");
                if (AcceptWord("NULLS")) {
                    if (AcceptWord("FIRST"))
                        item.nulls = NullsOrder::First;
                    else if (AcceptWord("LAST"))
                        item.nulls = NullsOrder::Last;
                    else
                        Fail("ORA-00933: SQL command not properly ended");
                }
                query->orderBy.push_back(std::move(item));
            } while (Accept(","));
        }
        if (PeekWord("FOR") && PeekWord("UPDATE", 1)) {
            // Rows are not locked by the embedded engine; the clause is read and dropped.
            pos_ += 2;
            if (AcceptWord("OF"))
                do {
                    TakeNameChain();
                } while (Accept(","));
            if (!AcceptWord("NOWAIT") && AcceptWord("WAIT"))
                ++pos_;
        }
        return query;
    }

    QueryTerm ParseQueryTerm() {
        QueryTerm term;
        if (Accept("(")) {
            term.nested = ParseQuery();
            Expect(")", "ORA-00907: missing right parenthesis");
            return term;
        }
        term.select = ParseSelect();
        return term;
    }

    std::unique_ptr<Select> ParseSelect() {
        ExpectWord("SELECT", "ORA-00928: missing SELECT keyword");
        auto select = std::make_unique<Select>();
        if (AcceptWord("DISTINCT") || AcceptWord("UNIQUE"))
            select->distinct = true;
        else
            AcceptWord("ALL");
        do {
            select->items.push_back(ParseSelectItem());
        } while (Accept(","));
        if (PeekWord("INTO"))
            Fail("ORA-00905: SELECT ... INTO is not supported here");
        ExpectWord("FROM", "ORA-00923: FROM keyword not found where expected");
        ParseFromList(*select);
        for (bool progressed = true; progressed;) {
            progressed = false;
            if (!select->where && AcceptWord("WHERE")) {
                select->where = ParseExpr();
                progressed = true;
            }
            if (PeekWord("START") || PeekWord("CONNECT"))
                Fail("ORA-00900: hierarchical queries (CONNECT BY) are not supported");
            if (select->groupBy.empty() && PeekWord("GROUP")) {
                ++pos_;
                ExpectWord("BY", "ORA-00924: missing BY keyword");
                do {
                    select->groupBy.push_back(ParseExpr());
                } while (Accept(","));
                progressed = true;
            }
            if (!select->having && AcceptWord("HAVING")) {
                select->having = ParseExpr();
                progressed = true;
            }
        }
        return select;
    }

    SelectItem ParseSelectItem() {
        SelectItem item;
        if (Accept("*")) {
            item.star = true;
            return item;
        }
        // qualifier.* (t.*, schema.table.*)
        std::size_t ahead = 0;
        while (PeekName(ahead) && PeekOp(".", ahead + 1))
            ahead += 2;
        if (ahead > 0 && PeekOp("*", ahead)) {
            while (!PeekOp("*")) {
                item.starQualifier.push_back(TakeName());
                ++pos_; // the dot
            }
            ++pos_; // the star
            return item;
        }
        item.expr = ParseExpr();
        item.alias = TakeAlias(true);
        return item;
    }

    void ParseFromList(Select& select) {
        select.from.push_back(ParseFromItem());
        for (;;) {
            if (Accept(",")) {
                select.from.push_back(ParseFromItem());
                continue;
            }
            JoinKind join;
            if (AcceptWord("JOIN")) {
                join = JoinKind::Inner;
            } else if (PeekWord("INNER") && PeekWord("JOIN", 1)) {
                pos_ += 2;
                join = JoinKind::Inner;
            } else if (PeekWord("CROSS") && PeekWord("JOIN", 1)) {
                pos_ += 2;
                join = JoinKind::Cross;
            } else if (PeekWord("LEFT") || PeekWord("RIGHT") || PeekWord("FULL")) {
                join = PeekWord("LEFT")    ? JoinKind::Left
                       : PeekWord("RIGHT") ? JoinKind::Right
                                           : JoinKind::Full;
                ++pos_;
                AcceptWord("OUTER");
                ExpectWord("JOIN", "ORA-00905: missing keyword");
            } else {
                break;
            }
            FromItem item = ParseFromItem();
            item.join = join;
            if (join != JoinKind::Cross) {
                ExpectWord("ON", "ORA-00905: missing keyword");
                item.on = ParseExpr();
            }
            select.from.push_back(std::move(item));
        }
    }

    FromItem ParseFromItem() {
        if (++tables_ > kMaxTablesPerStatement)
            Fail("PLS-00123: program too large (the statement names more than " +
                 std::to_string(kMaxTablesPerStatement) + " tables in its FROM lists)");
        FromItem item;
        if (Accept("(")) {
            item.query = ParseQuery();
            Expect(")", "ORA-00907: missing right parenthesis");
        } else {
            if (!PeekName() || Contains(kNotAnExpression, Peek()->text))
                Fail("ORA-00903: invalid table name");
            item.table = TakeNameChain();
            if (item.table.size() > 2)
                Fail("ORA-00933: SQL command not properly ended");
        }
        item.alias = TakeAlias(true);
        return item;
    }

    // ---- expressions --------------------------------------------------------------------
    ExprPtr ParseExpr() {
        const Nesting nesting(*this);
        return ParseOr();
    }

    ExprPtr Binary(std::string op, ExprPtr left, ExprPtr right) {
        auto e = NewExpr(ExprKind::Binary, left->firstToken);
        e->text = std::move(op);
        e->args.push_back(std::move(left));
        e->args.push_back(std::move(right));
        Close(*e);
        return e;
    }

    // operand { operator operand }, read in a loop into one Chain node (or the lone operand).
    // `nextOperator` gives the operator at the current position (consuming it), or nothing.
    template <typename Operand, typename NextOperator>
    ExprPtr ParseChain(Operand operand, NextOperator nextOperator) {
        ExprPtr first = (this->*operand)();
        std::string op = nextOperator();
        if (op.empty())
            return first;
        auto chain = NewExpr(ExprKind::Chain, first->firstToken);
        chain->args.push_back(std::move(first));
        do {
            chain->operators.push_back(std::move(op));
            chain->args.push_back((this->*operand)());
            op = nextOperator();
        } while (!op.empty());
        Close(*chain);
        return chain;
    }

    // The word `word` at the current position, consumed; else nothing.
    auto WordOperator(std::string_view word) {
        return [this, word]() -> std::string {
            return AcceptWord(word) ? std::string(word) : std::string();
        };
    }
    // One of `ops` at the current position, consumed; else nothing.
    auto SymbolOperator(std::span<const std::string_view> ops) {
        return [this, ops]() -> std::string {
            for (std::string_view op : ops)
                if (Accept(op))
                    return std::string(op);
            return {};
        };
    }

    ExprPtr ParseOr() { return ParseChain(&Parser::ParseAnd, WordOperator("OR")); }

    ExprPtr ParseAnd() { return ParseChain(&Parser::ParseNot, WordOperator("AND")); }

    ExprPtr ParseNot() {
        const std::size_t first = pos_;
        if (AcceptWord("NOT")) {
            const Nesting nesting(*this);
            ExprPtr operand = ParseNot();
            auto e = NewExpr(ExprKind::Unary, first);
            e->text = "NOT";
            e->args.push_back(std::move(operand));
            Close(*e);
            return e;
        }
        return ParseComparison();
    }

    ExprPtr ParseComparison() {
        ExprPtr left = ParseAdditive();
        const std::size_t first = left->firstToken;
        static constexpr std::string_view comparisons[] = {
            "=", "<>", "!=", "^=", "<", ">", "<=", ">="};
        for (std::string_view op : comparisons) {
            if (PeekOp(op)) {
                ++pos_;
                if (PeekWord("ANY") || PeekWord("SOME") || PeekWord("ALL"))
                    Fail("ORA-00936: comparisons with ANY, SOME or ALL are not supported");
                const std::string normalized = (op == "!=" || op == "^=") ? "<>" : std::string(op);
                return Binary(normalized, std::move(left), ParseAdditive());
            }
        }
        bool negated = false;
        if (PeekWord("NOT")) {
            if (!PeekWord("IN", 1) && !PeekWord("LIKE", 1) && !PeekWord("BETWEEN", 1))
                Fail("ORA-00920: invalid relational operator");
            ++pos_;
            negated = true;
        }
        if (AcceptWord("IS")) {
            auto e = NewExpr(ExprKind::IsNull, first);
            e->negated = AcceptWord("NOT");
            ExpectWord("NULL", "ORA-00908: missing NULL keyword");
            e->args.push_back(std::move(left));
            Close(*e);
            return e;
        }
        if (AcceptWord("BETWEEN")) {
            auto e = NewExpr(ExprKind::Between, first);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(ParseAdditive());
            ExpectWord("AND", "ORA-00905: missing keyword");
            e->args.push_back(ParseAdditive());
            Close(*e);
            return e;
        }
        if (AcceptWord("LIKE")) {
            auto e = NewExpr(ExprKind::Like, first);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(ParseAdditive());
            if (AcceptWord("ESCAPE"))
                e->args.push_back(ParseAdditive());
            Close(*e);
            return e;
        }
        if (AcceptWord("IN")) {
            Expect("(", "ORA-00906: missing left parenthesis");
            if (PeekWord("SELECT") || PeekWord("WITH")) {
                auto e = NewExpr(ExprKind::InQuery, first);
                e->negated = negated;
                e->args.push_back(std::move(left));
                e->query = ParseQuery();
                Expect(")", "ORA-00907: missing right parenthesis");
                Close(*e);
                return e;
            }
            auto e = NewExpr(ExprKind::InList, first);
            e->negated = negated;
            e->args.push_back(std::move(left));
            do {
                e->args.push_back(ParseAdditive());
            } while (Accept(","));
            Expect(")", "ORA-00907: missing right parenthesis");
            Close(*e);
            return e;
        }
        if (negated)
            Fail("ORA-00920: invalid relational operator");
        return left;
    }

    ExprPtr ParseAdditive() {
        static constexpr std::string_view additive[] = {"+", "-", "||"};
        return ParseChain(&Parser::ParseMultiplicative, SymbolOperator(additive));
    }

    ExprPtr ParseMultiplicative() {
        static constexpr std::string_view multiplicative[] = {"*", "/"};
        return ParseChain(&Parser::ParseUnary, SymbolOperator(multiplicative));
    }

    ExprPtr ParseUnary() {
        const std::size_t first = pos_;
        if (PeekOp("-") || PeekOp("+")) {
            const std::string op(Peek()->text);
            ++pos_;
            const Nesting nesting(*this);
            ExprPtr operand = ParseUnary();
            auto e = NewExpr(ExprKind::Unary, first);
            e->text = op;
            e->args.push_back(std::move(operand));
            Close(*e);
            return e;
        }
        return ParsePrimary();
    }

    ExprPtr ParsePrimary() {
        const std::size_t first = pos_;
        const Token* t = Peek();
        if (!t)
            Fail("ORA-00936: missing expression");
        switch (t->kind) {
        case TokenKind::Number: {
            ++pos_;
            auto e = NewExpr(ExprKind::Number, first);
            e->text = std::string(t->text);
            return e;
        }
        case TokenKind::StringLiteral: {
            std::string value = LiteralValue(*t);
            ++pos_;
            auto e = NewExpr(value.empty() ? ExprKind::Null : ExprKind::String, first);
            e->text = std::move(value);
            return e;
        }
        case TokenKind::Parameter: {
            ++pos_;
            auto e = NewExpr(ExprKind::Parameter, first);
            e->text = ParameterName(*t);
            return e;
        }
        case TokenKind::Operator:
            if (t->Is("("))
                return ParseParenthesized();
            Fail("ORA-00936: missing expression");
        case TokenKind::Identifier:
        case TokenKind::QuotedIdentifier:
            return ParseNamed();
        default:
            Fail("ORA-00936: missing expression");
        }
    }

    ExprPtr ParseParenthesized() {
        const std::size_t first = pos_;
        Expect("(", "ORA-00906: missing left parenthesis");
        if (PeekWord("SELECT") || PeekWord("WITH")) {
            auto e = NewExpr(ExprKind::Subquery, first);
            e->query = ParseQuery();
            Expect(")", "ORA-00907: missing right parenthesis");
            Close(*e);
            return e;
        }
        ExprPtr inner = ParseExpr();
        if (PeekOp(",")) {
            auto row = NewExpr(ExprKind::Row, first);
            row->args.push_back(std::move(inner));
            while (Accept(","))
                row->args.push_back(ParseExpr());
            Expect(")", "ORA-00907: missing right parenthesis");
            Close(*row);
            return row;
        }
        Expect(")", "ORA-00907: missing right parenthesis");
        // The parentheses belong to the expression's written text.
        inner->firstToken = first;
        Close(*inner);
        return inner;
    }

    ExprPtr ParseNamed() {
        const std::size_t first = pos_;
        const Token* t = Peek();
        const bool plain = t->kind == TokenKind::Identifier;
        if (plain) {
            if (Contains(kNotAnExpression, t->text))
                Fail("ORA-00936: missing expression");
            if (SameText(t->text, "NULL")) {
                ++pos_;
                return NewExpr(ExprKind::Null, first);
            }
            if (SameText(t->text, "CASE"))
                return ParseCase();
            if (SameText(t->text, "EXISTS")) {
                ++pos_;
                Expect("(", "ORA-00906: missing left parenthesis");
                auto e = NewExpr(ExprKind::Exists, first);
                e->query = ParseQuery();
                Expect(")", "ORA-00907: missing right parenthesis");
                Close(*e);
                return e;
            }
            if (SameText(t->text, "DATE") && Peek(1) && Peek(1)->kind == TokenKind::StringLiteral) {
                ++pos_;
                std::string value = LiteralValue(*Peek());
                ++pos_;
                auto e = NewExpr(ExprKind::DateLiteral, first);
                e->text = std::move(value);
                return e;
            }
        }
        std::vector<Name> names = TakeNameChain();
        if (PeekOp("(") && PeekOp("+", 1) && PeekOp(")", 2)) {
            pos_ += 3;
            auto e = NewExpr(ExprKind::Column, first);
            e->names = std::move(names);
            e->outerJoin = true;
            return e;
        }
        if (PeekOp("("))
            return ParseFunction(std::move(names), first);
        const Name& last = names.back();
        if (names.size() >= 2 && !last.quoted &&
            (last.text == "NEXTVAL" || last.text == "CURRVAL")) {
            auto e = NewExpr(ExprKind::Sequence, first);
            e->text = last.text;
            names.pop_back();
            e->names = std::move(names);
            return e;
        }
        if (names.size() == 1 && !last.quoted && Contains(kPseudoColumns, last.text)) {
            auto e = NewExpr(ExprKind::Pseudo, first);
            e->text = last.text == "USER" ? "USER" : "SYSDATE";
            return e;
        }
        auto e = NewExpr(ExprKind::Column, first);
        e->names = std::move(names);
        return e;
    }

    ExprPtr ParseFunction(std::vector<Name> names, std::size_t first) {
        auto e = NewExpr(ExprKind::Function, first);
        const std::string upper = names.size() == 1 && !names[0].quoted ? names[0].text : "";
        e->names = std::move(names);
        Expect("(", "ORA-00906: missing left parenthesis");
        if (upper == "TRIM") {
            ParseTrimArguments(*e);
        } else if (upper == "CAST") {
            e->args.push_back(ParseExpr());
            ExpectWord("AS", "ORA-00905: missing keyword");
            e->text = TakeName().text;
            if (Accept("(")) { // VARCHAR2(10), NUMBER(10,2): the size is not needed
                while (!AtEnd() && !PeekOp(")"))
                    ++pos_;
                Expect(")", "ORA-00907: missing right parenthesis");
            }
        } else if (upper == "EXTRACT") {
            e->text = TakeName().text;
            ExpectWord("FROM", "ORA-00905: missing keyword");
            e->args.push_back(ParseExpr());
        } else if (Accept("*")) {
            e->star = true;
        } else if (!PeekOp(")")) {
            if (AcceptWord("DISTINCT") || AcceptWord("UNIQUE"))
                e->distinct = true;
            else
                AcceptWord("ALL");
            do {
                e->args.push_back(ParseExpr());
            } while (Accept(","));
        }
        Expect(")", "ORA-00907: missing right parenthesis");
        if (PeekWord("OVER"))
            Fail("ORA-00936: analytic functions (OVER) are not supported");
        Close(*e);
        return e;
    }

    // TRIM([LEADING|TRAILING|BOTH] [chars] [FROM] source): stored as LTRIM/RTRIM/TRIM(source
    // [, chars]).
    void ParseTrimArguments(Expr& e) {
        std::string function = "TRIM";
        bool mode = false;
        if (AcceptWord("LEADING")) {
            function = "LTRIM";
            mode = true;
        } else if (AcceptWord("TRAILING")) {
            function = "RTRIM";
            mode = true;
        } else if (AcceptWord("BOTH")) {
            mode = true;
        }
        ExprPtr chars;
        ExprPtr source;
        if (mode && AcceptWord("FROM")) {
            source = ParseExpr();
        } else {
            ExprPtr firstArgument = ParseExpr();
            if (AcceptWord("FROM")) {
                chars = std::move(firstArgument);
                source = ParseExpr();
            } else {
                source = std::move(firstArgument);
            }
        }
        e.names = {Name{function, false}};
        e.args.push_back(std::move(source));
        if (chars)
            e.args.push_back(std::move(chars));
    }

    ExprPtr ParseCase() {
        const std::size_t first = pos_;
        ExpectWord("CASE", "ORA-00905: missing keyword");
        auto e = NewExpr(ExprKind::Case, first);
        if (!PeekWord("WHEN")) {
            e->simpleCase = true;
            e->args.push_back(ParseExpr());
        }
        if (!PeekWord("WHEN"))
            Fail("ORA-00905: missing keyword");
        while (AcceptWord("WHEN")) {
            e->args.push_back(ParseExpr());
            ExpectWord("THEN", "ORA-00905: missing keyword");
            e->args.push_back(ParseExpr());
        }
        if (AcceptWord("ELSE")) {
            e->hasElse = true;
            e->args.push_back(ParseExpr());
        }
        ExpectWord("END", "ORA-00905: missing keyword");
        Close(*e);
        return e;
    }

    std::string_view sql_;
    ParsedStatement& out_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    int tables_ = 0; // FROM items read so far, in every FROM list of the statement
};

} // namespace

ParsedStatement ParseStatement(std::string_view sql) {
    ParsedStatement parsed;
    Parser parser(sql, parsed);
    parsed.statement = parser.Run();
    return parsed;
}

std::string ExpressionHeading(const ParsedStatement& parsed, const ast::Expr& expr) {
    std::string heading;
    for (std::size_t i = expr.firstToken; i <= expr.lastToken && i < parsed.significant.size();
         ++i) {
        const Token& t = parsed.tokens[parsed.significant[i]];
        if (t.kind == TokenKind::QuotedIdentifier)
            heading += t.text;
        else
            heading += AnsiUpperCase(t.text);
    }
    return heading;
}

} // namespace korvu::db
