#include "reports/ReportParts.h"

namespace korvu {

using namespace report;

TReportBand* NewBand(TReport* report, const std::string& name, TReportBandType type, int height) {
    auto* band = ui::Create<TReportBand>(report);
    band->SetName(name);
    band->SetBandType(type);
    band->SetHeight(height);
    band->SetReport(report);
    return band;
}

TReportShape* NewRule(ui::TComponent* owner, const std::string& name, TReportBand* band, int top) {
    auto* rule = NewPrintable<TReportShape>(owner, name, band, 0, top, band->Width(), 1);
    rule->SetShape(rsHorLine);
    return rule;
}

} // namespace korvu
