#include "platform/core/FormatSettings.h"

namespace korvu {

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

} // namespace korvu
