#pragma once
// The records a dataset holds: those fetched so far from its cursor, in order, with the cache
// of changes made to them (modified, inserted, deleted) in the order they were made, so that
// the changes can be applied, kept, or reverted as a whole. Fetched records live in chunks of
// many records each, so that reading a large result costs no allocation per record.

#include "platform/core/Variant.h"
#include "platform/db/dataset/DataSetTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace korvu::db {

struct Record {
    /// One value per field.
    Variant* values = nullptr;
    /// The values as fetched (or as last kept), held only once the record was changed.
    std::vector<Variant> original;
    TUpdateStatus status = usUnmodified;
    /// Sort key of the record's place among the others; lets a deleted record go back where it
    /// was.
    double order = 0;

    /// The values before the cached changes (for :OLD_ names).
    const Variant* OldValues() const { return original.empty() ? values : original.data(); }
};

class RecordBuffer {
public:
    RecordBuffer() = default;
    RecordBuffer(const RecordBuffer&) = delete;
    RecordBuffer& operator=(const RecordBuffer&) = delete;

    /// Empties the buffer for records of `width` values.
    void Reset(std::size_t width);
    std::size_t Width() const { return width_; }

    /// Number of records visible (deleted ones are not).
    std::size_t Count() const { return rows_.size(); }
    Record& At(std::size_t index) { return *rows_[index]; }
    const Record& At(std::size_t index) const { return *rows_[index]; }
    /// Index of a visible record, or -1.
    long IndexOf(const Record* record) const;
    /// A copy of a record's values.
    std::vector<Variant> ValuesOf(std::size_t index) const;

    /// Room for the next record read from the cursor (Width() values); it joins the records
    /// only through CommitFetched.
    Variant* FetchSlot();
    /// Adds the record just read into FetchSlot() after all others (FetchSlot must come first).
    void CommitFetched();

    /// Places a new, not yet posted record at `index` (0..Count()).
    Record& InsertNew(std::size_t index);
    /// Takes away a record that was never posted.
    void RemoveUnposted(std::size_t index);
    /// Replaces the values of a visible record.
    void SetValues(std::size_t index, const std::vector<Variant>& values);

    /// Records the change of a visible record in the cache (the record keeps its old values
    /// the first time it changes).
    void CacheModify(std::size_t index, const std::vector<Variant>& newValues);
    /// Records that the record at `index` (placed by InsertNew) was posted as a new record.
    void CacheInsert(std::size_t index, const std::vector<Variant>& values);
    /// Deletes a visible record into the cache; a record inserted in the cache goes at once.
    void CacheDelete(std::size_t index);

    /// Changed records in the order of their first change (deleted ones included).
    const std::vector<Record*>& Changes() const { return changes_; }
    bool HasChanges() const { return !changes_.empty(); }
    /// Keeps every cached change: records become unmodified, deleted ones go for good.
    void CommitChanges();
    /// Reverts every cached change: modified records take their old values, inserted ones go,
    /// deleted ones come back where they were.
    void RevertChanges();

    /// Marks a visible record as matching the database after a change was written at once.
    void MarkWritten(std::size_t index, const std::vector<Variant>& values);
    /// Removes a visible record whose deletion was written at once.
    void EraseWritten(std::size_t index);
    /// Takes an unchanged visible record out of the visible ones, leaving the cache as it is.
    void Hide(std::size_t index);

private:
    // Chunks grow from a few records (a one-row query stays cheap) to many (a large result
    // costs few allocations).
    static constexpr std::size_t kFirstChunkRecords = 8;
    static constexpr std::size_t kLargestChunkRecords = 1024;
    struct Chunk {
        std::unique_ptr<Record[]> records;
        std::unique_ptr<Variant[]> values;
        std::size_t capacity = 0;
    };
    struct OwnedRecord {
        std::unique_ptr<Record> record;
        std::unique_ptr<Variant[]> values;
    };

    double OrderAt(std::size_t index);
    void Renumber();
    void Forget(const Record* record);
    Record& NextFetchedRecord();

    std::size_t width_ = 0;
    std::vector<Chunk> chunks_;
    std::size_t usedInLastChunk_ = 0;
    std::vector<OwnedRecord> owned_;
    std::vector<Record*> rows_;
    std::vector<Record*> deleted_;
    std::vector<Record*> changes_;
    double nextFetchOrder_ = 0;
};

} // namespace korvu::db
