/*
 * Converts a seek probe to the index column's type and records how the result relates to the
 * original value. The constructor checks the arguments, sizes one reusable target buffer and
 * creates the converter for the pair of holders. UpdateData then evaluates and converts only while
 * the cache is invalid, and turns the conversion result into a seek status. Exact and rounded
 * results leave data for the seek, out-of-range results leave only a status, and other results end
 * in an exception.
 */
#include "SQLEngine/ETree/Value/ETConvertingSeekConditionDataSource.h"

#include "DSI/IColumn.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

#include <sqlext.h>

#include <memory>

namespace Orvex {
namespace SQLEngine {

namespace Detail {

// The probe's type; checked before anything is built from it.
Support::SqlTypeMetadata* ExtractMetadata(DSI::IColumn* column);

} // namespace Detail

namespace {

constexpr const char* SOURCE_PATH = "ETree/Value/ETConvertingSeekConditionDataSource";
constexpr const char* UPDATE_DATA_NAME = "UpdateData";
// Each number identifies a failure in the reported error place and is independent of where the
// throw stands. A missing type and a missing listener share one.
constexpr int NO_PROBE_COLUMN_LINE = 42;
constexpr int NO_TYPE_OR_LISTENER_LINE = 64;
constexpr int UNORDERED_CONVERSION_LINE = 68;
constexpr int RANGE_DIRECTION_LINE = 176;
constexpr int TRUNCATION_DIRECTION_LINE = 200;
constexpr int OTHER_RESULT_LINE = 214;

[[noreturn]] void ThrowInvalidArgument(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, line));
}

// Declared noreturn because cases in UpdateData end with this call and have no break.
[[noreturn]] void ThrowInvalidUpdate(int line)
{
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(UPDATE_DATA_NAME, SOURCE_PATH, line));
}

// Must accept null: the constructor calls it for the base class's arguments before OwnedCopy has
// refused a missing type.
bool IsCharacterData(const Support::SqlTypeMetadata* type)
{
    return (nullptr != type) && (type->IsCharacterType() || type->IsWideCharacterType());
}

// The column type with an owned buffer; "InvalidArgument" without a type.
Support::SqlTypeMetadata OwnedCopy(const Support::SqlTypeMetadata* columnType)
{
    if (nullptr == columnType)
    {
        ThrowInvalidArgument(NO_TYPE_OR_LISTENER_LINE);
    }
    // Work on a copy, since the constructor later changes the length to suit the probe and the
    // index column's own type must keep its length.
    Support::SqlTypeMetadata copy(*columnType);
    copy.SetBufferOwnership(Support::TDW_BUFFER_OWNED);
    return copy;
}

} // namespace

// Called while the base class's arguments are formed, as the constructor body would be too late to
// catch a null column.
Support::SqlTypeMetadata* Detail::ExtractMetadata(DSI::IColumn* column)
{
    if (nullptr == column)
    {
        ThrowInvalidArgument(NO_PROBE_COLUMN_LINE);
    }
    return column->GetMetadata();
}

ETConvertingSeekConditionDataSource::ETConvertingSeekConditionDataSource(Support::SharedPtr<ETValueExpr> value,
    DSI::IColumn* probeColumn, Support::SqlTypeMetadata* columnType, Support::IWarningListener* listener,
    bool emptyStringIsNull)
    : ETSeekConditionDataSource(
          std::move(value), Detail::ExtractMetadata(probeColumn), emptyStringIsNull && IsCharacterData(columnType)),
      m_targetType(OwnedCopy(columnType)),
      m_listener(listener)
{
    if (nullptr == listener)
    {
        ThrowInvalidArgument(NO_TYPE_OR_LISTENER_LINE);
    }
    Support::SqlTypeMetadata& sourceType = *probeColumn->GetMetadata();
    // The seek compares converted values in index order, so a conversion that could reorder them
    // would select the wrong rows.
    if (!AEIndexUtilities::IsSupportedConversionForIndexing(sourceType, *columnType))
    {
        ThrowInvalidArgument(UNORDERED_CONVERSION_LINE);
    }

    // Room for the widest converted value, reserved once.
    const unsigned int probeSize = probeColumn->GetColumnMetadata()->m_columnLength;
    const unsigned int unitBytes = Support::EncodingInfo::GetNumBytesInCodeUnit(sourceType.GetEncoding());
    unsigned int byteLength = 0;
    if (IsCharacterData(columnType))
    {
        // The width follows the probe's display size and not the index column's length, so a probe
        // longer than the column still has room for its text.
        const unsigned int length = sourceType.GetDisplaySize(probeSize);
        m_targetType.SetLengthOrIntervalPrecision(length);
        byteLength = length * unitBytes;
    }
    else if (columnType->IsBinaryType())
    {
        // The length counts bytes for a binary target. A wide probe of 10 units at 2 bytes each
        // needs 20, character and binary probes keep their column length, and other types use
        // their octet length.
        unsigned int length = probeSize;
        if (sourceType.IsWideCharacterType())
        {
            length *= unitBytes;
        }
        else if (!sourceType.IsCharacterType() && !sourceType.IsBinaryType())
        {
            length = static_cast<unsigned int>(sourceType.GetOctetLength());
        }
        m_targetType.SetLengthOrIntervalPrecision(length);
        byteLength = length;
    }
    m_target = Support::AutoPtr<Support::SqlData>(
        Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(&m_targetType));
    m_target->SetLength(byteLength);
    // The first call makes the buffer grow to the reserved size; this one marks it as holding no
    // data yet. For types that are neither character nor binary both lengths are 0.
    m_target->SetLength(0);
    m_converter = Support::SingletonWrapperT<Support::SqlConverterFactory>::s_instance->CreateNewSqlToSqlConverter(
        *GetRequest().GetSqlData(), *m_target, listener);
}

ETConvertingSeekConditionDataSource::~ETConvertingSeekConditionDataSource() = default;

bool ETConvertingSeekConditionDataSource::UpdateData(ETSeekConditionDataConversionStatus& status)
{
    if (!IsCacheInvalid())
    {
        // The status of the last conversion is reported again, because a cached value may be a
        // rounded or out-of-range one.
        status = GetStatus();
        return false;
    }
    Support::SqlData& probe = RetrieveProbe();
    std::unique_ptr<Support::ConversionResult> result(m_converter->Convert(probe, *m_target));
    // Done before the result is examined, so that the exact and the rounded branch both store the
    // value without a terminator.
    RemoveNullTerminator(*m_target);
    // No result object means that the conversion had nothing to report, so the value is exact.
    if (!result)
    {
        SetStatus(SEEK_DATA_EXACT);
        SetData(*m_target);
    }
    else if ((Support::TCR_NUMERIC_VALUE_OUT_OF_RANGE == result->GetCode()) ||
             (Support::TCR_INTERVAL_FIELD_OVERFLOW == result->GetCode()))
    {
        // The seek needs to know on which side the probe lies. For a 16-bit signed column, 70000
        // is above the maximum and -70000 below the minimum.
        switch (result->GetOverflowSpecifier())
        {
        case Support::TCOS_BELOW_MINIMUM:
            SetStatus(SEEK_DATA_BELOW_TYPE_RANGE);
            break;
        case Support::TCOS_ABOVE_MAXIMUM:
            SetStatus(SEEK_DATA_ABOVE_TYPE_RANGE);
            break;
        case Support::TCOS_NOT_STATED:
            // Raises the conversion's own error.
            Support::ConversionUtilities::CheckConversionResultUnsafe(m_listener, result.get(), 0, 0);
            // Reached when the check above returns without throwing; without a direction no status
            // can be chosen.
            ThrowInvalidUpdate(RANGE_DIRECTION_LINE);
        default:
            ThrowInvalidUpdate(RANGE_DIRECTION_LINE);
        }
        // No value of the column's type stands for the probe, so data from an earlier update must
        // not remain beside the new status.
        ClearData();
    }
    else if (Support::TCR_FRACTIONAL_TRUNCATION == result->GetCode())
    {
        // The status names the direction from probe to stored value: 2.7 kept as 2 is rounded
        // down, -2.7 kept as -2 is rounded up.
        switch (result->GetFractionalTruncationSpecifier())
        {
        case Support::TCFTS_NEGATIVE:
            // A negative value cut toward zero: the stored value is the greater. Not so for a bit:
            // its conversion names the 0 kept from a value between 0 and 1 negative, yet a bit
            // kept from a fraction always lies below it.
            SetStatus((SQL_BIT == m_targetType.GetSqlType()) ? SEEK_DATA_ROUNDED_DOWN : SEEK_DATA_ROUNDED_UP);
            break;
        case Support::TCFTS_POSITIVE:
            SetStatus(SEEK_DATA_ROUNDED_DOWN);
            break;
        default:
            ThrowInvalidUpdate(TRUNCATION_DIRECTION_LINE);
        }
        SetData(*m_target);
    }
    else
    {
        // Raises the conversion's error, or posts its warning; the seek cannot use the value.
        Support::ConversionUtilities::CheckConversionResultUnsafe(m_listener, result.get(), 0, 0);
        ThrowInvalidUpdate(OTHER_RESULT_LINE);
    }
    // Reached only once status and data agree. Every throw above skips it, so the next call
    // evaluates the probe again.
    SetCacheInvalid(false);
    status = GetStatus();
    return true;
}

} // namespace SQLEngine
} // namespace Orvex
