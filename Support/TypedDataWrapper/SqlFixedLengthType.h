#pragma once

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace Support {

// One value of a fixed-size type T held inline, so that fetching it allocates
// nothing beyond the holder. The length is always the byte size of T; a
// length set on the holder is ignored.
template <typename T>
class SqlFixedLengthType : public SqlData
{
public:
    explicit SqlFixedLengthType(SqlTypeMetadata* metadata) : SqlData(metadata), m_value()
    {
        StoreLength(sizeof(T));
    }

    void* GetBuffer() override { return &m_value; }

private:
    T m_value;
};

} // namespace Support
} // namespace Orvex
