#pragma once

#include <sql.h>

namespace Orvex
{
namespace Support
{
class SqlCData;
class SqlData;
}
namespace ODBC
{
class OutputDataMultipartConverter;
class OutputDataSourceAdaptor;

// How a piecewise converter fills one application buffer with the next
// piece of a character or binary value, for one target C type.
class OutputDataMultipartStrategy
{
public:
    virtual ~OutputDataMultipartStrategy() = default;

    // Fills the target with the next piece; true when the piece is truncated
    // (more of the value remains).
    virtual bool Convert(SQLLEN* length, SQLLEN* indicator) = 0;

    virtual void ChildReInitialize() {}

    void SetTarget(Support::SqlCData* target) { m_target = target; }

    SQLSMALLINT GetCType() const { return m_cType; }

    // Part of the value has not been delivered yet.
    bool HasMore() const { return m_hasMore; }

    // Starts over at the beginning of a new value.
    void Restart();

protected:
    OutputDataMultipartStrategy(OutputDataMultipartConverter* converter, SQLSMALLINT cType, bool needsChildReInit);

    unsigned char* GetTargetBuffer() const;

    // The target's octet length, the buffer length of the application.
    SQLLEN GetTargetCapacity() const;

    // A null value at the start of the value: the target and the indicator
    // say so; after the first piece the source contradicts itself.
    void SetValueNull(SQLLEN* indicator);

    OutputDataMultipartConverter* m_converter;
    OutputDataSourceAdaptor* m_source;
    Support::SqlCData* m_target = nullptr;
    SQLSMALLINT m_cType;
    SQLLEN m_offset = 0;
    bool m_hasMore = true;
    bool m_needsChildReInit;
    bool m_calcLengthToEnd;

private:
    OutputDataMultipartStrategy(const OutputDataMultipartStrategy&) = delete;
    OutputDataMultipartStrategy& operator=(const OutputDataMultipartStrategy&) = delete;
};
}
}
