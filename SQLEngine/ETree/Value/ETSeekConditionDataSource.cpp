/*
 * Reads a probe from a value expression and exposes it as a key segment for an index seek.
 * RetrieveProbe fills the holder inside the request, SetData points the segment at a holder's
 * bytes, and GetData hands the segment out unless the status marks the probe as out of range. When
 * these steps run, and which status is set, is left to the derived class through UpdateData.
 */
#include "SQLEngine/ETree/Value/ETSeekConditionDataSource.h"

#include "SQLEngine/SEErrorPlace.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/Value/ETSeekConditionDataSource";
constexpr const char* CONSTRUCTOR_NAME = "ETSeekConditionDataSource";
constexpr const char* GET_DATA_NAME = "GetData";
constexpr int NULL_EXPRESSION_LINE = 37;
constexpr int NULL_METADATA_LINE = 38;
constexpr int ATTACHED_BUFFER_LINE = 43;
constexpr int OUT_OF_RANGE_LINE = 63;

// The empty key: a value of no bytes, which is not NULL.
const unsigned char EMPTY_KEY[1] = {0};

// Checked before the request makes any holder.
Support::SqlTypeMetadata* CheckedMetadata(const ETValueExpr* valueExpr, Support::SqlTypeMetadata* metadata)
{
    if (nullptr == valueExpr)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, NULL_EXPRESSION_LINE));
    }
    if (nullptr == metadata)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, NULL_METADATA_LINE));
    }
    // The segment points into a holder's memory, so a type whose holders do not own their buffers
    // is refused.
    if (Support::TDW_BUFFER_OWNED != metadata->GetBufferOwnership())
    {
        throw SEInvalidOperationException(
            SE_EK_INVALID_OPR, SEErrorPlace(CONSTRUCTOR_NAME, SOURCE_PATH, ATTACHED_BUFFER_LINE));
    }
    return metadata;
}

} // namespace

// m_valueExpr is declared before m_request and is therefore set first; the check reads the member
// because the parameter has been moved from by then.
ETSeekConditionDataSource::ETSeekConditionDataSource(
    Support::SharedPtr<ETValueExpr> valueExpr, Support::SqlTypeMetadata* metadata, bool nullAsEmpty)
    : m_valueExpr(std::move(valueExpr)),
      m_request(CheckedMetadata(m_valueExpr.Get(), metadata), true),
      m_isNullAsEmpty(nullAsEmpty)
{
    m_request.SetOffset(0);
    m_request.SetMaxSize(-1);
}

ETSeekConditionDataSource::~ETSeekConditionDataSource() = default;

const DSIExtKeySegment& ETSeekConditionDataSource::GetData() const
{
    // Setting a status does not touch the segment, so without this test a caller could seek with
    // one left from an earlier value.
    if ((SEEK_DATA_BELOW_TYPE_RANGE == m_status) || (SEEK_DATA_ABOVE_TYPE_RANGE == m_status))
    {
        throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(GET_DATA_NAME, SOURCE_PATH, OUT_OF_RANGE_LINE));
    }
    return m_segment;
}

void ETSeekConditionDataSource::RemoveNullTerminator(Support::SqlData& data)
{
    const Support::SqlTypeMetadata* metadata = data.GetMetadata();
    if (data.IsNull() || !(metadata->IsCharacterType() || metadata->IsWideCharacterType()))
    {
        return;
    }
    const unsigned int unit = Support::EncodingInfo::GetNumBytesInCodeUnit(metadata->GetEncoding());
    const unsigned int length = data.GetLength();
    // A value shorter than one code unit holds no terminator, and the test also keeps the
    // subtraction below from wrapping around.
    if ((0 == unit) || (unit > length))
    {
        return;
    }
    // With 2-byte units and a length of 6, bytes 4 and 5 are examined; if both are zero, the
    // length becomes 4. Only one unit is removed, so a zero unit before it stays part of the
    // value.
    const unsigned char* last = static_cast<const unsigned char*>(data.GetBuffer()) + (length - unit);
    for (unsigned int i = 0; i < unit; ++i)
    {
        if (0 != last[i])
        {
            return;
        }
    }
    data.SetLength(length - unit);
}

Support::SqlData& ETSeekConditionDataSource::RetrieveProbe()
{
    Support::SqlData& probe = *m_request.GetSqlData();
    // The same holder serves every retrieval, so a NULL mark from the previous value could
    // otherwise survive.
    probe.SetNull(false);
    m_valueExpr->RetrieveData(m_request);
    RemoveNullTerminator(probe);
    return probe;
}

void ETSeekConditionDataSource::SetData(Support::SqlData& data)
{
    if (data.IsNull())
    {
        // DSIExtKeySegment makes the length 0 itself; the empty key needs a non-null pointer.
        m_segment = m_isNullAsEmpty ? DSIExtKeySegment(EMPTY_KEY, 0) : DSIExtKeySegment();
        return;
    }
    // An empty value may have no buffer yet; it must still not read as NULL.
    const void* bytes = data.GetBuffer();
    m_segment = DSIExtKeySegment((nullptr == bytes) ? EMPTY_KEY : bytes, data.GetLength());
}

void ETSeekConditionDataSource::ClearData()
{
    m_segment = DSIExtKeySegment();
}

} // namespace SQLEngine
} // namespace Orvex
