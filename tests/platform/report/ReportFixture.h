#pragma once
// A report over the rows of a small table: a header with a title, column titles, one detail
// row per record (code, name and a note that may wrap), a footer with the page number.

#include "platform/db/dataset/TQuery.h"
#include "platform/report/TReport.h"
#include "platform/report/TReportText.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"

#include <memory>
#include <string>

namespace korvu::report::testing {

class ReportTest : public ui::testing::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Fills the table with `count` rows: ID 1..count, NOME "Linha 001"..., OBS `note`.
    void FillRows(int count, const std::string& note = "curta");
    /// Opens the query over the rows (ordered by ID).
    void OpenRows();

    std::unique_ptr<korvu::testing::TestDatabase> database;
    db::TQuery query;
    ui::ComponentPtr<TReport> report;
    TReportBand* header = nullptr;
    TReportBand* columns = nullptr;
    TReportBand* detail = nullptr;
    TReportBand* footer = nullptr;
    TReportLabel* title = nullptr;
    TReportDBText* nome = nullptr;
    TReportDBText* obs = nullptr;
    TReportSysData* pageNumber = nullptr;
};

/// Detail rows that fit on an A4 portrait page of the fixture: (1085 - 30 - 38 - 50 - 20) / 20.
inline constexpr int kRowsPerPage = 47;

} // namespace korvu::report::testing
