#include "platform/db/field/TBlobField.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TDataSet.h"

#include <fstream>
#include <iterator>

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
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Exception("Não foi possível abrir o arquivo " + path);
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        throw Exception("Não foi possível ler o arquivo " + path);
    SetValue(Variant(std::move(bytes)));
}

void TBlobField::SaveToFile(const std::string& path) const {
    const Bytes bytes = AsBytes();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw Exception("Não foi possível criar o arquivo " + path);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    file.close();
    if (!file)
        throw Exception("Não foi possível gravar o arquivo " + path);
}

} // namespace korvu::db
