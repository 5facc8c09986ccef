/*
 * Relays a dataset's notifications to the links attached to a source, then to the source's own
 * handler. State changes reach a link through UpdateState, which works out its active and editing
 * flags again and calls the virtual hooks only on a difference; data notifications skip a disabled
 * source and inactive links. Neither side owns the other: the pointers are plain, and each
 * destructor detaches itself from the other side.
 */
#include "platform/db/dataset/TDataSource.h"

#include "platform/db/dataset/TDataSet.h"

#include <algorithm>

namespace korvu::db {

TDataSource::TDataSource(TDataSet* dataSet) {
    SetDataSet(dataSet);
}

TDataSource::~TDataSource() {
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    // Cleared before the links are told, so a hook that still reaches this source finds no
    // dataset.
    dataSet_ = nullptr;
    // The loop runs over a copy, and a link's pointer is cleared before its hooks run, so a link
    // that attaches elsewhere from ActiveChanged does not call back into this source's list.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) {
        link->dataSource_ = nullptr;
        link->UpdateState();
    }
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AddDataSource(this);
    StateChanged();
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    StateChanged();
}

TDataSetState TDataSource::State() const {
    return (enabled_ && dataSet_) ? dataSet_->State() : dsInactive;
}

void TDataSource::AddLink(TDataLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

template <typename Action> void TDataSource::ForEachLink(Action action) {
    // A notified link may unlink itself or others; each is asked only while still linked.
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            action(link);
}

void TDataSource::DataSetGone() {
    dataSet_ = nullptr;
    StateChanged();
}

// Does not look at enabled_, unlike the data notifications: SetEnabled(false) relies on this call
// to make the links inactive.
void TDataSource::StateChanged() {
    ForEachLink([](TDataLink* link) { link->UpdateState(); });
    if (OnStateChange)
        OnStateChange(*this);
}

void TDataSource::DataSetChanged() {
    if (!enabled_)
        return;
    ForEachLink([](TDataLink* link) {
        if (link->Active())
            link->DataSetChanged();
    });
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

void TDataSource::DataSetScrolled(int distance) {
    if (!enabled_)
        return;
    ForEachLink([distance](TDataLink* link) {
        if (link->Active())
            link->DataSetScrolled(distance);
    });
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

void TDataSource::RecordChanged(TField* field) {
    if (!enabled_)
        return;
    ForEachLink([field](TDataLink* link) {
        if (link->Active())
            link->RecordChanged(field);
    });
    if (OnDataChange)
        OnDataChange(*this, field);
}

void TDataSource::UpdateData() {
    if (!enabled_)
        return;
    ForEachLink([](TDataLink* link) {
        if (link->Active())
            link->UpdateData();
    });
    if (OnUpdateData)
        OnUpdateData(*this);
}

TDataLink::~TDataLink() {
    if (dataSource_)
        dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_)
        return;
    if (dataSource_)
        dataSource_->RemoveLink(this);
    dataSource_ = source;
    if (dataSource_)
        dataSource_->AddLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const {
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateState();
}

// Starts an edit only from dsBrowse; a dataset already in dsInsert is left as it is. The answer is
// editing_, which UpdateState refreshes when the dataset reports its new state, so a read-only
// link answers false.
bool TDataLink::Edit() {
    if (!readOnly_ && active_ && DataSet() && DataSet()->State() == dsBrowse)
        DataSet()->Edit();
    return editing_;
}

void TDataLink::DataSetScrolled(int) {
    DataSetChanged();
}

// For a writable link, going from dsBrowse to dsEdit leaves active true and calls EditingChanged
// alone; closing during an edit calls ActiveChanged, then EditingChanged.
void TDataLink::UpdateState() {
    const TDataSetState state = dataSource_ ? dataSource_->State() : dsInactive;
    const bool active = state != dsInactive;
    const bool editing = !readOnly_ && (state == dsEdit || state == dsInsert);
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    }
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

} // namespace korvu::db
