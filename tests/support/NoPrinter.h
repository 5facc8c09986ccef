#pragma once
// A computer without a printer, whatever the machine running the tests has.

#include "platform/core/Exceptions.h"
#include "platform/report/Printer.h"

#include <QPagedPaintDevice>

namespace korvu::testing {

class NoPrinter : public report::Printer {
public:
    bool Installed() const override { return false; }
    std::string Name() const override { return {}; }
    std::unique_ptr<QPagedPaintDevice> StartJob(const std::string&, const QPageLayout&) override {
        throw Exception("no printer");
    }
};

} // namespace korvu::testing
