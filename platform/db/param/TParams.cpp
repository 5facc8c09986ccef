#include "platform/db/param/TParams.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

namespace korvu::db {

TParams::TParams(const TParams& other) {
    *this = other;
}

TParams& TParams::operator=(const TParams& other) {
    if (this == &other)
        return *this;
    items_.clear();
    for (const auto& item : other.items_)
        items_.push_back(std::make_unique<TParam>(*item));
    return *this;
}

TParam& TParams::operator[](int index) {
    if (index < 0 || index >= Count())
        throw EDatabaseError("Parameter index out of range (" + std::to_string(index) + ")");
    return *items_[static_cast<std::size_t>(index)];
}

const TParam& TParams::operator[](int index) const {
    return const_cast<TParams&>(*this)[index];
}

TParam* TParams::FindParam(std::string_view name) {
    for (const auto& item : items_)
        if (SameText(item->Name(), name))
            return item.get();
    return nullptr;
}

const TParam* TParams::FindParam(std::string_view name) const {
    return const_cast<TParams&>(*this).FindParam(name);
}

TParam& TParams::ParamByName(std::string_view name) {
    if (TParam* param = FindParam(name))
        return *param;
    throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
}

const TParam& TParams::ParamByName(std::string_view name) const {
    return const_cast<TParams&>(*this).ParamByName(name);
}

TParam& TParams::CreateParam(std::string_view name, TFieldType type) {
    if (TParam* existing = FindParam(name))
        return *existing;
    items_.push_back(std::make_unique<TParam>(std::string(name)));
    items_.back()->SetDataType(type);
    return *items_.back();
}

void TParams::Rebuild(const std::vector<std::string>& names) {
    std::vector<std::unique_ptr<TParam>> rebuilt;
    rebuilt.reserve(names.size());
    for (const auto& name : names) {
        auto param = std::make_unique<TParam>(name);
        if (const TParam* old = FindParam(name))
            param->AssignValue(*old);
        rebuilt.push_back(std::move(param));
    }
    items_ = std::move(rebuilt);
}

void TParams::AssignValues(const TParams& source) {
    for (const auto& item : items_)
        if (const TParam* from = source.FindParam(item->Name()))
            item->AssignValue(*from);
}

} // namespace korvu::db
