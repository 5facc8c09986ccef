#pragma once
// A set of records read from a cursor, with a current record that the screens move, edit,
// insert and delete, fields that read and write it, the before/after events the screens hook,
// a cache of changes (cached updates) applied by an update object, and the notifications that
// keep data-aware controls in step. Records are fetched from the cursor only as they are needed.

#include "platform/core/Variant.h"
#include "platform/db/dataset/DataSetTypes.h"
#include "platform/db/dataset/RecordBuffer.h"
#include "platform/db/field/TField.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::db {

namespace driver {
class Cursor;
struct ColumnDescription;
} // namespace driver

class TDataSource;
class TransactionScope;

/// A place in a dataset to come back to (valid while the record is in the dataset).
using TBookmark = const void*;

class TDataSet {
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet&)>;

    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    /// The component name, which messages about the dataset start with.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- Opening ----------------------------------------------------------------------------
    /// Opens the cursor, makes the fields and moves to the first record.
    void Open();
    /// Closes the dataset; unsaved edits and cached changes are dropped.
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }

    // --- Fields -----------------------------------------------------------------------------
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    /// The field at `index` (0-based).
    TField& Fields(int index) const;
    /// The field named `name` (any case); raises EDatabaseError "Field 'X' not found".
    TField& FieldByName(std::string_view name) const;
    /// The field named `name` (any case), or nullptr.
    TField* FindField(std::string_view name) const;
    std::vector<std::string> FieldNames() const;

    // --- Navigation -------------------------------------------------------------------------
    void First();
    void Next();
    void Prior();
    /// Moves to the last record (reads every remaining record).
    void Last();
    /// Moves by `distance` records (negative: back); returns how far it moved.
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    /// True when there is no record (and none is being inserted).
    bool IsEmpty() const;
    /// Number of records (reads every remaining record).
    int RecordCount();
    /// Position of the current record from 1 (0 when there is none).
    int RecNo() const { return current_ + 1; }
    void SetRecNo(int recNo);
    /// Moves to the first record whose field holds `value` (text compared exactly); false,
    /// without moving, when there is none.
    bool Locate(std::string_view fieldName, const Variant& value);
    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark bookmark) const;
    /// Makes the bookmarked record current; raises EDatabaseError when it is gone.
    void GotoBookmark(TBookmark bookmark);

    // --- Editing ----------------------------------------------------------------------------
    /// Starts a new record before the current one.
    void Insert();
    /// Starts a new record after the last one.
    void Append();
    /// Starts editing the current record (inserting when there is none).
    void Edit();
    /// Keeps the edited or inserted record: in the cache with cached updates, else written at
    /// once through the update object.
    void Post();
    /// Drops the edits of the current record (a new record goes away).
    void Cancel();
    /// Deletes the current record (into the cache with cached updates, else at once).
    void Delete();
    /// True when a field changed since editing started.
    bool Modified() const { return modified_; }
    /// True when the dataset can be changed at all.
    bool CanModify() const { return CanModifyData(); }
    /// Posts a modified edit, cancels an unmodified one; nothing in browse state.
    void CheckBrowseMode();
    /// Asks the linked controls to write their pending edits into the fields.
    void UpdateRecord();

    // --- Cached updates ---------------------------------------------------------------------
    bool CachedUpdates() const { return cachedUpdates_; }
    /// Turns the cache of changes on or off (turning it off drops pending changes).
    void SetCachedUpdates(bool cached);
    /// Writes every cached change, in the order they were made, through the update object. A
    /// failure raises and leaves every change and record state as it was, with nothing of the
    /// attempt left in the database.
    void ApplyUpdates();
    /// Empties the cache after the changes were applied: they become the records' values.
    void CommitUpdates();
    /// Reverts every cached change: values come back, new records go, deleted ones return.
    void CancelUpdates();
    bool UpdatesPending() const { return buffer_.HasChanges(); }
    /// The current record takes `values` (one per field) as the database holds them now: it
    /// counts as unchanged from then on, its own cached change is dropped, and the cached
    /// changes of the other records stay pending. Nothing is written. Raises EDatabaseError
    /// while a record is being edited or inserted, without a current record, or for a number
    /// of values other than the number of fields.
    void RefreshRecord(const std::vector<Variant>& values);
    /// The cache state of the current record.
    TUpdateStatus UpdateStatus() const;

    // --- Controls ---------------------------------------------------------------------------
    /// Stops notifying linked controls until the matching EnableControls.
    void DisableControls() { ++disableCount_; }
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // --- Records for views (do not move the current record) ---------------------------------
    /// Number of records read so far.
    int FetchedRowCount() const { return static_cast<int>(buffer_.Count()); }
    /// Reads up to `count` more records; returns how many were read.
    int FetchMore(int count);
    /// True when the cursor has no more records to give.
    bool AllRowsFetched() const { return allFetched_; }
    /// The value of field `field` in read record `row` (both from 0); the record being edited
    /// shows its edits.
    const Variant& RowValue(int row, int field) const;
    /// Index of the current record among the read records, or -1.
    int ActiveRowIndex() const { return current_; }
    TUpdateStatus RowUpdateStatus(int row) const;
    /// The bookmark of read record `row` (nullptr when out of range), without moving.
    TBookmark RowBookmark(int row) const;
    /// Index among the read records of a bookmarked record, or -1 when it is gone.
    int RowOfBookmark(TBookmark bookmark) const;
    /// Makes the fields read read record `row` instead of the current one (a grid drawing that
    /// row) until EndRowView. The current record does not move, nothing is notified and no
    /// event fires; the fields cannot be changed meanwhile. The current record, while it is
    /// being edited, shows its edits. Answers false (and changes nothing) while the dataset is
    /// applying its cached updates or already shows another row.
    bool BeginRowView(int row);
    /// Back to reading the current record.
    void EndRowView();
    /// Takes unchanged records out of the records the dataset shows, without deleting them in
    /// the database or in the cache of changes: a display matter only, undone when the dataset
    /// is opened again. A pending edit is posted first; a record with a cached change raises
    /// EDatabaseError and nothing is taken out. When the current record goes, the one that
    /// takes its place becomes current (with the scroll events).
    void HideRecords(const std::vector<TBookmark>& bookmarks);

    // --- Events -----------------------------------------------------------------------------
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord;

    // --- For fields ---------------------------------------------------------------------------
    /// The value of a field in the current record (its edits while editing).
    const Variant& ActiveValue(int index) const {
        if (state_ == dsBrowse && current_ >= 0 && !applying_)
            return buffer_.At(static_cast<std::size_t>(current_)).values[index];
        return OtherActiveValue(index);
    }
    /// The value of a field before the current record's unsaved and cached changes.
    Variant OldFieldValue(int index) const;
    /// Stores a field's value; raises unless editing or inserting.
    void SetFieldValue(TField& field, Variant value);
    bool BlobModified(int index) const;
    void SetBlobModified(int index, bool modified);

protected:
    /// Opens the cursor the records come from. Raises EDatabaseError.
    virtual std::unique_ptr<driver::Cursor> OpenCursor() = 0;
    /// Called after the dataset closed, to let go of what OpenCursor took.
    virtual void CursorClosed() {}
    /// True when records may be changed (there is a way to write them).
    virtual bool CanModifyData() const { return false; }
    /// Writes one change to the database; while it runs, the fields read the record being
    /// written (Value / NewValue its new values, OldValue its old ones).
    virtual void ApplyRecord(TUpdateKind kind);
    /// Starts the all-or-nothing unit that ApplyUpdates runs in (a TransactionScope of the
    /// dataset's database: inside an open transaction, part of it).
    virtual std::unique_ptr<TransactionScope> BeginApply();

    /// Raises EDatabaseError with the dataset's name in front of the message.
    [[noreturn]] void Error(const std::string& message) const;
    void CheckActive() const;

private:
    friend class TDataSource;
    enum class Notification { State, DataSetChanged, Scrolled, RecordChanged, UpdateData };

    const Variant& OtherActiveValue(int index) const;
    void BindFields(const std::vector<driver::ColumnDescription>& columns);
    bool FetchRow();
    bool EnsureRow(int index);
    void FetchAll();
    void CheckCanModify() const;
    void CheckRequiredFields() const;
    void SetState(TDataSetState state);
    void Notify(Notification what, TField* field = nullptr, int distance = 0);
    void Fire(const TDataSetNotifyEvent& event) {
        if (event)
            event(*this);
    }
    /// Insert (before the current record) and Append (after the last one).
    void StartNewRecord(bool atEnd);
    void StartEditBuffer(std::vector<Variant> values);
    void EndEditBuffer();
    void ClampPosition();
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);
    bool Editing() const { return state_ == dsEdit || state_ == dsInsert; }

    std::string name_;
    TDataSetState state_ = dsInactive;
    std::vector<std::unique_ptr<TField>> fields_;
    std::unique_ptr<driver::Cursor> cursor_;
    RecordBuffer buffer_;
    bool allFetched_ = true;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    std::vector<Variant> editBuffer_;
    std::vector<bool> blobModified_;
    bool modified_ = false;
    bool cachedUpdates_ = false;
    // The record the fields read instead of the current one: the record ApplyUpdates writes,
    // or the row a view draws (BeginRowView).
    const Record* applying_ = nullptr;
    bool rowView_ = false;
    int disableCount_ = 0;
    bool eventsWhileDisabled_ = false;
    bool stateChangedWhileDisabled_ = false;
    std::vector<TDataSource*> dataSources_;
};

/// Keeps a dataset's linked controls from being told of its changes while it lives
/// (DisableControls, then EnableControls on every path): they are told once, at its end.
class ControlsQuiet {
public:
    explicit ControlsQuiet(TDataSet& dataSet) : dataSet_(dataSet) { dataSet_.DisableControls(); }
    ~ControlsQuiet() { dataSet_.EnableControls(); }
    ControlsQuiet(const ControlsQuiet&) = delete;
    ControlsQuiet& operator=(const ControlsQuiet&) = delete;

private:
    TDataSet& dataSet_;
};

inline const Variant& TField::Current() const {
    if (!dataSet_)
        NoDataSet();
    return dataSet_->ActiveValue(index_);
}

} // namespace korvu::db
