#include "platform/report/Printer.h"

#include "platform/core/Exceptions.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>

namespace korvu::report {

namespace {

class SystemPrinter : public Printer {
public:
    bool Installed() const override { return !QPrinterInfo::defaultPrinter().isNull(); }
    std::string Name() const override {
        return QPrinterInfo::defaultPrinter().printerName().toStdString();
    }
    std::unique_ptr<QPagedPaintDevice> StartJob(const std::string& documentName,
                                                const QPageLayout& layout) override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw Exception("Nenhuma impressora está instalada neste computador.");
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer->setDocName(QString::fromStdString(documentName));
        printer->setFullPage(true);
        printer->setPageLayout(layout);
        return printer;
    }
};

class PdfFilePrinter : public Printer {
public:
    PdfFilePrinter(std::string path, bool printsPreviews)
        : path_(std::move(path)), printsPreviews_(printsPreviews) {}
    bool Installed() const override { return true; }
    std::string Name() const override { return path_; }
    std::unique_ptr<QPagedPaintDevice> StartJob(const std::string& documentName,
                                                const QPageLayout& layout) override {
        auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path_));
        writer->setTitle(QString::fromStdString(documentName));
        writer->setCreator("Korvu");
        writer->setPageLayout(layout);
        return writer;
    }
    bool PrintsPreviews() const override { return printsPreviews_; }

private:
    std::string path_;
    bool printsPreviews_;
};

std::unique_ptr<Printer>& InUse() {
    static std::unique_ptr<Printer> printer;
    return printer;
}

std::unique_ptr<Printer> DefaultPrinter() {
    const char* pdf = std::getenv("KORVU_PRINT_TO_PDF");
    if (pdf != nullptr && *pdf != '\0')
        return NewPdfFilePrinter(pdf, true);
    return NewSystemPrinter();
}

} // namespace

Printer& Printer::Current() {
    if (!InUse())
        InUse() = DefaultPrinter();
    return *InUse();
}

std::unique_ptr<Printer> Printer::Install(std::unique_ptr<Printer> printer) {
    std::unique_ptr<Printer> previous = std::move(InUse());
    InUse() = std::move(printer);
    return previous;
}

std::unique_ptr<Printer> NewSystemPrinter() {
    return std::make_unique<SystemPrinter>();
}

std::unique_ptr<Printer> NewPdfFilePrinter(std::string path, bool printsPreviews) {
    return std::make_unique<PdfFilePrinter>(std::move(path), printsPreviews);
}

} // namespace korvu::report
