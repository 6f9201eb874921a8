#pragma once

#include <unicode/unistr.h>

namespace Orvex {
namespace Support {

// ICU reports a failed allocation by a null object (its operator new does not
// throw) or by a bogus string, never by an exception. These turn both into
// std::bad_alloc, so no caller goes on with a broken text.
class ICUStringGuard
{
public:
    // The new string itself; throws (and frees a bogus one) on failure.
    static icu::UnicodeString* Checked(icu::UnicodeString* text);

    // After an operation that grows the text in place: a failed one leaves
    // it bogus, which is turned back into the empty string before throwing.
    static void CheckGrown(icu::UnicodeString& text);

    // A writable buffer ICU could not allocate.
    static UChar* CheckedBuffer(UChar* buffer);
};

} // namespace Support
} // namespace Orvex
