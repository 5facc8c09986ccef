#pragma once
// What the report frames are built from: bands, printables placed at a position, and rules.

#include "platform/report/TReport.h"
#include "platform/report/TReportBand.h"
#include "platform/report/TReportGraphics.h"

#include <string>

namespace korvu {

/// A band of `report` (owned by it) of that type and height.
report::TReportBand* NewBand(report::TReport* report, const std::string& name,
                             report::TReportBandType type, int height);

/// A printable owned by `owner`, placed on `band` at that position and size.
template <class T>
T* NewPrintable(ui::TComponent* owner, const std::string& name, report::TReportBand* band, int left,
                int top, int width, int height) {
    T* printable = ui::Create<T>(owner);
    printable->SetName(name);
    printable->SetBounds(left, top, width, height);
    printable->SetBand(band);
    return printable;
}

/// A horizontal rule across `band` with its line at `top`.
report::TReportShape* NewRule(ui::TComponent* owner, const std::string& name,
                              report::TReportBand* band, int top);

} // namespace korvu
