#pragma once
// The parameters of a statement, in order of first occurrence, found by name without regard
// to case. A parameter object stays at the same address while it is in the list.

#include "platform/db/param/TParam.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::db {

class TParams {
public:
    TParams() = default;
    TParams(const TParams& other);
    TParams& operator=(const TParams& other);
    TParams(TParams&&) noexcept = default;
    TParams& operator=(TParams&&) noexcept = default;

    int Count() const { return static_cast<int>(items_.size()); }
    /// The parameter at `index` (0-based); throws EDatabaseError when out of range.
    TParam& operator[](int index);
    const TParam& operator[](int index) const;
    TParam& Items(int index) { return (*this)[index]; }

    /// The parameter named `name` (any case), or nullptr.
    TParam* FindParam(std::string_view name);
    const TParam* FindParam(std::string_view name) const;
    /// The parameter named `name`; throws EDatabaseError "Parameter 'X' not found".
    TParam& ParamByName(std::string_view name);
    const TParam& ParamByName(std::string_view name) const;

    /// Adds a parameter (or returns the one of that name already there).
    TParam& CreateParam(std::string_view name, TFieldType type = ftUnknown);
    void Clear() { items_.clear(); }

    /// Makes the list hold exactly `names`, in that order; a parameter whose name was already
    /// there keeps its data type and value.
    void Rebuild(const std::vector<std::string>& names);
    /// Copies data type and value from the parameters of `source` with the same names.
    void AssignValues(const TParams& source);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

} // namespace korvu::db
