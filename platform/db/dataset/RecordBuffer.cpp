#include "platform/db/dataset/RecordBuffer.h"

#include <algorithm>

namespace korvu::db {

long RecordBuffer::IndexOf(const Record* record) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].get() == record)
            return static_cast<long>(i);
    return -1;
}

void RecordBuffer::AppendFetched(std::vector<Variant> values) {
    auto record = std::make_unique<Record>();
    record->values = std::move(values);
    record->order = nextFetchOrder_;
    nextFetchOrder_ += 1;
    rows_.push_back(std::move(record));
}

double RecordBuffer::OrderAt(std::size_t index) {
    // The key of a record placed before rows_[index] (or after the last one).
    if (rows_.empty())
        return nextFetchOrder_++;
    if (index >= rows_.size()) {
        const double order = std::max(rows_.back()->order + 1, nextFetchOrder_);
        nextFetchOrder_ = order + 1;
        return order;
    }
    const double next = rows_[index]->order;
    const double previous = index > 0 ? rows_[index - 1]->order : next - 2;
    const double middle = previous + (next - previous) / 2;
    if (middle > previous && middle < next)
        return middle;
    Renumber();
    return OrderAt(index);
}

void RecordBuffer::Renumber() {
    // Spreads the keys out again, deleted records included, keeping their relative order.
    std::vector<Record*> all;
    for (auto& row : rows_)
        all.push_back(row.get());
    for (auto& row : deleted_)
        all.push_back(row.get());
    std::stable_sort(all.begin(), all.end(),
                     [](const Record* a, const Record* b) { return a->order < b->order; });
    double order = 0;
    for (Record* record : all) {
        record->order = order;
        order += 4;
    }
    nextFetchOrder_ = order;
}

Record& RecordBuffer::InsertNew(std::size_t index, std::vector<Variant> values) {
    index = std::min(index, rows_.size());
    auto record = std::make_unique<Record>();
    record->values = std::move(values);
    record->status = usInserted;
    record->order = OrderAt(index);
    Record& placed = *record;
    rows_.insert(rows_.begin() + static_cast<long>(index), std::move(record));
    return placed;
}

void RecordBuffer::RemoveUnposted(std::size_t index) {
    Forget(rows_[index].get());
    rows_.erase(rows_.begin() + static_cast<long>(index));
}

void RecordBuffer::CacheModify(std::size_t index, std::vector<Variant> newValues) {
    Record& record = *rows_[index];
    if (record.status == usUnmodified) {
        record.original = std::move(record.values);
        record.status = usModified;
        changes_.push_back(&record);
    }
    record.values = std::move(newValues);
}

void RecordBuffer::CacheInsert(std::size_t index) {
    Record* record = rows_[index].get();
    record->status = usInserted;
    if (std::find(changes_.begin(), changes_.end(), record) == changes_.end())
        changes_.push_back(record);
}

void RecordBuffer::CacheDelete(std::size_t index) {
    std::unique_ptr<Record> record = std::move(rows_[index]);
    rows_.erase(rows_.begin() + static_cast<long>(index));
    switch (record->status) {
    case usInserted:
        Forget(record.get());
        return;
    case usUnmodified:
        record->original = record->values;
        changes_.push_back(record.get());
        break;
    default:
        break;
    }
    record->status = usDeleted;
    deleted_.push_back(std::move(record));
}

void RecordBuffer::CommitChanges() {
    for (Record* record : changes_) {
        record->status = usUnmodified;
        record->original.clear();
    }
    changes_.clear();
    deleted_.clear();
}

void RecordBuffer::RevertChanges() {
    std::vector<std::unique_ptr<Record>> kept;
    kept.reserve(rows_.size() + deleted_.size());
    for (auto& row : rows_) {
        if (row->status == usInserted)
            continue;
        if (row->status == usModified) {
            row->values = std::move(row->original);
            row->original.clear();
            row->status = usUnmodified;
        }
        kept.push_back(std::move(row));
    }
    for (auto& row : deleted_) {
        row->values = std::move(row->original);
        row->original.clear();
        row->status = usUnmodified;
        kept.push_back(std::move(row));
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    rows_ = std::move(kept);
    deleted_.clear();
    changes_.clear();
}

void RecordBuffer::MarkWritten(std::size_t index, std::vector<Variant> values) {
    Record& record = *rows_[index];
    Forget(&record);
    record.values = std::move(values);
    record.original.clear();
    record.status = usUnmodified;
}

void RecordBuffer::EraseWritten(std::size_t index) {
    Forget(rows_[index].get());
    rows_.erase(rows_.begin() + static_cast<long>(index));
}

void RecordBuffer::Clear() {
    rows_.clear();
    deleted_.clear();
    changes_.clear();
    nextFetchOrder_ = 0;
}

void RecordBuffer::Forget(const Record* record) {
    changes_.erase(std::remove(changes_.begin(), changes_.end(), record), changes_.end());
}

} // namespace korvu::db
