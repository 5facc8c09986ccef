/*
 * Holds the rows of a dataset in memory, along with the cached changes that can later be committed
 * or reverted. Fetched records live in chunks and inserted ones in owned_, while rows_, deleted_
 * and changes_ hold plain pointers to them; taking a row off a list therefore does not free it,
 * and Reset() does. A fetch is FetchSlot(), filling the values, then CommitFetched(). Each record
 * carries an order key, which lets RevertChanges() put deleted rows back in their places.
 */
#include "platform/db/dataset/RecordBuffer.h"

#include <algorithm>

namespace korvu::db {

void RecordBuffer::Reset(std::size_t width) {
    width_ = width;
    // Chunks, owned records and the pointer lists must be emptied together, as the lists point
    // into the other two.
    chunks_.clear();
    usedInLastChunk_ = 0;
    owned_.clear();
    rows_.clear();
    deleted_.clear();
    changes_.clear();
    nextFetchOrder_ = 0;
}

// A linear search of the visible rows; a deleted or hidden record gives -1.
long RecordBuffer::IndexOf(const Record* record) const {
    const auto found = std::find(rows_.begin(), rows_.end(), record);
    return found == rows_.end() ? -1 : static_cast<long>(found - rows_.begin());
}

std::vector<Variant> RecordBuffer::ValuesOf(std::size_t index) const {
    const Variant* values = rows_[index]->values;
    return std::vector<Variant>(values, values + width_);
}

Record& RecordBuffer::NextFetchedRecord() {
    if (chunks_.empty() || usedInLastChunk_ == chunks_.back().capacity) {
        Chunk chunk;
        // Capacity doubles from chunk to chunk up to the largest size. A full chunk is never
        // resized, so pointers to its records stay valid as more are added.
        chunk.capacity = chunks_.empty()
                             ? kFirstChunkRecords
                             : std::min(chunks_.back().capacity * 2, kLargestChunkRecords);
        chunk.records = std::make_unique<Record[]>(chunk.capacity);
        // At least one value per record is allocated, so taking an address below stays valid with
        // no columns. Records share the array: with a width of 3, record 2 starts at value 6.
        chunk.values =
            std::make_unique<Variant[]>(chunk.capacity * std::max<std::size_t>(width_, 1));
        for (std::size_t i = 0; i < chunk.capacity; ++i)
            chunk.records[i].values = &chunk.values[i * width_];
        chunks_.push_back(std::move(chunk));
        usedInLastChunk_ = 0;
    }
    return chunks_.back().records[usedInLastChunk_];
}

Variant* RecordBuffer::FetchSlot() {
    // The slot is not consumed until CommitFetched(), so calling this again before then returns
    // the same slot with whatever was written to it.
    return NextFetchedRecord().values;
}

void RecordBuffer::CommitFetched() {
    // Needs a preceding FetchSlot(), which guarantees a chunk with a free record.
    Record& record = chunks_.back().records[usedInLastChunk_];
    ++usedInLastChunk_;
    record.order = nextFetchOrder_;
    nextFetchOrder_ += 1;
    rows_.push_back(&record);
}

double RecordBuffer::OrderAt(std::size_t index) {
    // The key of a record placed before rows_[index] (or after the last one).
    if (rows_.empty())
        return nextFetchOrder_++;
    if (index >= rows_.size()) {
        // Taking the larger key keeps an appended row behind deleted ones too: with keys 0, 1, 2
        // and the last row deleted, the new key is max(2, 3) = 3.
        const double order = std::max(rows_.back()->order + 1, nextFetchOrder_);
        nextFetchOrder_ = order + 1;
        return order;
    }
    const double next = rows_[index]->order;
    // Between keys 0 and 1 the new key is 0.5. Before a first key of 0, the assumed previous key
    // is -2 and the result is -1.
    const double previous = index > 0 ? rows_[index - 1]->order : next - 2;
    const double middle = previous + (next - previous) / 2;
    // Repeated halving uses up the precision of a double until the middle equals one of its ends.
    // Renumbering then leaves gaps of at least 4 between rows, so the second call finds a key.
    if (middle > previous && middle < next)
        return middle;
    Renumber();
    return OrderAt(index);
}

void RecordBuffer::Renumber() {
    // Spreads the keys out again, deleted records included, keeping their relative order.
    std::vector<Record*> all(rows_);
    all.insert(all.end(), deleted_.begin(), deleted_.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const Record* a, const Record* b) { return a->order < b->order; });
    double order = 0;
    // Three records get the keys 0, 4 and 8, and the next fetched one gets 12.
    for (Record* record : all) {
        record->order = order;
        order += 4;
    }
    nextFetchOrder_ = order;
}

Record& RecordBuffer::InsertNew(std::size_t index) {
    index = std::min(index, rows_.size());
    OwnedRecord owned{std::make_unique<Record>(), std::make_unique<Variant[]>(width_)};
    Record& record = *owned.record;
    record.values = owned.values.get();
    // New variants start as Unassigned, whereas an empty column has to read as Null.
    for (std::size_t i = 0; i < width_; ++i)
        record.values[i] = Variant::Null();
    record.status = usInserted;
    // The key is worked out before the record joins rows_, because OrderAt() looks at the
    // neighbours at this index. The record is not in changes_ until CacheInsert() puts it there.
    record.order = OrderAt(index);
    owned_.push_back(std::move(owned));
    rows_.insert(rows_.begin() + static_cast<long>(index), &record);
    return record;
}

void RecordBuffer::RemoveUnposted(std::size_t index) {
    Forget(rows_[index]);
    rows_.erase(rows_.begin() + static_cast<long>(index));
}

void RecordBuffer::SetValues(std::size_t index, const std::vector<Variant>& values) {
    // `values` may hold at most width_ entries; columns beyond its end keep their values.
    std::copy(values.begin(), values.end(), rows_[index]->values);
}

void RecordBuffer::CacheModify(std::size_t index, const std::vector<Variant>& newValues) {
    Record& record = *rows_[index];
    // The original is saved on the first change only: a column going from 1 to 2 to 3 still has 1
    // as its original. An inserted record stays an insert when it is edited again.
    if (record.status == usUnmodified) {
        record.original = ValuesOf(index);
        record.status = usModified;
        changes_.push_back(&record);
    }
    SetValues(index, newValues);
}

void RecordBuffer::CacheInsert(std::size_t index, const std::vector<Variant>& values) {
    Record* record = rows_[index];
    SetValues(index, values);
    record->status = usInserted;
    // A record already waiting as an insert keeps its single place in the list.
    if (std::find(changes_.begin(), changes_.end(), record) == changes_.end())
        changes_.push_back(record);
}

void RecordBuffer::CacheDelete(std::size_t index) {
    Record* record = rows_[index];
    rows_.erase(rows_.begin() + static_cast<long>(index));
    switch (record->status) {
    // An insert that was never applied cancels out with its deletion, so no change remains.
    case usInserted:
        Forget(record);
        return;
    case usUnmodified:
        record->original.assign(record->values, record->values + width_);
        changes_.push_back(record);
        break;
    // A modified record is already in changes_ and keeps the original saved at its first change,
    // so only its status has to move on.
    default:
        break;
    }
    record->status = usDeleted;
    deleted_.push_back(record);
}

void RecordBuffer::CommitChanges() {
    // The present values become the new baseline. Deleted records are in changes_ too, but they
    // are no longer in rows_ and so stay out of view.
    for (Record* record : changes_) {
        record->status = usUnmodified;
        record->original.clear();
    }
    changes_.clear();
    deleted_.clear();
}

void RecordBuffer::RevertChanges() {
    std::vector<Record*> kept;
    kept.reserve(rows_.size() + deleted_.size());
    const auto restore = [this](Record* record) {
        std::move(record->original.begin(), record->original.end(), record->values);
        record->original.clear();
        record->status = usUnmodified;
    };
    for (Record* record : rows_) {
        // Cached and not yet posted inserts alike are left out, as both carry this status.
        if (record->status == usInserted)
            continue;
        if (record->status == usModified)
            restore(record);
        kept.push_back(record);
    }
    for (Record* record : deleted_) {
        restore(record);
        kept.push_back(record);
    }
    // Deleted rows were added at the end, so keys 0, 2, 1 are sorted back to 0, 1, 2.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Record* a, const Record* b) { return a->order < b->order; });
    rows_ = std::move(kept);
    deleted_.clear();
    changes_.clear();
}

void RecordBuffer::MarkWritten(std::size_t index, const std::vector<Variant>& values) {
    Record& record = *rows_[index];
    // With the pending change dropped and the original cleared, a later RevertChanges() keeps
    // these written values.
    Forget(&record);
    SetValues(index, values);
    record.original.clear();
    record.status = usUnmodified;
}

void RecordBuffer::EraseWritten(std::size_t index) {
    // Unlike CacheDelete(), this does not add the record to deleted_, so reverting does not bring
    // the row back.
    Forget(rows_[index]);
    rows_.erase(rows_.begin() + static_cast<long>(index));
}

void RecordBuffer::Hide(std::size_t index) {
    // Only the view changes: status, original and any entry in changes_ stay as they are.
    rows_.erase(rows_.begin() + static_cast<long>(index));
}

void RecordBuffer::Forget(const Record* record) {
    changes_.erase(std::remove(changes_.begin(), changes_.end(), record), changes_.end());
}

} // namespace korvu::db
