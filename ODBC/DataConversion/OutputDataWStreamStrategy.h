#pragma once

#include "ODBC/DataConversion/OutputDataMultipartStrategy.h"
#include "Support/EncodingType.h"

#include <memory>

namespace Orvex
{
namespace Support
{
class IWStreamConverter;
}
namespace ODBC
{
// Re-encodes a character value into the application's encoding, reading the
// source in bounded chunks so that a long value is never held whole.
class OutputDataWStreamStrategy : public OutputDataMultipartStrategy
{
public:
    OutputDataWStreamStrategy(OutputDataMultipartConverter* converter, SQLSMALLINT cType);
    ~OutputDataWStreamStrategy() override;

    bool Convert(SQLLEN* length, SQLLEN* indicator) override;

    void ChildReInitialize() override;

private:
    // The target-encoding length of everything after the `written` bytes of
    // this piece, counted ahead; SQL_NO_TOTAL when the count stops before the
    // value ends.
    SQLLEN CalculateLengthToEnd(SQLLEN written);

    // Reads the next chunk into the stream; false when the value is null.
    bool FeedStream(SQLLEN offset, SQLLEN* indicator);

    bool ReportTruncation(SQLLEN* length, SQLLEN written);

    std::unique_ptr<Support::IWStreamConverter> m_stream;
    SQLLEN m_chunkSize;
    Support::EncodingType m_sourceEncoding;
    Support::EncodingType m_targetEncoding;
    unsigned char m_nulSize;
};
}
}
