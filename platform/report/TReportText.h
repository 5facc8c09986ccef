#pragma once
// Printables that print a line of text (or, wrapped, several): a fixed caption, the value of a
// field in the row being printed, and system data (the moment the report started, the page
// number). A text that wraps and stretches grows downwards with its content, and its band grows
// with it (a memo). A single line wider than its fixed width (AutoSize off) is printed
// condensed to fit, down to three quarters of its natural width; what is wider still is cut
// at the printable's edges.

#include "platform/report/TReportPrintable.h"

#include <string>

namespace korvu::db {
class TDataSet;
class TField;
} // namespace korvu::db

namespace korvu::report {

class TReportText : public TReportPrintable {
public:
    /// Sized to its text until AutoSize is turned off.
    explicit TReportText(ui::TComponent* owner);

    std::string ClassName() const override { return "TReportText"; }

    /// The text breaks into lines at the printable's width.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }
    /// The printable grows downwards to hold all its lines (with WordWrap), and its band with
    /// it; otherwise lines that do not fit the height are cut.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }

    /// The text printed now.
    virtual std::string PrintText(const TPrintContext& context) const = 0;

    void BeginPrint() override;
    double PrintBottom(const TPrintContext& context) const override;
    void Print(TPrintContext& context, QPointF origin) override;

private:
    int TextFlags() const;
    double TextHeight(const QString& text) const;

    bool wordWrap_ = false;
    bool stretch_ = false;
    QFont qfont_;
    QColor qcolor_;
    double lineHeight_ = 0;
};

/// A fixed caption.
class TReportLabel : public TReportText {
public:
    explicit TReportLabel(ui::TComponent* owner) : TReportText(owner) {}

    std::string ClassName() const override { return "TReportLabel"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }

    std::string PrintText(const TPrintContext&) const override { return caption_; }

private:
    std::string caption_;
};

/// The display text of a field in the row being printed (the report's data set is read row
/// by row; a field of another data set shows that data set's current record). A field that is
/// not there prints nothing.
class TReportDBText : public TReportText {
public:
    explicit TReportDBText(ui::TComponent* owner) : TReportText(owner) {}

    std::string ClassName() const override { return "TReportDBText"; }

    /// Not owned; it must outlive the printing.
    db::TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& field) { dataField_ = field; }

    void BeginPrint() override;
    std::string PrintText(const TPrintContext& context) const override;

private:
    db::TDataSet* dataSet_ = nullptr;
    std::string dataField_;
    db::TField* field_ = nullptr;
};

enum TReportSysDataKind {
    sdDateTime,  ///< date and time the report started ("dd/mm/yyyy hh:nn:ss")
    sdDate,      ///< its date
    sdTime,      ///< its time
    sdPageNumber ///< number of the page
};

/// Data of the printing itself, after an optional text.
class TReportSysData : public TReportText {
public:
    explicit TReportSysData(ui::TComponent* owner) : TReportText(owner) {}

    std::string ClassName() const override { return "TReportSysData"; }

    TReportSysDataKind Data() const { return data_; }
    void SetData(TReportSysDataKind data) { data_ = data; }
    /// Printed before the data.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }

    std::string PrintText(const TPrintContext& context) const override;

private:
    TReportSysDataKind data_ = sdDateTime;
    std::string text_;
};

} // namespace korvu::report
