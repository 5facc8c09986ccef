#pragma once
// A seam: the one way a lower layer calls into a higher one. The lower layer declares the seam
// with the signature it needs and calls it; the program's start-up (which sees every layer)
// installs the function that does the work. Calling a seam that nothing filled raises
// ENotInstalled naming what is missing, so a missing piece is never silently skipped.
//
//   // framework: the list screens print through the listing of a higher layer
//   inline Seam<void(TDBGrid&, const std::string&)> ImprimeListagem{"TF_Listagem"};
//   // start-up
//   ImprimeListagem.Install([](TDBGrid& grid, const std::string& title) { ... });
//
// Seams are filled and called on one thread (the user-interface thread).

#include "platform/core/Exceptions.h"

#include <functional>
#include <string>
#include <utility>

namespace korvu {

/// Raised by a seam that was called with nothing installed.
class ENotInstalled : public Exception {
public:
    explicit ENotInstalled(const std::string& what)
        : Exception("Esta função não está disponível nesta versão do módulo (" + what + ").") {}
};

template <class Signature> class Seam;

template <class Result, class... Args> class Seam<Result(Args...)> {
public:
    using Function = std::function<Result(Args...)>;

    /// `what` names the piece that fills the seam, for the message of an empty seam.
    explicit Seam(std::string what) : what_(std::move(what)) {}
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    /// Fills the seam (replacing what was there); an empty function empties it.
    void Install(Function function) { function_ = std::move(function); }
    void Uninstall() { function_ = nullptr; }
    bool Installed() const { return static_cast<bool>(function_); }
    const std::string& What() const { return what_; }

    /// Calls what is installed. Raises ENotInstalled when the seam is empty; whatever the
    /// installed function raises passes through.
    Result operator()(Args... args) const {
        if (!function_)
            throw ENotInstalled(what_);
        return function_(std::forward<Args>(args)...);
    }

    /// Fills the seam for the life of the object and puts back what was there before (tests,
    /// and code that stands in for a screen for a while).
    class Override {
    public:
        Override(Seam& seam, Function function) : seam_(seam), saved_(seam.function_) {
            seam_.function_ = std::move(function);
        }
        ~Override() { seam_.function_ = std::move(saved_); }
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Seam& seam_;
        Function saved_;
    };

private:
    std::string what_;
    Function function_;
};

} // namespace korvu
