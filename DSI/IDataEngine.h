#pragma once

#include <cstdint>
#include <vector>

namespace Orvex::Support {
class orvex_wstring;
class Variant;
} // namespace Orvex::Support

namespace Orvex::DSI {

// The catalog tables by number (0 to 14), defined with the catalog result columns.
enum DSIMetadataTableID : std::int32_t;

class IQueryExecutor;
class IResult;

// The engine a statement creates for one prepare, execution or catalog call.
class IDataEngine
{
public:
    virtual ~IDataEngine() {}

    // The result of one catalog function, owned by the caller.
    virtual IResult* MakeNewMetadataResult(
        DSIMetadataTableID tableId,
        const std::vector<Support::Variant>& restrictions,
        const Support::orvex_wstring& escapeChar,
        const Support::orvex_wstring& identifierQuoteChar,
        bool isMetadataId) = 0;

    // A new executor for the statement text, owned by the caller.
    virtual IQueryExecutor* Prepare(const Support::orvex_wstring& sqlQuery) = 0;

    // The statement is executed at once, without a separate prepare.
    virtual void SetDirectExecute() = 0;
};

} // namespace Orvex::DSI
