/*
 * Checks the results of ICU string operations, passing good ones through and throwing for failed
 * ones.
 */
#include "Support/ICUStringGuard.h"

#include <new>

namespace Orvex {
namespace Support {

icu::UnicodeString* ICUStringGuard::Checked(icu::UnicodeString* text)
{
    if (!text)
    {
        throw std::bad_alloc();
    }
    if (text->isBogus())
    {
        // The throw keeps the pointer from the caller, so it is freed here.
        delete text;
        throw std::bad_alloc();
    }
    return text;
}

void ICUStringGuard::CheckGrown(icu::UnicodeString& text)
{
    if (text.isBogus())
    {
        // In ICU, truncating to 0 clears the bogus state.
        text.truncate(0);
        throw std::bad_alloc();
    }
}

UChar* ICUStringGuard::CheckedBuffer(UChar* buffer)
{
    if (!buffer)
    {
        throw std::bad_alloc();
    }
    return buffer;
}

} // namespace Support
} // namespace Orvex
