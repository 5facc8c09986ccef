#pragma once
// What the embedded server keeps per connection (per database session), as Oracle
// package variables would: the current company and the pending accounting inconsistencies.

#include <optional>
#include <string>
#include <vector>

namespace korvu::server::detail {

/// One inconsistency found by the online accounting check, waiting to be written by
/// KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA.
struct PendingInconsistency {
    std::optional<long long> company;
    std::optional<double> date;
    std::optional<long long> key;
    std::string kind;
    std::string document;
    std::string description;
};

struct ServerSession {
    std::string user;                 ///< the connection's database user, upper case (USER)
    std::optional<long long> company; ///< set by KORVU.PKG_KORVU.SET_EMPRESA
    bool nlsParametersSet = false;    ///< KORVU.SET_NLS_PARAMETERS was called
    std::vector<PendingInconsistency> pendingInconsistencies;
};

} // namespace korvu::server::detail
