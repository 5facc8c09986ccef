/*
 * Holds fetched rows in buffer_, with current_ as the index of the current one and editBuffer_ as
 * a separate copy that takes unsaved values. Open binds the fields and reads one row; after that,
 * moves and searches pull rows through EnsureRow and FetchRow. Methods that leave the current
 * record first call CheckBrowseMode, which settles an open edit. Post and Delete either write
 * through ApplyRecord at once or record the change in the buffer, from where ApplyUpdates writes
 * it and CommitUpdates then clears it. Field reads go through applying_ when it is set, so one
 * pointer redirects them all to another record.
 */
#include "platform/db/dataset/TDataSet.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/connection/TransactionScope.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/driver/Cursor.h"
#include "platform/db/field/FieldFactory.h"

#include <algorithm>

namespace korvu::db {
namespace {

// Callers get values by reference, so the null they receive has to outlive the call; a static
// gives one shared object for that.
const Variant& NullValue() {
    static const Variant null = Variant::Null();
    return null;
}

// Clears the record being applied whatever way the apply ends.
class ApplyingGuard {
public:
    explicit ApplyingGuard(const Record*& slot) : slot_(slot) {}
    // Sets the slot to null instead of restoring an earlier value, so two guards on the same slot
    // must not be nested.
    ~ApplyingGuard() { slot_ = nullptr; }
    ApplyingGuard(const ApplyingGuard&) = delete;
    ApplyingGuard& operator=(const ApplyingGuard&) = delete;

private:
    const Record*& slot_;
};

} // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
    // Derived classes close before they go; here only the links are let go.
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_))
        source->DataSetGone();
}

void TDataSet::Error(const std::string& message) const {
    // With the name Orders, "Record not found" becomes "Orders: Record not found"; without a name
    // the message stands alone.
    throw EDatabaseError(name_.empty() ? message : name_ + ": " + message);
}

void TDataSet::CheckActive() const {
    if (state_ == dsInactive)
        Error("Cannot perform this operation on a closed dataset");
}

// --- Opening ----------------------------------------------------------------------------------

void TDataSet::Open() {
    if (Active())
        return;
    // Fires while the state is still dsInactive, so a handler that throws here leaves the dataset
    // closed with nothing to undo.
    Fire(BeforeOpen);
    try {
        cursor_ = OpenCursor();
        BindFields(cursor_->Columns());
        buffer_.Reset(fields_.size());
        allFetched_ = false;
        // Reads one row ahead, because the position and eof_ set below depend on whether there is
        // a first record.
        FetchRow();
    } catch (...) {
        // The state has not left dsInactive yet, so it is enough to drop the cursor and rows and
        // let the derived class release what OpenCursor took.
        cursor_.reset();
        buffer_.Reset(0);
        allFetched_ = true;
        CursorClosed();
        throw;
    }
    // The position is set before SetState, because that call notifies the data sources and they
    // may read the current record at once.
    current_ = buffer_.Count() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = buffer_.Count() == 0;
    modified_ = false;
    SetState(dsBrowse);
    Fire(AfterOpen);
    if (!IsEmpty())
        Fire(AfterScroll);
}

void TDataSet::Close() {
    if (!Active())
        return;
    Fire(BeforeClose);
    // Edits are dropped here without being posted; a caller that wants to keep them has to post
    // before closing.
    EndEditBuffer();
    cursor_.reset();
    buffer_.Reset(0);
    allFetched_ = true;
    current_ = -1;
    bof_ = eof_ = true;
    CursorClosed();
    SetState(dsInactive);
    Fire(AfterClose);
}

void TDataSet::BindFields(const std::vector<driver::ColumnDescription>& columns) {
    // Reopened on the same columns: the fields stay as they are.
    bool same = fields_.size() == columns.size();
    // Compares names exactly, so a result with a repeated column never matches its renamed field
    // and takes the longer path below, which still finds the old fields by their final names.
    for (std::size_t i = 0; same && i < columns.size(); ++i)
        same =
            fields_[i]->FieldName() == columns[i].name && FieldFits(*fields_[i], columns[i].type);
    if (same) {
        // The comparison above looks at name and type but not at size, so the size is brought up
        // to date here.
        for (std::size_t i = 0; i < columns.size(); ++i)
            fields_[i]->size_ = columns[i].size;
        return;
    }
    std::vector<std::unique_ptr<TField>> bound;
    bound.reserve(columns.size());
    for (const auto& column : columns) {
        // A name given twice (a.X and b.X) becomes X_1, X_2, ... after the first.
        std::string name = column.name;
        // Checks each candidate against the names already bound. Columns X, X, X become X, X_1,
        // X_2, and a suffix that is already taken is skipped.
        for (int suffix = 1;
             std::any_of(bound.begin(), bound.end(),
                         [&](const auto& f) { return SameText(f->FieldName(), name); });
             ++suffix)
            name = column.name + "_" + std::to_string(suffix);
        std::unique_ptr<TField> field;
        // Reuses a field of the same name and fitting type, so pointers to it and settings made on
        // it survive a reopen. Fields already moved out are null in fields_, hence the test on
        // existing.
        for (auto& existing : fields_) {
            if (existing && SameText(existing->FieldName(), name) &&
                FieldFits(*existing, column.type)) {
                field = std::move(existing);
                break;
            }
        }
        if (!field)
            field = CreateField(name, column.type, column.size);
        field->size_ = column.size;
        field->index_ = static_cast<int>(bound.size());
        field->dataSet_ = this;
        bound.push_back(std::move(field));
    }
    // Old fields that no column claimed are destroyed here, so pointers to them end with this
    // line.
    fields_ = std::move(bound);
}

// --- Fields ------------------------------------------------------------------------------------

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        Error("Field index out of range (" + std::to_string(index) + ")");
    return *fields_[static_cast<std::size_t>(index)];
}

TField* TDataSet::FindField(std::string_view name) const {
    for (const auto& field : fields_)
        if (SameText(field->FieldName(), name))
            return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
    if (TField* field = FindField(name))
        return *field;
    Error("Field '" + std::string(name) + "' not found");
}

std::vector<std::string> TDataSet::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& field : fields_)
        names.push_back(field->FieldName());
    return names;
}

// --- Reading records -----------------------------------------------------------------------------

bool TDataSet::FetchRow() {
    if (allFetched_ || !cursor_)
        return false;
    bool fetched = false;
    try {
        // The row is read into a spare slot and joins the buffer only through CommitFetched, so a
        // failed or finished fetch adds no record.
        fetched = cursor_->Fetch(buffer_.FetchSlot());
    } catch (...) {
        // After a failure the rows already read stay usable, but the cursor is gone and later
        // calls return false instead of trying again.
        allFetched_ = true;
        cursor_.reset();
        throw;
    }
    if (!fetched) {
        allFetched_ = true;
        // The cursor is released as soon as it runs dry, not only when the dataset closes.
        cursor_.reset();
        return false;
    }
    buffer_.CommitFetched();
    return true;
}

// Fetches just far enough for index to exist: with 3 rows read, index 5 reads up to 3 more. A
// negative index fetches nothing and gives false.
bool TDataSet::EnsureRow(int index) {
    while (static_cast<int>(buffer_.Count()) <= index && FetchRow()) {
    }
    return index >= 0 && index < static_cast<int>(buffer_.Count());
}

void TDataSet::FetchAll() {
    while (FetchRow()) {
    }
}

int TDataSet::FetchMore(int count) {
    CheckActive();
    int fetched = 0;
    while (fetched < count && FetchRow())
        ++fetched;
    return fetched;
}

const Variant& TDataSet::RowValue(int row, int field) const {
    CheckActive();
    if (row < 0 || row >= FetchedRowCount() || field < 0 || field >= FieldCount())
        Error("Record " + std::to_string(row) + ", field " + std::to_string(field) +
              " out of range");
    // The buffer still holds the values from before the edit, so the row being edited is answered
    // from editBuffer_.
    if (row == current_ && Editing())
        return editBuffer_[static_cast<std::size_t>(field)];
    return buffer_.At(static_cast<std::size_t>(row)).values[static_cast<std::size_t>(field)];
}

TUpdateStatus TDataSet::RowUpdateStatus(int row) const {
    CheckActive();
    if (row < 0 || row >= FetchedRowCount())
        Error("Record " + std::to_string(row) + " out of range");
    return buffer_.At(static_cast<std::size_t>(row)).status;
}

TBookmark TDataSet::RowBookmark(int row) const {
    if (!Active() || row < 0 || row >= FetchedRowCount())
        return nullptr;
    // A bookmark is the address of the record, not its index, so it still finds the record after
    // rows before it come or go.
    return &buffer_.At(static_cast<std::size_t>(row));
}

int TDataSet::RowOfBookmark(TBookmark bookmark) const {
    if (!bookmark || !Active())
        return -1;
    return static_cast<int>(buffer_.IndexOf(static_cast<const Record*>(bookmark)));
}

bool TDataSet::BeginRowView(int row) {
    CheckActive();
    // A set applying_ means that a write is under way, and redirecting the fields then would make
    // it read the wrong record.
    if (applying_ || rowView_ || row < 0 || row >= FetchedRowCount())
        return false;
    // Kept apart from applying_, which stays null when the viewed row is the one being edited;
    // EndRowView still has to know that a view is open.
    rowView_ = true;
    // The record being edited reads its edit buffer as usual.
    if (!(row == current_ && Editing()))
        applying_ = &buffer_.At(static_cast<std::size_t>(row));
    return true;
}

void TDataSet::EndRowView() {
    // Without an open view this does nothing, so a stray call cannot clear an applying_ that
    // Delete or ApplyUpdates has set.
    if (!rowView_)
        return;
    rowView_ = false;
    applying_ = nullptr;
}

void TDataSet::HideRecords(const std::vector<TBookmark>& bookmarks) {
    CheckBrowseMode();
    // All bookmarks are checked before any record is hidden, so the error below leaves the buffer
    // untouched. Null bookmarks and records no longer present are skipped.
    std::vector<std::size_t> doomed;
    for (TBookmark bookmark : bookmarks) {
        const long index = bookmark ? buffer_.IndexOf(static_cast<const Record*>(bookmark)) : -1;
        if (index < 0)
            continue;
        if (buffer_.At(static_cast<std::size_t>(index)).status != usUnmodified)
            Error("Cannot hide a record with pending changes");
        doomed.push_back(static_cast<std::size_t>(index));
    }
    if (doomed.empty())
        return;
    std::sort(doomed.begin(), doomed.end());
    // A record bookmarked twice must count once, or a second Hide at the same index would take out
    // its neighbour.
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    const Record* current =
        current_ >= 0 ? &buffer_.At(static_cast<std::size_t>(current_)) : nullptr;
    const bool currentGoes =
        current_ >= 0 &&
        std::binary_search(doomed.begin(), doomed.end(), static_cast<std::size_t>(current_));
    if (currentGoes)
        Fire(BeforeScroll);
    int before = 0; // hidden records before the current one
    // Works from the highest index down, because hiding a record shifts the ones after it. Hiding
    // 2 before 5 would leave the intended record at 4.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        if (static_cast<int>(*it) < current_)
            ++before;
        buffer_.Hide(*it);
    }
    if (currentGoes) {
        // Steps back by the hidden records that stood before it. With 1, 3 and 4 hidden and 4
        // current, the position becomes 2, where the former record 5 now stands.
        current_ -= before;
        ClampPosition();
        eof_ = eof_ || current_ < 0;
    } else if (current) {
        // The current record stays but its index may have dropped, so it is looked up again by
        // address.
        current_ = static_cast<int>(buffer_.IndexOf(current));
    }
    Notify(Notification::DataSetChanged);
    if (currentGoes)
        Fire(AfterScroll);
}

// --- Navigation ----------------------------------------------------------------------------------

void TDataSet::First() {
    CheckBrowseMode();
    Fire(BeforeScroll);
    const int before = current_;
    // EnsureRow(0) also covers an empty buffer with an unfinished cursor; -1 means that there is
    // no record at all.
    current_ = EnsureRow(0) ? 0 : -1;
    bof_ = true;
    eof_ = current_ < 0;
    Notify(Notification::Scrolled, nullptr, current_ - before);
    Fire(AfterScroll);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

void TDataSet::Last() {
    CheckBrowseMode();
    Fire(BeforeScroll);
    FetchAll();
    const int before = current_;
    current_ = static_cast<int>(buffer_.Count()) - 1;
    // Set at once here, while Next and MoveBy set eof_ only when a step past the last record
    // fails.
    eof_ = true;
    bof_ = current_ < 0;
    Notify(Notification::Scrolled, nullptr, current_ - before);
    Fire(AfterScroll);
}

void TDataSet::Next() {
    // The common case, reading forward through the records, kept short.
    if (state_ != dsBrowse || eof_) {
        MoveBy(1);
        return;
    }
    Fire(BeforeScroll);
    bof_ = false;
    // On the last record the position stays put and only eof_ changes, so a loop running until Eof
    // handles that record before it stops.
    if (EnsureRow(current_ + 1)) {
        ++current_;
        Notify(Notification::Scrolled, nullptr, 1);
    } else {
        eof_ = true;
    }
    Fire(AfterScroll);
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    Fire(BeforeScroll);
    int moved = 0;
    if (distance > 0 && !eof_) {
        bof_ = false;
        // From index 3 of 5 records, a distance of 4 moves one step to index 4, sets eof_ and
        // returns 1.
        while (moved < distance) {
            if (!EnsureRow(current_ + 1)) {
                eof_ = true;
                break;
            }
            ++current_;
            ++moved;
        }
    } else if (distance < 0 && !bof_) {
        eof_ = false;
        // From index 2, a distance of -5 moves two steps to index 0, sets bof_ and returns -2.
        while (moved > distance) {
            if (current_ <= 0) {
                bof_ = true;
                break;
            }
            --current_;
            --moved;
        }
    }
    // Data sources hear only of a real move, but the scroll events fire even when the distance
    // covered is 0.
    if (moved != 0)
        Notify(Notification::Scrolled, nullptr, moved);
    Fire(AfterScroll);
    return moved;
}

bool TDataSet::IsEmpty() const {
    if (state_ == dsInsert)
        return false;
    return buffer_.Count() == 0;
}

int TDataSet::RecordCount() {
    CheckActive();
    FetchAll();
    const int count = static_cast<int>(buffer_.Count());
    // The record being inserted already has a place in the buffer but does not count until posted:
    // 4 buffered records give 3.
    return state_ == dsInsert ? count - 1 : count;
}

void TDataSet::SetRecNo(int recNo) {
    CheckActive();
    if (recNo < 1)
        recNo = 1;
    // RecNo counts from 1, so the difference is a plain distance: from record 2 to record 7 moves
    // by 5. Going past the end stops at the last record.
    MoveBy(recNo - RecNo());
}

bool TDataSet::Locate(std::string_view fieldName, const Variant& value) {
    CheckBrowseMode();
    const TField& field = FieldByName(fieldName);
    const auto index = static_cast<std::size_t>(field.Index());
    const bool wantNull = value.IsNullOrEmpty();
    const std::string wanted = value.AsString();
    // Searches from the first record, not from the current one, and fetches as it goes, so a
    // failed search has read every remaining row.
    for (int row = 0; EnsureRow(row); ++row) {
        const Variant& candidate = buffer_.At(static_cast<std::size_t>(row)).values[index];
        // An empty wanted value matches null or empty fields. Otherwise either equal values or
        // equal text will do, which lets a value of another type match by its text.
        const bool match = wantNull ? candidate.IsNullOrEmpty()
                                    : (!candidate.IsNullOrEmpty() &&
                                       (candidate == value || candidate.AsString() == wanted));
        if (match) {
            // The position changes only through this call, so a search without a match fires no
            // scroll events.
            MoveBy(row - current_);
            return true;
        }
    }
    return false;
}

TBookmark TDataSet::GetBookmark() const {
    CheckActive();
    return current_ >= 0 ? &buffer_.At(static_cast<std::size_t>(current_)) : nullptr;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const {
    return bookmark && Active() && buffer_.IndexOf(static_cast<const Record*>(bookmark)) >= 0;
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
    CheckActive();
    const long index = bookmark ? buffer_.IndexOf(static_cast<const Record*>(bookmark)) : -1;
    if (index < 0)
        Error("Record not found");
    MoveBy(static_cast<int>(index) - current_);
}

// --- Editing -------------------------------------------------------------------------------------

void TDataSet::CheckCanModify() const {
    if (!CanModifyData())
        Error("Cannot modify a read-only dataset");
}

// Edits go into a vector of their own, so dropping them never has to restore the record in the
// buffer.
void TDataSet::StartEditBuffer(std::vector<Variant> values) {
    editBuffer_ = std::move(values);
    blobModified_.assign(fields_.size(), false);
    modified_ = false;
}

void TDataSet::EndEditBuffer() {
    editBuffer_.clear();
    blobModified_.assign(fields_.size(), false);
    modified_ = false;
}

void TDataSet::Insert() {
    StartNewRecord(false);
}

void TDataSet::Append() {
    StartNewRecord(true);
}

void TDataSet::StartNewRecord(bool atEnd) {
    CheckBrowseMode();
    CheckCanModify();
    // Both events fire before anything is changed, so a handler can prevent the insert by
    // throwing.
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    if (atEnd)
        FetchAll();
    const int previous = current_;
    // With 3 records and index 1 current, Insert uses 1 and pushes the old record to 2, while
    // Append uses 3. Without a current record Insert uses 0.
    const std::size_t index = atEnd          ? buffer_.Count()
                              : current_ < 0 ? 0
                                             : static_cast<std::size_t>(current_);
    buffer_.InsertNew(index);
    current_ = static_cast<int>(index);
    bof_ = false;
    eof_ = atEnd;
    StartEditBuffer(std::vector<Variant>(fields_.size(), Variant::Null()));
    SetState(dsInsert);
    try {
        // Runs in dsInsert with the edit buffer ready, so the handler can set default values
        // through the fields.
        Fire(OnNewRecord);
    } catch (...) {
        // A throwing handler takes the placeholder record out again and returns the dataset to
        // browsing, so no half-made record remains.
        buffer_.RemoveUnposted(index);
        current_ = previous;
        ClampPosition();
        EndEditBuffer();
        SetState(dsBrowse);
        throw;
    }
    // Defaults set by OnNewRecord do not count as changes, so CheckBrowseMode cancels a new record
    // nobody touched instead of posting it.
    modified_ = false;
    Notify(Notification::DataSetChanged);
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::Edit() {
    if (Editing())
        return;
    CheckActive();
    if (current_ < 0) {
        Insert();
        return;
    }
    CheckCanModify();
    Fire(BeforeEdit);
    StartEditBuffer(buffer_.ValuesOf(static_cast<std::size_t>(current_)));
    SetState(dsEdit);
    Notify(Notification::RecordChanged);
    Fire(AfterEdit);
}

void TDataSet::UpdateRecord() {
    if (!Editing())
        Error("Dataset not in edit or insert mode");
    // Sources may answer by calling SetFieldValue, so modified_ is reliable only after this
    // returns.
    Notify(Notification::UpdateData);
}

void TDataSet::CheckRequiredFields() const {
    // Read-only fields are exempt, because SetFieldValue refuses them and the user could not fill
    // them in.
    for (const auto& field : fields_)
        if (field->Required() && !field->ReadOnly() &&
            editBuffer_[static_cast<std::size_t>(field->Index())].IsNullOrEmpty())
            Error("Field '" + field->DisplayLabel() + "' must have a value");
}

void TDataSet::Post() {
    if (!Editing())
        return;
    // The order matters: pending control edits arrive first, BeforePost then sees them and can
    // still fill in fields, and only after that are required values checked.
    UpdateRecord();
    Fire(BeforePost);
    CheckRequiredFields();
    const auto index = static_cast<std::size_t>(current_);
    if (cachedUpdates_) {
        if (state_ == dsEdit) {
            buffer_.CacheModify(index, editBuffer_);
        } else {
            buffer_.CacheInsert(index, editBuffer_);
        }
    } else {
        // Written at once; the edits stay in place when the database refuses them.
        ApplyRecord(state_ == dsEdit ? ukModify : ukInsert);
        // Reached only when ApplyRecord did not throw. Until then the state and editBuffer_ are
        // untouched, so the user can correct the values and post again.
        buffer_.MarkWritten(index, editBuffer_);
    }
    EndEditBuffer();
    SetState(dsBrowse);
    Notify(Notification::DataSetChanged);
    Fire(AfterPost);
}

void TDataSet::Cancel() {
    if (!Editing())
        return;
    Fire(BeforeCancel);
    if (state_ == dsInsert) {
        // The record being inserted exists only as a placeholder, so it leaves the buffer; an
        // edited record needs nothing undone there.
        buffer_.RemoveUnposted(static_cast<std::size_t>(current_));
        ClampPosition();
    }
    EndEditBuffer();
    SetState(dsBrowse);
    Notify(Notification::DataSetChanged);
    Fire(AfterCancel);
}

// Expects current_ to be still the index of the removed record. With 4 records left and current_
// at 4, it first tries to fetch a fifth and falls back to 3 only when the cursor has none.
void TDataSet::ClampPosition() {
    // After a record went away: the one that took its place, else the new last one.
    if (current_ >= static_cast<int>(buffer_.Count()) && !EnsureRow(current_))
        current_ = static_cast<int>(buffer_.Count()) - 1;
    if (current_ < 0 && buffer_.Count() > 0)
        current_ = 0;
    if (buffer_.Count() == 0) {
        current_ = -1;
        bof_ = eof_ = true;
    }
}

void TDataSet::Delete() {
    CheckActive();
    // A record not yet posted exists nowhere else, so deleting it is the same as cancelling, and
    // the cancel events fire instead of the delete ones.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (current_ < 0)
        Error("Cannot perform this operation on an empty dataset");
    CheckCanModify();
    Fire(BeforeDelete);
    Fire(BeforeScroll);
    const auto index = static_cast<std::size_t>(current_);
    if (cachedUpdates_) {
        buffer_.CacheDelete(index);
    } else {
        {
            // Makes the fields read the stored record during the write, even if it was being
            // edited. The block ends before EraseWritten, so applying_ no longer points at the
            // record when it is removed.
            ApplyingGuard guard(applying_);
            applying_ = &buffer_.At(index);
            ApplyRecord(ukDelete);
        }
        buffer_.EraseWritten(index);
    }
    // Delete may be called during an edit; the unsaved values go with the record.
    EndEditBuffer();
    ClampPosition();
    eof_ = eof_ || current_ < 0;
    SetState(dsBrowse);
    Notify(Notification::DataSetChanged);
    Fire(AfterDelete);
    Fire(AfterScroll);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (!Editing())
        return;
    // Controls may still hold typed text, so they hand it over before modified_ decides between
    // Post and Cancel.
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

// --- Values --------------------------------------------------------------------------------------

const Variant& TDataSet::OtherActiveValue(int index) const {
    CheckActive();
    const auto i = static_cast<std::size_t>(index);
    if (applying_)
        return applying_->values[i];
    if (Editing())
        return editBuffer_[i];
    if (current_ < 0)
        return NullValue();
    return buffer_.At(static_cast<std::size_t>(current_)).values[i];
}

Variant TDataSet::OldFieldValue(int index) const {
    CheckActive();
    const auto i = static_cast<std::size_t>(index);
    if (applying_)
        return applying_->OldValues()[i];
    if (state_ == dsInsert || current_ < 0)
        return Variant::Null();
    const Record& record = buffer_.At(static_cast<std::size_t>(current_));
    // An inserted record was never in the database under cached updates, so it has no earlier
    // values even after it was posted.
    if (record.status == usInserted)
        return Variant::Null();
    return record.OldValues()[i];
}

void TDataSet::SetFieldValue(TField& field, Variant value) {
    CheckActive();
    // While applying_ is set the fields show another record, and a write would land in the edit
    // buffer of the current one.
    if (!Editing() || applying_)
        Error("Dataset not in edit or insert mode");
    if (field.ReadOnly())
        Error("Field '" + field.DisplayLabel() + "' cannot be modified");
    Variant& slot = editBuffer_[static_cast<std::size_t>(field.Index())];
    // Compared before the slot is overwritten, so storing an equal blob does not mark it as
    // changed; modified_ below is set in either case.
    if (field.IsBlob() && !(slot == value))
        blobModified_[static_cast<std::size_t>(field.Index())] = true;
    slot = std::move(value);
    modified_ = true;
    Notify(Notification::RecordChanged, &field);
}

bool TDataSet::BlobModified(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // A negative index turns into a huge unsigned number and fails the size test, so it gives
    // false.
    return Editing() && i < blobModified_.size() && blobModified_[i];
}

void TDataSet::SetBlobModified(int index, bool modified) {
    const auto i = static_cast<std::size_t>(index);
    if (Editing() && i < blobModified_.size())
        blobModified_[i] = modified;
}

// --- Cached updates ------------------------------------------------------------------------------

void TDataSet::SetCachedUpdates(bool cached) {
    if (cached == cachedUpdates_)
        return;
    // Without the cache nothing would write the pending changes later, so they are reverted before
    // the switch. A closed dataset has an empty buffer and needs no such step.
    if (Active() && !cached)
        CancelUpdates();
    cachedUpdates_ = cached;
}

// Default for datasets that cannot write. A class that returns true from CanModifyData has to
// override this, and BeginApply as well if it uses cached updates.
void TDataSet::ApplyRecord(TUpdateKind) {
    Error("Cannot modify a read-only dataset");
}

std::unique_ptr<TransactionScope> TDataSet::BeginApply() {
    // Error never returns, which is why no return statement follows.
    Error("Cannot modify a read-only dataset");
}

void TDataSet::ApplyUpdates() {
    CheckActive();
    if (!cachedUpdates_)
        Error("Cached updates are not enabled");
    // Posts a modified edit into the cache first, so it is written along with the other changes.
    CheckBrowseMode();
    if (!buffer_.HasChanges())
        return;
    std::unique_ptr<TransactionScope> scope = BeginApply();
    {
        ApplyingGuard guard(applying_);
        // Record states are not touched here, so the changes remain pending after success too. The
        // caller follows with CommitUpdates, or a second ApplyUpdates would write them again.
        for (const Record* record : buffer_.Changes()) {
            applying_ = record;
            switch (record->status) {
            case usModified:
                ApplyRecord(ukModify);
                break;
            case usInserted:
                ApplyRecord(ukInsert);
                break;
            case usDeleted:
                ApplyRecord(ukDelete);
                break;
            case usUnmodified:
                break;
            }
        }
    }
    // An exception from ApplyRecord skips this line, and the scope is destroyed without a commit.
    scope->Commit();
}

void TDataSet::CommitUpdates() {
    CheckActive();
    // Writes nothing to the database; called before a successful ApplyUpdates, it would clear
    // changes that were never written.
    buffer_.CommitChanges();
    Notify(Notification::DataSetChanged);
}

void TDataSet::CancelUpdates() {
    CheckActive();
    // Ends an open edit or insert first, so no unposted record is in the buffer when the changes
    // are reverted.
    Cancel();
    if (!buffer_.HasChanges())
        return;
    const Record* current =
        current_ >= 0 ? &buffer_.At(static_cast<std::size_t>(current_)) : nullptr;
    buffer_.RevertChanges();
    // Reverting can shift indexes: if a deleted record returns at 0, the current one moves from 2
    // to 3. An inserted record is gone afterwards, and ClampPosition picks a neighbour.
    const long index = current ? buffer_.IndexOf(current) : -1;
    if (index >= 0) {
        current_ = static_cast<int>(index);
    } else {
        ClampPosition();
    }
    if (buffer_.Count() > 0) {
        bof_ = bof_ && current_ == 0;
        eof_ = false;
    }
    Notify(Notification::DataSetChanged);
}

void TDataSet::RefreshRecord(const std::vector<Variant>& values) {
    CheckActive();
    if (Editing())
        Error("Dataset in edit or insert mode");
    if (current_ < 0)
        Error("Cannot perform this operation on an empty dataset");
    if (values.size() != fields_.size())
        Error("The values do not match the fields");
    // The same call Post makes after a direct write, so the record ends up as if these values had
    // just been saved.
    buffer_.MarkWritten(static_cast<std::size_t>(current_), values);
    Notify(Notification::DataSetChanged);
}

TUpdateStatus TDataSet::UpdateStatus() const {
    CheckActive();
    if (state_ == dsInsert)
        return usInserted;
    return current_ >= 0 ? buffer_.At(static_cast<std::size_t>(current_)).status : usUnmodified;
}

// --- Notifications -------------------------------------------------------------------------------

void TDataSet::SetState(TDataSetState state) {
    // Setting the same state again is silent, so sources hear only of real changes.
    if (state_ == state)
        return;
    state_ = state;
    Notify(Notification::State);
}

void TDataSet::Notify(Notification what, TField* field, int distance) {
    // UpdateData passes even while controls are disabled, because Post would otherwise miss what
    // the user typed. Other events are only remembered for EnableControls.
    if (disableCount_ > 0 && what != Notification::UpdateData) {
        eventsWhileDisabled_ = true;
        if (what == Notification::State)
            stateChangedWhileDisabled_ = true;
        return;
    }
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) {
        // The loop runs over a copy, and an earlier source's handler may have unlinked this one,
        // which may no longer exist.
        if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
            continue;
        switch (what) {
        case Notification::State:
            source->StateChanged();
            break;
        case Notification::DataSetChanged:
            source->DataSetChanged();
            break;
        case Notification::Scrolled:
            source->DataSetScrolled(distance);
            break;
        case Notification::RecordChanged:
            source->RecordChanged(field);
            break;
        case Notification::UpdateData:
            source->UpdateData();
            break;
        }
    }
}

void TDataSet::EnableControls() {
    // An unmatched call is ignored, and nested calls count down: after two DisableControls the
    // first EnableControls only lowers the count to 1.
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    if (!eventsWhileDisabled_)
        return;
    // Flags are cleared before notifying, so events held back by a handler that disables controls
    // again are not lost.
    eventsWhileDisabled_ = false;
    if (stateChangedWhileDisabled_) {
        stateChangedWhileDisabled_ = false;
        Notify(Notification::State);
    }
    // However many scrolls and field changes were held back, they arrive as one full change, after
    // the state so that sources already know the new state.
    Notify(Notification::DataSetChanged);
}

void TDataSet::AddDataSource(TDataSource* source) {
    // Linking the same source twice keeps one entry, so it is not notified twice.
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource* source) {
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source),
                       dataSources_.end());
}

} // namespace korvu::db
