/*
 * Feeds an execution's input values to the data source one parameter set at a time. Next moves to
 * the following set that the APD does not ignore, and PullInput then visits the input sources,
 * taking each one's value from its APD record. Character data for a character parameter is
 * re-encoded straight into the source's holder, while other values, nulls and defaults go through
 * ParamValueConverter. Converters are kept per parameter across the sets, so the bound types have
 * to stay the same while the iterator is in use.
 */
#include "ODBC/Parameters/InputParamSetIter.h"

#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Parameters/ExecuteParamSource.h"
#include "ODBC/Parameters/ParamValueConverter.h"
#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace Orvex::ODBC;
using Orvex::Support::EncodingType;
using Orvex::Support::ErrorException;

// The array size is read once here and fixes the size of m_pushed, but Next reads it from the APD
// again. It must therefore not grow during the walk, or PullInput would index past the end of
// m_pushed.
InputParamSetIter::InputParamSetIter(
    DiagManager* diag,
    Support::ILogger* log,
    AppDescriptor* apd,
    ImplParamDescriptor* ipd,
    std::uint16_t numParams,
    const std::set<std::pair<std::uint32_t, std::uint16_t>>* pushed) :
    m_apd(apd),
    m_parameterSet(ipd, numParams),
    m_diagManager(diag),
    m_logger(log),
    m_arraySize(static_cast<std::uint32_t>(apd->GetHeader().GetArraySize())),
    m_numParams(numParams),
    m_setCount(ParameterSet::CountProcessedSets(*apd)),
    m_pushed(static_cast<std::size_t>(m_arraySize) * numParams, false),
    m_cToSqlConverters(numParams),
    m_streamConverters(numParams)
{
    // A null `pushed` means that no value was sent ahead, so all flags stay false.
    if (nullptr != pushed)
    {
        for (const std::pair<std::uint32_t, std::uint16_t>& entry : *pushed)
        {
            // Pairs outside the array or the parameter count are skipped, which keeps the index
            // below within m_pushed.
            if ((entry.first >= 1) && (entry.first <= m_arraySize) && (entry.second >= 1) && (entry.second <= numParams))
            {
                // The flags lie set after set, with both numbers counted from 1. With 4
                // parameters, set 2 and parameter 3 give 1 * 4 + 2 = index 6.
                m_pushed[(entry.first - 1) * static_cast<std::size_t>(numParams) + (entry.second - 1)] = true;
            }
        }
    }
}

InputParamSetIter::~InputParamSetIter() = default;

// The index moves before the values are converted. If PullInput throws, the set counts as visited
// and another call goes on to the one after it.
bool InputParamSetIter::Next()
{
    if (!m_parameterSet.MoveToNextProcessedSet(*m_apd))
    {
        return false;
    }
    PullInput(m_parameterSet.GetParameterSetIndex());
    return true;
}

// Parameters are handled in ascending order, and the first failing one ends the set with an
// exception, leaving later sources without this set's value.
void InputParamSetIter::PullInput(std::uint32_t set)
{
    for (const std::unique_ptr<ExecuteParamSource>& source : m_parameterSet.GetSources())
    {
        const std::uint16_t parameter = source->GetParameterNumber();
        AppDescriptorRecord* record = m_apd->FindRecord(parameter);
        if (nullptr == record)
        {
            throw ODBCInternalException(Support::orvex_wstring(L"DescRecNotFound"));
        }
        source->ResetForSet();
        // The record is positioned on this set before its data, length and indicator addresses are
        // read below.
        m_apd->PositionRecord(*record, set);
        if (m_pushed[(set - 1) * static_cast<std::size_t>(m_numParams) + (parameter - 1)])
        {
            // The value has already arrived, so the application's buffer is not read and no
            // conversion runs.
            source->SetPushed(true);
            continue;
        }
        Support::SqlData& holder = *source->GetInputSqlData();
        Support::SqlCData& value = record->GetCData();
        const Support::SqlTypeMetadata& parameterType = *holder.GetMetadata();
        // A binding of SQL_C_DEFAULT is resolved first, so that it can take the character path
        // too.
        const SQLSMALLINT cType = ParamValueConverter::ResolveCType(value.GetMetadata().GetCType(), parameterType);
        const SQLLEN* length = record->GetOctetLengthAddress();
        const SQLLEN* indicator = record->GetIndicatorAddress();
        // The direct path needs character data on both sides and a real value. A missing buffer,
        // SQL_NULL_DATA in the indicator or SQL_DEFAULT_PARAM in the length leaves the value to
        // ConvertInputParamValue, which deals with these cases.
        const bool isCharacterValue = ((SQL_C_CHAR == cType) || (SQL_C_WCHAR == cType)) &&
                                      (parameterType.IsCharacterType() || parameterType.IsWideCharacterType()) &&
                                      (nullptr != value.GetDataBuffer()) &&
                                      ((nullptr == indicator) || (SQL_NULL_DATA != *indicator)) &&
                                      ((nullptr == length) || (SQL_DEFAULT_PARAM != *length));
        if (isCharacterValue)
        {
            PullCharacterValue(*source, record->GetDataAddress(), length, cType, set);
            continue;
        }
        std::unique_ptr<Support::ICToSqlConverter>& converter = m_cToSqlConverters[parameter - 1];
        // Made from the first value that needs it and reused for later sets. A parameter that only
        // takes the character path never gets one.
        if (nullptr == converter)
        {
            converter.reset(Support::SingletonWrapperT<Support::SqlConverterFactory>::s_instance
                                ->CreateNewCToSqlConverter(value, holder, m_diagManager)
                                .Detach());
        }
        ParamValueConverter::ConvertInputParamValue(
            length, indicator, &value, set, parameter, source.get(), m_diagManager, converter.get());
    }
}

void InputParamSetIter::PullCharacterValue(
    ExecuteParamSource& source, const void* data, const SQLLEN* length, SQLSMALLINT cType, std::uint32_t set)
{
    const std::uint16_t parameter = source.GetParameterNumber();
    Support::SqlData& holder = source.GetSqlData();
    const EncodingType encoding = source.GetEncoding();
    const std::uint32_t maxCharacters = source.GetLength();
    const EncodingType sourceEncoding =
        (SQL_C_CHAR == cType) ? Support::orvex_wstring::s_appCharEncoding : Support::orvex_wstring::s_driverManagerEncoding;
    // Throws HY090 for an unusable length, so from here on the length is either SQL_NTS or a byte
    // count of zero or more.
    SQLLEN sourceLength = ParamValueConverter::GetLengthOfSourceData(data, length, set, parameter);
    if (SQL_NTS == sourceLength)
    {
        sourceLength = (SQL_C_CHAR == cType)
                           ? static_cast<SQLLEN>(std::strlen(static_cast<const char*>(data)))
                           : Support::orvex_wstring::GetStringConverter()->GetNulTerminatedStringLength(data, sourceEncoding);
    }
    // The limit counts characters, so the holder must take the longest
    // characters the encoding has; no more characters can come than the
    // source has code units, which keeps a huge declared length from sizing
    // the holder.
    const std::uint64_t sourceUnits =
        static_cast<std::uint64_t>(sourceLength) / Support::EncodingInfo::GetNumBytesInCodeUnit(sourceEncoding);
    // With a limit of 10 characters, 4 source units and 4 bytes for the longest character, the
    // capacity is 4 * 4 = 16 bytes rather than 40.
    const std::uint64_t characters = std::min<std::uint64_t>(maxCharacters, sourceUnits);
    const int capacity = static_cast<int>(std::min<std::uint64_t>(
        characters * static_cast<std::uint64_t>(Support::EncodingInfo::GetMaxBytesInCodePoint(encoding)),
        static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
    // The holder is sized before its buffer pointer is fetched below, so that the pointer belongs
    // to a buffer of this capacity.
    holder.SetLength(static_cast<unsigned int>(capacity));
    std::unique_ptr<Support::IWStreamConverter>& converter = m_streamConverters[parameter - 1];
    if (nullptr == converter)
    {
        converter.reset(Support::Platform::s_platform->GetWStreamConverterFactory()->MakeNewWStreamConverter(
            sourceEncoding, encoding, false));
    }
    else
    {
        // The converter has already worked on an earlier set's value, so it is reinitialised
        // before it gets a new source.
        converter->ReInitialize();
    }
    converter->SetSource(static_cast<const unsigned char*>(data), static_cast<int>(sourceLength));
    unsigned char* target = static_cast<unsigned char*>(holder.GetBuffer());
    converter->SetTarget(target, capacity);
    const int written = converter->Convert(true);
    // A negative count is a failed conversion, and it must be caught before the cast to unsigned
    // below.
    if (written < 0)
    {
        throw ErrorException(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "InvalidConvResult");
    }
    // Cuts the holder from its worst-case capacity down to the bytes really written.
    holder.SetLength(static_cast<unsigned int>(written));
    // The byte capacity alone does not enforce the character limit. For a limit of 10 and 4 bytes
    // per character, 40 one-byte characters fill the 40 bytes exactly, and only the code point
    // count shows that they are too many.
    if (converter->HasTargetDataLeft() ||
        (Orvex::Support::EncodingInfo::CountCodePoints(target, written, encoding) > maxCharacters))
    {
        throw ErrorException(
            Support::DIAG_22001,
            Support::ODBC_COMPONENT_ID,
            "StrRightTruncErr",
            static_cast<std::int32_t>(set),
            static_cast<std::int32_t>(parameter));
    }
}
