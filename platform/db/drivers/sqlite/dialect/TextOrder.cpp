// The collation ORDER BY sorts text with on the embedded engine: ICU's rules for Brazilian
// Portuguese (accented letters with their base letter, then accents, then letter case), and
// between texts ICU calls equal, their bytes, so that distinct texts never sort as one.

#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include "platform/core/Exceptions.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

namespace korvu::db::sqlite {
namespace {

int CompareBytes(int length1, const void* text1, int length2, const void* text2) {
    const int common = std::min(length1, length2);
    const int bytes = common == 0 ? 0 : std::memcmp(text1, text2, static_cast<std::size_t>(common));
    if (bytes != 0)
        return bytes;
    return length1 < length2 ? -1 : (length1 > length2 ? 1 : 0);
}

int CompareAsBrazilian(void* collator, int length1, const void* text1, int length2,
                       const void* text2) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(text1),
                         length1, static_cast<const char*>(text2), length2, &status);
    if (U_FAILURE(status) || order == UCOL_EQUAL)
        return CompareBytes(length1, text1, length2, text2);
    return order == UCOL_LESS ? -1 : 1;
}

void CloseCollator(void* collator) {
    ucol_close(static_cast<UCollator*>(collator));
}

} // namespace

void RegisterTextOrder(sqlite3* db) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("pt_BR", &status);
    if (U_FAILURE(status))
        throw EDatabaseError(std::string("The text collation cannot be opened: ") +
                             u_errorName(status));
    // SQLite closes the collator when the connection closes, or at once when this fails.
    if (sqlite3_create_collation_v2(db, kTextOrder, SQLITE_UTF8, collator, &CompareAsBrazilian,
                                    &CloseCollator) != SQLITE_OK)
        throw EDatabaseError(std::string("The text collation cannot be registered: ") +
                             sqlite3_errmsg(db));
}

} // namespace korvu::db::sqlite
