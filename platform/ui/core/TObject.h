#pragma once
// Root of the toolkit's classes: what an event handler receives as its sender.

#include <string>

namespace korvu::ui {

/// Base of every toolkit object; behaviour may test its class name ("TSpeedButton", ...).
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    /// The name of the object's role class, as screens test it (exact, not inherited).
    virtual std::string ClassName() const { return "TObject"; }
};

} // namespace korvu::ui
