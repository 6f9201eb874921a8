#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/DSIExt/ICollatorFactory.h"
#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETExtremeCharFunctorT.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// MAX or MIN over variable-length values, kept whole with their length: character values in the
// order of the column's collator, binary values in unsigned byte order (a prefix before every
// longer value that begins with it). Among values the order finds equal the earliest is kept.
// F is ETMaxCharFunctor or ETMinCharFunctor.
template <typename F>
class ETExtremeCharAggrFn : public ETAggregateFn
{
public:
    // Character operands: the collator is made from the aggregate column's collating sequence and
    // the operand's encoding; an error of the factory passes out.
    ETExtremeCharAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* metadata,
        const DSI::DSIColumnMetadata& columnMetadata, ICollatorFactory* collatorFactory)
        : ETExtremeCharAggrFn(std::move(operand), metadata,
              collatorFactory->CreateCollator(columnMetadata.m_collatingSequence, metadata->GetEncoding()))
    {
    }

    // Binary operands: byte order, whatever collation the data source has.
    ETExtremeCharAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* metadata)
        : ETExtremeCharAggrFn(std::move(operand), metadata, Support::SharedPtr<ICollator>(new DSIExtCollator()))
    {
    }

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETExtremeCharAggrFn"); }

    // The kept bytes stay allocated for the next group.
    void Reset() override { m_extremeLength = NO_VALUE; }

    void Update() override
    {
        if (FetchArgument())
        {
            return;
        }
        Support::SqlData* value = GetArgumentRequest().GetSqlData();
        if ((NO_VALUE != m_extremeLength) &&
            !m_functor(m_extremeBuffer.data(), static_cast<std::uint32_t>(m_extremeLength), value))
        {
            return;
        }
        const std::uint32_t length = value->GetLength();
        if (length > m_extremeBuffer.size())
        {
            m_extremeBuffer.resize(2 * static_cast<std::size_t>(length), 0);
        }
        if (0 != length)
        {
            std::memcpy(m_extremeBuffer.data(), value->GetBuffer(), length);
        }
        m_extremeLength = length;
    }

    // The whole value at once, whatever piece the request asks for.
    bool RetrieveData(ETDataRequest& request) override
    {
        Support::SqlData* result = request.GetSqlData();
        if (NO_VALUE == m_extremeLength)
        {
            result->SetNull(true);
            return false;
        }
        const std::uint32_t length = static_cast<std::uint32_t>(m_extremeLength);
        result->SetLength(length);
        if (0 != length)
        {
            std::memcpy(result->GetBuffer(), m_extremeBuffer.data(), length);
        }
        return false;
    }

private:
    ETExtremeCharAggrFn(
        Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* metadata, Support::SharedPtr<ICollator> collator)
        : ETAggregateFn(std::move(operand), metadata, F::AGGREGATION_TYPE, SE_SET_QUANTIFIER_ALL),
          m_extremeLength(NO_VALUE),
          m_extremeBuffer(InitialBufferSize(metadata), 0),
          m_collator(std::move(collator))
    {
        m_functor.SetCollator(m_collator);
    }

    static constexpr std::int64_t NO_VALUE = -1;
    static constexpr std::size_t DEFAULT_BUFFER_SIZE = 256;

    static std::size_t InitialBufferSize(Support::SqlTypeMetadata* metadata)
    {
        const std::uint64_t octets = static_cast<std::uint64_t>(metadata->GetOctetLength());
        return ((0 < octets) && (octets <= INT32_MAX)) ? static_cast<std::size_t>(octets) : DEFAULT_BUFFER_SIZE;
    }

    // -1 while the group has no value.
    std::int64_t m_extremeLength;
    std::vector<std::uint8_t> m_extremeBuffer;
    Support::SharedPtr<ICollator> m_collator;
    F m_functor;
};

} // namespace SQLEngine
} // namespace Orvex
