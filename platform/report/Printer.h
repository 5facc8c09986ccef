#pragma once
// Where printed reports go: the system's default printer, or a PDF file in its place (for
// scripts, and for tests, which redirect the printer's output). One printer is in use at a
// time; KORVU_PRINT_TO_PDF=FILE in the environment makes the file the printer from the start,
// and then previews print at once instead of showing their window.

#include <QPageLayout>

#include <memory>
#include <string>

class QPagedPaintDevice;

namespace korvu::report {

class Printer {
public:
    virtual ~Printer() = default;

    /// The printer in use.
    static Printer& Current();
    /// Puts `printer` in use and returns the one it replaces.
    static std::unique_ptr<Printer> Install(std::unique_ptr<Printer> printer);

    /// True when there is somewhere to print.
    virtual bool Installed() const = 0;
    /// The printer's name, or the file it writes.
    virtual std::string Name() const = 0;
    /// Starts a print job named `documentName`: the device to draw the pages on, set to the
    /// paper and orientation of `layout`, drawing from the paper's corner. The job is sent when
    /// the painter ends and the device goes. Raises Exception when it cannot start.
    virtual std::unique_ptr<QPagedPaintDevice> StartJob(const std::string& documentName,
                                                        const QPageLayout& layout) = 0;
    /// True when a preview prints at once instead of showing its window.
    virtual bool PrintsPreviews() const { return false; }
};

/// The system's default printer (not installed when the system has none).
std::unique_ptr<Printer> NewSystemPrinter();
/// A PDF file in the printer's place: every job replaces the file.
std::unique_ptr<Printer> NewPdfFilePrinter(std::string path, bool printsPreviews = false);

/// Puts a printer in use for the life of the guard (tests).
class ScopedPrinter {
public:
    explicit ScopedPrinter(std::unique_ptr<Printer> printer)
        : previous_(Printer::Install(std::move(printer))) {}
    ~ScopedPrinter() { Printer::Install(std::move(previous_)); }
    ScopedPrinter(const ScopedPrinter&) = delete;
    ScopedPrinter& operator=(const ScopedPrinter&) = delete;

private:
    std::unique_ptr<Printer> previous_;
};

} // namespace korvu::report
