// Opening the requisition list on a large database, against the raw sqlite3 API running the
// very statement the list sends (as translated by the engine) and reading the same rows, and
// against the peer a Qt developer would pick: a QTableView over a QSqlQueryModel on Qt's SQLite
// driver, running the same statement and painting the same screenful at the same size and font.
//
// The database is the demo database in a temporary file with 100,000 requisitions added (one
// transaction, one prepared insert). One run prints every measurement and then a summary:
//   - the ratio of the list's query (F9's opening and its first screenful read through the
//     fields, nothing drawn) to the raw execution reading the same rows; the goal is 1.3x;
//   - the ratio of opening the list (the query and the grid's drawing of the first screenful)
//     to opening the Qt peer, which draws too; the goal is 1.0x. Against the raw execution,
//     which draws nothing, the opening is shown for comparison only;
//   - what the grid's drawing alone costs, and the peer's, so the parts can be told apart;
//   - the memory check: the rows the list read and the growth of the resident memory while
//     opening it, on a table of 10,000 and of 100,000 requisitions. Neither may grow with the
//     table.

#include "bench/support/DemoDatabaseFile.h"
#include "bench/support/FastestRun.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/ShownList.h"
#include "host/DatabaseRoutines.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"
#include "platform/ui/application/TApplication.h"
#include "platform/ui/core/TFont.h"
#include "platform/ui/grids/TDBGrid.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "server/EmbeddedServer.h"

#include <QColor>
#include <QHeaderView>
#include <QPixmap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace korvu;
using bench::Check;
using bench::ReadRawRows;
using bench::ResidentKilobytes;
using korvu::bench::ShownList;

constexpr int kRequisitions = 100000;
constexpr int kSmallerTable = 10000;
// The user the list is opened as (companies 1, 2 and 3) and the company it opens with.
constexpr const char* kUser = "MSILVA";
constexpr int kCompany = 1;

// A demo database file with `requisitions` requisitions in all, registered as "Data_Base"
// and seen by kUser with kCompany as the session's company. The added rows copy the demo's
// own requisitions (so they belong to every status class and company) under new numbers.
class BenchDatabase {
public:
    explicit BenchDatabase(int requisitions)
        : file_("korvu-bench-list-" + std::to_string(requisitions), "requisitions.db", kUser) {
        Fill(requisitions);
        file_.SetCompany(kCompany);
    }

    sqlite3* Native() { return file_.Native(); }
    const std::string& Path() const { return file_.Path(); }
    db::sqlite::SqliteConnection& Connection() { return file_.Connection(); }

private:
    void Fill(int requisitions) {
        sqlite3* db = Native();
        std::vector<std::int64_t> templates;
        {
            sqlite3_stmt* select = nullptr;
            Check(db,
                  sqlite3_prepare_v2(db,
                                     "SELECT ID_SOLICITACAO_COMPRA FROM "
                                     "korvu_mat__solicitacao_compra ORDER BY 1",
                                     -1, &select, nullptr),
                  "templates");
            while (sqlite3_step(select) == SQLITE_ROW)
                templates.push_back(sqlite3_column_int64(select, 0));
            sqlite3_finalize(select);
        }
        const int existing = static_cast<int>(templates.size());
        const char* columns =
            "CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE, "
            "CODIGO_UNIDADE_MEDIDA, DATA, PREVISAO_ENTREGA, TIPO, APROVADO, DATA_APROVACAO, "
            "AUTORIZANTE, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO_ORCAMENTO, CODIGO_OBJETO_CUSTO, "
            "CODIGO_FUNCIONARIO, CODIGO_USUARIO, PRIORIDADE, MARCA, OBSERVACAO, USO_INTERNO, "
            "FORMA, SEQUENCIAL_ORDEM_SERVICO, ANO_PROCESSO, NUMERO_PROCESSO, ID_ITEM_COMPRA, "
            "DATA_BAIXA, USUARIO_BAIXA";
        const std::string insert = std::string("INSERT INTO korvu_mat__solicitacao_compra "
                                               "(ANO_SOLICITACAO, NUMERO_SOLICITACAO, ") +
                                   columns + ") SELECT ?1, ?2, " + columns +
                                   " FROM korvu_mat__solicitacao_compra "
                                   "WHERE ID_SOLICITACAO_COMPRA = ?3";
        Check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "begin");
        sqlite3_stmt* statement = nullptr;
        Check(db, sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr), "insert");
        for (int i = 0; i < requisitions - existing; ++i) {
            sqlite3_bind_int(statement, 1, 1990 + i / 5000);
            sqlite3_bind_int(statement, 2, 100000 + i);
            sqlite3_bind_int64(statement, 3,
                               templates[static_cast<std::size_t>(i) % templates.size()]);
            Check(db, sqlite3_step(statement), "insert");
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    }

    korvu::bench::DemoDatabaseFile file_;
};

// The Qt peer's model: the rows of the query, each drawn in the colour of its status class
// (the list's rule), as a Qt program colours rows through the foreground role.
class StatusModel : public QSqlQueryModel {
public:
    QVariant data(const QModelIndex& item, int role) const override {
        if (role != Qt::ForegroundRole)
            return QSqlQueryModel::data(item, role);
        const auto value = [&](int column) {
            return QSqlQueryModel::data(index(item.row(), column), Qt::DisplayRole);
        };
        const QString aprovado = value(aprovado_).toString();
        const bool comData = !value(dataAprovacao_).isNull();
        const double processo = value(numeroProcesso_).toDouble();
        if (aprovado == "N")
            return QColor(Qt::red);
        if ((aprovado == "S" || comData) && processo == 0)
            return QColor(Qt::darkGreen);
        if (aprovado == "P" && !comData)
            return QColor(Qt::darkMagenta);
        if (processo != 0)
            return value(ordemCompra_).toDouble() > 0 ? QColor(Qt::black) : QColor(Qt::blue);
        return {};
    }
    void FindColumns() {
        const QSqlRecord fields = record();
        aprovado_ = fields.indexOf("APROVADO");
        dataAprovacao_ = fields.indexOf("DATA_APROVACAO");
        numeroProcesso_ = fields.indexOf("NUMERO_PROCESSO");
        ordemCompra_ = fields.indexOf("ORDEM_COMPRA");
    }

private:
    int aprovado_ = -1, dataAprovacao_ = -1, numeroProcesso_ = -1, ordemCompra_ = -1;
};

// The peer: Qt's SQLite driver on the same database file, the server's functions installed on
// its connection as on every connection to this database, the list's statement as the engine
// translated it with the list's parameters, and a table view of the grid's size, font, row
// height and columns (titles, widths, order).
class QtPeer {
public:
    QtPeer(const std::string& path, db::sqlite::SqliteConnection& connection,
           TF_Solicitacao_Compra2_Novo& list) {
        database_ = QSqlDatabase::addDatabase("QSQLITE", "bench_list_qt");
        database_.setDatabaseName(QString::fromStdString(path));
        database_.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!database_.open())
            throw std::runtime_error("Qt's SQLite driver cannot open " + path);
        sqlite3* native = *static_cast<sqlite3* const*>(database_.driver()->handle().data());
        context_.userName = kUser;
        db::sqlite::RegisterOracleFunctions(native, &context_);
        server::InstallServerFunctions(native, context_);

        const db::TQuery& query = *list.Q_Solicitacao_Compra;
        const auto translation = connection.Translation(query.Text());
        const db::sqlite::SqliteStatement& translated = translation->statements[0].translated;
        sql_ = QtPlaceholders(translated.sql);
        for (const std::string& name : translated.parameters) {
            const db::TParam& param = query.Params().ParamByName(name);
            values_.push_back(param.DataType() == db::ftFloat
                                  ? QVariant(param.AsFloat())
                                  : QVariant(QString::fromStdString(param.AsString())));
        }

        ui::TDBGrid& grid = *list.DBGrid1;
        for (int c = 0; c < grid.Columns().Count(); ++c)
            columns_.push_back({QString::fromStdString(grid.Columns()[c].FieldName()),
                                QString::fromStdString(grid.Columns()[c].TitleCaption()),
                                grid.Columns()[c].Width()});
        view_.setModel(&model_);
        view_.setFont(ui::ToQFont(grid.Font()));
        view_.horizontalHeader()->setFont(ui::ToQFont(grid.TitleFont()));
        view_.verticalHeader()->setDefaultSectionSize(grid.RowHeight());
        view_.verticalHeader()->setMinimumSectionSize(grid.RowHeight());
        view_.verticalHeader()->setFixedWidth(12); // the grid's indicator
        view_.setSelectionBehavior(QAbstractItemView::SelectRows);
        view_.resize(grid.Widget()->size());
        view_.show();
        Open();
        Paint();
    }
    ~QtPeer() {
        model_.clear();
        database_.close();
    }
    QtPeer(const QtPeer&) = delete;
    QtPeer& operator=(const QtPeer&) = delete;

    /// Runs the statement again and gives the model its rows, as a Qt program reopens a list.
    void Open() {
        QSqlQuery query(database_);
        query.prepare(sql_);
        for (int i = 0; i < static_cast<int>(values_.size()); ++i)
            query.bindValue(Placeholder(i + 1), values_[static_cast<std::size_t>(i)]);
        if (!query.exec())
            throw std::runtime_error("the Qt peer cannot run the list's statement: " +
                                     query.lastError().text().toStdString());
        model_.setQuery(std::move(query));
        model_.FindColumns();
        ShowGridColumns();
    }
    /// Paints the view's screenful.
    void Paint() { benchmark::DoNotOptimize(view_.grab()); }
    int ScreenRows() const { return view_.rowAt(view_.viewport()->height() - 1) + 1; }

private:
    // The translator numbers its parameters (?1 .. ?N, one number for every use of a name); Qt
    // reads ?1 as a bare ? followed by the digit 1, so the peer sends them named :p1 .. :pN,
    // the same statement for SQLite.
    static QString Placeholder(int number) { return ":p" + QString::number(number); }
    static QString QtPlaceholders(const std::string& sql) {
        QString named = QString::fromStdString(sql);
        named.replace(QRegularExpression(R"(\?(\d+))"), ":p\\1");
        return named;
    }

    struct Column {
        QString field;
        QString title;
        int width;
    };

    // The grid's columns in the grid's order; the other columns of the statement hidden.
    void ShowGridColumns() {
        QHeaderView& header = *view_.horizontalHeader();
        const QSqlRecord fields = model_.record();
        for (int c = 0; c < fields.count(); ++c)
            view_.setColumnHidden(c, true);
        for (int position = 0; position < static_cast<int>(columns_.size()); ++position) {
            const Column& column = columns_[static_cast<std::size_t>(position)];
            const int logical = fields.indexOf(column.field);
            model_.setHeaderData(logical, Qt::Horizontal, column.title);
            view_.setColumnHidden(logical, false);
            view_.setColumnWidth(logical, column.width);
            header.moveSection(header.visualIndex(logical), position);
        }
    }

    QSqlDatabase database_;
    db::sqlite::SessionContext context_;
    QString sql_;
    std::vector<QVariant> values_;
    std::vector<Column> columns_;
    StatusModel model_;
    QTableView view_;
};

BenchDatabase* database = nullptr;
ShownList* shown = nullptr;
QtPeer* peer = nullptr;

void BindListParameters(sqlite3_stmt* statement, const db::sqlite::SqliteStatement& translated,
                        const db::TQuery& query) {
    for (std::size_t k = 0; k < translated.parameters.size(); ++k) {
        const db::TParam& param = query.Params().ParamByName(translated.parameters[k]);
        const int index = static_cast<int>(k) + 1;
        if (param.DataType() == db::ftFloat)
            sqlite3_bind_double(statement, index, param.AsFloat());
        else
            sqlite3_bind_text(statement, index, param.AsString().c_str(), -1, SQLITE_TRANSIENT);
    }
}

// The statement the list runs, as the engine translated it, bound with the list's parameters
// and reading a screenful of rows: prepared once and reset after each run (range 0), or
// prepared and finalized for each run as a program on the raw API opens a query (range 1).
void RawSqlite(benchmark::State& state) {
    const bool preparePerRun = state.range(0) == 1;
    const db::TQuery& query = *shown->List().Q_Solicitacao_Compra;
    const auto translation = database->Connection().Translation(query.Text());
    const db::sqlite::SqliteStatement& translated = translation->statements[0].translated;
    sqlite3* db = database->Native();
    const int limit = shown->ScreenRows();
    const auto prepare = [&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v3(db, translated.sql.c_str(), static_cast<int>(translated.sql.size()),
                           preparePerRun ? 0 : SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        return statement;
    };
    sqlite3_stmt* kept = preparePerRun ? nullptr : prepare();
    for (auto _ : state) {
        sqlite3_stmt* statement = preparePerRun ? prepare() : kept;
        BindListParameters(statement, translated, query);
        benchmark::DoNotOptimize(ReadRawRows(statement, limit));
        if (preparePerRun)
            sqlite3_finalize(statement);
        else
            sqlite3_reset(statement);
    }
    sqlite3_finalize(kept);
    state.counters["rows"] = limit;
}

// The list's query run again (F9) and its first screenful read through the fields, without
// drawing: the engine's part of the opening.
void ListQuery(benchmark::State& state) {
    for (auto _ : state)
        shown->RunAndReadScreenful();
    state.counters["rows"] = shown->ScreenRows();
}

// Opening the list: the query run again (F9) and the grid's first screenful drawn.
void ListOpening(benchmark::State& state) {
    for (auto _ : state) {
        shown->Run();
        shown->Draw();
    }
    state.counters["rows"] = shown->ScreenRows();
}

// The grid drawing its screenful alone, rows already read.
void GridDrawing(benchmark::State& state) {
    for (auto _ : state)
        shown->Draw();
}

// The Qt peer opening the list: the statement run again and the view's screenful painted.
void QtPeerOpening(benchmark::State& state) {
    for (auto _ : state) {
        peer->Open();
        peer->Paint();
    }
    state.counters["rows"] = peer->ScreenRows();
}

// The Qt peer's view painting its screenful alone, rows already read.
void QtPeerPainting(benchmark::State& state) {
    for (auto _ : state)
        peer->Paint();
}

struct MemoryUse {
    int tableRows = 0;
    int fetchedRows = 0;
    long residentGrowthKb = 0;
};

// Opens the list on the database and tells what it read and how much the resident memory
// grew meanwhile.
MemoryUse MeasureMemory(BenchDatabase& bench) {
    MemoryUse use;
    for (int i = 0; i < 2; ++i) {
        // Openings before, so what the first openings allocate once (fonts, glyphs, the
        // statement cache, the allocator's pools) is not counted.
        ShownList warmUp;
    }
    const long before = ResidentKilobytes();
    ShownList list;
    use.residentGrowthKb = ResidentKilobytes() - before;
    use.fetchedRows = list.List().Q_Solicitacao_Compra->FetchedRowCount();
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(bench.Native(), "SELECT count(*) FROM korvu_mat__solicitacao_compra", -1,
                       &count, nullptr);
    sqlite3_step(count);
    use.tableRows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    return use;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application().Initialize();

    MemoryUse smaller;
    {
        BenchDatabase small(kSmallerTable);
        smaller = MeasureMemory(small);
    }
    BenchDatabase bench(kRequisitions);
    const MemoryUse larger = MeasureMemory(bench);
    database = &bench;
    ShownList list;
    shown = &list;
    QtPeer qtPeer(bench.Path(), bench.Connection(), list.List());
    peer = &qtPeer;

    korvu::bench::RegisterFastestInMicroseconds({
        {"raw sqlite3, prepared once: list statement, first screenful", RawSqlite, 0},
        {"raw sqlite3, prepared per run: list statement, first screenful", RawSqlite, 1},
        {"list query (F9): open + first screenful read", ListQuery},
        {"list opening (F9): open + first screenful drawn", ListOpening},
        {"grid drawing alone: first screenful", GridDrawing},
        {"Qt peer opening: QSqlQueryModel run + QTableView screenful painted", QtPeerOpening},
        {"Qt peer painting alone: first screenful", QtPeerPainting},
    });
    benchmark::Initialize(&argc, argv);
    korvu::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double raw = reporter.Time("raw sqlite3, prepared once");
    const double rawPreparing = reporter.Time("raw sqlite3, prepared per run");
    const double query = reporter.Time("list query");
    const double opening = reporter.Time("list opening");
    const double drawing = reporter.Time("grid drawing");
    const double peerOpening = reporter.Time("Qt peer opening");
    const double peerPainting = reporter.Time("Qt peer painting");
    std::printf("\nSummary (%d requisitions, %d rows on the screen)\n", kRequisitions,
                list.ScreenRows());
    std::printf("  list query without drawing / raw prepared once   = %6.2fx (goal 1.30x)  %s\n",
                query / raw, query / raw <= 1.3 ? "met" : "NOT met");
    std::printf("  list opening / raw sqlite3 prepared once         = %6.2fx (draws; raw does "
                "not)\n",
                opening / raw);
    std::printf("  list opening / raw sqlite3 prepared per run      = %6.2fx\n",
                opening / rawPreparing);
    std::printf("  list opening / Qt peer opening                   = %6.2fx (goal 1.00x)  %s\n",
                opening / peerOpening, opening / peerOpening <= 1.0 ? "met" : "NOT met");
    std::printf("  grid drawing / Qt peer painting                  = %6.2fx\n",
                drawing / peerPainting);
    std::printf("  grid drawing alone                        = %8.1f us of %8.1f us\n",
                drawing / 1000.0, opening / 1000.0);
    std::printf("  Qt peer painting alone                    = %8.1f us of %8.1f us (%d rows)\n",
                peerPainting / 1000.0, peerOpening / 1000.0, peer->ScreenRows());
    std::printf("\nMemory while opening the list\n");
    std::printf("  %10s  %12s  %22s\n", "table rows", "rows read", "resident growth (KB)");
    for (const MemoryUse& use : {smaller, larger})
        std::printf("  %10d  %12d  %22ld\n", use.tableRows, use.fetchedRows, use.residentGrowthKb);
    std::printf("  rows read do not grow with the table: %s\n",
                smaller.fetchedRows == larger.fetchedRows ? "yes" : "NO");
    benchmark::Shutdown();
    peer = nullptr;
    shown = nullptr;
    database = nullptr;
    return 0;
}
