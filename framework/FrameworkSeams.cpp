#include "framework/FrameworkSeams.h"

namespace korvu {

TFrameworkSeams& FrameworkSeams() {
    static TFrameworkSeams seams;
    return seams;
}

} // namespace korvu
