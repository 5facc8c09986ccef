#include "platform/report/TReport.h"

#include "platform/core/Exceptions.h"
#include "platform/report/ReportOutput.h"

namespace korvu::report {

TReport::TReport(ui::TComponent* owner) : ui::TComponent(owner) {
    font_.SetName("Arial");
    font_.SetSize(10);
    font_.SetColor(ui::clBlack);
}

TReport::~TReport() {
    while (!bands_.empty())
        bands_.back()->SetReport(nullptr);
}

TReportBand* TReport::Bands(int index) const {
    if (index < 0 || index >= BandCount())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    return bands_[static_cast<std::size_t>(index)];
}

TReportBand* TReport::BandOfType(TReportBandType type) const {
    for (TReportBand* band : bands_)
        if (band->BandType() == type && band->Enabled())
            return band;
    return nullptr;
}

void TReport::Preview() {
    PreviewReport(*this);
}

void TReport::Print() {
    PrintReport(*this);
}

int TReport::ExportToPdf(const std::string& path) {
    return ExportReportToPdf(*this, path);
}

} // namespace korvu::report
