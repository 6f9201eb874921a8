/*
 * Builds quoted names for statements: QuoteRestriction finds the tag's text and passes it through
 * Quote.
 */
#include "DSI/Metadata/DSIIdentifierQuoter.h"

#include "Support/InternalErrorHelpers.h"

namespace Orvex::DSI {

using Support::orvex_wstring;

orvex_wstring DSIIdentifierQuoter::Quote(const orvex_wstring& identifier, const orvex_wstring& quote)
{
    if (quote.IsEmpty())
    {
        ORVEX_THROW_INVALID_ARG_PARAM("quote", "DSI/Metadata/DSIIdentifierQuoter");
    }
    // A null identifier is treated as empty, so the result is just the two enclosing quotes.
    orvex_wstring body(identifier.IsNull() ? orvex_wstring(L"") : identifier);
    // Doubling must precede enclosing, or the outer quotes would be doubled too.
    body.Replace(quote, quote + quote);
    return quote + body + quote;
}

bool DSIIdentifierQuoter::QuoteRestriction(
    const DSIMetadataRestrictionMap& restrictions,
    DSIOutputMetadataColumnTag tag,
    const orvex_wstring& quote,
    orvex_wstring& out)
{
    const auto entry = restrictions.find(tag);
    if ((restrictions.end() == entry) || entry->second.IsNull())
    {
        return false;
    }
    out = Quote(entry->second, quote);
    return true;
}

} // namespace Orvex::DSI
