#pragma once

#include "DSI/DSIDriverSingleton.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// How INSERT and UPDATE move one value into a column of their target table: long values in
// chunks of the driver's chunk size, every other value whole.
class ETColumnWriter
{
public:
    // The piece size of a request for a column of this type: the chunk setting for long types
    // when it is above 0, otherwise -1 (the whole value).
    static std::intptr_t MaxSizeFor(const Support::SqlTypeMetadata& type)
    {
        const int chunk = DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize;
        return (type.IsLOBType() && (0 < chunk)) ? static_cast<std::intptr_t>(chunk) : -1;
    }

    // Writes what `retrieve(request)` delivers, piece by piece, into `column`; a piece the table
    // cannot hold raises "RightDataTruncation" at `rowNumber` and `columnNumber`.
    template <typename Retrieve>
    static void Transfer(ETTable& table, std::uint16_t column, ETDataRequest& request, Retrieve&& retrieve,
        std::int32_t rowNumber, std::int32_t columnNumber)
    {
        request.SetOffset(0);
        request.GetSqlData()->SetNull(false);
        // Only a DEFAULT value sets the flag, and it sets it again on every read.
        request.SetUseDefault(false);
        bool more = false;
        do
        {
            more = retrieve(request);
            const bool truncated = request.IsUseDefault()
                ? table.WriteData(column, nullptr, 0, true)
                : table.WriteData(column, request.GetSqlData(), request.GetOffset(), false);
            if (truncated)
            {
                throw SESqlErrorException(SESqlError(RightDataTruncation, rowNumber, columnNumber));
            }
            request.SetOffset(request.GetOffset() + request.GetMaxSize());
        } while (more);
    }
};

} // namespace SQLEngine
} // namespace Orvex
