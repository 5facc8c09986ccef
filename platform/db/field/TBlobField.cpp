#include "platform/db/field/TBlobField.h"

#include "platform/core/Files.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TDataSet.h"

namespace korvu::db {

Variant TBlobField::Coerce(const Variant& value) const {
    if (value.IsNullOrEmpty())
        return Variant::Null();
    Bytes bytes = value.AsBytes();
    return bytes.empty() ? Variant::Null() : Variant(std::move(bytes));
}

Variant TMemoField::Coerce(const Variant& value) const {
    if (value.IsNullOrEmpty())
        return Variant::Null();
    std::string text = value.AsString();
    return text.empty() ? Variant::Null() : Variant(std::move(text));
}

std::string TBlobField::DisplayText() const {
    // "(BLOB)" with content, "(Blob)" without, as the component library shows large objects.
    const std::string caption = KindCaption();
    if (!IsNull())
        return "(" + caption + ")";
    return "(" + caption.substr(0, 1) + LowerCase(caption.substr(1)) + ")";
}

bool TBlobField::Modified() const {
    return DataSet() && DataSet()->BlobModified(Index());
}

void TBlobField::SetModified(bool modified) {
    if (DataSet())
        DataSet()->SetBlobModified(Index(), modified);
}

std::size_t TBlobField::BlobSize() const {
    const Variant& value = Current();
    return value.Type() == VarType::Bytes ? value.AsBytes().size() : value.AsString().size();
}

void TBlobField::LoadFromFile(const std::string& path) {
    SetValue(Variant(ReadFileBytes(path)));
}

void TBlobField::SaveToFile(const std::string& path) const {
    WriteFileBytes(path, AsBytes());
}

} // namespace korvu::db
