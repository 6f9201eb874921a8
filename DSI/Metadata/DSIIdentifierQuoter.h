#pragma once

#include "DSI/Metadata/DSIMetadataRestrictionMap.h"

namespace Orvex::DSI {

// Restriction texts are the application's catalog arguments. A source that
// names a schema or table in a statement (USE, SHOW TABLES, DESCRIBE) puts the
// name in only through Quote, so that no argument can change the statement.
class DSIIdentifierQuoter
{
public:
    // The identifier enclosed in the quote, every quote inside it doubled
    // (`a``b` for a`b with the back-tick). An empty or null quote throws
    // InvalidArgumentException: an unquoted name would be spliced as it is.
    static Support::orvex_wstring Quote(const Support::orvex_wstring& identifier, const Support::orvex_wstring& quote);

    // The restriction of the tag, quoted, into out; false (out unchanged) when
    // the tag is unrestricted or maps to the null string.
    static bool QuoteRestriction(
        const DSIMetadataRestrictionMap& restrictions,
        DSIOutputMetadataColumnTag tag,
        const Support::orvex_wstring& quote,
        Support::orvex_wstring& out);
};

} // namespace Orvex::DSI
