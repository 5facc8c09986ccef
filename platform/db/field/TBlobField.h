#pragma once
// Large objects: TBlobField holds bytes (files kept whole in the database), TMemoField long
// text. Modified tells whether the content changed in the record being edited.

#include "platform/db/field/TField.h"

#include <string>

namespace korvu::db {

class TBlobField : public TField {
public:
    explicit TBlobField(std::string fieldName, TFieldType type = ftBlob)
        : TField(std::move(fieldName), type, 0) {}
    const char* ClassName() const override { return "TBlobField"; }
    bool IsBlob() const override { return true; }
    /// "(BLOB)" when there is content, "(Blob)" when empty, as grids show large objects.
    std::string DisplayText() const override;

    /// True once the content changed in the record being edited or inserted.
    bool Modified() const;
    void SetModified(bool modified);
    /// Number of bytes held.
    std::size_t BlobSize() const;

    /// Replaces the content with the bytes of a file; throws Exception naming the file when
    /// it cannot be read.
    void LoadFromFile(const std::string& path);
    /// Writes the content to a file (replacing it); throws Exception naming the file when it
    /// cannot be written.
    void SaveToFile(const std::string& path) const;

protected:
    Variant Coerce(const Variant& value) const override;
    virtual const char* KindCaption() const { return "BLOB"; }
};

class TMemoField : public TBlobField {
public:
    explicit TMemoField(std::string fieldName) : TBlobField(std::move(fieldName), ftMemo) {}
    const char* ClassName() const override { return "TMemoField"; }

protected:
    Variant Coerce(const Variant& value) const override;
    const char* KindCaption() const override { return "MEMO"; }
};

} // namespace korvu::db
