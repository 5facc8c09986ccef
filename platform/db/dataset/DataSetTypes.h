#pragma once
// The small enumerations of datasets, named as the component library names them.

namespace korvu::db {

/// What a dataset is doing: closed, browsing, editing its current record, or inserting one.
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

/// The state of a record in the cache of changes.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

/// Which statement of an update object applies a change.
enum TUpdateKind { ukModify, ukInsert, ukDelete };

} // namespace korvu::db
