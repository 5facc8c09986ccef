#pragma once
// The link between a dataset and the controls that show it: a TDataSource sits on a dataset;
// controls (and anything else that follows the current record) derive from TDataLink and
// attach to a data source. The dataset tells its data sources when it opens or closes, moves,
// changes state or a field value, and asks them for pending edits before it posts. Either side
// may be freed first; the other is left unlinked.

#include "platform/db/dataset/DataSetTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace korvu::db {

class TDataSet;
class TField;
class TDataLink;

class TDataSource {
public:
    explicit TDataSource(TDataSet* dataSet = nullptr);
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    /// A disabled data source shows its links an inactive dataset.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// The dataset's state (dsInactive without a dataset or when disabled).
    TDataSetState State() const;

    /// After the current record changed: moved, another record, a field (the field, or
    /// nullptr for the whole record).
    std::function<void(TDataSource&, TField*)> OnDataChange;
    /// After the dataset's state changed.
    std::function<void(TDataSource&)> OnStateChange;
    /// When the dataset asks for pending edits (before a post).
    std::function<void(TDataSource&)> OnUpdateData;

private:
    friend class TDataSet;
    friend class TDataLink;

    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    template <typename Action> void ForEachLink(Action action);

    void DataSetGone();
    void StateChanged();
    void DataSetChanged();
    void DataSetScrolled(int distance);
    void RecordChanged(TField* field);
    void UpdateData();

    std::string name_;
    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    std::vector<TDataLink*> links_;
};

/// What follows a data source: override the notifications you need.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    /// True while the data source is enabled and its dataset open.
    bool Active() const { return active_; }
    /// True while the dataset edits or inserts (and the link is not read-only).
    bool Editing() const { return editing_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    /// Puts the dataset into edit state when it can; answers whether it is editing now.
    bool Edit();

protected:
    /// The dataset opened or closed (or the link moved to another source).
    virtual void ActiveChanged() {}
    /// The dataset's records changed as a whole (opened, posted, cancelled, deleted...).
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    /// The current record moved by `distance`.
    virtual void DataSetScrolled(int distance);
    /// A field of the current record changed (nullptr: the whole record).
    virtual void RecordChanged(TField*) {}
    /// The dataset started or stopped editing.
    virtual void EditingChanged() {}
    /// Write pending edits into the fields now (the dataset is about to post).
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    void UpdateState();

    TDataSource* dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
};

} // namespace korvu::db
