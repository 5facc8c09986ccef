#pragma once
// Whole files as bytes: attachments and pictures go into the database and come back out of it
// unchanged.

#include "platform/core/Variant.h"

#include <string>

namespace korvu {

/// The whole content of the file at `path`. Throws Exception naming the file when it cannot
/// be opened or read.
Bytes ReadFileBytes(const std::string& path);
/// Writes `bytes` as the whole content of the file at `path` (replacing it). Throws Exception
/// naming the file when it cannot be created or written.
void WriteFileBytes(const std::string& path, const Bytes& bytes);

} // namespace korvu
